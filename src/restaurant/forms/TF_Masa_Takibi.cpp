/*
 * Runs the table screen: the table buttons, the menu grids by group, and the bill of the selected
 * table with its actions. m_secili is the selected table, 0 for none, and m_adisyon is the copy of
 * its open bill on the screen, whose key the bill actions use. An action asks for the right,
 * writes to the database and then has the screen read again, by masaKontrol for one table or by
 * yenile for all of them after a transfer. Refusals by the bill rules become warnings, and the
 * actions run inside runAction.
 */
#include "restaurant/forms/TF_Masa_Takibi.h"

#include "accounts/AccountLookups.h"
#include "core/Pickers.h"
#include "core/Rights.h"
#include "core/Settings.h"
#include "db/Formats.h"
#include "report/ValueFormat.h"
#include "restaurant/AdisyonFisi.h"
#include "restaurant/forms/MasaDugmesi.h"
#include "restaurant/forms/TF_Adisyon_Onay.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"
#include "ui/HesapMakinesi.h"
#include "ui/InputQuery.h"
#include "ui/LookupCombo.h"
#include "ui/MessageBoxes.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>

namespace darvo {

using namespace restaurant;

namespace {

const QString MasaHakki = QStringLiteral("a093");
// Tables in one row; the placing in masaAlani and the arrow steps in okla must use the same
// number.
constexpr int Sutun = 7;
constexpr int DugmeYuksekligi = 44;

// The cell can be selected but not edited, and the table owns it once it is passed to setItem.
QTableWidgetItem* hucre(const QString& metin, bool sayi = false)
{
    auto* h = new QTableWidgetItem(metin);
    h->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (sayi)
        h->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return h;
}

// Column 1 takes the spare width, so at least two captions are needed. fisPaneli turns the widths
// round for its own grid.
QTableWidget* tablo(const QStringList& basliklar, QWidget* parent)
{
    auto* t = new QTableWidget(0, int(basliklar.size()), parent);
    t->setHorizontalHeaderLabels(basliklar);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->setVisible(false);
    // Rows a finger can hit.
    t->verticalHeader()->setDefaultSectionSize(34);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    t->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab leaves the grid for the next control.
    t->setTabKeyNavigation(false);
    return t;
}

QPushButton* buyukDugme(const QString& baslik, QWidget* parent)
{
    auto* b = new QPushButton(baslik, parent);
    b->setMinimumHeight(DugmeYuksekligi);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setAutoDefault(false);
    return b;
}

// The refusals of the bill rules are told and end the action.
template <class F>
void kuralla(F&& is)
{
    // Only AdisyonHatasi is caught; other exceptions go on to the runAction around the action. The
    // caller continues after a refusal, so a masaKontrol that follows shows the stored state in
    // both cases.
    try {
        is();
    } catch (const AdisyonHatasi& e) {
        uyariGoster(e.mesaj());
    }
}

} // namespace

TF_Masa_Takibi::TF_Masa_Takibi(const QSqlDatabase& db, QWidget* parent)
    : ToolPage(QStringLiteral("F_Masa_Takibi"), QStringLiteral("Masa Takibi"), parent), m_db(db)
{
    // The page is deleted when it closes, and the clock timer, being a member, goes with it.
    setAttribute(Qt::WA_DeleteOnClose);
    kur();
}

TF_Masa_Takibi::~TF_Masa_Takibi() = default;

// The parts are made in the order Tab goes through them: the top row, the
// tables, the group buttons and menu grids, the bill, the F-key buttons.
void TF_Masa_Takibi::kur()
{
    auto* sag = new QVBoxLayout;
    // Must come before fisPaneli, because it sets m_kalin, the bold font that the total uses
    // there.
    QHBoxLayout* ust = ustSatir();
    QWidget* masalar = masaAlani();
    sag->addLayout(menuAlani(), 5);
    sag->addWidget(fisPaneli(), 4);
    sag->addLayout(fDugmeleri());

    auto* govde = new QHBoxLayout;
    govde->addWidget(masalar, 9);
    govde->addLayout(sag, 11);

    auto* ana = new QVBoxLayout(this);
    ana->setContentsMargins(4, 4, 4, 4);
    ana->setSpacing(4);
    ana->addLayout(ust);
    ana->addLayout(govde, 1);

    // Before any table is selected Tab reaches the first one.
    m_masalar.constFirst()->setFocusPolicy(Qt::StrongFocus);

    m_saatZamanlayici.setInterval(1000);
    connect(&m_saatZamanlayici, &QTimer::timeout, this, &TF_Masa_Takibi::saatiYaz);
    m_saatZamanlayici.start();
    // The first tick comes only after a second, so the clock is written once right away.
    saatiYaz();

    // Only the first group is read now; the others are filled when their tab is first shown.
    sekmeDoldur(1);
    yenile();
    // yenile leaves the bill panel alone while no table is selected, so the empty panel is set
    // here.
    adisyonGoster();
}

QPushButton* TF_Masa_Takibi::eylemDugmesi(const QString& baslik, std::function<void()> eylem)
{
    auto* b = buyukDugme(baslik, this);
    // The action is moved into the connection, which keeps it for as long as the button lives.
    connect(b, &QPushButton::clicked, this, [this, eylem = std::move(eylem)] { runAction(eylem); });
    return b;
}

QHBoxLayout* TF_Masa_Takibi::ustSatir()
{
    auto* yenileDugme = eylemDugmesi(QStringLiteral("Yenile"), [this] { yenile(); });
    yenileDugme->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    yenileDugme->setMinimumWidth(110);
    // The boxes the waiter only reads.
    const auto okunanKutu = [this](const QString& ad) {
        auto* k = new QLineEdit(this);
        k->setObjectName(ad);
        k->setReadOnly(true);
        // Keeps the box out of the Tab order and stops a touch from taking the focus from the
        // table buttons.
        k->setFocusPolicy(Qt::NoFocus);
        k->setMinimumHeight(DugmeYuksekligi - 8);
        return k;
    };
    m_seciliKutu = okunanKutu(QStringLiteral("Edit_Secili"));
    // Made from the font of this box, bold and two points larger, and used again for the clock and
    // the total.
    m_kalin = m_seciliKutu->font();
    m_kalin.setBold(true);
    m_kalin.setPointSize(m_kalin.pointSize() + 2);
    m_seciliKutu->setFont(m_kalin);
    // masaAc reads this text when it opens a bill, so a change applies to the bills opened after
    // it.
    m_seri = new QLineEdit(QStringLiteral("A"), this);
    m_seri->setObjectName(QStringLiteral("Edit_Seri"));
    m_seri->setMaxLength(2);
    m_seri->setFixedWidth(48);
    m_seri->setMinimumHeight(DugmeYuksekligi - 8);
    m_tarih = okunanKutu(QStringLiteral("Edit_Tarih"));
    m_tarih->setFixedWidth(100);
    m_saat = new QLabel(this);
    m_saat->setObjectName(QStringLiteral("Label_Saat"));
    m_saat->setFont(m_kalin);
    m_saat->setMinimumWidth(80);
    auto* ust = new QHBoxLayout;
    ust->addWidget(yenileDugme);
    ust->addWidget(m_seciliKutu, 1);
    ust->addWidget(new QLabel(QStringLiteral("Varsayılan Seri No :"), this));
    ust->addWidget(m_seri);
    ust->addWidget(new QLabel(QStringLiteral("Tarih ...  :"), this));
    ust->addWidget(m_tarih);
    ust->addWidget(m_saat);
    // A finger has no F12: the screen closes by its button too.
    auto* kapat = buyukDugme(QStringLiteral("Kapat"), this);
    kapat->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    kapat->setMinimumWidth(90);
    connect(kapat, &QPushButton::clicked, this, [this] { closeForm(this); });
    ust->addWidget(kapat);
    return ust;
}

// The 70 tables, ten rows of seven.
QWidget* TF_Masa_Takibi::masaAlani()
{
    auto* alan = new QWidget(this);
    alan->setObjectName(QStringLiteral("Panel_Masalar"));
    auto* izgara = new QGridLayout(alan);
    izgara->setContentsMargins(0, 0, 0, 0);
    izgara->setSpacing(3);
    const Settings ayarlar;
    for (int n = 1; n <= MasaSayisi; ++n) {
        auto* m = new MasaDugmesi(n, alan);
        m->setText(masaAdi(ayarlar, n));
        // Table n goes to row (n - 1) / 7 and column (n - 1) % 7: table 10 stands in row 1, column
        // 2, both counted from 0.
        izgara->addWidget(m, (n - 1) / Sutun, (n - 1) % Sutun);
        // One touch selects a table, and a touch on the selected one opens it. m_ilkDokunmaActi
        // tells the second half of a double click what the first did. Double-clicking table 5
        // while it is not selected, the first half selects it and leaves the flag false, so the
        // second half opens it. If it was selected already, the first half opens it and sets the
        // flag, and the second half only clears the flag.
        connect(m, &MasaDugmesi::dokunuldu, this, [this](int masa, bool cift) {
            runAction([&] {
                if (cift) {
                    // The second half of a double click opens what its
                    // first half selected, not a second time what it opened.
                    const bool acti = std::exchange(m_ilkDokunmaActi, false);
                    if (!acti && masa == m_secili)
                        masaAc(masa);
                    return;
                }
                // Compared before masaSec runs, which would make the two numbers equal.
                m_ilkDokunmaActi = masa == m_secili;
                if (m_ilkDokunmaActi)
                    masaAc(masa);
                else
                    masaSec(masa);
            });
        });
        connect(m, &MasaDugmesi::enter, this, [this](int masa) {
            runAction([&] {
                // The table is selected first because masaKontrol, called at the end of masaAc,
                // refreshes the bill panel only for the selected table.
                if (masa != m_secili)
                    masaSec(masa);
                masaAc(masa);
            });
        });
        connect(m, &MasaDugmesi::adDegistir, this, [this](int masa) { runAction([&] { masaAdiDegistir(masa); }); });
        connect(m, &MasaDugmesi::ok, this, [this](int masa, int dx, int dy) { runAction([&] { okla(masa, dx, dy); }); });
        // Appended in counting order, so table n is m_masalar[n - 1] throughout this class.
        m_masalar.append(m);
    }
    return alan;
}

// The menu: its group buttons over the item grids, the item buttons beside.
QVBoxLayout* TF_Masa_Takibi::menuAlani()
{
    // The tabs are chosen by big buttons, two rows of five, made before the
    // grids so that Tab reaches them first: ten captions on one tab bar
    // would be cut to a few letters.
    auto* grupIzgara = new QGridLayout;
    grupIzgara->setSpacing(3);
    auto* grupGrubu = new QButtonGroup(this);
    grupGrubu->setExclusive(true);
    const QStringList basliklar = sekmeBasliklari(m_db);
    for (int i = 0; i < SekmeSayisi; ++i) {
        // value gives an empty caption instead of reading past the end if there are fewer captions
        // than tabs.
        auto* g = buyukDugme(basliklar.value(i), this);
        g->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
        g->setCheckable(true);
        g->setChecked(i == 0);
        g->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding-left: 6px; }"
                                        "QPushButton:checked { background: #1e5aa8; color: white; font-weight: bold; }"));
        // The button's id is its tab index, which idClicked passes straight to setCurrentIndex.
        grupGrubu->addButton(g, i);
        // Five buttons to a row: index 7 lands in row 1, column 2.
        grupIzgara->addWidget(g, i / 5, i % 5);
        m_grupDugmeleri.append(g);
    }
    m_sekmeler = new QTabWidget(this);
    m_sekmeler->setObjectName(QStringLiteral("PageControl1"));
    m_sekmeler->setDocumentMode(true);
    m_sekmeler->tabBar()->hide();
    m_sekmeler->tabBar()->setFocusPolicy(Qt::NoFocus);
    m_sekmeler->setFocusProxy(nullptr);
    m_sekmeler->setFocusPolicy(Qt::NoFocus);
    for (int i = 0; i < SekmeSayisi; ++i) {
        auto* t = tablo({QStringLiteral("Stok Kodu"), QStringLiteral("Stok Adı "), QStringLiteral("Fiyat")}, m_sekmeler);
        t->setObjectName(QStringLiteral("DBGrid_Grup%1").arg(i + 1));
        // The row is not passed on; kalemEkle takes the current row of the current tab, which the
        // double click has just set.
        connect(t, &QTableWidget::cellDoubleClicked, this, [this] { runAction([this] { kalemEkle(false); }); });
        m_sekmeler->addTab(t, basliklar.value(i));
        m_kalemler.append(t);
        // One flag for each tab, false until sekmeDoldur has read its items.
        m_doldu.append(false);
    }
    connect(grupGrubu, &QButtonGroup::idClicked, m_sekmeler, &QTabWidget::setCurrentIndex);
    // Checks the button as well, so the buttons stay right when the tab is changed by code.
    // setChecked does not emit idClicked, so the two connections cannot chase each other. The
    // first addTab has already emitted its signal by now, which is why kur fills the first tab
    // itself.
    connect(m_sekmeler, &QTabWidget::currentChanged, this, [this](int i) {
        if (QPushButton* g = m_grupDugmeleri.value(i))
            g->setChecked(true);
        // Tab indices count from 0, the groups in sekmeDoldur from 1.
        runAction([&] { sekmeDoldur(i + 1); });
    });

    auto* yanDugmeler = new QVBoxLayout;
    yanDugmeler->addWidget(eylemDugmesi(QStringLiteral("Hesaba Ekle "), [this] { kalemEkle(false); }));
    yanDugmeler->addWidget(eylemDugmesi(QStringLiteral("İkram Yap"), [this] { kalemEkle(true); }));
    yanDugmeler->addWidget(eylemDugmesi(QStringLiteral("Masayı Aktar"), [this] { masayiAktar(); }));
    yanDugmeler->addWidget(eylemDugmesi(QStringLiteral("Ödenmezler"), [this] { odenmezler(); }));
    yanDugmeler->addStretch(1);
    auto* menuSatiri = new QHBoxLayout;
    menuSatiri->addWidget(m_sekmeler, 1);
    menuSatiri->addLayout(yanDugmeler);
    auto* alan = new QVBoxLayout;
    alan->addLayout(grupIzgara);
    alan->addLayout(menuSatiri, 1);
    return alan;
}

