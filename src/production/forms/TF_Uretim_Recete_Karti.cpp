/*
 * Runs the recipe card: a four-page window over the recipe table ds(), its three detail tables
 * (raw materials, overheads, products), the recipe's movements and work orders, and a searchable
 * recipe list. The constructor opens the data, builds the pages and then hooks the table events;
 * from there a saved detail row re-reads the recipe, and ReceteMaliyetAnalizi() redraws the cost
 * panel, the computed columns and the page in view. One navigation bar serves the recipe and the
 * details, and cubuguBagla() moves it with the focus. User actions go through runAction(), so a
 * refused step ends that action.
 */
#include "production/forms/TF_Uretim_Recete_Karti.h"

#include "accounts/AccountPicks.h"
#include "core/Pickers.h"
#include "db/Dataset.h"
#include "db/Formats.h"
#include "production/ProductionPrintKinds.h"
#include "production/ReceteKodu.h"
#include "production/UretimRaporlari.h"
#include "production/forms/UretimBelgesiYazdir.h"
#include "report/ReportSource.h"
#include "shell/ShellLookups.h"
#include "stock/StockPicks.h"
#include "ui/AmountCells.h"
#include "ui/AreaRegistry.h"
#include "ui/ChoiceCells.h"
#include "ui/DatasetGridModel.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"
#include "ui/ListEditorForm.h"
#include "ui/LookupCombo.h"
#include "ui/MessageBoxes.h"
#include "ui/TDBLabel.h"
#include "ui/TF_Sorgu1.h"
#include "ui/report/TF_Yazdir.h"

#include <QApplication>
#include <QShortcut>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

using namespace production;

namespace {

// The rights code of the whole card. It is asked together with a letter: E before a row is added
// or a recipe copied, D before a detail row is edited, S before one is deleted or an empty recipe
// is removed at closing.
const QString kHak = QStringLiteral("a211");

QPushButton* dugme(const QString& metin, QWidget* parent)
{
    auto* b = new QPushButton(metin, parent);
    // In a dialog an auto-default button is pressed by Enter from another field; switching it off
    // keeps Enter in the fields from starting an action.
    b->setAutoDefault(false);
    return b;
}

QDateEdit* tarihKutusu(const QDate& gun, QWidget* parent)
{
    auto* d = new QDateEdit(gun, parent);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

QComboBox* secimKutusu(QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setMinimumWidth(150);
    return c;
}

// "<Seçimsiz>" first, then the list.
void secimleriDoldur(QComboBox* box, const Choices& c)
{
    // The first entry carries an empty QVariant. Ara() looks for exactly that to leave the group
    // or type out of the filter, and secimListeleriniDoldur() falls back to this entry, at index
    // 0, when a chosen value is no longer in the list.
    Choices hepsi{{QVariant(), QStringLiteral("<Seçimsiz>")}};
    hepsi.append(c);
    fillLookup(box, hepsi);
}

} // namespace

// Order matters here: the data is opened before the pages, whose grids and boxes are built on it,
// and the event hooks come after the widgets they touch. The list page is chosen near the end,
// once the page-change handler is connected.
TF_Uretim_Recete_Karti::TF_Uretim_Recete_Karti(QWidget* parent)
    : KartForm(parent), m_port(this, &fields())
{
    setObjectName(QStringLiteral("F_Uretim_Recete_Karti"));
    setWindowTitle(QStringLiteral("Üretim Reçetesi Kartı"));
    setRightsCode(kHak);
    // The movement and list prints of yazdir() leave through this function, so one assignment
    // decides where they go. The card page prints through uretimBelgesiYazdir() instead.
    yazdirici = [this](const report::Report& r) { Yazdir(r, this); };
    m_veri = std::make_unique<ReceteKartVerisi>(ds().database(), &ds());
    nav()->setDataSourceCaption(QStringLiteral("Ürün Reçetesi"));

    PageControl1 = bodyPages();
    auto* kart = new QWidget;
    auto* hareket = new QWidget;
    auto* isEmri = new QWidget;
    auto* liste = new QWidget;
    PageControl1->addTab(kart, QStringLiteral("Üretim  Reçetesi Kartı"));
    PageControl1->addTab(hareket, QStringLiteral("Üretim Reçeteri Hareketleri"));
    PageControl1->addTab(isEmri, QStringLiteral("Üretim İş Emri Hareketleri"));
    PageControl1->addTab(liste, QStringLiteral("Üretim Reçeteri Liste"));

    // The page builders take their tables, groups, types and special codes from m_veri, so it has
    // to be open before the first of them runs.
    m_veri->open();
    kurulumBaslik(kart);
    kurulumHareket(hareket);
    kurulumIsEmri(isEmri);
    kurulumListe(liste);
    // Hooked only now, when the three detail tables have their grids and labels; the hooks recount
    // rows and redraw the panel.
    detayKancalari();
    limitTextLengths();

    // The currency box: the lira (by its number) first, at 1.
    m_paraBirimleri = receteParaBirimleri(ds().database());
    // The entries go in in the order of m_paraBirimleri, because paraBirimiDegisti() and
    // ReceteMaliyetAnalizi() use the box's index as the index into that list.
    for (const ParaBirimi& p : m_paraBirimleri)
        ComboBox1->addItem(p.ad, p.kurNo);
    // Called once by hand, since the box was filled before its signal was connected: this sets
    // m_kur for the first currency. The connection below handles later changes.
    paraBirimiDegisti();
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { paraBirimiDegisti(); });

    // Moving to another recipe, saving and cancelling each change what the cost panel should show.
    // The state change below covers the start of an edit, when the panel goes blank.
    ds().afterScroll += [this](Dataset&) { ReceteMaliyetAnalizi(); };
    ds().afterPost += [this](Dataset&) { ReceteMaliyetAnalizi(); };
    ds().afterCancel += [this](Dataset&) { ReceteMaliyetAnalizi(); };
    connect(&ds(), &Dataset::stateChanged, this, [this](Dataset::State s) {
        // A code can be generated from the button only while a new recipe is being typed; on a
        // stored recipe, or one opened for editing, the button stays disabled.
        KodUretButton->setEnabled(s == Dataset::State::Insert);
        ReceteMaliyetAnalizi();
    });
    // Defaults of a new recipe: cost basis 2, active, without VAT, dated now. The card page and
    // its first detail page are brought up as well, so a recipe started from the list or the
    // movements is seen at once.
    ds().afterInsert += [this](Dataset& d) {
        d.setValue(QStringLiteral("MALIYETTURU"), 2);
        d.setValue(QStringLiteral("AKTIF"), 1);
        d.setValue(QStringLiteral("KDV_EKLE"), 0);
        d.setValue(QStringLiteral("TARIH"), QDateTime::currentDateTime());
        PageControl1->setCurrentIndex(0);
        DetayPageControl->setCurrentIndex(0);
        KodEdit->setFocus();
    };
    // Remembers the recipes that were created in this window. A post that ended in Browse and
    // began as an insert adds the recipe's number to m_baslattiklarim; a post that began as an
    // edit adds nothing. closeEvent() deletes an empty recipe only if its number is in this set.
    ds().afterPost += [this](Dataset& d) {
        if (d.state() == Dataset::State::Browse && !m_baslattiklarim.contains(m_veri->receteNo())
            && m_yeniEklenen)
            m_baslattiklarim.insert(m_veri->receteNo());
        m_yeniEklenen = false;
    };
    // Whether the post is an insert has to be noted before it, because by afterPost the state is
    // Browse for inserts and edits alike.
    ds().beforePost += [this](Dataset& d) { m_yeniEklenen = d.state() == Dataset::State::Insert; };
    // A recipe deleted: the next one starts at once, its code asked, once
    // the deletion is over.
    ds().afterDelete += [this](Dataset&) {
        // The form is the timer's context, so the call is dropped if the form is destroyed before
        // the event loop reaches it.
        QTimer::singleShot(0, this, [this] { runAction([this] { yeniRecete(); }); });
    };

    // The bar follows the focus: a detail grid's rows while it has it, the
    // recipe otherwise. Moves to a picker or a message over the window leave
    // it as it was.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (!now || (now != this && !isAncestorOf(now)))
            return;
        // Leaving the note of a recipe being typed that has its code saves
        // it and goes on to the raw materials.
        if (old == NotEdit && now != StokGrid && ds().isEditing()
            && !ds().value(QStringLiteral("RECETEKODU")).toString().trimmed().isEmpty()) {
            // StokGrid is left out of the condition above because cubuguBagla() saves the recipe
            // when that grid is entered directly. After a good save, setFocus() raises this signal
            // again and that second call moves the bar, hence the return. After a refused save the
            // code falls through and only the bar is set for the widget that has the focus.
            if (runAction([this] { ds().post(); })) {
                PageControl1->setCurrentIndex(0);
                DetayPageControl->setCurrentIndex(0);
                StokGrid->setFocus();
                return;
            }
        }
        cubuguBagla(now);
    });

    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
        // The work-order page prints nothing: the bar offers no "Yazdır" there.
        nav()->setButtonVisible(TDBLabel::Yazdir, i != 2);
        // The movements and the work orders are read when their page is shown. While either page
        // stays in view, ReceteMaliyetAnalizi() reads it again for each recipe the user moves to.
        if (i == 1)
            HareketListele();
        else if (i == 2)
            IsEmriListele();
    });
    // The card opens on the recipe list, index 3, so neither the movements nor the work orders are
    // queried at opening.
    PageControl1->setCurrentIndex(3);
    ReceteMaliyetAnalizi();
    resize(sizeHint());
}

TF_Uretim_Recete_Karti::~TF_Uretim_Recete_Karti()
{
    // The bar may watch a detail table of the recipe's data, which goes first.
    nav()->setDataSource(nullptr);
}

// ------------------------------------------------------------------ card page

