/*
 * Shows a filtered stock list with its totals and passes the user's choices on as signals. Filter
 * controls become a StokListeKriteri, m_liste runs the query, and the grid shows its dataset
 * through a DatasetGridModel and a colouring model. ara() is the one path that refreshes the rows,
 * the cost decimals and the totals together; search() wraps it for the controls, while price
 * changes and printing call it inside their own runAction(). Rows are read in portions as the grid
 * is scrolled, whereas the print-out opens the full list in a dataset of its own.
 */
#include "stock/forms/StokListeSayfasi.h"

#include "accounts/AccountLookups.h"
#include "shell/ShellLookups.h"
#include "stock/StockLookups.h"
#include "stock/forms/HareketRenkleri.h"
#include "core/Session.h"
#include "db/Formats.h"
#include "report/ValueFormat.h"
#include "stock/FiyatDegisim.h"
#include "stock/StockDialogPicks.h"
#include "stock/StokDokumleri.h"
#include "ui/DatasetGridModel.h"
#include "ui/ErrorReporting.h"
#include "ui/GridRows.h"
#include "ui/LookupCombo.h"
#include "ui/PanelGrids.h"
#include "ui/WidgetUserPort.h"
#include "ui/report/TF_Yazdir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

using namespace stock;

namespace {

// Row tints by stock level: pale blue, pale orange and pale red.
const QColor kMevcutRenk(0xD8, 0xDB, 0xFC);
const QColor kMinimumRenk(0xFF, 0xD5, 0xAA);
const QColor kYokRenk(0xFF, 0xC4, 0xC4);

// The colour of a row by its stock level.
QVariant seviyeRengi(const Dataset& ds, int row)
{
    const int miktar = ds.fieldIndex(QStringLiteral("MIKTAR"));
    const int min = ds.fieldIndex(QStringLiteral("MINMIKTAR"));
    // The level compares two fields, so a row gets no colour when the dataset lacks either of
    // them, as before the first listing.
    if (miktar < 0 || min < 0)
        return {};
    switch (StokListesi::seviye(Decimal::fromVariant(ds.valueAt(row, miktar)),
                                Decimal::fromVariant(ds.valueAt(row, min)))) {
    case StokSeviyesi::Mevcut: return kMevcutRenk;
    case StokSeviyesi::Minimum: return kMinimumRenk;
    case StokSeviyesi::Yok: return kYokRenk;
    case StokSeviyesi::Renksiz: return {};
    }
    return {};
}

} // namespace

StokListeSayfasi::StokListeSayfasi(const QSqlDatabase& db, QWidget* parent)
    : QWidget(parent), m_db(db), m_liste(db)
{
    setObjectName(QStringLiteral("StokListeSayfasi"));
    // The boxes must exist before refreshLookups() can fill them.
    kur();
    runAction([this] { refreshLookups(); });
}

StokListeSayfasi::~StokListeSayfasi() = default;

// The parts are added from top to bottom, and only the grid takes spare height. baglantilariKur()
// comes last because it connects the controls and buttons that the other three create.
void StokListeSayfasi::kur()
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(4);
    filtreleriKur(v);
    listeyiKur(v);
    toplamlariKur(v);
    baglantilariKur();
}

