// Records of the complete e-invoice binding held as data (VeriKaydi): what a
// record writes through the one record writer before and after its members
// are assigned, how an answer is read back into the declared classes, and
// who holds and releases the objects of a tree.

#include "edocs/VeriKaydiDenetimi.h"
#include "edocs/XmlAdAlanlari.h"

#include <QSet>
#include <gtest/gtest.h>

#include <functional>

// Unity batches share one translation unit: this file's helpers live in a
// namespace of their own.
namespace darvo::edocs::soap::veri_kaydi_testi {

using test::kVeriAdlari;

const QString kSvc = kVeriAdlari.servis;
const QString kCbc = ad_alani::UblCbc;
const QString kCac = ad_alani::UblCac;
const QString kCur = ad_alani::ParaKodlari;
const QString kXmime = kVeriAdlari.uri(Ad::Xmime);

namespace {

// ---- a small binding: the classes the cases below need, declared as the
// complete binding declares them ----

UyeTanimi uye(const QString& ad, const QString& tip, DegerTuru d, bool secimli = true, unsigned bayrak = 0,
              const QString& ns = {})
{
    UyeTanimi u;
    u.ad = ad;
    u.tip = tip;
    u.deger = d;
    u.secimli = secimli;
    u.bayrak = bayrak;
    u.adAlani = ns;
    u.xmlAd = ad == QLatin1String("Name_") ? QStringLiteral("Name") : ad.endsWith(QLatin1Char('_')) ? ad.chopped(1) : ad;
    return u;
}
UyeTanimi nesne(const QString& ad, const QString& tip, const QString& ns = {})
{
    return uye(ad, tip, DegerTuru::Nesne, true, 0, ns);
}
// A reference of an aggregate: the cbc element class of the member's name.
UyeTanimi cbc(const QString& ad)
{
    return nesne(ad, ad, kCbc);
}
UyeTanimi dizi(const QString& ad, const QString& diziTipi, const QString& ns = {}, const QString& ogeAdi = {},
               bool tekrarli = true)
{
    UyeTanimi u = uye(ad, diziTipi, DegerTuru::Dizi, true, 0, ns);
    u.tekrarli = tekrarli;
    u.ogeAdi = ogeAdi;
    return u;
}
TipTanimi sinif(const QString& ns, const QString& ad, const QString& taban, std::vector<UyeTanimi> uyeler,
                const QString& disAd = {})
{
    TipTanimi t;
    t.ad = ad;
    t.adAlani = ns;
    t.taban = taban;
    t.uyeler = std::move(uyeler);
    t.disAd = disAd;
    return t;
}
TipTanimi sarmalayici(const QString& ad, const QString& taban, std::vector<UyeTanimi> uyeler)
{
    TipTanimi t = sinif(kSvc, ad, taban, std::move(uyeler), ad.chopped(1));
    t.sarmalayici = t.literalParam = true;
    return t;
}
TipTanimi diziTipi(const QString& ns, const QString& ad, const QString& oge)
{
    TipTanimi t;
    t.ad = ad;
    t.adAlani = ns;
    t.tur = TipTuru::Dizi;
    t.ogeTipi = oge;
    return t;
}
TipTanimi sayim(const QString& ns, const QString& ad, const QStringList& tanimlayicilar, const QString& disAd = {})
{
    TipTanimi t;
    t.ad = ad;
    t.adAlani = ns;
    t.disAd = disAd;
    t.tur = TipTuru::Sayim;
    t.sayimlar = tanimlayicilar;
    for (const QString& s : tanimlayicilar)
        t.sayimAdlari << (s.endsWith(QLatin1Char('_')) ? s.chopped(1) : s);
    return t;
}
UyeTanimi metinIcerik(const QString& tip, DegerTuru d)
{
    return uye(QStringLiteral("Text"), tip, d, false, Metin);
}
UyeTanimi nitelik(const QString& ad, const QString& tip = QStringLiteral("string"), DegerTuru d = DegerTuru::Metin,
                  bool secimli = true, const QString& ns = {})
{
    return uye(ad, tip, d, secimli, Nitelik, ns);
}

std::vector<TipTanimi> kucukBaglama()
{
    using D = DegerTuru;
    const auto S = [](const char* s) { return QString::fromLatin1(s); };
    std::vector<TipTanimi> t;
    // the service side
    t.push_back(sinif(kSvc, S("REQUEST_HEADERType"), {}, {uye(S("SESSION_ID"), S("string"), D::Metin)}));
    t.push_back(sinif(kSvc, S("REQUEST"), {}, {nesne(S("REQUEST_HEADER"), S("REQUEST_HEADERType"))}));
    t.push_back(sayim(kSvc, S("INVOICE_CONTENT_TYPE"), {S("XML"), S("PDF"), S("HTML"), S("ALL")}));
    t.push_back(sinif(kSvc, S("INVOICE_SEARCH_KEY"), {}, {uye(S("ID"), S("string"), D::Metin)}));
    t.push_back(sarmalayici(S("GetInvoiceRequest2"), S("REQUEST"),
                            {nesne(S("INVOICE_SEARCH_KEY"), S("INVOICE_SEARCH_KEY")),
                             uye(S("HEADER_ONLY"), S("string"), D::Metin),
                             uye(S("INVOICE_CONTENT_TYPE"), S("INVOICE_CONTENT_TYPE"), D::Sayim, false),
                             uye(S("GENERATE_ENTITY"), S("string"), D::Metin)}));
    t.push_back(sinif(kSvc, S("GetInvoiceRequest"), S("GetInvoiceRequest2"), {}));
    t.push_back(sarmalayici(S("CheckCounterResponse2"), {}, {uye(S("COUNTER_LEFT"), S("int"), D::Int, false)}));
    t.push_back(sinif(kXmime, S("base64Binary"), {},
                      {metinIcerik(S("bytes"), D::Bayt), nitelik(S("contentType"), S("string"), D::Metin, true, kXmime)}));
    t.push_back(sayim(kCur, S("CurrencyCodeContentType"), {S("AED"), S("TRL"), S("TRY_"), S("USD")}));
    t.push_back(sinif(kSvc, S("AmountType3"), {},
                      {metinIcerik(S("decimal"), D::Ondalik),
                       nitelik(S("currencyID"), S("CurrencyCodeContentType"), D::Sayim, false, kCur)},
                      S("AmountType")));
    t.push_back(sinif(kSvc, S("TaxAmountType2"), S("AmountType3"), {}, S("TaxAmountType")));
    t.push_back(sinif(kSvc, S("TaxTotalType"), {}, {nesne(S("TaxAmount"), S("TaxAmountType2"))}));
    t.push_back(diziTipi(kSvc, S("Array_Of_TaxTotalType"), S("TaxTotalType")));
    t.push_back(sinif(kSvc, S("INVOICELINE"), {},
                      {uye(S("ID"), S("string"), D::Metin),
                       nesne(S("LineExtensionAmount"), S("LineExtensionAmountType"))}));
    t.push_back(diziTipi(kSvc, S("Array_Of_INVOICELINE"), S("INVOICELINE")));
    t.push_back(sinif(kSvc, S("HEADER2"), {},
                      {uye(S("SENDER"), S("string"), D::Metin), uye(S("ISSUE_DATE"), S("date"), D::Tarih),
                       nesne(S("PAYABLE_AMOUNT"), S("AmountType3")), uye(S("CDATE"), S("dateTime"), D::TarihSaat),
                       uye(S("EARCHIVE"), S("boolean"), D::Mantik, false),
                       dizi(S("TAX_TOTAL"), S("Array_Of_TaxTotalType"))},
                      S("HEADER")));
    t.push_back(sinif(kSvc, S("INVOICE"), {},
                      {nitelik(S("TRXID"), S("long"), D::Long, false), nitelik(S("UUID")),
                       nesne(S("HEADER"), S("HEADER2")), nesne(S("CONTENT"), S("base64Binary")),
                       dizi(S("INVOICELINE"), S("Array_Of_INVOICELINE"))}));
    t.push_back(sinif(kSvc, S("INVOICE_STATUS"), S("INVOICE"), {}));
    t.push_back(sinif(kSvc, S("INVOICE_STATUS2"), S("INVOICE"),
                      {uye(S("STATUS"), S("string"), D::Metin), uye(S("GIB_STATUS_CODE"), S("int"), D::Int)},
                      S("INVOICE_STATUS")));
    t.push_back(sarmalayici(S("SetInvoiceStatusResponse2"), {}, {nesne(S("INVOICE_STATUS"), S("INVOICE_STATUS"))}));
    t.push_back(diziTipi(kSvc, S("ArrayOfINVOICE"), S("INVOICE")));
    t.push_back(sayim(kSvc, S("value2"), {S("READ_"), S("UNREAD")}, S("value")));
    t.push_back(sinif(kSvc, S("MARK"), {},
                      {nitelik(S("value"), S("value2"), D::Sayim),
                       dizi(S("INVOICE"), S("ArrayOfINVOICE"), {}, S("INVOICE"))}));
    t.push_back(sinif(kSvc, S("GIBUSER"), {}, {uye(S("IDENTIFIER"), S("string"), D::Metin)}));
    t.push_back(diziTipi(kSvc, S("GetUserListResponseX"), S("GIBUSER")));
    t.push_back(sarmalayici(S("GetUserListResponse2"), {},
                            {dizi(S("Items"), S("GetUserListResponseX"), {}, S("Items"), false)}));
    t.push_back(diziTipi(kSvc, S("CheckUserResponse"), S("GIBUSER")));
    // the UBL side: value shapes, a type class and an element class each
    t.push_back(sinif(kCbc, S("TextType2"), {},
                      {metinIcerik(S("string"), D::Metin), nitelik(S("LanguageId")), nitelik(S("LanguageLocaleID"))},
                      S("TextType")));
    t.push_back(sinif(kCbc, S("NameType2"), S("TextType2"), {}, S("NameType")));
    t.push_back(sinif(kCbc, S("CityNameType"), S("NameType2"), {}));
    t.push_back(sinif(kCbc, S("CityName"), S("CityNameType"), {}));
    t.push_back(sinif(kCbc, S("IdentifierType"), {},
                      {uye(S("SchemeId"), S("string"), D::Metin), uye(S("Value"), S("string"), D::Metin)}));
    t.push_back(sinif(kCbc, S("IDType"), S("IdentifierType"), {}));
    t.push_back(sinif(kCbc, S("ID"), S("IDType"), {}));
    t.push_back(sinif(kCbc, S("AmountType2"), {},
                      {metinIcerik(S("decimal"), D::Ondalik),
                       nitelik(S("currencyID"), S("CurrencyCodeContentType"), D::Sayim, false, kCur)},
                      S("AmountType")));
    t.push_back(sinif(kCbc, S("LineExtensionAmountType"), S("AmountType2"), {}));
    t.push_back(sinif(kCbc, S("LineExtensionAmount"), S("LineExtensionAmountType"), {}));
    t.push_back(sinif(kCac, S("AddressType"), {}, {cbc(S("ID")), cbc(S("CityName"))}));
    t.push_back(sinif(kCac, S("AirTransportType"), {}, {}));
    t.push_back(sinif(kCbc, S("AirTransport"), S("AirTransportType"), {}));
    t.push_back(sinif(kCac, S("TransportMeansType"), {}, {cbc(S("AirTransport"))}));
    t.push_back(sinif(kCac, S("GoodsItemType"), {}, {cbc(S("ID"))}));
    t.push_back(diziTipi(kCac, S("Array_Of_GoodsItemType"), S("GoodsItemType")));
    t.push_back(diziTipi(kCac, S("Array_Of_PackageType"), S("PackageType")));
    t.push_back(sinif(kCac, S("PackageType"), {},
                      {cbc(S("ID")), dizi(S("ContainedPackage"), S("Array_Of_PackageType"), kCac),
                       dizi(S("GoodsItem"), S("Array_Of_GoodsItemType"), kCac), cbc(S("LineExtensionAmount"))}));
    return t;
}

const VeriTipleriPtr& tipler()
{
    static const VeriTipleriPtr t = VeriTipleri::listeden(kucukBaglama());
    return t;
}

std::unique_ptr<VeriKaydi> yeni(const char* tip)
{
    auto k = VeriKaydi::olustur(QString::fromLatin1(tip), tipler());
    EXPECT_TRUE(k) << tip;
    return k;
}

QByteArray yaz(const VeriKaydi& k, const QString& eleman)
{
    return test::veriYaz(k, eleman);
}

// Written, read back into a new record of the same class and written again.
QByteArray gidisDonus(const VeriKaydi& k, const QString& eleman)
{
    const auto d = xmlOku(yaz(k, eleman));
    EXPECT_TRUE(d.has_value());
    if (!d)
        return {};
    const auto okunan = veriKaydiOku(*d, k.tip().ad, tipler());
    EXPECT_TRUE(okunan);
    return okunan ? yaz(*okunan, eleman) : QByteArray();
}

} // namespace

TEST(DataRecordsTest, WhatARecordWritesBeforeAndAfterItsMembersAreAssigned)
{
    struct Durum {
        const char* ad;
        const char* tip;
        const char* eleman;
        std::function<void(VeriKaydi&)> doldur;
        const char* beklenen;
    };
    const auto S = [](const char* s) { return QString::fromUtf8(s); };
    const std::vector<Durum> durumlar = {
        {"a fresh request writes only its required member, with the first value", "GetInvoiceRequest",
         "GetInvoiceRequest", [](VeriKaydi&) {}, "tns:GetInvoiceRequest{INVOICE_CONTENT_TYPE=\"XML\"}"},
        {"an empty text assigned is present", "GetInvoiceRequest", "GetInvoiceRequest",
         [&](VeriKaydi& k) { EXPECT_TRUE(k.ata(S("HEADER_ONLY"), QString())); },
         "tns:GetInvoiceRequest{HEADER_ONLY INVOICE_CONTENT_TYPE=\"XML\"}"},
        {"a required number never assigned carries 0", "CheckCounterResponse2", "CheckCounterResponse",
         [](VeriKaydi&) {}, "tns:CheckCounterResponse{COUNTER_LEFT=\"0\"}"},
        {"the status answer carries the invoice's members before its own", "INVOICE_STATUS2", "INVOICE_STATUS",
         [&](VeriKaydi& k) {
             EXPECT_TRUE(k.ata(S("STATUS"), S("SUCCEED")));
             EXPECT_TRUE(k.ata(S("UUID"), S("0F8FAD5B-D9CB-469F-A165-70867728950E")));
             EXPECT_TRUE(k.nesneAta(S("HEADER"), yeni("HEADER2")).kabul);
         },
         "tns:INVOICE_STATUS[TRXID=0][UUID=0F8FAD5B-D9CB-469F-A165-70867728950E]{HEADER{EARCHIVE=\"false\"} "
         "STATUS=\"SUCCEED\"}"},
        {"the set-status answer is the invoice's members alone", "INVOICE_STATUS", "INVOICE_STATUS",
         [&](VeriKaydi& k) {
             EXPECT_TRUE(k.ata(S("TRXID"), qint64(7)));
             EXPECT_TRUE(k.nesneAta(S("HEADER"), yeni("HEADER2")).kabul);
         },
         "tns:INVOICE_STATUS[TRXID=7]{HEADER{EARCHIVE=\"false\"}}"},
        {"an address with only its city: one cbc element, no attributes", "AddressType", "PostalAddress",
         [&](VeriKaydi& k) {
             auto sehir = yeni("CityName");
             EXPECT_TRUE(sehir->ata(S("Text"), S("Ankara")));
             EXPECT_TRUE(k.nesneAta(S("CityName"), std::move(sehir)).kabul);
         },
         "cac:PostalAddress{cbc:CityName=\"Ankara\"}"},
        {"an identifier's value is a child element, not text", "ID", "ID",
         [&](VeriKaydi& k) { EXPECT_TRUE(k.ata(S("Value"), S("5"))); }, "cbc:ID{Value=\"5\"}"},
        {"an amount never assigned carries the first currency", "LineExtensionAmount", "LineExtensionAmount",
         [](VeriKaydi&) {}, "cbc:LineExtensionAmount[cur:currencyID=AED]=\"0\""},
        {"a currency identifier with an underscore is written without it", "AmountType3", "PAYABLE_AMOUNT",
         [&](VeriKaydi& k) {
             EXPECT_TRUE(k.ata(S("Text"), *Decimal::parse(u"1234.50")));
             EXPECT_TRUE(k.sayimAta(S("currencyID"), S("TRY_")));
         },
         "tns:PAYABLE_AMOUNT[cur:currencyID=TRY]=\"1234.50\""},
        {"air transport has no content", "TransportMeansType", "TransportMeans",
         [&](VeriKaydi& k) { EXPECT_TRUE(k.nesneAta(S("AirTransport"), yeni("AirTransport")).kabul); },
         "cac:TransportMeans{cbc:AirTransport}"},
        {"a mark's value left out until assigned", "MARK", "MARK", [](VeriKaydi&) {}, "tns:MARK"},
        {"a mark's READ_ is written READ", "MARK", "MARK",
         [&](VeriKaydi& k) { EXPECT_TRUE(k.sayimAta(S("value"), S("READ_"))); }, "tns:MARK[value=READ]"},
        {"a specified member holding no object or an empty array writes nothing", "INVOICE", "INVOICE",
         [&](VeriKaydi& k) {
             EXPECT_TRUE(k.nesneAta(S("HEADER"), nullptr).kabul);
             EXPECT_TRUE(k.diziAta(S("INVOICELINE"), VeriDizisi::olustur(S("Array_Of_INVOICELINE"), tipler())).kabul);
             EXPECT_TRUE(k.belirtildi(S("HEADER")));
             EXPECT_TRUE(k.belirtildi(S("INVOICELINE")));
         },
         "tns:INVOICE[TRXID=0]"},
        {"a qualified attribute and the byte content", "base64Binary", "CONTENT",
         [&](VeriKaydi& k) {
             EXPECT_TRUE(k.ata(S("Text"), QByteArrayLiteral("<Invoice/>")));
             EXPECT_TRUE(k.ata(S("contentType"), S("application/xml")));
         },
         "xmime:CONTENT[xmime:contentType=application/xml]=\"PEludm9pY2UvPg==\""},
        {"an unbounded member with an item name is a run of siblings", "MARK", "MARK",
         [&](VeriKaydi& k) {
             auto d = VeriDizisi::olustur(S("ArrayOfINVOICE"), tipler());
             for (qint64 n : {1, 2}) {
                 auto f = yeni("INVOICE");
                 f->ata(S("TRXID"), n);
                 EXPECT_TRUE(d->nesneEkle(std::move(f)).kabul);
             }
             EXPECT_TRUE(k.diziAta(S("INVOICE"), std::move(d)).kabul);
         },
         "tns:MARK{INVOICE[TRXID=1] INVOICE[TRXID=2]}"},
        {"a single array member wraps its items", "GetUserListResponse2", "GetUserListResponse",
         [&](VeriKaydi& k) {
             auto d = VeriDizisi::olustur(S("GetUserListResponseX"), tipler());
             auto u = yeni("GIBUSER");
             u->ata(S("IDENTIFIER"), S("1234567890"));
             d->nesneEkle(std::move(u));
             EXPECT_TRUE(k.diziAta(S("Items"), std::move(d)).kabul);
         },
         "tns:GetUserListResponse{Items{Items{IDENTIFIER=\"1234567890\"}}}"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        auto k = yeni(d.tip);
        ASSERT_TRUE(k);
        d.doldur(*k);
        const QByteArray xml = yaz(*k, QString::fromLatin1(d.eleman));
        EXPECT_EQ(test::veriOzeti(xml), QString::fromUtf8(d.beklenen)) << xml.toStdString();
        EXPECT_EQ(gidisDonus(*k, QString::fromLatin1(d.eleman)), xml);
    }
}

TEST(DataRecordsTest, AssignmentSetsTheFlagForGoodAndRefusesValuesOfAnotherKind)
{
    auto istek = yeni("GetInvoiceRequest");
    const QString headerOnly = QStringLiteral("HEADER_ONLY");
    EXPECT_FALSE(istek->belirtildi(headerOnly));
    EXPECT_TRUE(istek->belirtildi(QStringLiteral("INVOICE_CONTENT_TYPE"))); // required
    EXPECT_TRUE(istek->literalParam()); // through its wrapper base
    EXPECT_FALSE(yeni("INVOICE")->literalParam());

    EXPECT_FALSE(istek->ata(headerOnly, qint32(1)));
    EXPECT_FALSE(istek->ata(QStringLiteral("NO_SUCH"), QStringLiteral("x")));
    EXPECT_FALSE(istek->sayimAta(QStringLiteral("INVOICE_CONTENT_TYPE"), QStringLiteral("DOCX")));
    EXPECT_FALSE(istek->ata(QStringLiteral("INVOICE_SEARCH_KEY"), QStringLiteral("x")));
    EXPECT_FALSE(istek->belirtildi(headerOnly));

    EXPECT_TRUE(istek->ata(headerOnly, QStringLiteral("Y")));
    EXPECT_TRUE(istek->ata(headerOnly, QString()));
    EXPECT_TRUE(istek->belirtildi(headerOnly));
    EXPECT_TRUE(istek->sayimAta(QStringLiteral("INVOICE_CONTENT_TYPE"), QStringLiteral("HTML")));
    EXPECT_EQ(istek->metin(QStringLiteral("INVOICE_CONTENT_TYPE")), QStringLiteral("HTML"));
    EXPECT_EQ(test::veriOzeti(yaz(*istek, QStringLiteral("GetInvoiceRequest"))),
              QStringLiteral("tns:GetInvoiceRequest{HEADER_ONLY INVOICE_CONTENT_TYPE=\"HTML\"}"));
}

TEST(DataRecordsTest, AnAnswerIsReadIntoTheDeclaredClassesWhateverItsXsiTypeSays)
{
    const QByteArray cevap = QByteArrayLiteral(
        "<tns:SetInvoiceStatusResponse xmlns:tns=\"http://schemas.i2i.com/ei/wsdl\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
        "<INVOICE_STATUS xsi:type=\"tns:INVOICE_STATUS2\" TRXID=\"5\" UUID=\"U-1\"><HEADER xsi:type=\"tns:MARK\">"
        "<SENDER>1234567890</SENDER><ISSUE_DATE>2026-12-01</ISSUE_DATE><CDATE>2026-12-01T10:11:12+03:00</CDATE>"
        "<EARCHIVE>true</EARCHIVE></HEADER><STATUS>SUCCEED</STATUS></INVOICE_STATUS>"
        "</tns:SetInvoiceStatusResponse>");
    const auto d = xmlOku(cevap);
    ASSERT_TRUE(d);
    const auto k = veriKaydiOku(*d, QStringLiteral("SetInvoiceStatusResponse2"), tipler());
    ASSERT_TRUE(k);
    const VeriKaydi* durum = k->nesne(QStringLiteral("INVOICE_STATUS"));
    ASSERT_TRUE(durum);
    EXPECT_EQ(durum->tip().ad, QStringLiteral("INVOICE_STATUS"));
    EXPECT_EQ(durum->uyeSirasi(QStringLiteral("STATUS")), -1);
    EXPECT_EQ(std::get<qint64>(durum->deger(QStringLiteral("TRXID"))), 5);
    const VeriKaydi* baslik = durum->nesne(QStringLiteral("HEADER"));
    ASSERT_TRUE(baslik);
    EXPECT_EQ(baslik->tip().ad, QStringLiteral("HEADER2"));
    EXPECT_EQ(std::get<QDate>(baslik->deger(QStringLiteral("ISSUE_DATE"))), QDate(2026, 12, 1));
    EXPECT_EQ(std::get<QDateTime>(baslik->deger(QStringLiteral("CDATE"))).toUTC(),
              QDateTime(QDate(2026, 12, 1), QTime(7, 11, 12), Qt::UTC));
    EXPECT_TRUE(std::get<bool>(baslik->deger(QStringLiteral("EARCHIVE"))));
    EXPECT_FALSE(baslik->belirtildi(QStringLiteral("PAYABLE_AMOUNT")));
    EXPECT_EQ(durum->sahibi(), k.get());
    EXPECT_EQ(baslik->sahibi(), durum);
}

namespace {

// Records every record released, in order, while it lives.
struct BirakmaKaydi {
    std::vector<const VeriKaydi*> sira;
    BirakmaKaydi()
    {
        VeriKaydi::birakmaKancasi([this](const VeriKaydi& k) { sira.push_back(&k); });
    }
    ~BirakmaKaydi() { VeriKaydi::birakmaKancasi({}); }
    int konum(const VeriKaydi* k) const
    {
        const auto it = std::find(sira.begin(), sira.end(), k);
        return it == sira.end() ? -1 : static_cast<int>(it - sira.begin());
    }
};

} // namespace

TEST(DataRecordsTest, AReplacedObjectComesBackAndAnObjectHasOneHolder)
{
    BirakmaKaydi birakilan;
    auto fatura = yeni("INVOICE");
    auto ilk = yeni("HEADER2");
    VeriKaydi* ilkAdres = ilk.get();
    ASSERT_TRUE(fatura->nesneAta(QStringLiteral("HEADER"), std::move(ilk)).kabul);
    EXPECT_EQ(ilkAdres->sahibi(), fatura.get());

    auto ikinci = yeni("HEADER2");
    VeriKaydi* ikinciAdres = ikinci.get();
    Atama<VeriKaydi> a = fatura->nesneAta(QStringLiteral("HEADER"), std::move(ikinci));
    EXPECT_TRUE(a.kabul);
    ASSERT_EQ(a.geri.get(), ilkAdres);
    EXPECT_EQ(a.geri->sahibi(), nullptr);
    EXPECT_EQ(fatura->nesne(QStringLiteral("HEADER")), ikinciAdres);
    EXPECT_TRUE(birakilan.sira.empty());

    // Held by the invoice: another record may not take it; it stays where it is.
    auto baska = yeni("INVOICE");
    Atama<VeriKaydi> ret = baska->nesneAta(QStringLiteral("HEADER"), std::unique_ptr<VeriKaydi>(ikinciAdres));
    EXPECT_FALSE(ret.kabul);
    EXPECT_EQ(ret.geri, nullptr);
    EXPECT_EQ(fatura->nesne(QStringLiteral("HEADER")), ikinciAdres);
    EXPECT_FALSE(baska->belirtildi(QStringLiteral("HEADER")));

    // A class the member does not declare, or a record into its own tree: given back.
    ret = baska->nesneAta(QStringLiteral("HEADER"), yeni("AddressType"));
    EXPECT_FALSE(ret.kabul);
    ASSERT_TRUE(ret.geri);
    EXPECT_EQ(ret.geri->tip().ad, QStringLiteral("AddressType"));
    auto paket = yeni("PackageType");
    auto icDizi = VeriDizisi::olustur(QStringLiteral("Array_Of_PackageType"), tipler());
    VeriDizisi* icDiziAdres = icDizi.get();
    ASSERT_TRUE(paket->diziAta(QStringLiteral("ContainedPackage"), std::move(icDizi)).kabul);
    Atama<VeriKaydi> kendine = icDiziAdres->nesneEkle(std::move(paket));
    EXPECT_FALSE(kendine.kabul);
    ASSERT_TRUE(kendine.geri);
    EXPECT_EQ(icDiziAdres->boyut(), 0);

    // The replaced header is the caller's: placed elsewhere, it is released once, there.
    EXPECT_TRUE(baska->nesneAta(QStringLiteral("HEADER"), std::move(a.geri)).kabul);
    baska.reset();
    EXPECT_GE(birakilan.konum(ilkAdres), 0);
    EXPECT_EQ(birakilan.konum(ikinciAdres), -1);
}

TEST(DataRecordsTest, DestroyingAPackageTreeReleasesEachObjectOnceArraysBeforeSingleMembers)
{
    std::vector<const VeriKaydi*> hepsi;
    const auto kayit = [&](const char* tip) {
        auto k = yeni(tip);
        hepsi.push_back(k.get());
        return k;
    };
    // A package holding two packages (the first with a goods item of its
    // own) and a goods item; its single members are declared around the
    // arrays.
    auto dis = kayit("PackageType");
    const VeriKaydi* disAdres = dis.get();
    auto kimlik = kayit("ID");
    const VeriKaydi* kimlikAdres = kimlik.get();
    dis->nesneAta(QStringLiteral("ID"), std::move(kimlik));
    auto tutar = kayit("LineExtensionAmount");
    const VeriKaydi* tutarAdres = tutar.get();
    dis->nesneAta(QStringLiteral("LineExtensionAmount"), std::move(tutar));

    auto paketler = VeriDizisi::olustur(QStringLiteral("Array_Of_PackageType"), tipler());
    std::vector<const VeriKaydi*> icPaketler;
    for (int i = 0; i < 2; ++i) {
        auto ic = kayit("PackageType");
        icPaketler.push_back(ic.get());
        ic->nesneAta(QStringLiteral("ID"), kayit("ID"));
        if (i == 0) {
            auto mallar = VeriDizisi::olustur(QStringLiteral("Array_Of_GoodsItemType"), tipler());
            auto mal = kayit("GoodsItemType");
            mal->nesneAta(QStringLiteral("ID"), kayit("ID"));
            mallar->nesneEkle(std::move(mal));
            ic->diziAta(QStringLiteral("GoodsItem"), std::move(mallar));
        }
        ASSERT_TRUE(paketler->nesneEkle(std::move(ic)).kabul);
    }
    ASSERT_TRUE(dis->diziAta(QStringLiteral("ContainedPackage"), std::move(paketler)).kabul);
    auto mallar = VeriDizisi::olustur(QStringLiteral("Array_Of_GoodsItemType"), tipler());
    auto mal = kayit("GoodsItemType");
    const VeriKaydi* malAdres = mal.get();
    mallar->nesneEkle(std::move(mal));
    ASSERT_TRUE(dis->diziAta(QStringLiteral("GoodsItem"), std::move(mallar)).kabul);

    // Written and read back, the tree is the same.
    EXPECT_EQ(gidisDonus(*dis, QStringLiteral("Package")), yaz(*dis, QStringLiteral("Package")));

    BirakmaKaydi birakilan;
    dis.reset();
    ASSERT_EQ(birakilan.sira.size(), hepsi.size());
    EXPECT_EQ(QSet<const VeriKaydi*>(birakilan.sira.begin(), birakilan.sira.end()),
              QSet<const VeriKaydi*>(hepsi.begin(), hepsi.end()));
    // The outer package's own members: the contained packages in order, the
    // goods item, then ID and the amount.
    std::vector<int> konumlar;
    for (const VeriKaydi* k : {disAdres, icPaketler[0], icPaketler[1], malAdres, kimlikAdres, tutarAdres})
        konumlar.push_back(birakilan.konum(k));
    EXPECT_TRUE(std::is_sorted(konumlar.begin(), konumlar.end())) << ::testing::PrintToString(konumlar);
    EXPECT_EQ(konumlar.front(), 0);
}

} // namespace darvo::edocs::soap::veri_kaydi_testi