void TF_Uretim_Recete_Karti::kurulumBaslik(QWidget* sayfa)
{
    // Made in the order they take the focus: the recipe's header, its cost
    // panel, the buttons, the detail grids.
    auto* ust = new QHBoxLayout;
    // The header takes three parts of the width and the cost panel two.
    ust->addWidget(receteKutusu(sayfa), 3);
    ust->addWidget(maliyetKutusu(sayfa), 2);
    QHBoxLayout* dugmeler = dugmeSatiri(sayfa);
    DetayPageControl = detaySayfalari(sayfa);

    auto* v = new QVBoxLayout(sayfa);
    v->addLayout(ust);
    v->addLayout(dugmeler);
    v->addWidget(DetayPageControl, 1);
}

// Builds the recipe's header and binds its fields to ds(). The widgets are created first, placed
// row by row with r, which grows at the last widget of each row, and bound only at the end, when
// the group, type and special code boxes already have their entries.
QGroupBox* TF_Uretim_Recete_Karti::receteKutusu(QWidget* sayfa)
{
    auto* baslik = new QGroupBox(sayfa);
    auto* f = new QGridLayout(baslik);
    KodEdit = new QLineEdit(baslik);
    // The code is never typed here. kodUret() writes it into RECETEKODU after receteKoduSor() has
    // given a complete one, and the bound field shows it.
    KodEdit->setReadOnly(true);
    AdEdit = new QLineEdit(baslik);
    KodEdit->setObjectName(QStringLiteral("KodEdit"));
    AdEdit->setObjectName(QStringLiteral("AdEdit"));
    auto* tarih = tarihKutusu(QDate::currentDate(), baslik);
    OzelKodBox = secimKutusu(baslik);
    OzelKodBox->setEditable(true);
    GrupBox = secimKutusu(baslik);
    TipBox = secimKutusu(baslik);
    NotEdit = new QPlainTextEdit(baslik);
    NotEdit->setMaximumHeight(60);
    // Tab leaves the note instead of being typed into it. That matters beyond comfort: leaving the
    // note is what saves a recipe with a code and moves on to the raw materials, in the focus
    // handler of the constructor.
    NotEdit->setTabChangesFocus(true);
    auto* grupDugme = dugme(QStringLiteral("..."), baslik);
    auto* tipDugme = dugme(QStringLiteral("..."), baslik);
    grupDugme->setFixedWidth(28);
    tipDugme->setFixedWidth(28);
    auto* durumKutusu = new QGroupBox(QStringLiteral("Durum"), baslik);
    auto* durumL = new QHBoxLayout(durumKutusu);
    DurumGrubu = new QButtonGroup(this);
    auto* aktif = new QRadioButton(QStringLiteral("Aktif"), durumKutusu);
    auto* pasif = new QRadioButton(QStringLiteral("Pasif"), durumKutusu);
    // The button ids are the stored values of AKTIF, 1 for active and 0 for passive, since the
    // group is bound to that field. The list page's AraDurum numbers its buttons differently.
    DurumGrubu->addButton(aktif, 1);
    DurumGrubu->addButton(pasif, 0);
    durumL->addWidget(aktif);
    durumL->addWidget(pasif);

    int r = 0;
    f->addWidget(new QLabel(QStringLiteral("Reçete Kodu :")), r, 0);
    f->addWidget(KodEdit, r, 1);
    f->addWidget(new QLabel(QStringLiteral("Tanim Tarihi :")), r, 2);
    f->addWidget(tarih, r++, 3);
    f->addWidget(new QLabel(QStringLiteral("Reçete Adı :")), r, 0);
    f->addWidget(AdEdit, r++, 1, 1, 3);
    f->addWidget(new QLabel(QStringLiteral("Özel &Kod :")), r, 0);
    f->addWidget(OzelKodBox, r, 1);
    f->addWidget(durumKutusu, r++, 2, 2, 2);
    f->addWidget(new QLabel(QStringLiteral("Üretim Gurubu :")), r, 0);
    auto* grupSatiri = new QHBoxLayout;
    grupSatiri->addWidget(GrupBox, 1);
    grupSatiri->addWidget(grupDugme);
    f->addLayout(grupSatiri, r++, 1);
    f->addWidget(new QLabel(QStringLiteral("Üretim Tipi :")), r, 0);
    auto* tipSatiri = new QHBoxLayout;
    tipSatiri->addWidget(TipBox, 1);
    tipSatiri->addWidget(tipDugme);
    f->addLayout(tipSatiri, r++, 1);
    f->addWidget(new QLabel(QStringLiteral("Reçete  Notu :")), r, 0);
    f->addWidget(NotEdit, r++, 1, 1, 3);
    // Runs here for the first time, before the list page exists, so only the boxes of this header
    // are filled; kurulumListe() calls it again for the search boxes.
    secimListeleriniDoldur();

    fields().bind(KodEdit, QStringLiteral("RECETEKODU"));
    fields().bind(AdEdit, QStringLiteral("RECETEADI"));
    fields().bind(tarih, QStringLiteral("TARIH"));
    fields().bind(OzelKodBox, QStringLiteral("OZELKOD"));
    fields().bind(GrupBox, QStringLiteral("URETIM_GURUBU"));
    fields().bind(TipBox, QStringLiteral("URETIM_TIPI"));
    fields().bind(NotEdit, QStringLiteral("ACIKLAMA"));
    fields().bind(DurumGrubu, QStringLiteral("AKTIF"));

    // The group and type editors, when they are there; the lists follow.
    const auto editoru = [this](QPushButton* b, const QString& sinif) {
        // Without a registered editor the "..." button is disabled; the opener is still tested at
        // the click, because formOpenerOf() can come back empty.
        b->setEnabled(isFormRegistered(sinif));
        connect(b, &QPushButton::clicked, this, [this, sinif] {
            if (const FormOpener ac = formOpenerOf(sinif)) {
                MenuCall c;
                c.formClass = sinif;
                ac(c);
            }
            secimListeleriniDoldur();
        });
    };
    editoru(grupDugme, QStringLiteral("TF_Uretim_Gruplari"));
    editoru(tipDugme, QStringLiteral("TF_Uretim_Tipi"));
    return baslik;
}

// Builds the cost panel and keeps its labels in members, where ReceteMaliyetAnalizi() writes all
// the figures. Only the currency box and the VAT tick take input here: the currency changes how
// the costs are shown, while the tick is a field of the recipe, KDV_EKLE.
QGroupBox* TF_Uretim_Recete_Karti::maliyetKutusu(QWidget* sayfa)
{
    auto* panel = new QGroupBox(QStringLiteral("  Reçete Mali Analiz (Anlık)  "), sayfa);
    auto* p = new QGridLayout(panel);
    ComboBox1 = secimKutusu(panel);
    Edit1 = new QLineEdit(panel);
    Edit1->setReadOnly(true);
    Edit1->setMaximumWidth(110);
    // Narrows the 150 that secimKutusu() sets, because the rate has to fit on the same row.
    ComboBox1->setMinimumWidth(90);
    p->addWidget(new QLabel(QStringLiteral("P. Birimi:")), 0, 0);
    p->addWidget(ComboBox1, 0, 1);
    p->addWidget(new QLabel(QStringLiteral("Kur:")), 0, 2);
    p->addWidget(Edit1, 0, 3);
    p->setColumnStretch(1, 1);
    HammaddeSayisiLabel = new QLabel(panel);
    GiderSayisiLabel = new QLabel(panel);
    GiderMaliyetLabel = new QLabel(panel);
    HammaddeMaliyetLabel = new QLabel(panel);
    ReceteMaliyetLabel = new QLabel(panel);
    QFont kalin = ReceteMaliyetLabel->font();
    kalin.setBold(true);
    ReceteMaliyetLabel->setFont(kalin);
    // Row 0 holds the currency and its rate. The five cost labels take rows 1 to 5, the last
    // production date and the produced quantity share row 6, and the VAT tick goes to row 7.
    int pr = 1;
    for (QLabel* l : {HammaddeSayisiLabel, GiderSayisiLabel, GiderMaliyetLabel, HammaddeMaliyetLabel,
                      ReceteMaliyetLabel})
        p->addWidget(l, pr++, 0, 1, 4);
    SonUretimLabel = new QLabel(panel);
    UretimAdetLabel = new QLabel(panel);
    auto* kdv = new QCheckBox(QStringLiteral("KDV ekle"), panel);
    fields().bind(kdv, QStringLiteral("KDV_EKLE"));
    p->addWidget(SonUretimLabel, pr, 0, 1, 2);
    p->addWidget(UretimAdetLabel, pr++, 2, 1, 2);
    p->addWidget(kdv, pr++, 0, 1, 4);
    return panel;
}

QHBoxLayout* TF_Uretim_Recete_Karti::dugmeSatiri(QWidget* sayfa)
{
    auto* dugmeler = new QHBoxLayout;
    KodUretButton = dugme(QStringLiteral("&Kod Üret"), sayfa);
    // Starts disabled, as no recipe is being added yet; the stateChanged handler in the
    // constructor enables it on Insert.
    KodUretButton->setEnabled(false);
    auto* kopya = dugme(QStringLiteral("Üretim Reçetsi &Kopyala"), sayfa);
    auto* kaydet = dugme(QStringLiteral("Kaydet Ve Güncelle"), sayfa);
    auto* ekle = dugme(QStringLiteral("Detay &Ekle"), sayfa);
    auto* cikart = dugme(QStringLiteral("&Detay Çıkart"), sayfa);
    for (QPushButton* b : {KodUretButton, kopya, kaydet, ekle, cikart})
        dugmeler->addWidget(b);
    dugmeler->addStretch(1);
    dugmeler->addWidget(keyButton(QStringLiteral("Yazdır (F9)"), QStringLiteral("ReceteYazdir"), Qt::Key_F9));
    // Each button runs its action inside runAction(), so a refusal or an error raised by a table
    // hook ends the click there instead of leaving the signal handler.
    connect(KodUretButton, &QPushButton::clicked, this, [this] { runAction([this] { kodUret(); }); });
    connect(kopya, &QPushButton::clicked, this, [this] { runAction([this] { kopyala(); }); });
    connect(kaydet, &QPushButton::clicked, this, [this] { runAction([this] { kaydetVeGuncelle(); }); });
    connect(ekle, &QPushButton::clicked, this, [this] { runAction([this] { detayEkle(); }); });
    connect(cikart, &QPushButton::clicked, this, [this] { runAction([this] { detayCikart(); }); });
    return dugmeler;
}

