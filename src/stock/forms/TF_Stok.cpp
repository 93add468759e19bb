/*
 * Puts the stock card on screen and ties it to the rules in m_kart and the side lists in m_yan.
 * The constructor builds the widgets, fills the lookups, opens the card and its lists, then binds
 * boxes to fields and connects the signals. From then on the card's dataset drives the form: a
 * state change goes through durumUygula and goruntule, a move or reload through goruntule and
 * bildir, whose cardChanged signal hands the stock code to the movements page. sayfalariKur fills
 * the other three pages and wires their requests back to the card or on to registered forms.
 */
#include "stock/forms/TF_Stok.h"

#include "accounts/AccountLookups.h"
#include "core/Pickers.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "shell/ShellLookups.h"
#include "stock/StockLookups.h"
#include "stock/StockPicks.h"
#include "ui/TF_KARE_BARKOD.h"
#include "stock/StokListeleri.h"
#include "stock/StokDevir.h"
#include "stock/forms/StokEtiketYazdir.h"
#include "stock/forms/StokFisFormu.h"
#include "stock/forms/StokListeSayfasi.h"
#include "stock/forms/StokHareketSayfasi.h"
#include "stock/forms/GenelStokHareketSayfasi.h"
#include "ui/AreaRegistry.h"
#include "ui/DatasetGridModel.h"
#include "ui/ErrorReporting.h"
#include "ui/GridRows.h"
#include "ui/HesapMakinesi.h"
#include "ui/LookupCombo.h"
#include "ui/MessageBoxes.h"
#include "ui/TDBLabel.h"
#include "ui/WidgetUserPort.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <tuple>

namespace darvo {

namespace {

// The form's port: the program's boxes, and a field's control brought into
// view (its page first) before it takes the focus.
class FormPort : public WidgetUserPort {
public:
    // The callback supplies what a plain QWidget pointer can't: the form's two page controls.
    // TF_Stok passes a lambda around focusCardField.
    FormPort(QWidget* form, FieldBinder* fields, std::function<void(const QString&)> odak)
        : WidgetUserPort(form, fields), m_odak(std::move(odak))
    {
    }
    void focus(const QString& field) override { m_odak(field); }

private:
    std::function<void(const QString&)> m_odak;
};

// Sets the alignment alone. The decimals of these boxes are given per field in baglantilar, where
// they are bound.
QLineEdit* sayiKutusu(QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setAlignment(Qt::AlignRight);
    return e;
}

// A value the database keeps: shown, never typed into.
QLineEdit* gosterge(QWidget* parent, bool sayi = true)
{
    auto* e = readOnlyBox(new QLineEdit(parent));
    if (sayi)
        e->setAlignment(Qt::AlignRight);
    // The window colour as background makes the box read as part of the form and not as an empty
    // entry field. The two date boxes pass sayi as false and stay left aligned.
    QPalette p = e->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    e->setPalette(p);
    return e;
}

// A side list's grid; one that is only shown takes no edits.
QTableView* grid(QWidget* parent, DatasetGridModel* model, bool saltOkunur = true)
{
    auto* t = new QTableView(parent);
    // The model goes in before izle is called on the grid: setModel gives the view a new selection
    // model, and izle connects to the one it finds. Replacing the model later would leave those
    // connections on the old one.
    t->setModel(model);
    if (saltOkunur)
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->setDefaultSectionSize(22);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    t->setAlternatingRowColors(true);
    return t;
}

// The buttons under a side list, in a row from the left.
void dugmeSatiri(QVBoxLayout* v, std::initializer_list<QPushButton*> dugmeler)
{
    auto* h = new QHBoxLayout;
    for (QPushButton* b : dugmeler)
        h->addWidget(b);
    h->addStretch(1);
    v->addLayout(h);
}

// The grid's current row follows the dataset and moves it.
void izle(QTableView* t, Dataset& ds)
{
    // From grid to dataset. Comparing the rows ends the echo: when follow below has moved the
    // grid, this handler finds both on the same row and does nothing. While the dataset is being
    // edited a click doesn't move it, so the row being written stays the current record.
    QObject::connect(t->selectionModel(), &QItemSelectionModel::currentRowChanged, t,
                     [&ds](const QModelIndex& now) {
                         if (now.isValid() && now.row() != ds.recNo() && !ds.isEditing())
                             runAction([&] { ds.setRecNo(now.row()); });
                     });
    // From dataset to grid. A negative recNo leaves the selection alone. The current column is
    // kept; a grid without a current cell reports column -1, which max turns into 0.
    auto follow = [t, &ds] {
        if (ds.recNo() >= 0 && t->currentIndex().row() != ds.recNo())
            t->setCurrentIndex(t->model()->index(ds.recNo(), std::max(t->currentIndex().column(), 0)));
    };
    // A move raises one signal and a reloaded list the other, and the grid must follow both. The
    // grid is the context object, so the connections end with it.
    QObject::connect(&ds, &Dataset::currentChanged, t, follow);
    QObject::connect(&ds, &Dataset::rowsReset, t, follow);
}

} // namespace

TF_Stok::TF_Stok(QWidget* parent) : TF_Stok(Connection::main(), parent) {}

TF_Stok::TF_Stok(const QSqlDatabase& db, QWidget* parent) : KartForm(parent), m_db(db)
{
    setObjectName(QStringLiteral("F_Stok"));
    setWindowTitle(QStringLiteral("Stok İşlemler"));
    // Closing deletes the form, so it has to be created on the heap, and a pointer to it is dead
    // after the close.
    setAttribute(Qt::WA_DeleteOnClose);

    // Made first, because m_kart and m_yan are both handed the port. The lambda reads the page
    // controls when it is called and not now, which matters as kur hasn't created them yet.
    m_port = std::make_unique<FormPort>(this, &fields(), [this](const QString& alan) {
        focusCardField(alan, PageControl1, PageControl2);
    });
    // Rights are the card's own (the new-card exemption), so the form sets
    // no rights code of its own.
    m_kart = std::make_unique<StokKart>(ds(), db, *m_port,
                                        StokKartAyarlari::oku(db, Session::instance().AktifKullanici),
                                        [this](const QString& baslik, const Decimal& deger) {
                                            return hesapMakinesi(baslik, deger, this);
                                        });
    // Has to exist before kur: the side pages put their grid models straight on the datasets that
    // m_yan owns.
    m_yan = std::make_unique<StokYanListeler>(ds(), db, *m_port);
    nav()->setDataSourceCaption(QStringLiteral("Stok"));

    kur();
    // Lookups take the room the layout gives them, not their longest name.
    for (QComboBox* c : findChildren<QComboBox*>()) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(5);
    }
    // Filled ahead of baglantilar, so each lookup has its entries by the time it is bound and
    // shows the card's value.
    lookuplariYenile();
    m_kart->open();
    m_yan->open();
    limitTextLengths();
    // These can be typed while a card is new. On a saved card the opening balance is changed
    // through stokDevirDegistir, which the movements page asks for.
    fields().setInsertOnly({QStringLiteral("STOKKODU"), QStringLiteral("MIKTAR"), QStringLiteral("DEVIR_MIKTAR"),
                            QStringLiteral("DEVIRALISFIYATI")});
    baglantilar();
    sayfalariKur();
    // The card read before the pages were joined: they take it now, so the
    // movements page shows the first card's movements without a move first.
    bildir();
    PageControl2->setCurrentIndex(0);
    // The form starts on the stock list, index 3. The handler connected in baglantilar runs on
    // this change and settles the print button. durumUygula below can still bring the card page
    // forward, when the card's state hides the other pages.
    PageControl1->setCurrentIndex(3);
    durumUygula();
    goruntule();
}

TF_Stok::~TF_Stok()
{
    // The card's dataset outlives this part of the form (it is the base's):
    // it must not call back into the rules and lists going now.
    disconnect(&ds(), nullptr, this, nullptr);
    // Reset here and not left to member order, so the side lists go while the port and the card's
    // rules they were built with still exist.
    m_yan.reset();
}

