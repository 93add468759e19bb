/*
 * Builds three pages of the personnel card on the common movement page. Each constructor makes
 * filter boxes, a model over the page's own dataset, a grid and the labels for the totals. Listing
 * goes from the boxes to a filter, from the filter through PersonelListeleri into that dataset,
 * and ends with the totals written under the grid. The movements page and the employee list share
 * the employee filter boxes, which have to be made before they are laid out, filled or read.
 */
#include "personnel/forms/PersonelSayfalari.h"

#include "accounts/AccountLookups.h"
#include "accounts/SlipLookups.h"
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

// Captioned boxes in the grid, `ciftler` caption-and-box pairs to a row,
// row by row from the top.
void satirSatirYerlestir(QGridLayout* g, QWidget* sayfa, int ciftler,
                         std::initializer_list<std::pair<QString, QWidget*>> kutular)
{
    // The running index gives both row and column. With ciftler 2, the fourth pair (i = 3) goes to
    // row 1, its caption to column 2 and its box to column 3.
    int i = 0;
    for (const auto& [baslik, kutu] : kutular) {
        g->addWidget(new QLabel(baslik, sayfa), i / ciftler, 2 * (i % ciftler));
        g->addWidget(kutu, i / ciftler, 2 * (i % ciftler) + 1);
        ++i;
    }
}

// The sales rows: the kind by name, the amount computed exactly, the rows
// light blue.
class SatisModeli : public DatasetModel {
public:
    using DatasetModel::DatasetModel;
    // Replaces the text and alignment of two columns and the background of every cell; all other
    // requests go on to DatasetModel.
    QVariant data(const QModelIndex& index, int role) const override
    {
        // A view may still ask for a row after the dataset was closed or refilled with fewer
        // records. The base answers then, so that valueAt is not called past the last record.
        if (!dataset() || !dataset()->isActive() || index.row() >= dataset()->recordCount())
            return DatasetModel::data(index, role);
        // Columns are told apart by field name, not by number, so they can be reordered in the
        // page without touching this model.
        const QString field = columns().value(index.column()).field;
        if (role == Qt::DisplayRole && field == QLatin1String("ISLEMTURU"))
            return PersonelListeleri::satisIslemMetni(
                dataset()->valueAt(index.row(), dataset()->fieldIndex(QStringLiteral("ISLEMTURU"))));
        // satisTutari gets the dataset and the row instead of the cell's value, so it can work
        // from the other fields of the record.
        if (role == Qt::DisplayRole && field == QLatin1String("TUTAR"))
            return PersonelListeleri::satisTutari(*dataset(), index.row()).format(2);
        // The combined flags are turned into an int so that the QVariant can take them.
        if (role == Qt::TextAlignmentRole && field == QLatin1String("TUTAR"))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role == Qt::TextAlignmentRole && field == QLatin1String("ISLEMTURU"))
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        if (role == Qt::BackgroundRole)
            return QColor(0xD8, 0xDB, 0xFC);
        return DatasetModel::data(index, role);
    }
};

// The rows of the employee list: the balance gets its text from treasury::bakiyeGoster, and the
// rows have the same background as the sales.
class ListeModeli : public DatasetModel {
public:
    using DatasetModel::DatasetModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!dataset() || !dataset()->isActive() || index.row() >= dataset()->recordCount())
            return DatasetModel::data(index, role);
        // Only the text on show is replaced. For other roles the BAKIYE cell is answered like any
        // other column.
        if (role == Qt::DisplayRole && columns().value(index.column()).field == QLatin1String("BAKIYE"))
            return treasury::bakiyeGoster(Decimal::fromVariant(
                dataset()->valueAt(index.row(), dataset()->fieldIndex(QStringLiteral("BAKIYE")))));
        if (role == Qt::BackgroundRole)
            return QColor(0xD8, 0xDB, 0xFC);
        return DatasetModel::data(index, role);
    }
};

} // namespace

// The boxes become children of `sayfa`, which deletes them; the pointers here own nothing. Qt's
// default focus order is the order of creation, so moving a line here changes the way the cursor
// walks.
void PersonelSuzgecKutulari::kutulariKur(QWidget* sayfa)
{
    Kod = new QComboBox(sayfa);
    Ad = new QComboBox(sayfa);
    Gorevi = new QLineEdit(sayfa);
    Kod1 = new QComboBox(sayfa);
    Kod2 = new QComboBox(sayfa);
}