// Builds the three detail grids and puts them on tab pages. The page order, 0 raw materials, 1
// overheads, 2 products, is relied on by gosterilenDetay(), detayEkle(), satirSayilari() and
// closeEvent(), so a page moved here has to be moved there too.
QTabWidget* TF_Uretim_Recete_Karti::detaySayfalari(QWidget* sayfa)
{
    auto* sekmeler = new QTabWidget(sayfa);
    // STOKKODU stands in three columns: the first shows the code, the second and fifth are given
    // the stock's name and unit by detaySutunlari(). That method addresses computed columns by
    // position, 1 for the name, 4 for the unit, 6 for the cost basis and 7 for the price, so a
    // column added or moved here shifts those numbers.
    StokGrid = detayGrid(m_veri->hammaddeler(), m_stokModel,
                         {{QStringLiteral("STOKKODU"), QStringLiteral("Stok Kodu")},
                          {QStringLiteral("STOKKODU"), QStringLiteral("Stok Adı")},
                          {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
                          {QStringLiteral("MIKTAR"), QStringLiteral("Miktar")},
                          {QStringLiteral("STOKKODU"), QStringLiteral("Birim")},
                          {QStringLiteral("DEPO"), QStringLiteral("Depo")},
                          {QStringLiteral("LINEINDEX"), QStringLiteral("Maliyet Türü")},
                          {QStringLiteral("FIYAT"), QStringLiteral("Birim Fiyatı")},
                          {QStringLiteral("PARABIRIMI"), QStringLiteral("Para Birimi")}});
    // detayEkle() puts the cursor in column 2, the amount, after adding an overhead.
    GiderGrid = detayGrid(m_veri->giderler(), m_giderModel,
                          {{QStringLiteral("GIDERKODU"), QStringLiteral("Masraf ve Gider Kalemleri")},
                           {QStringLiteral("GIDERKODU"), QStringLiteral("Gider Adı")},
                           {QStringLiteral("TUTAR"), QStringLiteral("Tutar")}});
    // Column 7, FIYAT, is not shown from the row: detaySutunlari() replaces it with the product's
    // share of the recipe's cost.
    UrunGrid = detayGrid(m_veri->urunler(), m_urunModel,
                         {{QStringLiteral("STOKKODU"), QStringLiteral("Stok Kodu")},
                          {QStringLiteral("STOKKODU"), QStringLiteral("Stok Adı")},
                          {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
                          {QStringLiteral("MIKTAR"), QStringLiteral("Miktar")},
                          {QStringLiteral("STOKKODU"), QStringLiteral("Birim")},
                          {QStringLiteral("PARTINO"), QStringLiteral("Üretilecek Parti & Lot")},
                          {QStringLiteral("DEPO"), QStringLiteral("Depo")},
                          {QStringLiteral("FIYAT"), QStringLiteral("Maliyet Birim Fiyatı")},
                          {QStringLiteral("MALIYET_ORANI"), QStringLiteral("Maliyet Oran")},
                          {QStringLiteral("PARABIRIMI"), QStringLiteral("Para Birimi")}});
    // Needs the three models that the detayGrid() calls above have just created.
    detaySutunlari();

    const struct {
        QTableView* grid;
        const char* baslik;
    } sayfalar[] = {{StokGrid, " Kulanılacak &Stok Kalemleri"},
                    {GiderGrid, "Üretim Masrafları ve Giderleri"},
                    {UrunGrid, "Üretilecek Ürünler"}};
    for (int i = 0; i < 3; ++i) {
        auto* s = new QWidget;
        auto* v = new QVBoxLayout(s);
        v->setContentsMargins(2, 2, 2, 2);
        // The grids were made without a parent; adding one to the layout of its page gives it that
        // page as parent, which then owns it.
        v->addWidget(sayfalar[i].grid, 1);
        SatirSayisi[i] = new QLabel(s);
        v->addWidget(SatirSayisi[i]);
        sekmeler->addTab(s, QString::fromUtf8(sayfalar[i].baslik));
    }
    StokGrid->setColumnWidth(0, 120);
    StokGrid->setColumnWidth(1, 220);
    UrunGrid->setColumnWidth(0, 120);
    UrunGrid->setColumnWidth(1, 200);
    UrunGrid->setColumnWidth(5, 150);
    UrunGrid->setColumnWidth(7, 140);
    GiderGrid->setColumnWidth(0, 200);
    GiderGrid->setColumnWidth(1, 260);
    // Only the first page has a letter of its own, and the grids keep Tab
    // for their cells: Ctrl+Tab and Ctrl+Shift+Tab turn the pages from the
    // keyboard.
    for (const auto& [tus, adim] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                                    std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
                                    std::pair{QKeySequence(Qt::CTRL | Qt::Key_Backtab), -1}}) {
        // Shift+Tab reaches Qt as Backtab, with or without the Shift flag, so the backward step is
        // registered in both forms.
        auto* kisayol = new QShortcut(tus, sekmeler);
        // Keeps the shortcut to the detail pages: it works while the focus is on the tabs or
        // anywhere inside them, a cell editor included, and leaves Ctrl+Tab alone elsewhere in the
        // window.
        kisayol->setContext(Qt::WidgetWithChildrenShortcut);
        connect(kisayol, &QShortcut::activated, sekmeler, [sekmeler, adim = adim] {
            const int n = sekmeler->count();
            // Adding n before the remainder keeps the backward step from going negative. With
            // three pages, -1 from page 0 gives (0 - 1 + 3) % 3 = 2, and +1 from page 2 gives (2 +
            // 1 + 3) % 3 = 0.
            sekmeler->setCurrentIndex((sekmeler->currentIndex() + adim + n) % n);
            if (QWidget* grid = sekmeler->currentWidget()->findChild<QTableView*>())
                grid->setFocus();
        });
    }
    return sekmeler;
}

// Gives the detail grids their computed columns, choice lists, editors and number formats. The
// column functions take a row number and read the table at that moment, so they follow the data
// without being set again; a change in the recipe's header needs the layoutChanged signals of
// ReceteMaliyetAnalizi() to show.
void TF_Uretim_Recete_Karti::detaySutunlari()
{
    const QSqlDatabase db = ds().database();
    const Choices depolar = lookup(db, Lookup::Warehouses);
    const Choices kurlar = lookup(db, Lookup::Currencies);
    const auto adSutunlari = [this](QTableView* grid, DatasetGridModel* model, Dataset& d, bool birim) {
        model->setColumnText(1, [this, &d](int row) {
            return m_veri->stokAdi(d.valueAt(row, d.fieldIndex(QStringLiteral("STOKKODU"))).toString());
        });
        if (birim)
            model->setColumnText(4, [this, &d](int row) {
                return m_veri->birimAdi(d.valueAt(row, d.fieldIndex(QStringLiteral("STOKKODU"))).toString());
            });
        (void)grid;
    };
    adSutunlari(StokGrid, m_stokModel, m_veri->hammaddeler(), true);
    adSutunlari(UrunGrid, m_urunModel, m_veri->urunler(), true);
    // The cost basis belongs to the recipe, not to the row, so every raw material shows the same
    // text; without a recipe it is the text for 0.
    m_stokModel->setColumnText(6, [this](int) {
        return maliyetTuruMetni(ds().isEmpty() ? 0 : ds().value(QStringLiteral("MALIYETTURU")).toInt());
    });
    // "Birim Fiyatı": the stock card's cost of the recipe's basis; the price
    // typed into the row only under basis 3, where it is typed.
    const auto elleFiyat = [this] {
        return !ds().isEmpty() && ds().value(QStringLiteral("MALIYETTURU")).toInt() == 3;
    };
    m_stokModel->setColumnText(
        7,
        [this](int row) {
            // The cost is looked up while the grid asks for its text. runAction() catches a
            // failing lookup there, fiyat then stays empty and so does the cell.
            Dataset& d = m_veri->hammaddeler();
            std::optional<Decimal> fiyat;
            runAction([&] {
                fiyat = hammaddeBirimFiyati(ds().database(),
                                            d.valueAt(row, d.fieldIndex(QStringLiteral("STOKKODU"))).toString(),
                                            ds().value(QStringLiteral("MALIYETTURU")).toInt(),
                                            ds().value(QStringLiteral("KDV_EKLE")).toInt() == 1, QVariant());
            });
            return fiyat ? DatasetGridModel::formatRange(*fiyat, 2, 2) : QString();
        },
        [elleFiyat](int) { return !elleFiyat(); });
    m_giderModel->setColumnText(1, [this](int row) {
        Dataset& d = m_veri->giderler();
        return m_veri->giderAdi(d.valueAt(row, d.fieldIndex(QStringLiteral("GIDERKODU"))).toString());
    });
    // A product's unit cost: its share of the recipe's current cost.
    m_urunModel->setColumnText(7, [this](int row) {
        // Without a recipe there is no cost to share, so the cell is left empty. Otherwise the
        // inputs are the recipe's cost basis and current totals, the row's cost share and
        // quantity, and today's rate of the row's currency.
        Dataset& u = m_veri->urunler();
        if (ds().isEmpty())
            return QString();
        const auto deger = [this](const char* alan) {
            return Decimal::fromVariant(ds().value(QString::fromLatin1(alan)));
        };
        const auto satirDegeri = [&u, row](const char* alan) {
            return Decimal::fromVariant(u.valueAt(row, u.fieldIndex(QString::fromLatin1(alan))));
        };
        const QVariant para = u.valueAt(row, u.fieldIndex(QStringLiteral("PARABIRIMI")));
        // A row without a currency is taken as currency 0, the number that ReceteMaliyetAnalizi()
        // pairs with "TL". The rate is optional and is handed on as it is.
        const std::optional<Decimal> kur = receteKuru(ds().database(), para.isNull() ? 0 : para.toInt(),
                                                      QDate::currentDate());
        const auto b = urunBirimMaliyeti(ds().value(QStringLiteral("MALIYETTURU")).toInt(), deger("ANLIK_GIDER_TOPLAM"),
                                         deger("ANLIK_ORTALAMA_MALIYET"), deger("ANLIK_ALIS_MALIYET"),
                                         satirDegeri("MALIYET_ORANI"), satirDegeri("MIKTAR"), kur);
        // No result gives an empty cell, not a zero, so a cost that could not be worked out is not
        // read as free.
        return b ? DatasetGridModel::formatRange(*b, 2, 5) : QString();
    });
    // Codes and currencies come from the picker in detayEkle() and are not typed in the grid. To
    // change a row's stock the row is removed and another one added, which passes the check
    // against a stock on both sides of the recipe.
    m_stokModel->setReadOnlyFields({QStringLiteral("STOKKODU"), QStringLiteral("PARABIRIMI")});
    m_urunModel->setReadOnlyFields({QStringLiteral("STOKKODU"), QStringLiteral("PARABIRIMI")});
    m_giderModel->setReadOnlyFields({QStringLiteral("GIDERKODU")});
    for (DatasetGridModel* m : {m_stokModel, m_urunModel}) {
        m->setChoices(QStringLiteral("DEPO"), depolar);
        m->setChoices(QStringLiteral("PARABIRIMI"), kurlar);
        m->setDecimalRange(QStringLiteral("MIKTAR"), 0, 4);
    }
    new ChoiceCells(StokGrid, m_stokModel, QStringLiteral("DEPO"), depolar);
    new ChoiceCells(UrunGrid, m_urunModel, QStringLiteral("DEPO"), depolar);
    // FIYAT is an amount cell for raw materials, where it can be typed under basis 3. The product
    // grid has none for it, because its price column is computed.
    new AmountCells(StokGrid, m_stokModel, {QStringLiteral("MIKTAR"), QStringLiteral("FIYAT")});
    new AmountCells(UrunGrid, m_urunModel, {QStringLiteral("MIKTAR"), QStringLiteral("MALIYET_ORANI")});
    new AmountCells(GiderGrid, m_giderModel, {QStringLiteral("TUTAR")});
    m_stokModel->setDecimalRange(QStringLiteral("FIYAT"), 2, 2);
    m_giderModel->setDecimalRange(QStringLiteral("TUTAR"), 2, 2);
    m_urunModel->setDecimalRange(QStringLiteral("MALIYET_ORANI"), 0, 2);
    // The cost share reads as a rate ("% 60"), typed as the number alone.
    m_urunModel->setDisplayPrefix(QStringLiteral("MALIYET_ORANI"), QStringLiteral("% "));
}

// Makes one detail grid over d and hands its model back through the reference, so the caller's
// member is set before detaySutunlari() uses it. It also enters the grid in m_detayIzgaralari; a
// grid left out of that list would never get the navigation bar.
QTableView* TF_Uretim_Recete_Karti::detayGrid(Dataset& d, DatasetGridModel*& model,
                                             const QList<QPair<QString, QString>>& sutunlar)
{
    auto* grid = new QTableView;
    model = new DatasetGridModel(&d, this);
    QList<DatasetModel::Column> cols;
    for (const auto& s : sutunlar)
        cols.append({s.first, s.second});
    model->setColumns(cols);
    followRows(grid, model, d);
    grid->verticalHeader()->setDefaultSectionSize(22);
    // While a detail grid has the focus the bar serves its rows; entering
    // it saves the recipe being typed.
    const QString baslik = &d == &m_veri->hammaddeler() ? QStringLiteral("Stok Kalemleri")
                           : &d == &m_veri->giderler()  ? QStringLiteral("Masraf Gider")
                                                        : QStringLiteral("Ürün");
    m_detayIzgaralari.append({grid, &d, baslik});
    return grid;
}

// Points the navigation bar at the table the focus belongs to. It is called at each focus change
// inside the window, so it acts only when the bar's table is really another one.
void TF_Uretim_Recete_Karti::cubuguBagla(QWidget* odak)
{
    for (const DetayIzgarasi& g : std::as_const(m_detayIzgaralari)) {
        // The focus may be on the grid itself or on a widget inside it, such as the editor of a
        // cell; both count as being in that grid.
        if (odak != g.grid && !g.grid->isAncestorOf(odak))
            continue;
        if (nav()->DataSource() != g.rows) {
            // A recipe still being typed is saved on entering a detail grid, so its rows have a
            // stored recipe to belong to. The bar moves to the grid even when that save is
            // refused.
            if (ds().isEditing())
                runAction([this] { ds().post(); });
            nav()->setDataSource(g.rows);
            nav()->setDataSourceCaption(g.baslik);
        }
        return;
    }
    // Reached when the focus is in none of the detail grids: the bar goes back to the recipe.
    if (nav()->DataSource() != &ds()) {
        nav()->setDataSource(&ds());
        nav()->setDataSourceCaption(QStringLiteral("Ürün Reçetesi"));
    }
}

// Sets the rules of the detail tables: rights before each change, no row without a stored recipe,
// no blank rows, no stock that is both raw material and product, and fresh costs after each save
// or deletion. They hang on the tables themselves, so they hold for the grid, the bar and the
// buttons alike.
void TF_Uretim_Recete_Karti::detayKancalari()
{
    Dataset& stok = m_veri->hammaddeler();
    Dataset& gider = m_veri->giderler();
    Dataset& urun = m_veri->urunler();
    for (Dataset* d : {&stok, &gider, &urun}) {
        d->beforeInsert += [this](Dataset&) {
            // The order counts: first the right to add, then saving the recipe being typed, then
            // the test that there is a recipe at all. Testing first would look at a table that the
            // save may still change.
            m_port.require(kHak, u'E');
            if (ds().isEditing())
                ds().post();
            if (ds().isEmpty())
                UserPort::refuse();
        };
        d->beforeEdit += [this](Dataset&) { m_port.require(kHak, u'D'); };
        d->beforeDelete += [this](Dataset&) { m_port.require(kHak, u'S'); };
        // A refill, an added row and a removed row each change the count, and each has a signal of
        // its own.
        connect(d, &Dataset::rowsReset, this, [this] { satirSayilari(); });
        connect(d, &Dataset::rowInserted, this, [this] { satirSayilari(); });
        connect(d, &Dataset::rowRemoved, this, [this] { satirSayilari(); });
    }
    // A row without a code or quantity (an overhead without an amount) is
    // dropped, silently; a stock on both sides of the recipe is refused.
    const auto bosDus = [](Dataset& d, const QString& kodAlani, const QString& miktarAlani) {
        // The code is trimmed, so one made of blanks counts as missing. The row is cancelled
        // before the refusal, which keeps the table from staying in edit on a row that cannot be
        // saved.
        if (d.value(kodAlani).toString().trimmed().isEmpty() || Decimal::fromVariant(d.value(miktarAlani)).isZero()) {
            d.cancel();
            UserPort::refuse();
        }
    };
    // The blank test goes first, so the check below has a code to look for. The last argument says
    // which side the row is on: false for a raw material, true for a product.
    stok.beforePost += [this, bosDus](Dataset& d) {
        bosDus(d, QStringLiteral("STOKKODU"), QStringLiteral("MIKTAR"));
        if (urunHammaddeCakisir(ds().database(), m_veri->receteNo(), d.value(QStringLiteral("STOKKODU")).toString(),
                                false)) {
            m_port.warn(QStringLiteral("Uyarı"), urunHammaddeAyniMetni());
            d.cancel();
            UserPort::refuse();
        }
    };
    // The mirror of the rule above: a product must not be among the raw materials. detayEkle()
    // makes the same check before it adds a row, and this one still holds when the row is saved.
    urun.beforePost += [this, bosDus](Dataset& d) {
        bosDus(d, QStringLiteral("STOKKODU"), QStringLiteral("MIKTAR"));
        if (urunHammaddeCakisir(ds().database(), m_veri->receteNo(), d.value(QStringLiteral("STOKKODU")).toString(),
                                true)) {
            m_port.warn(QStringLiteral("Uyarı"), urunHammaddeAyniMetni());
            d.cancel();
            UserPort::refuse();
        }
    };
    // Overheads have no stock code, so only the blank test applies to them, with TUTAR in the
    // place of the quantity.
    gider.beforePost += [bosDus](Dataset& d) { bosDus(d, QStringLiteral("GIDERKODU"), QStringLiteral("TUTAR")); };
    // The header's current costs follow the rows.
    for (Dataset* d : {&stok, &gider, &urun}) {
        d->afterPost += [this](Dataset&) {
            // The recipe's own row is read again first, because the product cost column takes its
            // totals from the ANLIK_ fields there; the panel is redrawn after that. In the other
            // order the grid would show the costs from before the change.
            ds().refreshRecord();
            ReceteMaliyetAnalizi();
        };
        d->afterDelete += [this](Dataset&) {
            ds().refreshRecord();
            ReceteMaliyetAnalizi();
        };
    }
}

// Refills the group, type and special code boxes without losing what is chosen in them. The groups
// and types are read once and given to both the card and the search boxes, which therefore offer
// the same entries.
void TF_Uretim_Recete_Karti::secimListeleriniDoldur()
{
    const auto doldur = [](QComboBox* box, const Choices& c) {
        // The choice is kept by its value, not by its position, as entries may have been added or
        // removed. If the value is gone, findData() gives -1 and the box goes to index 0,
        // "<Seçimsiz>".
        const QVariant secili = box->currentData();
        secimleriDoldur(box, c);
        const int i = box->findData(secili);
        box->setCurrentIndex(i < 0 ? 0 : i);
    };
    const Choices gruplar = m_veri->gruplar();
    const Choices tipler = m_veri->tipler();
    doldur(GrupBox, gruplar);
    doldur(TipBox, tipler);
    // Null until kurulumListe() has made the search boxes. AraTip is made right after AraGrup and
    // before the next call of this method, so one test serves for both.
    if (AraGrup) {
        doldur(AraGrup, gruplar);
        doldur(AraTip, tipler);
    }
    // This box is editable, so its text is kept rather than an index: a special code just typed
    // and not yet in the list survives the refill.
    const QString ozel = OzelKodBox->currentText();
    OzelKodBox->clear();
    OzelKodBox->addItem(QString());
    OzelKodBox->addItems(m_veri->ozelKodlar());
    OzelKodBox->setCurrentText(ozel);
}

void TF_Uretim_Recete_Karti::satirSayilari()
{
    // The tables stand in the order of the detail pages, matching SatirSayisi. A label can still
    // be null while the pages are being built, hence the test.
    const Dataset* d[3] = {&m_veri->hammaddeler(), &m_veri->giderler(), &m_veri->urunler()};
    for (int i = 0; i < 3; ++i)
        if (SatirSayisi[i])
            SatirSayisi[i]->setText(QStringLiteral("Satır Sayısı : %1").arg(d[i]->recordCount()));
}

// Maps the detail page in view to its table; page 0 takes the default branch.
Dataset& TF_Uretim_Recete_Karti::gosterilenDetay()
{
    switch (DetayPageControl->currentIndex()) {
    case 1: return m_veri->giderler();
    case 2: return m_veri->urunler();
    default: return m_veri->hammaddeler();
    }
}

// Adds a row to the detail page in view, asking for the overhead or the stock before the row is
// started, so a cancelled picker leaves the table untouched. The row is left in edit with the
// cursor where typing goes on, and beforePost drops it if no quantity or amount follows.
void TF_Uretim_Recete_Karti::detayEkle()
{
    const int sayfa = DetayPageControl->currentIndex();
    PageControl1->setCurrentIndex(0);
    if (sayfa == 1) {
        const auto secim = Pickers::pick<ExpenseItemPicker>(NoPickerArgs{});
        if (!secim)
            return;
        Dataset& g = m_veri->giderler();
        // append() runs the beforeInsert hook, which checks the right and saves the recipe being
        // typed. The code is set only after that, into the new row.
        g.append();
        g.setValue(QStringLiteral("GIDERKODU"), secim->code);
        GiderGrid->setFocus();
        // Column 2 is the amount, the one field of an overhead left to type.
        GiderGrid->setCurrentIndex(m_giderModel->index(g.recNo(), 2));
        return;
    }
    const auto secim = Pickers::pick<stock::StockPicker>(stock::StockPickerArgs{});
    if (!secim || secim->satirlar.empty())
        return;
    // Only the first stock picked is added, even if the picker returns several.
    const stock::SecilenStok& s = secim->ilk();
    const bool urun = sayfa == 2;
    // A stock on both sides of one recipe is refused before its row starts.
    if (urunHammaddeCakisir(ds().database(), m_veri->receteNo(), s.STOKKODU, urun)) {
        m_port.warn(QStringLiteral("Uyarı"), urunHammaddeAyniMetni());
        return;
    }
    Dataset& d = urun ? m_veri->urunler() : m_veri->hammaddeler();
    d.append();
    d.setValue(QStringLiteral("STOKKODU"), s.STOKKODU);
    // Without a warehouse from the picker the field is not touched, so the new row keeps whatever
    // it started with.
    if (s.DEPONO)
        d.setValue(QStringLiteral("DEPO"), *s.DEPONO);
    d.setValue(QStringLiteral("PARABIRIMI"), s.PARABIRIMI);
    QTableView* grid = urun ? UrunGrid : StokGrid;
    DatasetGridModel* model = urun ? m_urunModel : m_stokModel;
    grid->setFocus();
    // The description column is looked up by field name, so this line serves both grids and does
    // not depend on their column order.
    grid->setCurrentIndex(model->index(d.recNo(), model->columnOf(QStringLiteral("ACIKLAMA"))));
}

void TF_Uretim_Recete_Karti::detayCikart()
{
    Dataset& d = gosterilenDetay();
    if (d.isEmpty())
        return;
    // Asked before anything is changed: after a "no", even a row still being typed stays as it is.
    if (!onayIste(QStringLiteral("Bu kayıt silinecektir! Onaylıyor musunuz?")))
        return;
    if (d.isEditing())
        d.cancel();
    if (!d.isEmpty())
        d.remove();
    ReceteMaliyetAnalizi();
}

// ------------------------------------------------------------ header actions

void TF_Uretim_Recete_Karti::yeniRecete()
{
    // A new recipe is appended only when none is being typed; append() brings the card page up
    // through afterInsert. With one already being typed, that record is kept, so the page is
    // turned here and only the basis and the code are set on it.
    if (!ds().isEditing())
        ds().append();
    else
        PageControl1->setCurrentIndex(0);
    ds().setValue(QStringLiteral("MALIYETTURU"), 2);
    kodUret();
}

// Asks for a recipe code and writes it into the recipe being typed, starting a new one if there is
// none. The recipe is appended before the question, so a cancelled question leaves a new recipe
// without a code; closeEvent() drops such a recipe instead of saving it.
void TF_Uretim_Recete_Karti::kodUret()
{
    if (!ds().isEditing())
        ds().append();
    const auto kod = receteKoduSor(ds().database(), m_port);
    // Both a cancelled question and an incomplete code stop here, and RECETEKODU keeps its value.
    if (!kod || !kod->tamam())
        return;
    // The state is tested again because the question ran in between, and a value can be set only
    // while the recipe is being edited.
    if (ds().isEditing())
        ds().setValue(QStringLiteral("RECETEKODU"), kod->kod);
    AdEdit->setFocus();
}

// Saves the recipe and its three detail tables, then writes the recipe once more with cost basis
// 2. The recipe goes first in the loop because the detail rows belong to it.
void TF_Uretim_Recete_Karti::kaydetVeGuncelle()
{
    for (Dataset* d : {&ds(), &m_veri->hammaddeler(), &m_veri->urunler(), &m_veri->giderler()})
        if (d->isEditing())
            d->post();
    if (ds().isEmpty())
        return;
    // This second save happens even if nothing was being typed. It puts a recipe on another basis,
    // such as 3, back to 2, and its afterPost redraws the cost panel.
    ds().edit();
    ds().setValue(QStringLiteral("MALIYETTURU"), 2);
    ds().post();
}

// Copies the stored recipe under a new name and code and moves to the copy. A recipe being typed
// is saved first, since receteKopyala() is given only the recipe's number and so works from what
// the database holds.
void TF_Uretim_Recete_Karti::kopyala()
{
    if (ds().isEmpty())
        return;
    if (ds().isEditing())
        ds().post();
    // Asked here because the copy is made by receteKopyala() directly and does not pass the
    // beforeInsert hooks of the detail tables.
    m_port.require(kHak, u'E');
    const qint64 kaynak = m_veri->receteNo();
    const QString ad = ds().value(QStringLiteral("RECETEADI")).toString();
    // Cancel keeps the current name and the copy goes on.
    const QString yeniAd =
        m_port.prompt(QStringLiteral("Reçete Adı Giriş"), QStringLiteral("Reçete Yeni Ad Girin"), ad, 40)
            .value_or(ad);
    // Unlike the name, the code cannot be done without: a cancel here ends the copy before
    // anything has been written.
    const auto kod = receteKoduSor(ds().database(), m_port);
    if (!kod || !kod->tamam())
        return;
    receteKopyala(ds().database(), kaynak, kod->kod, yeniAd);
    // The copy was made in the database, behind the open table, so the table is read again before
    // the new code can be looked up in it.
    ds().refresh();
    m_veri->receteyeGit(kod->kod);
    PageControl1->setCurrentIndex(0);
}

// -------------------------------------------------------------- cost panel

void TF_Uretim_Recete_Karti::paraBirimiDegisti()
{
    // Without a valid choice the rate is 1, so amounts stay as they are. Otherwise it is today's
    // rate of the chosen currency, and that may be missing: m_kur is then empty, the rate field
    // shows the message for it, and maliyetPaneli() is given the empty rate.
    const int i = ComboBox1->currentIndex();
    if (i < 0 || i >= m_paraBirimleri.size()) {
        m_kur = Decimal(1);
    } else {
        m_kur = receteKuru(ds().database(), m_paraBirimleri[i].kurNo, QDate::currentDate());
    }
    Edit1->setText(m_kur ? m_kur->toString() : kurYokMetni({ComboBox1->currentText()}));
    ReceteMaliyetAnalizi();
}

// Redraws everything that depends on the current recipe: the cost labels, the last production, the
// computed columns, the row counts, and the movements or work orders if their page is in view. The
// table events of the constructor and the detail hooks call it, so it only reads ds() and never
// edits it.
void TF_Uretim_Recete_Karti::ReceteMaliyetAnalizi()
{
    // The labels are the sign that the cost panel has been built; before that there is nothing to
    // write to.
    if (!HammaddeSayisiLabel)
        return;
    // The costs are read from the database by recipe number, so they describe the stored recipe.
    // While one is being typed they would not match what is on the screen, and the panel is left
    // blank.
    if (ds().isEditing() || ds().isEmpty()) {
        m_panel = bosMaliyetPaneli();
    } else {
        // The currency is taken by the box's index; without a valid one the panel falls back to
        // number 0, "TL", which goes with the rate 1 set in paraBirimiDegisti().
        const int i = ComboBox1->currentIndex();
        const ParaBirimi para =
            i >= 0 && i < m_paraBirimleri.size() ? m_paraBirimleri[i] : ParaBirimi{0, QStringLiteral("TL")};
        m_panel = maliyetPaneli(receteMaliyetiOku(ds().database(), m_veri->receteNo(), QDate::currentDate()), para,
                                m_kur);
    }
    HammaddeSayisiLabel->setText(m_panel.hammaddeSayisi);
    GiderSayisiLabel->setText(m_panel.giderSayisi);
    GiderMaliyetLabel->setText(m_panel.giderMaliyeti);
    HammaddeMaliyetLabel->setText(m_panel.hammaddeMaliyeti);
    ReceteMaliyetLabel->setText(m_panel.receteMaliyeti);
    const bool var = !ds().isEmpty();
    // A recipe that was never produced has no date here, and the label then ends after its
    // caption.
    const QVariant son = var ? ds().value(QStringLiteral("SON_URETIM_TARIHI")) : QVariant();
    SonUretimLabel->setText(QStringLiteral("S. Ü. Tarihi : ")
                            + (son.isNull() ? QString() : formatDate(son.toDate())));
    UretimAdetLabel->setText(QStringLiteral("T. Ü. Adeti : ")
                             + (var ? DatasetGridModel::formatRange(
                                          Decimal::fromVariant(ds().value(QStringLiteral("URETIM_ADET"))), 0, 4)
                                    : QString()));
    if (m_stokModel) {
        // The product's cost column reads the header's current costs.
        emit m_urunModel->layoutChanged();
        emit m_stokModel->layoutChanged();
    }
    satirSayilari();
    // The movements and work orders are those of the current recipe, so the page in view has to
    // follow it. A hidden page is left alone; it is read when it is shown.
    if (PageControl1 && PageControl1->currentIndex() == 1)
        HareketListele();
    else if (PageControl1 && PageControl1->currentIndex() == 2)
        IsEmriListele();
}

// ----------------------------------------------------------------- list page

void TF_Uretim_Recete_Karti::kurulumListe(QWidget* sayfa)
{
    // Builds the recipe list: search fields, buttons for new slips and reports, and the grid. The
    // fields are connected after they have been filled, and Ara() is called once at the end, so
    // filling them does not start a search for each box.
    AraKod = new QLineEdit(sayfa);
    AraAd = new QLineEdit(sayfa);
    AraGrup = secimKutusu(sayfa);
    AraTip = secimKutusu(sayfa);
    secimListeleriniDoldur();
    auto* durum = new QGroupBox(sayfa);
    auto* dl = new QHBoxLayout(durum);
    AraDurum = new QButtonGroup(this);
    // The ids are 0 for all, 1 for active and 2 for passive. Ara() casts the checked id straight
    // to ReceteListeFiltresi::Durum, so the order here has to match that type.
    const char* durumlar[] = {"Hepsi", "Aktif", "Pasif"};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(durumlar[i]), durum);
        AraDurum->addButton(r, i);
        dl->addWidget(r);
    }
    AraDurum->button(0)->setChecked(true);
    auto* listele = dugme(QStringLiteral("Listele "), sayfa);

    auto* filtre = new QGridLayout;
    filtre->addWidget(new QLabel(QStringLiteral("Reçete Kodu :")), 0, 0);
    filtre->addWidget(AraKod, 0, 1);
    filtre->addWidget(new QLabel(QStringLiteral("Reçete Adı :")), 0, 2);
    filtre->addWidget(AraAd, 0, 3);
    filtre->addWidget(new QLabel(QStringLiteral("Üretim Gurubu :")), 1, 0);
    filtre->addWidget(AraGrup, 1, 1);
    filtre->addWidget(new QLabel(QStringLiteral("Üretim Tipi :")), 1, 2);
    filtre->addWidget(AraTip, 1, 3);
    filtre->addWidget(durum, 0, 4, 2, 1);
    filtre->addWidget(listele, 0, 5);

    auto* dugmeler = new QGridLayout;
    auto* yeniFis = dugme(QStringLiteral("Yeni Üretim Fişi"), sayfa);
    auto* yeniEmir = dugme(QStringLiteral("Yeni Üretim Fiş Emri"), sayfa);
    auto* yeniRec = dugme(QStringLiteral("Yeni Üretim Reçtesi"), sayfa);
    dugmeler->addWidget(yeniRec, 0, 0);
    dugmeler->addWidget(yeniFis, 0, 1);
    dugmeler->addWidget(yeniEmir, 0, 2);
    // The number is the report's kind and travels as call.number; TF_Uretim_Kriter turns it into
    // its report, 1 being the work-order status, 2 the slips and 3 the raw materials. The button's
    // text and the window's caption are kept apart because they can differ, as in the last row.
    const struct {
        const char* dugme;
        const char* baslik;
        int tip;
    } raporlar[] = {{"Üretim İş Emri Durum Raporu", "Üretim İş Emri Durum Raporu", 1},
                    {"Üretim Fiş Raporu", "Üretim Fiş Raporu", 2},
                    {"Hammadde İhtiyaç Raporu", "Hammede İhtiyaç Durum Raporu", 3}};
    // Columns 0 to 2 hold the three "new" buttons, so the reports take 3 to 5; c has then reached
    // 3 and the print button goes to column 6.
    int c = 0;
    for (const auto& r : raporlar) {
        auto* b = dugme(QString::fromUtf8(r.dugme), sayfa);
        const QString sinif = QStringLiteral("TF_Uretim_Kriter");
        // A report window that is not registered leaves its button disabled rather than dead at
        // the click.
        b->setEnabled(isFormRegistered(sinif));
        const QString baslik = QString::fromUtf8(r.baslik);
        const int tip = r.tip;
        connect(b, &QPushButton::clicked, this, [sinif, baslik, tip] {
            if (const FormOpener ac = formOpenerOf(sinif)) {
                MenuCall call;
                call.formClass = sinif;
                call.number = tip;
                call.paramName = QStringLiteral("RaporTipi");
                call.caption = baslik;
                call.modal = true;
                ac(call);
            }
        });
        dugmeler->addWidget(b, 0, 3 + c++);
    }
    dugmeler->addWidget(keyButton(QStringLiteral("Yazdır (F9)"), QStringLiteral("ListeYazdir"), Qt::Key_F9), 0,
                        3 + c);
    // The slip and work-order windows open on a new slip, when they are there.
    const auto yeniFisAc = [this](QPushButton* b, const QString& sinif) {
        b->setEnabled(isFormRegistered(sinif));
        connect(b, &QPushButton::clicked, this, [sinif] {
            if (const FormOpener ac = formOpenerOf(sinif)) {
                MenuCall call;
                call.formClass = sinif;
                call.flag = QStringLiteral("YeniFisAc");
                ac(call);
            }
        });
    };
    yeniFisAc(yeniFis, QStringLiteral("TF_Uretim_Fisi"));
    yeniFisAc(yeniEmir, QStringLiteral("TF_Uretim_Emir_Fisi"));
    connect(yeniRec, &QPushButton::clicked, this, [this] { runAction([this] { yeniRecete(); }); });

    ListeGrid = new QTableView(sayfa);
    m_listeModel = new DatasetGridModel(&m_veri->liste(), this);
    m_listeModel->setColumns({{QStringLiteral("RECETEKODU"), QStringLiteral("Reçete Kodu")},
                              {QStringLiteral("RECETEADI"), QStringLiteral("Recete Adı")},
                              {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
                              {QStringLiteral("URETIM_ADET"), QStringLiteral("Toplam Üretim ")},
                              {QStringLiteral("TARIH"), QStringLiteral("Recete Tarihi")},
                              {QStringLiteral("MALIYETTURU"), QStringLiteral("Maliyet Türü")},
                              {QStringLiteral("SON_URETIM_MALIYET"), QStringLiteral("Son Üretim Maliyet")},
                              {QStringLiteral("SON_URETIM_TARIHI"), QStringLiteral("Son Üretim Tarihi")}});
    // The list stores the cost basis as a number from 1 to 3; the choices make the grid show its
    // text.
    m_listeModel->setChoices(QStringLiteral("MALIYETTURU"), {{1, maliyetTuruMetni(1)},
                                                              {2, maliyetTuruMetni(2)},
                                                              {3, maliyetTuruMetni(3)}});
    m_listeModel->setDecimalRange(QStringLiteral("URETIM_ADET"), 0, 4);
    m_listeModel->setDecimalRange(QStringLiteral("SON_URETIM_MALIYET"), 2, 4);
    followRows(ListeGrid, m_listeModel, m_veri->liste());
    // The list is for finding only. Rows are changed on the card, which a double click or Enter
    // opens through listedenAc().
    ListeGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListeGrid->setColumnWidth(0, 110);
    ListeGrid->setColumnWidth(1, 220);
    ListeGrid->setColumnWidth(2, 220);
    // Columns 3 to 6 get a fixed width; the last one, 7, takes the space left over.
    for (int k = 3; k < 7; ++k)
        ListeGrid->setColumnWidth(k, 125);
    ListeGrid->horizontalHeader()->setStretchLastSection(true);
    ListeSayisi = new QLabel(sayfa);
    connect(ListeGrid, &QTableView::doubleClicked, this, [this] { runAction([this] { listedenAc(); }); });

    auto* v = new QVBoxLayout(sayfa);
    auto* ust = new QHBoxLayout;
    ust->addLayout(filtre);
    ust->addStretch(1);
    v->addLayout(ust);
    auto* dugmeSatiri = new QHBoxLayout;
    dugmeSatiri->addLayout(dugmeler);
    dugmeSatiri->addStretch(1);
    v->addLayout(dugmeSatiri);
    v->addWidget(ListeGrid, 1);
    v->addWidget(ListeSayisi);

    // Every change of a field searches again, each letter of the code or name included. A refill
    // by secimListeleriniDoldur() also changes the boxes' index and so runs the search, which is
    // why Ara() has to cope with a box that is empty for a moment.
    const auto ara = [this] { runAction([this] { Ara(); }); };
    connect(listele, &QPushButton::clicked, this, ara);
    connect(AraKod, &QLineEdit::textChanged, this, ara);
    connect(AraAd, &QLineEdit::textChanged, this, ara);
    connect(AraGrup, &QComboBox::currentIndexChanged, this, ara);
    connect(AraTip, &QComboBox::currentIndexChanged, this, ara);
    connect(AraDurum, &QButtonGroup::idClicked, this, ara);
    Ara();
}

