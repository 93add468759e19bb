/*
 * Builds the account card's pages: one account's movements in three tabs, the movements of a range
 * of accounts, the list of accounts and a small list with a navigator. On the three filter pages
 * the constructor builds the controls, kriter() copies them into a criteria value, and that one
 * value goes both to the query that fills the grid's dataset and to the one that sums it, so rows
 * and totals agree. Filter controls ask for a new listing through relist(). Actions owned by the
 * card, such as yazdir and cariyeGit, are callbacks tested at the moment of the click.
 */
#include "accounts/forms/CariSayfalari.h"

#include "accounts/AccountLookups.h"
#include "accounts/CariBakiye.h"
#include "accounts/forms/CariKutulari.h"
#include "core/Pickers.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "db/Formats.h"
#include "shell/Kullanicilar.h"
#include "shell/ShellLookups.h"
#include "ui/AreaRegistry.h"
#include "ui/BelgeAcici.h"
#include "ui/DatasetGridModel.h"
#include "ui/DbNavigator.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"
#include "ui/GridRows.h"
#include "ui/LookupCombo.h"
#include "ui/MessageBoxes.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

namespace {

// The four special-code boxes of a list's filters, in a row of their own.
QHBoxLayout* ozelKodSatiri(std::array<QComboBox*, 4>& kutular, QWidget* box)
{
    // The new boxes are handed back through `kutular` and stay empty until
    // ozelKodKutulariniDoldur() runs; index 0 carries the caption "Özel Kod 1", index 3 "Özel Kod
    // 4".
    auto* satir = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        kutular[i] = new QComboBox(box);
        kutular[i]->setMinimumWidth(90);
        satir->addWidget(new QLabel(QStringLiteral("Özel Kod %1 :").arg(i + 1), box));
        satir->addWidget(kutular[i]);
    }
    // Widgets a caller adds to the returned row come after this stretch, so they are pushed to the
    // right edge, as the buttons of the general list are.
    satir->addStretch();
    return satir;
}

// Fills the special-code boxes from their lists, `bos` first.
void ozelKodKutulariniDoldur(const std::array<QComboBox*, 4>& kutular, const QSqlDatabase& db, const QString& bos)
{
    // The lists are numbered from 1 and the boxes from 0: kutular[0] gets list 1, kutular[3] list
    // 4.
    for (int i = 0; i < 4; ++i)
        fillFilterLookup(kutular[i], CariListesi::ozelKodlar(db, i + 1), bos);
}

// The special codes chosen; empty where none is.
std::array<QString, 4> secilenOzelKodlar(const std::array<QComboBox*, 4>& kutular)
{
    std::array<QString, 4> kodlar;
    for (int i = 0; i < 4; ++i)
        kodlar[i] = kutular[i]->currentData().toString();
    return kodlar;
}

// Which of the ticks are ticked.
template <std::size_t N>
std::array<bool, N> isaretliler(const std::array<QCheckBox*, N>& kutular)
{
    // Tick i answers for box i, so the order of the captions in the constructors fixes which kind
    // each flag of the criteria stands for. Reordering the captions alone would make the boxes
    // filter by something else.
    std::array<bool, N> isaretli{};
    for (std::size_t i = 0; i < N; ++i)
        isaretli[i] = kutular[i]->isChecked();
    return isaretli;
}

// The direction ticks ("Devir", "Giriş", "Çıkış") into a page's criteria.
template <class Kriter>
void yonleriOku(Kriter& k, const QCheckBox* devir, const QCheckBox* giris, const QCheckBox* cikis)
{
    k.devir = devir->isChecked();
    k.giris = giris->isChecked();
    k.cikis = cikis->isChecked();
}

// A button that runs what the card set for it; nothing while it set none.
void kartEylemi(QPushButton* dugme, QObject* baglam, const std::function<void()>& eylem)
{
    // The handler keeps a reference, not a copy, so a callback the card sets after the page was
    // built still runs. In return `eylem` has to be a member that lives as long as `baglam`, and
    // not a temporary.
    QObject::connect(dugme, &QPushButton::clicked, baglam, [&eylem] {
        if (eylem)
            runAction(eylem);
    });
}

// A title click orders the page by that column, where the column orders,
// and lists again.
template <class Sira>
void basliktanSirala(MovementPage* sayfa, QTableView* izgara, const QHash<QString, Sira>& siralar, Sira& sira)
{
    // The grid must already have its model, and it must be a DatasetModel: the cast is not
    // checked.
    auto* model = static_cast<DatasetModel*>(izgara->model());
    // The map and the order are held by reference. Callers pass a static map and a member of the
    // page; a local would be gone by the first click.
    QObject::connect(izgara->horizontalHeader(), &QHeaderView::sectionClicked, sayfa,
                     [sayfa, model, &siralar, &sira](int col) {
                         const QString alan = model->columns().value(col).field;
                         // A column missing from the map, or a column number with no column behind
                         // it (value() then gives an empty one), leaves the list as it is.
                         if (!siralar.contains(alan))
                             return;
                         // The order is stored first, since the listing that follows reads it.
                         sira = siralar.value(alan);
                         sayfa->relist();
                     });
}

QTableView* izgara(QWidget* parent)
{
    auto* t = new QTableView(parent);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The row header is hidden below, yet its section size still sets the height of the rows.
    t->verticalHeader()->setDefaultSectionSize(20);
    t->verticalHeader()->hide();
    return t;
}

// A tab's grid of movements over `ds`, its rows coloured by their kind.
QTableView* hareketIzgarasi(Dataset* ds, const QList<DatasetModel::Column>& kolonlar, QWidget* parent)
{
    QTableView* t = izgara(parent);
    auto* model = new CariHareketModeli(ds, t);
    model->setColumns(kolonlar);
    t->setModel(model);
    return t;
}

QCheckBox* kutu(const QString& baslik, bool isaretli, QWidget* parent)
{
    auto* c = new QCheckBox(baslik, parent);
    c->setChecked(isaretli);
    return c;
}

QDateEdit* tarih(const QDate& d, QWidget* parent)
{
    auto* e = new QDateEdit(d, parent);
    e->setCalendarPopup(true);
    return e;
}

// "Tarih Sınırı Uygula" and its two dates, in the first row of `g` from
// column `kolon`.
void tarihSiniri(QGridLayout* g, int kolon, const QDate& bas, const QDate& bit, QCheckBox*& sinir, QDateEdit*& tarih1,
                 QDateEdit*& tarih2)
{
    // The controls become children of the widget the layout sits on, so `g` must already be
    // installed on its box. With `kolon` 3 the tick lands in column 3 and the dates in 4 and 5.
    // The tick starts off.
    QWidget* box = g->parentWidget();
    sinir = kutu(QStringLiteral("Tarih Sınırı Uygula"), false, box);
    tarih1 = tarih(bas, box);
    tarih2 = tarih(bit, box);
    g->addWidget(sinir, 0, kolon);
    g->addWidget(tarih1, 0, kolon + 1);
    g->addWidget(tarih2, 0, kolon + 2);
}

QVariant hucre(const Dataset& ds, int row, const QString& alan)
{
    // A field the query did not bring gives a null value instead of a read at index -1, so callers
    // may ask for a field without testing for it first.
    const int f = ds.fieldIndex(alan);
    return f < 0 ? QVariant() : ds.valueAt(row, f);
}

// "Ort Vade" above the tabs: the average due date and the days from today
// to it; nothing without a date.
QString ortVadeMetni(const QVariant& ortVade, const QDate& bugun)
{
    const QDate d = ortVade.toDateTime().date();
    if (ortVade.isNull() || !d.isValid())
        return {};
    // Counted from today towards the due date: on 10 March a date of 25 March gives 15, one of 5
    // March gives -5.
    return QStringLiteral("    Ort Vade : %1  %2 Gün").arg(formatDate(d)).arg(bugun.daysTo(d));
}