void StokListeSayfasi::filtreleriKur(QVBoxLayout* v)
{
    // The filters.
    auto* filtre = new QGroupBox(this);
    QGridLayout* g = tightGrid(filtre, 6, 4);
    auto kutu = [&] {
        auto* c = new QComboBox(filtre);
        c->setMinimumWidth(100);
        return c;
    };
    Kod = new QLineEdit(filtre);
    Kod->setMaxLength(StokListesi::KodUzunlugu);
    Ad = new QLineEdit(filtre);
    Ad->setMinimumWidth(150);
    Barkod = new QLineEdit(filtre);
    ParcaNo = new QLineEdit(filtre);
    ParcaNo->setMaxLength(StokListesi::ParcaNoUzunlugu);
    ParcaNo->setMinimumWidth(110);
    Depo = kutu();
    Uretici = kutu();
    Grup = kutu();
    ParaBirimi = kutu();
    StokTipi = kutu();
    // The reference matters: it stores each new box in the OzelKod array and not in a loop copy.
    for (auto& o : OzelKod)
        o = kutu();
    MaliyetBasamak = new QComboBox(filtre);
    MaliyetBasamak->setMinimumWidth(60);
    // The empty first entry means no number of decimals is chosen. ara() passes the text as it
    // stands to StokListesi::maliyetBasamagi(), which settles the number used.
    MaliyetBasamak->addItems({QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                              QStringLiteral("4"), QStringLiteral("5")});
    captionRow(g, 0, 0, QStringLiteral("StokKodu :"), Kod);
    captionRow(g, 1, 0, QStringLiteral("Stok Adı :"), Ad);
    captionRow(g, 2, 0, QStringLiteral("Barkodu :"), Barkod);
    captionRow(g, 0, 2, QStringLiteral("Depo :"), Depo);
    captionRow(g, 1, 2, QStringLiteral("Üretici Kodu :"), Uretici);
    captionRow(g, 2, 2, QStringLiteral("Stok Grubu :"), Grup);
    captionRow(g, 0, 4, QStringLiteral("Özel Kod 1 :"), OzelKod[0]);
    captionRow(g, 1, 4, QStringLiteral("Özel Kod 2 :"), OzelKod[1]);
    captionRow(g, 2, 4, QStringLiteral("Özel Kod 3 :"), OzelKod[2]);
    captionRow(g, 0, 6, QStringLiteral("Özel Kod 4 :"), OzelKod[3]);
    captionRow(g, 1, 6, QStringLiteral("Para Birimi :"), ParaBirimi);
    captionRow(g, 2, 6, QStringLiteral("Stok Tipi :"), StokTipi);
    captionRow(g, 0, 8, QStringLiteral("Üretici Parça No :"), ParcaNo);
    captionRow(g, 1, 8, QStringLiteral("Maliyet Basamak :"), MaliyetBasamak);
    auto* kutular = new QWidget(filtre);
    QGridLayout* kh = tightGrid(kutular, 0, 0, 0);
    CMevcut = new QCheckBox(QStringLiteral("Mevcut"), kutular);
    CBitmis = new QCheckBox(QStringLiteral("Bitmiş"), kutular);
    CEksi = new QCheckBox(QStringLiteral("Eksi"), kutular);
    CMinimum = new QCheckBox(QStringLiteral("Minimum"), kutular);
    CAktif = new QCheckBox(QStringLiteral("Akitf Stoklar"), kutular);
    CPasif = new QCheckBox(QStringLiteral("Pasif Stoklar"), kutular);
    CAktif->setChecked(true);
    // The stock-level and state boxes in one row under the fields, so the
    // page fits the main window's work area.
    int kc = 0;
    for (QCheckBox* c : {CMevcut, CBitmis, CEksi, CMinimum, CAktif, CPasif})
        kh->addWidget(c, 0, kc++);
    // The six boxes took columns 0 to 5 and left kc at 6, so this empty column absorbs the spare
    // width and keeps the boxes together on the left.
    kh->setColumnStretch(kc, 1);
    // Spans columns 0 to 8 of the fourth row, which leaves column 9 of that row for the list
    // button.
    g->addWidget(kutular, 3, 0, 1, 9);
    BtnListele = new QPushButton(QStringLiteral("&Listele"), filtre);
    g->addWidget(BtnListele, 3, 9);
    g->setColumnStretch(1, 2);
    v->addWidget(filtre);
}