// Builds a filter from the search fields, refills the list with it and shows the count. Code and
// name are passed on as typed.
void TF_Uretim_Recete_Karti::Ara()
{
    ReceteListeFiltresi f;
    f.kod = AraKod->text();
    f.ad = AraAd->text();
    // "<Seçimsiz>" carries an empty QVariant, and a box without entries gives one too. In both
    // cases the filter's group is not set at all, which differs from searching for group 0.
    if (AraGrup->currentData().isValid() && !AraGrup->currentData().isNull())
        f.grup = AraGrup->currentData().toLongLong();
    if (AraTip->currentData().isValid() && !AraTip->currentData().isNull())
        f.tip = AraTip->currentData().toLongLong();
    // checkedId() is -1 when no button is checked; qMax turns that into 0, "Hepsi", so the cast
    // gets no negative value.
    f.durum = static_cast<ReceteListeFiltresi::Durum>(qMax(0, AraDurum->checkedId()));
    receteListesiniAc(m_veri->liste(), f);
    ListeSayisi->setText(QStringLiteral("Listelenen Kayıt Sayısı : %1").arg(m_veri->liste().recordCount()));
}

// Brings the recipe chosen in the list up on the card. The list is a table of its own, so the
// recipe is found in ds() by its code.
void TF_Uretim_Recete_Karti::listedenAc()
{
    Dataset& l = m_veri->liste();
    if (l.isEmpty())
        return;
    // A recipe still being typed is saved before the move; if that is refused, the action ends
    // here and the list stays in view.
    if (ds().isEditing())
        ds().post();
    const QString kod = l.value(QStringLiteral("RECETEKODU")).toString().trimmed();
    PageControl1->setCurrentIndex(0);
    // The list is read again at every search and may hold a recipe that ds() has not loaded yet. A
    // failed search therefore re-reads ds() and tries once more; if the code is still not found,
    // the card page stays on whatever recipe ds() is at.
    if (!m_veri->receteyeGit(kod)) {
        ds().refresh();
        if (!m_veri->receteyeGit(kod))
            return;
    }
    // Opening from the list also writes: the recipe is saved with cost basis 2. Since it is an
    // edit and not an insert, beforePost leaves m_yeniEklenen false and the recipe does not count
    // as started in this window.
    ds().edit();
    ds().setValue(QStringLiteral("MALIYETTURU"), 2);
    ds().post();
}

