/*
 * Shows and edits one account on four pages around a single dataset, ds(): the card, its
 * movements, the general movement lists and the account list. Saving, copying and code making go
 * to m_kart, and durumUygula() puts the state it reports onto the boxes whenever the dataset
 * changes state. Construction has a fixed order, since the pages need the sub-lists and the
 * bindings need the widgets. The pages call back into the window through functions set in kur().
 * After a save or a direct database write, the lookups or the dataset are read again.
 */
#include "accounts/forms/TF_Cari.h"
#include "ui/LayoutFilePath.h"

#include "accounts/AccountLookups.h"
#include "accounts/CariAltListeler.h"
#include "accounts/CariBakiye.h"
#include "accounts/CariDevir.h"
#include "accounts/CariDokumleri.h"
#include "shell/ShellLookups.h"
#include "ui/report/TF_Dos_Yazdir.h"
#include "ui/report/TF_Yazdir.h"
#include "report/PrintSetup.h"
#include "accounts/MukellefSorgulama.h"
#include "accounts/forms/CariKartEtkilesimi.h"
#include "accounts/forms/CariSayfalari.h"
#include "accounts/forms/TF_Cari_Devir.h"
#include "core/Rights.h"
#include "ui/DatasetGridModel.h"
#include "ui/WidgetUserPort.h"

#include "db/Connection.h"
#include "db/Dataset.h"
#include "core/LoginSettings.h"
#include "accounts/AccountPicks.h"
#include "core/Pickers.h"
#include "core/Session.h"
#include "ui/ErrorReporting.h"
#include "ui/GridRows.h"
#include "ui/LookupCombo.h"
#include "ui/MessageBoxes.h"
#include "ui/TDBLabel.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QValidator>
#include <QVBoxLayout>

namespace darvo {

namespace {

// E-mail addresses and web sites are kept in lower case, whatever is typed.
// The plain (not Turkish) rule: an address has no dotless ı.
class KucukHarf : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        input = input.toLower();
        return Acceptable;
    }
};

// An address from column `kolon` of a page's grid: two lines, the province
// and the district beside it, the postcode.
template <class Ilce>
void cariAdresSatirlari(QGridLayout* g, int kolon, const QString& baslik, QLineEdit*& adres1, QLineEdit*& adres2,
                        QComboBox*& il, Ilce*& ilce, QLineEdit*& postaKodu)
{
    // The layout must already be installed on its page, since the new boxes take their parent from
    // it. The block fills rows 0 to 3 from `kolon`, so a caller puts its own rows from 4 on. The
    // district type is a template parameter because the work address has a combo box there and the
    // home address a plain line edit.
    QWidget* page = g->parentWidget();
    adres1 = new QLineEdit(page);
    adres2 = new QLineEdit(page);
    captionRow(g, 0, kolon, baslik, adres1, 3);
    g->addWidget(adres2, 1, kolon + 1, 1, 3);
    il = new QComboBox(page);
    ilce = new Ilce(page);
    captionRow(g, 2, kolon, QStringLiteral("İl :"), il);
    captionRow(g, 2, kolon + 2, QStringLiteral("İlçe :"), ilce);
    postaKodu = captionedEdit(g, 3, kolon, QStringLiteral("Posta Kodu :"), page);
}

QButtonGroup* radyoGrubu(QGroupBox* box, const QList<QPair<QString, int>>& items)
{
    // The number given with a caption becomes the button's id, whatever the order on screen: Aktif
    // comes first with 1, Pasif second with 0. These ids are the values that the field bindings
    // deal in, so they must not be renumbered.
    auto* group = new QButtonGroup(box);
    auto* h = new QHBoxLayout(box);
    // One row of choices under the caption: no more room than the row needs.
    h->setContentsMargins(6, 0, 6, 0);
    for (const auto& [caption, value] : items) {
        auto* b = new QRadioButton(caption, box);
        group->addButton(b, value);
        h->addWidget(b);
    }
    return group;
}

// "Yazışmalarda Kullanılacak Adres": the address letters go to, shown on
// both address pages.
QButtonGroup* yazismaAdresi(QGridLayout* g, int satir, int kolon, QWidget* page)
{
    // The ids are 0 for home and 1 for work on both pages. Both groups are bound to the one field
    // HANGIADRES, so the two must keep the same numbers.
    auto* adres = new QGroupBox(QStringLiteral("Yazışmalarda Kullanılacak Adres"), page);
    QButtonGroup* grup = radyoGrubu(adres, {{QStringLiteral("Ev Adresi"), 0}, {QStringLiteral("İş Adresi"), 1}});
    g->addWidget(adres, satir, kolon, 1, 4);
    return grup;
}

QDateEdit* tarihKutusu(QWidget* parent)
{
    auto* d = new QDateEdit(parent);
    d->setCalendarPopup(true);
    return d;
}

} // namespace

TF_Cari::TF_Cari(QWidget* parent) : TF_Cari(Connection::main(), parent) {}

// The order of the calls matters. kur() builds pages over the sub-lists, so those exist first; the
// lookups and bindings then need the widgets. The dataset is opened before baglantilar() connects
// its signals, which is why ilceleriDoldur() and durumUygula() are called by hand once afterwards.
TF_Cari::TF_Cari(const QSqlDatabase& db, QWidget* parent) : KartForm(parent), m_db(db)
{
    setObjectName(QStringLiteral("F_Cari"));
    setWindowTitle(QStringLiteral("Cari İşlemler"));
    // Closing the window destroys it, so a caller must not keep using its pointer after a close.
    setAttribute(Qt::WA_DeleteOnClose);

    // Rights are the form's (KartForm asks "a011" before insert, edit and
    // delete), so the card asks nothing itself.
    m_kart = std::make_unique<CariKart>(ds(), db,
                                        cariKartEtkilesimi(this, [this](const QString& alan) {
                                            // The tab widgets are read when the function is
                                            // called, not now: at this point kur() has not made
                                            // them yet.
                                            focusCardField(alan, PageControl1, PageControl2);
                                        }),
                                        CariKartAyarlari::oku(db, Session::instance().AktifKullanici));
    m_port = std::make_unique<WidgetUserPort>(this, &fields());
    // Must stand before kur(), because kartSayfasi() dereferences it for the bank, price and
    // discount pages.
    m_altListeler = std::make_unique<CariAltListeler>(ds(), db, *m_port);
    setRightsCode(QString::fromLatin1(CariKart::HakKodu));
    nav()->setDataSourceCaption(QStringLiteral("Cari"));

    kur();
    lookuplariYenile();
    m_kart->open();
    m_altListeler->ac();
    limitTextLengths();
    baglantilar();
    ilceleriDoldur();
    durumUygula();
    // The window opens on the account list, already run; a new card asked
    // for from the menu moves to the card page when the window activates.
    ListeSayfasi->listele();
    // The list ran just above, and the page handler in kur() lists only while the dataset is still
    // inactive, so this switch does not query a second time.
    PageControl1->setCurrentIndex(3);
}