// Builds the four body pages. Tab 0 gets the whole card now; tabs 1 to 3 get empty containers,
// kept in m_sayfalar under their own tab index, which sayfalariKur fills at the end of the
// constructor's work. The index is used all over the form for printing, hiding and page changes,
// so a tab put in between would shift those numbers.
void TF_Stok::kur()
{
    PageControl1 = bodyPages();
    // The card page is the widest; it scrolls within its own page where the
    // window is narrower, so the other pages keep their own width.
    auto* kartKaydirma = new QScrollArea;
    kartKaydirma->setWidgetResizable(true);
    kartKaydirma->setFrameShape(QFrame::NoFrame);
    kartKaydirma->setFocusPolicy(Qt::NoFocus);
    kartKaydirma->setWidget(kartSayfasi());
    PageControl1->addTab(kartKaydirma, QStringLiteral(" &1 Stok Kartı"));
    const char* basliklar[] = {" &2 Stok Hareketleri", "&3 Genel Stok Hareket Listesi", "&4 Stok Liste"};
    for (int i = 1; i < 4; ++i) {
        auto* page = new QWidget;
        // Object names count from one, like the captions: tab 1 is "Sayfa2" and takes caption 0 of
        // the array, which has no entry for the card page.
        page->setObjectName(QStringLiteral("Sayfa%1").arg(i + 1));
        auto* v = new QVBoxLayout(page);
        v->setContentsMargins(0, 0, 0, 0);
        m_sayfalar[i] = page;
        PageControl1->addTab(page, QString::fromUtf8(basliklar[i - 1]));
    }
}

// Makes the "..." button that opens the editor of a definition list. The button and its form class
// go into m_tanimDugmeleri, from which lookuplariYenile and the menu registry's signal enable or
// disable it. The class name is captured by value, because the click comes long after this call
// has returned.
QPushButton* TF_Stok::tanimDugmesi(const QString& formClass)
{
    auto* b = new QPushButton(QStringLiteral("..."));
    // Without focus the button is skipped by Tab, and a click on it leaves the cursor in the field
    // being filled.
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedWidth(26);
    b->setToolTip(formClass);
    connect(b, &QPushButton::clicked, this, [formClass] {
        runAction([&] {
            // The opener is looked up at the click, so a form registered after the button was made
            // is found too. No opener means that nothing happens.
            if (const FormOpener open = formOpenerOf(formClass))
                open(MenuCall{.formClass = formClass});
        });
    });
    m_tanimDugmeleri.append({b, formClass});
    return b;
}

QWidget* TF_Stok::kartSayfasi()
{
    auto* page = new QWidget;
    auto* h = new QHBoxLayout(page);
    h->setContentsMargins(4, 4, 4, 4);
    // The three parts share the width as 9, 6 and 10 of 25: with 1000 pixels to divide, the card
    // gets 360, the prices 240 and the side pages 400, as far as their minimum widths allow.
    h->addWidget(kartKutusuKur(page), 9);
    h->addWidget(fiyatKutusuKur(page), 6);
    h->addWidget(yanSayfalariKur(page), 10);
    return page;
}

// Lays the card out on four columns: a caption and its control in 0 and 1, a second pair in 2 and
// 3. Rows whose captionRow call ends in 3 have no second pair. Row numbers are written out by
// hand, so a row put in between means renumbering those below it, the button row and the stretch
// row.
QGroupBox* TF_Stok::kartKutusuKur(QWidget* page)
{
    // ---- the card ----
    auto* kartKutusu = new QGroupBox(QStringLiteral("Stok Kartı"), page);
    auto* g = new QGridLayout(kartKutusu);
    g->setVerticalSpacing(4);
    // Makes a lookup that can be emptied. That takes the placeholder shown while nothing is
    // chosen, the event filter, and a place in m_secimsizler, which eventFilter checks;
    // tanimSayfasi does the same by hand for its two boxes. The barcode kind, the ÖTV state and
    // the lot and serial boxes are plain combos, so Delete doesn't clear them.
    auto secimsiz = [this](QComboBox* c) {
        c->setPlaceholderText(QStringLiteral("<Seçimsiz>"));
        c->installEventFilter(this);
        m_secimsizler.append(c);
        return c;
    };
    STOKKODU = new QLineEdit(kartKutusu);
    BtnKodUret = clickOnlyButton(QStringLiteral("&Stok Kodu Üret"), kartKutusu);
    captionRow(g, 0, 0, QStringLiteral("Stok Kodu :"), sideBySide({STOKKODU, BtnKodUret}, {1, 0}, 3), 3);
    STOKAD = captionedEdit(g, 1, 0, QStringLiteral("Stok Adı :"), kartKutusu, 3);
    URETISISTOKKODU = captionedEdit(g, 2, 0, QStringLiteral("Üretici Stok Kodu :"), kartKutusu, 3);
    BARKODTIPI = new QComboBox(kartKutusu);
    BARKODNO = new QLineEdit(kartKutusu);
    BtnBarkodUret = clickOnlyButton(QStringLiteral("&Barkod Üret"), kartKutusu);
    captionRow(g, 3, 0, QStringLiteral("Barkot Tipi / Kodu :"), sideBySide({BARKODTIPI, BARKODNO, BtnBarkodUret}, {1, 2, 0}, 3),
          3);
    ACIKLAMA = captionedEdit(g, 4, 0, QStringLiteral("Açıklama :"), kartKutusu, 3);
    BIRIM = secimsiz(new QComboBox(kartKutusu));
    captionRow(g, 5, 0, QStringLiteral("Birim:"), sideBySide({BIRIM, tanimDugmesi(QStringLiteral("TF_Stok_Birimleri"))}, {1}, 3));
    auto* durumKutusu = new QGroupBox(QStringLiteral("Stok Durum"), kartKutusu);
    AKTIF = new QButtonGroup(durumKutusu);
    {
        auto* dh = new QHBoxLayout(durumKutusu);
        dh->setContentsMargins(6, 0, 6, 0);
        auto* aktif = new QRadioButton(QStringLiteral("Aktif"), durumKutusu);
        auto* pasif = new QRadioButton(QStringLiteral("Pasif"), durumKutusu);
        // The ids carry the meaning: the group is bound to the AKTIF field as a whole, with 1 for
        // "Aktif" and 0 for "Pasif".
        AKTIF->addButton(aktif, 1);
        AKTIF->addButton(pasif, 0);
        dh->addWidget(aktif);
        dh->addWidget(pasif);
    }
    // Covers rows 5 and 6 of the right half, which is why the two unit rows beside it keep to the
    // left half.
    g->addWidget(durumKutusu, 5, 2, 2, 2);
    BIRIM2 = secimsiz(new QComboBox(kartKutusu));
    BCARPAN2 = sayiKutusu(kartKutusu);
    BCARPAN2->setFixedWidth(78);
    captionRow(g, 6, 0, QStringLiteral("Birim 2 / Çarpan :"), sideBySide({BIRIM2, BCARPAN2}, {1, 0}, 3));
    BIRIM3 = secimsiz(new QComboBox(kartKutusu));
    BCARPAN3 = sayiKutusu(kartKutusu);
    BCARPAN3->setFixedWidth(78);
    captionRow(g, 7, 0, QStringLiteral("Birim 3 / Çarpan :"), sideBySide({BIRIM3, BCARPAN3}, {1, 0}, 3));
    KDV = secimsiz(new QComboBox(kartKutusu));
    captionRow(g, 8, 0, QStringLiteral("KDV Oranı :"), sideBySide({KDV, tanimDugmesi(QStringLiteral("TF_Kdv_Gruplar"))}, {1}, 3));
    KDVDAHIL = new QCheckBox(kartKutusu);
    captionRow(g, 7, 2, QStringLiteral("KDV Dahil :"), KDVDAHIL);
    PARABIRIMI = secimsiz(new QComboBox(kartKutusu));
    captionRow(g, 8, 2, QStringLiteral("Para Birimi :"), PARABIRIMI);
    OTVTIPI = new QComboBox(kartKutusu);
    captionRow(g, 9, 0, QStringLiteral("ÖTV Durum :"), OTVTIPI);
    OTVORAN = sayiKutusu(kartKutusu);
    captionRow(g, 9, 2, QStringLiteral("ÖTV Oran :"), OTVORAN);
    OTVBIRIM = secimsiz(new QComboBox(kartKutusu));
    captionRow(g, 10, 0, QStringLiteral("ÖTV Birim :"), OTVBIRIM);
    OTV_KODU = secimsiz(new QComboBox(kartKutusu));
    captionRow(g, 10, 2, QStringLiteral("ÖTV Kodu:"), OTV_KODU);
    STOK_BIRIM_ID = secimsiz(new QComboBox(kartKutusu));
    captionRow(g, 11, 0, QStringLiteral("Resmi Birim :"), STOK_BIRIM_ID);
    STOK_TIPI = secimsiz(new QComboBox(kartKutusu));
    captionRow(g, 11, 2, QStringLiteral("Stok Tipi :"), STOK_TIPI);
    PARTINO_TAKIP = new QComboBox(kartKutusu);
    captionRow(g, 12, 0, QStringLiteral("Parti && Lot"), PARTINO_TAKIP);
    SERINO_TAKIP = new QComboBox(kartKutusu);
    captionRow(g, 12, 2, QStringLiteral("Serino Takip"), SERINO_TAKIP);
    EKSIYE_DUSMESIN = secimsiz(new QComboBox(kartKutusu));
    captionRow(g, 13, 0, QStringLiteral("Eksiye Düşmesin :"), EKSIYE_DUSMESIN);
    RENK = captionedEdit(g, 13, 2, QStringLiteral("Renk :"), kartKutusu);
    RAFNO = secimsiz(new QComboBox(kartKutusu));
    captionRow(g, 14, 0, QStringLiteral("Raf Numarası :"), sideBySide({RAFNO, tanimDugmesi(QStringLiteral("TF_Stok_Raf"))}, {1}, 3));
    DEPO = secimsiz(new QComboBox(kartKutusu));
    captionRow(g, 14, 2, QStringLiteral("Varsayılan Depo :"), sideBySide({DEPO, tanimDugmesi(QStringLiteral("TF_Depo"))}, {1}, 3));
    BtnKopyala = clickOnlyButton(QStringLiteral("Stok &Kopyala"), kartKutusu);
    BtnYeniKart = clickOnlyButton(QStringLiteral("Yeni Stok Kartı (F2)"), kartKutusu);
    BtnBarkodDokum = clickOnlyButton(QStringLiteral("Stok Barkod Döküm"), kartKutusu);
    BtnKareBarkod = clickOnlyButton(QStringLiteral("Kare&Barkod"), kartKutusu);
    auto* alt = new QHBoxLayout;
    alt->addWidget(BtnBarkodDokum);
    alt->addWidget(BtnKareBarkod);
    alt->addStretch(1);
    alt->addWidget(BtnYeniKart);
    alt->addWidget(BtnKopyala);
    g->addLayout(alt, 15, 0, 1, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    // Row 16 is empty and takes the spare height, which keeps the rows above together at the top.
    // It must stay below the last used row.
    g->setRowStretch(16, 1);
    // The card's lists take the width their entries need, not that of their
    // longest entry, so the three columns fit the window.
    for (QComboBox* c : kartKutusu->findChildren<QComboBox*>()) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(6);
    }
    return kartKutusu;
}