// The average due date of the open debt and its days, stored with the card
// (ORTALAMA_VADE_CARI); nothing without a date.
QString borcVadeMetni(const QVariant& vade, const QVariant& gun)
{
    const QDate d = vade.toDateTime().date();
    if (vade.isNull() || !d.isValid())
        return {};
    // The days come as stored and are not counted again here; where they are null the date is
    // shown with an empty place before "Gün".
    return QStringLiteral("  %1  %2 Gün").arg(formatDate(d), gun.isNull() ? QString() : QString::number(gun.toInt()));
}

QColor tipRengi(const QVariant& tipi)
{
    // Null is sent to -1 first, because toInt() would turn it into 0 and paint the row as kind 0.
    // Any value outside 0 to 2 gives an invalid colour, which the caller takes as no colour.
    switch (tipi.isNull() ? -1 : tipi.toInt()) {
    case 0: return QColor(253, 223, 193);
    case 1: return QColor(216, 219, 252);
    case 2: return QColor(255, 196, 196);
    default: return {};
    }
}

} // namespace

QVariant CariHareketModeli::data(const QModelIndex& index, int role) const
{
    Dataset* ds = dataset();
    // A row the dataset does not have is left to the base model, so the reads below stay within
    // the records.
    if (!ds || !index.isValid() || index.row() >= ds->recordCount())
        return DatasetModel::data(index, role);
    if (role == Qt::BackgroundRole && ds->hasField(QStringLiteral("TIPI"))) {
        const QColor c = tipRengi(hucre(*ds, index.row(), QStringLiteral("TIPI")));
        return c.isValid() ? QVariant(c) : QVariant();
    }
    const int f = fieldOfColumn(index.column());
    if (role == Qt::DisplayRole && f >= 0) {
        const QString ad = ds->fields()[f].name;
        if (ad == QLatin1String("DURUM_BAKIYE") || ad == QLatin1String("KBAKIYE") || ad == QLatin1String("BAKIYE")) {
            // A balance is written by bakiyeMetni() instead of the base model's own text, and a
            // null one stays an empty cell instead of becoming a zero.
            const QVariant v = hucre(*ds, index.row(), ad);
            return v.isNull() ? QVariant() : QVariant(bakiyeMetni(Decimal::fromVariant(v)));
        }
    }
    return DatasetModel::data(index, role);
}

QVariant CariListeModeli::data(const QModelIndex& index, int role) const
{
    Dataset* ds = dataset();
    if (role == Qt::BackgroundRole && ds && index.isValid() && index.row() < ds->recordCount()) {
        // Applied in order, the last that holds wins.
        const Decimal bakiye = Decimal::fromVariant(hucre(*ds, index.row(), QStringLiteral("BAKIYE")));
        const Decimal risk = Decimal::fromVariant(hucre(*ds, index.row(), QStringLiteral("RISK")));
        // Balance 100 with risk 50 takes the first colour, 100 with risk -5 the second, and -20
        // the third whatever the risk. Balance 100 with risk 0.5 meets none of the tests and stays
        // uncoloured, as does balance 0 with risk -5.
        QColor c;
        if (bakiye.sign() >= 0 && risk > Decimal(1))
            c = QColor(253, 223, 193);
        if (bakiye.sign() > 0 && risk <= Decimal(-1))
            c = QColor(216, 219, 252);
        if (bakiye.sign() < 0)
            c = QColor(255, 196, 196);
        return c.isValid() ? QVariant(c) : QVariant();
    }
    return DatasetGridModel::data(index, role);
}

// Puts the target into a menu call and has the registered form opened with it. The key travels as
// the account for a new document and as the record key for an existing one, so `yeni` must fit
// what the caller's target holds in `anahtar`.
bool belgeyiAc(const BelgeHedefi& hedef, bool yeni)
{
    MenuCall call;
    call.formClass = hedef.formSinifi;
    // A new document names its account (YeniFisKodu); any other the record
    // to show.
    if (yeni) {
        call.flag = QStringLiteral("YeniFisAc");
        call.account = hedef.anahtar;
    } else {
        call.key = hedef.anahtar;
    }
    // The invoice windows and the slips read a number key as the record.
    bool ok = false;
    // The key "1024" is sent both as key and as number 1024; a key such as "F-12" does not convert
    // and is sent as key alone. A new document gets no number here, because its key is an account
    // code that may look like a number.
    const int n = hedef.anahtar.toInt(&ok);
    if (ok && !yeni)
        call.number = n;
    // Must come after the step above: a target with a page replaces the record number by the page,
    // and the parameter name goes out with it. Page 0 means that none was asked for.
    if (hedef.sayfa) {
        call.number = hedef.sayfa;
        call.paramName = QStringLiteral("AcilacakSayfa");
    }
    call.modal = hedef.modal;
    return kayitliFormuAc(call, hedef.ad);
}

bool raporuAc(const RaporHedefi& hedef)
{
    MenuCall call;
    call.formClass = hedef.formSinifi;
    call.number = hedef.raporTipi;
    // Type 0 goes out unnamed: the number is then 0 and no parameter is announced.
    if (hedef.raporTipi)
        call.paramName = QStringLiteral("RaporTipi");
    call.caption = hedef.baslik;
    call.key = hedef.cariKod;
    call.modal = true;
    return kayitliFormuAc(call, hedef.baslik);
}

// ---------------------------------------------------------------- movements