TF_Cari::~TF_Cari() = default;

void TF_Cari::kur()
{
    // The order of the addTab calls fixes the page numbers used throughout the class: 0 the card,
    // 1 the movements, 2 the general lists, 3 the account list. Moving a page means changing
    // yazdir(), cariyeGit(), cariBul(), formKey() and the handler below.
    PageControl1 = bodyPages();
    PageControl1->addTab(kartSayfasi(), QStringLiteral("     &1 Cari Kartı  "));
    HareketSayfasi = new CariHareketSayfasi(ds(), m_db, PageControl1);
    // The page has its own buttons but leaves the work to the window, which owns the card dataset,
    // the rights check and the print routines. The other pages are wired the same way.
    HareketSayfasi->devirDegistir = [this] { devirDegistir(); };
    HareketSayfasi->yazdir = [this] { yazdir(); };
    HareketSayfasi->sablonYazdir = [this](int tur) { sablonYazdir(tur); };
    GenelListeSayfasi = new CariGenelListeSayfasi(m_db, PageControl1);
    GenelListeSayfasi->yazdir = [this] { yazdir(); };
    ListeSayfasi = new CariListeSayfasi(m_db, PageControl1);
    ListeSayfasi->cariyeGit = [this](const QString& kod) { cariyeGit(kod); };
    ListeSayfasi->yazdir = [this] { yazdir(); };
    PageControl1->addTab(HareketSayfasi, QStringLiteral("    &2 Cari Hareketleri      "));
    PageControl1->addTab(GenelListeSayfasi, QStringLiteral(" &3 Genel Cari Hareket Listesi "));
    PageControl1->addTab(ListeSayfasi, QStringLiteral("          &4 Cari Listesi       "));
    // Connected after the pages are added: a tab widget already reports a change when it gets its
    // first page, and the handler would then run during construction.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
        runAction([this, i] {
            // The movements are read again each time their page comes to the front, so they follow
            // the card's current account. The account list runs only if it has not been opened
            // yet, which keeps the user's last result when he comes back to it.
            if (i == 1)
                HareketSayfasi->yenile();
            else if (i == 3 && !ListeSayfasi->liste().isActive())
                ListeSayfasi->listele();
        });
    });
}

