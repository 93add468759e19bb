#include "treasury/forms/VisaDurumSayfasi.h"

#include "ui/AreaRegistry.h"
#include "ui/BelgeAcici.h"
#include "ui/ErrorReporting.h"
#include "ui/LookupCombo.h"
#include "core/Lookups.h"

#include <QComboBox>

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

using treasury::VisaListesi;
using treasury::VisaTuru;

namespace {

// The movement tab's state colours: pending, settled, settled early.
QColor durumRengi(int durum)
{
    switch (durum) {
    case 0:
        return QColor(QStringLiteral("#FFFFFF"));
    case 1:
        return QColor(QStringLiteral("#D8F5D8"));
    default:
        return QColor(QStringLiteral("#FCE4C8"));
    }
}

QStandardItem* visaTutarHucresi(const Decimal& d)
{
    auto* it = new QStandardItem(d.format(2));
    it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return it;
}

} // namespace

VisaDurumSayfasi::VisaDurumSayfasi(VisaTuru tur, const QSqlDatabase& db, QWidget* parent)
    : QWidget(parent)
    , m_tur(tur)
    , m_db(db)
    , m_satirlar(db)
{
    const bool musteri = tur == VisaTuru::Tahsil;
    auto* kok = new QVBoxLayout(this);
    auto* f = new QGridLayout;
    kok->addLayout(f);
    f->addWidget(new QLabel(QStringLiteral("Banka Kodu"), this), 0, 0);
    BankaKodu = new QLineEdit(this);
    f->addWidget(BankaKodu, 0, 1);
    const QDate yilBasi(QDate::currentDate().year(), 1, 1);
    auto aralik = [&](const QString& baslik, int satir, QCheckBox*& c, QDateEdit*& b, QDateEdit*& e) {
        c = new QCheckBox(baslik, this);
        b = new QDateEdit(yilBasi, this);
        e = new QDateEdit(QDate::currentDate(), this);
        b->setCalendarPopup(true);
        e->setCalendarPopup(true);
        f->addWidget(c, satir, 2);
        f->addWidget(b, satir, 3);
        f->addWidget(e, satir, 4);
    };
    aralik(QStringLiteral("Tarih Sınırı Uygula"), 0, TarihSiniri, TarihBas, TarihBit);
    aralik(QStringLiteral("Vade Sınırı Uygula"), 1, VadeSiniri, VadeBas, VadeBit);
    aralik(musteri ? QStringLiteral("T.Tarihi Sınırı Uygula") : QStringLiteral("Ö.Tarihi Sınırı Uygula"), 2,
           IslemSiniri, IslemBas, IslemBit);
    auto* durum = new QGroupBox(QStringLiteral("Durum"), this);
    auto* dl = new QHBoxLayout(durum);
    for (const QString& s : VisaListesi::durumSecenekleri(tur)) {
        auto* r = new QRadioButton(s, durum);
        dl->addWidget(r);
        Durum << r;
    }
    Durum[1]->setChecked(true);
    f->addWidget(durum, 1, 0, 2, 2);
    f->addWidget(new QLabel(QStringLiteral("S Merkezi"), this), 3, 0);
    Merkez = new QComboBox(this);
    f->addWidget(Merkez, 3, 1);
    runAction([&] { fillFilterLookup(Merkez, lookup(db, Lookup::ActiveCentres), QStringLiteral("<Hepsi>")); });
    BtnListele = new QPushButton(QStringLiteral("&Listele"), this);
    f->addWidget(BtnListele, 0, 5);
    BtnFis = new QPushButton(musteri ? QStringLiteral("Visa Tahsilat ") : QStringLiteral("Firma Visa Ödeme"), this);
    f->addWidget(BtnFis, 1, 5);
    connect(BtnListele, &QPushButton::clicked, this, [this] { listele(); });
    connect(BtnFis, &QPushButton::clicked, this, [this] {
        kayitliFormuAc(fisFormu(), BtnFis->text().trimmed(), {}, true);
    });

    m_model = new QStandardItemModel(this);
    QStringList basliklar{QStringLiteral("Tarih"),    QStringLiteral("Portfoyno"),   QStringLiteral("Banka Adı"),
                          QStringLiteral("Hesap No"), QStringLiteral("Durum"),       QStringLiteral("Açıklama"),
                          QStringLiteral("İlgili Cari"), QStringLiteral("Vade"),     QStringLiteral("Tutar")};
    if (musteri)
        basliklar << QStringLiteral("Komisyon") << QStringLiteral("Tahsil Tarihi");
    basliklar << QStringLiteral("S Merkezi");
    m_model->setHorizontalHeaderLabels(basliklar);
    Izgara = new QTableView(this);
    Izgara->setModel(m_model);
    Izgara->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Izgara->setSelectionBehavior(QAbstractItemView::SelectRows);
    Izgara->verticalHeader()->hide();
    kok->addWidget(Izgara, 1);
    auto* alt = new QHBoxLayout;
    kok->addLayout(alt);
    Sayi = new QLabel(this);
    Tutar = new QLabel(this);
    alt->addWidget(Sayi);
    alt->addStretch(1);
    alt->addWidget(Tutar);
}