CariHareketSayfasi::CariHareketSayfasi(Dataset& kart, const QSqlDatabase& db, QWidget* parent)
    : MovementPage(db, parent), m_kart(kart)
{
    // Asked of the stored rights alone: the administrator is not exempt.
    m_genelParametre = userHasStoredRight(db, aktifKullaniciAdi(), QStringLiteral("s003"), QLatin1Char('G'));
    QVBoxLayout* v = column();
    auto* ust = new QHBoxLayout;
    KartOzeti = new QLabel(this);
    // A long name takes a second line rather than hiding the balance and
    // the risk after it.
    KartOzeti->setWordWrap(true);
    // The ignored width keeps a long text from widening the window: the label takes what the
    // button leaves and wraps in it.
    KartOzeti->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Mutabakat = new QPushButton(QStringLiteral("Mutabakat Mektubu"), this);
    Mutabakat->setFocusPolicy(Qt::NoFocus);
    ust->addWidget(KartOzeti, 1);
    ust->addWidget(Mutabakat);
    v->addLayout(ust);
    // filtreler() reads m_genelParametre for its defaults and for GR and R, so the right has to be
    // asked before this line.
    v->addWidget(filtreler());
    connect(Mutabakat, &QPushButton::clicked, this,
            [this] { runAction([this] { raporuAc(CariListesi::rapor(CariRaporu::Mutabakat, cariKod())); }); });

    Sekmeler = new QTabWidget(this);
    static const char* const basliklar[] = {"Genel Hareket ", "Detaylı Cari Hareket", "Kendi P.Biriminde Hareket"};
    using C = DatasetModel::Column;
    // One column list per tab. The tab's index is later cast to CariHareketSekmesi, so lists,
    // captions and enum values must keep one order.
    const QList<QList<C>> kolonlar = {
        {{"TARIHSAAT", "Tarih"}, {"ISLEM_ADI", "İşlem Türü"}, {"ISLEMTURU_ADI", "Ayrinti"}, {"TIPI_ADI", "İşlem"},
         {"DOSYANO", "Belge No"}, {"VADE", "Vade"}, {"IADE_ADI", "İade"}, {"ACIKLAMA", "Açıklama"}, {"BORC", "Borç"},
         {"ALACAK", "Alacak"}, {"DURUM_BAKIYE", "Durum Bakiye"}, {"MERKEZ_ADI", "S Merkezi"}},
        {{"TARIHSAAT", "Tarih"}, {"ISLEM_ADI", "İşlem Türü"}, {"ISLEMTURU_ADI", "Ayrınti"}, {"TIPI_ADI", "İşlem"},
         {"DOSYANO", "Belge No"}, {"VADE", "Vade"}, {"ACIKLAMA", "Açıklama"}, {"MIKTAR", "Miktar"},
         {"BFIYAT", "KDVli B. Fiyat"}, {"BORC", "Borç"}, {"ALACAK", "Alacak"}, {"DURUM_BAKIYE", "Durum Bakiye"},
         {"KURADI", "P. Birimi"}, {"PARAKUR", "Para Kuru"}, {"MERKEZ_ADI", "S Merkezi"}},
        {{"TARIHSAAT", "Tarih"}, {"ISLEM_ADI", "İşlem Türü"}, {"ISLEMTURU_ADI", "Ayrınti"}, {"TIPI_ADI", "İşlem"},
         {"DOSYANO", "Belge No"}, {"VADE", "Vade"}, {"ACIKLAMA", "Açıklama"}, {"MIKTAR", "Miktar"},
         {"BFIYAT", "KDVli B. Fiyat"}, {"BORC", "Borç"}, {"ALACAK", "Alacak"}, {"DURUM_BAKIYE", "Durum Bakiye"},
         {"KURADI", "P. Birimi"}, {"MERKEZ_ADI", "S Merkezi"}},
    };
    for (int i = 0; i < 3; ++i) {
        // The first tab works on the page's rows(), the others on datasets of their own, so each
        // tab keeps its rows while another is shown.
        Hareket[i] = i == 0 ? &rows() : new Dataset(db, this);
        Izgara[i] = hareketIzgarasi(Hareket[i], kolonlar[i], this);
        // The date carries its time: wide enough for both.
        Izgara[i]->setColumnWidth(0, 130);
        new WindowFollower(Izgara[i], Hareket[i]);
        Izgara[i]->setObjectName(QStringLiteral("Izgara%1").arg(i));
        auto* sayfa = new QWidget;
        auto* sv = new QVBoxLayout(sayfa);
        sv->setContentsMargins(0, 0, 0, 0);
        sv->addWidget(Izgara[i]);
        // The second tab alone carries the grid of per-currency totals, which yenile() fills with
        // plain text items rather than from a dataset.
        if (i == 1) {
            ParaBirimiToplamlari = izgara(sayfa);
            ParaBirimiToplamlari->setMaximumHeight(90);
            ParaBirimiToplamlari->setModel(new QStandardItemModel(0, 5, ParaBirimiToplamlari));
            sv->addWidget(ParaBirimiToplamlari);
        }
        Sekmeler->addTab(sayfa, QString::fromUtf8(basliklar[i]));
        connect(Izgara[i], &QTableView::doubleClicked, this,
                [this, i](const QModelIndex& ix) { runAction([&] { hareketAc(i, ix); }); });
    }
    // Several currencies only: the own-currency tab and the rate columns.
    v->addWidget(Sekmeler, 1);

    auto* toplam = new QHBoxLayout;
    KayitSayisi = new QLabel(this);
    ToplamBorc = new QLabel(this);
    ToplamAlacak = new QLabel(this);
    Tutar = new QLabel(this);
    for (QLabel* l : {KayitSayisi, ToplamBorc, ToplamAlacak, Tutar}) {
        l->setMinimumWidth(230);
        toplam->addWidget(l);
    }
    toplam->addStretch();
    v->addLayout(toplam);
    v->addWidget(altPanel());

    // The rate columns, the per-currency totals and the own-currency tab
    // belong to a firm that works in several currencies.
    const bool dovizli = Session::instance().Ayarlar.DovizleIslem;
    Sekmeler->setTabVisible(2, dovizli);
    ParaBirimiToplamlari->setVisible(dovizli);
    // Counted from 0 in the second column list, 12 is KURADI and 13 is PARAKUR. A column put in
    // before them has to move both numbers.
    Izgara[1]->setColumnHidden(12, !dovizli);
    Izgara[1]->setColumnHidden(13, !dovizli);
    // Called by hand once: the tab signal is connected only below, so adding the tabs did not set
    // the panels.
    panelleriGoster();
    connect(Sekmeler, &QTabWidget::currentChanged, this, [this] {
        // GR is shown on the first tab only, and only with the right. Hiding it does not untick
        // it: kriter() reads it on each tab.
        GR->setVisible(m_genelParametre && Sekmeler->currentIndex() == 0);
        panelleriGoster();
        relist();
    });
    // A hidden page does not query while the user walks through the cards.
    connect(&m_kart, &Dataset::currentChanged, this, [this] {
        if (isVisible())
            relist();
    });
}

QWidget* CariHareketSayfasi::filtreler()
{
    auto* box = new QGroupBox(this);
    auto* g = new QGridLayout(box);
    const QDate bugun = QDate::currentDate();
    const CariHareketKriteri v = CariHareketKriteri::varsayilan(bugun, m_genelParametre);
    tarihSiniri(g, 0, v.baslangic, v.bitis, TarihSiniri, Tarih1, Tarih2);
    IadeDurum = new QComboBox(box);
    IadeDurum->addItems({QStringLiteral("Hepsi"), QStringLiteral("Normal"), QStringLiteral("İade")});
    g->addWidget(new QLabel(QStringLiteral("İade Durum"), box), 0, 3);
    g->addWidget(IadeDurum, 0, 4);
    SMerkezi = centreBox(Lookup::ActiveCentres);
    g->addWidget(new QLabel(QStringLiteral("S Merkezi"), box), 0, 5);
    g->addWidget(SMerkezi, 0, 6);
    // The type and the kind boxes share one line: the grid keeps the height.
    auto* turSatiri = new QHBoxLayout;
    Devir = kutu(QStringLiteral("Devir"), true, box);
    Giris = kutu(QStringLiteral("Giriş"), true, box);
    Cikis = kutu(QStringLiteral("Çıkış"), true, box);
    for (QCheckBox* c : {Devir, Giris, Cikis})
        turSatiri->addWidget(c);
    auto* ayrac = new QFrame(box);
    ayrac->setFrameShape(QFrame::VLine);
    ayrac->setFrameShadow(QFrame::Sunken);
    turSatiri->addWidget(ayrac);
    static const char* const turler[] = {"Fatura", "Cari Fişi", "Stok Fişi", "Kasa Fişi",
                                         "Devir", "Genel Gider", "Servis Hizmet", "Çek / Senet "};
    // Box t becomes k.turler[t], so `turler` needs a caption for each of the TurSayisi kinds, in
    // the order the criteria count them.
    for (int t = 0; t < CariHareketKriteri::TurSayisi; ++t) {
        Turler[t] = kutu(QString::fromUtf8(turler[t]), true, box);
        turSatiri->addWidget(Turler[t]);
    }
    // Without the right both ticks are hidden and so stay at GR off and R on. With the right both
    // are shown and start off, and the user decides.
    GR = kutu(QStringLiteral("GR"), false, box);
    R = kutu(QStringLiteral("R"), !m_genelParametre, box);
    GR->setVisible(m_genelParametre);
    R->setVisible(m_genelParametre);
    turSatiri->addWidget(GR);
    turSatiri->addWidget(R);
    turSatiri->addStretch();
    g->addLayout(turSatiri, 1, 0, 1, 8);

    auto yeniden = [this] { relist(); };
    // Searches the whole page, which works because the filters are built before altPanel(). Were
    // the order turned round, the payment ticks would be connected twice and "Yatay Yazdır" would
    // list again at each click.
    for (QCheckBox* c : findChildren<QCheckBox*>())
        connect(c, &QCheckBox::clicked, this, yeniden);
    // dateChanged also fires when code sets a date, while clicked and activated answer to the user
    // alone; setting both dates from code can ask for two listings.
    connect(Tarih1, &QDateEdit::dateChanged, this, yeniden);
    connect(Tarih2, &QDateEdit::dateChanged, this, yeniden);
    connect(IadeDurum, &QComboBox::activated, this, yeniden);
    connect(SMerkezi, &QComboBox::activated, this, yeniden);
    return box;
}

