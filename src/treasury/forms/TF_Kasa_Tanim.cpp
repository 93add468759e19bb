/*
 * Shows cash accounts in one tabbed window: a card for editing one account, its movements, a
 * general movement page and a filtered account list. The row the card dataset stands on links
 * them: the list and the picker move it by KASAKODU, and the movement tab reads the code it finds
 * there. The grids are filled when a tab is entered, a button pressed or certain filters edited.
 * Printing works from what was last listed, the rows of m_liste or the stored code and filter of
 * the movements, and lists first if nothing has been listed yet.
 */
#include "treasury/forms/TF_Kasa_Tanim.h"

#include "accounts/AccountLookups.h"
#include "shell/ShellLookups.h"
#include "ui/MovementPage.h"
#include "ui/TarihKutusu.h"
#include "treasury/forms/HesapFormParcalari.h"
#include "core/Pickers.h"
#include "db/DatasetModel.h"
#include "db/Errors.h"
#include "treasury/Hesap.h"
#include "treasury/HesapArama.h"
#include "ui/BelgeAcici.h"
#include "treasury/forms/DevirDialogu.h"
#include "treasury/forms/HareketModeli.h"
#include "treasury/HazineDokumleri.h"
#include "treasury/KasaRaporlari.h"
#include "treasury/forms/KasaGenelHareketSayfasi.h"
#include "report/Report.h"
#include "ui/report/TF_Yazdir.h"
#include "ui/ErrorReporting.h"
#include "ui/FieldBinder.h"
#include "ui/LookupCombo.h"
#include "ui/TDBLabel.h"
#include "accounts/AccountSlipPicks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

using treasury::KasaKart;

namespace {

// The account list: the balance with its side.
class ListeModeli : public DatasetModel {
public:
    using DatasetModel::DatasetModel;
    // Replaces only the displayed text of BAKIYE, reading the raw value from the dataset by field
    // name, so the column can be moved freely. Other roles and columns fall through to the base.
    // The row test covers a view that asks for a row the dataset no longer has after a shorter
    // listing.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole && dataset() && dataset()->isActive() && index.row() < dataset()->recordCount()
            && columns().value(index.column()).field == QLatin1String("BAKIYE"))
            return treasury::bakiyeGoster(
                Decimal::fromVariant(dataset()->valueAt(index.row(), dataset()->fieldIndex(QStringLiteral("BAKIYE")))));
        return DatasetModel::data(index, role);
    }
};

// Shared by both grids. Selection takes one whole row at a time because the handlers work on a row
// number, not on a cell.
void ayarla(QTableView* t)
{
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->setDefaultSectionSize(22);
    t->setStyleSheet(QStringLiteral("QTableView { selection-background-color: #409FFF; selection-color: black; }"));
}

} // namespace

// Delegates so that the KasaKart exists before the base class is constructed, since the base takes
// it over by unique_ptr and the window works on it through m_kart from then on.
TF_Kasa_Tanim::TF_Kasa_Tanim(const QSqlDatabase& db, QWidget* parent)
    : TF_Kasa_Tanim(db, std::make_unique<KasaKart>(db, sessizPort()), parent)
{
}

