/*
 * Builds the entry window for sales and purchase orders over one document, with m_tip choosing
 * between the two layouts. The constructor creates the rules first and then kur(), which lays out
 * the header, the lines and the totals and joins them into one tab order. Entry runs from the
 * account through the header to the lines, and numaraOner() proposes a new order's number on the
 * way. belgeGoster() puts the record's state into the texts. Printing and invoicing need both a
 * registered hook and, through kayitliSiparisle(), an order the rules report as saved.
 */
#include "dispatch/forms/SiparisFormu.h"
#include "accounts/AccountLookups.h"
#include "dispatch/DispatchLookups.h"
#include "shell/ShellLookups.h"
#include "stock/StockLookups.h"

#include "accounts/forms/CariBilgiKutusu.h"
#include "core/Hooks.h"
#include "core/Pickers.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/Formats.h"
#include "dispatch/forms/SiparisKancalari.h"
#include "shell/forms/TF_Kur_Secim.h"
#include "stock/StokSecimleri.h"
#include "stock/StokYardimcilari.h"
#include "ui/ChoiceCells.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"
#include "ui/GridRows.h"
#include "ui/HeaderFields.h"
#include "ui/LookupCombo.h"
#include "ui/TDBLabel.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

namespace {

QString siparisBasligi(dispatch::SiparisTipi tip)
{
    return tip == dispatch::SiparisTipi::Satis ? QStringLiteral("Satış Sipariş Formu")
                                               : QStringLiteral("Alış Sipariş Formu");
}

// The window's caption for a missing hook: the action is not in the program.
void siparisIslemiYok(UserPort& port, const QString& ad)
{
    port.warn(QStringLiteral("Uyarı"), Pickers::unavailableText(ad));
}

} // namespace

// The base receives the document, so document() and port() can be used when the rules are built on
// them. kur() comes last because the actions it connects call m_kurallar.
SiparisFormu::SiparisFormu(dispatch::SiparisTipi tip, QWidget* parent)
    : StokluBelgeFormu(std::make_unique<Document>(Connection::main(), dispatch::siparisTanimi(tip)), parent), m_tip(tip)
{
    m_kurallar = std::make_unique<dispatch::SiparisKurallari>(document(), tip, port());
    // The base gets a pointer into m_kurallar, so that object has to stay the same one for as long
    // as the window uses it.
    satirKurallari(&m_kurallar->stokSatirlari(), tip == dispatch::SiparisTipi::Satis);
    kur();
}

// Members such as m_kurallar are destroyed before the QWidget base deletes the child boxes, so the
// account box can still signal in between. Disconnecting it here keeps baslikGoster() from running
// on a half-destroyed window.
SiparisFormu::~SiparisFormu()
{
    // Closing moves the focus out of the account box once more, after the
    // rules have gone.
    cariKodu()->disconnect(this);
}

// Lays out the whole window from top to bottom. The header is built first because it sets m_seri,
// m_numara and m_sonKutu, which the connections and key handling below rely on.
void SiparisFormu::kur()
{
    const bool satis = m_tip == dispatch::SiparisTipi::Satis;
    setWindowTitle(siparisBasligi(m_tip));
    auto* kok = new QVBoxLayout(body());
    kok->setContentsMargins(4, 4, 4, 0);
    kok->setSpacing(3);
    auto* ust = new QHBoxLayout;
    kok->addLayout(ust);

    // The customer ("Cari Bilgileri") and, on a sales order, its copy.
    auto* cariKok = new QVBoxLayout;
    cariKok->setContentsMargins(0, 0, 0, 0);
    CariBilgiKutusu* cari = cariKutusu(QStringLiteral("Cari Kod"), QStringLiteral("Ad Soyad"));
    cariKok->addWidget(cari);
    if (satis) {
        m_kopyala = new QPushButton(QStringLiteral("Sipariş Kopyala"), body());
        m_kopyala->setObjectName(QStringLiteral("BitSiparisKopyala"));
        // The button stays out of the tab order, and a click does not take the focus from the box
        // being filled.
        m_kopyala->setFocusPolicy(Qt::NoFocus);
        connect(m_kopyala, &QPushButton::clicked, this, [this] { runAction([this] { m_kurallar->kopyala(); }); });
        cariKok->addWidget(m_kopyala, 0, Qt::AlignLeft);
    }
    cariKok->addStretch(1);
    ust->addLayout(cariKok, 2);

    // Filled by the header builder with its boxes in entry order; the tab chain and the header
    // entry below both use it.
    QList<QWidget*> sira;
    ust->addWidget(satis ? satisBaslikKutusu(sira) : alisBaslikKutusu(sira), satis ? 5 : 4);

    // Series and number: typed only on a new order; typing a series makes
    // the number be proposed again. The number shows eight digits however
    // narrow its column falls.
    wideEnoughFor(m_numara, QStringLiteral("00000000"));
    keepFocusWhileEmpty(m_numara);
    bindNumberEdit(m_numara);
    // A purchase order holds the cursor in an empty series box; a sales order does not get this
    // rule.
    if (!satis)
        keepFocusWhileEmpty(m_seri);
    // textEdited comes from typing and not from setText(), so showing another order does not
    // propose a number.
    connect(m_seri, &QLineEdit::textEdited, this, [this] { runAction([this] { document().seriesTyped(); }); });
    // A purchase order's special code, too, is given only with the order.
    QStringList yeniyle{QStringLiteral("SIPNOSOL"), QStringLiteral("SIPNOSAG")};
    if (!satis)
        yeniyle << QStringLiteral("OZELKOD");
    headerFields().setInsertOnly(yeniyle);

    setNewSlipField(QStringLiteral("CARIKOD"));
    setEmptyLineField(QStringLiteral("STOKKODU"));
    setPrint([this] { runAction([this] { yazdir(); }); });
    // This call and the next append to the same vertical layout, so their order is the order on
    // the screen.
    kurSatirlar(kok);
    kurAlt(kok);

    setBarCaptions(QStringLiteral("Sipariş"), QStringLiteral("Sipariş Hareket"));
    nav()->setSmartLine(satis ? QStringLiteral("Satırlara Geçiş - İlgil Personelde Enter  /  F2 Kaydet  /  "
                                               "F7 Faturaya Aktar  /  F9 Yazdır  /  F10 Liste  /  "
                                               "Eski Fiyat Listesi Ctrl + F5")
                              : QStringLiteral("Satırlara Geçiş - Teslim Alanda Enter  /  F2 Kaydet  /  "
                                               "F7 Faturaya Aktar  /  F9 Sipariş Dök  /  F10 Liste  /  "
                                               "Eski Fiyat Listesi Ctrl + F5"));

    // The chain is the account box, then the header boxes in sira, then the grid of lines.
    chainTabOrder({{cariKodu()}, sira, {grid()}});
    setHeaderEntry(sira);
    gosterimiBagla(false);
    // This is the connection the destructor has to drop.
    connect(cariKodu(), &QLineEdit::editingFinished, this, [this] { baslikGoster(); });
    // The first display is made directly, without waiting for the account box to be left.
    baslikGoster();
}