QWidget* CariHareketSayfasi::altPanel()
{
    auto* box = new QWidget(this);
    auto* g = new QGridLayout(box);
    g->setContentsMargins(0, 0, 0, 0);

    // The print panel of the detailed tab: its payment-form boxes, the
    // statement and the template print.
    YazdirPaneli = new QWidget(box);
    auto* yp = new QHBoxLayout(YazdirPaneli);
    yp->setContentsMargins(0, 0, 0, 0);
    static const char* const odemeler[] = {"Nakit", "Çek", "Senet", "Dekont", "Stok", "Visa", "Virman"};
    for (int o = 0; o < CariHareketKriteri::OdemeSayisi; ++o) {
        Odemeler[o] = kutu(QString::fromUtf8(odemeler[o]), true, YazdirPaneli);
        yp->addWidget(Odemeler[o]);
        connect(Odemeler[o], &QCheckBox::clicked, this, [this] { relist(); });
    }
    yp->addSpacing(12);
    YatayYazdir = kutu(QStringLiteral("Yatay Yazdır"), false, YazdirPaneli);
    Yazdir = new QPushButton(QStringLiteral("F9 - Yazdır "), YazdirPaneli);
    OzelYazdir = new QPushButton(QStringLiteral("Özel Yazdır "), YazdirPaneli);
    for (QWidget* w : std::initializer_list<QWidget*>{YatayYazdir, Yazdir, OzelYazdir})
        yp->addWidget(w);
    yp->addStretch();
    kartEylemi(Yazdir, this, yazdir);
    connect(OzelYazdir, &QPushButton::clicked, this, [this] {
        if (sablonYazdir)
            runAction([this] { sablonYazdir(6); });
    });

    YeniBelgePaneli = new QWidget(box);
    auto* yb = new QHBoxLayout(YeniBelgePaneli);
    yb->setContentsMargins(0, 0, 0, 0);
    // Both panels share one cell, and panelleriGoster() shows exactly one of them, so the bar
    // keeps its place on each tab.
    auto* panel = new QWidget(box);
    auto* pl = new QVBoxLayout(panel);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->addWidget(YeniBelgePaneli);
    pl->addWidget(YazdirPaneli);
    g->addWidget(panel, 0, 0, 1, 12);
    using Y = CariHareketleri::YeniBelge;
    const QList<QPair<const char*, Y>> yeniler = {
        {"Satış  Faturası", Y::SatisFaturasi}, {"Alış Faturası", Y::AlisFaturasi}, {"Tediye Fişi", Y::TediyeFisi},
        {"Tahsilat Fişi", Y::TahsilatFisi},    {"Stok Giriş", Y::StokGiris},       {"Stok Çıkış", Y::StokCikis},
        {"Ç/S İşlemleri", Y::CekSenet}};
    for (const auto& [baslik, tur] : yeniler) {
        auto* b = new QPushButton(QString::fromUtf8(baslik), YeniBelgePaneli);
        b->setFocusPolicy(Qt::NoFocus);
        // The kind is copied into the handler under a name of its own, as the loop's structured
        // binding is gone by the click. The account is read at the click, so the button follows
        // the card shown at that time.
        connect(b, &QPushButton::clicked, this, [this, tur = tur] {
            runAction([&] { belgeyiAc(CariHareketleri::yeniBelge(tur, cariKod()), true); });
        });
        yb->addWidget(b);
    }
    KarZarar = new QPushButton(QStringLiteral("Kar/ Zarar"), YeniBelgePaneli);
    OzelYazdirKurlu = new QPushButton(QStringLiteral("Özel Yazdır"), YeniBelgePaneli);
    for (QPushButton* b : {KarZarar, OzelYazdirKurlu}) {
        b->setFocusPolicy(Qt::NoFocus);
        yb->addWidget(b);
    }
    yb->addStretch();
    connect(KarZarar, &QPushButton::clicked, this,
            [this] { runAction([this] { raporuAc(CariListesi::rapor(CariRaporu::KarZarar, cariKod())); }); });
    // The same callback as the detailed tab's template button, called with 7 instead of 6; this
    // button is shown on the third tab only.
    connect(OzelYazdirKurlu, &QPushButton::clicked, this, [this] {
        if (sablonYazdir)
            runAction([this] { sablonYazdir(7); });
    });
    static const char* const toplamlar[] = {"Alış", "Satış", "Giriş", "Çıkış", "Senetler", "Çekler"};
    for (int i = 0; i < 6; ++i) {
        BelgeToplami[i] = new QLineEdit(box);
        BelgeToplami[i]->setReadOnly(true);
        BelgeToplami[i]->setAlignment(Qt::AlignRight);
        // Each sum opens the list of its documents for the account; Tab
        // reaches its caption button after the sum, and Space presses it.
        auto* b = new QPushButton(QString::fromUtf8(toplamlar[i]), box);
        b->setFocusPolicy(Qt::TabFocus);
        b->setFlat(true);
        connect(b, &QPushButton::clicked, this, [this, i] {
            runAction([&] {
                const QString kod = cariKod();
                // Pairs of positions share a list and the flag picks the side: 0 and 1 open
                // invoices, 2 and 3 stock slips, 4 and 5 the portfolio. Position 3, "Çıkış", calls
                // stokFisListesi(false, kod).
                const BelgeHedefi hedef = i < 2   ? CariHareketleri::faturaListesi(i == 0, kod)
                                          : i < 4 ? CariHareketleri::stokFisListesi(i == 2, kod)
                                                  : CariHareketleri::portfoyListesi(i == 4, kod);
                belgeyiAc(hedef, false);
            });
        });
        // Caption and sum side by side, the six in one line.
        g->addWidget(b, 1, 2 * i, Qt::AlignRight);
        // Six pairs fill columns 0 to 11, the last at 10 and 11. That is why the panel above spans
        // 12 columns and the two buttons stand in column 12.
        g->addWidget(BelgeToplami[i], 1, 2 * i + 1);
    }
    BakiyeHesapla = new QPushButton(QStringLiteral("Durum Bakiye Hesapla "), box);
    DevirDegistir = new QPushButton(QStringLiteral("Devir Bilgilerini Değiştir"), box);
    g->addWidget(BakiyeHesapla, 0, 12);
    g->addWidget(DevirDegistir, 1, 12);
    connect(BakiyeHesapla, &QPushButton::clicked, this, [this] {
        runAction([this] {
            if (!evetHayir(QStringLiteral("Durum Bakiye Hesaplanacak. Devam Edilsinmi?")))
                return;
            durumBakiyeHesapla(database(), m_kart.value(QStringLiteral("CARIKOD")).toString());
            // The card is read again before yenile(), because the heading takes its balances from
            // m_kart; the other way round it would show the old ones.
            m_kart.refresh();
            yenile();
            uyariGoster(QStringLiteral("Durum Bakiye Hesaplama İşlemi Tamamlandı..."));
        });
    });
    kartEylemi(DevirDegistir, this, devirDegistir);
    return box;
}

void CariHareketSayfasi::panelleriGoster()
{
    const int s = Sekmeler->currentIndex();
    YeniBelgePaneli->setVisible(s != 1);
    YazdirPaneli->setVisible(s == 1);
    OzelYazdirKurlu->setVisible(s == 2);
}