// The bill: its lines beside its total, number, discount, payment type and
// waiter.
QGroupBox* TF_Masa_Takibi::fisPaneli()
{
    auto* panel = new QGroupBox(QStringLiteral("Adisyon Bigisi ...... :"), this);
    panel->setObjectName(QStringLiteral("Panel_Adisyon"));
    m_satirlar = tablo({QStringLiteral("Adı"), QStringLiteral("Miktar")}, panel);
    m_satirlar->setObjectName(QStringLiteral("DBGrid_Adisyon"));
    // Here the name is column 0, so the widths set by tablo are turned round.
    m_satirlar->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_satirlar->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    const auto etiket = [panel](const QString& ad) {
        auto* e = new QLabel(panel);
        e->setObjectName(ad);
        return e;
    };
    m_toplam = etiket(QStringLiteral("Label_Toplam"));
    m_toplam->setFont(m_kalin);
    m_fisNo = etiket(QStringLiteral("Label_FisNo"));
    m_iskonto = etiket(QStringLiteral("Label_Iskonto"));
    const auto secim = [this, panel](const QString& ad, const Choices& secenekler, void (TF_Masa_Takibi::*degisti)()) {
        auto* k = new QComboBox(panel);
        k->setObjectName(ad);
        k->setMinimumHeight(36);
        fillLookup(k, secenekler);
        // activated comes only from a choice by the user; an index set by adisyonGoster does not
        // emit it.
        connect(k, &QComboBox::activated, this, [this, degisti] { runAction([&] { (this->*degisti)(); }); });
        return k;
    };
    Choices tipler;
    for (const auto& [tip, ad] : odemeTipleri(m_db))
        tipler.append({tip, ad});
    m_odemeTipi = secim(QStringLiteral("Combo_OdemeTipi"), tipler, &TF_Masa_Takibi::odemeTipiDegisti);
    // The blank entry at index 0 stands for no waiter: adisyonGoster selects it for a bill without
    // one, and garsonDegisti reads its null value as none.
    m_garson = secim(QStringLiteral("Combo_Garson"), Choices{{QVariant(), QString()}} + lookup(m_db, Lookup::ActivePersonnel),
                     &TF_Masa_Takibi::garsonDegisti);
    const QList<std::pair<QString, QWidget*>> satirlar{
        {QStringLiteral("Toplam Tutar.... : "), m_toplam}, {QStringLiteral("Fiş No:"), m_fisNo},
        {QStringLiteral("İskonto Ortan :"), m_iskonto},     {QStringLiteral("Ödeme Tipi :"), m_odemeTipi},
        {QStringLiteral("Garson :"), m_garson},
    };
    auto* bilgi = new QGridLayout;
    for (int i = 0; i < satirlar.size(); ++i) {
        bilgi->addWidget(new QLabel(satirlar[i].first, panel), i, 0);
        bilgi->addWidget(satirlar[i].second, i, 1);
    }
    // The empty row after the last field takes the spare height and keeps the fields at the top.
    bilgi->setRowStretch(int(satirlar.size()), 1);
    bilgi->setColumnStretch(1, 1);
    auto* yatay = new QHBoxLayout(panel);
    yatay->addWidget(m_satirlar, 3);
    yatay->addLayout(bilgi, 2);
    return panel;
}