QWidget* TF_Cari::kartSayfasi()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);

    auto* ust = new QGroupBox(QStringLiteral("Yeni Cari Hesap"), page);
    // The grid has four pairs of a caption column and a box column: 0 to 3 for identity and
    // contact, 4 and 5 for terms, 6 and 7 for the contract and the totals. Widgets are created
    // group by group, so a row number recurs in several groups.
    auto* g = new QGridLayout(ust);
    // Rows close together, so that the card and its sub-pages share a
    // 768-pixel screen without scrolling.
    g->setVerticalSpacing(2);
    CARIKOD = new QLineEdit(ust);
    BtnKodUret = clickOnlyButton(QStringLiteral("&Cari Kod Üret"), ust);
    BtnKopyala = clickOnlyButton(QStringLiteral("Cari &Kopyala"), ust);
    captionRow(g, 0, 0, QStringLiteral("     Cari Kod :"), sideBySide({CARIKOD, BtnKodUret, BtnKopyala}), 3);
    FIRMAUNVANI1 = captionedEdit(g, 1, 0, QStringLiteral("Firma Ünvanı 1 ( Adı ) :"), ust, 3);
    FIRMAUNVANI2 = captionedEdit(g, 2, 0, QStringLiteral("Firma Ünvanı 2 ( Soyadı ) :"), ust, 3);
    VERGIDAIRESI = new QLineEdit(ust);
    VERGINUMARASI = new QLineEdit(ust);
    // The taxpayer query asks by the tax number beside it.
    MukellefSorgu = clickOnlyButton(QStringLiteral("Mükellef Sorgulama"), ust);
    // The office and the number share the row's room; the number (11 digits
    // of a person's, 10 of a firm's) is never narrower than it is long.
    wideEnoughFor(VERGINUMARASI, QStringLiteral("00000000000"));
    // Two thirds of the number box: if that needs 120 pixels, the office gets at least 80. Beyond
    // the minimum the stretches 1, 1 and 0 share spare room between the two boxes, while the
    // button keeps its size.
    VERGIDAIRESI->setMinimumWidth(VERGINUMARASI->minimumWidth() * 2 / 3);
    captionRow(g, 3, 0, QStringLiteral("Vergi Dairesi / Numarası :"),
               sideBySide({VERGIDAIRESI, VERGINUMARASI, MukellefSorgu}, {1, 1, 0}), 3);
    MUHATAPADI = captionedEdit(g, 4, 0, QStringLiteral("Muhattap Adı :"), ust, 3);
    for (int i = 0; i < 4; ++i) {
        KOD[i] = new QComboBox(ust);
        // A code may be typed that the list does not offer. NoInsert keeps it out of the list
        // itself, which is refilled from the lookup after a save.
        KOD[i]->setEditable(true);
        KOD[i]->setInsertPolicy(QComboBox::NoInsert);
        KOD[i]->lineEdit()->setMaxLength(10);
        // Two codes to a row: i = 0 and 1 go to row 5 at columns 0 and 2, i = 2 and 3 to row 6 at
        // the same columns.
        captionRow(g, 5 + i / 2, (i % 2) * 2, QStringLiteral("Özel Kod %1 :").arg(i + 1), KOD[i]);
    }
    E_POSTA = new QLineEdit(ust);
    WEB_SITE = new QLineEdit(ust);
    // The edit is the validator's parent and frees it. Each box has its own one for that reason.
    E_POSTA->setValidator(new KucukHarf(E_POSTA));
    WEB_SITE->setValidator(new KucukHarf(WEB_SITE));
    captionRow(g, 7, 0, QStringLiteral("E-Posta :"), E_POSTA, 3);
    captionRow(g, 8, 0, QStringLiteral("Web Site :"), WEB_SITE, 3);
    WEB_SIFRE = new QLineEdit(ust);
    WEB_SIFRE->setEchoMode(QLineEdit::Password);
    captionRow(g, 9, 0, QStringLiteral("Web Şifresi"), WEB_SIFRE);
    DevirDegistir = clickOnlyButton(QStringLiteral("Devir Bilgilerini Değiştir"), ust);
    // Columns 6 and 7 hold the buttons below the balance in rows 8, 9 and 10; the address label
    // button, made last, sits in the middle.
    g->addWidget(DevirDegistir, 8, 6, 1, 2);
    connect(DevirDegistir, &QPushButton::clicked, this, [this] { runAction([this] { devirDegistir(); }); });
    RiskHesapla = clickOnlyButton(QStringLiteral("Cari Riski Hesapla"), ust);
    g->addWidget(RiskHesapla, 10, 6, 1, 2, Qt::AlignTop);
    connect(RiskHesapla, &QPushButton::clicked, this, [this] { runAction([this] { m_kart->riskHesapla(); }); });
    AdresEtiket = clickOnlyButton(QStringLiteral("Adres Etiket Yazdır"), ust);
    g->addWidget(AdresEtiket, 9, 6, 1, 2);
    // The label is a template like those of the movements page, so it shares sablonYazdir() and
    // differs only in the kind number passed.
    connect(AdresEtiket, &QPushButton::clicked, this,
            [this] { runAction([this] { sablonYazdir(kAdresEtiketSablonu); }); });
    auto* durumKutusu = new QGroupBox(QStringLiteral("Cari Durum "), ust);
    AKTIF = radyoGrubu(durumKutusu, {{QStringLiteral("Aktif"), 1}, {QStringLiteral("Pasif"), 0}});
    g->addWidget(durumKutusu, 10, 4, 2, 2, Qt::AlignTop);

    // Terms and money.
    PARABIRIMI = new QComboBox(ust);
    captionRow(g, 0, 4, QStringLiteral("Para Birimi :"), PARABIRIMI);
    KREDI = captionedEdit(g, 1, 4, QStringLiteral("Kredi "), ust);
    // Read-only because the risk is not typed but set by the risk button through m_kart.
    RISK = readOnlyBox(captionedEdit(g, 2, 4, QStringLiteral("Risk :"), ust));
    VADEOPSIYON = captionedEdit(g, 3, 4, QStringLiteral("Vade Opsiyon (Gün)"), ust);
    ALISISKONTO = captionedEdit(g, 4, 4, QStringLiteral("Alış İskonto"), ust);
    SATISISKONTO = captionedEdit(g, 5, 4, QStringLiteral("Satış İskonto"), ust);
    VADE_FARKI = captionedEdit(g, 6, 4, QStringLiteral("Vade Farlı (Aylık)"), ust);
    FIYATGRUBU = new QComboBox(ust);
    // The price groups are a fixed list of 1 to 3 and come from no table, so lookuplariYenile()
    // leaves this box alone.
    fillLookup(FIYATGRUBU, {{1, QStringLiteral("1")}, {2, QStringLiteral("2")}, {3, QStringLiteral("3")}});
    captionRow(g, 7, 4, QStringLiteral("Fiyat Grubu"), FIYATGRUBU);
    SON_ALIS_FIYATI_GOSTER = new QCheckBox(QStringLiteral("Carinin Son Alış Fiyatını Getir"), ust);
    SON_SATIS_FIYATI_GOSTER = new QCheckBox(QStringLiteral("Carinin Son Satış Fiyatını Getir"), ust);
    g->addWidget(SON_ALIS_FIYATI_GOSTER, 8, 4, 1, 2);
    g->addWidget(SON_SATIS_FIYATI_GOSTER, 9, 4, 1, 2);

    // Contract and what the database computes.
    SOZ_BAS_TAR = tarihKutusu(ust);
    SOZ_BIT_TAR = tarihKutusu(ust);
    captionRow(g, 0, 6, QStringLiteral("Sözleme Başlama / Bitiş"), sideBySide({SOZ_BAS_TAR, SOZ_BIT_TAR}));
    SOZ_TUTAR = captionedEdit(g, 1, 6, QStringLiteral("Sözleşme Tutarı"), ust);
    ORTVADE_BORC = readOnlyBox(captionedEdit(g, 2, 6, QStringLiteral("B. Ort Vade"), ust));
    ORTVADE_ALACAK = readOnlyBox(captionedEdit(g, 3, 6, QStringLiteral("A. Ort Vade"), ust));
    ORTVADE = readOnlyBox(captionedEdit(g, 4, 6, QStringLiteral("Bk. Ort Vade"), ust));
    // Unlike the balance below, the two totals are not made read-only here: durumUygula() opens
    // and closes them with the state of the card.
    TOPLAMBORC = captionedEdit(g, 5, 6, QStringLiteral("Toplam Borç"), ust);
    TOPLAMALACAK = captionedEdit(g, 6, 6, QStringLiteral("Toplam Alacak"), ust);
    BAKIYE = readOnlyBox(captionedEdit(g, 7, 6, QStringLiteral("Bakiye"), ust));
    for (QLineEdit* e : {KREDI, RISK, ALISISKONTO, SATISISKONTO, VADE_FARKI, SOZ_TUTAR, TOPLAMBORC, TOPLAMALACAK,
                         BAKIYE, VADEOPSIYON})
        e->setAlignment(Qt::AlignRight);

    // The label is kept in a member because it has to be hidden and shown together with its box.
    ISTIHBARAT_Etiket = new QLabel(QStringLiteral("Not / Açıklama :"), ust);
    ISTIHBARAT = new QPlainTextEdit(ust);
    // Tab moves on to the next field; without this a multi-line box would put a tab character into
    // the note and hold the keyboard user there.
    ISTIHBARAT->setTabChangesFocus(true);
    ISTIHBARAT->setMaximumHeight(44);
    g->addWidget(ISTIHBARAT_Etiket, 10, 0, Qt::AlignRight | Qt::AlignTop);
    g->addWidget(ISTIHBARAT, 10, 1, 2, 3);
    // Only the box columns grow with the window; the captions stay as wide as their text.
    for (int c : {1, 3, 5, 7})
        g->setColumnStretch(c, 1);
    v->addWidget(ust);

    PageControl2 = new QTabWidget(page);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    // Must come after the card box above: the work page connects the MukellefSorgu button, which
    // is created there.
    PageControl2->addTab(isyeriSayfasi(), QStringLiteral("        İş&yeri Bilgileri        "));
    PageControl2->addTab(kisiSayfasi(), QStringLiteral("        &Kişi Bilgileri         "));
    // The name functions below refer to this object rather than to a copy, so it has to live as
    // long as the pages can still paint.
    CariAltListeler& l = *m_altListeler;
    PageControl2->addTab(new CariAltListeSayfasi(l.bankalar(), {{"BANKA_ADI", "Banka Adı "}, {"BANKA_SUBE", "Banka Şubesi"},
                                                                {"HESAPNO", "Hesap No "}}),
                         QStringLiteral("Banka Hesap Numaraları"));
    Dataset* fiyat = &l.fiyatlar();
    // STOKKOD is listed twice on purpose: once as the code itself and once for the name. The
    // function given last gets a row number, reads that row's code and returns the product name,
    // so the name needs no column in the dataset.
    auto* fiyatSayfasi = new CariAltListeSayfasi(l.fiyatlar(), {{"STOKKOD", "Stok Kodu"}, {"STOKKOD", "Stok Adı"},
                                                                {"FIYAT", "Fiyat"}, {"ORAN", "Isk.Oran"}},
                                                 [fiyat, &l](int r) {
                                                     const int f = fiyat->fieldIndex(QStringLiteral("STOKKOD"));
                                                     return l.stokAdi(fiyat->valueAt(r, f).toString());
                                                 });
    fiyatSayfasi->Model->setDecimalRange(QStringLiteral("FIYAT"), 2, 7);
    fiyatSayfasi->Model->setDecimalRange(QStringLiteral("ORAN"), 0, 2);
    PageControl2->addTab(fiyatSayfasi, QStringLiteral("   Cari Özel Fiyatlar   "));
    Dataset* indirim = &l.indirimler();
    // The same pattern as for the prices, with STOKGRUBU shown as the group and as its name. The
    // group value is passed on as a variant, not turned into text as the product code is.
    PageControl2->addTab(new CariAltListeSayfasi(l.indirimler(), {{"STOKGRUBU", "Grup"}, {"STOKGRUBU", "Stok Grubu "},
                                                                  {"ALIS_ORAN", "Alış İskonto"},
                                                                  {"SATIS_ORAN", "Satış Oran"}},
                                                 [indirim, &l](int r) {
                                                     const int f = indirim->fieldIndex(QStringLiteral("STOKGRUBU"));
                                                     return l.grupAdi(indirim->valueAt(r, f));
                                                 }),
                         QStringLiteral("Stok Group Indirim"));
    // The sub-pages take all the height that is left; the card box above keeps what its rows need.
    v->addWidget(PageControl2, 1);
    return page;
}