TF_Kasa_Tanim::TF_Kasa_Tanim(const QSqlDatabase& db, std::unique_ptr<KasaKart> kart, QWidget* parent)
    : HesapKartFormu(db, std::move(kart),
                     {"F_Kasa_Tanim", "Kasa Tanim", "  Kasa  İşlemler", "Kasa", treasury::HesapTuru::Kasa},
                     parent),
      m_hareketler(db),
      m_liste(db)
{
    // The page functions create the widgets the public pointers name. Those pointers have no
    // initial value, so nothing may touch a widget before its page function has run; the lookups
    // below rely on this.
    Sayfalar->addTab(kartSayfasi(), QStringLiteral("&1 Kasa Bilgileri"));
    // This page must stay at index 1: the tab signal, the F9 key, the jump from the list and
    // durumuGoster all address it by that number. The list page is found through m_listeSayfasi
    // instead and could move.
    Sayfalar->addTab(hareketSayfasi(), QStringLiteral("&2 Kasa Hareketleri "));
    GenelHareket = new KasaGenelHareketSayfasi(db, this);
    Sayfalar->addTab(GenelHareket, QStringLiteral("&3 Kasa Genel Hareket"));
    m_listeSayfasi = listeSayfasi();
    Sayfalar->addTab(m_listeSayfasi, QStringLiteral("&4 Kasa Listesi"));

    // The steps run as one action, so a lookup that throws skips the ones after it, including the
    // opening of the card.
    runAction([this] {
        // Kinds and currencies are each read once and given to two boxes, the card's field and the
        // filter of the list, so both offer the same choices. The filter box also gets an entry
        // that stands for no choice.
        const Choices tipler = treasury::HesapArama::kasaTipleri(m_db);
        fillLookup(TIPI, tipler);
        fillFilterLookup(LTip, tipler, QStringLiteral("<Hepsi>"));
        const Choices paralar = lookup(m_db, Lookup::Currencies);
        fillLookup(PBIRIMI, paralar);
        fillFilterLookup(LParaBirimi, paralar, QStringLiteral("<Seçimsiz>"));
        fillFilterLookup(HMerkez, lookup(m_db, Lookup::ActiveCentres), QStringLiteral("<Hepsi>"));
        m_kart->open();
    });
    // The fields were bound while the card was still closed and the boxes had no choices, so they
    // are read again once both are in place.
    fields().refresh();

    kartiIzle();
    // After each post the list is read again with whatever its filter boxes hold at that moment,
    // including a currency or status chosen but not yet listed. A new account that does not match
    // them stays out of the grid.
    Dataset& k = m_kart->kart();
    // The lookups of every open form see a new or removed account at once.
    k.afterPost += [this](Dataset&) { runAction([this] { listeyiOlustur(); }); };
    // Connected after the tabs are added, because QTabWidget already emits currentChanged for the
    // first one. Entering the movement or list tab reads it afresh each time, so it follows the
    // account now on the card and the latest figures.
    connect(Sayfalar, &QTabWidget::currentChanged, this, [this](int i) {
        runAction([this, i] {
            if (i == 1)
                hareketleriListele();
            else if (Sayfalar->widget(i) == m_listeSayfasi)
                listeyiOlustur();
        });
    });
    durumuGoster();
    // The tab signal is connected by now, so this switch away from the first tab also does the
    // first listing.
    Sayfalar->setCurrentWidget(m_listeSayfasi);
    resize(980, 640);
}

TF_Kasa_Tanim::~TF_Kasa_Tanim() = default;