// Mixes two kinds of box. Those from sayiKutusu are bound to fields in baglantilar; those from
// gosterge are listed in m_gostergeler there and written by goruntule. A new box needs an entry in
// one of the two places, or it stays empty.
QGroupBox* TF_Stok::fiyatKutusuKur(QWidget* page)
{
    // ---- prices ----
    auto* fiyatKutusu = new QGroupBox(QStringLiteral("Fiyat Bilgileri"), page);
    auto* f = new QGridLayout(fiyatKutusu);
    f->setVerticalSpacing(4);
    for (int i = 0; i < 3; ++i) {
        SATISFIYATI[i] = sayiKutusu(fiyatKutusu);
        captionRow(f, i, 0, QStringLiteral("Satış Fiyatı %1 :").arg(i + 1), SATISFIYATI[i]);
    }
    ESKSATISFIYAT = gosterge(fiyatKutusu);
    captionRow(f, 3, 0, QStringLiteral("Eski Satış Fiyatı :"), ESKSATISFIYAT);
    FIYATDEGISIMTARIHI = gosterge(fiyatKutusu, false);
    captionRow(f, 4, 0, QStringLiteral("Fiyat Değişim Tarihi :"), FIYATDEGISIMTARIHI);
    ALISFIYATI = sayiKutusu(fiyatKutusu);
    captionRow(f, 5, 0, QStringLiteral("Alış Fiyatı :"), ALISFIYATI);
    SONALISTARIHI = gosterge(fiyatKutusu, false);
    captionRow(f, 6, 0, QStringLiteral("Son Alış Tarihi :"), SONALISTARIHI);
    // The two dates are read whole, not their last characters.
    for (QLineEdit* tarih : {FIYATDEGISIMTARIHI, SONALISTARIHI})
        wideEnoughFor(tarih, QStringLiteral("00/00/0000"));
    ALISISKONTOSU = sayiKutusu(fiyatKutusu);
    captionRow(f, 7, 0, QStringLiteral("Alış İskontosu :"), ALISISKONTOSU);
    SATISISKONTOSU = sayiKutusu(fiyatKutusu);
    captionRow(f, 8, 0, QStringLiteral("Satış İskontosu :"), SATISISKONTOSU);
    MALIYETORT = gosterge(fiyatKutusu);
    captionRow(f, 9, 0, QStringLiteral("Maliyet ORT"), MALIYETORT);
    MALIYETLIFO = gosterge(fiyatKutusu);
    captionRow(f, 10, 0, QStringLiteral("Maliyet LİFO"), MALIYETLIFO);
    MALIYETFIFO = gosterge(fiyatKutusu);
    captionRow(f, 11, 0, QStringLiteral("Maliyet FIFO"), MALIYETFIFO);
    EK_MALIYET = sayiKutusu(fiyatKutusu);
    captionRow(f, 12, 0, QStringLiteral("Ek Maliyet :"), EK_MALIYET);
    DEVIR_MIKTAR = sayiKutusu(fiyatKutusu);
    captionRow(f, 13, 0, QStringLiteral("Devir Miktar :"), DEVIR_MIKTAR);
    DEVIRALISFIYATI = sayiKutusu(fiyatKutusu);
    captionRow(f, 14, 0, QStringLiteral("Devir Birim Alış Fiyatı:"), DEVIRALISFIYATI);
    f->setColumnStretch(1, 1);
    f->setRowStretch(15, 1);
    return fiyatKutusu;
}

QTabWidget* TF_Stok::yanSayfalariKur(QWidget* page)
{
    // ---- the side pages ----
    PageControl2 = new QTabWidget(page);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    // A side page wider than the room beside the card scrolls inside its
    // tab instead of widening the card past a 1366-pixel screen.
    auto kaydirilir = [](QWidget* sayfa) {
        auto* alan = new QScrollArea;
        // The area takes ownership of the page, and the tab widget then takes the area. With the
        // resizable flag the page grows with the tab; without it the page would keep its own size
        // in a corner.
        alan->setWidget(sayfa);
        alan->setWidgetResizable(true);
        alan->setFrameShape(QFrame::NoFrame);
        return alan;
    };
    PageControl2->addTab(adetSayfasi(), QStringLiteral("Adet Bilgileri"));
    PageControl2->addTab(kaydirilir(fiyatSayfasi()), QStringLiteral("Özel Fiyatlar"));
    PageControl2->addTab(kaydirilir(muadilSayfasi()), QStringLiteral("Muadil Stoklar"));
    PageControl2->addTab(kaydirilir(tanimSayfasi()), QStringLiteral("Özel Tanımlar"));
    PageControl2->addTab(kaydirilir(parcaNoSayfasi()), QStringLiteral("Üretici Parça No"));
    // The five captions scroll where the room beside the card is narrower
    // than they are (a 1366-pixel screen), rather than widening the card.
    PageControl2->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 6px; }"));
    PageControl2->setUsesScrollButtons(true);
    return PageControl2;
}

QWidget* TF_Stok::adetSayfasi()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* g = new QGridLayout;
    g->setVerticalSpacing(4);
    MIKTAR = sayiKutusu(page);
    captionRow(g, 0, 0, QStringLiteral("Mevcut Miktar :"), MIKTAR);
    TOPGIREN = gosterge(page);
    captionRow(g, 1, 0, QStringLiteral("Toplam Giren Miktar :"), TOPGIREN);
    TOPCIKAN = gosterge(page);
    captionRow(g, 2, 0, QStringLiteral("Toplam Çıkan Miktar :"), TOPCIKAN);
    // Not in m_gostergeler: goruntule works this value out from the two totals above instead of
    // reading it from a field.
    MIKTARKALAN = gosterge(page);
    captionRow(g, 3, 0, QStringLiteral("Kalan Miktar :"), MIKTARKALAN);
    ZORUNLUMIKTAR = sayiKutusu(page);
    captionRow(g, 4, 0, QStringLiteral("Zorunlu Miktar :"), ZORUNLUMIKTAR);
    MINMIKTAR = sayiKutusu(page);
    captionRow(g, 0, 2, QStringLiteral("Minimum Miktar :"), MINMIKTAR);
    MAXMIKTAR = sayiKutusu(page);
    captionRow(g, 1, 2, QStringLiteral("Maximum Miktar :"), MAXMIKTAR);
    ALISSIFARIS = gosterge(page);
    captionRow(g, 2, 2, QStringLiteral("Alış Sipariş :"), ALISSIFARIS);
    SATISSIFARIS = gosterge(page);
    captionRow(g, 3, 2, QStringLiteral("Satış Sipariş :"), SATISSIFARIS);
    REZERVE = gosterge(page);
    captionRow(g, 4, 2, QStringLiteral("Rezervasyon :"), REZERVE);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    v->addLayout(g);
    auto* model = new DatasetGridModel(&m_yan->depoToplamlari(), this);
    model->setColumns({{QStringLiteral("DEPOADI"), QStringLiteral("Depo Adı")},
                       {QStringLiteral("MIKTAR"), QStringLiteral("Miktar")},
                       {QStringLiteral("RAFADI"), QStringLiteral("Raf No")}});
    model->setDecimalRange(QStringLiteral("MIKTAR"), 0, 3);
    GridDepolar = grid(page, model);
    GridDepolar->setColumnWidth(0, 160);
    GridDepolar->setColumnWidth(1, 110);
    v->addWidget(GridDepolar, 1);
    return page;
}