QWidget* TF_Cari::isyeriSayfasi()
{
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    g->setVerticalSpacing(2);
    // The address uses rows 0 to 3 of columns 0 to 3, so the telephones start at row 4 and the
    // e-document boxes stand beside them from column 4.
    cariAdresSatirlari(g, 0, QStringLiteral("İş Adresi :"), ISADRES1, ISADRES2, ISIL, ISILCEID, ISPOSTAKODU);
    ISTEL = captionedEdit(g, 4, 0, QStringLiteral("SMS Telefon :"), page);
    ISTEL_2 = captionedEdit(g, 4, 2, QStringLiteral("Telefon 2 :"), page);
    ISTEL_3 = captionedEdit(g, 5, 0, QStringLiteral("Telefon 3 :"), page);
    ISTEL_4 = captionedEdit(g, 5, 2, QStringLiteral("Telefon 4 :"), page);
    ISFAX = captionedEdit(g, 6, 0, QStringLiteral("Faks :"), page);
    ISFAX2 = captionedEdit(g, 6, 2, QStringLiteral("Faks 2 :"), page);
    HANGIADRES_Is = yazismaAdresi(g, 7, 0, page);

    // E-documents.
    CARI_TIP = new QComboBox(page);
    captionRow(g, 0, 4, QStringLiteral("Mükellef Tipi :"), CARI_TIP);
    // The box under the query caption is bound to the column VERGI_DAIRESI_EMAIL, so caption and
    // column name do not match.
    VERGI_DAIRESI_EMAIL = new QPlainTextEdit(page);
    VERGI_DAIRESI_EMAIL->setTabChangesFocus(true);
    VERGI_DAIRESI_EMAIL->setMaximumHeight(50);
    auto* sorguEtiket = new QLabel(QStringLiteral("Mükellef Sorgu :"), page);
    g->addWidget(sorguEtiket, 1, 4, Qt::AlignRight | Qt::AlignTop);
    g->addWidget(VERGI_DAIRESI_EMAIL, 1, 5, 2, 1);
    CARI_GONDERIM_PK_ADDRESS = new QLineEdit(page);
    CARI_IRSALIYE_PK_ADDRESS = new QLineEdit(page);
    // The ellipsis buttons drop the alias menus of the last query down again.
    auto* efBtn = new QToolButton(page);
    auto* eiBtn = new QToolButton(page);
    efBtn->setText(QStringLiteral("..."));
    eiBtn->setText(QStringLiteral("..."));
    captionRow(g, 3, 4, QStringLiteral("E-Fatura PK  :"), sideBySide({CARI_GONDERIM_PK_ADDRESS, efBtn}));
    captionRow(g, 4, 4, QStringLiteral("E-İrsaliye PK  :"), sideBySide({CARI_IRSALIYE_PK_ADDRESS, eiBtn}));
    FATURA_GONDERI_TIPI = new QComboBox(page);
    captionRow(g, 5, 4, QStringLiteral("Gönderim Şekli  :"), FATURA_GONDERI_TIPI);
    // Both menus are empty until mukellefSorgula() fills them, and the window is their parent, so
    // they outlive a single query.
    EfaturaEtiketleri = new QMenu(this);
    EirsaliyeEtiketleri = new QMenu(this);
    // The menu drops from the button's lower left corner. popup() returns at once; the choice
    // arrives later through the action connected in etiketMenusu().
    connect(efBtn, &QToolButton::clicked, this, [this, efBtn] { EfaturaEtiketleri->popup(efBtn->mapToGlobal(QPoint(0, efBtn->height()))); });
    connect(eiBtn, &QToolButton::clicked, this, [this, eiBtn] { EirsaliyeEtiketleri->popup(eiBtn->mapToGlobal(QPoint(0, eiBtn->height()))); });
    // The button stands on the card box but is wired here, with the boxes that take its result.
    connect(MukellefSorgu, &QPushButton::clicked, this, [this] { runAction([this] { mukellefSorgula(); }); });
    auto* not_ = new QLabel(QStringLiteral("Mükellef Sorgusunda birden \r\nfazla GİB adresi çıkarsa\r\nbu durumda "
                                           "Mükellef GİB\r\nEMAİL belirtmez iseniz\r\nefatura kesemezsiniz.")
                                .remove(QLatin1Char('\r')),
                            page);
    not_->setStyleSheet(QStringLiteral("color: #b00000;"));
    g->addWidget(not_, 6, 5, 2, 1, Qt::AlignTop);
    for (int c : {1, 3, 5})
        g->setColumnStretch(c, 1);
    g->setRowStretch(8, 1);
    return page;
}

