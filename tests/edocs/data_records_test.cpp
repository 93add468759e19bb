// Records of the complete e-invoice binding held as data (VeriKaydi): what a
// record writes through the one record writer before and after its members
// are assigned, how an answer is read back into the declared classes, and
// who holds and releases the objects of a tree.

#include "edocs/GenisBaglama.h"
#include "edocs/VeriKaydiDenetimi.h"

#include <QSet>
#include <gtest/gtest.h>

#include <functional>

// Unity batches share one translation unit: this file's helpers live in a
// namespace of their own.
namespace darvo::edocs::soap::veri_kaydi_testi {

namespace {

// The complete binding as declared.
const VeriTipleriPtr& tipler()
{
    // Built on the first call and then shared by all tests here, so every record and array is
    // created against the same set of declared classes.
    static const VeriTipleriPtr t = VeriTipleri::listeden(genisBaglamaTipleri());
    return t;
}

std::unique_ptr<VeriKaydi> yeni(const char* tip)
{
    // A class name that is not declared is reported here, but the null pointer is still returned.
    // Callers that go on to use the record without a check rely on the name being right.
    auto k = VeriKaydi::olustur(QString::fromLatin1(tip), tipler());
    EXPECT_TRUE(k) << tip;
    return k;
}

QByteArray yaz(const VeriKaydi& k, const QString& eleman)
{
    // The element name is passed apart from the record because the class does not settle it:
    // AmountType3, for instance, is written as PAYABLE_AMOUNT.
    return test::veriYaz(k, eleman);
}

// Written, read back into a new record of the same class and written again.
QByteArray gidisDonus(const VeriKaydi& k, const QString& eleman)
{
    const auto d = xmlOku(yaz(k, eleman));
    EXPECT_TRUE(d.has_value());
    // Returning empty bytes lets the caller's comparison with the first writing fail as well,
    // instead of reading through an empty optional.
    if (!d)
        return {};
    // The class is taken from the record, not from the element: the XML names only the element,
    // and the reader has to be told which class to fill.
    const auto okunan = veriKaydiOku(*d, k.tip().ad, tipler());
    EXPECT_TRUE(okunan);
    return okunan ? yaz(*okunan, eleman) : QByteArray();
}

} // namespace

TEST(DataRecordsTest, WhatARecordWritesBeforeAndAfterItsMembersAreAssigned)
{
    struct Vaka {
        const char* ad;
        const char* tip;
        const char* eleman;
        std::function<void(VeriKaydi&)> doldur;
        // The expected XML in the short form of veriOzeti: attributes in square brackets, child
        // elements in braces, text after an equals sign. So
        // tns:PAYABLE_AMOUNT[cur:currencyID=TRY]="1234.50" is an element with one attribute and a
        // text.
        const char* beklenen;
    };
    // The fill functions below capture this by reference, so it has to be declared before the
    // table and live as long as the table does.
    const auto S = [](const char* s) { return QString::fromUtf8(s); };
    const std::vector<Vaka> durumlar = {
        {"a fresh request writes only its required member, with the first value", "GetInvoiceRequest",
         "GetInvoiceRequest", [](VeriKaydi&) {}, "tns:GetInvoiceRequest{INVOICE_CONTENT_TYPE=\"XML\"}"},
        {"an empty text assigned is present", "GetInvoiceRequest", "GetInvoiceRequest",
         [&](VeriKaydi& k) { EXPECT_TRUE(k.ata(S("HEADER_ONLY"), QString())); },
         "tns:GetInvoiceRequest{HEADER_ONLY INVOICE_CONTENT_TYPE=\"XML\"}"},
        {"a required number never assigned carries 0", "CheckCounterResponse2", "CheckCounterResponse",
         [](VeriKaydi&) {}, "tns:CheckCounterResponse{COUNTER_LEFT=\"0\"}"},
        {"the status answer carries the invoice's members before its own", "INVOICE_STATUS2", "INVOICE_STATUS",
         [&](VeriKaydi& k) {
             // STATUS is assigned before HEADER but written after it: the order of the output
             // follows the declaration, not the assignments. TRXID is never assigned here and
             // still appears as 0.
             EXPECT_TRUE(k.ata(S("STATUS"), S("SUCCEED")));
             EXPECT_TRUE(k.ata(S("UUID"), S("0F8FAD5B-D9CB-469F-A165-70867728950E")));
             // The header is left untouched on purpose. It still writes four members: two flags as
             // false and two report dates as empty elements.
             EXPECT_TRUE(k.nesneAta(S("HEADER"), yeni("HEADER2")).kabul);
         },
         "tns:INVOICE_STATUS[TRXID=0][UUID=0F8FAD5B-D9CB-469F-A165-70867728950E]{HEADER{INTERNETSALES=\"false\" "
         "EARCHIVE=\"false\" EARCHIVE_REPORT_SENDDATE CANCEL_EARCHIVE_REPORT_SENDDATE} STATUS=\"SUCCEED\"}"},
        {"the set-status answer is the invoice's members alone", "INVOICE_STATUS", "INVOICE_STATUS",
         [&](VeriKaydi& k) {
             // The cast gives the value the kind this member is held in; the reading test below
             // also takes TRXID out as a qint64.
             EXPECT_TRUE(k.ata(S("TRXID"), qint64(7)));
             EXPECT_TRUE(k.nesneAta(S("HEADER"), yeni("HEADER2")).kabul);
         },
         "tns:INVOICE_STATUS[TRXID=7]{HEADER{INTERNETSALES=\"false\" EARCHIVE=\"false\" EARCHIVE_REPORT_SENDDATE "
         "CANCEL_EARCHIVE_REPORT_SENDDATE}}"},
        {"an address with only its city: one cbc element, no attributes", "AddressType", "PostalAddress",
         [&](VeriKaydi& k) {
             auto sehir = yeni("CityName");
             // An element's text content is itself a member, named Text, so even a plain city name
             // needs a record of its own placed in the address.
             EXPECT_TRUE(sehir->ata(S("Text"), S("Ankara")));
             EXPECT_TRUE(k.nesneAta(S("CityName"), std::move(sehir)).kabul);
         },
         "cac:PostalAddress{cbc:CityName=\"Ankara\"}"},
        {"an identifier's value is a child element, not text", "ID", "ID",
         [&](VeriKaydi& k) { EXPECT_TRUE(k.ata(S("Value"), S("5"))); }, "cbc:ID{Value=\"5\"}"},
        {"an amount never assigned carries the first currency", "LineExtensionAmount", "LineExtensionAmount",
         [](VeriKaydi&) {}, "cbc:LineExtensionAmount[cur:currencyID=AED]=\"0\""},
        {"an amount keeps its decimals and its currency code", "AmountType3", "PAYABLE_AMOUNT",
         [&](VeriKaydi& k) {
             // The trailing zero is the point: 1234.50 must not come out as 1234.5. The parse
             // result is dereferenced unchecked, which is fine only because the literal is a valid
             // number.
             EXPECT_TRUE(k.ata(S("Text"), *Decimal::parse(u"1234.50")));
             // Left out, this attribute would be written as AED, as in the case of the amount
             // never assigned.
             EXPECT_TRUE(k.ata(S("currencyID"), S("TRY")));
         },
         "tns:PAYABLE_AMOUNT[cur:currencyID=TRY]=\"1234.50\""},
        {"air transport has no content", "TransportMeansType", "TransportMeans",
         [&](VeriKaydi& k) { EXPECT_TRUE(k.nesneAta(S("AirTransport"), yeni("AirTransport")).kabul); },
         "cac:TransportMeans{cbc:AirTransport}"},
        {"a time keeps its milliseconds", "ActualDeliveryTime", "ActualDeliveryTime",
         [&](VeriKaydi& k) { EXPECT_TRUE(k.ata(S("Text"), QTime(14, 5, 9, 250))); },
         "cbc:ActualDeliveryTime=\"14:05:09.250\""},
        {"a mark's value left out until assigned", "MARK", "MARK", [](VeriKaydi&) {}, "tns:MARK"},
        {"a mark's READ_ is written READ", "MARK", "MARK",
         [&](VeriKaydi& k) { EXPECT_TRUE(k.sayimAta(S("value"), S("READ_"))); }, "tns:MARK[value=READ]"},
        {"a specified member holding no object or an empty array writes nothing", "INVOICE", "INVOICE",
         [&](VeriKaydi& k) {
             // A null object is accepted and still marks the member as specified. The two
             // belirtildi checks below show that the members are missing from the output because
             // they hold nothing, not because their flags are unset.
             EXPECT_TRUE(k.nesneAta(S("HEADER"), nullptr).kabul);
             EXPECT_TRUE(k.diziAta(S("INVOICELINE"), VeriDizisi::olustur(S("Array_Of_INVOICELINE"), tipler())).kabul);
             EXPECT_TRUE(k.belirtildi(S("HEADER")));
             EXPECT_TRUE(k.belirtildi(S("INVOICELINE")));
         },
         "tns:INVOICE[TRXID=0]"},
        {"a qualified attribute and the byte content", "base64Binary", "CONTENT",
         [&](VeriKaydi& k) {
             // The bytes are assigned raw, and the writer turns them into base64: the ten bytes of
             // <Invoice/> become PEludm9pY2UvPg==.
             EXPECT_TRUE(k.ata(S("Text"), QByteArrayLiteral("<Invoice/>")));
             EXPECT_TRUE(k.ata(S("contentType"), S("application/xml")));
         },
         "xmime:CONTENT[xmime:contentType=application/xml]=\"PEludm9pY2UvPg==\""},
        {"an unbounded member with an item name is a run of siblings", "MARK", "MARK",
         [&](VeriKaydi& k) {
             auto d = VeriDizisi::olustur(S("ArrayOfINVOICE"), tipler());
             // The loop variable is declared as qint64 so that the literals 1 and 2 reach ata in
             // the kind TRXID is held in.
             for (qint64 n : {1, 2}) {
                 auto f = yeni("INVOICE");
                 f->ata(S("TRXID"), n);
                 EXPECT_TRUE(d->nesneEkle(std::move(f)).kabul);
             }
             // The array is handed over only once filled, as the move leaves d empty. Its items
             // become direct children of MARK, with no element around them for the array itself.
             EXPECT_TRUE(k.diziAta(S("INVOICE"), std::move(d)).kabul);
         },
         "tns:MARK{INVOICE[TRXID=1] INVOICE[TRXID=2]}"},
        {"a single array member wraps its items", "GetUserListResponse2", "GetUserListResponse",
         [&](VeriKaydi& k) {
             // Unlike the run of invoices above, this array gets an element of its own, and each
             // item is written inside it. Both happen to be named Items, hence the doubled name in
             // the expected text.
             auto d = VeriDizisi::olustur(S("GetUserListResponseX"), tipler());
             auto u = yeni("GIBUSER");
             u->ata(S("IDENTIFIER"), S("1234567890"));
             d->nesneEkle(std::move(u));
             EXPECT_TRUE(k.diziAta(S("Items"), std::move(d)).kabul);
         },
         "tns:GetUserListResponse{Items{Items{IDENTIFIER=\"1234567890\"}}}"},
    };
    for (const Vaka& d : durumlar) {
        SCOPED_TRACE(d.ad);
        auto k = yeni(d.tip);
        // The fill function and the writer both dereference the record. A failure here leaves the
        // whole test, so the remaining cases do not run either.
        ASSERT_TRUE(k);
        d.doldur(*k);
        const QByteArray xml = yaz(*k, QString::fromLatin1(d.eleman));
        EXPECT_EQ(test::veriOzeti(xml), QString::fromUtf8(d.beklenen)) << xml.toStdString();
        // The summary checks the structure; this compares the exact bytes after reading and
        // writing again, so a value that loses precision or a default that shifts on the way shows
        // up.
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

    // Four refusals, each for a different reason: a number for a text member, a member the class
    // does not declare, a word outside the enumeration, and a text for a member that does not take
    // one.
    EXPECT_FALSE(istek->ata(headerOnly, qint32(1)));
    EXPECT_FALSE(istek->ata(QStringLiteral("NO_SUCH"), QStringLiteral("x")));
    EXPECT_FALSE(istek->sayimAta(QStringLiteral("INVOICE_CONTENT_TYPE"), QStringLiteral("DOCX")));
    EXPECT_FALSE(istek->ata(QStringLiteral("INVOICE_SEARCH_KEY"), QStringLiteral("x")));
    // The refused number must not have set the flag, or the request would be written with a
    // HEADER_ONLY element nobody assigned.
    EXPECT_FALSE(istek->belirtildi(headerOnly));

    EXPECT_TRUE(istek->ata(headerOnly, QStringLiteral("Y")));
    // Emptying the text does not take the member back: it stays specified and is written as an
    // empty element, as the summary at the end shows.
    EXPECT_TRUE(istek->ata(headerOnly, QString()));
    EXPECT_TRUE(istek->belirtildi(headerOnly));
    EXPECT_TRUE(istek->sayimAta(QStringLiteral("INVOICE_CONTENT_TYPE"), QStringLiteral("HTML")));
    EXPECT_EQ(istek->metin(QStringLiteral("INVOICE_CONTENT_TYPE")), QStringLiteral("HTML"));
    EXPECT_EQ(test::veriOzeti(yaz(*istek, QStringLiteral("GetInvoiceRequest"))),
              QStringLiteral("tns:GetInvoiceRequest{HEADER_ONLY INVOICE_CONTENT_TYPE=\"HTML\"}"));
}

TEST(DataRecordsTest, AnAnswerIsReadIntoTheDeclaredClassesWhateverItsXsiTypeSaysAndNilKeepsTheDefault)
{
    // Both xsi:type attributes contradict the declaration: INVOICE_STATUS claims to be
    // INVOICE_STATUS2, and HEADER claims to be MARK. The reader has to go by the class each member
    // declares and still accept the answer.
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
    // The declared class has no STATUS member, so the position is -1. The STATUS element in the
    // answer has nowhere to go and does not make the reading fail.
    EXPECT_EQ(durum->uyeSirasi(QStringLiteral("STATUS")), -1);
    // std::get throws when the value is of another kind, so these lines check the type each member
    // is held in as well as its value.
    EXPECT_EQ(std::get<qint64>(durum->deger(QStringLiteral("TRXID"))), 5);
    const VeriKaydi* baslik = durum->nesne(QStringLiteral("HEADER"));
    ASSERT_TRUE(baslik);
    EXPECT_EQ(baslik->tip().ad, QStringLiteral("HEADER2"));
    EXPECT_EQ(std::get<QDate>(baslik->deger(QStringLiteral("ISSUE_DATE"))), QDate(2026, 12, 1));
    // Compared in UTC so that the machine's own time zone plays no part: 10:11:12 at +03:00 is
    // 07:11:12 UTC.
    EXPECT_EQ(std::get<QDateTime>(baslik->deger(QStringLiteral("CDATE"))).toUTC(),
              QDateTime(QDate(2026, 12, 1), QTime(7, 11, 12), Qt::UTC));
    EXPECT_TRUE(std::get<bool>(baslik->deger(QStringLiteral("EARCHIVE"))));
    EXPECT_FALSE(baslik->belirtildi(QStringLiteral("PAYABLE_AMOUNT")));
    // The holder is the record directly above, not the root: the header answers with the status
    // record, and the status record with the response.
    EXPECT_EQ(durum->sahibi(), k.get());
    EXPECT_EQ(baslik->sahibi(), durum);

    // A time with a zone is read as written.
    const auto saat = xmlOku(QByteArrayLiteral("<EndTime>23:59:58+03:00</EndTime>"));
    ASSERT_TRUE(saat);
    const auto bitis = veriKaydiOku(*saat, QStringLiteral("EndTime"), tipler());
    ASSERT_TRUE(bitis);
    // The offset is dropped without shifting the clock: 23:59:58+03:00 stays 23:59:58, whereas the
    // date and time above keeps its zone.
    EXPECT_EQ(std::get<QTime>(bitis->deger(QStringLiteral("Text"))), QTime(23, 59, 58));

    // A nil element keeps the member's default; written again, a required
    // member carries it.
    const auto oturum = xmlOku(QByteArrayLiteral(
        "<tns:GetSessionInfoResponse xmlns:tns=\"http://schemas.i2i.com/ei/wsdl\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><ISVALID>true</ISVALID>"
        "<EXISTFROM xsi:nil=\"true\"/></tns:GetSessionInfoResponse>"));
    ASSERT_TRUE(oturum);
    const auto oturumCevabi = veriKaydiOku(*oturum, QStringLiteral("GetSessionInfoResponse"), tipler());
    ASSERT_TRUE(oturumCevabi);
    EXPECT_TRUE(std::get<bool>(oturumCevabi->deger(QStringLiteral("ISVALID"))));
    // The default of a date and time is an invalid QDateTime. When the record is written again
    // below, it becomes an empty EXISTFROM element.
    EXPECT_FALSE(std::get<QDateTime>(oturumCevabi->deger(QStringLiteral("EXISTFROM"))).isValid());
    EXPECT_FALSE(oturumCevabi->belirtildi(QStringLiteral("REQUEST_RETURN")));
    EXPECT_EQ(test::veriOzeti(yaz(*oturumCevabi, QStringLiteral("GetSessionInfoResponse"))),
              QStringLiteral("tns:GetSessionInfoResponse{ISVALID=\"true\" EXISTFROM}"));
}

namespace {

// Records every record released, in order, while it lives.
struct BirakmaKaydi {
    // Addresses of records that are already gone: they may be compared with known pointers but not
    // dereferenced.
    std::vector<const VeriKaydi*> sira;
    BirakmaKaydi()
    {
        // The hook belongs to the class, not to one record, so releases anywhere are noted. It
        // captures this, so the object must stay where it is while the hook is set.
        VeriKaydi::birakmaKancasi([this](const VeriKaydi& k) { sira.push_back(&k); });
    }
    // Runs before sira is destroyed, so no later release can reach a dead vector. It clears the
    // hook and does not bring back an earlier one, so two of these should not overlap.
    ~BirakmaKaydi() { VeriKaydi::birakmaKancasi({}); }
    // The place of a record's first release, counted from 0, or -1 if it has not been released.
    int konum(const VeriKaydi* k) const
    {
        const auto it = std::find(sira.begin(), sira.end(), k);
        return it == sira.end() ? -1 : static_cast<int>(it - sira.begin());
    }
};

} // namespace

TEST(DataRecordsTest, AReplacedObjectComesBackAndAnObjectHasOneHolder)
{
    // Declared before the records so that it is destroyed after them; their release at the end of
    // the test still finds the hook in place.
    BirakmaKaydi birakilan;
    auto fatura = yeni("INVOICE");
    auto ilk = yeni("HEADER2");
    // The plain address is kept because the move below empties the pointer, and the checks need to
    // recognise the object later.
    VeriKaydi* ilkAdres = ilk.get();
    ASSERT_TRUE(fatura->nesneAta(QStringLiteral("HEADER"), std::move(ilk)).kabul);
    EXPECT_EQ(ilkAdres->sahibi(), fatura.get());

    auto ikinci = yeni("HEADER2");
    VeriKaydi* ikinciAdres = ikinci.get();
    Atama<VeriKaydi> a = fatura->nesneAta(QStringLiteral("HEADER"), std::move(ikinci));
    EXPECT_TRUE(a.kabul);
    // The old header is handed back rather than destroyed: it has no holder any more, and nothing
    // has been released so far.
    ASSERT_EQ(a.geri.get(), ilkAdres);
    EXPECT_EQ(a.geri->sahibi(), nullptr);
    EXPECT_EQ(fatura->nesne(QStringLiteral("HEADER")), ikinciAdres);
    EXPECT_TRUE(birakilan.sira.empty());

    // Held by the invoice: another record may not take it; it stays where it is.
    auto baska = yeni("INVOICE");
    // This pointer wraps a header the invoice already owns. The refusal has to let go of it
    // without deleting it, and geri is null, unlike in the refusals below, because returning it
    // would leave the header with two owners.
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
    // The array sits inside this very package, so accepting it would close a circle in which the
    // package holds itself. The refused package comes back in kendine.geri, which also keeps the
    // array alive for the size check below.
    Atama<VeriKaydi> kendine = icDiziAdres->nesneEkle(std::move(paket));
    EXPECT_FALSE(kendine.kabul);
    ASSERT_TRUE(kendine.geri);
    EXPECT_EQ(icDiziAdres->boyut(), 0);

    // The replaced header is the caller's: placed elsewhere, it is released once, there.
    EXPECT_TRUE(baska->nesneAta(QStringLiteral("HEADER"), std::move(a.geri)).kabul);
    // Releases the record together with the first header it now holds. The second header is still
    // in the invoice, so its position stays -1.
    baska.reset();
    EXPECT_GE(birakilan.konum(ilkAdres), 0);
    EXPECT_EQ(birakilan.konum(ikinciAdres), -1);
}

TEST(DataRecordsTest, DestroyingAPackageTreeReleasesEachObjectOnceArraysBeforeSingleMembers)
{
    // Every record the test creates, ten in all, listed by address. Arrays are not in the list, as
    // the release hook reports records only.
    std::vector<const VeriKaydi*> hepsi;
    const auto kayit = [&](const char* tip) {
        auto k = yeni(tip);
        // Noted before the record is returned, because the address is out of reach once ownership
        // has moved into the tree.
        hepsi.push_back(k.get());
        return k;
    };
    // A package holding two packages (the first with a goods item of its
    // own) and a goods item; its single members are declared before the
    // arrays.
    auto dis = kayit("PackageType");
    const VeriKaydi* disAdres = dis.get();
    auto kimlik = kayit("ID");
    const VeriKaydi* kimlikAdres = kimlik.get();
    dis->nesneAta(QStringLiteral("ID"), std::move(kimlik));
    auto miktar = kayit("Quantity");
    const VeriKaydi* miktarAdres = miktar.get();
    dis->nesneAta(QStringLiteral("Quantity"), std::move(miktar));

    auto paketler = VeriDizisi::olustur(QStringLiteral("Array_Of_PackageType"), tipler());
    std::vector<const VeriKaydi*> icPaketler;
    for (int i = 0; i < 2; ++i) {
        auto ic = kayit("PackageType");
        icPaketler.push_back(ic.get());
        ic->nesneAta(QStringLiteral("ID"), kayit("ID"));
        // Only the first inner package gets goods, so the tree has one branch that goes a level
        // deeper and one that does not.
        if (i == 0) {
            auto mallar = VeriDizisi::olustur(QStringLiteral("Array_Of_GoodsItemType"), tipler());
            auto mal = kayit("GoodsItemType");
            mal->nesneAta(QStringLiteral("ID"), kayit("ID"));
            // The tree is put together from the inside out: each move empties the local pointer,
            // so a piece is completed before it is passed on.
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

    // Set only now: the round trip above builds and releases a second tree, and those records
    // would otherwise be counted and break the size check.
    BirakmaKaydi birakilan;
    dis.reset();
    // The count and the set comparison belong together: equal sets show that no record was missed,
    // and the equal count that none was released twice.
    ASSERT_EQ(birakilan.sira.size(), hepsi.size());
    EXPECT_EQ(QSet<const VeriKaydi*>(birakilan.sira.begin(), birakilan.sira.end()),
              QSet<const VeriKaydi*>(hepsi.begin(), hepsi.end()));
    // The outer package's own members: the contained packages in order, the
    // goods item, then ID and the quantity.
    std::vector<int> konumlar;
    // The ID and the quantity were assigned first but have to come last, after the contents of
    // both arrays. A record that was never released would have position -1 and break the rising
    // order.
    for (const VeriKaydi* k : {disAdres, icPaketler[0], icPaketler[1], malAdres, kimlikAdres, miktarAdres})
        konumlar.push_back(birakilan.konum(k));
    EXPECT_TRUE(std::is_sorted(konumlar.begin(), konumlar.end())) << ::testing::PrintToString(konumlar);
    // The outer package is reported before anything it holds. This also rules out -1 in first
    // place, which the sort check alone would let through.
    EXPECT_EQ(konumlar.front(), 0);
}

} // namespace darvo::edocs::soap::veri_kaydi_testi
