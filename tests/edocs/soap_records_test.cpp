// The integrator's records on the wire without a network: the generic
// writer and reader over the record tables, the field forms, the renames,
// and a table of the uncalled operations' records that must come back as
// they went out.

#include "edocs/EFaturaEDMKayitlari.h"
#include "edocs/EIrsaliyeEDMKayitlari.h"
#include "edocs/EFaturaEDMPort.h"
#include "edocs/XmlAdAlanlari.h"

#include <QXmlStreamWriter>
#include <gtest/gtest.h>

#include <functional>

using namespace darvo;
using namespace darvo::edocs;
using namespace darvo::edocs::edm;

namespace {

// Default namespaces, used by the helpers below; the one test that changes them builds an object
// of its own instead of touching these.
const soap::SoapAdAlanlari kAdlar;

// Writes one record as a root element. The namespace is looked up by the record's own name, not by
// the element's, so getAppRespRequest comes out under another namespace than LoadInvoiceRequest.
template <class R>
QByteArray yaz(const R& r, const QString& eleman)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    // Declared before the first element so that the writer puts it there under the prefix tns;
    // without it QXmlStreamWriter would make up a prefix such as n1, and the strings that the
    // tests look for would not match.
    w.writeNamespace(kAdlar.uri(R::tanim().ad), QStringLiteral("tns"));
    soap::kayitYaz(w, r, eleman, true, kAdlar);
    return out;
}

// Reads a record from XML. An EXPECT is used because an ASSERT cannot stand in a function that
// returns a value; text that does not parse is reported, and the caller gets a default record
// instead of an empty optional being read.
template <class R>
R oku(const QByteArray& xml)
{
    const auto d = soap::xmlOku(xml);
    EXPECT_TRUE(d.has_value()) << xml.toStdString();
    R r;
    if (d)
        soap::kayitOku(*d, r);
    return r;
}

// Written, read back and written again: the same bytes.
template <class R>
std::pair<QByteArray, QByteArray> gidisDonus(const R& r, const QString& eleman)
{
    const QByteArray bir = yaz(r, eleman);
    // The second writing starts from what was read back, so a field that the reader drops or
    // changes shows up as a difference. A field that the writer itself leaves out is missing from
    // both texts, so the tests have to look for given strings in the first one as well.
    const QByteArray iki = yaz(oku<R>(bir), eleman);
    return {bir, iki};
}

// Sample invoice with fields of many kinds: attributes, a renamed element, dates, an amount with a
// currency, flags, binary content and deeply nested records. Two cases further down reuse it, and
// one of them looks for its TRXID of 42.
INVOICE ornekSoapFaturasi()
{
    INVOICE f;
    f.TRXID = 42;
    f.UUID = QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E");
    f.ID = QStringLiteral("EFA2026000000001");
    // emplace() creates the optional record and returns a reference to it; calling it again on
    // HEADER would discard the fields set so far. The same goes for the nested records, so
    // gonderiBilgileri is emplaced once and afterwards reached with an arrow.
    HEADER2& h = f.HEADER.emplace();
    h.SENDER = QStringLiteral("1234567890");
    h.TO_ = QStringLiteral("urn:mail:pk@x");
    h.ISSUE_DATE = QDate(2026, 12, 1);
    h.PAYABLE_AMOUNT.emplace();
    h.PAYABLE_AMOUNT->Text = *Decimal::parse("1234.56");
    h.PAYABLE_AMOUNT->currencyID = CurrencyCodeContentType::TRY_();
    h.GIB_STATUS_CODE = 1300;
    h.EARCHIVE = true;
    h.EARCHIVE_REPORT_SENDDATE = QDate(2026, 12, 2);
    h.INTERNETSALESDETAILS.emplace();
    h.INTERNETSALESDETAILS->webAdresi = QStringLiteral("https://magaza.example");
    h.INTERNETSALESDETAILS->gonderiBilgileri.emplace().gonderimTarihi = QDate(2026, 12, 3);
    h.INTERNETSALESDETAILS->gonderiBilgileri->gonderiTasiyan.emplace().tuzelKisi.emplace().unvan =
        QStringLiteral("Kargo A.Ş.");
    // Assigned, though to the default value: this must be sent as false and be told apart from a
    // flag that was not assigned.
    h.MARKED = false;
    f.CONTENT.emplace();
    // Kept as raw bytes; the writer turns them into base64. Ten bytes make three full groups of
    // three and one byte over, so the text is 4 * 4 = 16 characters and ends in "==".
    f.CONTENT->Text = QByteArrayLiteral("<Invoice/>");
    f.CONTENT->contentType = QStringLiteral("application/xml");
    return f;
}

} // namespace

TEST(SoapKayitTest, FieldFormsOnTheWire)
{
    // Optional: assigned empty is an empty element, unassigned is left out.
    // Required: written with its default. Attributes on the element itself.
    LoadInvoiceRequest r;
    // A null QString still counts as assigned: the element is written empty, as SESSION_ID shows,
    // where an unassigned field would give no element at all.
    r.REQUEST_HEADER.emplace().SESSION_ID = QString();
    INVOICE f;
    f.UUID = QStringLiteral("U-1");
    // A list field without a wrapper: each entry becomes an INVOICE element of its own next to the
    // others. TRXID was not assigned and is written as 0, whereas the unassigned ID is left out.
    r.INVOICE.push_back(f);
    r.INVOICE.push_back(f);
    const QString xml = QString::fromUtf8(yaz(r, QStringLiteral("LoadInvoiceRequest")));
    // The whole text is compared, so the order of elements and attributes is fixed too, as is the
    // rule that the root carries the tns prefix and the elements inside this record do not.
    EXPECT_EQ(xml, QStringLiteral("<tns:LoadInvoiceRequest xmlns:tns=\"http://schemas.i2i.com/ei/wsdl\">"
                                  "<REQUEST_HEADER><SESSION_ID/></REQUEST_HEADER>"
                                  "<INVOICE TRXID=\"0\" UUID=\"U-1\"/><INVOICE TRXID=\"0\" UUID=\"U-1\"/>"
                                  "<GENERATEINVOICEIDONLOAD>false</GENERATEINVOICEIDONLOAD>"
                                  "</tns:LoadInvoiceRequest>"));
}