QWidget* TF_Cari::kisiSayfasi()
{
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    g->setVerticalSpacing(2);
    ANAADI = captionedEdit(g, 0, 0, QStringLiteral("Ana Adı :"), page);
    BABAADI = captionedEdit(g, 1, 0, QStringLiteral("Baba Adı :"), page);
    MESLEGI = captionedEdit(g, 2, 0, QStringLiteral("Mesleği :"), page);
    DOGUMTARIHI = tarihKutusu(page);
    captionRow(g, 3, 0, QStringLiteral("Doğum Tarihi :"), DOGUMTARIHI);
    auto* cinsiyet = new QGroupBox(QStringLiteral("Cinsiyet"), page);
    CINSIYET = radyoGrubu(cinsiyet, {{QStringLiteral("Bay"), 0}, {QStringLiteral("Bayan"), 1}});
    g->addWidget(cinsiyet, 4, 0, 1, 2);
    // The home address starts at column 2, which puts the district at columns 4 and 5. Its
    // district is free text, so choosing a home province refills no list.
    cariAdresSatirlari(g, 2, QStringLiteral("Ev Adresi :"), EVADRES1, EVADRES2, EVIL, EVILCE, EVPOSTAKODU);
    EVTEL = captionedEdit(g, 4, 2, QStringLiteral("Ev Telefon :"), page);
    EVTEL2 = captionedEdit(g, 4, 4, QStringLiteral("Ev Telefon 2 :"), page);
    MOBIL = captionedEdit(g, 5, 2, QStringLiteral("Cep Telefon :"), page);
    HANGIADRES_Ev = yazismaAdresi(g, 6, 2, page);
    for (int c : {1, 3, 5})
        g->setColumnStretch(c, 1);
    g->setRowStretch(7, 1);
    return page;
}

// Runs once while the window is built and again after each save of the card. It needs the widgets
// of kur() but no open dataset, since ilceleriDoldur() copes with a closed one.
void TF_Cari::lookuplariYenile()
{
    fillLookup(PARABIRIMI, lookup(m_db, Lookup::Currencies));
    // Read once and used for both province boxes, which saves a second query.
    const Choices iller = lookup(m_db, Lookup::Provinces);
    fillLookup(ISIL, iller);
    fillLookup(EVIL, iller);
    fillLookup(CARI_TIP, lookup(m_db, Lookup::AccountKinds));
    fillLookup(FATURA_GONDERI_TIPI, lookup(m_db, Lookup::DispatchMethods));
    // The special codes offer the codes of their lists (CARI_KOD1..4).
    for (int i = 0; i < 4; ++i)
        fillLookup(KOD[i], lookup(m_db, {Lookup::AccountSpecialCodes, i + 1}));
    if (GenelListeSayfasi)
        GenelListeSayfasi->kodlariDoldur();
    if (ListeSayfasi)
        ListeSayfasi->kodlariDoldur();
    // Kept last: it ends with a refresh of the bound fields, which shows the card's values against
    // all the lists refilled above.
    ilceleriDoldur();
}

void TF_Cari::ilceleriDoldur()
{
    // The district list offers the districts of the card's work province.
    const QVariant il = ds().isActive() ? ds().value(QStringLiteral("ISIL")) : QVariant();
    // With no open card, or a card without a work province, the lookup is asked for province -1 in
    // place of a null value.
    fillLookup(ISILCEID, lookup(m_db, Lookup::Districts, {il.isNull() ? QVariant(-1) : il}));
    // The box has a new list by now, so the bound fields are shown again from the record.
    fields().refresh();
}