QGridLayout* TF_Masa_Takibi::fDugmeleri()
{
    const QList<std::pair<QString, void (TF_Masa_Takibi::*)()>> eylemler{
        {QStringLiteral("Masa İptal (F3)"), &TF_Masa_Takibi::masaIptal},
        {QStringLiteral("Sipariş  İptal (F4)"), &TF_Masa_Takibi::siparisIptal},
        {QStringLiteral("Adet Değiştir  (F5)"), &TF_Masa_Takibi::adetDegistir},
        {QStringLiteral("Fiyat Değiştir (F6)"), &TF_Masa_Takibi::fiyatDegistir},
        {QStringLiteral("İskonto Yap (F7)"), &TF_Masa_Takibi::iskontoYap},
        {QStringLiteral("Ödeme Tipi  (F8)"), &TF_Masa_Takibi::odemeTipi},
        {QStringLiteral("Yazdır (F9)"), &TF_Masa_Takibi::yazdir},
    };
    auto* dugmeler = new QGridLayout;
    dugmeler->setSpacing(4);
    // Four buttons to a row: index 5, the payment type button, goes to row 1, column 1. bind_front
    // ties the member function to this window.
    for (int i = 0; i < eylemler.size(); ++i)
        dugmeler->addWidget(eylemDugmesi(eylemler[i].first, std::bind_front(eylemler[i].second, this)), i / 4, i % 4);
    return dugmeler;
}

