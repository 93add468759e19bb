#include "personnel/forms/PersonelSayfalari.h"

#include "accounts/SlipLookups.h"
#include "core/Lookups.h"
#include "db/DatasetModel.h"
#include "treasury/HazineDokumleri.h"
#include "treasury/forms/HareketModeli.h"
#include "ui/ErrorReporting.h"
#include "ui/LookupCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

using personnel::PersonelListeleri;

namespace {

QDateEdit* tarihKutusu(const QDate& d, QWidget* parent)
{
    auto* e = new QDateEdit(d, parent);
    e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    e->setCalendarPopup(true);
    return e;
}

void izgaraAyarla(QTableView* t)
{
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->setDefaultSectionSize(22);
    t->setStyleSheet(QStringLiteral("QTableView { selection-background-color: #409FFF; selection-color: black; }"));
}

// Code and name boxes over the employees, each following the other.
void ciftKur(QComboBox* kod, QComboBox* ad, const QList<QPair<QString, QString>>& kisiler)
{
    kod->addItem(QStringLiteral("<Hepsi>"), QString());
    ad->addItem(QStringLiteral("<Hepsi>"), QString());
    for (const auto& k : kisiler) {
        kod->addItem(k.first, k.first);
        ad->addItem(k.second, k.first);
    }
    QObject::connect(kod, &QComboBox::currentIndexChanged, ad, [ad](int i) { ad->setCurrentIndex(i); });
    QObject::connect(ad, &QComboBox::currentIndexChanged, kod, [kod](int i) { kod->setCurrentIndex(i); });
}

void kodKutusu(QComboBox* c, const QSqlDatabase& db, const QString& tablo)
{
    c->addItem(QStringLiteral("<Seçisiz>"), QString());
    for (const auto& k : specialCodeChoices(db, tablo))
        c->addItem(k.second, k.first);
}

// The sales rows: the kind by name, the amount computed exactly, the rows
// light blue.
class SatisModeli : public DatasetModel {
public:
    using DatasetModel::DatasetModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!dataset() || !dataset()->isActive() || index.row() >= dataset()->recordCount())
            return DatasetModel::data(index, role);
        const QString field = columns().value(index.column()).field;
        if (role == Qt::DisplayRole && field == QLatin1String("ISLEMTURU"))
            return PersonelListeleri::satisIslemMetni(
                dataset()->valueAt(index.row(), dataset()->fieldIndex(QStringLiteral("ISLEMTURU"))));
        if (role == Qt::DisplayRole && field == QLatin1String("TUTAR"))
            return PersonelListeleri::satisTutari(*dataset(), index.row()).format(2);
        if (role == Qt::TextAlignmentRole && field == QLatin1String("TUTAR"))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role == Qt::TextAlignmentRole && field == QLatin1String("ISLEMTURU"))
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        if (role == Qt::BackgroundRole)
            return QColor(0xD8, 0xDB, 0xFC);
        return DatasetModel::data(index, role);
    }
};

class ListeModeli : public DatasetModel {
public:
    using DatasetModel::DatasetModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!dataset() || !dataset()->isActive() || index.row() >= dataset()->recordCount())
            return DatasetModel::data(index, role);
        if (role == Qt::DisplayRole && columns().value(index.column()).field == QLatin1String("BAKIYE"))
            return treasury::bakiyeGoster(Decimal::fromVariant(
                dataset()->valueAt(index.row(), dataset()->fieldIndex(QStringLiteral("BAKIYE")))));
        if (role == Qt::BackgroundRole)
            return QColor(0xD8, 0xDB, 0xFC);
        return DatasetModel::data(index, role);
    }
};

} // namespace

// ------------------------------------------------------------------ sales