QString CariHareketSayfasi::cariKod() const
{
    // With no card open, or no record in it, the code is empty instead of a read from an empty
    // dataset; the buttons pass it on without a test of their own.
    return m_kart.isActive() && !m_kart.isEmpty() ? m_kart.value(QStringLiteral("CARIKOD")).toString() : QString();
}

CariHareketKriteri CariHareketSayfasi::kriter() const
{
    CariHareketKriteri k;
    k.tarihSiniri = TarihSiniri->isChecked();
    k.baslangic = Tarih1->date();
    k.bitis = Tarih2->date();
    // The list index is cast straight to the enum, so "Hepsi", "Normal" and "İade" must stay in
    // the order of its values.
    k.iade = CariHareketKriteri::Iade(IadeDurum->currentIndex());
    k.sMerkezi = chosenFilterKey(SMerkezi);
    yonleriOku(k, Devir, Giris, Cikis);
    k.turler = isaretliler(Turler);
    // Read on each tab, although the payment ticks are visible on the detailed one alone.
    k.odemeler = isaretliler(Odemeler);
    k.gr = GR->isChecked();
    k.r = R->isChecked();
    return k;
}

CariHareketSekmesi CariHareketSayfasi::sekme() const
{
    return CariHareketSekmesi(Sekmeler->currentIndex());
}

void CariHareketSayfasi::yenile()
{
    // Without a card the page keeps whatever it showed last.
    if (!m_kart.isActive() || m_kart.isEmpty())
        return;
    const QString kod = m_kart.value(QStringLiteral("CARIKOD")).toString();
    // All seven texts go in through one arg() call, which replaces the marks in a single pass;
    // chained calls would also replace a "%3" that stands in an account's name.
    KartOzeti->setText(QStringLiteral("%1  %2    Toplam Borç : %3   Toplam Alacak : %4   Bakiye : %5%6   Risk : %7")
                           .arg(kod, m_kart.value(QStringLiteral("ADISOYADI")).toString().trimmed(),
                                Decimal::fromVariant(m_kart.value(QStringLiteral("TOPLAMBORC"))).format(2),
                                Decimal::fromVariant(m_kart.value(QStringLiteral("TOPLAMALACAK"))).format(2),
                                bakiyeMetni(Decimal::fromVariant(m_kart.value(QStringLiteral("BAKIYE")))),
                                borcVadeMetni(m_kart.value(QStringLiteral("BORC_ORTVADE")),
                                              m_kart.value(QStringLiteral("BORC_ORTGUN"))),
                                Decimal::fromVariant(m_kart.value(QStringLiteral("RISK"))).format(2))
                           + ortVadeMetni(m_kart.value(QStringLiteral("ORTVADE")), QDate::currentDate()));
    const CariHareketKriteri k = kriter();
    const int s = Sekmeler->currentIndex();
    // Only the tab shown is read: a large account costs one walk, not three.
    CariHareketleri::ac(*Hareket[s], CariHareketSekmesi(s), kod, k);
    // The sums and the count are asked with the same tab, account and criteria as the rows; they
    // are not added up from the grid.
    const CariHareketToplami t = CariHareketleri::toplam(database(), CariHareketSekmesi(s), kod, k);
    KayitSayisi->setText(QStringLiteral("Listelenen Kayıt Sayısı : %1").arg(t.sayi));
    ToplamBorc->setText(QStringLiteral("Toplam Borç : ") + t.borc.format(2));
    ToplamAlacak->setText(QStringLiteral("Toplam Alacak : ") + t.alacak.format(2));
    Tutar->setText(QStringLiteral("Tutar : ") + t.tutar().format(2));
    if (s == 1) {
        auto* m = static_cast<QStandardItemModel*>(ParaBirimiToplamlari->model());
        // clear() drops the columns and their titles too, so the titles are set anew each time.
        m->clear();
        m->setHorizontalHeaderLabels({QStringLiteral("Borç"), QStringLiteral("Alacak"), QStringLiteral("Bakiye"),
                                      QStringLiteral("Para Birimi"), QStringLiteral("Ortalam Kur")});
        for (const ParaBirimiToplami& p : CariHareketleri::paraBirimiToplamlari(database(), kod, k)) {
            // A currency without an average rate gets an empty cell, and a rate is shown without
            // its sign.
            QList<QStandardItem*> satir{new QStandardItem(p.borc.format(2)), new QStandardItem(p.alacak.format(2)),
                                        new QStandardItem(bakiyeMetni(p.bakiye())), new QStandardItem(p.ad),
                                        new QStandardItem(p.ortKur ? DatasetGridModel::formatRange(p.ortKur->abs(), 2, 5) : QString())};
            // A negative balance gets the first colour, zero and above the second, so -10 and 0
            // differ while 0 and 25 look alike.
            const QColor renk = p.bakiye().sign() < 0 ? QColor(255, 196, 196) : QColor(216, 219, 252);
            for (QStandardItem* it : satir)
                it->setBackground(renk);
            m->appendRow(satir);
        }
    }
    // These sums take the account alone: dates, kinds and ticks of the filters do not change them.
    const CariBelgeToplamlari b = CariHareketleri::belgeToplamlari(database(), kod);
    // In the order of the captions in altPanel(), as box i shows value i. A sum that is absent
    // empties its box, so an old figure cannot stay behind from another account.
    const std::optional<Decimal>* degerler[] = {&b.alis, &b.satis, &b.giris, &b.cikis, &b.senetler, &b.cekler};
    for (int i = 0; i < 6; ++i)
        BelgeToplami[i]->setText(*degerler[i] ? (*degerler[i])->format(2) : QString());
}

void CariHareketSayfasi::hareketAc(int s, const QModelIndex& index)
{
    Dataset& ds = *Hareket[s];
    if (!index.isValid() || index.row() >= ds.recordCount())
        return;
    const int r = index.row();
    const auto hedef = CariHareketleri::belgeHedefi(
        database(), CariHareketSekmesi(s), hucre(ds, r, QStringLiteral("ISLEMKODU")), hucre(ds, r, QStringLiteral("TIPI")),
        hucre(ds, r, QStringLiteral("DOSYANO")).toString(), hucre(ds, r, QStringLiteral("ISLEMNO")));
    // A row for which belgeHedefi() names no document opens nothing, without a message.
    if (hedef)
        belgeyiAc(*hedef, false);
}

// ------------------------------------------------------ general movement lists