void StokListeSayfasi::listeyiKur(QVBoxLayout* v)
{
    // The stocks listed.
    Izgara = hareketIzgarasi(this);
    // Sends the grid's key presses through eventFilter(), where Enter and F10 are handled.
    Izgara->installEventFilter(this);
    m_model = new DatasetGridModel(&m_liste.liste(), this);
    m_model->setColumns({{QStringLiteral("STOKKODU"), QStringLiteral("Stok Kodu")},
                         {QStringLiteral("STOKAD"), QStringLiteral("Stok Ad")},
                         {QStringLiteral("MIKTAR"), QStringLiteral("Miktar")},
                         {QStringLiteral("BIRIMADI"), QStringLiteral("Birim")},
                         {QStringLiteral("ALIS_FIYATI"), QStringLiteral("Alış Fiyatı")},
                         {QStringLiteral("KURADI"), QStringLiteral("Para Birimi")},
                         {QStringLiteral("SATISFIYATI1"), QStringLiteral("Satış Fiyatı")},
                         {QStringLiteral("MALIYETORT"), QStringLiteral("TL Ort. Maliyet")},
                         {QStringLiteral("KDVORAN"), QStringLiteral("Kdv")},
                         {QStringLiteral("DEPOADI"), QStringLiteral("Depo")},
                         {QStringLiteral("ACIKLAMA"), QStringLiteral("Raf No")}});
    m_model->setDecimalRange(QStringLiteral("MIKTAR"), 0, 2);
    m_model->setDecimalRange(QStringLiteral("SATISFIYATI1"), 2, 5);
    Dataset& ds = m_liste.liste();
    // Copies of this helper stay in the column texts below. They refer to the dataset inside
    // m_liste, which therefore has to remain the same object for as long as the model is in use. A
    // field the dataset lacks gives an empty value.
    auto deger = [&ds](int row, const char* f) {
        const int i = ds.fieldIndex(QLatin1String(f));
        return i < 0 ? QVariant() : ds.valueAt(row, i);
    };
    // ALIS_FIYATI is a computed column, not to be mixed up with the field ALISFIYATI it starts
    // from. The price shown also depends on the row's KDVDAHIL flag and its KDVORAN rate, by the
    // rule in StokListesi::gosterilenAlisFiyati().
    m_model->setColumnText(m_model->columnOf(QStringLiteral("ALIS_FIYATI")), [deger](int row) {
        return formatAmount(StokListesi::gosterilenAlisFiyati(Decimal::fromVariant(deger(row, "ALISFIYATI")),
                                                              deger(row, "KDVDAHIL"),
                                                              Decimal::fromVariant(deger(row, "KDVORAN"))),
                            2);
    });
    // The number of decimals is read at each call, so the column follows the value that ara() last
    // stored. With 3 decimals, a cost of 12.34567 is rounded to 12.346 before it is formatted. A
    // null cost stays blank and is not shown as zero.
    m_model->setColumnText(m_model->columnOf(QStringLiteral("MALIYETORT")), [this, deger](int row) {
        const QVariant d = deger(row, "MALIYETORT");
        return d.isNull() ? QString() : formatAmount(Decimal::fromVariant(d).round(m_maliyetBasamagi), m_maliyetBasamagi);
    });
    // A rate of 18 reads "% 18", and a null rate stays blank, which keeps it apart from a real
    // rate of 0.
    m_model->setColumnText(m_model->columnOf(QStringLiteral("KDVORAN")), [deger](int row) {
        const QVariant d = deger(row, "KDVORAN");
        return d.isNull() ? QString()
                          : QStringLiteral("% ") + report::formatNumber(Decimal::fromVariant(d), QStringLiteral("0.##"));
    });
    // The two computed amount columns are named by position, so they can be looked up only after
    // setColumns().
    auto* renkler = new SatirRenkleri([this](int row) { return seviyeRengi(m_liste.liste(), row); },
                                      {m_model->columnOf(QStringLiteral("ALIS_FIYATI")),
                                       m_model->columnOf(QStringLiteral("MALIYETORT"))},
                                      {}, this);
    renkler->setSourceModel(m_model);
    Izgara->setModel(renkler);
    // More rows as the grid reaches the end of those read.
    connect(Izgara->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // Reads on only when the bar stands at its end and the dataset still has rows. The check
        // on atTableEnd() stops further reads once the whole list is in.
        if (value >= Izgara->verticalScrollBar()->maximum() && !m_liste.liste().atTableEnd())
            runAction([this] {
                // The current row is noted before the read and made the dataset's record again
                // afterwards, so the record and the grid's selection stay on the same stock. The
                // row is -1 when nothing is selected, and then the record is left alone.
                const int satir = Izgara->currentIndex().row();
                m_liste.devamOku();
                if (satir >= 0)
                    m_liste.liste().setRecNo(satir);
            });
    });
    // One width for each of the eleven columns, in the order of setColumns(). A column added or
    // moved there needs the same change here.
    const int genislik[] = {110, 280, 80, 70, 90, 70, 90, 100, 50, 100, 120};
    for (int c = 0; c < int(std::size(genislik)); ++c)
        Izgara->setColumnWidth(c, genislik[c]);
    v->addWidget(Izgara, 1);
}