QWidget* TF_Stok::fiyatSayfasi()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* kutu = new QGroupBox(QStringLiteral("Stok Özel Fiyatları"), page);
    auto* kv = new QVBoxLayout(kutu);
    auto* filtre = new QHBoxLayout;
    // Takes digits with at most one point or comma, and an empty box as well: "12", "12,5" and
    // ".5" pass, "1.2.3" and "-3" don't. The filter gets the text as typed, with either separator.
    auto* sayilar = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*([.,][0-9]*)?")), this);
    EditEn = new QLineEdit(kutu);
    EditBoy = new QLineEdit(kutu);
    EditYukseklik = new QLineEdit(kutu);
    const std::pair<const char*, QLineEdit*> filtreler[] = {
        {"En ", EditEn}, {"Boy ", EditBoy}, {"Yükseklik", EditYukseklik}};
    for (const auto& [caption, edit] : filtreler) {
        edit->setValidator(sayilar);
        edit->setMaximumWidth(90);
        auto* l = new QLabel(QString::fromUtf8(caption), kutu);
        l->setBuddy(edit);
        filtre->addWidget(l);
        filtre->addWidget(edit);
    }
    filtre->addStretch(1);
    kv->addLayout(filtre);

    auto* model = new DatasetGridModel(&m_yan->fiyatlar(), this);
    model->setColumns({{QStringLiteral("X"), QStringLiteral("En")},
                       {QStringLiteral("Y"), QStringLiteral("Boy")},
                       {QStringLiteral("Z"), QStringLiteral("Yükseklik")},
                       {QStringLiteral("FIYAT"), QStringLiteral("Fiyat")},
                       {QStringLiteral("MALIYET"), QStringLiteral("Maliyet")}});
    for (const char* alan : {"X", "Y", "Z"})
        model->setDecimalRange(QLatin1String(alan), 0, 4);
    model->setDecimalRange(QStringLiteral("FIYAT"), 2, 2);
    model->setDecimalRange(QStringLiteral("MALIYET"), 2, 2);
    // The false makes this the one side grid that can be typed in. Its row is then saved or
    // dropped with "Kaydet" and "İptal" below it, apart from the card's own save.
    GridFiyatlar = grid(kutu, model, false);
    GridFiyatlar->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    kv->addWidget(GridFiyatlar, 1);

    auto* dugmeler = new QGridLayout;
    BtnFiyatEkle = clickOnlyButton(QStringLiteral("Özel Fiyat Ekle"), kutu);
    BtnFiyatCikar = clickOnlyButton(QStringLiteral("Özel Fiyat Çıkar"), kutu);
    BtnFiyatKaydet = clickOnlyButton(QStringLiteral("Kaydet"), kutu);
    BtnFiyatIptal = clickOnlyButton(QStringLiteral("İptal"), kutu);
    BtnTopluFiyatSil = clickOnlyButton(QStringLiteral("Toplu Özel Fiyat Sil"), kutu);
    BtnFiyatKopyala = clickOnlyButton(QStringLiteral("Fiyat Kopyala"), kutu);
    BtnFiyatDegistir = clickOnlyButton(QStringLiteral("Fiyat Değiştir"), kutu);
    BtnMaliyetDegistir = clickOnlyButton(QStringLiteral("Maliyet Değiştir"), kutu);
    dugmeler->addWidget(BtnFiyatEkle, 0, 0);
    dugmeler->addWidget(BtnFiyatCikar, 0, 1);
    dugmeler->addWidget(BtnFiyatKaydet, 0, 2);
    dugmeler->addWidget(BtnFiyatIptal, 0, 3);
    dugmeler->addWidget(BtnFiyatKopyala, 1, 0);
    dugmeler->addWidget(BtnFiyatDegistir, 1, 1);
    dugmeler->addWidget(BtnMaliyetDegistir, 1, 2);
    dugmeler->addWidget(BtnTopluFiyatSil, 1, 3);
    kv->addLayout(dugmeler);
    v->addWidget(kutu);
    return page;
}

QWidget* TF_Stok::muadilSayfasi()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* model = new DatasetGridModel(&m_yan->muadiller(), this);
    model->setColumns({{QStringLiteral("SIRA"), QStringLiteral("Sira")},
                       {QStringLiteral("MUADIL"), QStringLiteral("Stok Kodu")},
                       {QStringLiteral("STOKAD"), QStringLiteral("Stok Adi")}});
    GridMuadiller = grid(page, model);
    GridMuadiller->setColumnWidth(0, 50);
    GridMuadiller->setColumnWidth(1, 140);
    v->addWidget(GridMuadiller, 1);
    BtnMuadilEkle = clickOnlyButton(QStringLiteral("Muadil Ekle "), page);
    BtnMuadilCikar = clickOnlyButton(QStringLiteral("Muadil Çıkar"), page);
    dugmeSatiri(v, {BtnMuadilEkle, BtnMuadilCikar});
    return page;
}

QWidget* TF_Stok::tanimSayfasi()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* g = new QGridLayout;
    g->setVerticalSpacing(4);
    URETICIKODU = new QComboBox(page);
    STOKGURUBU = new QComboBox(page);
    for (QComboBox* c : {URETICIKODU, STOKGURUBU}) {
        c->setPlaceholderText(QStringLiteral("<Seçimsiz>"));
        c->installEventFilter(this);
        m_secimsizler.append(c);
    }
    captionRow(g, 0, 0, QStringLiteral("Üretici Kodu :"),
          sideBySide({URETICIKODU, tanimDugmesi(QStringLiteral("TF_Uretici_Firma"))}, {1}, 3), 3);
    captionRow(g, 1, 0, QStringLiteral("Stok Grubu :"),
          sideBySide({STOKGURUBU, tanimDugmesi(QStringLiteral("TF_Stok_Gruplari"))}, {1}, 3), 3);
    for (int i = 0; i < 4; ++i) {
        // A free value, or one of the list's (Alt+Down opens the list).
        OZELKOD[i] = new QComboBox(page);
        OZELKOD[i]->setEditable(true);
        // NoInsert stops Enter from adding the typed text to this box's list. A new code gets
        // there when the afterPost handler in baglantilar fills the list again.
        OZELKOD[i]->setInsertPolicy(QComboBox::NoInsert);
        OZELKOD[i]->lineEdit()->setMaxLength(15);
        // Four boxes in two rows of two: i / 2 picks the row and (i % 2) * 2 the caption's column.
        // For i = 3 that is row 3, column 2, with the caption "Özel Kod 4".
        captionRow(g, 2 + i / 2, (i % 2) * 2, QStringLiteral("Özel Kod %1 :").arg(i + 1), OZELKOD[i]);
    }
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    v->addLayout(g);

    auto* model = new DatasetGridModel(&m_yan->partiler(), this);
    model->setColumns({{QStringLiteral("PARTINO"), QStringLiteral("Parti & Lot")},
                       {QStringLiteral("URETIM_TARIHI"), QStringLiteral("Üretim Tarihi")},
                       {QStringLiteral("SON_KULLANIM_TARIHI"), QStringLiteral("Son Kul. Tarihi")},
                       {QStringLiteral("ADET"), QStringLiteral("Adet")}});
    model->setDecimalRange(QStringLiteral("ADET"), 0, 3);
    GridPartiler = grid(page, model);
    GridPartiler->setColumnWidth(0, 130);
    v->addWidget(GridPartiler, 1);
    BtnPartiDuzenle = clickOnlyButton(QStringLiteral("Parti Lot Düzenle"), page);
    BtnPartiBarkod = clickOnlyButton(QStringLiteral("Parti Lot Barkod Döküm"), page);
    // Both buttons wait for their actions: setLotEditor and setLotLabelPrint enable them once
    // sayfalariKur has handed those over.
    BtnPartiDuzenle->setEnabled(false);
    BtnPartiBarkod->setEnabled(false);
    dugmeSatiri(v, {BtnPartiDuzenle, BtnPartiBarkod});
    return page;
}