TEST(SoapKayitTest, NestedRecordsRenamesAndQualifiedDetails)
{
    const auto [bir, iki] = gidisDonus(ornekSoapFaturasi(), QStringLiteral("INVOICE"));
    EXPECT_EQ(bir, iki);
    const QString xml = QString::fromUtf8(bir);
    EXPECT_TRUE(xml.contains(QStringLiteral("<TO>urn:mail:pk@x</TO>"))) << xml.toStdString();
    // The member's trailing underscore must not reach the wire, neither in an opening nor in a
    // closing tag.
    EXPECT_FALSE(xml.contains(QStringLiteral("TO_")));
    EXPECT_TRUE(xml.contains(QStringLiteral("currencyID=\"TRY\""))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(ad_alani::ParaKodlari));
    // Matches from the end of the opening tag, so the attributes on the element do not matter
    // here, while the digits must be exactly those given.
    EXPECT_TRUE(xml.contains(QStringLiteral(">1234.56</"))) << xml.toStdString();
    // The internet-sales details are qualified in the service namespace.
    EXPECT_TRUE(xml.contains(QStringLiteral("<tns:webAdresi>https://magaza.example</tns:webAdresi>")))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<tns:unvan>Kargo A.Ş.</tns:unvan>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("PEludm9pY2UvPg==")));
    // Required dates never assigned are written with their default (empty).
    EXPECT_TRUE(xml.contains(QStringLiteral("<CANCEL_EARCHIVE_REPORT_SENDDATE/>")));
    // INTERNETSALES was not assigned but is required, so it goes out as false, directly before
    // EARCHIVE, which was set to true.
    EXPECT_TRUE(xml.contains(QStringLiteral("<INTERNETSALES>false</INTERNETSALES><EARCHIVE>true</EARCHIVE>")));

    const INVOICE geri = oku<INVOICE>(bir);
    // Must stop the test if one is missing, because the lines below go through these optionals
    // without asking.
    ASSERT_TRUE(geri.HEADER && geri.HEADER->PAYABLE_AMOUNT && geri.CONTENT);
    EXPECT_EQ(geri.TRXID, 42);
    EXPECT_EQ(geri.HEADER->PAYABLE_AMOUNT->Text, *Decimal::parse("1234.56"));
    EXPECT_EQ(geri.HEADER->PAYABLE_AMOUNT->currencyID.kod, QStringLiteral("TRY"));
    EXPECT_EQ(*geri.HEADER->TO_, QStringLiteral("urn:mail:pk@x"));
    EXPECT_EQ(geri.CONTENT->Text, QByteArrayLiteral("<Invoice/>"));
    EXPECT_EQ(*geri.HEADER->GIB_STATUS_CODE, 1300);
    // var tells whether a value was there. MARKED went out as false and comes back present;
    // ISACTIVE was not sent and comes back absent, which its value alone would not show.
    EXPECT_TRUE(geri.HEADER->MARKED.var);
    EXPECT_FALSE(geri.HEADER->ISACTIVE.var);
}

TEST(SoapKayitTest, MissingFieldsKeepTheirDefaults)
{
    // ID arrives as an attribute and STATUS as a child element; the reader has to fill both kinds
    // into one record.
    const INVOICE_STATUS s = oku<INVOICE_STATUS>(QByteArrayLiteral("<INVOICE_STATUS ID=\"X\"><STATUS>OK</STATUS></INVOICE_STATUS>"));
    EXPECT_EQ(*s.ID, QStringLiteral("X"));
    EXPECT_FALSE(s.UUID.var);
    // Reading the value of an absent field is allowed and gives its default, an empty string here
    // and 0 for GIB_STATUS_CODE; var is what says that nothing came.
    EXPECT_EQ(*s.UUID, QString());
    EXPECT_EQ(*s.STATUS, QStringLiteral("OK"));
    EXPECT_EQ(*s.GIB_STATUS_CODE, 0);
    EXPECT_FALSE(s.HEADER.has_value());
    EXPECT_FALSE(s.CDATE.var);

    // A required nillable field sent as nil keeps its default.
    const GetSessionInfoResponse g = oku<GetSessionInfoResponse>(QByteArrayLiteral(
        "<GetSessionInfoResponse xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><ISVALID>true</ISVALID>"
        "<EXISTFROM xsi:nil=\"true\"/></GetSessionInfoResponse>"));
    EXPECT_TRUE(g.ISVALID);
    // The nil element leaves the date as it was made, which is invalid; the ISVALID before it is
    // read all the same.
    EXPECT_FALSE(g.EXISTFROM.isValid());
}