// ------------------------------------------------------------- movements page

void TF_Uretim_Recete_Karti::kurulumHareket(QWidget* sayfa)
{
    // The range offered runs from the first of January of the current year to today. It limits the
    // listing only while the box beside it is ticked; otherwise all the recipe's movements are
    // asked for.
    const QDate bugun = QDate::currentDate();
    HareketBas = tarihKutusu(QDate(bugun.year(), 1, 1), sayfa);
    HareketSon = tarihKutusu(bugun, sayfa);
    HareketSinir = new QCheckBox(QStringLiteral("Tarih Sınırı Uygula"), sayfa);
    connect(HareketSinir, &QCheckBox::clicked, this, [this] { runAction([this] { HareketListele(); }); });
    auto* ust = new QHBoxLayout;
    ust->addWidget(HareketBas);
    ust->addWidget(HareketSon);
    ust->addWidget(HareketSinir);
    ust->addStretch(1);
    ust->addWidget(keyButton(QStringLiteral("Yazdır (F9)"), QStringLiteral("HareketYazdir"), Qt::Key_F9));

    HareketGrid = new QTableView(sayfa);
    m_hareketModel = new DatasetGridModel(&m_veri->hareketler(), this);
    m_hareketModel->setColumns({{QStringLiteral("TARIH"), QStringLiteral("Tarih")},
                                {QStringLiteral("FISNO"), QStringLiteral("Fiş No")},
                                {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama ")},
                                {QStringLiteral("MIKTAR"), QStringLiteral("Miktar")},
                                {QStringLiteral("BIRIM_FIYATI"), QStringLiteral("Birim Fiyatı")},
                                {QStringLiteral("GENEL_TUTAR"), QStringLiteral("Genel Tutar")},
                                {QStringLiteral("MALIYET_TIPI"), QStringLiteral("Maliyet Türü")},
                                {QStringLiteral("PERSONEL"), QStringLiteral("Üretim Yapan Personel ")}});
    // MALIYET_TIPI is stored as a number from 1 to 3 and shown with the same texts as the cost
    // basis on the card.
    m_hareketModel->setChoices(QStringLiteral("MALIYET_TIPI"), {{1, maliyetTuruMetni(1)},
                                                                 {2, maliyetTuruMetni(2)},
                                                                 {3, maliyetTuruMetni(3)}});
    m_hareketModel->setDecimalRange(QStringLiteral("MIKTAR"), 0, 4);
    m_hareketModel->setDecimalRange(QStringLiteral("BIRIM_FIYATI"), 2, 4);
    m_hareketModel->setDecimalRange(QStringLiteral("GENEL_TUTAR"), 2, 4);
    followRows(HareketGrid, m_hareketModel, m_veri->hareketler());
    // The movements come from slips and are only looked at here, so the grid opens no editor.
    HareketGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    HareketGrid->setColumnWidth(0, 130);
    HareketGrid->setColumnWidth(2, 260);
    HareketGrid->setColumnWidth(7, 200);
    HareketFisSayisi = new QLabel(sayfa);
    HareketMiktar = new QLabel(sayfa);
    HareketTutar = new QLabel(sayfa);
    auto* alt = new QHBoxLayout;
    alt->setSpacing(24);
    alt->addWidget(HareketFisSayisi);
    alt->addWidget(HareketMiktar);
    alt->addWidget(HareketTutar);
    alt->addStretch(1);
    auto* v = new QVBoxLayout(sayfa);
    v->addLayout(ust);
    v->addWidget(HareketGrid, 1);
    v->addLayout(alt);
}

// Reads the movements of the current recipe and their totals. Rows and totals are asked with the
// same filter f, which makes the figures below the grid belong to the rows in it; a condition
// added later has to go into f and not into one of the two calls.
void TF_Uretim_Recete_Karti::HareketListele()
{
    if (!HareketGrid)
        return;
    ReceteHareketFiltresi f;
    f.receteKodu = m_veri->receteKodu();
    f.tarihSiniri = HareketSinir->isChecked();
    f.baslangic = HareketBas->date();
    f.bitis = HareketSon->date();
    receteHareketleriniAc(m_veri->hareketler(), f);
    const ReceteHareketToplami t = receteHareketToplami(ds().database(), f);
    // Both texts are kept in members besides being shown, because yazdir() prints them in the
    // heading of the movement report.
    m_hareketMiktari = DatasetGridModel::formatRange(t.miktar, 0, 4);
    m_hareketTutari = DatasetGridModel::formatRange(t.tutar, 2, 4);
    HareketFisSayisi->setText(QStringLiteral("Listelenen Fiş Sayısı : %1").arg(t.fisSayisi));
    HareketMiktar->setText(QStringLiteral("Listelenen Ürün Miktarı : ") + m_hareketMiktari);
    HareketTutar->setText(QStringLiteral("Listelenen Üretim Tutarı : ") + m_hareketTutari);
}

// ----------------------------------------------------------- work-order page

void TF_Uretim_Recete_Karti::kurulumIsEmri(QWidget* sayfa)
{
    // Two separate ranges: the slip date from the first of January, the production date from the
    // first of the current month, both up to today. Each has its own tick and counts only when
    // that is set, so they can be used together or singly.
    const QDate bugun = QDate::currentDate();
    EmirFisBas = tarihKutusu(QDate(bugun.year(), 1, 1), sayfa);
    EmirFisSon = tarihKutusu(bugun, sayfa);
    EmirUretimBas = tarihKutusu(QDate(bugun.year(), bugun.month(), 1), sayfa);
    EmirUretimSon = tarihKutusu(bugun, sayfa);
    EmirFisSinir = new QCheckBox(QStringLiteral("Tarih Sınırı Uygula"), sayfa);
    EmirUretimSinir = new QCheckBox(QStringLiteral("Tarih Sınırı Uygula"), sayfa);
    Bekleyenler = new QCheckBox(QStringLiteral("Üretimi Bekleyenler "), sayfa);
    Tamamlananlar = new QCheckBox(QStringLiteral("Üretimi Tamamlanalar"), sayfa);
    Kismiler = new QCheckBox(QStringLiteral("Kısmi Üretilenler"), sayfa);
    // All five boxes lead to the same listing, which reads the state of each when it runs; the
    // order of the clicks makes no difference.
    for (QCheckBox* c : {EmirFisSinir, EmirUretimSinir, Bekleyenler, Tamamlananlar, Kismiler})
        connect(c, &QCheckBox::clicked, this, [this] { runAction([this] { IsEmriListele(); }); });

    auto* fisKutu = new QGroupBox(QStringLiteral("Fiş Tarihi"), sayfa);
    auto* fl = new QHBoxLayout(fisKutu);
    fl->addWidget(EmirFisBas);
    fl->addWidget(EmirFisSon);
    fl->addWidget(EmirFisSinir);
    auto* uretimKutu = new QGroupBox(QStringLiteral("Üretim Tarihi"), sayfa);
    auto* ul = new QHBoxLayout(uretimKutu);
    ul->addWidget(EmirUretimBas);
    ul->addWidget(EmirUretimSon);
    ul->addWidget(EmirUretimSinir);
    auto* durumKutu = new QGroupBox(sayfa);
    auto* dl = new QHBoxLayout(durumKutu);
    dl->addWidget(Bekleyenler);
    dl->addWidget(Tamamlananlar);
    dl->addWidget(Kismiler);
    auto* ust = new QHBoxLayout;
    ust->addWidget(fisKutu);
    ust->addWidget(uretimKutu);
    ust->addStretch(1);
    auto* durumSatiri = new QHBoxLayout;
    durumSatiri->addWidget(durumKutu);
    durumSatiri->addStretch(1);

    IsEmriGrid = new QTableView(sayfa);
    m_isEmriModel = new DatasetGridModel(&m_veri->isEmirleri(), this);
    m_isEmriModel->setColumns({{QStringLiteral("FISNO"), QStringLiteral("Fiş No")},
                               {QStringLiteral("TARIH"), QStringLiteral("Fiş Tarihi")},
                               {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
                               {QStringLiteral("RECETEKODU"), QStringLiteral("Reçete Kodu")},
                               {QStringLiteral("RECETEADI"), QStringLiteral("Reçete Adı")},
                               {QStringLiteral("MIKTAR"), QStringLiteral("Miktar")},
                               {QStringLiteral("URETIM_TARIHI"), QStringLiteral("ÜretilecekTarih")},
                               {QStringLiteral("URETILEN_MIKTAR"), QStringLiteral("Üretilen Miktar")},
                               {QStringLiteral("BEKLEYEN_MIKTAR"), QStringLiteral("Bekleyen Miktar")}});
    // The three quantities share one format, so ordered, produced and pending amounts can be
    // compared along a row.
    for (const char* f : {"MIKTAR", "URETILEN_MIKTAR", "BEKLEYEN_MIKTAR"})
        m_isEmriModel->setDecimalRange(QString::fromLatin1(f), 0, 4);
    followRows(IsEmriGrid, m_isEmriModel, m_veri->isEmirleri());
    IsEmriGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    IsEmriGrid->setColumnWidth(1, 130);
    IsEmriGrid->setColumnWidth(2, 200);
    IsEmriGrid->setColumnWidth(4, 180);
    IsEmriGrid->setColumnWidth(6, 130);
    IsEmriGrid->setColumnWidth(7, 110);
    IsEmriGrid->setColumnWidth(8, 110);
    auto* v = new QVBoxLayout(sayfa);
    v->addLayout(ust);
    v->addLayout(durumSatiri);
    v->addWidget(IsEmriGrid, 1);
}

// Reads the current recipe's work orders with the date ranges and the three states as ticked. The
// filter is built anew each time, so nothing of an earlier listing stays in it. The grid is null
// until kurulumIsEmri() has run.
void TF_Uretim_Recete_Karti::IsEmriListele()
{
    if (!IsEmriGrid)
        return;
    ReceteIsEmriFiltresi f;
    f.receteKodu = m_veri->receteKodu();
    f.fisTarihiSiniri = EmirFisSinir->isChecked();
    f.fisBaslangic = EmirFisBas->date();
    f.fisBitis = EmirFisSon->date();
    f.uretimTarihiSiniri = EmirUretimSinir->isChecked();
    f.uretimBaslangic = EmirUretimBas->date();
    f.uretimBitis = EmirUretimSon->date();
    f.bekleyenler = Bekleyenler->isChecked();
    f.tamamlananlar = Tamamlananlar->isChecked();
    f.kismiler = Kismiler->isChecked();
    receteIsEmirleriniAc(m_veri->isEmirleri(), f);
}

// -------------------------------------------------------------------- prints

void TF_Uretim_Recete_Karti::yazdir()
{
    // What is printed depends on the page in view: the card, the movements or the list. The same
    // method serves F9 from any page, so each branch first makes sure that its data is current.
    const QSqlDatabase db = ds().database();
    switch (PageControl1->currentIndex()) {
    case 0: {
        // The print data is read from the database by the recipe's code, so a recipe being typed
        // is saved first; otherwise the paper would show the old values.
        if (ds().isEditing())
            ds().post();
        if (ds().isEmpty())
            return;
        ReceteMaliyetAnalizi();
        const QString kod = m_veri->receteKodu();
        // The data function takes its own copies of the connection and the code, so it does not
        // depend on where the table stands when it is called.
        uretimBelgesiYazdir(
            kReceteDokumTuru, QStringLiteral("Reçete"), QStringLiteral("Adres Etiket"),
            [db, kod] { return receteSablonVerisi(db, kod, QDate::currentDate()); }, m_port, this);
        return;
    }
    case 1: {
        // The rows the page shows, under the recipe's figures as they stand.
        HareketListele();
        ReceteHareketBasligi b;
        b.receteKodu = m_veri->receteKodu();
        if (!ds().isEmpty()) {
            b.receteAdi = ds().value(QStringLiteral("RECETEADI")).toString().trimmed();
            b.sonUretimTarihi = ds().value(QStringLiteral("SON_URETIM_TARIHI")).toDateTime();
            b.uretimAdet = Decimal::fromVariant(ds().value(QStringLiteral("URETIM_ADET")));
        }
        // These are the texts HareketListele() has just set, so the printed totals match the
        // printed rows. Without a recipe the name, date and quantity above are left at their
        // defaults.
        b.listelenenMiktar = m_hareketMiktari;
        b.listelenenTutar = m_hareketTutari;
        yazdirici(receteHareketDokumu(report::FirmaBasligi::oku(db, QStringLiteral(" - ")), b,
                                      report::TableSource::fromDataset(m_veri->hareketler())));
        return;
    }
    // Prints the rows as the last search left them in the list; nothing is read again here.
    case 3:
        yazdirici(receteListeDokumu(report::FirmaBasligi::oku(db, QStringLiteral(" - ")),
                                    report::TableSource::fromDataset(m_veri->liste())));
        return;
    // The work-order page, index 2, ends here, in keeping with the bar, whose print button is
    // hidden on that page.
    default:
        return;
    }
}

// -------------------------------------------------------------- keys, closing

bool TF_Uretim_Recete_Karti::formKeyBeforeBar(int key, Qt::KeyboardModifiers modifiers)
{
    // F2 on the recipe saves the one being typed and starts the next, before
    // the bar would only save it; on a detail grid the bar saves its row.
    if (key == Qt::Key_F2 && modifiers == Qt::NoModifier && nav()->DataSource() == &ds()) {
        // Saving and starting the next recipe are one action: if the save is refused, no new
        // recipe is started and the typed one stays in edit.
        runAction([this] {
            if (ds().isEditing())
                ds().post();
            yeniRecete();
        });
        // The key counts as handled even after a refusal; otherwise the bar would go on and try
        // its own save.
        return true;
    }
    // The bar's "Ekle" (Ctrl+Ins) on the recipe starts a new one as every
    // other way does: its code asked at once.
    if (key == Qt::Key_Insert && modifiers == Qt::ControlModifier && nav()->DataSource() == &ds()
        && !ds().isEditing()) {
        runAction([this] { yeniRecete(); });
        return true;
    }
    // Everything else goes on to the base class, among it Ctrl+Ins while a recipe is being typed
    // and both keys on a detail grid.
    return KartForm::formKeyBeforeBar(key, modifiers);
}

bool TF_Uretim_Recete_Karti::formKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_F9 && modifiers == Qt::NoModifier) {
        runAction([this] { yazdir(); });
        return true;
    }
    // Return and the keypad's Enter are two different keys in Qt, and both open the recipe. The
    // list itself must have the focus, so Enter in a search field does not leave the page.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && ListeGrid->hasFocus()) {
        runAction([this] { listedenAc(); });
        return true;
    }
    return KartForm::formKey(key, modifiers);
}