QWidget* TF_Stok::parcaNoSayfasi()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* model = new DatasetGridModel(&m_yan->parcaNolari(), this);
    model->setColumns({{QStringLiteral("PARCA_NO"), QStringLiteral("Üretici Parça No")}});
    GridParcaNolari = grid(page, model);
    v->addWidget(GridParcaNolari, 1);
    BtnParcaNoEkle = clickOnlyButton(QStringLiteral("Üretici Parça No Ekle "), page);
    BtnParcaNoCikar = clickOnlyButton(QStringLiteral("Üretici Parça No Çıkar"), page);
    dugmeSatiri(v, {BtnParcaNoEkle, BtnParcaNoCikar});
    return page;
}

// Reads the lookup lists again and fills their boxes. It runs in the constructor, on each
// FormActivate and whenever StockListEvents reports a changed definition list, so it has to work
// at any moment, also while a card is being edited.
void TF_Stok::lookuplariYenile()
{
    const QSqlDatabase& db = m_db;
    const Choices birimler = lookup(db, Lookup::Units);
    for (QComboBox* c : {BIRIM, BIRIM2, BIRIM3, OTVBIRIM})
        fillLookup(c, birimler);
    fillLookup(BARKODTIPI, lookup(db, Lookup::BarcodeKinds));
    fillLookup(KDV, lookup(db, Lookup::VatGroups));
    fillLookup(PARABIRIMI, lookup(db, Lookup::Currencies));
    fillLookup(OTV_KODU, lookup(db, Lookup::SpecialTaxCodes));
    fillLookup(EKSIYE_DUSMESIN, lookup(db, Lookup::YesNo));
    fillLookup(STOK_BIRIM_ID, lookup(db, Lookup::StockUnitNames));
    fillLookup(STOK_TIPI, lookup(db, Lookup::StockKinds));
    fillLookup(RAFNO, lookup(db, Lookup::Shelves));
    // A user kept to his own warehouse is offered only that one.
    const OturumAyarlari& oturum = Session::instance().Ayarlar;
    bool kendiDepoVar = false;
    // An empty or non-numeric warehouse setting leaves kendiDepoVar false, and the full list is
    // used. With OturumDepo "3" and DigerDepolarIslem 2 the box offers warehouse 3 alone; with
    // another rule value it offers them all.
    const int kendiDepo = oturum.OturumDepo.trimmed().toInt(&kendiDepoVar);
    fillLookup(DEPO, kendiDepoVar && oturum.DigerDepolarIslem == 2 ? lookup(db, Lookup::Warehouse, {kendiDepo})
                                                                   : lookup(db, Lookup::Warehouses));
    fillLookup(URETICIKODU, lookup(db, Lookup::Manufacturers));
    fillLookup(STOKGURUBU, lookup(db, Lookup::StockGroups));
    for (int i = 0; i < 4; ++i)
        fillLookup(OZELKOD[i], lookup(db, {Lookup::StockSpecialCodes, i + 1}));
    // A fixed list: the numbers are the keys bound to OTVTIPI and the texts are for display, so a
    // text may be reworded while its number has to stay.
    fillLookup(OTVTIPI, {{0, QStringLiteral("ÖTV YOK")}, {1, QStringLiteral("MİKTARDAN")},
                         {2, QStringLiteral("TUTARDAN")}});
    for (QComboBox* c : {PARTINO_TAKIP, SERINO_TAKIP})
        fillLookup(c, {{0, QStringLiteral("Yok ")}, {1, QStringLiteral("Var")}});
    // A button whose form isn't registered is disabled. The same loop runs in baglantilar when the
    // registry changes.
    for (const auto& [b, formClass] : m_tanimDugmeleri)
        b->setEnabled(isFormRegistered(formClass));
    // The boxes have new entries now, so the card's values are set against them again.
    fields().refresh();
}