QString VisaDurumSayfasi::fisFormu() const
{
    return m_tur == VisaTuru::Tahsil ? QStringLiteral("TF_Banka_Visa_Tahsil")
                                      : QStringLiteral("TF_Banka_Firma_Visa_Odeme");
}

treasury::VisaListeFiltresi VisaDurumSayfasi::filtre() const
{
    treasury::VisaListeFiltresi f;
    f.bankaKodu = BankaKodu->text();
    if (TarihSiniri->isChecked())
        f.tarih = treasury::TarihAraligi{TarihBas->date(), TarihBit->date()};
    if (VadeSiniri->isChecked())
        f.vade = treasury::TarihAraligi{VadeBas->date(), VadeBit->date()};
    if (IslemSiniri->isChecked())
        f.islem = treasury::TarihAraligi{IslemBas->date(), IslemBit->date()};
    f.merkez = chosenFilterKey(Merkez);
    for (int i = 1; i < Durum.size(); ++i)
        if (Durum[i]->isChecked())
            f.durum = i - 1;
    return f;
}

void VisaDurumSayfasi::listele()
{
    listele(filtre());
}

void VisaDurumSayfasi::listele(const treasury::VisaListeFiltresi& f)
{
    VisaListesi::listele(m_satirlar, m_tur, f);
    m_listelendi = true;
    m_model->removeRows(0, m_model->rowCount());
    const bool musteri = m_tur == VisaTuru::Tahsil;
    const Dataset& d = m_satirlar;
    const int tarih = d.fieldIndexOrThrow(QStringLiteral("TARIHI"));
    const int vade = d.fieldIndexOrThrow(QStringLiteral("VADE"));
    const int tutar = d.fieldIndexOrThrow(QStringLiteral("TUTAR"));
    const int durum = d.fieldIndexOrThrow(QStringLiteral("DURUMU"));
    const int islem = d.fieldIndexOrThrow(musteri ? QStringLiteral("TAHSILTARIHI") : QStringLiteral("ODEMETARIHI"));
    auto metin = [&](int r, const char* alan) { return d.valueAt(r, d.fieldIndexOrThrow(QLatin1String(alan))).toString(); };
    auto gun = [&](int r, int alan) { return d.valueAt(r, alan).toDate().toString(QStringLiteral("dd/MM/yyyy")); };
    for (int r = 0; r < d.recordCount(); ++r) {
        const int dr = d.valueAt(r, durum).toInt();
        QList<QStandardItem*> satir{new QStandardItem(gun(r, tarih)),
                                    new QStandardItem(metin(r, "PORTFOYNO")),
                                    new QStandardItem(metin(r, "BANKAADI")),
                                    new QStandardItem(metin(r, "HESAPNO")),
                                    new QStandardItem(VisaListesi::durumMetni(m_tur, dr)),
                                    new QStandardItem(metin(r, "ACIKLAMA")),
                                    new QStandardItem(metin(r, "CARIADI")),
                                    new QStandardItem(gun(r, vade)),
                                    visaTutarHucresi(Decimal::fromVariant(d.valueAt(r, tutar)))};
        if (musteri) {
            satir << visaTutarHucresi(VisaListesi::komisyon(
                Decimal::fromVariant(d.valueAt(r, tutar)),
                Decimal::fromVariant(d.valueAt(r, d.fieldIndexOrThrow(QStringLiteral("KOMISYON")))),
                d.valueAt(r, vade).toDate(), d.valueAt(r, islem).toDate()));
            satir << new QStandardItem(gun(r, islem));
        }
        satir << new QStandardItem(metin(r, "S_MERKEZI"));
        for (auto* h : satir)
            h->setBackground(durumRengi(dr));
        m_model->appendRow(satir);
    }
    const auto t = VisaListesi::toplam(m_db, m_tur, f);
    Sayi->setText(QStringLiteral("Listelenen Kayıt Sayısı : ") + QString::number(t.sayi));
    Tutar->setText(QStringLiteral("Listelenen  Tutar  : ") + t.tutar.format(2));
}

void VisaDurumSayfasi::ilkGiris()
{
    // The receipts list under the tab's filters as they open; the company
    // cards show every charge until the first "&Listele".
    if (!m_listelendi)
        listele(m_tur == VisaTuru::Tahsil ? filtre() : treasury::VisaListeFiltresi{});
}

void VisaDurumSayfasi::showEvent(QShowEvent* e)
{
    // The settlement slips open by name; until they are built the button
    // stays off rather than open nothing.
    BtnFis->setEnabled(isFormRegistered(fisFormu()));
    QWidget::showEvent(e);
}

} // namespace darvo
