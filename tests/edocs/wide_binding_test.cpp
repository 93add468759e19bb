// The complete e-invoice binding as its declaration gives it: the figures
// of its registration (classes per namespace, external names, arrays and
// enumerations, member-name pairs, option sets), the port's 25 operations,
// members resolved to their wire names, namespaces and kinds, and a reader
// that refuses a faulty declaration.

#include "edocs/GenisBaglama.h"
#include "edocs/SoapKayit.h"
#include "edocs/XmlAdAlanlari.h"

#include <gtest/gtest.h>

#include <map>

using namespace darvo::edocs;
using namespace darvo::edocs::soap;

namespace {

const TipTanimi* tipBul(const std::vector<TipTanimi>& tipler, const QString& ad)
{
    for (const TipTanimi& t : tipler)
        if (t.ad == ad)
            return &t;
    return nullptr;
}

const UyeTanimi* uyeBul(const TipTanimi* t, const QString& ad)
{
    if (!t)
        return nullptr;
    for (const UyeTanimi& u : t->uyeler)
        if (u.ad == ad)
            return &u;
    return nullptr;
}

} // namespace

TEST(WideBindingDeclaration, ClassesPerNamespaceAndExternalNames)
{
    const auto& tipler = genisBaglama().tipler;
    const SoapAdAlanlari a;
    std::map<QString, int> sinifSayisi;
    int siniflar = 0, disAdli = 0, ikiyle = 0, ucle = 0;
    for (const TipTanimi& t : tipler) {
        if (t.tur != TipTuru::Sinif)
            continue;
        ++siniflar;
        ++sinifSayisi[t.adAlani];
        if (!t.disAd.isEmpty()) {
            ++disAdli;
            ikiyle += t.ad.endsWith(QLatin1Char('2'));
            ucle += t.ad.endsWith(QLatin1Char('3'));
        }
    }
    EXPECT_EQ(siniflar, 584);
    const std::pair<QString, int> beklenen[] = {
        {ad_alani::UblCbc, 354},     {a.uri(Ad::Servis), 145},         {ad_alani::UblCac, 74},
        {a.uri(Ad::Gib), 4},         {ad_alani::UblUdt, 3},            {a.uri(Ad::Ortak), 2},
        {a.uri(Ad::Xmime), 1},       {ad_alani::CoreComponentTypes, 1},
    };
    for (const auto& [ns, sayi] : beklenen)
        EXPECT_EQ(sinifSayisi[ns], sayi) << ns.toStdString();
    EXPECT_EQ(disAdli, 85);
    EXPECT_EQ(ikiyle, 72);
    EXPECT_EQ(ucle, 12);
    ASSERT_NE(tipBul(tipler, QStringLiteral("Name_")), nullptr);
    EXPECT_EQ(tipBul(tipler, QStringLiteral("Name_"))->xmlAdi(), QStringLiteral("Name"));
    EXPECT_EQ(tipBul(tipler, QStringLiteral("IDType3"))->xmlAdi(), QStringLiteral("IDType"));
    EXPECT_EQ(tipBul(tipler, QStringLiteral("CheckCounterRequest2"))->xmlAdi(), QStringLiteral("CheckCounterRequest"));
    EXPECT_TRUE(tipBul(tipler, QStringLiteral("CheckCounterRequest"))->disAd.isEmpty());
}

