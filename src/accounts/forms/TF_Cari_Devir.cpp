#include "accounts/forms/TF_Cari_Devir.h"

#include "accounts/CariHareketleri.h"
#include "core/Lookups.h"
#include "ui/ErrorReporting.h"
#include "ui/LookupCombo.h"
#include "ui/MessageBoxes.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace darvo {

namespace {

std::optional<Decimal> sayi(const QString& t)
{
    if (t.trimmed().isEmpty())
        return Decimal();
    auto d = Decimal::parse(t.trimmed());
    return d ? d : Decimal::parseDisplay(t.trimmed());
}

} // namespace

TF_Cari_Devir::TF_Cari_Devir(const QSqlDatabase& db, const CariDevirBilgisi& b, const QString& cariAdi,
                             QWidget* parent)
    : QDialog(parent), m_db(db), m_bilgi(b)
{
    setObjectName(QStringLiteral("F_Cari_Devir"));
    setWindowTitle(QStringLiteral("Cari Devir Bilgileri"));
    auto* g = new QGridLayout(this);
    int r = 0;
    auto satir = [&](const QString& baslik, QWidget* w) {
        g->addWidget(new QLabel(baslik, this), r, 0, Qt::AlignRight);
        g->addWidget(w, r++, 1);
    };
    CariKodu = new QLabel(b.cariKod, this);
    CariAdi = new QLabel(cariAdi, this);
    satir(QStringLiteral("Cari Kodu :"), CariKodu);
    satir(QStringLiteral("Cari Adı :"), CariAdi);
    DevirTarihi = new QDateEdit(b.tarih, this);
    DevirVade = new QDateEdit(b.vade, this);
    for (QDateEdit* d : {DevirTarihi, DevirVade})
        d->setCalendarPopup(true);
    satir(QStringLiteral("Devir Tarihi :"), DevirTarihi);
    satir(QStringLiteral("Devir Vade Tarihi :"), DevirVade);
    DevirAlacak = new QLineEdit(b.alacak.format(2), this);
    DevirBorc = new QLineEdit(b.borc.format(2), this);
    satir(QStringLiteral("Devir Alacak :"), DevirAlacak);
    satir(QStringLiteral("Devir Borc :"), DevirBorc);
    ParaCinsi = new QComboBox(this);
    fillLookup(ParaCinsi, lookup(db, Lookup::Currencies));
    ParaCinsi->setCurrentIndex(std::max(0, ParaCinsi->findData(b.paraBirimi)));
    satir(QStringLiteral("Para Cinsi :"), ParaCinsi);
    ParaKuru = new QLineEdit(b.paraKur.toString(), this);
    satir(QStringLiteral("Para Kuru :"), ParaKuru);
    Aciklama = new QLineEdit(b.aciklama, this);
    Aciklama->setMaxLength(40);
    satir(QStringLiteral("Açıkmlama :"), Aciklama);
    SMerkezi = new QComboBox(this);
    fillFilterLookup(SMerkezi, lookup(db, Lookup::ActiveCentres), QStringLiteral("<Hepsi>"));
    if (b.sMerkezi)
        SMerkezi->setCurrentIndex(std::max(0, SMerkezi->findData(*b.sMerkezi)));
    satir(QStringLiteral("S Merkezi :"), SMerkezi);
    for (QLineEdit* e : {DevirAlacak, DevirBorc, ParaKuru})
        e->setAlignment(Qt::AlignRight);
    Degistir = new QPushButton(QStringLiteral("Devir Bilgisini Değiştirr"), this);
    Iptal = new QPushButton(QStringLiteral("İptal "), this);
    g->addWidget(Degistir, r, 0);
    g->addWidget(Iptal, r, 1);
    connect(Degistir, &QPushButton::clicked, this, [this] {
        for (QLineEdit* e : {DevirAlacak, DevirBorc, ParaKuru})
            if (!sayi(e->text())) {
                uyariGoster(QStringLiteral("Geçersiz sayı: ") + e->text());
                e->setFocus();
                return;
            }
        m_onay = true;
        accept();
    });
    connect(Iptal, &QPushButton::clicked, this, [this] {
        m_onay = false;
        reject();
    });
    connect(ParaCinsi, &QComboBox::activated, this, [this] { runAction([this] { kuruYenile(); }); });
}

void TF_Cari_Devir::kuruYenile()
{
    const int pb = ParaCinsi->currentData().toInt();
    if (pb <= 0) {
        ParaKuru->setText(QStringLiteral("1"));
        return;
    }
    // A day without a rate keeps the rate as it was.
    if (const auto kur = CariDevir::gununKuru(m_db, pb, DevirTarihi->date()))
        ParaKuru->setText(kur->toString());
}

CariDevirBilgisi TF_Cari_Devir::bilgi() const
{
    CariDevirBilgisi b = m_bilgi;
    b.tarih = DevirTarihi->date();
    b.vade = DevirVade->date();
    b.alacak = sayi(DevirAlacak->text()).value_or(Decimal());
    b.borc = sayi(DevirBorc->text()).value_or(Decimal());
    b.paraBirimi = ParaCinsi->currentData().toInt();
    b.paraKur = sayi(ParaKuru->text()).value_or(Decimal(1));
    b.aciklama = Aciklama->text();
    b.sMerkezi = chosenFilterKey(SMerkezi);
    return b;
}

} // namespace darvo