PersonelSatisSayfasi::PersonelSatisSayfasi(const QSqlDatabase& db, QWidget* parent) : QWidget(parent), m_satislar(db)
{
    auto* v = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    TarihSiniri = new QCheckBox(QStringLiteral("Tarihi Sınırla"), this);
    const QDate bugun = QDate::currentDate();
    Bas = tarihKutusu(QDate(bugun.year(), 1, 1), this);
    Bit = tarihKutusu(bugun, this);
    Merkez = new QComboBox(this);
    BtnListele = new QPushButton(QStringLiteral("&Listele"), this);
    ust->addWidget(TarihSiniri);
    ust->addWidget(Bas);
    ust->addWidget(Bit);
    ust->addWidget(new QLabel(QStringLiteral("S Merkezi"), this));
    ust->addWidget(Merkez);
    ust->addWidget(BtnListele);
    ust->addStretch(1);
    v->addLayout(ust);
    Izgara = new QTableView(this);
    m_model = new SatisModeli(&m_satislar, this);
    m_model->setColumns({{QStringLiteral("TARIH"), QStringLiteral("Tarih")},
                         {QStringLiteral("CARIADI"), QStringLiteral("İlgili Cari")},
                         {QStringLiteral("STOKKODU"), QStringLiteral("Stok Kodu")},
                         {QStringLiteral("STOKAD"), QStringLiteral("Stok Adı")},
                         {QStringLiteral("ISLEMTURU"), QStringLiteral("İşlem")},
                         {QStringLiteral("BELGENO"), QStringLiteral("Belge No")},
                         {QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), 2},
                         {QStringLiteral("BIRIMADI"), QStringLiteral("Birim")},
                         {QStringLiteral("FIYAT"), QStringLiteral("Birim Fiyati"), 2},
                         {QStringLiteral("TUTAR"), QStringLiteral("Tutar")},
                         {QStringLiteral("PARAKUR"), QStringLiteral("Para Kuru"), 4},
                         {QStringLiteral("MERKEZADI"), QStringLiteral("S Merkezi")}});
    Izgara->setModel(m_model);
    izgaraAyarla(Izgara);
    v->addWidget(Izgara, 1);
    auto* alt = new QHBoxLayout;
    Sayi = new QLabel(this);
    Tutar = new QLabel(this);
    Sayi->setMinimumWidth(220);
    Tutar->setMinimumWidth(300);
    alt->addWidget(Sayi);
    alt->addStretch(1);
    alt->addWidget(Tutar);
    v->addLayout(alt);
    runAction([&] { fillFilterLookup(Merkez, lookup(db, Lookup::ActiveCentres), QStringLiteral("<Hepsi>")); });
    connect(BtnListele, &QPushButton::clicked, this, [this] { runAction([this] { listele(m_kod); }); });
}

void PersonelSatisSayfasi::listele(const QString& personelKodu)
{
    m_kod = personelKodu;
    personnel::SatisFiltresi f;
    f.tarihSiniri = TarihSiniri->isChecked();
    f.baslangic = Bas->date();
    f.bitis = Bit->date();
    f.merkez = chosenFilterKey(Merkez);
    PersonelListeleri::satislariListele(m_satislar, personelKodu, f);
    const auto t = PersonelListeleri::satisToplami(m_satislar);
    Sayi->setText(QStringLiteral("Listelenen Kayıt Sayısı : %1").arg(t.satir));
    Tutar->setText(QStringLiteral(" Listelenen Satış  Tutarı : ") + t.tutar.format(2));
}

// ------------------------------------------------------ general movements