CariGenelListeSayfasi::CariGenelListeSayfasi(const QSqlDatabase& db, QWidget* parent) : MovementPage(db, parent)
{
    auto* box = new QGroupBox(this);
    auto* g = new QGridLayout(box);
    const GenelHareketKriteri d = GenelHareketKriteri::varsayilan(QDate::currentDate());
    // The range's first and last account, each a code box beside a name
    // box, the one set by the other.
    CariBas = new CariKutulari(db, box);
    CariBit = new CariKutulari(db, box);
    KodBas = CariBas->kod();
    AdBas = CariBas->ad();
    KodBit = CariBit->kod();
    AdBit = CariBit->ad();
    // CariKutulari gives both pairs the same object names; they are renamed here so that the first
    // and last account can be told apart by name.
    KodBas->setObjectName(QStringLiteral("KodBas"));
    AdBas->setObjectName(QStringLiteral("AdBas"));
    KodBit->setObjectName(QStringLiteral("KodBit"));
    AdBit->setObjectName(QStringLiteral("AdBit"));
    g->addWidget(new QLabel(QStringLiteral("Cari Kodu"), box), 0, 0);
    g->addWidget(KodBas, 0, 1);
    g->addWidget(AdBas, 0, 2);
    g->addWidget(KodBit, 1, 1);
    g->addWidget(AdBit, 1, 2);
    tarihSiniri(g, 3, d.baslangic, d.bitis, TarihSiniri, Tarih1, Tarih2);
    SifirDevir = kutu(QStringLiteral("Tutarı 0 (Sıfır) Olan Devirleri Gösterme"), true, box);
    g->addWidget(SifirDevir, 1, 3, 1, 3);
    SMerkezi = centreBox(Lookup::ActiveCentres);
    ParaBirimi = new QComboBox(box);
    fillFilterLookup(ParaBirimi, lookup(db, Lookup::Currencies), QStringLiteral("<Seçimsiz>"));
    g->addWidget(new QLabel(QStringLiteral("S Merkezi"), box), 2, 0);
    g->addWidget(SMerkezi, 2, 1);
    auto* para = new QHBoxLayout;
    para->addWidget(new QLabel(QStringLiteral("Para Birimi :"), box));
    para->addWidget(ParaBirimi);
    para->addStretch();
    g->addLayout(para, 2, 2);
    QHBoxLayout* kodlar = ozelKodSatiri(OzelKod, box);
    g->addLayout(kodlar, 5, 0, 1, 8);
    Devir = kutu(QStringLiteral("Devir"), true, box);
    Giris = kutu(QStringLiteral("Giriş"), true, box);
    Cikis = kutu(QStringLiteral("Çıkış"), true, box);
    auto* tip = new QHBoxLayout;
    tip->addWidget(new QLabel(QStringLiteral(" İşlem Tipi"), box));
    for (QCheckBox* c : {Devir, Giris, Cikis})
        tip->addWidget(c);
    static const char* const detaylar[] = {"Nakit", "Çek", "Senet", "Dekont", "Virman", "Visa"};
    tip->addWidget(new QLabel(QStringLiteral(" İşlem Detay"), box));
    // The detail ticks start off, unlike the kinds below, which start on. As there, the caption's
    // position decides which flag of the criteria a box sets.
    for (int i = 0; i < GenelHareketKriteri::DetaySayisi; ++i) {
        Detaylar[i] = kutu(QString::fromUtf8(detaylar[i]), false, box);
        tip->addWidget(Detaylar[i]);
    }
    tip->addStretch();
    g->addLayout(tip, 3, 0, 1, 8);
    static const char* const turler[] = {"Devir", "Fatura", "Cari Fişi", "Havale", "Virman", "Stok Fişi",
                                         "Visa Komisyon", "Kasa Fişi ", "G. Giderler", "Çek/Senet",
                                         "Servis / Hizmet"};
    auto* tur = new QHBoxLayout;
    for (int i = 0; i < GenelHareketKriteri::TurSayisi; ++i) {
        Turler[i] = kutu(QString::fromUtf8(turler[i]), true, box);
        tur->addWidget(Turler[i]);
    }
    // The two buttons get the kind boxes alone; the direction and detail ticks are outside their
    // reach.
    const TickButtons secim = tickButtons({Turler.begin(), Turler.end()}, box);
    Listele = listButton(QStringLiteral("Listele"), box);
    Yazdir = new QPushButton(QStringLiteral("F9 - Yazdır"), box);
    tur->addStretch();
    g->addLayout(tur, 4, 0, 1, 8);
    // The buttons share the special codes' row, which leaves room for them.
    for (QPushButton* b : {secim.all, secim.invert, Listele, Yazdir})
        kodlar->addWidget(b);
    column()->addWidget(box);
    // Runs after CariBas, CariBit and the special-code boxes exist, since it fills all of them.
    kodlariDoldur();
    kartEylemi(Yazdir, this, yazdir);

    Sekmeler = new QTabWidget(this);
    using C = DatasetModel::Column;
    const QList<QList<C>> kolonlar = {
        {{"CARIKOD", "Cari Kod"}, {"ADISOYADI", "Ad Soyad"}, {"TARIHSAAT", "Tarih"}, {"ISLEM_ADI", "İşlem Türü"},
         {"ISLEMTURU_ADI", "Ayrinti"}, {"TIPI_ADI", "İşlem"}, {"DOSYANO", "Belge No"}, {"ACIKLAMA", "Açıklama"},
         {"BORC", "Borç"}, {"ALACAK", "Alacak"}, {"MERKEZ_ADI", "S Merkezi"}},
        {{"CARIKOD", "Cari Kod"}, {"ADISOYADI", "Ad Soyad"}, {"TARIHSAAT", "Tarih"}, {"TIPI_ADI", "İşlem"},
         {"ISLEM_ADI", "İşlem Türü"}, {"ISLEMTURU_ADI", "İşlem Ayrinti"}, {"DOSYANO", "Belge No"}, {"VADE", "Vade"},
         {"ACIKLAMA", "Açıklama"}, {"BORC", "Borç"}, {"ALACAK", "Alacak"}, {"KURADI", "P.Birimi"},
         {"MERKEZ_ADI", "S Merkezi"}},
    };
    // A title click orders by that column and lists again ("Ad Soyad" and
    // "P.Birimi" do not order).
    static const QHash<QString, GenelHareketSirasi> siralar = {
        {"CARIKOD", GenelHareketSirasi::CariKod},   {"TARIHSAAT", GenelHareketSirasi::Tarih},
        {"ISLEM_ADI", GenelHareketSirasi::IslemKodu}, {"ISLEMTURU_ADI", GenelHareketSirasi::IslemTuru},
        {"TIPI_ADI", GenelHareketSirasi::Tipi},     {"DOSYANO", GenelHareketSirasi::DosyaNo},
        {"VADE", GenelHareketSirasi::Vade},         {"ACIKLAMA", GenelHareketSirasi::Aciklama},
        {"BORC", GenelHareketSirasi::Borc},         {"ALACAK", GenelHareketSirasi::Alacak},
        {"MERKEZ_ADI", GenelHareketSirasi::SMerkezi}};
    for (int i = 0; i < 2; ++i) {
        Liste[i] = i == 0 ? &rows() : new Dataset(db, this);
        Izgara[i] = hareketIzgarasi(Liste[i], kolonlar[i], this);
        Sekmeler->addTab(Izgara[i], i == 0 ? QStringLiteral("Genel Cari Hareket ")
                                           : QStringLiteral("Genel Cari Hareket  Detaylı"));
        // Both tabs share m_sira, so a title clicked on one also orders the other at its next
        // listing. The map is static because the click handler keeps a reference to it.
        basliktanSirala(this, Izgara[i], siralar, m_sira);
    }
    column()->addWidget(Sekmeler, 1);
    KayitSayisi = new QLabel(this);
    Toplamlar = new QLabel(this);
    column()->addWidget(KayitSayisi);
    column()->addWidget(Toplamlar);
}

GenelHareketKriteri CariGenelListeSayfasi::kriter() const
{
    GenelHareketKriteri k;
    // An end left at "<Hepsi>" arrives as an empty code. A typed code need not be in the list, so
    // a range may start or stop at a code no account has.
    k.kodBas = CariBas->secilenKod();
    k.kodBit = CariBit->secilenKod();
    k.sMerkezi = chosenFilterKey(SMerkezi);
    k.tarihSiniri = TarihSiniri->isChecked();
    k.baslangic = Tarih1->date();
    k.bitis = Tarih2->date();
    k.sifirDevirGizle = SifirDevir->isChecked();
    k.paraBirimi = chosenFilterKey(ParaBirimi);
    yonleriOku(k, Devir, Giris, Cikis);
    k.turler = isaretliler(Turler);
    k.detaylar = isaretliler(Detaylar);
    k.ozelKod = secilenOzelKodlar(OzelKod);
    return k;
}