void TF_Cari::baglantilar()
{
    FieldBinder& f = fields();
    // The pointers are copied into this table as it is built, so each box must already exist:
    // kur() has to run before this method. The columns bear the names of their boxes, and the
    // table covers the line edits only; other widget kinds are bound one by one below.
    const std::pair<QLineEdit*, const char*> satirlar[] = {
        {CARIKOD, "CARIKOD"}, {FIRMAUNVANI1, "FIRMAUNVANI1"}, {FIRMAUNVANI2, "FIRMAUNVANI2"},
        {VERGIDAIRESI, "VERGIDAIRESI"}, {VERGINUMARASI, "VERGINUMARASI"}, {KREDI, "KREDI"}, {RISK, "RISK"},
        {VADEOPSIYON, "VADEOPSIYON"}, {MUHATAPADI, "MUHATAPADI"}, {ALISISKONTO, "ALISISKONTO"},
        {SATISISKONTO, "SATISISKONTO"}, {VADE_FARKI, "VADE_FARKI"}, {E_POSTA, "E_POSTA"}, {WEB_SITE, "WEB_SITE"},
        {SOZ_TUTAR, "SOZ_TUTAR"}, {WEB_SIFRE, "WEB_SIFRE"}, {ORTVADE_BORC, "ORTVADE_BORC"},
        {ORTVADE_ALACAK, "ORTVADE_ALACAK"}, {ORTVADE, "ORTVADE"}, {TOPLAMBORC, "TOPLAMBORC"},
        {TOPLAMALACAK, "TOPLAMALACAK"}, {BAKIYE, "BAKIYE"}, {ISADRES1, "ISADRES1"}, {ISADRES2, "ISADRES2"},
        {ISPOSTAKODU, "ISPOSTAKODU"}, {ISTEL, "ISTEL"}, {ISTEL_2, "ISTEL_2"}, {ISTEL_3, "ISTEL_3"},
        {ISTEL_4, "ISTEL_4"}, {ISFAX, "ISFAX"}, {ISFAX2, "ISFAX2"},
        {CARI_GONDERIM_PK_ADDRESS, "CARI_GONDERIM_PK_ADDRESS"}, {CARI_IRSALIYE_PK_ADDRESS, "CARI_IRSALIYE_PK_ADDRESS"},
        {ANAADI, "ANAADI"}, {BABAADI, "BABAADI"}, {MESLEGI, "MESLEGI"}, {EVADRES1, "EVADRES1"},
        {EVADRES2, "EVADRES2"}, {EVILCE, "EVILCE"}, {EVTEL, "EVTEL"}, {EVTEL2, "EVTEL2"}, {MOBIL, "MOBIL"},
        {EVPOSTAKODU, "EVPOSTAKODU"}};
    for (const auto& [edit, alan] : satirlar)
        f.bind(edit, QLatin1String(alan));
    // The array counts from 0 and the columns from 1, so KOD[0] is bound to KOD1 and KOD[3] to
    // KOD4.
    for (int i = 0; i < 4; ++i)
        f.bind(KOD[i], QStringLiteral("KOD%1").arg(i + 1));
    f.bind(PARABIRIMI, QStringLiteral("PARABIRIMI"));
    f.bind(FIYATGRUBU, QStringLiteral("FIYATGRUBU"));
    f.bind(ISIL, QStringLiteral("ISIL"));
    f.bind(ISILCEID, QStringLiteral("ISILCEID"));
    f.bind(EVIL, QStringLiteral("EVIL"));
    f.bind(CARI_TIP, QStringLiteral("CARI_TIP"));
    f.bind(FATURA_GONDERI_TIPI, QStringLiteral("FATURA_GONDERI_TIPI"));
    f.bind(ISTIHBARAT, QStringLiteral("ISTIHBARAT"));
    f.bind(VERGI_DAIRESI_EMAIL, QStringLiteral("VERGI_DAIRESI_EMAIL"));
    f.bind(AKTIF, QStringLiteral("AKTIF"));
    // One field behind two groups: a choice on the work page is the same value as on the personal
    // page, 0 for home and 1 for work.
    f.bind(HANGIADRES_Is, QStringLiteral("HANGIADRES"));
    f.bind(HANGIADRES_Ev, QStringLiteral("HANGIADRES"));
    f.bind(CINSIYET, QStringLiteral("CINSIYET"));
    f.bind(SOZ_BAS_TAR, QStringLiteral("SOZ_BAS_TAR"));
    f.bind(SOZ_BIT_TAR, QStringLiteral("SOZ_BIT_TAR"));
    f.bind(DOGUMTARIHI, QStringLiteral("DOGUMTARIHI"));
    f.bind(SON_ALIS_FIYATI_GOSTER, QStringLiteral("SON_ALIS_FIYATI_GOSTER"));
    f.bind(SON_SATIS_FIYATI_GOSTER, QStringLiteral("SON_SATIS_FIYATI_GOSTER"));

    wireCardButtons({.generateCode = BtnKodUret}, {.generateCode = [this] { m_kart->kodUret(); }});
    connect(BtnKopyala, &QPushButton::clicked, this, [this] { runAction([this] { m_kart->kopyala(); }); });
    // However a card was started (the menu, the bar's Ctrl+Ins, a copy), the
    // cursor waits in its code once the group prompt has closed: the pages
    // a new card hides would otherwise hand it to some field of the card.
    ds().afterInsert += [this](Dataset&) {
        // The page comes first, since a box on a page that is not in front cannot take the focus.
        PageControl1->setCurrentIndex(0);
        CARIKOD->setFocus();
    };

    // A new work province offers its own districts; a district of another
    // province no longer fits and is dropped.
    ds().onFieldChange += [this](Dataset& d, int field) {
        // The event comes for every field, and only the work province matters here. The test also
        // ends the call at once if clearing the district below raises the event again.
        if (d.fields()[field].name != QLatin1String("ISIL"))
            return;
        // Read before the refill, so that the check below compares the card's own district with
        // the new list and not what the combo box happens to show.
        const QVariant ilce = d.value(QStringLiteral("ISILCEID"));
        ilceleriDoldur();
        // If the card had district 12 and the new province's list does not contain 12, the field
        // is cleared. A district that does occur in the new list stays.
        if (!ilce.isNull() && ISILCEID->findData(ilce) < 0)
            d.clearValue(QStringLiteral("ISILCEID"));
    };
    // After a save the lookups of other windows may have grown too
    // (a special code, a province).
    ds().afterPost += [this](Dataset&) { lookuplariYenile(); };
    // Starting an edit, saving and cancelling all change the state, so the boxes, buttons and tabs
    // are adjusted here and not in each action.
    connect(&ds(), &Dataset::stateChanged, this, [this] { durumUygula(); });
    connect(&ds(), &Dataset::currentChanged, this, [this] {
        // During an edit the district list is handled by onFieldChange above; refilling here would
        // show the bound fields again in the middle of typing.
        if (!ds().isEditing())
            ilceleriDoldur();
    });
    // Reopened rows can put another card under the cursor, so the districts must follow its
    // province.
    connect(&ds(), &Dataset::rowsReset, this, [this] { ilceleriDoldur(); });

    // Only the title box is watched, which is what eventFilter() tests for.
    FIRMAUNVANI1->installEventFilter(this);
}

bool TF_Cari::eventFilter(QObject* watched, QEvent* event)
{
    // A card has a title: leaving the title empty while the card is being
    // written returns the focus to it.
    if (watched == FIRMAUNVANI1 && event->type() == QEvent::FocusOut && ds().isEditing()
        && FIRMAUNVANI1->text().trimmed().isEmpty() && isVisible()) {
        // Focus is still on its way to another widget here, so the return waits for the event
        // loop. The conditions are tested again because the edit may have been cancelled or the
        // title filled by then. Blanks alone count as empty, and the visibility test leaves a
        // closing or hidden window alone. With `this` as context, the timer dies with the window.
        QTimer::singleShot(0, this, [this] {
            if (ds().isEditing() && FIRMAUNVANI1->text().trimmed().isEmpty())
                FIRMAUNVANI1->setFocus();
        });
    }
    // The focus event is not consumed: the edit still has to see it to finish losing the focus.
    return KartForm::eventFilter(watched, event);
}

