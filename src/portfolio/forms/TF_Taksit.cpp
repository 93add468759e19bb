#include "portfolio/forms/TF_Taksit.h"

#include "db/Connection.h"
#include "shell/ExchangeRates.h"
#include "db/Formats.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"
#include "ui/LookupCombo.h"
#include "ui/WidgetUserPort.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace darvo {


TF_Taksit::TF_Taksit(const QSqlDatabase& db, const InstalmentPlanner::Args& args, QWidget* parent)
    : QDialog(parent), m_db(db), m_args(args)
{
    setObjectName(QStringLiteral("F_Taksit"));
    setWindowTitle(QStringLiteral("Çoklu Evrak Oluştur "));
    m_port = new WidgetUserPort(this);

    auto* cari = new QGroupBox(QStringLiteral("Cari Bilgileri"), this);
    auto* cf = new QFormLayout(cari);
    CariKod = new QLabel(args.cariKod, cari);
    AdSoyad = new QLabel(args.cariAdi, cari);
    cf->addRow(QStringLiteral("Cari Kod :"), CariKod);
    cf->addRow(QStringLiteral("Ad Soyad :"), AdSoyad);

    auto* f = new QFormLayout;
    EvrakSayisi = new QLineEdit(QStringLiteral("1"), this);
    ToplamTutar = new QLineEdit(QStringLiteral("0.00"), this);
    BaslangicTarihi = new QDateEdit(QDate::currentDate().addDays(30), this);
    BaslangicTarihi->setCalendarPopup(true);
    BaslangicTarihi->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    UzunTarih = new QLabel(this);
    auto* tarih = new QHBoxLayout;
    tarih->addWidget(BaslangicTarihi);
    tarih->addWidget(UzunTarih, 1);
    PBirimi = new QComboBox(this);
    PKuru = new QLineEdit(args.kur, this);
    f->addRow(QStringLiteral("Evrak Sayısı :"), EvrakSayisi);
    f->addRow(QStringLiteral("Toplam Tutar :"), ToplamTutar);
    f->addRow(QStringLiteral("Başlangış Tarihi :"), tarih);
    f->addRow(QStringLiteral("Para Birimi :"), PBirimi);
    f->addRow(QStringLiteral("Para Kuru :"), PKuru);

    Olustur = new QPushButton(QStringLiteral("Oluştur "), this);
    Iptal = new QPushButton(QStringLiteral("İptal "), this);
    auto* ust = new QHBoxLayout;
    ust->addStretch(1);
    ust->addWidget(Olustur);
    ust->addWidget(Iptal);

    Grid = new QTableWidget(0, 3, this);
    Grid->setHorizontalHeaderLabels({QStringLiteral("Sırano"), QStringLiteral("Tutar").leftJustified(20),
                                     QStringLiteral("  Tarih")});
    Grid->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Grid->verticalHeader()->hide();
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setColumnWidth(1, 180);

    SenetAktar = new QPushButton(QStringLiteral("Senetleri Aktar (F2)"), this);
    CekAktar = new QPushButton(QStringLiteral("Çek Aktar (F3)"), this);
    auto* alt = new QHBoxLayout;
    alt->addWidget(SenetAktar);
    alt->addWidget(CekAktar);
    for (QPushButton* b : {Olustur, Iptal, SenetAktar, CekAktar}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }

    auto* v = new QVBoxLayout(this);
    v->addWidget(cari);
    v->addLayout(f);
    v->addLayout(ust);
    v->addWidget(Grid, 1);
    v->addLayout(alt);

    runAction([&] {
        fillLookup(PBirimi, db, QStringLiteral("SELECT KURNO, KURADI FROM KUR_BASLIK ORDER BY KURNO"));
        const int at = PBirimi->findData(args.paraBirimi);
        if (at >= 0)
            PBirimi->setCurrentIndex(at);
    });
    auto uzunTarih = [this] { UzunTarih->setText(QLocale(QLocale::Turkish).toString(BaslangicTarihi->date(), QLocale::LongFormat)); };
    uzunTarih();
    connect(BaslangicTarihi, &QDateEdit::dateChanged, this, uzunTarih);
    connect(PBirimi, &QComboBox::currentIndexChanged, this, [this] { runAction([this] { kurOku(); }); });
    connect(EvrakSayisi, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!t.isEmpty() && !adetOku(t))
            m_port->warn(QStringLiteral("Uyarı"), kSayiDegilMesaji);
    });
    connect(Olustur, &QPushButton::clicked, this, [this] { runAction([this] { olustur(); }); });
    connect(Iptal, &QPushButton::clicked, this, &QDialog::reject);
    connect(SenetAktar, &QPushButton::clicked, this, [this] { runAction([this] { aktar(false); }); });
    connect(CekAktar, &QPushButton::clicked, this, [this] { runAction([this] { aktar(true); }); });
    connect(Grid, &QTableWidget::cellDoubleClicked, this,
            [this](int r, int c) { runAction([&] { hucreDegistir(r, c); }); });
    new KeyPreview(this, [this](QKeyEvent* e) {
        if (e->modifiers() != Qt::NoModifier && e->modifiers() != Qt::KeypadModifier)
            return false;
        switch (e->key()) {
        case Qt::Key_Escape:
            reject();
            return true;
        case Qt::Key_F2:
            SenetAktar->click();
            return true;
        case Qt::Key_F3:
            CekAktar->click();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (focusWidget() == Grid) {
                runAction([this] { hucreDegistir(Grid->currentRow(), Grid->currentColumn()); });
                return true;
            }
            if (focusWidget() == PKuru) {
                Olustur->click();
                return true;
            }
            break;
        default:
            break;
        }
        return applyFormKeys(this, e, {});
    });
    resize(520, 560);
}