// Builds the row above the lines and the grid itself. The sales order has three more columns, so
// positions after "Miktar" differ between the kinds and later code looks those columns up by field
// name.
void SiparisFormu::kurSatirlar(QVBoxLayout* kok)
{
    const bool satis = m_tip == dispatch::SiparisTipi::Satis;
    // The barcode box, the row count.
    auto* barkodSatiri = new QHBoxLayout;
    if (satis) {
        QLineEdit* barkod = hizliGirisKutusu(body(), QStringLiteral("barkod"));
        barkod->setMaxLength(15);
        auto* etiket = new QLabel(QStringLiteral("&Barkot  Stok Girşi  "), body());
        etiket->setBuddy(barkod);
        barkodSatiri->addWidget(etiket);
        barkodSatiri->addWidget(barkod, 1);
        connect(barkod, &QLineEdit::returnPressed, this, [this] { runAction([this] { hizliGirisiIsle(); }); });
    }
    m_satirSayisi = new QLabel(QStringLiteral("Satır Sayısı :0"), body());
    m_satirSayisi->setObjectName(QStringLiteral("satirSayisi"));
    barkodSatiri->addWidget(m_satirSayisi);
    barkodSatiri->addStretch(2);
    kok->addLayout(barkodSatiri);

    // The lines: a price of 0 keeps the cursor at "Birim Fiyat".
    QList<DatasetModel::Column> sutunlar{{QStringLiteral("STOKKODU"), QStringLiteral("Stok Kodu"), -1},
                                         {QStringLiteral("#AD"), QStringLiteral("Stok Adı"), -1},
                                         {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                                         {QStringLiteral("BIRIM"), QStringLiteral("Birim"), -1},
                                         {QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), 2}};
    if (satis)
        sutunlar << DatasetModel::Column{QStringLiteral("X"), QStringLiteral("En"), -1}
                 << DatasetModel::Column{QStringLiteral("Y"), QStringLiteral("Boy"), -1}
                 << DatasetModel::Column{QStringLiteral("Z"), QStringLiteral("Yükseklik"), -1};
    sutunlar << DatasetModel::Column{QStringLiteral("RENK"), QStringLiteral("Renk"), -1};
    // Taken before the price is added, so it is the price's own index: 9 on a sales order and 6 on
    // a purchase order. setLineColumns() below gets one more, 10 or 7, which is the number of
    // columns up to and including the price.
    const int fiyatSutunu = int(sutunlar.size());
    sutunlar << DatasetModel::Column{QStringLiteral("FIYAT"), QStringLiteral("Birim Fiyat"), -1}
             << DatasetModel::Column{QStringLiteral("KDV"), QStringLiteral("KDV"), 0}
             << DatasetModel::Column{QStringLiteral("ARATOPLAM"), QStringLiteral("Tutar"), 2}
             << DatasetModel::Column{QStringLiteral("ISK1"), QStringLiteral("İsk1"), -1}
             << DatasetModel::Column{QStringLiteral("ISK2"), QStringLiteral("İsk2"), -1}
             << DatasetModel::Column{QStringLiteral("NETFIYAT"), QStringLiteral("İsk. Birim Fiyat"), -1}
             << DatasetModel::Column{QStringLiteral("TOPLAMTUTAR"), QStringLiteral("İsk. Tutar"), 2}
             << DatasetModel::Column{QStringLiteral("#GENEL"), QStringLiteral("Genel Toplam "), 2}
             << DatasetModel::Column{QStringLiteral("PARABIRIMI"), QStringLiteral("P.Birimi"), -1}
             << DatasetModel::Column{QStringLiteral("PARAKUR"), QStringLiteral("Para Kuru"), -1}
             << DatasetModel::Column{QStringLiteral("GENELTOPLAM"), QStringLiteral("TL Tutarı"), 2}
             << DatasetModel::Column{QStringLiteral("DEPONO"), QStringLiteral("Depo "), -1};
    setLineColumns(sutunlar,
                   {QStringLiteral("MIKTAR"), QStringLiteral("FIYAT"), QStringLiteral("PARAKUR"), QStringLiteral("ISK1"),
                    QStringLiteral("ISK2")},
                   fiyatSutunu + 1);
    linesModel()->setReadOnlyFields({QStringLiteral("KDV"), QStringLiteral("ARATOPLAM"), QStringLiteral("NETFIYAT"),
                                     QStringLiteral("TOPLAMTUTAR"), QStringLiteral("GENELTOPLAM")});
    // The VAT reads as a rate ("% 18").
    linesModel()->setDisplayPrefix(QStringLiteral("KDV"), QStringLiteral("% "));
    // Column 1 is "#AD" for both kinds. The Alt+Down test in formKeyBeforeFilter() also counts on
    // the code and the name being the first two columns.
    stokAdiSutunu(1);
    // "Genel Toplam ": the discounted amount with its VAT, in the line's
    // currency.
    const int genelSutunu = linesModel()->columnOf(QStringLiteral("#GENEL"));
    // The field "#GENEL" gets its text from this function. It reads the row it is asked for
    // through valueAt(), not the current record, because the grid draws rows the cursor is not on.
    linesModel()->setColumnText(genelSutunu, [this](int row) {
        Dataset& l = document().lines();
        const Decimal tutar = Decimal::fromVariant(l.valueAt(row, l.fieldIndex(QStringLiteral("TOPLAMTUTAR"))));
        const Decimal kdv = Decimal::fromVariant(l.valueAt(row, l.fieldIndex(QStringLiteral("KDV"))));
        // The VAT share keeps four decimals and only the sum is rounded to two. With 33.33 at a
        // rate of 18, 599.94 / 100 gives 5.9994, the sum is 39.3294, and 39.33 is shown.
        return formatAmount((tutar + (tutar * kdv).divide(Decimal(100), 4)).round(2));
    });
    birimParaDepoSecimleri(
        stock::kullaniciDepolari(Connection::main(), Session::instance().Ayarlar, stock::DepoListesi::Liste));
    // The same names are passed for both kinds, although a purchase order's grid has no X, Y and Z
    // columns.
    ayaraGoreSutunlar({QStringLiteral("#GENEL"), QStringLiteral("PARABIRIMI"), QStringLiteral("PARAKUR")},
                      {QStringLiteral("ACIKLAMA"), QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z"),
                       QStringLiteral("RENK")});
    // Widths go by position: 21 for the sales columns and 18 for the purchase ones. A column added
    // above needs its width at the same place in these lists.
    if (satis)
        setLineColumnWidths({95, 160, 100, 55, 62, 45, 45, 55, 55, 85, 35, 85, 55, 55, 95, 85, 85, 55, 70, 85, 80});
    else
        setLineColumnWidths({95, 170, 110, 55, 62, 55, 85, 35, 85, 55, 55, 95, 85, 85, 55, 70, 85, 80});
    kok->addWidget(grid(), 1);
}