void StokListeSayfasi::toplamlariKur(QVBoxLayout* v)
{
    // The totals and the report buttons.
    auto* alt = new QHBoxLayout;
    auto* toplam = new QGroupBox(this);
    QGridLayout* tg = tightGrid(toplam, 6, 2, 1);
    // The zero texts stand until the first listing, when toplamlariGoster() replaces them.
    LKayit = new QLabel(QStringLiteral("Listelene Kayıt Sayısı : 0"), toplam);
    LMiktar = new QLabel(QStringLiteral("Listelenen Stok Miktarı : 0"), toplam);
    auto* alisBaslik = new QLabel(QStringLiteral("Mevcut Stok TUTARI + KDV  (Alış.Fiy.Gör):"), toplam);
    LAlisTutari = new QLabel(QStringLiteral("0.00"), toplam);
    LAlisTutari->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LAlisTutari->setMinimumWidth(110);
    // Stays hidden and outside the grid layout, yet toplamlariGoster() fills it at each refresh.
    LIkinciTutar = new QLabel(toplam);
    LIkinciTutar->hide();
    tg->addWidget(LKayit, 0, 0);
    tg->addWidget(LMiktar, 1, 0);
    tg->addWidget(alisBaslik, 0, 1);
    tg->addWidget(LAlisTutari, 0, 2);
    alt->addWidget(toplam);
    // buttonGrid() receives the addresses of the button members and sets them, so the buttons can
    // be used only after this call. The two numbers are row and column: the price change button
    // sits alone in the third row, under the third column.
    alt->addLayout(buttonGrid(this, {{&BtnStokListesi, QStringLiteral("Stok Listesi"), 0, 0},
                                     {&BtnFiyatListesi, QStringLiteral("Fiyat Listesi"), 0, 1},
                                     {&BtnDurum, QStringLiteral("Stok Durum Raporu"), 0, 2},
                                     {&BtnFinansal, QStringLiteral("Finansal Stok Raporu"), 1, 0},
                                     {&BtnKarZarar, QStringLiteral("Stok Kar/Zarar Analiz"), 1, 1},
                                     {&BtnSatisKar, QStringLiteral("Satış Kâr Durum Raporu"), 1, 2},
                                     {&BtnTopluFiyat, QStringLiteral("Toplu Fiyat Değiştir"), 2, 2}}),
                   1);
    v->addLayout(alt);
}