// Binds the boxes to their fields, lists the read-only ones and connects buttons and dataset
// events. It needs the widgets from kur and both m_kart and m_yan. It must run once: a second call
// would double the connections and the handlers added with +=, and each click would then act
// twice.
void TF_Stok::baglantilar()
{
    FieldBinder& f = fields();
    const std::pair<QLineEdit*, const char*> satirlar[] = {
        {STOKKODU, "STOKKODU"}, {STOKAD, "STOKAD"}, {URETISISTOKKODU, "URETISISTOKKODU"},
        {BARKODNO, "BARKODNO"}, {ACIKLAMA, "ACIKLAMA"}, {BCARPAN2, "BCARPAN2"}, {BCARPAN3, "BCARPAN3"},
        {OTVORAN, "OTVORAN"}, {RENK, "RENK"}, {SATISFIYATI[0], "SATISFIYATI1"}, {SATISFIYATI[1], "SATISFIYATI2"},
        {SATISFIYATI[2], "SATISFIYATI3"}, {ALISFIYATI, "ALISFIYATI"}, {ALISISKONTOSU, "ALISISKONTOSU"},
        {SATISISKONTOSU, "SATISISKONTOSU"}, {EK_MALIYET, "EK_MALIYET"}, {DEVIR_MIKTAR, "DEVIR_MIKTAR"},
        {DEVIRALISFIYATI, "DEVIRALISFIYATI"}, {MIKTAR, "MIKTAR"}, {ZORUNLUMIKTAR, "ZORUNLUMIKTAR"},
        {MINMIKTAR, "MINMIKTAR"}, {MAXMIKTAR, "MAXMIKTAR"}};
    for (const auto& [edit, alan] : satirlar)
        f.bind(edit, QLatin1String(alan));
    // Prices, costs, discounts and quantities as the card shows them.
    const std::tuple<const char*, int, int> ondaliklar[] = {
        {"SATISFIYATI1", 2, 6}, {"SATISFIYATI2", 2, 6}, {"SATISFIYATI3", 2, 6}, {"ALISFIYATI", 2, 2},
        {"DEVIRALISFIYATI", 2, 6}, {"EK_MALIYET", 2, 4}, {"MIKTAR", 0, 3}, {"DEVIR_MIKTAR", 0, 3},
        {"ZORUNLUMIKTAR", 0, 3}, {"MINMIKTAR", 0, 3}, {"MAXMIKTAR", 0, 3}, {"BCARPAN2", 0, 6},
        {"BCARPAN3", 0, 6}, {"OTVORAN", 0, 4}};
    // The numbers are the fewest and the most decimals shown. With 2 and 6 a price of 1.5 gets two
    // decimals, while 1.23456 keeps its five.
    for (const auto& [alan, en, enCok] : ondaliklar)
        f.setDecimals(QLatin1String(alan), en, enCok);
    // Discounts read "% 05", "% 12.5".
    for (const char* alan : {"ALISISKONTOSU", "SATISISKONTOSU"})
        f.setDecimals(QLatin1String(alan), 0, 4, QStringLiteral("% "), 2);
    const std::pair<QComboBox*, const char*> secimler[] = {
        {BARKODTIPI, "BARKODTIPI"}, {BIRIM, "BIRIM"}, {BIRIM2, "BIRIM2"}, {BIRIM3, "BIRIM3"}, {KDV, "KDV"},
        {PARABIRIMI, "PARABIRIMI"}, {OTVTIPI, "OTVTIPI"}, {OTVBIRIM, "OTVBIRIM"}, {OTV_KODU, "OTV_KODU"},
        {STOK_BIRIM_ID, "STOK_BIRIM_ID"}, {STOK_TIPI, "STOK_TIPI"}, {PARTINO_TAKIP, "PARTINO_TAKIP"},
        {SERINO_TAKIP, "SERINO_TAKIP"}, {EKSIYE_DUSMESIN, "EKSIYE_DUSMESIN"}, {RAFNO, "RAFNO"}, {DEPO, "DEPO"},
        {URETICIKODU, "URETICIKODU"}, {STOKGURUBU, "STOKGURUBU"}};
    for (const auto& [combo, alan] : secimler)
        f.bind(combo, QLatin1String(alan));
    for (int i = 0; i < 4; ++i)
        f.bind(OZELKOD[i], QStringLiteral("OZELKOD%1").arg(i + 1));
    f.bind(AKTIF, QStringLiteral("AKTIF"));
    f.bind(KDVDAHIL, QStringLiteral("KDVDAHIL"));

    // The read-only boxes with the field each one shows and its fewest and most decimals. A -1
    // marks a date, which goruntule writes as day, month and year.
    m_gostergeler = {{ESKSATISFIYAT, QStringLiteral("ESKSATISFIYAT"), 2, 6},
                     {FIYATDEGISIMTARIHI, QStringLiteral("FIYATDEGISIMTARIHI"), -1, -1},
                     {SONALISTARIHI, QStringLiteral("SONALISTARIHI"), -1, -1},
                     {MALIYETORT, QStringLiteral("MALIYETORT"), 2, 4},
                     {MALIYETLIFO, QStringLiteral("MALIYETLIFO"), 2, 2},
                     {MALIYETFIFO, QStringLiteral("MALIYETFIFO"), 2, 2},
                     {TOPGIREN, QStringLiteral("TOPGIREN"), 0, 3},
                     {TOPCIKAN, QStringLiteral("TOPCIKAN"), 0, 3},
                     {ALISSIFARIS, QStringLiteral("ALISSIFARIS"), 0, 3},
                     {SATISSIFARIS, QStringLiteral("SATISSIFARIS"), 0, 3},
                     {REZERVE, QStringLiteral("REZERVE"), 0, 3}};

    // Turns an action into a slot that runs it inside runAction, so an error in it is reported
    // there instead of leaving the slot. The action is copied into the returned lambda, because
    // the argument is gone by the time of the click.
    auto calistir = [this](auto fn) { return [this, fn] { runAction([&] { fn(); }); }; };
    wireCardButtons({.generateCode = BtnKodUret}, {.generateCode = [this] { m_kart->stokKoduUret(); }});
    connect(BtnBarkodUret, &QPushButton::clicked, this, calistir([this] {
                m_kart->barkodUret();
                fields().refresh();
            }));
    connect(BtnKopyala, &QPushButton::clicked, this, calistir([this] {
                // The page change has to come before the copy. It fires the currentChanged handler
                // further down, which calls izniKaldir; after kopyala that would end the new
                // card's exemption at once.
                PageControl1->setCurrentIndex(0);
                m_kart->kopyala();
            }));
    connect(BtnYeniKart, &QPushButton::clicked, this, calistir([this] { yeniKartF2(); }));

    StokYanListeler& y = *m_yan;
    connect(BtnFiyatEkle, &QPushButton::clicked, this, calistir([this, &y] {
                y.fiyatEkle();
                GridFiyatlar->setFocus();
            }));
    connect(BtnFiyatCikar, &QPushButton::clicked, this, calistir([&y] { y.fiyatCikar(); }));
    connect(BtnFiyatKaydet, &QPushButton::clicked, this, calistir([&y] { y.fiyatKaydet(); }));
    connect(BtnFiyatIptal, &QPushButton::clicked, this, calistir([&y] { y.fiyatIptal(); }));
    connect(BtnTopluFiyatSil, &QPushButton::clicked, this, calistir([&y] { y.topluFiyatSil(); }));
    connect(BtnFiyatKopyala, &QPushButton::clicked, this, calistir([&y] { y.fiyatKopyala(); }));
    connect(BtnFiyatDegistir, &QPushButton::clicked, this, calistir([&y] { y.fiyatDegistir(); }));
    connect(BtnMaliyetDegistir, &QPushButton::clicked, this, calistir([&y] { y.maliyetDegistir(); }));
    connect(BtnMuadilEkle, &QPushButton::clicked, this, calistir([&y] { y.muadilEkle(); }));
    connect(BtnMuadilCikar, &QPushButton::clicked, this, calistir([&y] { y.muadilCikar(); }));
    connect(BtnParcaNoEkle, &QPushButton::clicked, this, calistir([&y] { y.parcaNoEkle(); }));
    connect(BtnParcaNoCikar, &QPushButton::clicked, this, calistir([&y] { y.parcaNoCikar(); }));
    connect(BtnPartiDuzenle, &QPushButton::clicked, this, calistir([this] {
                // With no card the code is empty and the editor isn't opened. The lots are read
                // again afterwards, as the editor may have changed them.
                const QString kod = currentStock();
                if (m_partiDuzenle && !kod.isEmpty()) {
                    m_partiDuzenle(kod);
                    m_yan->partiler().refresh();
                }
            }));
    connect(BtnPartiBarkod, &QPushButton::clicked, this, calistir([this] {
                const QString kod = currentStock();
                if (m_partiBarkod && !kod.isEmpty())
                    m_partiBarkod(kod);
            }));
    for (QLineEdit* e : {EditEn, EditBoy, EditYukseklik}) {
        // Runs at each keystroke in one of the three boxes and passes all three texts, so the
        // sizes narrow the list together.
        connect(e, &QLineEdit::textChanged, this, [this] {
            runAction([this] { m_yan->boyutFiltresi(EditEn->text(), EditBoy->text(), EditYukseklik->text()); });
        });
    }
    izle(GridFiyatlar, y.fiyatlar());
    izle(GridMuadiller, y.muadiller());
    izle(GridPartiler, y.partiler());
    izle(GridParcaNolari, y.parcaNolari());
    izle(GridDepolar, y.depoToplamlari());
    // The price list has an edit state of its own, which changes without a change in the card's,
    // so its buttons follow its signals too.
    connect(&y.fiyatlar(), &Dataset::stateChanged, this, [this] { fiyatDurumu(); });
    connect(&y.fiyatlar(), &Dataset::rowsReset, this, [this] { fiyatDurumu(); });

    // The card's state, its rows and its fields.
    connect(&ds(), &Dataset::stateChanged, this, [this](Dataset::State durum) {
        // A new card has no warehouse totals, prices or lots of its own: the
        // lists of the card shown before it go as it begins, not once its
        // code is given.
        if (durum == Dataset::State::Insert)
            m_yan->yenile();
        durumUygula();
        goruntule();
    });
    // A move can bring another card, and so can the reload below: both show its figures and report
    // its code. rowChanged concerns the card already shown, so it renews the figures alone.
    connect(&ds(), &Dataset::currentChanged, this, [this] {
        goruntule();
        bildir();
    });
    connect(&ds(), &Dataset::rowsReset, this, [this] {
        goruntule();
        bildir();
    });
    connect(&ds(), &Dataset::rowChanged, this, [this] { goruntule(); });
    // Covers a code typed or generated on the card, which changes without a move. The handler
    // doesn't look at which field changed, so cardChanged can come many times with the same code,
    // and whoever listens must cope with that.
    ds().onFieldChange += [this](Dataset&, int) { bildir(); };
    ds().afterPost += [this](Dataset&) {
        // A special code typed on the card may have joined its list.
        for (int i = 0; i < 4; ++i)
            fillLookup(OZELKOD[i], lookup(m_db, {Lookup::StockSpecialCodes, i + 1}));
        // The lists were emptied as the insert began; this loads those of the card now saved.
        // After an ordinary change it simply renews them.
        m_yan->yenile();
    };
    ds().afterRefresh += [this](Dataset&) { m_yan->yenile(); };
    // A new card dropped gives the card shown before it back, with its lists.
    ds().afterCancel += [this](Dataset&) { m_yan->yenile(); };

    // Another page ends the change-right exemption of a card just inserted.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        m_kart->izniKaldir();
        yazdirEtiketi();
    });
    connect(&MenuRegistryEvents::instance(), &MenuRegistryEvents::changed, this, [this] {
        for (const auto& [b, formClass] : m_tanimDugmeleri)
            b->setEnabled(isFormRegistered(formClass));
    });
}

// Turns the flags of StokKart::durum into what can be clicked and seen. The constructor calls it
// once, and after that each state change of the card's dataset does.
void TF_Stok::durumUygula()
{
    const StokKart::Durum d = m_kart->durum();
    BtnKodUret->setEnabled(d.kodDuzenlenir);
    BtnBarkodUret->setEnabled(d.barkodUret);
    BtnYeniKart->setEnabled(d.yeniKart);
    BtnKopyala->setEnabled(d.kopyala);
    // The card is brought forward before the loop hides the other tabs; hiding the current tab
    // first would leave the choice of the next page to QTabWidget.
    if (!d.sayfalarGorunur && PageControl1->currentIndex() != 0)
        PageControl1->setCurrentIndex(0);
    for (int i = 1; i < PageControl1->count(); ++i)
        PageControl1->setTabVisible(i, d.sayfalarGorunur);
    // The lists beside a card not saved yet have nothing to show.
    for (QPushButton* b : {BtnMuadilEkle, BtnMuadilCikar, BtnParcaNoEkle, BtnParcaNoCikar, BtnTopluFiyatSil,
                           BtnFiyatKopyala, BtnFiyatDegistir, BtnMaliyetDegistir})
        b->setEnabled(d.sayfalarGorunur);
    // The price row buttons depend on the price list's edit state as well as on the card, so they
    // are set apart from the list above.
    fiyatDurumu();
}