TEST(WideBindingDeclaration, ArraysAndEnumerations)
{
    const auto& tipler = genisBaglama().tipler;
    const SoapAdAlanlari a;
    int diziler = 0, sayimlar = 0, arrayOf = 0, disAdliDizi = 0;
    std::map<QString, int> arrayOfAlan;
    for (const TipTanimi& t : tipler) {
        if (t.tur == TipTuru::Dizi) {
            ++diziler;
            if (t.ad.startsWith(QLatin1String("Array_Of_"))) {
                ++arrayOf;
                ++arrayOfAlan[t.adAlani];
            }
            disAdliDizi += !t.disAd.isEmpty();
        } else if (t.tur == TipTuru::Sayim) {
            ++sayimlar;
        }
    }
    EXPECT_EQ(diziler, 66);
    EXPECT_EQ(sayimlar, 9);
    EXPECT_EQ(arrayOf, 54);
    EXPECT_EQ(disAdliDizi, 4);
    EXPECT_EQ(arrayOfAlan[ad_alani::UblCac], 30);
    EXPECT_EQ(arrayOfAlan[ad_alani::UblCbc], 13);
    EXPECT_EQ(arrayOfAlan[a.uri(Ad::Servis)], 7);
    EXPECT_EQ(arrayOfAlan[a.uri(Ad::Xsd)], 3);
    EXPECT_EQ(arrayOfAlan[a.uri(Ad::Ortak)], 1);

    // Arrays hold what their table says, numbered ones included.
    const std::tuple<const char*, const char*, const char*> ogeler[] = {
        {"Array_Of_TaxSubtotalType", "TaxSubtotalType2", "Array_Of_TaxSubtotalType"},
        {"Array_Of_TaxSubtotalType2", "TaxSubtotalType", "Array_Of_TaxSubtotalType"},
        {"Array_Of_ENVELOPE2", "ENVELOPE2", "Array_Of_ENVELOPE"},
        {"Array_Of_NoteType", "NoteType", "Array_Of_NoteType"},
        {"GetUserListResponseX", "GIBUSER", "GetUserListResponseX"},
        {"GetEnvelopeStatusResponse", "ENVELOPE3", "GetEnvelopeStatusResponse"},
    };
    for (const auto& [ad, oge, xml] : ogeler) {
        const TipTanimi* t = tipBul(tipler, QString::fromUtf8(ad));
        ASSERT_NE(t, nullptr) << ad;
        EXPECT_EQ(t->ogeTipi, QString::fromUtf8(oge)) << ad;
        EXPECT_EQ(t->xmlAdi(), QString::fromUtf8(xml)) << ad;
    }
    EXPECT_EQ(tipBul(tipler, QStringLiteral("Array_Of_TaxSubtotalType2"))->adAlani, a.uri(Ad::Servis));

    const TipTanimi* tur = tipBul(tipler, QStringLiteral("TYPE_"));
    EXPECT_EQ(tur->xmlAdi(), QStringLiteral("TYPE"));
    const TipTanimi* deger2 = tipBul(tipler, QStringLiteral("value2"));
    EXPECT_EQ(deger2->xmlAdi(), QStringLiteral("value"));
    EXPECT_EQ(deger2->sayimlar, (QStringList{QStringLiteral("READ_"), QStringLiteral("UNREAD")}));
    EXPECT_EQ(deger2->sayimAdlari, (QStringList{QStringLiteral("READ"), QStringLiteral("UNREAD")}));
    EXPECT_EQ(tipBul(tipler, QStringLiteral("INVOICE_CONTENT_TYPE"))->sayimAdlari,
              (QStringList{QStringLiteral("XML"), QStringLiteral("PDF"), QStringLiteral("HTML"), QStringLiteral("ALL")}));
    const TipTanimi* para = tipBul(tipler, QStringLiteral("CurrencyCodeContentType"));
    EXPECT_EQ(para->adAlani, ad_alani::ParaKodlari);
    EXPECT_EQ(para->sayimAdlari.value(0), QStringLiteral("AED"));
}