void CariGenelListeSayfasi::kodlariDoldur()
{
    CariBas->doldur();
    CariBit->doldur();
    ozelKodKutulariniDoldur(OzelKod, database(), QStringLiteral("<Seçimsiz>"));
}

bool CariGenelListeSayfasi::adKutusundaEnter(QWidget* odak)
{
    // False tells the caller that the focus is in neither name box and the key is still free for
    // its usual use.
    CariKutulari* cift = CariBas->adKutusu(odak) ? CariBas : CariBit->adKutusu(odak) ? CariBit : nullptr;
    if (!cift)
        return false;
    // The account found in the picker goes into the pair, and the cursor
    // moves on as Enter moves it from every box.
    cift->pickerdenSec();
    // Reached whether or not the picker chose an account: the user moves on in both cases, with
    // the pair unchanged when nothing was chosen.
    QWidget* form = formOf(this);
    // The start is the name box itself, not the present focus, which the picker's window may have
    // taken.
    moveFocus(form, FocusMove::Next, cift->ad());
    // The picker's window had the activation: the next box gets the cursor
    // only as the card comes forward again, not as by Tab, so its text is
    // chosen here as Tab chooses it, and what the user types replaces it.
    QWidget* sonraki = form->focusWidget();
    // The form's own focusWidget() names the box that will get the cursor even while the window is
    // inactive. An editable combo box is selected through its line edit; a control without text is
    // left alone.
    if (auto* c = qobject_cast<QComboBox*>(sonraki); c && c->lineEdit())
        c->lineEdit()->selectAll();
    else if (auto* e = qobject_cast<QLineEdit*>(sonraki))
        e->selectAll();
    return true;
}

void CariGenelListeSayfasi::listele()
{
    const int s = Sekmeler->currentIndex();
    const GenelHareketKriteri k = kriter();
    // `s == 1` asks for the detailed form, here and for the sums below, so both must be given the
    // same flag.
    GenelHareketListesi::ac(*Liste[s], k, s == 1, m_sira);
    KayitSayisi->setText(QStringLiteral("Listelenen Kayıt Sayısı : %1").arg(Liste[s]->recordCount()));
    QStringList metin;
    // On the detailed tab each sum is a line that begins with its currency's name; on the first
    // tab that place is empty. Without any sums the text is cleared.
    for (const GenelHareketToplami& t : GenelHareketListesi::toplamlar(database(), k, s == 1))
        metin << QStringLiteral("%1Toplam Borç : %2   Toplam Alacak : %3   Tutar : %4")
                     .arg(s == 1 ? t.paraBirimiAdi + QStringLiteral("  ") : QString(), t.borc.format(2),
                          t.alacak.format(2), bakiyeMetni(t.bakiye()));
    Toplamlar->setText(metin.join(QLatin1Char('\n')));
}

// ---------------------------------------------------------------- account list

CariListeSayfasi::CariListeSayfasi(const QSqlDatabase& db, QWidget* parent) : MovementPage(db, parent)
{
    auto* box = new QGroupBox(this);
    auto* g = new QGridLayout(box);
    Kod = new QLineEdit(box);
    Ad = new QLineEdit(box);
    BakiyeUstu = new QLineEdit(box);
    BakiyeAlti = new QLineEdit(box);
    g->addWidget(new QLabel(QStringLiteral("Cari Kodu :"), box), 0, 0);
    g->addWidget(Kod, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Cari Ad :"), box), 1, 0);
    g->addWidget(Ad, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Bakiyesi  :"), box), 0, 2);
    g->addWidget(BakiyeUstu, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("den Büyük "), box), 0, 4);
    g->addWidget(BakiyeAlti, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("den Küçük Olanlar "), box), 1, 4);
    BakiyeDurum = new QComboBox(box);
    BakiyeDurum->addItems({QStringLiteral("Hepsi"), QStringLiteral("Borçlu"), QStringLiteral("Alacaklı"),
                           QStringLiteral("Bakiyeli")});
    AktifPasif = new QComboBox(box);
    AktifPasif->addItems({QStringLiteral("Hepsi"), QStringLiteral("Aktif"), QStringLiteral("Pasif")});
    // Item 1 is "Aktif", so passive accounts are left out until the user chooses otherwise.
    AktifPasif->setCurrentIndex(1);
    Sozlesme = new QComboBox(box);
    Sozlesme->addItems({QStringLiteral("Hepsi"), QStringLiteral("Bitmiş"), QStringLiteral("Devam"),
                        QStringLiteral("Bitecek")});
    g->addWidget(new QLabel(QStringLiteral("Bakiye Durum"), box), 0, 5);
    g->addWidget(BakiyeDurum, 0, 6);
    g->addWidget(new QLabel(QStringLiteral("Aktif/Pasif"), box), 1, 5);
    g->addWidget(AktifPasif, 1, 6);
    g->addWidget(new QLabel(QStringLiteral("Sözleşme"), box), 0, 7);
    g->addWidget(Sozlesme, 0, 8);
    Listele = listButton(QStringLiteral("Listele"), box);
    BakiyeleriHesapla = new QPushButton(QStringLiteral("Durum Bakiyeleri Hesapla "), box);
    g->addWidget(Listele, 1, 7);
    g->addWidget(BakiyeleriHesapla, 1, 8);
    QHBoxLayout* kodlar = ozelKodSatiri(OzelKod, box);
    g->addLayout(kodlar, 2, 0, 1, 9);
    auto* dugmeler = new QHBoxLayout;
    // The report buttons open their report of the accounts.
    auto rapor = [&](const QString& baslik, CariRaporu tur) {
        // The outer lambda may take the constructor's locals by reference as it runs only here;
        // the click handler copies `tur`, because it runs after the constructor has returned.
        QPushButton* b = clickOnlyButton(baslik, box);
        dugmeler->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, tur] {
            runAction([&] {
                // The balance report reads the cards' balances, which every
                // posting keeps true, and the average due dates worked out
                // as of now (no posting moves those).
                if (tur == CariRaporu::DurumRaporu)
                    ortalamaVade(database(), QString());
                raporuAc(CariListesi::rapor(tur));
            });
        });
        return b;
    };
    // Each call also appends its button, so the order of these lines is the order on screen.
    DurumRaporu = rapor(QStringLiteral("Cari Durum Raporu"), CariRaporu::DurumRaporu);
    AdresTel = rapor(QStringLiteral(" Cari Adres -Tel Listesi"), CariRaporu::AdresTel);
    AdresBakiye = rapor(QStringLiteral("Cari Adres - Bakiye - Durum"), CariRaporu::AdresBakiye);
    Mutabakat = rapor(QStringLiteral("Mutabakat Mektubu"), CariRaporu::Mutabakat);
    Raporlar = clickOnlyButton(QStringLiteral("Raporlar"), box);
    Yazdir = clickOnlyButton(QStringLiteral("F9 - Yazdır"), box);
    SozlesmeListesi = kutu(QStringLiteral("Sözleşme Listesi Dök"), false, box);
    for (QWidget* w : std::initializer_list<QWidget*>{Raporlar, Yazdir, SozlesmeListesi})
        dugmeler->addWidget(w);
    dugmeler->addStretch();
    g->addLayout(dugmeler, 3, 0, 1, 9);
    column()->addWidget(box);
    kodlariDoldur();

    Izgara = izgara(this);
    auto* model = new CariListeModeli(&rows(), Izgara);
    model->setColumns({{"CARIKOD", "Cari kod"}, {"ADISOYADI", "Cari Adı"}, {"MUHATAPADI", "Yetkili  Adı"},
                       {"ISTEL", "Telefon 1"}, {"ISTEL_2", "Telefon 2"}, {"ISFAX", "Faks"}, {"ISILGOS", "Şehir "},
                       {"RISK", "Risk (Ç/S)"}, {"BAKIYE", "Bakiye"}, {"BORC_ORTGUN", "Vade"}});
    Dataset* l = &rows();
    // Column numbers count from 0 in the list above: 3 to 5 are the two telephones and the fax, 8
    // the balance, 9 the days. They must move with the list.
    model->setColumnText(3, [l](int r) {
        return CariListesi::telefon1(hucre(*l, r, QStringLiteral("ISTEL")).toString(),
                                     hucre(*l, r, QStringLiteral("EVTEL")).toString(),
                                     hucre(*l, r, QStringLiteral("MOBIL")).toString());
    });
    model->setColumnText(4, [l](int r) {
        return CariListesi::telefon2(hucre(*l, r, QStringLiteral("ISTEL_2")).toString(),
                                     hucre(*l, r, QStringLiteral("EVTEL2")).toString());
    });
    model->setColumnText(5, [l](int r) {
        return CariListesi::faks(hucre(*l, r, QStringLiteral("ISFAX")).toString(),
                                 hucre(*l, r, QStringLiteral("ISFAX2")).toString());
    });
    model->setColumnText(8, [l](int r) {
        return bakiyeMetni(Decimal::fromVariant(hucre(*l, r, QStringLiteral("BAKIYE"))));
    });
    model->setColumnText(9, [l](int r) {
        const QVariant gun = hucre(*l, r, QStringLiteral("BORC_ORTGUN"));
        return gun.isNull() ? QString() : QStringLiteral("%1 G").arg(gun.toInt());
    });
    Izgara->setModel(model);
    new WindowFollower(Izgara, &rows());
    column()->addWidget(Izgara, 1);
    Sayi = new QLabel(this);
    Toplamlar = new QLabel(this);
    column()->addWidget(Sayi);
    column()->addWidget(Toplamlar);

    auto yeniden = [this] { relist(); };
    // Each letter typed asks for a new listing. The two balance limits are not connected: their
    // text is read at the next listing that something else starts.
    connect(Kod, &QLineEdit::textEdited, this, yeniden);
    connect(Ad, &QLineEdit::textEdited, this, yeniden);
    for (QComboBox* c : {BakiyeDurum, AktifPasif, Sozlesme, OzelKod[0], OzelKod[1], OzelKod[2], OzelKod[3]})
        connect(c, &QComboBox::activated, this, yeniden);
    connect(Raporlar, &QPushButton::clicked, this, [this] {
        // The main menu's current-account reports, as the menu bar holds them.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            const auto eylemler = w->findChildren<QAction*>(QStringLiteral("a014"));
            for (QAction* a : eylemler) {
                // An action of that name without a menu is passed over. The first that has one
                // opens right under the button and ends the search; the message after the loops
                // appears only when no window has such a menu.
                if (auto* menu = a->menu<QMenu*>()) {
                    menu->popup(Raporlar->mapToGlobal(QPoint(0, Raporlar->height())));
                    return;
                }
            }
        }
        uyariGoster(Pickers::unavailableText(QStringLiteral("Raporlar")));
    });
    kartEylemi(Yazdir, this, yazdir);
    connect(BakiyeleriHesapla, &QPushButton::clicked, this, [this] {
        runAction([this] {
            // Both recalculations finish before listele() reads the accounts again, so the grid
            // and the totals show the new figures.
            cariBakiye(database(), QString());
            ortalamaVade(database(), QString());
            UyariEkrani(1, QStringLiteral("Bilgilendirme"), QStringLiteral("İşlem Tamamlandı"), QStringLiteral("Tamam"));
            listele();
        });
    });
    static const QHash<QString, CariListeSirasi> siralar = {{"CARIKOD", CariListeSirasi::CariKod},
                                                            {"BAKIYE", CariListeSirasi::Bakiye},
                                                            {"ISILGOS", CariListeSirasi::Sehir},
                                                            {"MUHATAPADI", CariListeSirasi::Yetkili},
                                                            {"RISK", CariListeSirasi::Risk}};
    basliktanSirala(this, Izgara, siralar, m_sira);
    connect(Izgara, &QTableView::doubleClicked, this, [this](const QModelIndex& ix) { satiraGit(ix.row()); });
}