// Settles what is still being typed, then lets kapanisKarari() judge the stored recipe: stay
// because it has no product, ask the user, or close. The result is collected in kapat, because a
// return inside the action leaves only the lambda, and the event is answered once at the end.
void TF_Uretim_Recete_Karti::closeEvent(QCloseEvent* event)
{
    bool kapat = true;
    runAction([&] {
        // Unfinished detail rows are dropped, not saved. They go before the recipe, so no
        // half-typed row is left when the recipe is saved or cancelled below.
        for (Dataset* d : {&m_veri->hammaddeler(), &m_veri->giderler(), &m_veri->urunler()})
            if (d->isEditing())
                d->cancel();
        if (ds().isEditing()) {
            // A recipe without a code cannot be found again, so it is given up; one that has a
            // code is saved.
            if (ds().value(QStringLiteral("RECETEKODU")).toString().trimmed().isEmpty())
                ds().cancel();
            else
                ds().post();
        }
        // Read only after the save or cancel above, since either can change which recipe is
        // current. 0 means that there is none and nothing to judge.
        const qint64 no = m_veri->receteNo();
        // The program leaving closes every form without their questions.
        if (no == 0 || ProgramExit::underway())
            return;
        switch (kapanisKarari(ds().database(), no)) {
        case KapanisKarari::UrunYok:
            m_port.warn(QStringLiteral("Uyarı"), urunYokMetni());
            // Besides the warning, the user is taken to the products, detail page 2, where the
            // missing row is to be added, and the window stays open.
            PageControl1->setCurrentIndex(0);
            DetayPageControl->setCurrentIndex(2);
            kapat = false;
            return;
        case KapanisKarari::Sor:
            // A question closed without an answer counts as "no" and the window stays open.
            kapat = Pickers::pick<LeaveQuestion>().value_or(false);
            return;
        case KapanisKarari::Kapat:
            // Only a recipe this form started is deleted when left empty.
            if (m_baslattiklarim.contains(no) && m_port.allowed(kHak, u'S'))
                bosReceteyiSil(ds().database(), no);
            // kapat is still true here, so the window closes whether or not the recipe was
            // deleted.
            return;
        }
    });
    if (kapat)
        event->accept();
    else
        event->ignore();
}

} // namespace darvo