void TF_Cari::durumUygula()
{
    // The rules decide and this method only carries out, so it may be called at any time and as
    // often as needed. It runs once from the constructor and then on each change of state.
    const CariKart::Durum d = m_kart->durum();
    for (QLineEdit* e : {TOPLAMBORC, TOPLAMALACAK}) {
        e->setReadOnly(!d.toplamlarDuzenlenir);
        // A closed total is left out of the Tab order but can still be clicked, for instance to
        // select and copy the amount.
        e->setFocusPolicy(d.toplamlarDuzenlenir ? Qt::StrongFocus : Qt::ClickFocus);
    }
    CARIKOD->setReadOnly(!d.kodDuzenlenir);
    // The code button follows the code box: a code that may not be typed may not be generated
    // either.
    BtnKodUret->setEnabled(d.kodDuzenlenir);
    BtnKopyala->setEnabled(d.kopyalaEtkin);
    // Counting starts at 1, so the card page is never hidden and there is always a page to show.
    for (int i = 1; i < PageControl1->count(); ++i)
        PageControl1->setTabVisible(i, d.sayfalarGorunur);
    ISTIHBARAT->setVisible(d.notGorunur);
    ISTIHBARAT_Etiket->setVisible(d.notGorunur);
}

void TF_Cari::FormActivate()
{
    // Activation also happens when the user merely returns to the window; without a request for a
    // new record the page and the card stay as they are.
    if (!takeRequest().newRecord)
        return;
    // The card page is in front before yeni() starts, so any question or error appears over the
    // card it concerns.
    PageControl1->setCurrentIndex(0);
    // A refused new card (no add right) still leaves the card window open.
    runAction([this] { m_kart->yeni(); });
}

// Asks, checks, confirms and only then writes. Each refusal returns before CariDevir::degistir(),
// so leaving at any step changes nothing.
void TF_Cari::devirDegistir()
{
    // The change is written past the open dataset, which is reloaded at the end; an unfinished
    // edit must not be in the way of that.
    if (!ds().isActive() || ds().isEmpty() || ds().isEditing())
        return;
    if (!checkRight(QString::fromLatin1(CariKart::HakKodu), QLatin1Char('D')))
        return;
    const QString kod = ds().value(QStringLiteral("CARIKOD")).toString();
    // The session keeps the centre as text. If it is empty or not a number, toInt() gives 0 with
    // ok false, and no centre is passed on instead of a centre 0.
    bool ok = false;
    const int merkez = Session::instance().Ayarlar.OturumSMerkezi.toInt(&ok);
    const CariDevirBilgisi baslangic = CariDevir::varsayilan(m_db, kod, QDate::currentDate().year(),
                                                             ok ? std::optional<int>(merkez) : std::nullopt);
    TF_Cari_Devir dlg(m_db, baslangic, ds().value(QStringLiteral("ADISOYADI")).toString(), this);
    dlg.exec();
    if (!dlg.onaylandi())
        return;
    const CariDevirBilgisi b = dlg.bilgi();
    // An empty text means the entries passed. On a message the dialog is already closed, so the
    // user starts the change again with the button.
    const QString hata = CariDevir::kontrol(b);
    if (!hata.isEmpty()) {
        uyariGoster(hata);
        return;
    }
    if (!evetHayir(QStringLiteral("Devir Bilgilerini Değiştirmek İstediğinizden Eminmisin?")))
        return;
    CariDevir::degistir(m_db, b);
    // The card was loaded before the write, so its totals are stale until it is read again.
    ds().refresh();
    // Only the visible movements need reading now; if another page is in front, the page handler
    // of kur() reads them on the next visit.
    if (PageControl1->currentIndex() == 1)
        HareketSayfasi->yenile();
}

void TF_Cari::etiketMenusu(QMenu* menu, const QStringList& etiketler, const QString& alan, QWidget* altinda)
{
    // The choices of an earlier query may belong to another card, so they go before the new ones
    // come.
    menu->clear();
    for (const QString& e : etiketler) {
        QAction* a = menu->addAction(e);
        // The action fires long after this method has returned, so the menu, field name and alias
        // are captured by value. The inner function may use references, as it runs at once.
        connect(a, &QAction::triggered, this, [this, menu, alan, text = e] {
            runAction([&] {
                // A value can be set only in an edit, and the user may have none open when he
                // picks an alias. An edit already under way is used as it is, and the save below
                // then stores its other changes too.
                if (!ds().isEditing())
                    ds().edit();
                ds().setValue(alan, text);
                m_kart->kaydet();
                // Reached only if the save did not throw; after an error the aliases remain for
                // another try.
                menu->clear();
            });
        });
    }
    // An empty list shows no menu, and neither does a box on a page that is not visible, as its
    // position would mean nothing to the user. The ellipsis button still opens the filled menu
    // later.
    if (!etiketler.isEmpty() && altinda->isVisible())
        menu->popup(altinda->mapToGlobal(QPoint(0, altinda->height())));
}