void TF_Masa_Takibi::showEvent(QShowEvent* e)
{
    ToolPage::showEvent(e);
    // Without a selection the first table gets the focus, so the keyboard works from the start.
    // Once a table is selected, showing the page again leaves the focus where it was.
    if (m_secili == 0 && !m_masalar.isEmpty())
        m_masalar.constFirst()->setFocus();
}

QPushButton* TF_Masa_Takibi::dugme(const QString& baslik) const
{
    for (QPushButton* b : findChildren<QPushButton*>()) {
        // Table buttons are skipped because the user can rename a table, even to the caption of an
        // action.
        if (b->text() == baslik && !qobject_cast<MasaDugmesi*>(b))
            return b;
    }
    return nullptr;
}

void TF_Masa_Takibi::saatiYaz()
{
    const QDateTime simdi = QDateTime::currentDateTime();
    // Qt turns the empty QTime into midnight, so the current time of day does not get into the
    // date box. Written at each tick, the date also changes when the day does.
    m_tarih->setText(report::formatDateTime(QDateTime(simdi.date(), QTime())));
    m_saat->setText(simdi.time().toString(QStringLiteral("HH:mm:ss")));
}

void TF_Masa_Takibi::sekmeDoldur(int sekme)
{
    // A tab is read once only. Later visits return here, so menu changes made meanwhile appear
    // when the screen is next opened.
    if (sekme < 1 || sekme > SekmeSayisi || m_doldu[sekme - 1])
        return;
    QTableWidget* t = m_kalemler[sekme - 1];
    const QList<MenuKalemi> kalemler = sekmeKalemleri(m_db, sekme);
    t->setRowCount(int(kalemler.size()));
    for (int i = 0; i < kalemler.size(); ++i) {
        t->setItem(i, 0, hucre(kalemler[i].kod));
        t->setItem(i, 1, hucre(kalemler[i].ad));
        t->setItem(i, 2, hucre(tutarMetni(kalemler[i].fiyat), true));
    }
    if (!kalemler.isEmpty())
        t->setCurrentCell(0, 0);
    // Set last, so if reading the items throws, the tab still counts as unfilled and the next
    // visit tries again.
    m_doldu[sekme - 1] = true;
}

