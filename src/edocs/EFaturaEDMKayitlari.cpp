/*
 * Ties the members of the C++ record types to the names they have in the service's XML messages.
 * Each record's tanim() hands out one description: the record's name, its namespace and a list of
 * alan entries, each pairing a member pointer with a text and, where needed, flags. Larger records
 * refer to smaller ones through their members, so a message is described level by level. Most
 * descriptions come from the TANIM and ISTEK macros; those with an inherited field list, a
 * differing name or a long list are written out. The macros and S are undefined at the end, so
 * code that follows cannot pick them up.
 */
#include "edocs/EFaturaEDMKayitlari.h"

namespace darvo::edocs::soap {

// The list does not mention the enumerators, so a text can be matched to its value only by its
// position. Adding a value in the middle of the enum, or reordering either side, needs the same
// change in the other, or PDF could go out where ALL was meant.
QStringList EnumAdlari<edm::INVOICE_CONTENT_TYPE>::adlar()
{
    return {QStringLiteral("XML"), QStringLiteral("PDF"), QStringLiteral("ALL")};
}

} // namespace darvo::edocs::soap

namespace darvo::edocs::edm {

using soap::alan;
using soap::birlestir;
using soap::KayitTanimi;
using soap::tabanAlanlari;
using soap::Ad;
using soap::Nitelik;
using soap::Nitelikli;
using soap::Metin;
using soap::Sarili;
using soap::Bos;

#include "edocs/EdmKayitMakrolari.h"

// The internet-sales details write their children in the service namespace.
constexpr unsigned Q = Nitelikli;
// These records form one nested chain: INTERNETSALESDETAILS holds gonderiBilgileri, that holds
// gonderiTasiyan, and that has a member each for tuzelKisi and gercekKisi. A company carrier's tax
// number thus sits at gonderiBilgileri, gonderiTasiyan, tuzelKisi, vkn. The namespace is given
// field by field, not inherited from the record above, so a field added to any of the five needs Q
// and Ad::Servis too; without them it would be described like the fields of HEADER2, which pass
// neither.
TANIM(tuzelKisi, alan(&tuzelKisi::vkn, S("vkn"), Q, Ad::Servis), alan(&tuzelKisi::unvan, S("unvan"), Q, Ad::Servis))
TANIM(gercekKisi, alan(&gercekKisi::tckn, S("tckn"), Q, Ad::Servis),
      alan(&gercekKisi::adiSoyadi, S("adiSoyadi"), Q, Ad::Servis))
TANIM(gonderiTasiyan, alan(&gonderiTasiyan::tuzelKisi, S("tuzelKisi"), Q, Ad::Servis),
      alan(&gonderiTasiyan::gercekKisi, S("gercekKisi"), Q, Ad::Servis))
TANIM(gonderiBilgileri, alan(&gonderiBilgileri::gonderimTarihi, S("gonderimTarihi"), Q, Ad::Servis),
      alan(&gonderiBilgileri::gonderiTasiyan, S("gonderiTasiyan"), Q, Ad::Servis))
TANIM(INTERNETSALESDETAILS, alan(&INTERNETSALESDETAILS::webAdresi, S("webAdresi"), Q, Ad::Servis),
      alan(&INTERNETSALESDETAILS::odemeSekli, S("odemeSekli"), Q, Ad::Servis),
      alan(&INTERNETSALESDETAILS::odemeAracisiAdi, S("odemeAracisiAdi"), Q, Ad::Servis),
      alan(&INTERNETSALESDETAILS::odemeTarihi, S("odemeTarihi"), Q, Ad::Servis),
      alan(&INTERNETSALESDETAILS::gonderiBilgileri, S("gonderiBilgileri"), Q, Ad::Servis))

const KayitTanimi& HEADER2::tanim()
{
    using T = HEADER2;
    // The static is built on the first call, under the language's guarantee of a single
    // initialisation even with several threads, and lives until the program ends, so callers may
    // keep the reference. The member name and the text are separate: TO_ is the C++ spelling, TO
    // is what the message carries, and renaming a member must leave its text alone. The texts are
    // not uniform either: the EARCHIVE_REPORT group lists STATUS before STATUSDESC, the
    // CANCEL_EARCHIVE_REPORT group the other way round.
    static const KayitTanimi t{
        S("HEADER2"), Ad::Servis,
        {alan(&T::SENDER, S("SENDER")),
         alan(&T::RECEIVER, S("RECEIVER")),
         alan(&T::SUPPLIER, S("SUPPLIER")),
         alan(&T::CUSTOMER, S("CUSTOMER")),
         alan(&T::ISSUE_DATE, S("ISSUE_DATE")),
         alan(&T::PAYABLE_AMOUNT, S("PAYABLE_AMOUNT")),
         alan(&T::FROM, S("FROM")),
         alan(&T::TO_, S("TO")),
         alan(&T::PROFILEID, S("PROFILEID")),
         alan(&T::STATUS, S("STATUS")),
         alan(&T::STATUS_DESCRIPTION, S("STATUS_DESCRIPTION")),
         alan(&T::GIB_STATUS_CODE, S("GIB_STATUS_CODE")),
         alan(&T::GIB_STATUS_DESCRIPTION, S("GIB_STATUS_DESCRIPTION")),
         alan(&T::RESPONSE_CODE, S("RESPONSE_CODE")),
         alan(&T::RESPONSE_DESCRIPTION, S("RESPONSE_DESCRIPTION")),
         alan(&T::FILENAME, S("FILENAME")),
         alan(&T::HASH, S("HASH")),
         alan(&T::CDATE, S("CDATE")),
         alan(&T::ENVELOPE_IDENTIFIER, S("ENVELOPE_IDENTIFIER")),
         alan(&T::INTERNETSALES, S("INTERNETSALES")),
         alan(&T::EARCHIVE, S("EARCHIVE")),
         alan(&T::INTERNETSALESDETAILS, S("INTERNETSALESDETAILS")),
         alan(&T::INVOICESERIAL_REQUESTED, S("INVOICESERIAL_REQUESTED")),
         alan(&T::EXPORT_GTB_REFNO, S("EXPORT_GTB_REFNO")),
         alan(&T::EXPORT_GTB_GCB_TESCILNO, S("EXPORT_GTB_GCB_TESCILNO")),
         alan(&T::EXPORT_GTB_FIILI_IHRACAT_TARIHI, S("EXPORT_GTB_FIILI_IHRACAT_TARIHI")),
         alan(&T::INVOICE_TYPE, S("INVOICE_TYPE")),
         alan(&T::INVOICE_SEND_TYPE, S("INVOICE_SEND_TYPE")),
         alan(&T::EARCHIVE_REPORT_UUID, S("EARCHIVE_REPORT_UUID")),
         alan(&T::EARCHIVE_REPORT_SENDDATE, S("EARCHIVE_REPORT_SENDDATE")),
         alan(&T::EARCHIVE_REPORT_STATUS, S("EARCHIVE_REPORT_STATUS")),
         alan(&T::EARCHIVE_REPORT_STATUSDESC, S("EARCHIVE_REPORT_STATUSDESC")),
         alan(&T::CANCEL_EARCHIVE_REPORT_UUID, S("CANCEL_EARCHIVE_REPORT_UUID")),
         alan(&T::CANCEL_EARCHIVE_REPORT_SENDDATE, S("CANCEL_EARCHIVE_REPORT_SENDDATE")),
         alan(&T::CANCEL_EARCHIVE_REPORT_STATUSDESC, S("CANCEL_EARCHIVE_REPORT_STATUSDESC")),
         alan(&T::CANCEL_EARCHIVE_REPORT_STATUS, S("CANCEL_EARCHIVE_REPORT_STATUS")),
         alan(&T::ERP_REFERENCE, S("ERP_REFERENCE")),
         alan(&T::DIRECTION, S("DIRECTION")),
         alan(&T::ISACTIVE, S("ISACTIVE")),
         alan(&T::MOBILE, S("MOBILE")),
         alan(&T::MARKED, S("MARKED"))}};
    return t;
}

// TRXID, UUID and ID carry the Nitelik flag and so are attributes of the INVOICE element, while
// HEADER and CONTENT are child elements. Dropping the flag would move a value to another place in
// the XML even though its name stayed the same.
TANIM(INVOICE, alan(&INVOICE::TRXID, S("TRXID"), Nitelik), alan(&INVOICE::UUID, S("UUID"), Nitelik),
      alan(&INVOICE::ID, S("ID"), Nitelik), alan(&INVOICE::HEADER, S("HEADER")),
      alan(&INVOICE::CONTENT, S("CONTENT")))

const KayitTanimi& INVOICE_STATUS::tanim()
{
    using T = INVOICE_STATUS;
    // INVOICE_STATUS extends INVOICE, so its list is the base fields followed by its own: five
    // from INVOICE and thirteen here make eighteen. Taking the base part from INVOICE keeps the
    // attribute flags of TRXID, UUID and ID, and a field added there turns up here without an
    // edit. Several texts look like those of HEADER2 but are spelled differently, such as
    // EARCHIVE_REPORT_STATUS_DESC against EARCHIVE_REPORT_STATUSDESC, and
    // EARCHIVE_CANCEL_REPORT_STATUS against CANCEL_EARCHIVE_REPORT_STATUS. They are names of their
    // own and must not be brought into line with each other.
    static const KayitTanimi t{
        S("INVOICE_STATUS"), Ad::Servis,
        birlestir(tabanAlanlari<T, INVOICE>(),
                  {alan(&T::STATUS, S("STATUS")), alan(&T::STATUS_DESCRIPTION, S("STATUS_DESCRIPTION")),
                   alan(&T::GIB_STATUS_CODE, S("GIB_STATUS_CODE")),
                   alan(&T::GIB_STATUS_DESCRIPTION, S("GIB_STATUS_DESCRIPTION")),
                   alan(&T::RESPONSE_CODE, S("RESPONSE_CODE")),
                   alan(&T::RESPONSE_DESCRIPTION, S("RESPONSE_DESCRIPTION")), alan(&T::CDATE, S("CDATE")),
                   alan(&T::ENVELOPE_IDENTIFIER, S("ENVELOPE_IDENTIFIER")),
                   alan(&T::EARCHIVE_REPORT_STATUS, S("EARCHIVE_REPORT_STATUS")),
                   alan(&T::EARCHIVE_CANCEL_REPORT_STATUS, S("EARCHIVE_CANCEL_REPORT_STATUS")),
                   alan(&T::EARCHIVE_REPORT_STATUS_DESC, S("EARCHIVE_REPORT_STATUS_DESC")),
                   alan(&T::EARCHIVE_CANCEL_REPORT_STATUS_DESC, S("EARCHIVE_CANCEL_REPORT_STATUS_DESC")),
                   alan(&T::DIRECTION, S("DIRECTION"))})};
    return t;
}

const KayitTanimi& INVOICE_SEARCH_KEY::tanim()
{
    using T = INVOICE_SEARCH_KEY;
    // ID and UUID are plain elements in a search key, unlike in INVOICE, where they are
    // attributes, so the entries cannot be copied from one to the other. START_DATE with END_DATE
    // and CR_START_DATE with CR_END_DATE are two separate ranges; filling one leaves the other
    // unset.
    static const KayitTanimi t{
        S("INVOICE_SEARCH_KEY"), Ad::Servis,
        {alan(&T::LIMIT, S("LIMIT")), alan(&T::ID, S("ID")), alan(&T::UUID, S("UUID")), alan(&T::FROM, S("FROM")),
         alan(&T::TO_, S("TO")), alan(&T::START_DATE, S("START_DATE")), alan(&T::END_DATE, S("END_DATE")),
         alan(&T::READ_INCLUDED, S("READ_INCLUDED")), alan(&T::DIRECTION, S("DIRECTION")),
         alan(&T::SENDER, S("SENDER")), alan(&T::RECEIVER, S("RECEIVER")),
         alan(&T::CR_START_DATE, S("CR_START_DATE")), alan(&T::CR_END_DATE, S("CR_END_DATE")),
         alan(&T::CONNECTORSTATUSDESCRIPTION, S("CONNECTORSTATUSDESCRIPTION")),
         alan(&T::ISARCHIVED, S("ISARCHIVED"))}};
    return t;
}

// Request records use ISTEK and the rest TANIM; a new request should follow suit. The operations
// do not share one field order: LoadInvoiceRequest lists INVOICE before SENDER and RECEIVER,
// SendInvoiceRequest after them. Where a response has a member called items, the text gives the
// element's real name, so GetInvoiceResponse::items is read from INVOICE and
// GetUserListResponse::items from USER. The flag Bos in the lists below is soap::Bos, unrelated to
// the empty state efaturaDurum::Bos. INVOİCESENDTYPE and SUPPIİERNAME contain a dotted capital İ,
// so the file must stay in an encoding that keeps it.
ISTEK(LoadInvoiceRequest, alan(&LoadInvoiceRequest::INVOICE, S("INVOICE")),
      alan(&LoadInvoiceRequest::SENDER, S("SENDER")), alan(&LoadInvoiceRequest::RECEIVER, S("RECEIVER")),
      alan(&LoadInvoiceRequest::GENERATEINVOICEIDONLOAD, S("GENERATEINVOICEIDONLOAD")))
TANIM(LoadInvoiceResponse, alan(&LoadInvoiceResponse::REQUEST_RETURN, S("REQUEST_RETURN")),
      alan(&LoadInvoiceResponse::INVOICE, S("INVOICE")))
ISTEK(SendInvoiceRequest, alan(&SendInvoiceRequest::SENDER, S("SENDER")),
      alan(&SendInvoiceRequest::RECEIVER, S("RECEIVER")), alan(&SendInvoiceRequest::INVOICE, S("INVOICE")))
TANIM(SendInvoiceResponse, alan(&SendInvoiceResponse::REQUEST_RETURN, S("REQUEST_RETURN")),
      alan(&SendInvoiceResponse::INVOICE, S("INVOICE")))
ISTEK(GetInvoiceRequest, alan(&GetInvoiceRequest::INVOICE_SEARCH_KEY, S("INVOICE_SEARCH_KEY")),
      alan(&GetInvoiceRequest::HEADER_ONLY, S("HEADER_ONLY")),
      alan(&GetInvoiceRequest::INVOICE_CONTENT_TYPE, S("INVOICE_CONTENT_TYPE")))
TANIM(GetInvoiceResponse, alan(&GetInvoiceResponse::items, S("INVOICE")))
ISTEK(GetInvoiceStatusRequest, alan(&GetInvoiceStatusRequest::INVOICE, S("INVOICE")))
TANIM(GetInvoiceStatusResponse, alan(&GetInvoiceStatusResponse::INVOICE_STATUS, S("INVOICE_STATUS")))

// ---- the uncalled operations ----
TANIM(ENVELOPE2, alan(&ENVELOPE2::INSTANCEIDENTIFIER, S("INSTANCEIDENTIFIER"), Nitelik))
TANIM(HEADER, alan(&HEADER::SENDER, S("SENDER")), alan(&HEADER::RECEIVER, S("RECEIVER")),
      alan(&HEADER::FROM, S("FROM")), alan(&HEADER::TO_, S("TO")), alan(&HEADER::DATE, S("DATE")),
      alan(&HEADER::STATUS, S("STATUS")), alan(&HEADER::STATUS_DESCRIPTION, S("STATUS_DESCRIPTION")),
      alan(&HEADER::GIB_STATUS_CODE, S("GIB_STATUS_CODE")),
      alan(&HEADER::GIB_STATUS_DESCRIPTION, S("GIB_STATUS_DESCRIPTION")), alan(&HEADER::TYPE_, S("TYPE")))
TANIM(ENVELOPE, alan(&ENVELOPE::INSTANCEIDENTIFIER, S("INSTANCEIDENTIFIER"), Nitelik),
      alan(&ENVELOPE::HEADER, S("HEADER")), alan(&ENVELOPE::CONTENT, S("CONTENT")))
TANIM(MARK, alan(&MARK::value, S("value"), Nitelik), alan(&MARK::INVOICE, S("INVOICE")))
TANIM(MARK2, alan(&MARK2::value, S("value"), Nitelik), alan(&MARK2::ENVELOPE, S("ENVELOPE")))
TANIM(ARCHIVE, alan(&ARCHIVE::value, S("value"), Nitelik), alan(&ARCHIVE::INVOICE, S("INVOICE")))
TANIM(ELEMENT, alan(&ELEMENT::TYPE_, S("TYPE")), alan(&ELEMENT::UUID, S("UUID")))
TANIM(ENVELOPE_SEARCH_KEY, alan(&ENVELOPE_SEARCH_KEY::LIMIT, S("LIMIT")),
      alan(&ENVELOPE_SEARCH_KEY::IDENTIFIER, S("IDENTIFIER")), alan(&ENVELOPE_SEARCH_KEY::FROM, S("FROM")),
      alan(&ENVELOPE_SEARCH_KEY::TO_, S("TO")), alan(&ENVELOPE_SEARCH_KEY::START_DATE, S("START_DATE")),
      alan(&ENVELOPE_SEARCH_KEY::END_DATE, S("END_DATE")),
      alan(&ENVELOPE_SEARCH_KEY::READ_INCLUDED, S("READ_INCLUDED")),
      alan(&ENVELOPE_SEARCH_KEY::DIRECTION, S("DIRECTION")), alan(&ENVELOPE_SEARCH_KEY::SENDER, S("SENDER")),
      alan(&ENVELOPE_SEARCH_KEY::RECEIVER, S("RECEIVER")), alan(&ENVELOPE_SEARCH_KEY::TYPE_, S("TYPE")),
      alan(&ENVELOPE_SEARCH_KEY::ELEMENT, S("ELEMENT")))
TANIM(INVOICESERIALLIST, alan(&INVOICESERIALLIST::INVOICESERIALCODE, S("INVOICESERIALCODE")),
      alan(&INVOICESERIALLIST::YEAR, S("YEAR")), alan(&INVOICESERIALLIST::SOURCESYSTEMNAME, S("SOURCESYSTEMNAME")),
      alan(&INVOICESERIALLIST::COMPANYNAME, S("COMPANYNAME")),
      alan(&INVOICESERIALLIST::COMPANYID, S("COMPANYID"), Bos),
      alan(&INVOICESERIALLIST::LASTINVOICEDATEUSED, S("LASTINVOICEDATEUSED"), Bos),
      alan(&INVOICESERIALLIST::LASTSERIALUSED, S("LASTSERIALUSED"), Bos),
      alan(&INVOICESERIALLIST::INVOİCESENDTYPE, S("INVOİCESENDTYPE")))
TANIM(INVOICERESPONSEDATE_SEARCH_KEY,
      alan(&INVOICERESPONSEDATE_SEARCH_KEY::INVOICERESPONSESTARTDATE, S("INVOICERESPONSESTARTDATE")),
      alan(&INVOICERESPONSEDATE_SEARCH_KEY::INVOICERESPONSEENDDATE, S("INVOICERESPONSEENDDATE")),
      alan(&INVOICERESPONSEDATE_SEARCH_KEY::INVOICENUMBER, S("INVOICENUMBER")),
      alan(&INVOICERESPONSEDATE_SEARCH_KEY::COMPANYTAXNUMBER, S("COMPANYTAXNUMBER")))
TANIM(INVOICERESPONSEDATELIST,
      alan(&INVOICERESPONSEDATELIST::INVOICERESPONSEDATE, S("INVOICERESPONSEDATE"), Bos),
      alan(&INVOICERESPONSEDATELIST::INVOICENUMBER, S("INVOICENUMBER")),
      alan(&INVOICERESPONSEDATELIST::SUPPLIERTAXNUMBER, S("SUPPLIERTAXNUMBER")),
      alan(&INVOICERESPONSEDATELIST::SUPPIİERNAME, S("SUPPIİERNAME")),
      alan(&INVOICERESPONSEDATELIST::STATUSCODE, S("STATUSCODE")),
      alan(&INVOICERESPONSEDATELIST::STATUSDESC, S("STATUSDESC")))
TANIM(IadeliCevap, alan(&IadeliCevap::REQUEST_RETURN, S("REQUEST_RETURN")))

ISTEK(MarkInvoiceRequest, alan(&MarkInvoiceRequest::MARK, S("MARK")))
ISTEK(GetUserListRequest, alan(&GetUserListRequest::REGISTER_TIME_START, S("REGISTER_TIME_START")),
      alan(&GetUserListRequest::REMOVED_TIME_START, S("REMOVED_TIME_START")),
      alan(&GetUserListRequest::REMOVED_ONLY, S("REMOVED_ONLY")),
      alan(&GetUserListRequest::DOCUMENTTYPE, S("DOCUMENTTYPE")), alan(&GetUserListRequest::UNIT_, S("UNIT")))
TANIM(GetUserListResponse, alan(&GetUserListResponse::items, S("USER")))
ISTEK(PrepareInvoiceResponseRequest, alan(&PrepareInvoiceResponseRequest::STATUS, S("STATUS")),
      alan(&PrepareInvoiceResponseRequest::INVOICE, S("INVOICE")),
      alan(&PrepareInvoiceResponseRequest::DESCRIPTION, S("DESCRIPTION")))
TANIM(PrepareInvoiceResponseResponse, alan(&PrepareInvoiceResponseResponse::items, S("APPRESPONSE")))
ISTEK(SendInvoiceResponseRequest, alan(&SendInvoiceResponseRequest::APPRESPONSE, S("APPRESPONSE")))
ISTEK(SendInvoiceResponseWithServerSignRequest,
      alan(&SendInvoiceResponseWithServerSignRequest::STATUS, S("STATUS")),
      alan(&SendInvoiceResponseWithServerSignRequest::INVOICE, S("INVOICE")),
      alan(&SendInvoiceResponseWithServerSignRequest::DESCRIPTION, S("DESCRIPTION")),
      alan(&SendInvoiceResponseWithServerSignRequest::CREATERETURNINVOICE, S("CREATERETURNINVOICE")))
ISTEK(GetEnvelopeRequest, alan(&GetEnvelopeRequest::ENVELOPE_SEARCH_KEY, S("ENVELOPE_SEARCH_KEY")),
      alan(&GetEnvelopeRequest::HEADER_ONLY, S("HEADER_ONLY")))
TANIM(GetEnvelopeResponse, alan(&GetEnvelopeResponse::items, S("ENVELOPE")))
ISTEK(MarkEnvelopeRequest, alan(&MarkEnvelopeRequest::MARK, S("MARK")))
ISTEK(GetEnvelopeStatusRequest, alan(&GetEnvelopeStatusRequest::ENVELOPE, S("ENVELOPE")))

const KayitTanimi& getAppRespRequest::tanim()
{
    // Written out because the record's name is not the class name: it ends in Type, and the
    // namespace is Ad::Gib instead of Ad::Servis. This request and its response are the only
    // records here in that namespace, and their field names are in mixed case; XML names are
    // case-sensitive, so the capitals used elsewhere would not match.
    static const KayitTanimi t{S("getAppRespRequestType"), Ad::Gib,
                               {alan(&getAppRespRequest::instanceIdentifier, S("instanceIdentifier"))}};
    return t;
}
const KayitTanimi& getAppRespResponse::tanim()
{
    // Follows the request's pattern, with the Type ending and Ad::Gib; the two descriptions have
    // to change together if that namespace does.
    static const KayitTanimi t{S("getAppRespResponseType"), Ad::Gib,
                               {alan(&getAppRespResponse::applicationResponse, S("applicationResponse"))}};
    return t;
}

// INVOICESENDTYPE in GetInvoiceSerialRequest has a plain I, while the field of INVOICESERIALLIST
// has the dotted İ. To XML these are two different names, so correcting one to look like the other
// would break the match. The two Items responses pass Sarili, Ad::Yok and a second text, unlike
// the items members above, which name their repeated element directly; both texts are needed even
// though they are equal.
ISTEK(CancelInvoiceRequest, alan(&CancelInvoiceRequest::INVOICE, S("INVOICE")))
ISTEK(EmailInvoiceRequest, alan(&EmailInvoiceRequest::INVOICE, S("INVOICE")),
      alan(&EmailInvoiceRequest::EMAILS, S("EMAILS")),
      alan(&EmailInvoiceRequest::INVOICE_CONTENT_TYPE, S("INVOICE_CONTENT_TYPE")))
TANIM(EmailInvoiceResponse, alan(&EmailInvoiceResponse::REQUEST_RETURN, S("REQUEST_RETURN")),
      alan(&EmailInvoiceResponse::REMARK, S("REMARK")))
ISTEK(ArchiveInvoiceRequest, alan(&ArchiveInvoiceRequest::ARCHIVE, S("ARCHIVE")))
ISTEK(GetInvoiceSerialRequest, alan(&GetInvoiceSerialRequest::INVOICESERIALCODE, S("INVOICESERIALCODE")),
      alan(&GetInvoiceSerialRequest::INVOICESENDTYPE, S("INVOICESENDTYPE")),
      alan(&GetInvoiceSerialRequest::YEAR, S("YEAR")))
TANIM(GetInvoiceSerialResponse, alan(&GetInvoiceSerialResponse::Items, S("Items"), Sarili, Ad::Yok, S("Items")))
ISTEK(GetInvoiceResponseDateRequest,
      alan(&GetInvoiceResponseDateRequest::INVOICERESPONSEDATE_SEARCH_KEY, S("INVOICERESPONSEDATE_SEARCH_KEY")))
TANIM(GetInvoiceResponseDateResponse,
      alan(&GetInvoiceResponseDateResponse::Items, S("Items"), Sarili, Ad::Yok, S("Items")))
ISTEK(UserRequest, alan(&UserRequest::USERCONTENT, S("USERCONTENT")))
ISTEK(GetInvoiceStatusAllRequest, alan(&GetInvoiceStatusAllRequest::UUID, S("UUID")))

#undef ISTEK
#undef TANIM
#undef S

} // namespace darvo::edocs::edm