// Under the lines: the actions, the currency block and the totals.
void SiparisFormu::kurAlt(QVBoxLayout* kok)
{
    auto* alt = new QHBoxLayout;
    auto* solAlt = new QVBoxLayout;
    if (m_tip == dispatch::SiparisTipi::Satis)
        solAlt->addLayout(satisDugmeleri());
    m_yaziIle = new QLabel(body());
    m_yaziIle->setObjectName(QStringLiteral("yaziIle"));
    m_yaziIle->setWordWrap(true);
    solAlt->addWidget(m_yaziIle);
    auto* doviz = new QGridLayout;
    // Adds a caption and its value box as one row and returns the box, so that belgeGoster() can
    // fill it later.
    const auto dovizKutusu = [&](const QString& baslik, int satir) {
        QLabel* k = tutarKutusu(body(), 75);
        doviz->addWidget(new QLabel(baslik, body()), satir, 0);
        doviz->addWidget(k, satir, 1);
        return k;
    };
    m_dovizBirimi = dovizKutusu(QStringLiteral("Döviz Birimi :"), 0);
    m_dovizKuru = dovizKutusu(QStringLiteral("Döviz Kuru :"), 1);
    m_dovizToplam = dovizKutusu(QStringLiteral("Döviz Genel Toplam :"), 2);
    // A currency name is text, not an amount, so it reads from the left.
    m_dovizBirimi->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    alt->addLayout(solAlt, 3);
    alt->addLayout(doviz, 0);
    // The totals are the database's.
    QGridLayout* toplamKutulari = toplamlar({{QStringLiteral("İskont1 Tutar :"), QStringLiteral("ISK1TOP")},
                                             {QStringLiteral("Ara Toplam :"), QStringLiteral("ARATOPLAM")},
                                             {QStringLiteral("İskont2 Tutar :"), QStringLiteral("ISK2TOP")},
                                             {QStringLiteral("Toplam İskonto :"), QStringLiteral("ISKTOPLAM")},
                                             {QStringLiteral("Genel Toplam :"), QStringLiteral("GENELTOPLAM")},
                                             {QStringLiteral("Toplam Tutar :"), QStringLiteral("KDVMATRAHI")},
                                             {QStringLiteral("KDV Tutar :"), QStringLiteral("KDVTUTARI")}},
                                            2, 80, 4);
    // The correction discount is the user's, typed beside the totals.
    auto* duzeltme = new QLineEdit(body());
    duzeltme->setObjectName(QStringLiteral("duzeltmeIskonto"));
    duzeltme->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    duzeltme->setMinimumWidth(80);
    // The binding goes by the field name, so the spelling here has to be kept as it stands.
    headerFields().bind(duzeltme, QStringLiteral("DUZLEME_ISKONTO"));
    auto* duzeltmeEtiketi = new QLabel(QStringLiteral("Düzeltme İSK :"), body());
    duzeltmeEtiketi->setBuddy(duzeltme);
    // Row 3, columns 2 and 3 are fixed places in the grid toplamlar() has filled. Adding or
    // rearranging totals above means choosing this place again.
    toplamKutulari->addWidget(duzeltmeEtiketi, 3, 2);
    toplamKutulari->addWidget(duzeltme, 3, 3);
    alt->addLayout(toplamKutulari, 2);
    kok->addLayout(alt);
}