void StokListeSayfasi::baglantilariKur()
{
    // What the buttons and boxes do.
    struct Rapor {
        QPushButton* button;
        const char* dialog;
        int tipi;
        const char* caption;
    };
    // One line for each report button: the criteria dialog, the report kind within it and the
    // caption. Several buttons share a dialog and differ in the kind, so BtnFinansal asks for
    // TF_Stok_Kriter_2 with kind 5 and BtnDurum for the same dialog with kind 7.
    const Rapor raporlar[] = {
        {BtnStokListesi, "TF_Stok_Kriter_2", 4, ""},
        {BtnFiyatListesi, "TF_Stok_Kriter_2", 8, "Fiyat Listesi"},
        {BtnDurum, "TF_Stok_Kriter_2", 7, "Stok Durum Raporu"},
        {BtnFinansal, "TF_Stok_Kriter_2", 5, ""},
        {BtnKarZarar, "TF_Stok_Kriter", 1, "Stok Kar/Zarar Analiz"},
        {BtnSatisKar, "TF_Stok_Kriter_4", 1, "Stok Satış Kar durum Raporu"},
    };
    // The entry is captured by value because the table is local and gone by the time a button is
    // clicked. Its texts are string literals, so the copied pointers stay valid.
    for (const Rapor& r : raporlar)
        connect(r.button, &QPushButton::clicked, this, [this, r] {
            emit reportRequested(QLatin1String(r.dialog), r.tipi, QString::fromUtf8(r.caption));
        });
    connect(BtnTopluFiyat, &QPushButton::clicked, this, [this] { changePrices(); });
    connect(BtnListele, &QPushButton::clicked, this, [this] { search(); });
    // The code, the warehouse and the part number list at once; the other
    // filters at the next run.
    connect(Kod, &QLineEdit::textChanged, this, [this] { search(); });
    connect(ParcaNo, &QLineEdit::textChanged, this, [this] { search(); });
    connect(Depo, &QComboBox::currentIndexChanged, this, [this] { search(); });
    // The clicked column is the index into the table of orders, which therefore follows the order
    // of setColumns(). Column 3, "Birim", sorts by StokSiralama::Birim; column 2, the quantity, is
    // marked Yok and does nothing, as does any column from 6 on.
    connect(Izgara->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        const StokSiralama siralama[] = {StokSiralama::Kod, StokSiralama::Ad, StokSiralama::Yok, StokSiralama::Birim,
                                         StokSiralama::AlisFiyati, StokSiralama::ParaBirimi};
        if (column >= 0 && column < int(std::size(siralama)) && siralama[column] != StokSiralama::Yok)
            search(siralama[column]);
    });
    connect(Izgara, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        const QString kod = codeAt(i.row());
        // An empty code means the row has no stock to open, so no signal goes out.
        if (!kod.isEmpty())
            emit stockChosen(kod);
    });
}

void StokListeSayfasi::refreshLookups()
{
    fillFilterLookup(Depo, lookup(m_db, Lookup::Warehouses), QStringLiteral("<Seçimsiz>"));
    fillFilterLookup(Uretici, lookup(m_db, Lookup::Manufacturers), QStringLiteral("<Seçimsiz>"));
    fillFilterLookup(Grup, lookup(m_db, Lookup::StockGroups), QStringLiteral("<Seçimsiz>"));
    fillFilterLookup(ParaBirimi, lookup(m_db, Lookup::Currencies), QStringLiteral("<Seçimsiz>"));
    fillFilterLookup(StokTipi, lookup(m_db, Lookup::StockKinds), QStringLiteral("<Seçimsiz>"));
    // The special code lists are numbered 1 to 4 while the boxes are indexed 0 to 3, hence i + 1.
    for (int i = 0; i < 4; ++i)
        fillFilterLookup(OzelKod[i], lookup(m_db, {Lookup::StockSpecialCodes, i + 1}), QStringLiteral("<Seçimsiz>"));
}

// A null or blank warehouse selects the first entry, and so does one that is not in the list,
// since findData() then gives -1. The box is locked only on a warehouse that was found; a later
// call without lockToIt enables it again. When the index really changes, the box's signal starts a
// new search.
void StokListeSayfasi::setDepoFilter(const QVariant& depo, bool lockToIt)
{
    const int at = depo.isNull() || !depo.isValid() || depo.toString().trimmed().isEmpty()
        ? 0
        : Depo->findData(depo.toInt());
    Depo->setCurrentIndex(at < 0 ? 0 : at);
    Depo->setEnabled(!(lockToIt && at > 0));
}

StokListeKriteri StokListeSayfasi::criteria() const
{
    StokListeKriteri k;
    k.kod = Kod->text();
    k.ad = Ad->text();
    k.barkod = Barkod->text();
    k.parcaNo = ParcaNo->text();
    k.depo = chosenFilterKey(Depo);
    k.uretici = chosenFilterKey(Uretici);
    k.grup = chosenFilterKey(Grup);
    k.paraBirimi = chosenFilterKey(ParaBirimi);
    k.stokTipi = chosenFilterKey(StokTipi);
    // The special codes are passed on as text. Entry 0 is "<Seçimsiz>", and with it or with no
    // entry at all the code is empty.
    for (int i = 0; i < 4; ++i)
        k.ozelKod[i] = OzelKod[i]->currentIndex() > 0 ? OzelKod[i]->currentData().toString() : QString();
    k.mevcut = CMevcut->isChecked();
    k.bitmis = CBitmis->isChecked();
    k.eksi = CEksi->isChecked();
    k.minimum = CMinimum->isChecked();
    k.aktif = CAktif->isChecked();
    k.pasif = CPasif->isChecked();
    k.heryerde = Session::instance().Ayarlar.StokAramaTipi == 1;
    return k;
}