// Builds the card, binds its inputs to dataset fields and wires its buttons. The three amount
// labels are not bound; durumuGoster writes them.
QWidget* TF_Kasa_Tanim::kartSayfasi()
{
    auto* sayfa = new QWidget(this);
    auto* g = new QGridLayout(sayfa);
    TIPI = new QComboBox(sayfa);
    // Shown while the box has no current entry, that is at index -1.
    TIPI->setPlaceholderText(QStringLiteral("<Seçimsiz>"));
    BakiyeEtiketi = tutarEtiketi(sayfa, 140);
    ToplamBorcEtiketi = tutarEtiketi(sayfa, 140);
    ToplamAlacakEtiketi = tutarEtiketi(sayfa, 140);
    KASAKODU = new QLineEdit(sayfa);
    // QLineEdit cuts text set from code at this length as well as typed text, so the limit must
    // not fall below the longest stored code. The same goes for the name below.
    KASAKODU->setMaxLength(15);
    KASAADI = new QLineEdit(sayfa);
    KASAADI->setMaxLength(30);
    BILGI = new QPlainTextEdit(sayfa);
    // Tab moves on to the next field instead of putting a tab character into the notes.
    BILGI->setTabChangesFocus(true);
    BILGI->setMaximumHeight(90);
    PBIRIMI = new QComboBox(sayfa);
    PBIRIMI->setPlaceholderText(QStringLiteral("<Seçimsiz>"));
    AKTIF = new QComboBox(sayfa);
    // The field holds the key, 1 or 0; the words are for display only.
    fillLookup(AKTIF, {{1, QStringLiteral("Aktif")}, {0, QStringLiteral("Pasif")}});

    // The last widget of each grid row advances r. Kind, code and name take rows 0 to 2, the notes
    // row 3, currency 4, status 5 and the buttons 6. A new field put in between moves the rest
    // down by itself.
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Kasa Tipi :"), sayfa), r, 0);
    g->addWidget(TIPI, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Bakiye :"), sayfa), r, 2);
    g->addWidget(BakiyeEtiketi, r++, 3);
    g->addWidget(new QLabel(QStringLiteral("Kasa Kodu :"), sayfa), r, 0);
    g->addWidget(KASAKODU, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Toplam Borç :"), sayfa), r, 2);
    g->addWidget(ToplamBorcEtiketi, r++, 3);
    g->addWidget(new QLabel(QStringLiteral("Kasa Adı :"), sayfa), r, 0);
    g->addWidget(KASAADI, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Toplam Alacak :"), sayfa), r, 2);
    g->addWidget(ToplamAlacakEtiketi, r++, 3);
    // The notes stand where Enter reaches them, between the name and the
    // currency.
    g->addWidget(new QLabel(QStringLiteral("Bilgi :"), sayfa), r, 0, Qt::AlignTop);
    g->addWidget(BILGI, r++, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Para Birimi :"), sayfa), r, 0);
    g->addWidget(PBIRIMI, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Durum :"), sayfa), r, 0);
    g->addWidget(AKTIF, r++, 1);

    BtnKapat = new QPushButton(QStringLiteral("&Kapat"), sayfa);
    BtnKaydet = new QPushButton(QStringLiteral("Kaydet"), sayfa);
    BtnListe = new QPushButton(QStringLiteral("Kasa Litesi (F10)"), sayfa);
    BtnEkle = new QPushButton(QStringLiteral("Kasa &Ekle"), sayfa);
    BtnKodUret = new QPushButton(QStringLiteral("&Kasa Kodu Üret"), sayfa);
    auto* dugmeler = new QHBoxLayout;
    for (QPushButton* b : {BtnEkle, BtnKodUret, BtnKaydet, BtnListe, BtnKapat})
        dugmeler->addWidget(b);
    dugmeler->addStretch(1);
    g->addLayout(dugmeler, r++, 0, 1, 4);
    // The empty row after the buttons, row 7, takes the spare height and keeps the fields together
    // at the top.
    g->setRowStretch(r++, 1);
    g->setColumnStretch(1, 1);

    FieldBinder& f = fields();
    f.bind(TIPI, QStringLiteral("TIPI"));
    f.bind(KASAKODU, QStringLiteral("KASAKODU"));
    f.bind(KASAADI, QStringLiteral("KASAADI"));
    f.bind(BILGI, QStringLiteral("BILGI"));
    f.bind(PBIRIMI, QStringLiteral("PBIRIMI"));
    f.bind(AKTIF, QStringLiteral("AKTIF"));
    // Code, kind and currency are set while the account is new.
    f.setInsertOnly({QStringLiteral("KASAKODU"), QStringLiteral("TIPI"), QStringLiteral("PBIRIMI")});

    // The base form wires these buttons against the card. The list button is not among them and
    // gets its own connection below.
    wireCardButtons({BtnEkle, BtnKodUret, BtnKaydet, BtnKapat, Sayfalar, KASAKODU}, *m_kart);
    connect(BtnListe, &QPushButton::clicked, this, [this] { kasaListesi(); });
    return sayfa;
}

// Builds the movement tab without reading anything; the grid and the totals at its foot stay empty
// until hareketleriListele runs.
QWidget* TF_Kasa_Tanim::hareketSayfasi()
{
    auto* sayfa = new QWidget(this);
    auto* v = new QVBoxLayout(sayfa);
    HHesap = new QLabel(sayfa);
    HHesap->setStyleSheet(QStringLiteral("font-weight: bold"));
    v->addWidget(HHesap);
    auto* ust = new QHBoxLayout;
    auto* yon = new QGroupBox(QStringLiteral("İşlem"), sayfa);
    auto* yl = new QHBoxLayout(yon);
    HDevir = new QCheckBox(QStringLiteral("Devir"), yon);
    HGiris = new QCheckBox(QStringLiteral("Giriş"), yon);
    HCikis = new QCheckBox(QStringLiteral("Çıkış"), yon);
    for (QCheckBox* c : {HDevir, HGiris, HCikis}) {
        // All three directions start ticked, so the first listing is not narrowed by direction.
        c->setChecked(true);
        yl->addWidget(c);
    }
    ust->addWidget(yon);
    HTarihSiniri = new QCheckBox(QStringLiteral("Tarih Sınırı Uygula"), sayfa);
    HBas = tarihKutusu(QDate::currentDate(), sayfa);
    HBit = tarihKutusu(QDate::currentDate(), sayfa);
    HMerkez = new QComboBox(sayfa);
    ust->addWidget(HTarihSiniri);
    ust->addWidget(HBas);
    ust->addWidget(HBit);
    ust->addWidget(new QLabel(QStringLiteral("S Merkezi"), sayfa));
    ust->addWidget(HMerkez, 1);
    v->addLayout(ust);
    auto* dugmeler = new QHBoxLayout;
    BtnListele = new QPushButton(QStringLiteral("Listeleme"), sayfa);
    BtnDevir = new QPushButton(QStringLiteral("Devir Bilgilerini Değiştir"), sayfa);
    BtnTahsilat = new QPushButton(QStringLiteral("Kasa Tahsilat Fişi"), sayfa);
    BtnTediye = new QPushButton(QStringLiteral("Kasa Tediye Fişi"), sayfa);
    BtnHYazdir = new QPushButton(QStringLiteral("F9 - Yazdır"), sayfa);
    connect(BtnHYazdir, &QPushButton::clicked, this, [this] { hareketYazdir(); });
    for (QPushButton* b : {BtnListele, BtnDevir, BtnTahsilat, BtnTediye, BtnHYazdir})
        dugmeler->addWidget(b);
    dugmeler->addStretch(1);
    v->addLayout(dugmeler);

    Hareketler = new QTableView(sayfa);
    m_hareketModeli = new HareketModeli(treasury::HesapTuru::Kasa, &m_hareketler, this);
    // The order here sets the column numbers used for the widths below, so a column put in front
    // shifts which one each width applies to.
    m_hareketModeli->setColumns({{QStringLiteral("TARIHSAAT"), QStringLiteral("Tarih ")},
                                 {QStringLiteral("ISLEMKODU"), QStringLiteral("İşlem Türü")},
                                 {QStringLiteral("TIPI"), QStringLiteral("İşlem")},
                                 {QStringLiteral("DOSYANO"), QStringLiteral("Belge No")},
                                 {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklma")},
                                 {QStringLiteral("ILGILI"), QStringLiteral("İlgili")},
                                 {QStringLiteral("BORC"), QStringLiteral("Borç / Giriş"), 2},
                                 {QStringLiteral("ALACAK"), QStringLiteral("Alacak / Çıkış"), 2},
                                 {QStringLiteral("BAKIYE"), QStringLiteral("Bakiye")},
                                 {QStringLiteral("MERKEZADI"), QStringLiteral("S Merkezi")}});
    Hareketler->setModel(m_hareketModeli);
    ayarla(Hareketler);
    // Widths come after setModel, because the header has no sections to size before it has a
    // model.
    Hareketler->setColumnWidth(0, 140);
    new WindowFollower(Hareketler, &m_hareketler);
    Hareketler->setColumnWidth(1, 140);
    Hareketler->setColumnWidth(2, 60);
    v->addWidget(Hareketler, 1);
    auto* alt = new QGridLayout;
    HToplamBorc = tutarEtiketi(sayfa, 140);
    HToplamAlacak = tutarEtiketi(sayfa, 140);
    HBakiye = tutarEtiketi(sayfa, 140);
    HSayi = new QLabel(sayfa);
    alt->addWidget(HSayi, 0, 0);
    alt->setColumnStretch(0, 1);
    alt->addWidget(new QLabel(QStringLiteral("Toplam Borç/ Giriş :"), sayfa), 0, 1);
    alt->addWidget(HToplamBorc, 0, 2);
    alt->addWidget(new QLabel(QStringLiteral("Toplam Alacak / Çıkış :"), sayfa), 0, 3);
    alt->addWidget(HToplamAlacak, 0, 4);
    alt->addWidget(new QLabel(QStringLiteral("Kasa Durum / Bakiye :"), sayfa), 0, 5);
    alt->addWidget(HBakiye, 0, 6);
    v->addLayout(alt);

    // hareketleriListele does not wrap itself in runAction, and neither does listeyiOlustur. The
    // callers here do it, and a new caller from a signal needs the same.
    connect(BtnListele, &QPushButton::clicked, this, [this] { runAction([this] { hareketleriListele(); }); });
    connect(BtnDevir, &QPushButton::clicked, this, [this] { devirDegistir(); });
    connect(BtnTahsilat, &QPushButton::clicked, this, [this] { yeniFis(QStringLiteral("TF_Kasa_Giris_Fisi")); });
    connect(BtnTediye, &QPushButton::clicked, this, [this] { yeniFis(QStringLiteral("TF_Kasa_Cikis_Fisi")); });
    // No sorting proxy stands between view and dataset, so the view's row is the dataset row
    // belgeyiAc expects.
    connect(Hareketler, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { belgeyiAc(i.row()); });
    return sayfa;
}

QWidget* TF_Kasa_Tanim::listeSayfasi()
{
    auto* sayfa = new QWidget(this);
    auto* v = new QVBoxLayout(sayfa);
    auto* g = new QGridLayout;
    LKod = new QLineEdit(sayfa);
    LAd = new QLineEdit(sayfa);
    LTip = new QComboBox(sayfa);
    LParaBirimi = new QComboBox(sayfa);
    LDurum = new QComboBox(sayfa);
    // The keys are the numbers of the enum, which listeyiOlustur casts back, so a status added to
    // the enum needs only an entry here to be offered.
    fillLookup(LDurum, {{int(treasury::KasaListeFiltresi::Durum::Hepsi), QStringLiteral("Hepsi")},
                        {int(treasury::KasaListeFiltresi::Durum::Aktif), QStringLiteral("Aktif")},
                        {int(treasury::KasaListeFiltresi::Durum::Pasif), QStringLiteral("Pasif")}});
    BtnLListele = new QPushButton(QStringLiteral("&Listele"), sayfa);
    BtnLYazdir = new QPushButton(QStringLiteral("Yazdır - (F9)"), sayfa);
    connect(BtnLYazdir, &QPushButton::clicked, this, [this] { listeYazdir(); });
    g->addWidget(new QLabel(QStringLiteral("Kasa Kodu"), sayfa), 0, 0);
    g->addWidget(LKod, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Kasa Adı"), sayfa), 1, 0);
    g->addWidget(LAd, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Kasa Tipi"), sayfa), 0, 2);
    g->addWidget(LTip, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Para Birimi"), sayfa), 1, 2);
    g->addWidget(LParaBirimi, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Durum"), sayfa), 0, 4);
    g->addWidget(LDurum, 0, 5);
    g->addWidget(BtnLListele, 1, 5);
    g->addWidget(BtnLYazdir, 1, 6);
    g->setColumnStretch(1, 1);
    v->addLayout(g);
    Liste = new QTableView(sayfa);
    m_listeModeli = new ListeModeli(&m_liste, this);
    // ListeModeli recognises the balance column by the field name BAKIYE; under another name the
    // column would lose its side.
    m_listeModeli->setColumns({{QStringLiteral("KASAKODU"), QStringLiteral("Kasa Kodu")},
                               {QStringLiteral("KASAADI"), QStringLiteral("Kasa Adı")},
                               {QStringLiteral("TIPADI"), QStringLiteral("Tip")},
                               {QStringLiteral("TOPLAMBORC"), QStringLiteral("Toplam Borç"), 2},
                               {QStringLiteral("TOPLAMALACAK"), QStringLiteral("Toplam Alacak"), 2},
                               {QStringLiteral("BAKIYE"), QStringLiteral("Bakiye")},
                               {QStringLiteral("KURADI"), QStringLiteral("P Birimi")}});
    Liste->setModel(m_listeModeli);
    ayarla(Liste);
    Liste->setColumnWidth(1, 220);
    v->addWidget(Liste, 1);
    LToplamlar = new QLabel(sayfa);
    v->addWidget(LToplamlar);

    // Typing a code or name, or choosing a kind, lists at once; the currency
    // and status wait for "&Listele".
    for (QLineEdit* e : {LKod, LAd})
        connect(e, &QLineEdit::textChanged, this, [this] { runAction([this] { listeyiOlustur(); }); });
    // activated fires only for a choice made by the user, so filling this box in the constructor
    // starts no listing.
    connect(LTip, &QComboBox::activated, this, [this] { runAction([this] { listeyiOlustur(); }); });
    connect(BtnLListele, &QPushButton::clicked, this, [this] { runAction([this] { listeyiOlustur(); }); });
    // Enter locates the account on tab 1, a double click on tab 2.
    auto ac = [this](int row, int sayfaNo) {
        // row and sayfaNo are captured by reference and end with this call, so the action has to
        // run before runAction returns.
        runAction([&] {
            const QString kod = m_liste.valueAt(row, m_liste.fieldIndex(QStringLiteral("KASAKODU"))).toString();
            // The card must move before the tab changes: going to index 1 fires the tab signal,
            // which lists the movements of the account the card stands on at that moment. If the
            // card does not hold the code, the tab stays where it is.
            if (m_kart->kart().locate(QStringLiteral("KASAKODU"), kod))
                Sayfalar->setCurrentIndex(sayfaNo);
        });
    };
    connect(Liste, &QTableView::doubleClicked, this, [ac](const QModelIndex& i) { ac(i.row(), 1); });
    connect(Liste, &QTableView::activated, this, [ac](const QModelIndex& i) { ac(i.row(), 0); });
    return sayfa;
}

// F10 opens the picker from any tab, while F9 prints what the current tab shows. True means the
// key is used up.
bool TF_Kasa_Tanim::formKeyBeforeBar(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_F10) {
        kasaListesi();
        return true;
    }
    if (key == Qt::Key_F9 && Sayfalar->currentIndex() == 1) {
        hareketYazdir();
        return true;
    }
    if (key == Qt::Key_F9 && Sayfalar->currentWidget() == GenelHareket) {
        GenelHareket->yazdir();
        return true;
    }
    if (key == Qt::Key_F9 && Sayfalar->currentWidget() == m_listeSayfasi) {
        listeYazdir();
        return true;
    }
    // F9 on the card tab matches no case above and goes on to the base like any other key.
    return KartForm::formKeyBeforeBar(key, modifiers);
}

// Sets buttons, tabs and labels from the present state of the card dataset alone, so it can be
// called again after any change without knowing what was shown before.
void TF_Kasa_Tanim::durumuGoster()
{
    Dataset& k = m_kart->kart();
    const bool yeni = k.state() == Dataset::State::Insert;
    const bool duzen = k.isEditing();
    BtnKaydet->setEnabled(duzen);
    BtnEkle->setEnabled(!duzen);
    // While a new account is entered its movements and the list wait.
    Sayfalar->setTabVisible(1, !yeni);
    // A hidden tab keeps its index, so the movement page is still number 1 while a new account is
    // entered.
    Sayfalar->setTabVisible(Sayfalar->indexOf(m_listeSayfasi), !yeni);
    // Without a current row there is nothing to read, so the labels go blank instead of showing a
    // zero balance.
    const bool kayit = k.isActive() && !k.isEmpty();
    BakiyeEtiketi->setText(kayit ? treasury::bakiyeGoster(k.decimal(QStringLiteral("BAKIYE"))) : QString());
    ToplamBorcEtiketi->setText(kayit ? k.decimal(QStringLiteral("TOPLAMBORC")).format(2) : QString());
    ToplamAlacakEtiketi->setText(kayit ? k.decimal(QStringLiteral("TOPLAMALACAK")).format(2) : QString());
    // Takes the balance text set just above, so it has to come after it. This is the account's own
    // balance, while HBakiye at the foot of the tab follows the filter. Passing all three texts to
    // one arg call keeps an account name containing "%3" from being taken for a marker.
    HHesap->setText(kayit ? QStringLiteral("%1 - %2     Bakiye : %3")
                                .arg(k.text(QStringLiteral("KASAKODU")), k.text(QStringLiteral("KASAADI")),
                                     BakiyeEtiketi->text())
                          : QString());
}

void TF_Kasa_Tanim::hareketleriListele()
{
    treasury::KasaHareketFiltresi f;
    yonVeDonemiOku(f, HDevir, HGiris, HCikis, HTarihSiniri, HBas, HBit);
    f.merkez = chosenFilterKey(HMerkez);
    // The code and filter are kept for hareketDokumu, so a printout matches the grid even if the
    // boxes have been changed since the listing.
    m_hareketKasasi = m_kart->kart().text(QStringLiteral("KASAKODU"));
    m_hareketFiltresi = f;
    KasaKart::hareketleriListele(m_hareketler, m_hareketKasasi, f);
    // The totals are asked for separately with the same code and filter, because the grid holds
    // only a window of the rows and adding those up would fall short on a long account.
    const auto t = treasury::hareketToplami(m_db, treasury::HesapTuru::Kasa, m_hareketKasasi, f);
    HToplamBorc->setText(t.borc.format(2));
    HToplamAlacak->setText(t.alacak.format(2));
    HBakiye->setText(treasury::bakiyeGoster(t.bakiye));
    HSayi->setText(QStringLiteral("Kayıt Sayısı : %1").arg(t.satir));
}

void TF_Kasa_Tanim::listeyiOlustur()
{
    treasury::KasaListeFiltresi f;
    f.kod = LKod->text();
    f.ad = LAd->text();
    f.tip = chosenFilterKey(LTip);
    f.paraBirimi = chosenFilterKey(LParaBirimi);
    // With nothing chosen currentData is invalid and toInt gives 0, so the enum value numbered 0
    // applies.
    f.durum = treasury::KasaListeFiltresi::Durum(LDurum->currentData().toInt());
    // Has to come before the totals, which are worked out from the rows it leaves in m_liste.
    KasaKart::listele(m_liste, f);
    // A box keeps its own currency: the sums are given per currency.
    const auto t = KasaKart::listeToplamlari(m_liste);
    // alan picks and formats one figure of a currency's totals, and rakam gives it for each
    // currency listed. Boxes in two currencies thus yield two debit sums, not one mixed sum.
    const auto rakam = [&](auto alan) { return KasaKart::paraBirimleriyle(t, alan); };
    // The call with three texts fills %1 to %3 in one step; the count then goes to %4, the only
    // marker left.
    LToplamlar->setText(QStringLiteral("Listenen Toplam Borç : %1    Listenen Toplam Alacak : %2    "
                                       "Listenen Bakiye : %3    Kayıt Sayısı : %4")
                            .arg(rakam([](const treasury::HareketToplamlari& h) { return h.borc.format(2); }),
                                 rakam([](const treasury::HareketToplamlari& h) { return h.alacak.format(2); }),
                                 rakam([](const treasury::HareketToplamlari& h) { return treasury::bakiyeGoster(h.bakiye); }))
                            .arg(m_liste.isActive() ? m_liste.recordCount() : 0));
}

// Prints the rows m_liste holds, not what the filter boxes say now, so it needs a listing made
// beforehand; listeYazdir sees to that.
report::Report TF_Kasa_Tanim::listeDokumu() const
{
    return treasury::kasaListeDokumu(report::FirmaBasligi::oku(m_db), report::TableSource::fromDataset(m_liste),
                                     KasaKart::listeToplamlari(m_liste));
}

void TF_Kasa_Tanim::listeYazdir()
{
    runAction([this] {
        if (!m_liste.isActive())
            listeyiOlustur();
        report::Yazdir(listeDokumu(), this);
    });
}

// Turns a movement into the form class, title and key of its document. A row outside the dataset,
// or a movement for which kasaBelgesi finds no document, opens nothing.
void TF_Kasa_Tanim::belgeyiAc(int row)
{
    if (!m_hareketler.isActive() || row < 0 || row >= m_hareketler.recordCount())
        return;
    auto deger = [&](const char* alan) { return m_hareketler.valueAt(row, m_hareketler.fieldIndex(QLatin1String(alan))); };
    // INDEXNO is not a column of the grid, so the values are read from the dataset and not from
    // the model.
    const auto hedef = treasury::kasaBelgesi(m_db, deger("ISLEMKODU"), deger("DOSYANO").toString(), deger("INDEXNO"));
    if (hedef)
        kayitliFormuAc(hedef->formSinifi, hedef->ad, hedef->anahtar);
}

// Opens a new slip for the account on the card and does nothing when there is none. The title
// follows the class name: TF_Kasa_Giris_Fisi contains "Giris" and becomes a collection slip, and
// any other name gets the payment title.
void TF_Kasa_Tanim::yeniFis(const QString& formClass)
{
    if (m_kart->kart().isEmpty())
        return;
    kayitliFormuAc(formClass,
                   formClass.contains(QLatin1String("Giris")) ? QStringLiteral("Kasa Tahsilat Fişi")
                                                              : QStringLiteral("Kasa Tediye Fişi"),
                   {}, true, m_kart->kart().text(QStringLiteral("KASAKODU")));
}

void TF_Kasa_Tanim::kasaListesi()
{
    runAction([this] {
        const auto secim = Pickers::pick<CashBoxPicker>(CashBoxPicker::Args{-1, {}});
        // A picker closed without a choice, or a choice without a code, leaves the card where it
        // is. A found account only moves the card; the tab does not change.
        if (secim && !secim->kasaKodu.isEmpty())
            m_kart->kart().locate(QStringLiteral("KASAKODU"), secim->kasaKodu);
    });
}

report::Report TF_Kasa_Tanim::hareketDokumu() const
{
    // Every row listed, not only the window the grid holds.
    Dataset hepsi(m_db);
    // Reads into a dataset of its own, so the grid keeps its rows and position. The final 0 lifts
    // the row limit that the grid's listing works under.
    KasaKart::hareketleriListele(hepsi, m_hareketKasasi, m_hareketFiltresi, 0);
    auto baslik = treasury::kasaHareketBasligi(m_db, m_hareketKasasi, m_hareketFiltresi, hepsi);
    baslik.donemEki = QStringLiteral(" Tarhinleri Kasa Hareketleri");
    return treasury::kasaHareketDokumu(report::FirmaBasligi::oku(m_db), baslik,
                                       report::TableSource::fromDataset(hepsi));
}

void TF_Kasa_Tanim::hareketYazdir()
{
    runAction([this] {
        // The listing also sets the code and filter hareketDokumu reads; without it a first print
        // would ask for an empty account code.
        if (!m_hareketler.isActive())
            hareketleriListele();
        report::Yazdir(hareketDokumu(), this);
    });
}

} // namespace darvo