// Needs the boxes from kutulariKur, since the pointers have no value before it. Meant to run once
// for each page: the entries are appended to Kod1 and Kod2 without clearing them first.
void PersonelSuzgecKutulari::kutulariDoldur(const QSqlDatabase& db)
{
    runAction([&] {
        linkCodeAndName(Kod, Ad, treasury::personelHesaplari(db));
        for (auto [kutu, tablo] : {std::pair{Kod1, "PERSONEL_KOD1"}, std::pair{Kod2, "PERSONEL_KOD2"}}) {
            // Added first because an empty combo box selects the first entry it receives; the page
            // thus starts with no special code chosen.
            kutu->addItem(QStringLiteral("<Seçisiz>"), QString());
            // The second part of a choice is shown and the first is kept as item data, which is
            // what suzgec() reads back.
            for (const auto& k : specialCodeChoices(db, QLatin1String(tablo)))
                kutu->addItem(k.second, k.first);
        }
    });
}

// The combo boxes give their item data, not the text on show; only the job is taken as typed. A
// box with nothing selected gives an empty string. The four values are passed by position, so
// their order has to follow PersonelSuzgeci.
personnel::PersonelSuzgeci PersonelSuzgecKutulari::suzgec() const
{
    return {Kod->currentData().toString(), Gorevi->text(), Kod1->currentData().toString(),
            Kod2->currentData().toString()};
}

// ------------------------------------------------------------------ sales

PersonelSatisSayfasi::PersonelSatisSayfasi(const QSqlDatabase& db, QWidget* parent) : MovementPage(db, parent)
{
    auto* ust = new QHBoxLayout;
    // The period offered starts on 1 January of the current year. The general movements page
    // starts with the current month instead.
    dateRange(QStringLiteral("Tarihi Sınırla"), QDate(QDate::currentDate().year(), 1, 1)).into(TarihSiniri, Bas, Bit);
    Merkez = centreBox(Lookup::ActiveCentres);
    BtnListele = listButton();
    ust->addWidget(TarihSiniri);
    ust->addWidget(Bas);
    ust->addWidget(Bit);
    ust->addWidget(new QLabel(QStringLiteral("S Merkezi"), this));
    ust->addWidget(Merkez);
    ust->addWidget(BtnListele);
    BtnYazdir = new QPushButton(QStringLiteral("Hareket &Yazdır - (F9)"), this);
    ust->addWidget(BtnYazdir);
    BtnPrimAnaliz = new QPushButton(QStringLiteral("Prim &Analiz Yazdır "), this);
    ust->addWidget(BtnPrimAnaliz);
    ust->addStretch(1);
    column()->addLayout(ust);
    // The model works on the page's own dataset, so refilling rows() is what changes the grid.
    auto* model = new SatisModeli(&rows(), this);
    // TUTAR is given no number of decimals because SatisModeli writes its text itself, with two.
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
    // The labels are empty until the first listing; the minimum widths keep their room until then.
    Sayi->setMinimumWidth(220);
    Tutar->setMinimumWidth(300);
    totalsLine({Sayi}, {Tutar});
}