// The boxes both orders begin with: the number and the day.
QList<HeaderField> SiparisFormu::siparisNoVeTarih()
{
    // The series and the number take the first two places in the entry order, so the date is given
    // 3 and the callers go on from 4.
    return numaraAlanlari(QStringLiteral("Sipari No"), QStringLiteral("SIPNOSOL"), QStringLiteral("SIPNOSAG"), 3, 40,
                          {.satir = 0, .sira = 1})
        << HeaderField{.field = QStringLiteral("TARIH"), .caption = QStringLiteral("Tarih"), .kind = HeaderKind::Date,
                       .row = 0, .column = 3, .order = 3};
}

HeaderField SiparisFormu::siparisOzelKodu(Yer yer)
{
    return ozelKodAlani(Lookup::OrderSpecialCodes, yer, true);
}

HeaderField SiparisFormu::siparisMerkezi(Yer yer)
{
    return merkezAlani(QStringLiteral("S Merkezi"), true, yer);
}

QList<HeaderField> SiparisFormu::satisBasligi()
{
    // Places 1 to 4 are taken by the series, the number, the date and the delivery date.
    int n = 5;
    QList<HeaderField> alanlar = siparisNoVeTarih();
    alanlar << HeaderField{.field = QStringLiteral("TESLIM_TARIHI"), .caption = QStringLiteral("Teslim Tarihi"),
                           .kind = HeaderKind::Date, .row = 0, .column = 5, .order = 4}
            << siparisOzelKodu({.satir = 1, .sira = n++});
    // A braced list is evaluated from left to right, so n++ numbers the boxes as they are written:
    // special code 5, note 6, centre 7, personnel 8. Moving an entry changes its turn for the
    // keyboard, while row and column alone decide where it stands. The note in row 2 therefore
    // comes before the centre in row 1.
    alanlar << QList<HeaderField>{
        // The note before the centre and the personnel: Enter in "İlgil
        // Personel" ends the usual entry and goes to the lines.
        {.field = QStringLiteral("ACIKLAMA"), .caption = QStringLiteral("Sipariş Notu"), .row = 2, .columnSpan = 3,
         .maxLength = 50, .order = n++},
        siparisMerkezi({.satir = 1, .sutun = 3, .sira = n++}),
        {.field = QStringLiteral("PERSONEL"), .caption = QStringLiteral("İlgil Personel"), .kind = HeaderKind::Combo,
         .row = 1, .column = 5, .list = Lookup::SalesPersonnel, .placeholder = QStringLiteral("<Seçimsiz>"),
         .blankFirst = true, .order = n++, .name = QStringLiteral("personel")},
        {.field = QStringLiteral("OPSIYON"), .caption = QStringLiteral("O&psiyon "), .row = 2, .column = 5,
         .maxLength = 50, .buddy = true, .order = n++},
        {.field = QStringLiteral("ISKONTO"), .caption = QStringLiteral("İsk&onto"), .kind = HeaderKind::Number, .row = 3,
         .buddy = true, .order = n++, .name = QStringLiteral("iskonto")},
        {.field = QStringLiteral("MASRAF"), .caption = QStringLiteral("&Masraf"), .kind = HeaderKind::Number, .row = 3,
         .column = 3, .buddy = true, .order = n++, .name = QStringLiteral("masraf")},
        {.field = QStringLiteral("KDV"), .caption = QStringLiteral("&KDV Ekle"), .kind = HeaderKind::Check, .row = 3,
         .column = 5, .order = n++},
        {.field = QStringLiteral("TESLIM_YERI"), .caption = QStringLiteral("Teslim &Yeri"), .row = 4, .maxLength = 100,
         .buddy = true, .order = n++},
        {.field = QStringLiteral("NAKLIYESI"), .caption = QStringLiteral("&Nakliyesi"), .row = 4, .column = 3,
         .maxLength = 100, .buddy = true, .order = n++},
        {.field = QStringLiteral("TESLIMSURESI"), .caption = QStringLiteral("Teslim &Süresi"), .row = 4, .column = 5,
         .maxLength = 100, .buddy = true, .order = n++},
        {.field = QStringLiteral("MUHATTAP"), .caption = QStringLiteral("Muhattap Adı"), .row = 5, .maxLength = 50,
         .order = n++},
        {.field = QStringLiteral("FORM_NO"), .caption = QStringLiteral("From No  / Teklif No "), .row = 5, .column = 3,
         .maxLength = 10, .order = n++},
        {.field = QStringLiteral("TEKLIF_NO"), .maxLength = 10, .sameCell = true, .order = n++},
        {.field = QStringLiteral("REVIZYON_NO"), .caption = QStringLiteral("Revizyon No / Tarih"), .row = 5, .column = 5,
         .maxLength = 10, .width = 60, .order = n++},
        {.field = QStringLiteral("REVIZYON_TARIH"), .kind = HeaderKind::Date, .stretch = 1, .sameCell = true,
         .order = n++},
    };
    return alanlar;
}