// Each record of the uncalled operations, filled, must come back whole and
// carry the names the service spells.
TEST(SoapKayitTest, UncalledOperationRecordsRoundTrip)
{
    struct Vaka {
        const char* ad;
        // Wraps the typed round trip: the cases use different record types, but just the two texts
        // come out, so one loop can check them all.
        std::function<std::pair<QByteArray, QByteArray>()> calistir;
        QStringList icerir;  // must appear in the XML
        QStringList icermez; // must not
    };
    const std::vector<Vaka> durumlar = {
        {"GetInvoiceSerialResponse",
         [] {
             GetInvoiceSerialResponse r;
             INVOICESERIALLIST s;
             s.INVOICESERIALCODE = QStringLiteral("EFA");
             s.YEAR = 2026;
             // 10800 seconds are three hours east of UTC. The expected text stops after the "T",
             // so the form of the time and its offset is not fixed by this case.
             s.LASTINVOICEDATEUSED = QDateTime(QDate(2026, 5, 1), QTime(10, 0), Qt::OffsetFromUTC, 10800);
             // This field name has a dotted capital İ, while the request record in the next case
             // spells INVOICESENDTYPE with a plain I. Each of the two cases therefore lists the
             // other's spelling as forbidden; evening them out would change the wire name.
             s.INVOİCESENDTYPE = QStringLiteral("ELEKTRONIK");
             // Items is a list with a wrapper: an outer Items element encloses an inner Items for
             // each entry, unlike the INVOICE lists, whose entries stand directly in the parent.
             r.Items = {s, s};
             return gidisDonus(r, QStringLiteral("GetInvoiceSerialResponse"));
         },
         {QStringLiteral("<Items><Items><INVOICESERIALCODE>EFA</INVOICESERIALCODE><YEAR>2026</YEAR>"),
          QStringLiteral("<INVOİCESENDTYPE>ELEKTRONIK</INVOİCESENDTYPE>"),
          QStringLiteral("<COMPANYID>0</COMPANYID>"),
          QStringLiteral("<LASTINVOICEDATEUSED>2026-05-01T")},
         {QStringLiteral("<INVOICESENDTYPE>")}},
        {"GetInvoiceSerialRequest",
         [] {
             // YEAR is left alone and still appears as 0, being required; REQUEST_HEADER is left
             // alone and must not appear.
             GetInvoiceSerialRequest r;
             r.INVOICESENDTYPE = QStringLiteral("KAGIT");
             return gidisDonus(r, QStringLiteral("GetInvoiceSerialRequest"));
         },
         {QStringLiteral("<INVOICESENDTYPE>KAGIT</INVOICESENDTYPE><YEAR>0</YEAR>")},
         {QStringLiteral("INVOİCESENDTYPE"), QStringLiteral("REQUEST_HEADER")}},
        {"GetSessionInfoRequest",
         [] {
             GetSessionInfoRequest r;
             r.REQUEST_HEADER.emplace().SESSION_ID = QStringLiteral("s");
             // SESION_ID with a single S in the middle is this record's name on the wire; it
             // stands beside the SESSION_ID of the header, and the two must not be merged.
             r.SESION_ID = QStringLiteral("abc");
             return gidisDonus(r, QStringLiteral("GetSessionInfoRequest"));
         },
         {QStringLiteral("<REQUEST_HEADER><SESSION_ID>s</SESSION_ID></REQUEST_HEADER><SESION_ID>abc</SESION_ID>")},
         {}},
        {"EmailInvoiceRequest",
         [] {
             EmailInvoiceRequest r;
             // INVOICE_CONTENT_TYPE is not set here, so the expected XML is the default of that
             // required field.
             r.EMAILS = QStringLiteral("a@b.c");
             return gidisDonus(r, QStringLiteral("EmailInvoiceRequest"));
         },
         {QStringLiteral("<EMAILS>a@b.c</EMAILS><INVOICE_CONTENT_TYPE>XML</INVOICE_CONTENT_TYPE>")},
         {}},
        {"GetInvoiceResponseDateResponse",
         [] {
             GetInvoiceResponseDateResponse r;
             INVOICERESPONSEDATELIST l;
             l.SUPPIİERNAME = QStringLiteral("Tedarikçi");
             l.STATUSCODE = QStringLiteral("1");
             r.Items = {l};
             return gidisDonus(r, QStringLiteral("GetInvoiceResponseDateResponse"));
         },
         {QStringLiteral("<Items><Items>"), QStringLiteral("<SUPPIİERNAME>Tedarikçi</SUPPIİERNAME>")},
         {}},
        {"GetUserListBinaryRequest",
         [] {
             GetUserListBinaryRequest r;
             r.TYPE_ = TYPE_::XML;
             return gidisDonus(r, QStringLiteral("GetUserListBinaryRequest"));
         },
         {QStringLiteral("<TYPE>XML</TYPE>")},
         {QStringLiteral("TYPE_")}},
        {"GetUserListRequest",
         [] {
             GetUserListRequest r;
             r.UNIT_ = QStringLiteral("PK");
             // Assigned last but expected first: elements follow the order laid down for the
             // record and not the order of assignment.
             r.REMOVED_ONLY = true;
             return gidisDonus(r, QStringLiteral("GetUserListRequest"));
         },
         {QStringLiteral("<REMOVED_ONLY>true</REMOVED_ONLY><UNIT>PK</UNIT>")},
         {QStringLiteral("UNIT_")}},
        {"MarkEnvelopeRequest",
         [] {
             MarkEnvelopeRequest r;
             r.MARK.emplace().value = QStringLiteral("READ");
             ENVELOPE3 e;
             e.INSTANCEIDENTIFIER = QStringLiteral("Z1");
             // value and INSTANCEIDENTIFIER are attributes, so an envelope with nothing else in it
             // closes itself.
             r.MARK->ENVELOPE = {e, e};
             return gidisDonus(r, QStringLiteral("MarkEnvelopeRequest"));
         },
         {QStringLiteral("<MARK value=\"READ\"><ENVELOPE INSTANCEIDENTIFIER=\"Z1\"/>"
                         "<ENVELOPE INSTANCEIDENTIFIER=\"Z1\"/></MARK>")},
         {}},
        {"GetEnvelopeRequest",
         [] {
             GetEnvelopeRequest r;
             ENVELOPE_SEARCH_KEY& k = r.ENVELOPE_SEARCH_KEY.emplace();
             k.TO_ = QStringLiteral("pk");
             k.TYPE_ = QStringLiteral("SENDERENVELOPE");
             k.ELEMENT.emplace().TYPE_ = QStringLiteral("INVOICE");
             r.HEADER_ONLY = QStringLiteral("Y");
             return gidisDonus(r, QStringLiteral("GetEnvelopeRequest"));
         },
         {QStringLiteral("<TO>pk</TO>"), QStringLiteral("<TYPE>SENDERENVELOPE</TYPE><ELEMENT><TYPE>INVOICE</TYPE>"),
          QStringLiteral("</ENVELOPE_SEARCH_KEY><HEADER_ONLY>Y</HEADER_ONLY>")},
         {}},
        {"SendInvoiceResponseWithServerSignRequest",
         [] {
             SendInvoiceResponseWithServerSignRequest r;
             r.STATUS = QStringLiteral("KABUL");
             r.INVOICE = {ornekSoapFaturasi()};
             // The null second entry must still be written as an empty element; if it were
             // dropped, the list would come back one entry shorter.
             r.DESCRIPTION = {QStringLiteral("a"), QString()};
             r.CREATERETURNINVOICE = {true, false};
             return gidisDonus(r, QStringLiteral("SendInvoiceResponseWithServerSignRequest"));
         },
         {QStringLiteral("<DESCRIPTION>a</DESCRIPTION><DESCRIPTION/>"
                         "<CREATERETURNINVOICE>true</CREATERETURNINVOICE><CREATERETURNINVOICE>false</CREATERETURNINVOICE>")},
         {}},
        {"ArchiveInvoiceRequest",
         [] {
             ArchiveInvoiceRequest r;
             r.ARCHIVE.emplace().value = QStringLiteral("Y");
             r.ARCHIVE->INVOICE = {ornekSoapFaturasi()};
             return gidisDonus(r, QStringLiteral("ArchiveInvoiceRequest"));
         },
         {QStringLiteral("<ARCHIVE value=\"Y\"><INVOICE TRXID=\"42\"")},
         {}},
        {"UserRequest",
         [] {
             UserRequest r;
             USERCONTENT u;
             // Five bytes become eight base64 characters, one "=" included: "liste" is bGlzdGU=.
             // The text stands directly in USERCONTENT, beside three enumerations sent as
             // attributes under their own names.
             u.Text = QByteArrayLiteral("liste");
             u.USERTYPE = USERTYPE::EARCHIVE;
             u.SIGNTYPE = SIGNTYPE::TOKEN_ENTEGRATOR;
             u.TYPE_ = USERCONTENTTYPE::CANCELUSER;
             r.USERCONTENT = {u};
             return gidisDonus(r, QStringLiteral("UserRequest"));
         },
         {QStringLiteral("USERTYPE=\"EARCHIVE\""), QStringLiteral("SIGNTYPE=\"TOKEN_ENTEGRATOR\""),
          QStringLiteral("TYPE=\"CANCELUSER\""), QStringLiteral(">bGlzdGU=</USERCONTENT>")},
         {}},
        {"getAppRespRequest",
         [] {
             getAppRespRequest r;
             // The root takes the namespace registered for this record's name, while
             // instanceIdentifier inside it has no prefix.
             r.instanceIdentifier = QStringLiteral("I-1");
             return gidisDonus(r, QStringLiteral("getAppRespRequest"));
         },
         {QStringLiteral("<tns:getAppRespRequest xmlns:tns=\"http://gib.gov.tr/vedop3/eFatura\">"
                         "<instanceIdentifier>I-1</instanceIdentifier>")},
         {QStringLiteral("REQUEST_HEADER")}},
        {"GetInvoiceStatusAllRequest",
         [] {
             GetInvoiceStatusAllRequest r;
             r.UUID = {QStringLiteral("A"), QStringLiteral("B")};
             return gidisDonus(r, QStringLiteral("GetInvoiceStatusAllRequest"));
         },
         {QStringLiteral("<UUID>A</UUID><UUID>B</UUID>")},
         {}},
    };
    for (const Vaka& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const auto [bir, iki] = d.calistir();
        EXPECT_EQ(bir, iki);
        const QString xml = QString::fromUtf8(bir);
        for (const QString& s : d.icerir)
            EXPECT_TRUE(xml.contains(s)) << s.toStdString() << "\n in " << xml.toStdString();
        for (const QString& s : d.icermez)
            EXPECT_FALSE(xml.contains(s)) << s.toStdString() << "\n in " << xml.toStdString();
    }
}