// Lists one employee's sales under the filters now set. The code is remembered so that list(),
// which takes no argument, can repeat the listing for the same employee.
void PersonelSatisSayfasi::listele(const QString& personelKodu)
{
    // When the call comes from list(), personelKodu is a reference to m_kod itself; assigning a
    // QString to itself is harmless.
    m_kod = personelKodu;
    personnel::SatisFiltresi f;
    // The dates are handed over even when the tick is off; the tick travels beside them as its own
    // field.
    f.tarihSiniri = TarihSiniri->isChecked();
    f.baslangic = Bas->date();
    f.bitis = Bit->date();
    f.merkez = chosenFilterKey(Merkez);
    PersonelListeleri::satislariListele(rows(), personelKodu, f);
    // Has to follow the listing: the total is taken from the rows now in the dataset, not from a
    // query of its own as on the other two pages.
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
    // The ticks come back in the order of the captions above, so a caption inserted there shifts
    // these indexes.
    GDevir = grup.ticks[0];
    GPersonelFisi = grup.ticks[1];
    GKasaFisi = grup.ticks[2];
    GMaas = grup.ticks[3];
    ust->addWidget(grup.box);
    const auto yon = tickGroup(QStringLiteral("İşlem "), {QStringLiteral("Devir "), QStringLiteral("Giriş"), QStringLiteral("Çıkış")},
                               true);
    // Two ticks are captioned Devir. GDevir belongs to the kinds and goes into gruplar; this one
    // belongs to the directions and is read by yonVeDonemiOku.
    Devir = yon.ticks[0];
    Giris = yon.ticks[1];
    Cikis = yon.ticks[2];
    ust->addWidget(yon.box);
    auto* g = new QGridLayout;
    kutulariKur(this);
    // Made after the employee boxes, so by default it takes the focus after Kod2 although it
    // stands in the row above the special codes.
    Merkez = centreBox(Lookup::ActiveCentres);
    const QDate bugun = QDate::currentDate();
    dateRange(QStringLiteral("Tarihi Sınırla"), QDate(bugun.year(), bugun.month(), 1)).into(TarihSiniri, Bas, Bit);
    // Six pairs, two to a row, fill rows 0 to 2 and columns 0 to 3. Row 3 is left for the period
    // and column 4 for the buttons; a seventh pair would land on the period's row.
    satirSatirYerlestir(g, this, 2,
                        {{QStringLiteral("Kodu :"), Kod},
                         {QStringLiteral("Ad Soyad :"), Ad},
                         {QStringLiteral("Görevi :"), Gorevi},
                         {QStringLiteral("S Merkezi"), Merkez},
                         {QStringLiteral("Özel Kod 1 :"), Kod1},
                         {QStringLiteral("Özel Kod 2 :"), Kod2}});
    // The period under the codes, the buttons in a column of their own, so
    // that none of them covers a box.
    g->addWidget(TarihSiniri, 3, 0);
    // Both dates share one grid cell through a layout of their own, and the stretch keeps them
    // together at its left.
    auto* donem = new QHBoxLayout;
    donem->addWidget(Bas);
    donem->addWidget(Bit);
    donem->addStretch(1);
    g->addLayout(donem, 3, 1);
    BtnListele = listButton();
    g->addWidget(BtnListele, 3, 4);
    BtnYazdir = new QPushButton(QStringLiteral("&Yazdır - (F9)"), this);
    g->addWidget(BtnYazdir, 2, 4);
    // Columns 1 and 3 hold the boxes, so spare width goes to them and not to the captions or
    // buttons.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    ust->addLayout(g, 1);
    column()->addLayout(ust);
    auto* model = new HareketModeli(treasury::HesapTuru::Personel, &rows(), this);
    model->alanlariGoster(
        QStringLiteral("TARIHSAAT PERSONELKODU ADISOYADI ISLEMKODU TIPI DOSYANO ACIKLAMA BORC ALACAK MERKEZADI"));
    Izgara = movementGrid(model, QStringLiteral("#409FFF"), true);
    // The numbers follow the field list above: 0 is TARIHSAAT, 2 is ADISOYADI and 3 is ISLEMKODU.
    // A field added before them moves the widths to the wrong columns.
    Izgara->setColumnWidth(0, 150);
    Izgara->setColumnWidth(2, 150);
    Izgara->setColumnWidth(3, 130);
    Sayi = new QLabel(this);
    ToplamBorc = new QLabel(this);
    ToplamAlacak = new QLabel(this);
    totalsLine({Sayi}, {ToplamBorc, ToplamAlacak});
    kutulariDoldur(db);
}

personnel::GenelHareketFiltresi PersonelGenelHareketSayfasi::filtre() const
{
    personnel::GenelHareketFiltresi f;
    // The cast reaches the PersonelSuzgeci part of the filter, so the employee criteria are
    // assigned in one step without touching the other members.
    static_cast<personnel::PersonelSuzgeci&>(f) = suzgec();
    // The order is that of the caption list in the constructor: carried over, personnel slip, cash
    // slip, salary.
    f.gruplar = {GDevir->isChecked(), GPersonelFisi->isChecked(), GKasaFisi->isChecked(), GMaas->isChecked()};
    yonVeDonemiOku(f, Devir, Giris, Cikis, TarihSiniri, Bas, Bit);
    f.merkez = chosenFilterKey(Merkez);
    return f;
}

void PersonelGenelHareketSayfasi::listele()
{
    // The boxes are read once, so that the totals and the rows rest on the same criteria.
    const personnel::GenelHareketFiltresi f = filtre();
    // The totals are asked of the database with the filter and do not depend on the rows in the
    // grid.
    const auto t = PersonelListeleri::genelHareketToplami(database(), f);
    PersonelListeleri::genelHareketleriListele(rows(), f);
    Sayi->setText(QStringLiteral("Listelenen Kayıt Sayısı : %1").arg(t.satir));
    ToplamBorc->setText(QStringLiteral("Listelenen Borç Tutarı : ") + t.borc.format(2));
    ToplamAlacak->setText(QStringLiteral("   Listelenen Alacak Tutarı : ") + t.alacak.format(2));
}

// ------------------------------------------------------------------- list