// These boxes are numbered from 1 again because they are built as a group of their own;
// satisBaslikKutusu() appends them after the main boxes. The rejection text has the highest number
// because it is the box that leads on to the lines.
QList<HeaderField> SiparisFormu::satisDurumu()
{
    return {
        {.field = QStringLiteral("KABUL"), .caption = QStringLiteral("Onaylandı"), .kind = HeaderKind::Check, .row = 0,
         .order = 1},
        {.field = QStringLiteral("RED_EDILDI"), .caption = QStringLiteral("Reddedildi"), .kind = HeaderKind::Check,
         .row = 1, .order = 2},
        {.field = QStringLiteral("RED_TARIHI"), .caption = QStringLiteral("Red Tarih"), .kind = HeaderKind::Date,
         .row = 2, .order = 3},
        {.field = QStringLiteral("RED_ACIKLAMA"), .caption = QStringLiteral("Red Açıklama"), .row = 3, .maxLength = 100,
         .order = 4, .name = QStringLiteral("redAciklama")},
    };
}

// The numbers run from 1 to 11 without a counter, so a box added in the middle means renumbering
// those after it. "Teslim Alan" has to stay last, since leaving it leads to the lines.
QList<HeaderField> SiparisFormu::alisBasligi()
{
    return siparisNoVeTarih()
        << HeaderField{.field = QStringLiteral("TESLIM_TARIHI"), .caption = QStringLiteral("Teslim Tarihi"),
                       .kind = HeaderKind::Date, .row = 1, .order = 4, .name = QStringLiteral("teslimTarihi")}
        << odemeTarihiAlani({.satir = 1, .sutun = 3, .sira = 5}) << siparisOzelKodu({.satir = 2, .sira = 6})
        << siparisMerkezi({.satir = 2, .sutun = 3, .sira = 7})
        << HeaderField{.field = QStringLiteral("ACIKLAMA"), .caption = QStringLiteral("Sipariş Notu"), .row = 3,
                       .columnSpan = 3, .maxLength = 50, .order = 8}
        << HeaderField{.field = QStringLiteral("KDV"), .caption = QStringLiteral("&KDV Ekle"), .kind = HeaderKind::Check,
                       .row = 4, .column = 1, .order = 9}
        << HeaderField{.field = QStringLiteral("KABUL"), .caption = QStringLiteral("Sipariş Onaylandı"),
                       .kind = HeaderKind::Check, .row = 4, .column = 3, .order = 10}
        << teslimAlanAlani({.satir = 5, .sira = 11});
}

// Builds two groups side by side, both bound through headerFields(), so they edit the same record.
// Besides the returned widget it sets m_seri, m_numara, m_personel and m_sonKutu and fills sira
// for the caller.
QWidget* SiparisFormu::satisBaslikKutusu(QList<QWidget*>& sira)
{
    auto* kutu = new QWidget(body());
    auto* yan = new QHBoxLayout(kutu);
    yan->setContentsMargins(0, 0, 0, 0);
    auto* bilgi = new QGroupBox(QStringLiteral("Sipariş  Bilgileri"), kutu);
    const HeaderControls baslik = buildHeader(bilgi, satisBasligi(), headerFields());
    // Columns 1, 3 and 5 hold the boxes and the ones before them the captions, so spare width goes
    // to the boxes.
    for (int s : {1, 3, 5})
        baslik.grid->setColumnStretch(s, 1);
    baslik.grid->setContentsMargins(4, 2, 4, 2);
    baslik.grid->setVerticalSpacing(2);
    // The general remarks, a memo of its own under the boxes.
    auto* genel = new QPlainTextEdit(bilgi);
    genel->setObjectName(QStringLiteral("genelAciklama"));
    // Without this, Tab would type a tab character into the memo and the keyboard could not go on
    // to the next box.
    genel->setTabChangesFocus(true);
    genel->setFixedHeight(40);
    headerFields().bind(genel, QStringLiteral("GENELACIKLAMA"));
    baslik.grid->addWidget(new QLabel(QStringLiteral("G.Açıklama"), bilgi), 6, 0);
    // Row 6 is the first one free under the header's rows 0 to 5, and the memo spans columns 1 to
    // 5.
    baslik.grid->addWidget(genel, 6, 1, 1, 5);
    m_seri = baslik.get<QLineEdit>(QStringLiteral("SIPNOSOL"));
    m_numara = baslik.get<QLineEdit>(QStringLiteral("SIPNOSAG"));
    // Set for a sales order only; on a purchase order the pointer stays null, which
    // formKeyBeforeFilter() tests before using it.
    m_personel = baslik.get<QComboBox>(QStringLiteral("PERSONEL"));
    ozelKodKutusu(baslik.get<QComboBox>(QStringLiteral("OZELKOD")));
    // Leaving the discount or surcharge of an order being changed writes
    // the words of the total anew (the lines keep their own discounts).
    for (const QString& alan : {QStringLiteral("ISKONTO"), QStringLiteral("MASRAF")})
        connect(baslik.get<QLineEdit>(alan), &QLineEdit::editingFinished, this, [this] {
            runAction([this] {
                if (document().header().state() == Dataset::State::Edit)
                    m_kurallar->yaziIleYenile();
            });
        });
    // The assignment replaces what the list held. The memo is not among the header's fields, so it
    // is appended by hand, between the information boxes and the status boxes.
    sira = baslik.entryOrder();
    sira << genel;
    yan->addWidget(bilgi, 4);

    // Approval and rejection.
    auto* durum = new QGroupBox(QStringLiteral("Sipariş  Durum"), kutu);
    const HeaderControls durumKutulari = buildHeader(durum, satisDurumu(), headerFields());
    // Leaving the header's last box saves it and goes to the lines.
    m_sonKutu = durumKutulari.get<QLineEdit>(QStringLiteral("RED_ACIKLAMA"));
    satirlaraGecenKutu(m_sonKutu);
    // The boxes fill rows 0 to 3; the empty row 4 takes the spare height and keeps them at the
    // top.
    durumKutulari.grid->setRowStretch(4, 1);
    durumKutulari.grid->setContentsMargins(4, 2, 4, 2);
    sira << durumKutulari.entryOrder();
    yan->addWidget(durum, 1);
    return kutu;
}