// ---- tables ----

void TF_Masa_Takibi::masaYaz(int masa, const MasaDurumu& d)
{
    m_masalar[masa - 1]->durumYaz(d.dolu(), d.acilis.time().toString(QStringLiteral("HH:mm")));
}

// Moves the selection to the table and loads its bill; a number outside the range is ignored.
// Selecting the same table again simply reads its bill afresh.
void TF_Masa_Takibi::masaSec(int masa)
{
    if (masa < 1 || masa > MasaSayisi)
        return;
    // With an earlier selection its mark is removed. On the first selection there is none, and the
    // Tab focus that kur gave to the first table is taken back instead.
    if (m_secili >= 1)
        m_masalar[m_secili - 1]->setSecili(false);
    else
        m_masalar.constFirst()->setFocusPolicy(Qt::ClickFocus);
    m_secili = masa;
    MasaDugmesi* m = m_masalar[masa - 1];
    m->setSecili(true);
    m->setFocus(Qt::OtherFocusReason);
    m_seciliKutu->setText(QStringLiteral("  ") + m->text());
    // m_secili has to be set by now, since masaKontrol stores and shows the bill only for the
    // selected table.
    masaKontrol(masa);
}

// Brings one table up to date from the database. Any table may be given, but m_adisyon and the
// bill panel change only when it is the selected one, so checking another table cannot replace the
// bill on the screen.
void TF_Masa_Takibi::masaKontrol(int masa)
{
    MasaDurumu d;
    if (const qint64 fis = acikAdisyon(m_db, masa)) {
        // The bill can disappear between the two reads. Then b is empty, d keeps its default
        // values, and the selected table loses its bill as if none had been found.
        const auto b = adisyonBilgisi(m_db, fis);
        if (b) {
            d.fisKey = b->key;
            d.fisNo = b->fisNo;
            d.acilis = b->tarih;
        }
        if (masa == m_secili)
            m_adisyon = b;
    } else if (masa == m_secili) {
        // An open bill key of 0 means that the table has none, so an old copy must not stay for
        // the actions to use.
        m_adisyon.reset();
    }
    masaYaz(masa, d);
    if (masa == m_secili)
        adisyonGoster();
}

// Redraws all the tables from a single query. Entry n - 1 of the list belongs to table n, so the
// list must hold an entry for each table.
void TF_Masa_Takibi::yenile()
{
    const QList<MasaDurumu> durumlar = masaDurumlari(m_db);
    for (int n = 1; n <= MasaSayisi; ++n)
        masaYaz(n, durumlar[n - 1]);
    if (m_secili >= 1) {
        const qint64 fis = durumlar[m_secili - 1].fisKey;
        // A key of 0 marks a table without an open bill, and the copy is then cleared rather than
        // kept.
        m_adisyon = fis ? adisyonBilgisi(m_db, fis) : std::nullopt;
        adisyonGoster();
    }
}

// Opens the approval dialog for an occupied table and a new bill for a free one. Only the second
// asks for a right here; the dialog asks for its own.
void TF_Masa_Takibi::masaAc(int masa)
{
    if (masa < 1 || masa > MasaSayisi)
        return;
    if (m_masalar[masa - 1]->dolu()) {
        // Occupied as the screen shows it: its bill in the approval dialog
        // (closed elsewhere meanwhile: the table just shows free).
        if (const qint64 fis = acikAdisyon(m_db, masa)) {
            TF_Adisyon_Onay onay(m_db, fis, this);
            onay.exec();
        }
        // Reached whatever was done in the dialog, and also when no open bill was found, so the
        // button and the panel show what the database now holds.
        masaKontrol(masa);
        return;
    }
    if (!checkRight(MasaHakki, hak::Ekle))
        return;
    // Free as the screen shows it. Opened on another workstation a moment
    // ago, the database refuses a second open bill: that is told and the
    // table's bill shown.
    kuralla([&] { yeniAdisyon(m_db, m_seri->text().trimmed(), QDateTime::currentDateTime(), std::nullopt, masa); });
    masaKontrol(masa);
}