TEST(SoapKayitTest, EnvelopeAndNamespacesAreSettings)
{
    soap::SoapAdAlanlari a;
    // Changed on a local object and handed to soapZarfi() with the call, so the setting takes
    // effect without touching the defaults that the other tests use.
    a.servis = QStringLiteral("urn:baska:servis");
    LogoutRequest r;
    r.REQUEST_HEADER.emplace().SESSION_ID = QStringLiteral("S");
    const QString xml = QString::fromUtf8(soapZarfi(r, QStringLiteral("LogoutRequest"), a));
    // LogoutRequest must follow Body with no declaration of its own, so tns has to be declared on
    // an element further out.
    EXPECT_TRUE(xml.contains(QStringLiteral("<soapenv:Body><tns:LogoutRequest><REQUEST_HEADER>")))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("xmlns:tns=\"urn:baska:servis\""))) << xml.toStdString();
}

// The e-dispatch port's records of the operations the program never calls:
// each, filled, must come back as it went out and carry the names the
// service spells; an unassigned `value` is left out, not written as the
// enumeration's first value.
TEST(SoapKayitTest, EDispatchUncalledOperationRecordsRoundTrip)
{
    namespace irs = darvo::edocs::edm_irs;
    struct Vaka {
        const char* ad;
        std::function<std::pair<QByteArray, QByteArray>()> calistir;
        QStringList icerir;  // must appear in the XML
        QStringList icermez; // must not
    };
    const QDateTime an(QDate(2026, 5, 1), QTime(10, 0), Qt::OffsetFromUTC, 10800);
    // Makes a fresh despatch with each call, so that a case can put several into a list without
    // sharing one. EARCHIVE is assigned false and so is written, and TRY_() goes out as "TRY".
    const auto belge = [] {
        irs::DESPATCH d;
        d.TRXID = 7;
        d.ID = QStringLiteral("IRS2026000000001");
        irs::HEADER& h = d.HEADER.emplace();
        h.TO_ = QStringLiteral("urn:mail:pk@x");
        h.DESPATCH_AMOUNT.emplace().Text = *Decimal::parse("12.75");
        h.DESPATCH_AMOUNT->currencyID = irs::CurrencyCodeContentType::TRY_();
        h.EARCHIVE = false;
        return d;
    };
    // Copies the time into itself, as the case functions below do with their captures, so none
    // depends on a reference. TRXID is left alone and appears as "0" in the cases that use it.
    const auto yanit = [an] {
        irs::DESPATCHRESPONSE y;
        y.UUID = QStringLiteral("Y-1");
        irs::HEADER2& h = y.HEADER.emplace();
        h.TO_ = QStringLiteral("urn:mail:gb@x");
        h.CDATE = an;
        h.GIB_STATUS_CODE = 1220;
        y.CONTENT.emplace().Text = QByteArrayLiteral("<ReceiptAdvice/>");
        return y;
    };
    const std::vector<Vaka> durumlar = {
        {"GetDespatchRequest",
         [an] {
             irs::GetDespatchRequest r;
             irs::DESPATCH_SEARCH_KEY& k = r.DESPATCH_SEARCH_KEY.emplace();
             k.LIMIT = 5;
             // Assigned null, so the search key carries an empty ID element between LIMIT and TO.
             k.ID = QString();
             k.TO_ = QStringLiteral("pk");
             k.START_DATE = QDate(2026, 1, 1);
             k.CR_END_DATE = an;
             k.ISARCHIVED = true;
             r.HEADER_ONLY = QStringLiteral("Y");
             return gidisDonus(r, QStringLiteral("GetDespatchRequest"));
         },
         {QStringLiteral("<DESPATCH_SEARCH_KEY><LIMIT>5</LIMIT><ID/><TO>pk</TO><START_DATE>2026-01-01</START_DATE>"
                         "<CR_END_DATE>2026-05-01T"),
          QStringLiteral("<ISARCHIVED>true</ISARCHIVED></DESPATCH_SEARCH_KEY><HEADER_ONLY>Y</HEADER_ONLY>"
                         "<DESPATCH_CONTENT_TYPE>XML</DESPATCH_CONTENT_TYPE>")},
         {QStringLiteral("TO_")}},
        {"GetDespatchResponse",
         [belge] {
             irs::GetDespatchResponse r;
             // Lower-case items is a list whose entries stand directly under the root, under the
             // name DESPATCH; no wrapper is written, unlike the Items of GetUserListResponse.
             r.items = {belge(), belge()};
             return gidisDonus(r, QStringLiteral("GetDespatchResponse"));
         },
         {QStringLiteral("<DESPATCH TRXID=\"7\" ID=\"IRS2026000000001\"><HEADER><DESPATCH_AMOUNT"),
          QStringLiteral("currencyID=\"TRY\">12.75</"), QStringLiteral("<TO>urn:mail:pk@x</TO>"),
          QStringLiteral("<EARCHIVE>false</EARCHIVE></HEADER></DESPATCH><DESPATCH ")},
         {}},
        {"MarkDespatchRequest",
         [belge] {
             irs::MarkDespatchRequest r;
             // The enumerator's underscore is dropped as in field names: READ_ is sent as "READ".
             r.MARK.emplace().value = irs::value3::READ_;
             r.MARK->DESPATCH = {belge()};
             return gidisDonus(r, QStringLiteral("MarkDespatchRequest"));
         },
         {QStringLiteral("<MARK value=\"READ\"><DESPATCH TRXID=\"7\"")},
         {QStringLiteral("READ_")}},
        {"MarkDespatchRequest without a value",
         [belge] {
             irs::MarkDespatchRequest r;
             // MARK is made here just to hold the list; with value unassigned its tag must have no
             // attribute.
             r.MARK.emplace().DESPATCH = {belge()};
             return gidisDonus(r, QStringLiteral("MarkDespatchRequest"));
         },
         {QStringLiteral("<MARK><DESPATCH ")},
         {QStringLiteral("value=")}},
        {"GetUserListRequest",
         [an] {
             irs::GetUserListRequest r;
             r.REMOVED_ONLY = false;
             r.UNIT_ = QStringLiteral("GB");
             r.REGISTER_TIME_END = an;
             return gidisDonus(r, QStringLiteral("GetUserListRequest"));
         },
         {QStringLiteral("<REMOVED_ONLY>false</REMOVED_ONLY><UNIT>GB</UNIT><REGISTER_TIME_END>2026-05-01T")},
         {QStringLiteral("UNIT_")}},
        {"GetUserListResponse",
         [] {
             irs::GetUserListResponse r;
             irs::GIBUSER u;
             u.IDENTIFIER = QStringLiteral("1234567890");
             u.TYPE_ = QStringLiteral("OZEL");
             r.Items = {u, u};
             return gidisDonus(r, QStringLiteral("GetUserListResponse"));
         },
         {QStringLiteral("<Items><Items><IDENTIFIER>1234567890</IDENTIFIER><TYPE>OZEL</TYPE></Items><Items>")},
         {}},
        {"GetUserListBinaryRequest and its answer",
         [] {
             irs::GetUserListBinaryRequest r;
             r.TYPE_ = irs::TYPE_::CSV;
             const auto a = gidisDonus(r, QStringLiteral("GetUserListBinaryRequest"));
             irs::GetUserListBinaryResponse c;
             // Three bytes fill one base64 group exactly, so "a;b" is YTti without padding.
             c.Item.emplace().Text = QByteArrayLiteral("a;b");
             const auto b = gidisDonus(c, QStringLiteral("GetUserListBinaryResponse"));
             // Request and answer are joined on both sides, so one equality test covers both round
             // trips and the expected strings are searched for in either. The joined text has two
             // roots and is not meant to be parsed.
             return std::pair{a.first + b.first, a.second + b.second};
         },
         {QStringLiteral("<TYPE>CSV</TYPE>"), QStringLiteral("<Item>YTti</Item>")},
         {}},
        {"PrepareDespatchResponseRequest",
         [belge] {
             irs::PrepareDespatchResponseRequest r;
             r.STATUS = QStringLiteral("KABUL");
             r.DESPATCH = {belge()};
             r.DESCRIPTION = {QStringLiteral("a"), QString()};
             return gidisDonus(r, QStringLiteral("PrepareDespatchResponseRequest"));
         },
         {QStringLiteral("<STATUS>KABUL</STATUS><DESPATCH "),
          QStringLiteral("</DESPATCH><DESCRIPTION>a</DESCRIPTION><DESCRIPTION/>")},
         {}},
        {"PrepareDespatchResponseResponse",
         [] {
             irs::PrepareDespatchResponseResponse r;
             // Creates two default items to be filled by index. contentType is not assigned in
             // them and so must be absent.
             r.items.resize(2);
             r.items[0].Text = QByteArrayLiteral("bir");
             r.items[1].Text = QByteArrayLiteral("iki");
             return gidisDonus(r, QStringLiteral("PrepareDespatchResponseResponse"));
         },
         {QStringLiteral(">Ymly</"), QStringLiteral(">aWtp</")},
         {QStringLiteral("contentType")}},
        {"SendDespatchResponseWithServerSignRequest",
         [] {
             irs::SendDespatchResponseWithServerSignRequest r;
             irs::DESPATCHLINERESPONSE l;
             l.UUID = QStringLiteral("U-2");
             l.STATUS = QStringLiteral("KISMI");
             irs::DESPATCHRESPONSELINE s;
             s.LINENUMBER = QStringLiteral("1");
             // The figures add up, 10 + 2.5 = 12.5, and show how numbers are written: 10 without a
             // decimal part, 2.5 with a point. The two quantities not assigned still go out as 0.
             s.QUANTITY = 12.5;
             s.ACCEPTEDQUANTITY = 10;
             s.REJECTEDQUANTITY = 2.5;
             s.REJECTREASON = QStringLiteral("Hasarlı");
             l.RESPONSELINES = {s, s};
             r.DESPATCHLINERESPONSE = {l};
             return gidisDonus(r, QStringLiteral("SendDespatchResponseWithServerSignRequest"));
         },
         {QStringLiteral("<DESPATCHLINERESPONSE><UUID>U-2</UUID><STATUS>KISMI</STATUS><RESPONSELINES>"
                         "<LINENUMBER>1</LINENUMBER><QUANTITY>12.5</QUANTITY><ACCEPTEDQUANTITY>10</ACCEPTEDQUANTITY>"
                         "<REJECTEDQUANTITY>2.5</REJECTEDQUANTITY><REJECTREASON>Hasarlı</REJECTREASON>"
                         "<OVERSUPPLYQUANTITY>0</OVERSUPPLYQUANTITY><SHORTQUANTITY>0</SHORTQUANTITY></RESPONSELINES>"
                         "<RESPONSELINES>")},
         {}},
        {"CancelDespatchRequest",
         [belge] {
             irs::CancelDespatchRequest r;
             r.DESPATCH = {belge(), belge()};
             return gidisDonus(r, QStringLiteral("CancelDespatchRequest"));
         },
         {QStringLiteral("</DESPATCH><DESPATCH TRXID=\"7\"")},
         {}},
        {"GetSessionInfoRequest and its answer",
         [an] {
             irs::GetSessionInfoRequest r;
             // REQUEST_HEADER is not filled in, so SESSION_ID must not occur at all; that catches
             // the record's own SESION_ID being written under the usual spelling.
             r.SESION_ID = QStringLiteral("SES-1");
             const auto a = gidisDonus(r, QStringLiteral("GetSessionInfoRequest"));
             irs::GetSessionInfoResponse c;
             c.ISVALID = true;
             c.EXISTFROM = an;
             const auto b = gidisDonus(c, QStringLiteral("GetSessionInfoResponse"));
             return std::pair{a.first + b.first, a.second + b.second};
         },
         {QStringLiteral("<SESION_ID>SES-1</SESION_ID>"), QStringLiteral("<ISVALID>true</ISVALID><EXISTFROM>2026-05-01T")},
         {QStringLiteral("SESSION_ID")}},
        {"EmailDespatchRequest and its answer",
         [belge] {
             irs::EmailDespatchRequest r;
             r.DESPATCH = {belge()};
             r.EMAILS = QStringLiteral("a@b.c");
             // Overrides the default XML that GetDespatchRequest shows for a field of the same
             // name.
             r.DESPATCH_CONTENT_TYPE = irs::DESPATCH_CONTENT_TYPE::HTML;
             const auto a = gidisDonus(r, QStringLiteral("EmailDespatchRequest"));
             irs::EmailDespatchResponse c;
             c.REQUEST_RETURN.emplace().RETURN_CODE = 3;
             c.REMARK = QStringLiteral("gönderildi");
             const auto b = gidisDonus(c, QStringLiteral("EmailDespatchResponse"));
             return std::pair{a.first + b.first, a.second + b.second};
         },
         {QStringLiteral("</DESPATCH><EMAILS>a@b.c</EMAILS><DESPATCH_CONTENT_TYPE>HTML</DESPATCH_CONTENT_TYPE>"),
          QStringLiteral("<RETURN_CODE>3</RETURN_CODE></REQUEST_RETURN><REMARK>gönderildi</REMARK>")},
         {}},
        {"ArchiveDespatchRequest",
         [belge] {
             irs::ArchiveDespatchRequest r;
             r.ARCHIVE.emplace().value = irs::value::DEARCHIVE;
             r.ARCHIVE->DESPATCH = {belge()};
             return gidisDonus(r, QStringLiteral("ArchiveDespatchRequest"));
         },
         {QStringLiteral("<ARCHIVE value=\"DEARCHIVE\"><DESPATCH ")},
         {}},
        {"ArchiveDespatchRequest without a value",
         [] {
             irs::ArchiveDespatchRequest r;
             // ARCHIVE exists but holds nothing: it must be written as an empty element, not left
             // out as it would be without emplace().
             r.ARCHIVE.emplace();
             return gidisDonus(r, QStringLiteral("ArchiveDespatchRequest"));
         },
         {QStringLiteral("<ARCHIVE/>")},
         {QStringLiteral("value=")}},
        {"CheckCounterRequest and its answer",
         [] {
             irs::CheckCounterRequest r;
             r.REQUEST_HEADER.emplace().SESSION_ID = QStringLiteral("S");
             const auto a = gidisDonus(r, QStringLiteral("CheckCounterRequest"));
             irs::CheckCounterResponse c;
             c.COUNTER_LEFT = 250;
             const auto b = gidisDonus(c, QStringLiteral("CheckCounterResponse"));
             return std::pair{a.first + b.first, a.second + b.second};
         },
         {QStringLiteral("<REQUEST_HEADER><SESSION_ID>S</SESSION_ID></REQUEST_HEADER></tns:CheckCounterRequest>"),
          QStringLiteral("<COUNTER_LEFT>250</COUNTER_LEFT>")},
         {}},
        {"GetDespatchResponseRequest, content type never assigned",
         [an] {
             // The content type here has a name of its own, DESPATCHRESPONSE_CONTENT_TYPE. It is
             // written with its default XML, and the similar DESPATCH_CONTENT_TYPE of the despatch
             // requests must not turn up in its place.
             irs::GetDespatchResponseRequest r;
             irs::DESPATCHRESPONSE_SEARCH_KEY& k = r.DESPATCHRESPONSE_SEARCH_KEY.emplace();
             k.TO_ = QStringLiteral("gb");
             k.CR_START_DATE = an;
             k.ENVELOPESTATUS = QStringLiteral("1300");
             k.DESPATCH_UUID = QStringLiteral("D-1");
             return gidisDonus(r, QStringLiteral("GetDespatchResponseRequest"));
         },
         {QStringLiteral("<TO>gb</TO>"),
          QStringLiteral("<ENVELOPESTATUS>1300</ENVELOPESTATUS><DESPATCH_UUID>D-1</DESPATCH_UUID>"
                         "</DESPATCHRESPONSE_SEARCH_KEY>"
                         "<DESPATCHRESPONSE_CONTENT_TYPE>XML</DESPATCHRESPONSE_CONTENT_TYPE>")},
         {QStringLiteral("<DESPATCH_CONTENT_TYPE>")}},
        {"GetDespatchResponseResponse",
         [yanit] {
             irs::GetDespatchResponseResponse r;
             r.items = {yanit(), yanit()};
             return gidisDonus(r, QStringLiteral("GetDespatchResponseResponse"));
         },
         {QStringLiteral("<DESPATCHRESPONSE TRXID=\"0\" UUID=\"Y-1\"><HEADER><TO>urn:mail:gb@x</TO>"
                         "<GIB_STATUS_CODE>1220</GIB_STATUS_CODE><CDATE>2026-05-01T"),
          QStringLiteral("<CONTENT>PFJlY2VpcHRBZHZpY2UvPg==</CONTENT></DESPATCHRESPONSE><DESPATCHRESPONSE ")},
         {}},
        {"MarkDespatchResponseRequest",
         [yanit] {
             irs::MarkDespatchResponseRequest r;
             // The attribute has an enumeration of its own for each of these records: value2 here,
             // value3 for MarkDespatchRequest and value for ArchiveDespatchRequest.
             r.MARK.emplace().value = irs::value2::UNREAD;
             r.MARK->DESPATCHRESPONSE = {yanit()};
             return gidisDonus(r, QStringLiteral("MarkDespatchResponseRequest"));
         },
         {QStringLiteral("<MARK value=\"UNREAD\"><DESPATCHRESPONSE TRXID=\"0\"")},
         {}},
        {"MarkDespatchResponseRequest without a value",
         [yanit] {
             irs::MarkDespatchResponseRequest r;
             r.MARK.emplace().DESPATCHRESPONSE = {yanit()};
             return gidisDonus(r, QStringLiteral("MarkDespatchResponseRequest"));
         },
         {QStringLiteral("<MARK><DESPATCHRESPONSE ")},
         {QStringLiteral("value=")}},
        {"GetDespatchSerialRequest and its answer",
         [an] {
             irs::GetDespatchSerialRequest r;
             irs::DESPATCHSERIAL_SEARCH_KEY& k = r.DESPATCHSERIAL_SEARCH_KEY.emplace();
             k.DESPATCHSERIALCODE = QStringLiteral("IRS");
             k.YEAR = 2026;
             const auto a = gidisDonus(r, QStringLiteral("GetDespatchSerialRequest"));
             irs::GetDespatchSerialResponse c;
             // COMPANYID is not assigned in this entry and is written as 0 between YEAR and
             // LASTDESPATCHDATEUSED; the expected text runs on without a gap up to the date's "T",
             // so that order is fixed too.
             irs::DESPATCHSERIALLIST s;
             s.DESPATCHSERIALCODE = QStringLiteral("IRS");
             s.YEAR = 2026;
             s.LASTDESPATCHDATEUSED = an;
             s.LASTSERIALUSED = 41;
             s.DESPATCHSENDTYPE = QStringLiteral("ELEKTRONIK");
             c.Items = {s, s};
             const auto b = gidisDonus(c, QStringLiteral("GetDespatchSerialResponse"));
             return std::pair{a.first + b.first, a.second + b.second};
         },
         {QStringLiteral("<DESPATCHSERIAL_SEARCH_KEY><DESPATCHSERIALCODE>IRS</DESPATCHSERIALCODE><YEAR>2026</YEAR>"
                         "</DESPATCHSERIAL_SEARCH_KEY>"),
          QStringLiteral("<Items><Items><DESPATCHSERIALCODE>IRS</DESPATCHSERIALCODE><YEAR>2026</YEAR>"
                         "<COMPANYID>0</COMPANYID><LASTDESPATCHDATEUSED>2026-05-01T"),
          QStringLiteral("<LASTSERIALUSED>41</LASTSERIALUSED><DESPATCHSENDTYPE>ELEKTRONIK</DESPATCHSENDTYPE></Items>")},
         {}},
    };
    for (const Vaka& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Runs the case once and takes both texts: equality shows that reader and writer agree
        // with each other, the strings that they agree with the names listed in the case.
        const auto [bir, iki] = d.calistir();
        EXPECT_EQ(bir, iki);
        const QString xml = QString::fromUtf8(bir);
        for (const QString& s : d.icerir)
            EXPECT_TRUE(xml.contains(s)) << s.toStdString() << "\n in " << xml.toStdString();
        for (const QString& s : d.icermez)
            EXPECT_FALSE(xml.contains(s)) << s.toStdString() << "\n in " << xml.toStdString();
    }
}