// Two opposite pairs: "Kaydet" and "İptal" work while a price row is being edited, "Ekle" and
// "Çıkar" while none is and a card is there to take the price. With no edit and no card all four
// are off.
void TF_Stok::fiyatDurumu()
{
    const bool yaziliyor = m_yan->fiyatlar().isEditing();
    const bool kartVar = m_kart->durum().sayfalarGorunur && !ds().isEmpty();
    BtnFiyatEkle->setEnabled(!yaziliyor && kartVar);
    BtnFiyatCikar->setEnabled(!yaziliyor && kartVar);
    BtnFiyatKaydet->setEnabled(yaziliyor);
    BtnFiyatIptal->setEnabled(yaziliyor);
}

void TF_Stok::goruntule()
{
    const bool var = ds().isActive() && !ds().isEmpty();
    // A box is written on each pass even when there is nothing to show: with no card or a null
    // value the text stays empty, which clears the figure left by the card shown before.
    for (const Gosterge& g : m_gostergeler) {
        QString metin;
        if (var && !ds().isNull(g.field)) {
            if (g.decimals < 0)
                metin = ds().dateTime(g.field).toString(QStringLiteral("dd/MM/yyyy"));
            else
                metin = DatasetGridModel::formatRange(ds().decimal(g.field), g.decimals, g.maxDecimals);
        }
        g.edit->setText(metin);
    }
    // What is left is what came in less what went out: 120 in and 45.5 out give 74.5, with up to
    // three decimals. Without a card the box is empty and not 0.
    MIKTARKALAN->setText(var ? DatasetGridModel::formatRange(ds().decimal(QStringLiteral("TOPGIREN"))
                                                                 - ds().decimal(QStringLiteral("TOPCIKAN")),
                                                             0, 3)
                             : QString());
}

// Reports the current stock code, or an empty one when there is no card. The flag stops recursion:
// a listener that touches the card's dataset raises the same events, which would lead back here
// before the first signal has been dealt with.
void TF_Stok::bildir()
{
    if (m_bildiriyor)
        return;
    m_bildiriyor = true;
    emit cardChanged(currentStock());
    m_bildiriyor = false;
}

QString TF_Stok::currentStock() const
{
    // The cast is needed because ds() is called on a form that isn't const; the function reads the
    // card and changes nothing. An empty result means no card, and callers such as the lot buttons
    // test for it.
    auto& d = const_cast<TF_Stok*>(this)->ds();
    if (!d.isActive() || d.isEmpty())
        return {};
    return d.text(QStringLiteral("STOKKODU")).trimmed();
}

QWidget* TF_Stok::pageContainer(int index) const
{
    // Knows the three pages that sayfalariKur fills. The card page and an index out of range give
    // nullptr, so a caller with a computed index has to test the result.
    return index >= 1 && index <= 3 ? m_sayfalar[index] : nullptr;
}

void TF_Stok::setPagePrint(int index, std::function<void()> print)
{
    // Another index is ignored. An empty function takes printing away from a page, and the button
    // is settled at once, as that page may be the one in view.
    if (index >= 1 && index <= 3)
        m_yazdir[index] = std::move(print);
    yazdirEtiketi();
}

void TF_Stok::yazdirEtiketi()
{
    // The bar offers "Yazdır" only on a page F9 prints.
    const int page = PageControl1->currentIndex();
    // The range test stands before the array access, which keeps out the card page as well as the
    // -1 that a tab widget without tabs reports.
    nav()->setButtonVisible(TDBLabel::Yazdir, page >= 1 && page <= 3 && bool(m_yazdir[page]));
}

void TF_Stok::setLotEditor(std::function<void(const QString&)> edit)
{
    m_partiDuzenle = std::move(edit);
    // An empty function takes the action away and disables the button again.
    BtnPartiDuzenle->setEnabled(bool(m_partiDuzenle));
}

void TF_Stok::setLotLabelPrint(std::function<void(const QString&)> print)
{
    m_partiBarkod = std::move(print);
    BtnPartiBarkod->setEnabled(bool(m_partiBarkod));
}

void TF_Stok::yeniKartF2()
{
    // Page first, card second, for the same reason as in the copy button: a page change ends the
    // exemption of a new card.
    if (PageControl1->currentIndex() != 0)
        PageControl1->setCurrentIndex(0);
    m_kart->yeniF2();
}

void TF_Stok::FormActivate()
{
    // The request leads to one of three results: newRecord begins a card, a key goes to the card
    // with that code, and neither leaves the current card in place. The warehouse filter and the
    // lookups are renewed in all three.
    const OpenRequest request = takeRequest();
    // The user's own warehouse narrows the stock list; under rule 2 it
    // cannot be widened.
    const OturumAyarlari& oturum = Session::instance().Ayarlar;
    if (!oturum.OturumDepo.trimmed().isEmpty() && m_liste)
        runAction([&] { m_liste->setDepoFilter(oturum.OturumDepo.trimmed().toInt(), oturum.DigerDepolarIslem == 2); });
    // The filter, the lookups and the request each have a runAction of their own, so a failure in
    // one doesn't keep the next from being done.
    runAction([this] { lookuplariYenile(); });
    if (!request.newRecord) {
        m_kart->izniKaldir();
        // A card being edited isn't left for another one; the requested code is then passed over.
        if (!request.key.isEmpty() && !ds().isEditing())
            runAction([&] { ds().locate(QStringLiteral("STOKKODU"), request.key); });
        return;
    }
    if (PageControl1->currentIndex() != 0)
        PageControl1->setCurrentIndex(0);
    // A refused new card (no add right) still leaves the card window open.
    runAction([this] {
        // A card already being added or changed is kept and simply shown on its page.
        if (!ds().isEditing())
            m_kart->yeni();
    });
}

// F8: lets the user choose a stock and goes to its card. The change-right exemption ends even when
// the choice is cancelled, and it is ended again after the move to the chosen card.
void TF_Stok::stokBul()
{
    const auto secilen = Pickers::pick<stock::StockPicker>();
    m_kart->izniKaldir();
    if (!secilen || secilen->satirlar.empty())
        return;
    // An edit in progress has to be settled before locate moves the dataset off the row.
    ds().checkBrowseMode();
    ds().locate(QStringLiteral("STOKKODU"), secilen->ilk().STOKKODU);
    // From the general list or the stock list, 2 and 3, the form turns to the movements of the
    // chosen stock. The card page and the movements page already show that stock, so they stay in
    // view.
    if (PageControl1->currentIndex() >= 2)
        PageControl1->setCurrentIndex(1);
    m_kart->izniKaldir();
}

bool TF_Stok::formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers)
{
    // Alt+Down in a special code drops its list down (the key filter would
    // take it for a move to the next field).
    if (key == Qt::Key_Down && modifiers == Qt::AltModifier) {
        for (QComboBox* c : OZELKOD) {
            // The focus of an editable combo sits on the line edit inside it, so the combo is
            // asked whether it contains the focused widget. The second test covers a combo that
            // holds the focus itself.
            if (c->isAncestorOf(focusWidget()) || c == focusWidget()) {
                c->showPopup();
                return true;
            }
        }
    }
    return false;
}

// F2 has two meanings: with a price row being edited it saves that row, otherwise it begins a new
// card. So a half-typed price is never left behind by starting a card with this key. F2 with a
// modifier is passed on.
bool TF_Stok::formKeyBeforeBar(int key, Qt::KeyboardModifiers modifiers)
{
    if (key != Qt::Key_F2 || modifiers != Qt::NoModifier)
        return false;
    if (m_yan->fiyatlar().isEditing()) {
        m_yan->fiyatKaydet();
        return true;
    }
    yeniKartF2();
    return true;
}

bool TF_Stok::formKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers != Qt::NoModifier)
        return false;
    if (key == Qt::Key_F8) {
        stokBul();
        return true;
    }
    if (key == Qt::Key_F9) {
        const int page = PageControl1->currentIndex();
        // The same test as in yazdirEtiketi, so F9 prints on the pages where the bar offers
        // "Yazdır". The two have to be kept in step.
        if (page >= 1 && page <= 3 && m_yazdir[page])
            m_yazdir[page]();
        // True even where there is nothing to print, so F9 counts as handled on the card page too.
        return true;
    }
    return false;
}

bool TF_Stok::eventFilter(QObject* watched, QEvent* event)
{
    // Delete empties a lookup that shows "<Seçimsiz>" when empty.
    if (event->type() == QEvent::KeyPress) {
        auto* combo = qobject_cast<QComboBox*>(watched);
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Backspace works like Delete. Membership in m_secimsizler is checked, so a filtered
        // widget outside that list keeps its normal keys.
        if (combo && m_secimsizler.contains(combo) && (key == Qt::Key_Delete || key == Qt::Key_Backspace)) {
            const QString alan = fields().fieldOf(combo);
            if (!alan.isEmpty() && ds().isActive() && !ds().isEmpty()) {
                runAction([&] {
                    // The dataset has to be in edit before a value is cleared, and edit is also
                    // where the change right is asked. The boxes are then read again, so the
                    // placeholder appears.
                    if (!ds().isEditing())
                        ds().edit();
                    ds().clearValue(alan);
                    fields().refresh();
                });
            }
            // The key is taken even when there was nothing to clear, for instance with no card
            // open.
            return true;
        }
    }
    return KartForm::eventFilter(watched, event);
}

} // namespace darvo