// Turns an arrow step into a table number and selects that table; a step over the edge is dropped
// and does not wrap round.
void TF_Masa_Takibi::okla(int masa, int dx, int dy)
{
    // From table 9, row 1 and column 1, a step down gives row 2 and table 2 * 7 + 1 + 1 = 16. From
    // table 7 a step to the right would be column 7, which does not exist.
    const int satir = (masa - 1) / Sutun, sutun = (masa - 1) % Sutun;
    const int yeniSatir = satir + dy, yeniSutun = sutun + dx;
    // Rounded up, so that a last row that is not full still counts: with 70 tables (70 + 6) / 7
    // gives 10. The test on yeni then stops a step into a place without a table.
    const int satirlar = (MasaSayisi + Sutun - 1) / Sutun;
    if (yeniSutun < 0 || yeniSutun >= Sutun || yeniSatir < 0 || yeniSatir >= satirlar)
        return;
    const int yeni = yeniSatir * Sutun + yeniSutun + 1;
    if (yeni <= MasaSayisi)
        masaSec(yeni);
}

void TF_Masa_Takibi::masaAdiDegistir(int masa)
{
    if (masa < 1 || masa > MasaSayisi)
        return;
    if (!evetHayir(QStringLiteral("Masanın Adını Değiştirmek İstiyormusun?")))
        return;
    // The box starts with the default name, not the present one, so confirming it unchanged writes
    // the default name.
    const auto ad = InputQuery({QStringLiteral("İsin Değiştir"), QString::number(masa) + QStringLiteral(". Masa için İsim Girniz"),
                                varsayilanMasaAdi(masa)},
                               this);
    if (!ad)
        return;
    Settings ayarlar;
    masaAdiYaz(ayarlar, masa, *ad);
    MasaDugmesi* m = m_masalar[masa - 1];
    // Read back from the settings rather than taken from the typed text, so the button shows the
    // name it will have at the next start.
    m->setText(masaAdi(ayarlar, masa));
    // The box at the top repeats the name of the selected table, with the same two leading spaces
    // as in masaSec.
    if (masa == m_secili)
        m_seciliKutu->setText(QStringLiteral("  ") + m->text());
}

// ---- the bill ----

void TF_Masa_Takibi::adisyonGoster()
{
    // While this is set, odemeTipiDegisti and garsonDegisti return at once, so filling the boxes
    // can never write to the bill.
    m_yukleniyor = true;
    const AdisyonBilgisi b = m_adisyon.value_or(AdisyonBilgisi{});
    m_toplam->setText(m_adisyon ? tutarMetni(b.tutar) : QString());
    m_fisNo->setText(b.fisNo);
    m_iskonto->setText(m_adisyon ? iskontoOraniMetni(b.iskonto) : QString());
    // -1 leaves the box empty. It is used without a bill, and findData gives it too when the
    // bill's payment type is not in the list.
    m_odemeTipi->setCurrentIndex(m_adisyon ? m_odemeTipi->findData(b.odemeTipi) : -1);
    // A bill without a waiter shows the blank entry at index 0; a waiter who is not in the list of
    // active personnel gives -1 and an empty box.
    m_garson->setCurrentIndex(b.personel ? m_garson->findData(*b.personel) : 0);
    m_yukleniyor = false;
    satirlariGoster();
}

void TF_Masa_Takibi::satirlariGoster()
{
    // Taken before the row count changes, as removing rows can move the current one.
    const int satir = m_satirlar->currentRow();
    const QList<AdisyonSatiri> satirlar = m_adisyon ? m_adisyon->satirlar : QList<AdisyonSatiri>{};
    m_satirlar->setRowCount(int(satirlar.size()));
    for (int i = 0; i < satirlar.size(); ++i) {
        const auto& s = satirlar[i];
        m_satirlar->setItem(i, 0, hucre(s.ikram ? s.stokAdi + QStringLiteral(" (İkram)") : s.stokAdi));
        // seciliSatir reads the line's key from here, so each row must carry it in column 0.
        m_satirlar->item(i, 0)->setData(Qt::UserRole, s.key);
        m_satirlar->setItem(i, 1, hucre(plainNumber(s.miktar), true));
    }
    // Without a current row the last line is selected, otherwise the old row held within the new
    // range. With four lines, -1 gives row 3. After row 3 of four is deleted, qBound(0, 3, 2)
    // gives row 2.
    if (!satirlar.isEmpty())
        m_satirlar->setCurrentCell(qBound(0, satir < 0 ? int(satirlar.size()) - 1 : satir, int(satirlar.size()) - 1), 0);
}

// Tells the user when there is no bill and returns false. Actions on the whole bill use it;
// actions on a line test m_adisyon themselves and stay silent.
bool TF_Masa_Takibi::adisyonGerekli() const
{
    if (m_adisyon)
        return true;
    uyariGoster(QStringLiteral("Seçili masanın açık adisyonu yok."));
    return false;
}

// Gives the key of the current bill line, or nothing when no row is current.
std::optional<qint64> TF_Masa_Takibi::seciliSatir() const
{
    const int r = m_satirlar->currentRow();
    if (r < 0 || !m_satirlar->item(r, 0))
        return std::nullopt;
    return m_satirlar->item(r, 0)->data(Qt::UserRole).toLongLong();
}