// An invalid index gives row -1, which is refused like a row past the end. Nothing happens while
// the card has set no cariyeGit.
void CariListeSayfasi::satiraGit(int row)
{
    if (cariyeGit && row >= 0 && row < rows().recordCount())
        runAction([&] { cariyeGit(hucre(rows(), row, QStringLiteral("CARIKOD")).toString()); });
}

CariListeKriteri CariListeSayfasi::kriter() const
{
    CariListeKriteri k;
    k.kod = Kod->text();
    k.ad = Ad->text();
    // The limits go on as raw text; listele() has kosul() try them before any query runs.
    k.bakiyeUstu = BakiyeUstu->text();
    k.bakiyeAlti = BakiyeAlti->text();
    k.bakiye = CariListeKriteri::Bakiye(BakiyeDurum->currentIndex());
    // This box is translated item by item, while the balance and contract boxes are cast from
    // their index, so the items of those two must follow their enums.
    k.durum = AktifPasif->currentIndex() == 0 ? CariListeKriteri::Durum::Hepsi
              : AktifPasif->currentIndex() == 1 ? CariListeKriteri::Durum::Aktif
                                                : CariListeKriteri::Durum::Pasif;
    k.sozlesme = CariListeKriteri::Sozlesme(Sozlesme->currentIndex());
    k.ozelKod = secilenOzelKodlar(OzelKod);
    return k;
}

void CariListeSayfasi::kodlariDoldur()
{
    ozelKodKutulariniDoldur(OzelKod, database(), QStringLiteral("<Seçimsşiz>"));
}

void CariListeSayfasi::listele()
{
    CariListeKriteri k;
    try {
        k = kriter();
        // Run for its check alone: a criterion it refuses raises the error here, before the grid
        // is touched, so the rows and totals of the last good listing stay under the message.
        CariListesi::kosul(k);
    } catch (const CariListeHatasi& e) {
        uyariGoster(e.metin());
        return;
    }
    CariListesi::ac(rows(), k, m_sira);
    const CariListeToplami t = CariListesi::toplam(database(), k);
    Sayi->setText(QStringLiteral("Listelenen Cari Sayısı :%1").arg(t.sayi));
    Toplamlar->setText(QStringLiteral("Listelenen Toplam Borç : %1    Listelenen Toplam Alacak : %2    "
                                      "Listelenen Tutar : %3    Listelenen Toplam Risk : %4")
                           .arg(t.borc.format(2), t.alacak.abs().format(2), CariListesi::tutarMetni(t),
                                t.risk.format(2)));
}

// ------------------------------------------------------------- small lists

CariAltListeSayfasi::CariAltListeSayfasi(Dataset& ds, const QList<DatasetModel::Column>& kolonlar,
                                         std::function<QString(int row)> adKolonu, QWidget* parent)
    : QWidget(parent)
{
    auto* v = new QVBoxLayout(this);
    Navigator = new DbNavigator(this);
    // Navigator and grid work on the same dataset, which belongs to the caller and must outlive
    // the page.
    Navigator->setDataSource(&ds);
    v->addWidget(Navigator, 0, Qt::AlignLeft);
    Izgara = new QTableView(this);
    Model = new DatasetGridModel(&ds, Izgara);
    Model->setColumns(kolonlar);
    // The function writes column 1, so `kolonlar` needs at least two columns when it is given;
    // without it column 1 shows its field.
    if (adKolonu)
        Model->setColumnText(1, std::move(adKolonu));
    Izgara->setModel(Model);
    Izgara->verticalHeader()->setDefaultSectionSize(20);
    v->addWidget(Izgara, 1);
}

} // namespace darvo