namespace darvo {

// Fills the containers made in kur with the movements page, the general list and the stock list,
// and connects their signals. The pages don't change the card themselves: they ask by signal, and
// the lambdas here move or reload the dataset, open another form or start a picker. It needs the
// lot buttons of tanimSayfasi and runs once, from the constructor.
void TF_Stok::sayfalariKur()
{
    // The movements page's filters want more than a laptop's work area
    // beside the side bar; the page scrolls sideways within itself there.
    auto* hareketKaydirma = new QScrollArea(pageContainer(1));
    hareketKaydirma->setWidgetResizable(true);
    hareketKaydirma->setFrameShape(QFrame::NoFrame);
    hareketKaydirma->setFocusPolicy(Qt::NoFocus);
    // Made without a parent, since setWidget below hands the page to the scroll area, which itself
    // belongs to the container.
    m_hareketler = new StokHareketSayfasi(m_db);
    hareketKaydirma->setWidget(m_hareketler);
    pageContainer(1)->layout()->addWidget(hareketKaydirma);
    m_liste = new StokListeSayfasi(m_db, pageContainer(3));
    pageContainer(3)->layout()->addWidget(m_liste);
    setPagePrint(1, [this] { m_hareketler->print(); });
    setPagePrint(3, [this] { m_liste->print(); });

    connect(this, &TF_Stok::cardChanged, m_hareketler, [this](const QString& kod) {
        runAction([&] { m_hareketler->setStock(kod); });
    });
    // A cost run or a new opening changed what the card shows.
    connect(m_hareketler, &StokHareketSayfasi::stockChanged, this, [this] {
        runAction([this] {
            // The code is asked for after the reload, so the page gets the stock of the row the
            // dataset stands on then.
            ds().refresh();
            m_hareketler->setStock(currentStock());
        });
    });
    connect(m_hareketler, &StokHareketSayfasi::openingBalanceRequested, this, [this](const QString& kod) {
        runAction([&] {
            // Both outcomes end in a reload of the card and its movements, so the screen agrees
            // with the database after a failure as well. The error is thrown on for the
            // surrounding runAction to report.
            try {
                stokDevirDegistir(m_db, kod, *m_port);
            } catch (...) {
                ds().refresh();
                m_hareketler->setStock(kod);
                throw;
            }
            ds().refresh();
            m_hareketler->setStock(kod);
        });
    });
    // A movement's document, through the registry: a form not registered
    // yet opens nothing.
    const auto belgeAc = [](const QString& formClass, const QString& key) {
        if (const FormOpener open = formOpenerOf(formClass)) {
            MenuCall call;
            call.formClass = formClass;
            // The key comes as text. A whole number such as "1024" becomes call.number; with other
            // text the number keeps its default, and the form opens without being given the key.
            bool ok = false;
            const int n = key.toInt(&ok);
            if (ok)
                call.number = n;
            open(call);
        }
    };
    // A stock slip opens on its number with the card's line selected.
    connect(m_hareketler, &StokHareketSayfasi::openDocument, this,
            [belgeAc](const QString& formClass, const QString& key, const QString& stockCode) {
                // stokFisiniAc has the first try, and its false means that it didn't open the
                // document, which then goes through the registry. belgeAc is captured by copy,
                // since it is a local of this function.
                if (!stokFisiniAc(formClass, key, stockCode))
                    belgeAc(formClass, key);
            });
    // The general list scrolls within its page where the window is narrow.
    auto* genelKaydirma = new QScrollArea(pageContainer(2));
    genelKaydirma->setWidgetResizable(true);
    genelKaydirma->setFrameShape(QFrame::NoFrame);
    genelKaydirma->setFocusPolicy(Qt::NoFocus);
    m_genel = new GenelStokHareketSayfasi(m_db);
    genelKaydirma->setWidget(m_genel);
    pageContainer(2)->layout()->addWidget(genelKaydirma);
    setPagePrint(2, [this] { m_genel->print(); });
    connect(m_genel, &GenelStokHareketSayfasi::openDocument, this, [belgeAc](const QString& formClass, const QString& key) {
        if (!stokFisiniAc(formClass, key))
            belgeAc(formClass, key);
    });
    // The criteria open on the card's stock: its code is the range's both ends.
    connect(m_hareketler, &StokHareketSayfasi::profitAnalysisRequested, this, [](const QString& kod) {
        // The report kind travels in number, under the name given in paramName, and the stock code
        // in key.
        if (const FormOpener open = formOpenerOf(QStringLiteral("TF_Stok_Kriter")))
            open(MenuCall{.formClass = QStringLiteral("TF_Stok_Kriter"), .number = 1, .key = kod,
                          .paramName = QStringLiteral("RaporTipi"), .caption = QStringLiteral("Stok Kar/Zarar Analiz"),
                          .modal = true});
    });
    connect(m_liste, &StokListeSayfasi::stockChosen, this, [this](const QString& kod) {
        runAction([&] {
            // The edit is settled before the move, as in stokBul. The page changes only when the
            // code was found; a stock missing from the card's dataset leaves the list in view.
            ds().checkBrowseMode();
            if (ds().locate(QStringLiteral("STOKKODU"), kod))
                PageControl1->setCurrentIndex(1);
        });
    });
    connect(m_liste, &StokListeSayfasi::priceLookupRequested, this, [](const QString& kod) {
        Pickers::pick<stock::PricePicker>({kod});
    });
    connect(m_liste, &StokListeSayfasi::reportRequested, this,
            [](const QString& dialogClass, int raporTipi, const QString& caption) {
                if (const FormOpener open = formOpenerOf(dialogClass))
                    open(MenuCall{.formClass = dialogClass, .number = raporTipi,
                                  .paramName = QStringLiteral("RaporTipi"), .caption = caption, .modal = true});
            });

    // A definition list changed in its editor: the card's lookups and the
    // pages' lists follow.
    connect(&stock::StockListEvents::instance(), &stock::StockListEvents::changed, this, [this] {
        runAction([this] {
            lookuplariYenile();
            m_hareketler->refreshLookups();
            m_liste->refreshLookups();
            m_genel->refreshLookups();
        });
    });

    setLotEditor([this](const QString& kod) {
        Pickers::pick<stock::LotPicker>({kod, 1});
        m_yan->partiler().refresh(); // lots may have been defined or deleted, chosen or not
    });
    setLotLabelPrint([this](const QString& kod) {
        Dataset& lots = m_yan->partiler();
        // With no lots an empty text is passed, and not nullopt as "Stok Barkod Döküm" does below,
        // so the two calls stay distinct for stokEtiketiYazdir.
        const std::optional<QString> lot = lots.isActive() && !lots.isEmpty()
                                               ? std::optional<QString>(lots.text(QStringLiteral("PARTINO")))
                                               : std::optional<QString>(QString());
        stock::stokEtiketiYazdir(m_db, kod, ds().text(QStringLiteral("BARKODNO")), lot, this);
    });
    connect(BtnBarkodDokum, &QPushButton::clicked, this, [this] {
        runAction([this] {
            stock::stokEtiketiYazdir(m_db, currentStock(), ds().text(QStringLiteral("BARKODNO")), std::nullopt, this);
        });
    });
    connect(BtnKareBarkod, &QPushButton::clicked, this, [this] {
        // The dialog lives until the end of the slot, so its text can still be read after exec has
        // returned. A cancelled dialog leaves the card untouched.
        TF_KARE_BARKOD d(this);
        if (d.exec() == QDialog::Accepted)
            runAction([&] { kareBarkodKaydet(d.metin()); });
    });
}

void TF_Stok::kareBarkodKaydet(const QString& metin)
{
    // The limit is read from the dataset's own description of the field, so a column of another
    // length needs no change here. With a length of 20, a text of 21 characters gets the warning,
    // and the card isn't even put into edit.
    const int uzunluk = ds().fields()[ds().fieldIndex(QStringLiteral("BARKODNO"))].length;
    if (metin.size() > uzunluk) {
        uyariGoster(QStringLiteral("Barkod en fazla %1 karakter olabilir.").arg(uzunluk));
        return;
    }
    if (!ds().isEditing())
        ds().edit(); // the change right, asked by the card
    // The value goes into the dataset and nothing is posted here: the card stays in edit until the
    // user saves or cancels it.
    ds().setValue(QStringLiteral("BARKODNO"), metin);
}

} // namespace darvo