TEST(WideBindingDeclaration, MemberNamePairsAndOptionSets)
{
    const auto& tipler = genisBaglama().tipler;
    int ciftler = 0, adAlani = 0, ikisiBirden = 0, adlar = 0, ogeAdlari = 0, sayimDegerleri = 0;
    int cbcCifti = 0;
    QSet<QString> cbcSiniflari;
    int secenekSinif = 0, secenekDizi = 0;
    for (const TipTanimi& t : tipler) {
        for (const auto& [ic, dis] : t.adCiftleri) {
            ++ciftler;
            if (t.tur == TipTuru::Sayim) {
                ++sayimDegerleri;
                continue;
            }
            const bool ns = dis.contains(QLatin1String("Namespace="));
            const bool ad = dis.contains(QLatin1String("ExtName="));
            adAlani += ns;
            ikisiBirden += ns && ad;
            adlar += ad && !ns;
            ogeAdlari += dis.contains(QLatin1String("ArrayItemName="));
            if (ns && t.adAlani == ad_alani::UblCac && dis.contains(ad_alani::UblCbc)) {
                ++cbcCifti;
                cbcSiniflari.insert(t.ad);
            }
        }
        if (t.literalParam)
            ++(t.tur == TipTuru::Sinif ? secenekSinif : secenekDizi);
    }
    EXPECT_EQ(ciftler, 302);
    EXPECT_EQ(adAlani, 264);
    EXPECT_EQ(ikisiBirden, 9);
    EXPECT_EQ(adlar, 21);
    EXPECT_EQ(ogeAdlari, 14);
    EXPECT_EQ(sayimDegerleri, 3);
    EXPECT_EQ(cbcCifti, 257);
    EXPECT_EQ(cbcSiniflari.size(), 51);
    EXPECT_EQ(secenekSinif, 45);
    EXPECT_EQ(secenekDizi, 4);
    EXPECT_FALSE(tipBul(tipler, QStringLiteral("LoginRequest"))->literalParam);
    EXPECT_TRUE(tipBul(tipler, QStringLiteral("getAppRespResponseType"))->literalParam);
    EXPECT_TRUE(tipBul(tipler, QStringLiteral("INVOICELINE"))->adCiftleri.isEmpty());
}

TEST(WideBindingDeclaration, PortOperationsInSlotOrder)
{
    const ArayuzTanimi& p = genisBaglama().arayuz;
    const SoapAdAlanlari a;
    EXPECT_EQ(p.kimlik, QStringLiteral("{EB171C5E-26CB-CE65-55D7-B4A73F4E2387}"));
    EXPECT_EQ(p.ad, QStringLiteral("EFaturaEDMPort"));
    EXPECT_EQ(p.adAlani, a.uri(Ad::Servis));
    ASSERT_EQ(p.islemler.size(), 25u);
    const std::tuple<int, const char*, const char*, const char*> yuvalar[] = {
        {1, "Login", "LoginRequest", "LoginResponse"},
        {10, "GetInvoiceStatus", "GetInvoiceStatusRequest", "GetInvoiceStatusResponse"},
        {11, "SetInvoiceStatus", "SetInvoiceStatusRequest", "SetInvoiceStatusResponse"},
        {18, "getApplicationResponse", "getAppRespRequest", "getAppRespResponse"},
        {22, "ArchiveInvoice", "ArchiveInvoiceRequest", "ArchiveInvoiceResponse"},
        {23, "CheckCounter", "CheckCounterRequest", "CheckCounterResponse"},
        {25, "GetInvoiceResponseDate", "GetInvoiceResponseDateRequest", "GetInvoiceResponseDateResponse"},
    };
    for (const auto& [yuva, ad, istek, cevap] : yuvalar) {
        const IslemTanimi& i = p.islemler[yuva - 1];
        EXPECT_EQ(i.ad, QString::fromUtf8(ad)) << yuva;
        EXPECT_EQ(i.istekElemani, QString::fromUtf8(istek)) << yuva;
        EXPECT_EQ(i.cevapElemani, QString::fromUtf8(cevap)) << yuva;
    }
    EXPECT_EQ(p.islemler[17].adAlani, a.uri(Ad::Gib));
    EXPECT_EQ(p.islemler[10].adAlani, a.uri(Ad::Servis));
    // The tax authority's request has no request header; the others do.
    const auto& tipler = genisBaglama().tipler;
    EXPECT_TRUE(tipBul(tipler, QStringLiteral("getAppRespRequestType"))->taban.isEmpty());
    EXPECT_EQ(tipBul(tipler, QStringLiteral("SetInvoiceStatusRequest2"))->taban, QStringLiteral("REQUEST"));
    EXPECT_EQ(tipBul(tipler, QStringLiteral("SetInvoiceStatusRequest"))->taban, QStringLiteral("SetInvoiceStatusRequest2"));
    EXPECT_EQ(uyeBul(tipBul(tipler, QStringLiteral("SetInvoiceStatusResponse2")), QStringLiteral("INVOICE_STATUS"))->tip,
              QStringLiteral("INVOICE_STATUS"));
    EXPECT_EQ(uyeBul(tipBul(tipler, QStringLiteral("GetInvoiceStatusResponse2")), QStringLiteral("INVOICE_STATUS"))->tip,
              QStringLiteral("INVOICE_STATUS2"));
}