PersonelGenelHareketSayfasi::PersonelGenelHareketSayfasi(const QSqlDatabase& db, QWidget* parent)
    : QWidget(parent), m_hareketler(db)
{
    auto* v = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    auto* grup = new QGroupBox(QStringLiteral("İşlem Türü"), this);
    auto* gl = new QVBoxLayout(grup);
    GDevir = new QCheckBox(QStringLiteral("Devir"), grup);
    GPersonelFisi = new QCheckBox(QStringLiteral("Personel Fişi"), grup);
    GKasaFisi = new QCheckBox(QStringLiteral("Kasa Fişi"), grup);
    GMaas = new QCheckBox(QStringLiteral("Maaş İşlemleri"), grup);
    for (QCheckBox* c : {GDevir, GPersonelFisi, GKasaFisi, GMaas}) {
        c->setChecked(true);
        gl->addWidget(c);
    }
    ust->addWidget(grup);
    auto* yon = new QGroupBox(QStringLiteral("İşlem "), this);
    auto* yl = new QVBoxLayout(yon);
    Devir = new QCheckBox(QStringLiteral("Devir "), yon);
    Giris = new QCheckBox(QStringLiteral("Giriş"), yon);
    Cikis = new QCheckBox(QStringLiteral("Çıkış"), yon);
    for (QCheckBox* c : {Devir, Giris, Cikis}) {
        c->setChecked(true);
        yl->addWidget(c);
    }
    ust->addWidget(yon);
    auto* g = new QGridLayout;
    Kod = new QComboBox(this);
    Ad = new QComboBox(this);
    Gorevi = new QLineEdit(this);
    Kod1 = new QComboBox(this);
    Kod2 = new QComboBox(this);
    Merkez = new QComboBox(this);
    TarihSiniri = new QCheckBox(QStringLiteral("Tarihi Sınırla"), this);
    const QDate bugun = QDate::currentDate();
    Bas = tarihKutusu(QDate(bugun.year(), bugun.month(), 1), this);
    Bit = tarihKutusu(bugun, this);
    g->addWidget(new QLabel(QStringLiteral("Kodu :"), this), 0, 0);
    g->addWidget(Kod, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Ad Soyad :"), this), 0, 2);
    g->addWidget(Ad, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Görevi :"), this), 1, 0);
    g->addWidget(Gorevi, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("S Merkezi"), this), 1, 2);
    g->addWidget(Merkez, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Özel Kod 1 :"), this), 2, 0);
    g->addWidget(Kod1, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Özel Kod 2 :"), this), 2, 2);
    g->addWidget(Kod2, 2, 3);
    g->addWidget(TarihSiniri, 3, 0);
    g->addWidget(Bas, 3, 1);
    g->addWidget(Bit, 3, 2);
    BtnListele = new QPushButton(QStringLiteral("&Listele"), this);
    g->addWidget(BtnListele, 3, 3);
    ust->addLayout(g, 1);
    v->addLayout(ust);
    Izgara = new QTableView(this);
    m_model = new HareketModeli(treasury::HesapTuru::Personel, &m_hareketler, this);
    m_model->setColumns({{QStringLiteral("TARIHSAAT"), QStringLiteral("Tarih")},
                         {QStringLiteral("PERSONELKODU"), QStringLiteral("Personel Kodu")},
                         {QStringLiteral("ADISOYADI"), QStringLiteral("Ad Soyad")},
                         {QStringLiteral("ISLEMKODU"), QStringLiteral("İşlem Türü")},
                         {QStringLiteral("TIPI"), QStringLiteral("İşlem")},
                         {QStringLiteral("DOSYANO"), QStringLiteral("Belge No")},
                         {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
                         {QStringLiteral("BORC"), QStringLiteral("Borç"), 2},
                         {QStringLiteral("ALACAK"), QStringLiteral("Alacak"), 2},
                         {QStringLiteral("MERKEZADI"), QStringLiteral("S Merkezi")}});
    Izgara->setModel(m_model);
    izgaraAyarla(Izgara);
    Izgara->setColumnWidth(0, 130);
    Izgara->setColumnWidth(2, 150);
    Izgara->setColumnWidth(3, 130);
    v->addWidget(Izgara, 1);
    auto* alt = new QHBoxLayout;
    Sayi = new QLabel(this);
    ToplamBorc = new QLabel(this);
    ToplamAlacak = new QLabel(this);
    alt->addWidget(Sayi);
    alt->addStretch(1);
    alt->addWidget(ToplamBorc);
    alt->addWidget(ToplamAlacak);
    v->addLayout(alt);
    runAction([&] {
        ciftKur(Kod, Ad, treasury::personelHesaplari(db));
        kodKutusu(Kod1, db, QStringLiteral("PERSONEL_KOD1"));
        kodKutusu(Kod2, db, QStringLiteral("PERSONEL_KOD2"));
        fillFilterLookup(Merkez, lookup(db, Lookup::ActiveCentres), QStringLiteral("<Hepsi>"));
    });
    connect(BtnListele, &QPushButton::clicked, this, [this] { runAction([this] { listele(); }); });
}

personnel::GenelHareketFiltresi PersonelGenelHareketSayfasi::filtre() const
{
    personnel::GenelHareketFiltresi f;
    f.gruplar = {GDevir->isChecked(), GPersonelFisi->isChecked(), GKasaFisi->isChecked(), GMaas->isChecked()};
    f.devir = Devir->isChecked();
    f.giris = Giris->isChecked();
    f.cikis = Cikis->isChecked();
    f.tarihSiniri = TarihSiniri->isChecked();
    f.baslangic = Bas->date();
    f.bitis = Bit->date();
    f.personelKodu = Kod->currentData().toString();
    f.gorevi = Gorevi->text();
    f.kod1 = Kod1->currentData().toString();
    f.kod2 = Kod2->currentData().toString();
    f.merkez = chosenFilterKey(Merkez);
    return f;
}

void PersonelGenelHareketSayfasi::listele()
{
    PersonelListeleri::genelHareketleriListele(m_hareketler, filtre());
    const auto t = PersonelListeleri::hareketToplamlari(m_hareketler);
    Sayi->setText(QStringLiteral("Listelenen Kayıt Sayısı : %1").arg(t.satir));
    ToplamBorc->setText(QStringLiteral("Listelenen Borç Tutarı : ") + t.borc.format(2));
    ToplamAlacak->setText(QStringLiteral("   Listelenen Alacak Tutarı : ") + t.alacak.format(2));
}

// ------------------------------------------------------------------- list

PersonelListeSayfasi::PersonelListeSayfasi(const QSqlDatabase& db, QWidget* parent) : QWidget(parent), m_liste(db)
{
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    Kod = new QComboBox(this);
    Ad = new QComboBox(this);
    Gorevi = new QLineEdit(this);
    Kod1 = new QComboBox(this);
    Kod2 = new QComboBox(this);
    Durum = new QComboBox(this);
    using D = personnel::PersonelListeFiltresi::Durum;
    Durum->addItem(QStringLiteral("Hepsi"), int(D::Hepsi));
    Durum->addItem(QStringLiteral("Aktif"), int(D::Aktif));
    Durum->addItem(QStringLiteral("Pasif"), int(D::Pasif));
    Durum->setCurrentIndex(1);
    BtnListele = new QPushButton(QStringLiteral("&Listele"), this);
    g->addWidget(new QLabel(QStringLiteral("Kodu :"), this), 0, 0);
    g->addWidget(Kod, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Ad Soyad :"), this), 0, 2);
    g->addWidget(Ad, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Aktif/Pasif"), this), 0, 4);
    g->addWidget(Durum, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("Görevi :"), this), 1, 0);
    g->addWidget(Gorevi, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Özel Kod 1 :"), this), 1, 2);
    g->addWidget(Kod1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Özel Kod 2 :"), this), 1, 4);
    g->addWidget(Kod2, 1, 5);
    g->addWidget(BtnListele, 1, 6);
    g->setColumnStretch(3, 1);
    v->addLayout(g);
    Izgara = new QTableView(this);
    m_model = new ListeModeli(&m_liste, this);
    m_model->setColumns({{QStringLiteral("PERSONELKODU"), QStringLiteral("Personel Kodu")},
                         {QStringLiteral("ADISOYADI"), QStringLiteral("Ad Soyad ")},
                         {QStringLiteral("MOBIL"), QStringLiteral("Cep Tel")},
                         {QStringLiteral("EVTEL"), QStringLiteral("Ev Tel")},
                         {QStringLiteral("GOREVI"), QStringLiteral("Görevi")},
                         {QStringLiteral("IS_BAS_TARIHI"), QStringLiteral("İşe Başlama Tarihi")},
                         {QStringLiteral("IS_AYRILMA_TARIHI"), QStringLiteral("İşeten Ayrılma Tarihi")},
                         {QStringLiteral("TOPLAMALACAK"), QStringLiteral("Toplam Alacak"), 2},
                         {QStringLiteral("TOPLAMBORC"), QStringLiteral("Toplam Borç"), 2},
                         {QStringLiteral("BAKIYE"), QStringLiteral("Bakiye")}});
    Izgara->setModel(m_model);
    izgaraAyarla(Izgara);
    Izgara->setColumnWidth(1, 170);
    v->addWidget(Izgara, 1);
    auto* alt = new QHBoxLayout;
    Sayi = new QLabel(this);
    Toplamlar = new QLabel(this);
    alt->addWidget(Sayi);
    alt->addStretch(1);
    alt->addWidget(Toplamlar);
    v->addLayout(alt);
    runAction([&] {
        ciftKur(Kod, Ad, treasury::personelHesaplari(db));
        kodKutusu(Kod1, db, QStringLiteral("PERSONEL_KOD1"));
        kodKutusu(Kod2, db, QStringLiteral("PERSONEL_KOD2"));
    });
    // Choosing an employee and typing a job list at once.
    connect(Kod, &QComboBox::activated, this, [this] { runAction([this] { listele(); }); });
    connect(Ad, &QComboBox::activated, this, [this] { runAction([this] { listele(); }); });
    connect(Gorevi, &QLineEdit::textChanged, this, [this] { runAction([this] { listele(); }); });
    connect(BtnListele, &QPushButton::clicked, this, [this] { runAction([this] { listele(); }); });
    connect(Izgara, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { emit personelSecildi(kodu(i.row())); });
    connect(Izgara, &QTableView::activated, this, [this](const QModelIndex& i) { emit personelSecildi(kodu(i.row())); });
}

personnel::PersonelListeFiltresi PersonelListeSayfasi::filtre() const
{
    personnel::PersonelListeFiltresi f;
    f.personelKodu = Kod->currentData().toString();
    f.gorevi = Gorevi->text();
    f.kod1 = Kod1->currentData().toString();
    f.kod2 = Kod2->currentData().toString();
    f.durum = personnel::PersonelListeFiltresi::Durum(Durum->currentData().toInt());
    return f;
}

void PersonelListeSayfasi::listele()
{
    PersonelListeleri::listele(m_liste, filtre());
    const auto t = PersonelListeleri::listeToplamlari(m_liste);
    Sayi->setText(QStringLiteral("Listelenen Kayıt  Sayısı : %1").arg(t.satir));
    Toplamlar->setText(QStringLiteral("Toplam Borç : %1    Toplam Alacak : %2    Toplam Bakiye : %3")
                           .arg(t.borc.format(2), t.alacak.format(2), t.bakiye.format(2)));
}

QString PersonelListeSayfasi::kodu(int row) const
{
    if (!m_liste.isActive() || row < 0 || row >= m_liste.recordCount())
        return {};
    return m_liste.valueAt(row, m_liste.fieldIndex(QStringLiteral("PERSONELKODU"))).toString();
}

} // namespace darvo