void TF_Masa_Takibi::kalemEkle(bool ikram)
{
    // value gives null for a tab index of -1, and r then becomes -1 and ends the method.
    QTableWidget* t = m_kalemler.value(m_sekmeler->currentIndex());
    const int r = t ? t->currentRow() : -1;
    if (r < 0 || !t->item(r, 0))
        return;
    if (!checkRight(MasaHakki, hak::Ekle))
        return;
    // No open bill: the rules refuse the line and nothing is written.
    kuralla([&] { satirEkle(m_db, seciliAdisyon(), t->item(r, 0)->text(), ikram); });
    // Clearing the current cell makes satirlariGoster select the last line of the bill instead of
    // going back to the old one.
    m_satirlar->setCurrentCell(-1, -1);
    // masaKontrol uses the number to index m_masalar, so it must not be called with 0.
    if (m_secili >= 1)
        masaKontrol(m_secili);
}

void TF_Masa_Takibi::masaIptal()
{
    if (!adisyonGerekli() || !checkRight(MasaHakki, hak::Sil))
        return;
    // Asked only after the bill and the right are settled, so the question appears only when a yes
    // can be carried out.
    if (!evetHayir(QStringLiteral("Adisyon Fişi Silinecek!  Emin misiniz?")))
        return;
    adisyonSil(m_db, m_adisyon->key);
    // Finds no open bill for the table any more, which clears m_adisyon and the panel.
    masaKontrol(m_secili);
}

void TF_Masa_Takibi::siparisIptal()
{
    // The key is taken before the question is shown, so the line deleted is the one that was
    // current when the action began.
    const auto satir = seciliSatir();
    if (!m_adisyon || !satir || !checkRight(MasaHakki, hak::Sil))
        return;
    if (!evetHayir(QStringLiteral("Ürün Silinecek!  Emin misiniz?")))
        return;
    satirSil(m_db, *satir);
    masaKontrol(m_secili);
}

void TF_Masa_Takibi::adetDegistir()
{
    const auto satir = seciliSatir();
    if (!m_adisyon || !satir || !checkRight(MasaHakki, hak::Degistir))
        return;
    // The grid row can index satirlar because satirlariGoster fills both in the same order, one
    // row for each line.
    const Decimal eski = m_adisyon->satirlar[m_satirlar->currentRow()].miktar;
    const Decimal yeni = hesapMakinesi(QStringLiteral("Miktar"), eski, this);
    if (yeni == eski)
        return; // cancelled, or the same quantity
    kuralla([&] { miktarYaz(m_db, *satir, yeni); });
    masaKontrol(m_secili);
}

void TF_Masa_Takibi::fiyatDegistir()
{
    const auto satir = seciliSatir();
    if (!m_adisyon || !satir || !checkRight(MasaHakki, hak::Degistir))
        return;
    const Decimal eski = m_adisyon->satirlar[m_satirlar->currentRow()].fiyat;
    const Decimal yeni = hesapMakinesi(QStringLiteral("Fiyat"), eski, this);
    // As with the quantity, an unchanged price counts as a cancel and nothing is written.
    if (yeni == eski)
        return;
    kuralla([&] { fiyatYaz(m_db, *satir, yeni); });
    masaKontrol(m_secili);
}

void TF_Masa_Takibi::iskontoYap()
{
    if (!adisyonGerekli() || !checkRight(MasaHakki, hak::Degistir))
        return;
    const auto metin = InputQuery({QStringLiteral("İskonto Oran Girişi"), QStringLiteral("Yapılacak İskonto Oranını Giriniz"),
                                   QString::number(m_adisyon->iskonto)},
                                  this);
    if (!metin)
        return;
    // iskontoOku runs inside kuralla as well, so an AdisyonHatasi from reading the text is told in
    // the same way as one from writing the rate.
    kuralla([&] { iskontoYaz(m_db, m_adisyon->key, iskontoOku(*metin)); });
    masaKontrol(m_secili);
}

// Writes nothing by itself: it opens the list, and the choice made there emits activated, which
// leads to odemeTipiDegisti.
void TF_Masa_Takibi::odemeTipi()
{
    m_odemeTipi->setFocus(Qt::ShortcutFocusReason);
    m_odemeTipi->showPopup();
}

void TF_Masa_Takibi::odemeTipiDegisti()
{
    if (m_yukleniyor)
        return;
    const QVariant tip = m_odemeTipi->currentData();
    // Without a bill, without a valid entry or with the type the bill already has, there is
    // nothing to write. The redraw puts the box back, since it may show a choice that belongs to
    // no bill.
    if (!m_adisyon || !tip.isValid() || tip.toInt() == m_adisyon->odemeTipi) {
        adisyonGoster();
        return;
    }
    if (checkRight(MasaHakki, hak::Degistir))
        kuralla([&] { odemeTipiYaz(m_db, m_adisyon->key, tip.toInt()); });
    // Also runs when the right is missing or the rules refuse, which returns the box to the stored
    // type.
    masaKontrol(m_secili);
}