TEST(WideBindingDeclaration, MembersResolvedToTheWire)
{
    const auto& tipler = genisBaglama().tipler;
    const SoapAdAlanlari a;
    const QString svc = a.uri(Ad::Servis);
    struct Vaka {
        const char* sinif;
        const char* uye;
        const char* xmlAd;
        const char* tip;
        DegerTuru deger;
        unsigned bayrak;
        QString adAlani;
        bool secimli, tekrarli, referans;
        const char* ogeAdi;
    };
    const unsigned Q = Nitelikli;
    const Vaka durumlar[] = {
        {"INVOICESERIALLIST", "INVOİCESENDTYPE", "INVOİCESENDTYPE", "string", DegerTuru::Metin, 0, {}, true, false, false, ""},
        {"INVOICESERIALLIST", "COMPANYID", "COMPANYID", "int", DegerTuru::Int, Bos, {}, false, false, false, ""},
        {"INVOICERESPONSEDATELIST", "SUPPIİERNAME", "SUPPIİERNAME", "string", DegerTuru::Metin, 0, {}, true, false, false, ""},
        {"GetSessionInfoRequest2", "SESION_ID", "SESION_ID", "string", DegerTuru::Metin, 0, {}, true, false, false, ""},
        {"GetUserListRequest2", "UNIT_", "UNIT", "string", DegerTuru::Metin, 0, {}, true, false, false, ""},
        {"TaxSchemeType2", "Id", "Id", "IDType2", DegerTuru::Nesne, Q, svc, true, false, false, ""},
        {"TaxSchemeType3", "Id", "Id", "IDType3", DegerTuru::Nesne, Q, ad_alani::UblCac, true, false, false, ""},
        {"TaxCategoryType", "Name_", "Name", "NameType", DegerTuru::Nesne, Q, svc, true, false, false, ""},
        {"ItemType", "Name_", "Name", "Name_", DegerTuru::Nesne, Q, ad_alani::UblCbc, true, false, true, ""},
        {"AddressType", "CityName", "CityName", "CityName", DegerTuru::Nesne, Q, ad_alani::UblCbc, true, false, true, ""},
        {"DeliveryType", "TrackingID", "TrackingID", "TrackingIDType", DegerTuru::Nesne, Q, ad_alani::UblCac, true, false, false, ""},
        {"PartyIdentificationType", "ID", "ID", "ID", DegerTuru::Nesne, Q, ad_alani::UblCbc, true, false, true, ""},
        {"InvoiceLineType", "Note", "Note", "Array_Of_Note", DegerTuru::Dizi, Q, ad_alani::UblCbc, true, true, true, ""},
        {"InvoiceLineType", "Item", "Item", "ItemType", DegerTuru::Nesne, Q, svc, true, false, false, ""},
        {"INVOICELINE", "Note", "Note", "Array_Of_NoteType", DegerTuru::Dizi, 0, {}, true, true, false, ""},
        {"INVOICELINE", "InvoicedQuantity", "InvoicedQuantity", "InvoicedQuantityType", DegerTuru::Nesne, 0, {}, true, false, false, ""},
        {"TaxSubtotalType2", "Percent", "Percent", "PercentType2", DegerTuru::Nesne, 0, {}, true, false, false, ""},
        {"TaxTotalType2", "TaxSubTotal", "TaxSubTotal", "Array_Of_TaxSubtotalType", DegerTuru::Dizi, Q, ad_alani::UblCac, true, true, false, ""},
        {"TaxTotalType", "TaxSubTotal", "TaxSubTotal", "Array_Of_TaxSubtotalType2", DegerTuru::Dizi, Q, svc, true, true, false, ""},
        {"AmountType3", "currencyID", "currencyID", "CurrencyCodeContentType", DegerTuru::Metin, Nitelik | Q, ad_alani::ParaKodlari, false, false, false, ""},
        {"AmountType2", "Text", "Text", "decimal", DegerTuru::Ondalik, Metin, {}, false, false, false, ""},
        {"QuantityType", "unitCode", "unitCode", "string", DegerTuru::Metin, Nitelik, {}, true, false, false, ""},
        {"MeasureType", "UnitCode", "UnitCode", "string", DegerTuru::Metin, Nitelik, {}, true, false, false, ""},
        {"CodeType3", "ListId", "ListId", "string", DegerTuru::Metin, Nitelik, {}, true, false, false, ""},
        {"IdentifierType", "Value", "Value", "string", DegerTuru::Metin, 0, {}, true, false, false, ""},
        {"TimeType", "Text", "Text", "time", DegerTuru::Saat, Metin, {}, false, false, false, ""},
        {"BinaryObjectType", "Text", "Text", "bytes", DegerTuru::Bayt, Metin, {}, false, false, false, ""},
        {"base64Binary", "contentType", "contentType", "string", DegerTuru::Metin, Nitelik | Q, a.uri(Ad::Xmime), true, false, false, ""},
        {"MARK", "value", "value", "value2", DegerTuru::Sayim, Nitelik, {}, true, false, false, ""},
        {"MARK", "INVOICE", "INVOICE", "ArrayOfINVOICE", DegerTuru::Dizi, 0, {}, true, true, false, "INVOICE"},
        {"GetUserListResponse2", "Items", "Items", "GetUserListResponseX", DegerTuru::Dizi, Sarili, {}, true, false, false, "Items"},
        {"GetInvoiceRequest2", "INVOICE_CONTENT_TYPE", "INVOICE_CONTENT_TYPE", "INVOICE_CONTENT_TYPE", DegerTuru::Sayim, 0, {}, false, false, false, ""},
        {"REQUEST_RETURNType", "WARNINGS", "WARNINGS", "Array_Of_string", DegerTuru::Dizi, 0, {}, true, true, false, ""},
        {"SendInvoiceResponseWithServerSignRequest2", "CREATERETURNINVOICE", "CREATERETURNINVOICE", "Array_Of_boolean", DegerTuru::Dizi, 0, {}, true, true, false, ""},
        {"gonderiBilgileri", "gonderimTarihi", "gonderimTarihi", "date", DegerTuru::Tarih, Q, svc, false, false, false, ""},
        {"INVOICE", "TRXID", "TRXID", "long", DegerTuru::Long, Nitelik, {}, false, false, false, ""},
        {"GetSessionInfoResponse2", "EXISTFROM", "EXISTFROM", "dateTime", DegerTuru::TarihSaat, Bos, {}, false, false, false, ""},
    };
    for (const Vaka& d : durumlar) {
        const UyeTanimi* u = uyeBul(tipBul(tipler, QString::fromUtf8(d.sinif)), QString::fromUtf8(d.uye));
        ASSERT_NE(u, nullptr) << d.sinif << "." << d.uye;
        const std::string n = std::string(d.sinif) + "." + d.uye;
        EXPECT_EQ(u->xmlAd, QString::fromUtf8(d.xmlAd)) << n;
        EXPECT_EQ(u->tip, QString::fromUtf8(d.tip)) << n;
        EXPECT_EQ(u->deger, d.deger) << n;
        EXPECT_EQ(u->bayrak, d.bayrak) << n;
        EXPECT_EQ(u->adAlani, d.adAlani) << n;
        EXPECT_EQ(u->secimli, d.secimli) << n;
        EXPECT_EQ(u->tekrarli, d.tekrarli) << n;
        EXPECT_EQ(u->referans, d.referans) << n;
        EXPECT_EQ(u->ogeAdi, QString::fromUtf8(d.ogeAdi)) << n;
    }
}

