#include "personnel/forms/PersonelSayfalari.h"

#include "accounts/SlipLookups.h"
#include "core/Lookups.h"
#include "db/DatasetModel.h"
#include "treasury/HazineDokumleri.h"
#include "treasury/forms/HareketModeli.h"
#include "treasury/forms/HesapFormParcalari.h"
#include "ui/ErrorReporting.h"
#include "ui/CodeNamePair.h"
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

// The employee's code and name, linked, and the two special-code lists.
void personelKutulari(const QSqlDatabase& db, QComboBox* kod, QComboBox* ad, QComboBox* kod1, QComboBox* kod2)
{
    runAction([&] {
        linkCodeAndName(kod, ad, treasury::personelHesaplari(db));
        for (auto [kutu, tablo] : {std::pair{kod1, "PERSONEL_KOD1"}, std::pair{kod2, "PERSONEL_KOD2"}}) {
            kutu->addItem(QStringLiteral("<Seçisiz>"), QString());
            for (const auto& k : specialCodeChoices(db, QLatin1String(tablo)))
                kutu->addItem(k.second, k.first);
        }
    });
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

PersonelSatisSayfasi::PersonelSatisSayfasi(const QSqlDatabase& db, QWidget* parent) : MovementPage(db, parent)
{
    auto* ust = new QHBoxLayout;
    dateRange(QStringLiteral("Tarihi Sınırla"), QDate(QDate::currentDate().year(), 1, 1)).into(TarihSiniri, Bas, Bit);
    Merkez = centreBox();
    BtnListele = listButton();
    ust->addWidget(TarihSiniri);
    ust->addWidget(Bas);
    ust->addWidget(Bit);
    ust->addWidget(new QLabel(QStringLiteral("S Merkezi"), this));
    ust->addWidget(Merkez);
    ust->addWidget(BtnListele);
    ust->addStretch(1);
    column()->addLayout(ust);
    auto* model = new SatisModeli(&rows(), this);
    model->setColumns({{QStringLiteral("TARIH"), QStringLiteral("Tarih")},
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
    Izgara = movementGrid(model, QStringLiteral("#409FFF"), true);
    Sayi = new QLabel(this);
    Tutar = new QLabel(this);
    Sayi->setMinimumWidth(220);
    Tutar->setMinimumWidth(300);
    totalsLine({Sayi}, {Tutar});
}

void PersonelSatisSayfasi::listele(const QString& personelKodu)
{
    m_kod = personelKodu;
    personnel::SatisFiltresi f;
    f.tarihSiniri = TarihSiniri->isChecked();
    f.baslangic = Bas->date();
    f.bitis = Bit->date();
    f.merkez = chosenFilterKey(Merkez);
    PersonelListeleri::satislariListele(rows(), personelKodu, f);
    const auto t = PersonelListeleri::satisToplami(rows());
    Sayi->setText(QStringLiteral("Listelenen Kayıt Sayısı : %1").arg(t.satir));
    Tutar->setText(QStringLiteral(" Listelenen Satış  Tutarı : ") + t.tutar.format(2));
}

// ------------------------------------------------------ general movements

PersonelGenelHareketSayfasi::PersonelGenelHareketSayfasi(const QSqlDatabase& db, QWidget* parent)
    : MovementPage(db, parent)
{
    auto* ust = new QHBoxLayout;
    const auto grup = tickGroup(QStringLiteral("İşlem Türü"),
                                {QStringLiteral("Devir"), QStringLiteral("Personel Fişi"), QStringLiteral("Kasa Fişi"),
                                 QStringLiteral("Maaş İşlemleri")},
                                true);
    GDevir = grup.ticks[0];
    GPersonelFisi = grup.ticks[1];
    GKasaFisi = grup.ticks[2];
    GMaas = grup.ticks[3];
    ust->addWidget(grup.box);
    const auto yon = tickGroup(QStringLiteral("İşlem "), {QStringLiteral("Devir "), QStringLiteral("Giriş"), QStringLiteral("Çıkış")},
                               true);
    Devir = yon.ticks[0];
    Giris = yon.ticks[1];
    Cikis = yon.ticks[2];
    ust->addWidget(yon.box);
    auto* g = new QGridLayout;
    Kod = new QComboBox(this);
    Ad = new QComboBox(this);
    Gorevi = new QLineEdit(this);
    Kod1 = new QComboBox(this);
    Kod2 = new QComboBox(this);
    Merkez = centreBox();
    const QDate bugun = QDate::currentDate();
    dateRange(QStringLiteral("Tarihi Sınırla"), QDate(bugun.year(), bugun.month(), 1)).into(TarihSiniri, Bas, Bit);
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
    BtnListele = listButton();
    g->addWidget(BtnListele, 3, 3);
    ust->addLayout(g, 1);
    column()->addLayout(ust);
    auto* model = new HareketModeli(treasury::HesapTuru::Personel, &rows(), this);
    model->alanlariGoster(
        QStringLiteral("TARIHSAAT PERSONELKODU ADISOYADI ISLEMKODU TIPI DOSYANO ACIKLAMA BORC ALACAK MERKEZADI"));
    Izgara = movementGrid(model, QStringLiteral("#409FFF"), true);
    Izgara->setColumnWidth(0, 130);
    Izgara->setColumnWidth(2, 150);
    Izgara->setColumnWidth(3, 130);
    Sayi = new QLabel(this);
    ToplamBorc = new QLabel(this);
    ToplamAlacak = new QLabel(this);
    totalsLine({Sayi}, {ToplamBorc, ToplamAlacak});
    personelKutulari(db, Kod, Ad, Kod1, Kod2);
}

personnel::GenelHareketFiltresi PersonelGenelHareketSayfasi::filtre() const
{
    personnel::GenelHareketFiltresi f;
    f.gruplar = {GDevir->isChecked(), GPersonelFisi->isChecked(), GKasaFisi->isChecked(), GMaas->isChecked()};
    yonVeDonemiOku(f, Devir, Giris, Cikis, TarihSiniri, Bas, Bit);
    f.personelKodu = Kod->currentData().toString();
    f.gorevi = Gorevi->text();
    f.kod1 = Kod1->currentData().toString();
    f.kod2 = Kod2->currentData().toString();
    f.merkez = chosenFilterKey(Merkez);
    return f;
}

void PersonelGenelHareketSayfasi::listele()
{
    PersonelListeleri::genelHareketleriListele(rows(), filtre());
    const auto t = PersonelListeleri::hareketToplamlari(rows());
    Sayi->setText(QStringLiteral("Listelenen Kayıt Sayısı : %1").arg(t.satir));
    ToplamBorc->setText(QStringLiteral("Listelenen Borç Tutarı : ") + t.borc.format(2));
    ToplamAlacak->setText(QStringLiteral("   Listelenen Alacak Tutarı : ") + t.alacak.format(2));
}

// ------------------------------------------------------------------- list

PersonelListeSayfasi::PersonelListeSayfasi(const QSqlDatabase& db, QWidget* parent) : MovementPage(db, parent)
{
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
    BtnListele = listButton();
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
    column()->addLayout(g);
    auto* model = new ListeModeli(&rows(), this);
    model->setColumns({{QStringLiteral("PERSONELKODU"), QStringLiteral("Personel Kodu")},
                       {QStringLiteral("ADISOYADI"), QStringLiteral("Ad Soyad ")},
                       {QStringLiteral("MOBIL"), QStringLiteral("Cep Tel")},
                       {QStringLiteral("EVTEL"), QStringLiteral("Ev Tel")},
                       {QStringLiteral("GOREVI"), QStringLiteral("Görevi")},
                       {QStringLiteral("IS_BAS_TARIHI"), QStringLiteral("İşe Başlama Tarihi")},
                       {QStringLiteral("IS_AYRILMA_TARIHI"), QStringLiteral("İşeten Ayrılma Tarihi")},
                       {QStringLiteral("TOPLAMALACAK"), QStringLiteral("Toplam Alacak"), 2},
                       {QStringLiteral("TOPLAMBORC"), QStringLiteral("Toplam Borç"), 2},
                       {QStringLiteral("BAKIYE"), QStringLiteral("Bakiye")}});
    Izgara = movementGrid(model, QStringLiteral("#409FFF"), true);
    Izgara->setColumnWidth(1, 170);
    Sayi = new QLabel(this);
    Toplamlar = new QLabel(this);
    totalsLine({Sayi}, {Toplamlar});
    personelKutulari(db, Kod, Ad, Kod1, Kod2);
    // Choosing an employee and typing a job list at once.
    connect(Kod, &QComboBox::activated, this, [this] { relist(); });
    connect(Ad, &QComboBox::activated, this, [this] { relist(); });
    connect(Gorevi, &QLineEdit::textChanged, this, [this] { relist(); });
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
    PersonelListeleri::listele(rows(), filtre());
    const auto t = PersonelListeleri::listeToplamlari(rows());
    Sayi->setText(QStringLiteral("Listelenen Kayıt  Sayısı : %1").arg(t.satir));
    Toplamlar->setText(QStringLiteral("Toplam Borç : %1    Toplam Alacak : %2    Toplam Bakiye : %3")
                           .arg(t.borc.format(2), t.alacak.format(2), t.bakiye.format(2)));
}

QString PersonelListeSayfasi::kodu(int row) const
{
    if (!rows().isActive() || row < 0 || row >= rows().recordCount())
        return {};
    return rows().valueAt(row, rows().fieldIndex(QStringLiteral("PERSONELKODU"))).toString();
}

} // namespace darvo