PersonelListeSayfasi::PersonelListeSayfasi(const QSqlDatabase& db, QWidget* parent) : MovementPage(db, parent)
{
    auto* g = new QGridLayout;
    kutulariKur(this);
    Durum = new QComboBox(this);
    using D = personnel::PersonelListeFiltresi::Durum;
    // The enum value is kept as item data and filtre() casts it back, so the captions can be
    // reworded or reordered without changing the filter.
    Durum->addItem(QStringLiteral("Hepsi"), int(D::Hepsi));
    Durum->addItem(QStringLiteral("Aktif"), int(D::Aktif));
    Durum->addItem(QStringLiteral("Pasif"), int(D::Pasif));
    // Index 1 is Aktif, so the page starts with the active employees. Reordering the entries above
    // means changing this number too.
    Durum->setCurrentIndex(1);
    BtnListele = listButton();
    // Three pairs to a row fill rows 0 and 1 in columns 0 to 5, so the buttons begin at column 6.
    // Gorevi, the fourth pair, starts row 1.
    satirSatirYerlestir(g, this, 3,
                        {{QStringLiteral("Kodu :"), Kod},
                         {QStringLiteral("Ad Soyad :"), Ad},
                         {QStringLiteral("Aktif/Pasif"), Durum},
                         {QStringLiteral("Görevi :"), Gorevi},
                         {QStringLiteral("Özel Kod 1 :"), Kod1},
                         {QStringLiteral("Özel Kod 2 :"), Kod2}});
    g->addWidget(BtnListele, 1, 6);
    BtnListeYazdir = new QPushButton(QStringLiteral("Personel Listesi  - (F9)"), this);
    BtnDurumYazdir = new QPushButton(QStringLiteral("Personel Durum"), this);
    BtnTahakkuk = new QPushButton(QStringLiteral("Maaş Tahakuk"), this);
    BtnOdeme = new QPushButton(QStringLiteral("Ödeme Fişi "), this);
    g->addWidget(BtnListeYazdir, 0, 7);
    g->addWidget(BtnDurumYazdir, 1, 7);
    g->addWidget(BtnTahakkuk, 0, 8);
    g->addWidget(BtnOdeme, 1, 8);
    // Column 3 holds the name box (second pair: 2 * 1 + 1), which takes the spare width.
    g->setColumnStretch(3, 1);
    column()->addLayout(g);
    auto* model = new ListeModeli(&rows(), this);
    // BAKIYE has no number of decimals here because ListeModeli supplies its text.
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
    kutulariDoldur(db);
    // Choosing an employee and typing a job list at once.
    connect(Kod, &QComboBox::activated, this, [this] { relist(); });
    // The activated signal comes only from the user's choice, so filling or setting a box from
    // code lists nothing. Durum and the special codes are not connected here; a change in them
    // counts from the next listing.
    connect(Ad, &QComboBox::activated, this, [this] { relist(); });
    // Unlike activated, textChanged also comes when code sets the text, so clearing this box from
    // code lists again.
    connect(Gorevi, &QLineEdit::textChanged, this, [this] { relist(); });
    // The row is turned into a code at once, so the receiver needs no knowledge of the dataset or
    // its row numbers.
    connect(Izgara, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { emit personelSecildi(kodu(i.row())); });
    connect(Izgara, &QTableView::activated, this, [this](const QModelIndex& i) { emit personelSecildi(kodu(i.row())); });
}

personnel::PersonelListeFiltresi PersonelListeSayfasi::filtre() const
{
    personnel::PersonelListeFiltresi f;
    static_cast<personnel::PersonelSuzgeci&>(f) = suzgec();
    f.durum = personnel::PersonelListeFiltresi::Durum(Durum->currentData().toInt());
    return f;
}

void PersonelListeSayfasi::listele()
{
    const personnel::PersonelListeFiltresi f = filtre();
    // As with the general movements, the totals come from the database under the same filter as
    // the rows.
    const auto t = PersonelListeleri::listeToplami(database(), f);
    PersonelListeleri::listele(rows(), f);
    Sayi->setText(QStringLiteral("Listelenen Kayıt  Sayısı : %1").arg(t.satir));
    // The three texts go into one arg() call, which fills the markers together in the order debit,
    // credit, balance.
    Toplamlar->setText(QStringLiteral("Toplam Borç : %1    Toplam Alacak : %2    Toplam Bakiye : %3")
                           .arg(t.borc.format(2), t.alacak.format(2), t.bakiye.format(2)));
}

// Gives an empty code when the dataset is closed or the row lies outside it, which includes the
// row -1 of an invalid index. With five rows, 4 gives the last employee and 5 gives an empty code.
QString PersonelListeSayfasi::kodu(int row) const
{
    if (!rows().isActive() || row < 0 || row >= rows().recordCount())
        return {};
    return rows().valueAt(row, rows().fieldIndex(QStringLiteral("PERSONELKODU"))).toString();
}

} // namespace darvo