// Builds the single group of the purchase order and sets m_seri, m_numara and m_sonKutu as the
// sales version does. There is no personnel box here.
QWidget* SiparisFormu::alisBaslikKutusu(QList<QWidget*>& sira)
{
    auto* bilgi = new QGroupBox(QStringLiteral("Sipariş  Bilgileri"), body());
    const HeaderControls baslik = buildHeader(bilgi, alisBasligi(), headerFields());
    baslik.grid->setColumnStretch(1, 1);
    baslik.grid->setColumnStretch(3, 1);
    baslik.grid->setContentsMargins(4, 2, 4, 2);
    baslik.grid->setVerticalSpacing(2);
    m_seri = baslik.get<QLineEdit>(QStringLiteral("SIPNOSOL"));
    m_numara = baslik.get<QLineEdit>(QStringLiteral("SIPNOSAG"));
    ozelKodKutusu(baslik.get<QComboBox>(QStringLiteral("OZELKOD")));
    // Entering the delivery or the payment date asks for it.
    askOnEntry(baslik.control(QStringLiteral("TESLIM_TARIHI")),
               [this] { return m_kurallar->tarihSor(QStringLiteral("TESLIM_TARIHI")).has_value(); },
               baslik.control(QStringLiteral("ODEMETARIHI")));
    // The two calls form a chain: the delivery date names the payment date as the next box, and
    // the payment date names the special code. A question left without an answer has no value and
    // reports false.
    askOnEntry(baslik.control(QStringLiteral("ODEMETARIHI")),
               [this] { return m_kurallar->tarihSor(QStringLiteral("ODEMETARIHI")).has_value(); },
               baslik.control(QStringLiteral("OZELKOD")));
    // Leaving "Teslim Alan" saves the header being changed and goes to the
    // lines.
    m_sonKutu = baslik.get<QLineEdit>(QStringLiteral("TESLIMALAN"));
    satirlaraGecenKutu(m_sonKutu);
    sira = baslik.entryOrder();
    return bilgi;
}

QLayout* SiparisFormu::satisDugmeleri()
{
    // Two rows of four: the row under the lines leaves room for the totals.
    auto* satir = new QGridLayout;
    satir->setSpacing(2);
    int n = 0;
    // Makes one button and puts it in the next free cell. The local names are captured by
    // reference, which holds only while this method runs; the click handler outlives it and so
    // keeps its own copy of `is`.
    const auto dugme = [&](const QString& metin, const QString& ad, std::function<void()> is) {
        auto* b = new QPushButton(metin, body());
        b->setObjectName(ad);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, is] { runAction(is); });
        // The count gives the cell: the seventh button has n = 6, which is row 1, column 2.
        satir->addWidget(b, n / 4, n % 4);
        ++n;
        return b;
    };
    // The exchange rate is asked inside kayitliSiparisle(), so the picker does not open for an
    // order the rules turn down.
    dugme(QStringLiteral("Fiyatı Dövize Çevir"), QStringLiteral("Button1"), [this] {
        // The picker opens on today's rates.
        kayitliSiparisle([this](qint64) { m_kurallar->dovizeCevir(TF_Kur_Secim::KurSec(this, QDate::currentDate())); });
    });
    dugme(QStringLiteral("Toplu Fiyat Güncelle"), QStringLiteral("Button2"),
          [this] { kayitliSiparisle([this](qint64) { m_kurallar->topluFiyatGuncelle(); }); });
    dugme(QStringLiteral("Sipariş Dök"), QStringLiteral("BitBtn2"), [this] {
        kayitliSiparisle([this](qint64 siparis) {
            // The hook is looked up at the click, so it need not be registered when the window is
            // built. Without one the user gets a warning that names the action.
            if (const auto f = Hooks::get<SiparisSablonDokumu>())
                f(siparis, this);
            else
                siparisIslemiYok(port(), QStringLiteral("Sipariş Dök"));
        });
    });
    // Returns the click action for one quote report. The inner function holds rapor and ad by
    // value because it runs after this method has returned.
    const auto teklif = [this](TeklifDokumu rapor, const QString& ad) {
        return [this, rapor, ad] {
            kayitliSiparisle([this, rapor, ad](qint64 siparis) {
                if (const auto f = Hooks::get<SiparisTeklifDokumu>())
                    f(rapor, siparis, this);
                else
                    siparisIslemiYok(port(), ad);
            });
        };
    };
    dugme(QStringLiteral("Teklif Mektubu Yaz"), QStringLiteral("BitBtn1"),
          teklif(TeklifDokumu::TeklifMektubu, QStringLiteral("Teklif Mektubu Yaz")));
    dugme(QStringLiteral("Sipariş Teklif Döküm"), QStringLiteral("Btn_SiparisTeklifDokum"),
          teklif(TeklifDokumu::SiparisTeklif, QStringLiteral("Sipariş Teklif Döküm")));
    dugme(QStringLiteral("Sipariş Formu Dök"), QStringLiteral("Btn_SiparisFormuDok"),
          teklif(TeklifDokumu::SiparisFormu, QStringLiteral("Sipariş Formu Dök")));
    dugme(QStringLiteral("Faturaya Aktar (F7)"), QStringLiteral("BitBtn6"), [this] { aktarim(); });
    return satir;
}