void TF_Masa_Takibi::garsonDegisti()
{
    if (m_yukleniyor)
        return;
    if (!m_adisyon) {
        // The user can choose a waiter while no bill is open; the redraw sets the box back to the
        // blank entry.
        adisyonGoster();
        return;
    }
    const QVariant p = m_garson->currentData();
    const std::optional<qint64> yeni = p.isNull() || !p.isValid() ? std::nullopt : std::optional<qint64>(p.toLongLong());
    // Two empty values compare equal, so the blank entry on a bill without a waiter writes
    // nothing. On a bill with one it differs, and the waiter is written as none.
    if (yeni != m_adisyon->personel && checkRight(MasaHakki, hak::Degistir))
        kuralla([&] { garsonYaz(m_db, m_adisyon->key, yeni); });
    masaKontrol(m_secili);
}

void TF_Masa_Takibi::yazdir()
{
    if (adisyonGerekli())
        adisyonYazdir(m_db, m_adisyon->key);
}

// Moves the open bill to another table and follows it there. Both tables change, so the whole
// screen is read again instead of one table.
void TF_Masa_Takibi::masayiAktar()
{
    if (!adisyonGerekli() || !checkRight(MasaHakki, hak::Degistir))
        return;
    const auto metin = InputQuery({QStringLiteral("Masa Aktar"), QStringLiteral("Masa No Giriniz")}, this);
    if (!metin)
        return;
    int yeni = 0;
    // kuralla is not used because it would let the method go on: a refusal has to return before
    // masaSec selects the new number.
    try {
        yeni = masaNoOku(*metin);
        masaAktar(m_db, m_adisyon->key, yeni);
    } catch (const AdisyonHatasi& e) {
        uyariGoster(e.mesaj());
        // The refusal may come from a state that this screen does not show yet, so all the tables
        // are drawn afresh.
        yenile();
        return;
    }
    // The bill went with its guests: the new table is selected.
    yenile();
    // masaNoOku and masaAktar have both passed by now, so yeni is the table that holds the bill,
    // and selecting it loads the bill into the panel.
    masaSec(yeni);
}

void TF_Masa_Takibi::odenmezler()
{
    if (!adisyonGerekli() || !checkRight(MasaHakki, hak::Degistir))
        return;
    // Copied before the picker opens, so the write goes to the bill the user started from,
    // whatever m_adisyon holds by then.
    const qint64 fis = m_adisyon->key;
    const auto secim = Pickers::pick<PersonnelPicker>();
    if (!secim)
        return; // no choice changes nothing
    kuralla([&] { odenmezYaz(m_db, fis, secim->indexNo); });
    masaKontrol(m_secili);
}

// Returns true when the key has been used up here and false when it should go on to the focused
// widget.
bool TF_Masa_Takibi::tuslar(QKeyEvent* e)
{
    // Qt sets the keypad modifier for the Enter of the number pad, which must work like Return;
    // any other modifier leaves the key alone.
    if (e->modifiers() & ~Qt::KeypadModifier)
        return false;
    void (TF_Masa_Takibi::*eylem)() = nullptr;
    switch (e->key()) {
    case Qt::Key_F3: eylem = &TF_Masa_Takibi::masaIptal; break;
    case Qt::Key_F4: eylem = &TF_Masa_Takibi::siparisIptal; break;
    case Qt::Key_F5: eylem = &TF_Masa_Takibi::adetDegistir; break;
    case Qt::Key_F6: eylem = &TF_Masa_Takibi::fiyatDegistir; break;
    case Qt::Key_F7: eylem = &TF_Masa_Takibi::iskontoYap; break;
    case Qt::Key_F8: eylem = &TF_Masa_Takibi::odemeTipi; break;
    case Qt::Key_F9: eylem = &TF_Masa_Takibi::yazdir; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        QWidget* odak = QApplication::focusWidget();
        if (odak == m_odemeTipi) {
            // Enter in the payment type goes on to the bill's lines.
            m_satirlar->setFocus(Qt::TabFocusReason);
            return true;
        }
        // If the focus is not in a table the cast gives null, which is not in the list of menu
        // grids, so the test fails as it should.
        if (odak && m_kalemler.contains(qobject_cast<QTableWidget*>(odak))) {
            runAction([this] { kalemEkle(false); });
            return true;
        }
        if (odak == m_seri) {
            // The series typed, the waiter goes on as with every box.
            moveFocus(this, FocusMove::Next, m_seri);
            return true;
        }
        // Elsewhere Enter is handed on, so a table button can answer it with its own enter signal.
        return false;
    }
    case Qt::Key_F12:
    case Qt::Key_Escape: return applyClosingFormKeys(this, e);
    case Qt::Key_F2: {
        // Nothing of the screen's own; the approval dialog's F2 is its own.
        return false;
    }
    default: return false;
    }
    // Only the F3 to F9 cases get this far; the other cases return inside the switch, so eylem is
    // never null here. A new case must either set it or return.
    runAction([&] { (this->*eylem)(); });
    return true;
}

} // namespace darvo