// The entry for buttons, boxes and header clicks. Code that already runs inside runAction() calls
// ara() directly.
void StokListeSayfasi::search(StokSiralama siralama)
{
    runAction([&] { ara(siralama); });
}

void StokListeSayfasi::ara(StokSiralama siralama)
{
    // Set before the query, because the grid formats the cost column with this value as soon as it
    // draws the new rows.
    m_maliyetBasamagi = StokListesi::maliyetBasamagi(MaliyetBasamak->currentText());
    m_liste.ara(criteria(), siralama);
    toplamlariGoster();
}

void StokListeSayfasi::toplamlariGoster()
{
    // The totals are kept as well as shown: printOut() prints these, so they belong to the last
    // run of ara().
    m_toplamlar = m_liste.toplamlar();
    LKayit->setText(QStringLiteral("Listelene Kayıt Sayısı : %1").arg(m_toplamlar.kayitSayisi));
    LMiktar->setText(QStringLiteral("Listelenen Stok Miktarı : ")
                     + report::formatNumber(m_toplamlar.miktar, QStringLiteral(",0.##")));
    LAlisTutari->setText(formatAmount(m_toplamlar.alisTutari, 2));
    LIkinciTutar->setText(formatAmount(m_toplamlar.ikinciTutar, 2));
}

// Rows are checked against those read so far. The row -1 of an empty selection gives an empty
// code, which the callers take as nothing chosen.
QString StokListeSayfasi::codeAt(int row) const
{
    const Dataset& ds = m_liste.liste();
    const int f = ds.fieldIndex(QStringLiteral("STOKKODU"));
    if (f < 0 || row < 0 || row >= ds.recordCount())
        return {};
    return ds.valueAt(row, f).toString();
}

void StokListeSayfasi::changePrices()
{
    runAction([this] {
        WidgetUserPort port(this);
        // The dialog is handed over as a function, so topluFiyatDegistir() decides whether and
        // when the question appears.
        const int n = m_liste.topluFiyatDegistir(port, [] {
            return Pickers::pick<FiyatDegisimSorusu>({QString(), 3});
        });
        // Lists again only if something was changed, so that the grid and the totals show the new
        // prices.
        if (n > 0)
            ara(StokSiralama::Yok);
    });
}

report::Report StokListeSayfasi::printOut() const
{
    // Every listed row, not only the window the grid has read.
    Dataset ds(m_db);
    // A separate dataset is opened so that the grid's own rows, its reading position and its
    // current record are left as they are.
    m_liste.tumunuAc(ds);
    return stokListesiDokumu(report::TableSource::fromDataset(ds), m_toplamlar);
}

void StokListeSayfasi::print()
{
    runAction([this] {
        // Printing before any search would find neither an open list nor totals, so the list is
        // run once with the filters as they stand. An open list is printed without a new run, even
        // if a filter has been changed since.
        if (!m_liste.liste().isActive())
            ara(StokSiralama::Yok);
        Yazdir(printOut(), this);
    });
}

bool StokListeSayfasi::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses of the grid are handled here. Returning true ends the event, so the table
    // does not act on the same key as well; without a current stock the keys go on to the usual
    // handling.
    if (watched == Izgara && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        const QString kod = codeAt(Izgara->currentIndex().row());
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !kod.isEmpty()) {
            emit stockChosen(kod);
            return true;
        }
        if (k->key() == Qt::Key_F10 && !kod.isEmpty()) {
            emit priceLookupRequested(kod);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace darvo