// Plain-array answers take every child as one item, whatever its name; a
// count never sent reads 0.
TEST(SoapKayitTest, EDispatchArrayAnswersAndMissingCount)
{
    namespace irs = darvo::edocs::edm_irs;
    // The two children have different names, USER and Item, and both must become items in document
    // order; an answer that has no child gives an empty list and not a failure.
    const irs::CheckUserResponse u = oku<irs::CheckUserResponse>(QByteArrayLiteral(
        "<CheckUserResponse><USER><ALIAS>a</ALIAS></USER><Item><ALIAS>b</ALIAS></Item></CheckUserResponse>"));
    ASSERT_EQ(u.items.size(), 2u);
    EXPECT_EQ(*u.items[1].ALIAS, QStringLiteral("b"));
    EXPECT_TRUE(oku<irs::CheckUserResponse>(QByteArrayLiteral("<CheckUserResponse/>")).items.empty());

    // The same holds for entries that carry their data in attributes, as ID does here.
    const irs::GetDespatchResponse g = oku<irs::GetDespatchResponse>(
        QByteArrayLiteral("<GetDespatchResponse><DESPATCH ID=\"A\"/><Item ID=\"B\"/></GetDespatchResponse>"));
    ASSERT_EQ(g.items.size(), 2u);
    EXPECT_EQ(*g.items[1].ID, QStringLiteral("B"));

    const irs::CheckCounterResponse k = oku<irs::CheckCounterResponse>(QByteArrayLiteral("<CheckCounterResponse/>"));
    EXPECT_EQ(k.COUNTER_LEFT, 0);
}