void SiparisFormu::ozelKodKutusu(QComboBox* kutu)
{
    // A typed code joins the list with the save (the database's).
    refillAfterSave(document().header(), kutu, Lookup::OrderSpecialCodes);
}

// Runs the action with the order's key if the rules report a saved order, and otherwise does
// nothing. Callers are not told which it was. The key is read after the check, so it belongs to
// the order just accepted.
void SiparisFormu::kayitliSiparisle(const std::function<void(qint64)>& is)
{
    if (m_kurallar->kaydedilmisSiparis())
        is(m_kurallar->anahtar());
}

void SiparisFormu::yazdir()
{
    // F9: the sales order's print-out, the purchase order's design.
    kayitliSiparisle([this](qint64 siparis) {
        // The kinds use different hooks: a sales order has its own print-out, while a purchase
        // order goes through the same hook as the sales window's "Sipariş Dök" button.
        if (m_tip == dispatch::SiparisTipi::Satis) {
            if (const auto f = Hooks::get<SiparisDokumu>())
                f(siparis, this);
            else
                siparisIslemiYok(port(), QStringLiteral("Sipariş Dökümü"));
        } else if (const auto f = Hooks::get<SiparisSablonDokumu>()) {
            f(siparis, this);
        } else {
            siparisIslemiYok(port(), QStringLiteral("Sipariş Dök"));
        }
    });
}

// Makes an invoice of the order. It returns true on every path, also when the hook is missing or
// the order is not saved, so the request counts as handled and is not passed on.
bool SiparisFormu::aktarim()
{
    const auto aktar = Hooks::get<SiparisFaturayaAktar>();
    if (!aktar) {
        siparisIslemiYok(port(), QStringLiteral("Faturaya Aktar"));
        return true;
    }
    kayitliSiparisle([&](qint64 siparis) {
        // False means that no invoice was made, so there is nothing to load again.
        if (!aktar(static_cast<int>(m_tip), siparis, this))
            return;
        // The deliveries moved the order's lines and state.
        document().lines().refresh();
        document().header().refreshRecord();
    });
    return true;
}

// Lets the user pick an order of this kind and shows it in place of the current one. Leaving the
// list without a choice returns before anything is cancelled, so a half-typed order stays as it
// was.
void SiparisFormu::listedenAc()
{
    const auto liste = Hooks::get<SiparisListesi>();
    if (!liste) {
        siparisIslemiYok(port(), m_tip == dispatch::SiparisTipi::Satis ? QStringLiteral("Sipariş Satış Liste")
                                                          : QStringLiteral("Sipariş Alış Listesi"));
        return;
    }
    const std::optional<qint64> secilen = liste(static_cast<int>(m_tip), this);
    if (!secilen)
        return;
    // From here on the unsaved entry is given up: the line first, then the header it belongs to.
    Dataset& l = document().lines();
    if (l.isEditing())
        l.cancel();
    Dataset& h = document().header();
    if (h.isEditing())
        h.cancel();
    // The new-order mode ends only if the chosen order could be shown.
    if (document().showSlipByKey(*secilen))
        document().endNewSlipMode();
}

// Shows what the bound boxes do not: locks, the copy button, the total in words and the currency
// block. When `var` is false the texts are emptied and no field is read for them.
void SiparisFormu::belgeGoster(Dataset& h, bool var)
{
    const bool ekleniyor = h.state() == Dataset::State::Insert;
    // The grid stays open to Tab and a click while the header is entered:
    // entering it saves the header before the first line.
    m_seri->setReadOnly(!ekleniyor);
    m_numara->setReadOnly(!ekleniyor);
    // The copy button exists on a sales order only, and it is hidden while the header is being
    // edited.
    if (m_kopyala)
        m_kopyala->setVisible(!h.isEditing());
    m_yaziIle->setText(var ? h.text(QStringLiteral("YAZIILE")) : QString());
    // A null amount gives an empty text and not a zero, so a total that has not been worked out is
    // not mistaken for one that is 0.
    const auto tutar = [&](const QString& alan) {
        return var && !h.isNull(alan) ? formatAmount(h.decimal(alan)) : QString();
    };
    // A currency of 0 leaves the name and the rate blank, even if PARAKUR holds a value. The
    // foreign total does not look at it and depends on its own field alone.
    const int para = var ? h.toInt(QStringLiteral("PARABIRIMI")) : 0;
    m_dovizBirimi->setText(var && para != 0 ? choiceName(lookup(Connection::main(), Lookup::Currencies), para) : QString());
    m_dovizKuru->setText(var && para != 0 ? h.text(QStringLiteral("PARAKUR")) : QString());
    m_dovizToplam->setText(tutar(QStringLiteral("DOVIZ_GENELTOPLAM")));
    satirSayisiniGoster();
}

void SiparisFormu::cariSecildiktenSonra()
{
    m_seri->setFocus();
}