TEST(WideBindingDeclaration, ElementClassesExpandedByTheNamingRules)
{
    const auto& tipler = genisBaglama().tipler;
    const std::tuple<const char*, const char*, const char*> zincir[] = {
        // class, its base, the base's base ("" = none to check)
        {"CityName", "CityNameType", "NameType2"},
        {"Name_", "NameType2", "TextType2"},
        {"Amount", "AmountType2", ""},
        {"Quantity", "QuantityType", ""},
        {"Measure", "MeasureType2", ""},
        {"PerUnitAmount", "PerUnitAmountType2", "AmountType2"},
        {"ID", "IDType", "IdentifierType"},
        {"Note", "NoteType", "TextType2"},
        {"EmbeddedDocumentBinaryObject", "EmbeddedDocumentBinaryObjectType", "BinaryObjectType"},
        {"PostalAddress", "AddressType", ""},
        {"TaxScheme", "TaxSchemeType", ""},
        {"AirTransport", "AirTransportType", ""},
    };
    for (const auto& [ad, taban, taban2] : zincir) {
        const TipTanimi* t = tipBul(tipler, QString::fromUtf8(ad));
        ASSERT_NE(t, nullptr) << ad;
        EXPECT_EQ(t->adAlani, ad_alani::UblCbc) << ad;
        EXPECT_EQ(t->taban, QString::fromUtf8(taban)) << ad;
        if (*taban2) {
            EXPECT_EQ(tipBul(tipler, t->taban)->taban, QString::fromUtf8(taban2)) << ad;
        }
    }
    EXPECT_EQ(tipBul(tipler, QStringLiteral("PerUnitAmountType"))->adAlani, ad_alani::UblCac);
    EXPECT_EQ(tipBul(tipler, QStringLiteral("PerUnitAmountType2"))->xmlAdi(), QStringLiteral("PerUnitAmountType"));
    EXPECT_EQ(tipBul(tipler, QStringLiteral("NameType"))->adAlani, SoapAdAlanlari().uri(Ad::Servis));
    EXPECT_TRUE(tipBul(tipler, QStringLiteral("AirTransportType"))->uyeler.empty());
    EXPECT_EQ(tipBul(tipler, QStringLiteral("TaxTypeCodeType"))->taban, QStringLiteral("CodeType"));
}