void TF_Taksit::kurOku()
{
    const QVariant kurNo = PBirimi->currentData();
    if (!kurNo.isValid())
        return;
    if (const auto kur = rateOn(m_db, kurNo.toInt(), QDate::currentDate()))
        PKuru->setText(kur->toString());
}

void TF_Taksit::olustur()
{
    const auto adet = adetOku(EvrakSayisi->text());
    if (!adet) {
        m_port->warn(QStringLiteral("Uyarı"), kSayiDegilMesaji);
        return;
    }
    if (*adet < 1) {
        m_port->warn(QStringLiteral("Uyarı"), kAdetSifirMesaji);
        return;
    }
    const auto toplam = Decimal::parseDisplay(ToplamTutar->text().trimmed());
    if (!toplam) {
        m_port->warn(QStringLiteral("Uyarı"), kSayiDegilMesaji);
        return;
    }
    m_plan = taksitPlani(*adet, *toplam, BaslangicTarihi->date());
    gridiDoldur();
    Grid->setFocus();
}

void TF_Taksit::gridiDoldur()
{
    Grid->setRowCount(int(m_plan.size()));
    for (int r = 0; r < int(m_plan.size()); ++r) {
        const Taksit& t = m_plan[size_t(r)];
        const QStringList cells{QString::number(t.sira).rightJustified(7), QStringLiteral(" ") + formatAmount(t.tutar),
                                formatDate(t.vade)};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c == 1)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Grid->setItem(r, c, item);
        }
    }
    if (!m_plan.empty())
        Grid->setCurrentCell(0, 1);
}

void TF_Taksit::hucreDegistir(int row, int column)
{
    if (row < 0 || row >= int(m_plan.size()) || column < 1)
        return;
    const QString simdiki = Grid->item(row, column)->text().trimmed();
    const auto cevap = m_port->prompt(QStringLiteral("Değer Girişi"), QStringLiteral(" Değer Giriniz"), simdiki);
    if (!cevap)
        return;
    Taksit& t = m_plan[size_t(row)];
    const auto hata = column == 1 ? tutarDegistir(t, *cevap) : vadeDegistir(t, *cevap);
    if (hata) {
        m_port->warn(QStringLiteral("Uyarı"), *hata);
        return;
    }
    gridiDoldur();
    Grid->setCurrentCell(row, column);
}

void TF_Taksit::aktar(bool cek)
{
    if (m_plan.empty())
        return;
    const auto kur = Decimal::parseDisplay(PKuru->text().trimmed());
    if (!kur) {
        m_port->warn(QStringLiteral("Uyarı"), kSayiDegilMesaji);
        return;
    }
    const auto kasa = Pickers::pick<CashBoxPicker>({cek ? 1 : 2, QString()});
    if (!kasa)
        return;
    portfolio::TaksitHedefi hedef;
    hedef.cek = cek;
    hedef.cariKod = m_args.cariKod;
    hedef.cariAdi = m_args.cariAdi;
    hedef.hedefBordroIndexNo = m_args.hedefBordroIndexNo;
    hedef.paraBirimi = PBirimi->currentData().toInt();
    hedef.kur = *kur;
    hedef.kasaKodu = kasa->kasaKodu;
    portfolio::TaksitAktarimi aktarim(m_db, *m_port, [this](const ReceivedItemEntry::Args& a) {
        return Pickers::pick<ReceivedItemEntry>(a);
    });
    const portfolio::TaksitSonucu sonuc = aktarim.aktar(m_plan, hedef);
    m_yazilan += sonuc.yazilan;
    if (sonuc.durma.isEmpty() && sonuc.yazilan == int(m_plan.size()))
        accept();
}

} // namespace darvo
