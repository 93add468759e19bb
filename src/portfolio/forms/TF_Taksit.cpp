/*
 * Builds a run of dated instalments from one total and hands it on as received notes or cheques.
 * The plan in m_plan is the shared state: olustur creates it from the fields, the grid shows it,
 * hucreyiYaz changes single instalments in it, and aktar sends it as it then stands. Until a plan
 * exists, aktar does nothing. The currency and its rate stand outside the plan, so they are read
 * afresh at each transfer. The window accepts itself once a single transfer has written the whole
 * plan.
 */
#include "portfolio/forms/TF_Taksit.h"

#include "shell/ExchangeRates.h"
#include "db/Formats.h"
#include "shell/ShellLookups.h"
#include "ui/ErrorReporting.h"
#include "ui/LookupCombo.h"
#include "ui/WidgetUserPort.h"
#include "accounts/AccountSlipPicks.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace darvo {


TF_Taksit::TF_Taksit(const QSqlDatabase& db, const InstalmentPlanner::Args& args, QWidget* parent)
    : TaksitPenceresi(QStringLiteral("Çoklu Evrak Oluştur "), QStringLiteral("Evrak Sayısı :"), args.cariKod, args.cariAdi,
                      parent),
      m_db(db),
      m_args(args)
{
    setObjectName(QStringLiteral("F_Taksit"));
    // The same widget as the base window's Sayi under this form's name, so it exists only once the
    // base constructor has run.
    EvrakSayisi = Sayi;
    PBirimi = new QComboBox(this);
    PKuru = new QLineEdit(args.kur, this);
    alanlar()->addRow(QStringLiteral("Para Birimi :"), PBirimi);
    alanlar()->addRow(QStringLiteral("Para Kuru :"), PKuru);
    SenetAktar = new QPushButton(QStringLiteral("Senetleri Aktar (F2)"), this);
    CekAktar = new QPushButton(QStringLiteral("Çek Aktar (F3)"), this);
    aktarmaDugmesi(SenetAktar, Qt::Key_F2);
    aktarmaDugmesi(CekAktar, Qt::Key_F3);
    olusturmaAlani(PKuru);

    // The currencies are filled in and the caller's one chosen before kurOku is connected below.
    // Connected earlier, these index changes would overwrite the rate passed in args.kur with
    // today's.
    runAction([&] {
        fillLookup(PBirimi, lookup(db, Lookup::Currencies));
        // findData gives -1 for a currency that is not in the list; the box then stays as the
        // filling left it.
        const int at = PBirimi->findData(args.paraBirimi);
        if (at >= 0)
            PBirimi->setCurrentIndex(at);
    });
    connect(PBirimi, &QComboBox::currentIndexChanged, this, [this] { runAction([this] { kurOku(); }); });
    connect(SenetAktar, &QPushButton::clicked, this, [this] { runAction([this] { aktar(false); }); });
    connect(CekAktar, &QPushButton::clicked, this, [this] { runAction([this] { aktar(true); }); });
    resize(520, 560);
}

void TF_Taksit::kurOku()
{
    const QVariant kurNo = PBirimi->currentData();
    // With no entry chosen there is no currency number to look up, so the rate box keeps its text.
    if (!kurNo.isValid())
        return;
    if (const auto kur = rateOn(m_db, kurNo.toInt(), QDate::currentDate()))
        PKuru->setText(kur->toString());
}

// Each check returns before m_plan is assigned, so refused input leaves the former plan and its
// grid in place.
void TF_Taksit::olustur()
{
    const auto adet = adetOku(EvrakSayisi->text());
    if (!adet) {
        port().warn(QStringLiteral("Uyarı"), kSayiDegilMesaji);
        return;
    }
    if (*adet < 1) {
        port().warn(QStringLiteral("Uyarı"), kAdetSifirMesaji);
        return;
    }
    const auto toplam = Decimal::parseDisplay(ToplamTutar->text().trimmed());
    if (!toplam) {
        port().warn(QStringLiteral("Uyarı"), kSayiDegilMesaji);
        return;
    }
    // Replaces the whole plan, so amounts and dates edited in the grid are lost when it is built
    // again.
    m_plan = taksitPlani(*adet, *toplam, BaslangicTarihi->date());
    gridiDoldur(m_plan);
    Grid->setFocus();
}

bool TF_Taksit::hucreyiYaz(int row, int column, const QString& text)
{
    // A reference into the plan, so an accepted edit is what aktar sends. The row must be a valid
    // index of m_plan; it is not checked here.
    Taksit& t = m_plan[size_t(row)];
    // Column 1 is the amount and every other column is taken as the due date. Only this instalment
    // is passed on, so the others are not rebalanced to the total.
    const auto hata = column == 1 ? tutarDegistir(t, text) : vadeDegistir(t, text);
    if (hata) {
        port().warn(QStringLiteral("Uyarı"), *hata);
        return false;
    }
    return true;
}

void TF_Taksit::aktar(bool cek)
{
    if (m_plan.empty())
        return;
    // The rate is parsed before the cash box is asked for, so a mistyped rate stops the transfer
    // before the user has chosen anything.
    const auto kur = Decimal::parseDisplay(PKuru->text().trimmed());
    if (!kur) {
        port().warn(QStringLiteral("Uyarı"), kSayiDegilMesaji);
        return;
    }
    const int paraBirimi = PBirimi->currentData().toInt();
    // The portfolio that takes the run keeps it in the run's currency.
    const auto kasa = Pickers::pick<CashBoxPicker>({cek ? 1 : 2, QString(), paraBirimi});
    // Leaving the picker without a choice ends the transfer with nothing written, and the plan
    // stays for another try.
    if (!kasa)
        return;
    portfolio::TaksitHedefi hedef;
    hedef.cek = cek;
    hedef.cariKod = m_args.cariKod;
    hedef.cariAdi = m_args.cariAdi;
    hedef.hedefBordroIndexNo = m_args.hedefBordroIndexNo;
    hedef.paraBirimi = paraBirimi;
    hedef.kur = *kur;
    hedef.kasaKodu = kasa->kasaKodu;
    portfolio::TaksitAktarimi aktarim(m_db, port(), [this](const ReceivedItemEntry::Args& a) {
        return Pickers::pick<ReceivedItemEntry>(a);
    });
    const portfolio::TaksitSonucu sonuc = aktarim.aktar(m_plan, hedef);
    // Added up over repeated transfers, so yazilan() also counts the items of a run that stopped
    // halfway.
    m_yazilan += sonuc.yazilan;
    // Closes only when no reason for stopping came back and the count matches: with 6 instalments
    // and 5 written the window stays open.
    if (sonuc.durma.isEmpty() && sonuc.yazilan == int(m_plan.size()))
        accept();
}

} // namespace darvo