bool SiparisFormu::hizliGir(const QString& kod)
{
    return m_kurallar->barkodlaEkle(kod);
}

bool SiparisFormu::istekAlindi(OpenRequest& istek)
{
    return anahtarlaAc(istek);
}

// Tries the window's own keys in a fixed order: F10, Enter in the personnel box, leaving the last
// header box, then the base class, and Alt+Down only if the base did not use the key. Returning
// true ends the key's way.
bool SiparisFormu::formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers)
{
    // F10 outside the price column of a sales line being entered: the list.
    if (key == Qt::Key_F10 && modifiers == Qt::NoModifier) {
        // True only in the price cell of a sales line under entry; there F10 is not taken for the
        // list and goes on to the base class.
        const bool fiyatta = m_tip == dispatch::SiparisTipi::Satis && focusInLines() && document().lines().isEditing() &&
                             grid()->currentIndex().column() == linesModel()->columnOf(QStringLiteral("FIYAT"));
        if (!fiyatta) {
            runAction([this] { listedenAc(); });
            return true;
        }
    }
    // Enter in the personnel box ends a sales order's usual entry: the
    // header is saved and the lines are next.
    const bool ileri = (key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier;
    // The box is compared with the application's focus widget, and the header must be under edit.
    // Otherwise Enter falls through to the handling below.
    if (ileri && m_personel && QApplication::focusWidget() == m_personel && document().header().isEditing()) {
        // The number is proposed before the save, so that a new order is not saved without one.
        runAction([this] {
            numaraOner();
            baslikKaydetSatirlaraGec();
        });
        return true;
    }
    // There is no return here on purpose: the number is only prepared, and the same key then goes
    // to the base class.
    if ((ileri || (key == Qt::Key_Tab && modifiers == Qt::NoModifier)) && QApplication::focusWidget() == m_sonKutu)
        runAction([this] { numaraOner(); });
    if (StokluBelgeFormu::formKeyBeforeFilter(key, modifiers))
        return true;
    // Alt+Down in the stock code or name picks the line's stock again; the
    // description is next.
    if (key != Qt::Key_Down || modifiers != Qt::AltModifier || !focusInLines() ||
        grid()->currentIndex().column() > 1)
        return false;
    runAction([this] {
        // If no other stock was picked, the names stay as they are and the cursor does not move.
        if (!m_kurallar->stokSatirlari().stokuYenidenSec())
            return;
        // The remembered names are dropped so that the name column is read again for the new
        // stock.
        stokAdlari().forget();
        moveToLineField(QStringLiteral("ACIKLAMA"));
    });
    return true;
}

// Puts the question about an order without lines before F2 reaches the base class. If the user
// stays with the order, the key ends here.
bool SiparisFormu::formKeyBeforeBar(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_F2 && modifiers == Qt::NoModifier) {
        // Starts as false, so a check that does not run to its end counts as staying with the
        // order.
        bool birak = false;
        runAction([&] { birak = satirsizBirakilsin(); });
        if (!birak)
            return true;
    }
    return StokluBelgeFormu::formKeyBeforeBar(key, modifiers);
}

// Proposes a number for an order being inserted and leaves a saved one alone. It is called from
// several ways into the lines, so one entry may reach it more than once.
void SiparisFormu::numaraOner()
{
    if (document().header().state() == Dataset::State::Insert)
        document().proposeNumber();
}

bool SiparisFormu::eventFilter(QObject* watched, QEvent* event)
{
    // Covers the ways into the grid that pass no header key, such as a mouse click. It runs before
    // the base class sees the event, so the number is there before the base reacts to the grid
    // being entered.
    if (watched == grid() && event->type() == QEvent::FocusIn)
        runAction([this] { numaraOner(); });
    return StokluBelgeFormu::eventFilter(watched, event);
}

// Decides whether F2 may go on: true lets it, false keeps the user in the order. The early returns
// sort out the cases with nothing to ask about, so the question is left for an order without
// lines.
bool SiparisFormu::satirsizBirakilsin()
{
    const Dataset& h = document().header();
    const Dataset& l = document().lines();
    // With no open header, or an empty one not being edited, there is no order to ask about.
    if (!h.isActive() || (!h.isEditing() && h.isEmpty()))
        return true;
    // A line with its stock is kept by F2: the order has lines then.
    if (l.isEditing() && !l.text(QStringLiteral("STOKKODU")).trimmed().isEmpty())
        return true;
    // Saved lines count only for an order that is itself saved; one still being inserted goes on
    // to the next test.
    if (h.state() != Dataset::State::Insert && document().savedLineCount() > 0)
        return true;
    // A new order nothing was typed into loses nothing.
    if (h.state() == Dataset::State::Insert && !h.isModified())
        return true;
    // Example: a saved order whose lines were all deleted passes the tests above and is asked
    // about here. Yes lets F2 continue.
    if (port().ask(dispatch::SiparisKurallari::satirsizSiparisSorusu()))
        return true;
    // Kept: the lines are next, as the header's way into them goes.
    numaraOner();
    // Saves the header and moves to the lines, so the user can add one right away; false then
    // stops F2.
    baslikKaydetSatirlaraGec();
    return false;
}

// The kind passed on decides the document's definition, the rules, the header and the columns.
TF_Siparis_Satis::TF_Siparis_Satis(QWidget* parent) : SiparisFormu(dispatch::SiparisTipi::Satis, parent) {}

TF_Siparis_Alis::TF_Siparis_Alis(QWidget* parent) : SiparisFormu(dispatch::SiparisTipi::Alis, parent) {}

} // namespace darvo