TEST(WideBindingDeclaration, FaultyDeclarationsAreRefused)
{
    const QByteArray arayuz = "arayuz P {X} svc\n";
    const std::pair<const char*, const char*> durumlar[] = {
        {"sinif svc A = x Unknown ?\n", "bilinmeyen tip: Unknown"},
        {"sinif svc A\nsinif svc A\n", "iki kez tanımlı: A"},
        {"sinif svc A : B\n", "bilinmeyen taban: B"},
        {"sinif svc A = x string\n", "üye eksik"},
        {"sinif svc A = x string 2\n", "bilinmeyen sayı"},
        {"sinif svc A = x string ? !\n", "bilinmeyen işaret"},
        {"sinif zz A\n", "bilinmeyen ad alanı: zz"},
        {"toplam A = CityName\n", "bilinmeyen tip: CityName"},
        {"sinif svc A = x A *\n", "dizisi yok: A"},
        {"dizi Array_Of_Q\n", "bilinmeyen öge tipi: Q"},
        {"islem Op = x string ?\n", "işlemin cevabı yok"},
        {"ogeler Nope: X\n", "bilinmeyen şekil: Nope"},
        {"frobnicate\n", "bilinmeyen satır"},
    };
    for (const auto& [metin, hata] : durumlar) {
        try {
            genisBaglamaOku(arayuz + metin);
            ADD_FAILURE() << "accepted: " << metin;
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(hata))) << e.what();
        }
    }
    EXPECT_NO_THROW(genisBaglamaOku(arayuz + "sinif svc A = x string ?\n"));
    EXPECT_THROW(genisBaglamaOku("sinif svc A\n"), std::runtime_error); // no port line
}