// The query works on the current card and may fail, for example on the network. Its aliases are
// offered in two menus, one for invoices and one for despatch notes.
void TF_Cari::mukellefSorgula()
{
    if (!ds().isActive() || ds().isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    MukellefSonucu s;
    try {
        s = MukellefSorgulama::sorgula(ds(), m_db, *m_port);
    } catch (...) {
        // The override cursor must be taken off once for each time it was set, or the hourglass
        // stays on the whole program. The error then goes on to the runAction() around the click.
        QApplication::restoreOverrideCursor();
        throw;
    }
    // Restored before the menus open, so the user chooses with a normal cursor.
    QApplication::restoreOverrideCursor();
    // If no query was made, the menus keep what they had.
    if (s.sorgulandi) {
        etiketMenusu(EfaturaEtiketleri, s.efaturaSecenekleri, QStringLiteral("CARI_GONDERIM_PK_ADDRESS"),
                     CARI_GONDERIM_PK_ADDRESS);
        etiketMenusu(EirsaliyeEtiketleri, s.eirsaliyeSecenekleri, QStringLiteral("CARI_IRSALIYE_PK_ADDRESS"),
                     CARI_IRSALIYE_PK_ADDRESS);
    }
}

void TF_Cari::yazdir()
{
    const report::FirmaBasligi firma = report::FirmaBasligi::oku(m_db);
    // The page in front decides what is printed. The card page has index 0 and falls to the
    // default, so nothing is printed there.
    switch (PageControl1->currentIndex()) {
    case 1: {
        const QString kod = ds().value(QStringLiteral("CARIKOD")).toString();
        // The average due dates are worked out first, then the card and the movements are read
        // again. In another order the statement could show figures from before the calculation.
        ortalamaVade(m_db, kod);
        ds().refresh();
        HareketSayfasi->yenile();
        const CariHareketKriteri k = HareketSayfasi->kriter();
        const EkstreBasligi b = ekstreBasligi(m_db, kod, k);
        const EkstreCarisi cari = EkstreCarisi::oku(m_db, kod);
        // The sub-page number also selects the movement query through CariHareketSekmesi, so the
        // tabs must stay in the order of that enumeration.
        const int s = HareketSayfasi->Sekmeler->currentIndex();
        // The grid holds a window of the rows; the statement reads them all.
        Dataset satirlar(m_db);
        // Uses the same criteria as the page, with 0 as the row limit, which here means no limit.
        CariHareketleri::ac(satirlar, CariHareketSekmesi(s), kod, k, 0);
        // Sub-page 0 prints the plain movements, 1 the detailed ones and anything else the
        // exchange-rate statement. For the details the currency version is tested first: it needs
        // foreign currency work switched on and landscape unticked. So ticking landscape gives the
        // ordinary detail statement even when foreign currency is in use.
        if (s == 0)
            report::Yazdir(cariHareketDokumu(firma, cari, satirlar, b), this);
        else if (s == 1 && Session::instance().Ayarlar.DovizleIslem && !HareketSayfasi->YatayYazdir->isChecked())
            report::Yazdir(cariAyrintiPbirimliDokumu(firma, cari, satirlar, b,
                                                     CariHareketleri::paraBirimiToplamlari(m_db, kod, k)),
                           this);
        else if (s == 1)
            report::Yazdir(cariHareketAyrintiDokumu(firma, cari, satirlar, b, HareketSayfasi->YatayYazdir->isChecked()),
                           this);
        else
            report::Yazdir(cariKurluDokumu(firma, cari, satirlar, b, PARABIRIMI->currentText()), this);
        break;
    }
    case 2: {
        // The sub-page number is also the index into Liste, so tabs and lists must keep the same
        // order.
        const int s = GenelListeSayfasi->Sekmeler->currentIndex();
        report::Yazdir(genelFaliyetDokumu(firma, *GenelListeSayfasi->Liste[s], s == 1), this);
        break;
    }
    case 3:
        // This prints the dataset behind the list as it was last run; the contract box is read now
        // and picks the layout.
        report::Yazdir(cariListeDokumu(firma, ListeSayfasi->liste(), ListeSayfasi->SozlesmeListesi->isChecked()), this);
        break;
    default:
        break;
    }
}

// `tur` selects the data, the title of the setup window and the stored print settings alike. The
// labels and the statement templates all come through here.
void TF_Cari::sablonYazdir(int tur)
{
    if (!ds().isActive() || ds().isEmpty())
        return;
    const QString kod = ds().value(QStringLiteral("CARIKOD")).toString();
    // The data is read before the print setup, so the designer previews the
    // template over the rows that will print.
    const report::Bindings veri = cariSablonVerileri(m_db, tur, kod, HareketSayfasi->kriter(), QDate::currentDate());
    // The preview function holds its own copy of the data, so it does not depend on this method's
    // variables.
    report::PrintKinds::setPreview(tur, [veri] { return veri; });
    // The preview is registered for the whole program, so it is withdrawn on every way out:
    // cancel, a missing file, an error or a finished print. Otherwise the designer would go on
    // showing this account's data.
    const auto birak = qScopeGuard([tur] { report::PrintKinds::setPreview(tur, {}); });
    const auto secim = report::DosYaziciget(cariSablonBasligi(tur), tur, this);
    // No selection means the setup was cancelled, and nothing is printed.
    if (!secim)
        return;
    const QString dosya = chosenLayoutPath(secim->DokumDosyasi);
    // The chosen layout may have been moved or deleted since it was selected, so the user is told
    // before the printing begins.
    if (!QFileInfo::exists(dosya)) {
        uyariGoster(report::dizaynDosyasiYokMesaji());
        return;
    }
    if (!report::sablonDosyasi(dosya))
        return;
    // The very rows shown in the preview are printed, even if the database has changed while the
    // setup window was open.
    report::SablonYazdir(dosya, veri, this);
}

void TF_Cari::cariyeGit(const QString& cariKod)
{
    // Moving to another record would disturb the card being written, so the jump is refused
    // without a message until it is saved or cancelled.
    if (ds().isEditing())
        return;
    // Positions the shared dataset first; the movements page reads the account from it.
    ds().locate(QStringLiteral("CARIKOD"), cariKod);
    PageControl1->setCurrentIndex(1);
    HareketSayfasi->yenile();
}

void TF_Cari::cariBul()
{
    // Cancelling the picker and choosing an entry without a code both leave the current account in
    // place.
    const auto cari = Pickers::pick<AccountPicker>();
    if (!cari || cari->code.isEmpty())
        return;
    // From the list pages the found account is shown with its movements.
    if (ds().locate(QStringLiteral("CARIKOD"), cari->code) && PageControl1->currentIndex() >= 2)
        PageControl1->setCurrentIndex(1);
}

bool TF_Cari::formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers)
{
    // The account list keeps Enter: it opens the account of the row, where
    // every other grid steps to its next column.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier
        && QApplication::focusWidget() == ListeSayfasi->Izgara) {
        // Row -1 is passed on when the grid has no current row. Returning true keeps the key from
        // being handled again as a step to the next column.
        ListeSayfasi->satiraGit(ListeSayfasi->Izgara->currentIndex().row());
        return true;
    }
    // Enter in a name box of the general lists' account range finds the
    // account in the picker.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier
        && GenelListeSayfasi->adKutusundaEnter(QApplication::focusWidget()))
        return true;
    return false;
}

bool TF_Cari::formKeyBeforeBar(int key, Qt::KeyboardModifiers modifiers)
{
    // Only a plain F2 during an edit is taken over. Outside an edit, or with a modifier held, the
    // key goes on to the bar.
    if (key != Qt::Key_F2 || modifiers != Qt::NoModifier || !ds().isEditing())
        return false;
    // A card missing its code or title is not dropped with what was typed
    // into it: the save tells the user which is missing and waits there.
    m_kart->kaydet();
    // Reported as handled whether or not the save went through, so the bar never acts on the same
    // key press.
    return true;
}

bool TF_Cari::formKey(int key, Qt::KeyboardModifiers modifiers)
{
    // Works on all four pages, with or without an account in view.
    if (key == Qt::Key_F8 && modifiers == Qt::NoModifier) {
        cariBul();
        return true;
    }
    // On the card page F9 is left unhandled, because yazdir() has nothing to print there.
    if (key == Qt::Key_F9 && modifiers == Qt::NoModifier && PageControl1->currentIndex() > 0) {
        yazdir();
        return true;
    }
    return false;
}

} // namespace darvo
