/*
 * Builds the tables that tie the e-dispatch structs to their SOAP form. The adlar() functions hold
 * the wire spelling of the enumerations; the tanim() functions pair member pointers with wire
 * names and, where needed, a form such as Nitelik, Sarili or HerCocuk. Long records spell their
 * table out, short ones use TANIM, and the types derived from REQUEST use ISTEK with just the
 * fields they add to that base. A struct and its table must change together, because a member
 * without a row is unknown to the table. The macros arrive through an include inside the namespace
 * and are undefined at the end, so a new table belongs between those two points.
 */
#include "edocs/EIrsaliyeEDMKayitlari.h"

namespace darvo::edocs::soap {

// The strings carry no enumerator, so position is the only link between the two: XML is 0, PDF 1,
// HTML 2 and ALL 3. Inserting or moving an enumerator in the header needs the same change here, or
// a content type would be paired with the name of another.
QStringList EnumAdlari<edm_irs::DESPATCH_CONTENT_TYPE>::adlar()
{
    return {QStringLiteral("XML"), QStringLiteral("PDF"), QStringLiteral("HTML"), QStringLiteral("ALL")};
}
// ARCHIVE is position 0 and DEARCHIVE position 1, as in the enumeration. In the struct ARCHIVE the
// member `value` has the same name as this enumeration, which is why the type is written there
// with its namespace, edm_irs::value.
QStringList EnumAdlari<edm_irs::value>::adlar()
{
    return {QStringLiteral("ARCHIVE"), QStringLiteral("DEARCHIVE")};
}
// The wire text cannot be taken from the enumerator's own name here: READ_ at position 0 stands
// for READ, without the underscore. This list serves the `value` of MARK, which holds
// DESPATCHRESPONSE records.
QStringList EnumAdlari<edm_irs::value2>::adlar()
{
    return {QStringLiteral("READ"), QStringLiteral("UNREAD")};
}
// The strings equal those of value2, but value3 is a distinct type and needs its own
// specialization. It serves MARK2, which holds DESPATCH records, so a state added for one kind of
// document does not appear for the other until both enumerations and both lists are extended.
QStringList EnumAdlari<edm_irs::value3>::adlar()
{
    return {QStringLiteral("READ"), QStringLiteral("UNREAD")};
}

} // namespace darvo::edocs::soap

namespace darvo::edocs::edm_irs {

using soap::alan;
using soap::birlestir;
using soap::KayitTanimi;
using soap::tabanAlanlari;
using soap::Ad;
using soap::Nitelik;
using soap::Sarili;
using soap::Bos;
using soap::HerCocuk;

#include "edocs/EdmKayitMakrolari.h"

// ---- the dispatch note ----

const KayitTanimi& HEADER::tanim()
{
    using T = HEADER;
    // The rows follow the member order of the struct, and that order is the wire order, so a new
    // field goes in at its wire position and not simply at the end. The member TO_ differs from
    // its wire name TO, which is why names are given as text beside the member pointers. The
    // static local is built on the first call, and C++ makes that initialization happen once even
    // when several threads arrive together.
    static const KayitTanimi t{S("HEADER"), Ad::Servis,
                               {alan(&T::SENDER, S("SENDER")),
                                alan(&T::RECEIVER, S("RECEIVER")),
                                alan(&T::SUPPLIER, S("SUPPLIER")),
                                alan(&T::CUSTOMER, S("CUSTOMER")),
                                alan(&T::ISSUE_DATE, S("ISSUE_DATE")),
                                alan(&T::DESPATCH_AMOUNT, S("DESPATCH_AMOUNT")),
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
                                alan(&T::DESPATCHSERIAL_REQUESTED, S("DESPATCHSERIAL_REQUESTED")),
                                alan(&T::DESPATCH_TYPE, S("DESPATCH_TYPE")),
                                alan(&T::DESPATCH_SEND_TYPE, S("DESPATCH_SEND_TYPE")),
                                alan(&T::ERP_REFERENCE, S("ERP_REFERENCE")),
                                alan(&T::DIRECTION, S("DIRECTION")),
                                alan(&T::EARCHIVE, S("EARCHIVE"))}};
    // Returning a reference is sound because the table has static storage: it outlives the call,
    // and later calls get the same object without building it again.
    return t;
}

// TRXID, UUID and ID are attributes of the element, while HEADER and CONTENT are child elements.
// TRXID is a plain qint64 starting at 0 and so has no unset state, unlike UUID and ID. A note
// identified by its ID alone therefore still has TRXID 0 beside that ID, with UUID, HEADER and
// CONTENT unset.
TANIM(DESPATCH, alan(&DESPATCH::TRXID, S("TRXID"), Nitelik), alan(&DESPATCH::UUID, S("UUID"), Nitelik),
      alan(&DESPATCH::ID, S("ID"), Nitelik), alan(&DESPATCH::HEADER, S("HEADER")),
      alan(&DESPATCH::CONTENT, S("CONTENT")))

const KayitTanimi& DESPATCH_STATUS::tanim()
{
    using T = DESPATCH_STATUS;
    // The table is the five rows of DESPATCH followed by nine of its own, fourteen in all.
    // tabanAlanlari restates the base rows for the derived type, so a row added to DESPATCH shows
    // up here without an edit, and the base rows stay in front. STATUS, CDATE and the other own
    // fields also exist by name in the inherited HEADER; the two sets are separate members, and
    // filling one leaves the other untouched.
    static const KayitTanimi t{
        S("DESPATCH_STATUS"), Ad::Servis,
        birlestir(tabanAlanlari<T, DESPATCH>(),
                  {alan(&T::STATUS, S("STATUS")), alan(&T::STATUS_DESCRIPTION, S("STATUS_DESCRIPTION")),
                   alan(&T::GIB_STATUS_CODE, S("GIB_STATUS_CODE")),
                   alan(&T::GIB_STATUS_DESCRIPTION, S("GIB_STATUS_DESCRIPTION")),
                   alan(&T::RESPONSE_CODE, S("RESPONSE_CODE")),
                   alan(&T::RESPONSE_DESCRIPTION, S("RESPONSE_DESCRIPTION")), alan(&T::CDATE, S("CDATE")),
                   alan(&T::ENVELOPE_IDENTIFIER, S("ENVELOPE_IDENTIFIER")), alan(&T::DIRECTION, S("DIRECTION"))})};
    return t;
}

// ---- messages of the called operations ----

// The upload has the dispatch run first and the parties after it; the send
// has the parties first.
ISTEK(LoadDespatchRequest, alan(&LoadDespatchRequest::DESPATCH, S("DESPATCH")),
      alan(&LoadDespatchRequest::SENDER, S("SENDER")), alan(&LoadDespatchRequest::RECEIVER, S("RECEIVER")),
      alan(&LoadDespatchRequest::GENERATEDESPATCHIDONLOAD, S("GENERATEDESPATCHIDONLOAD")))
TANIM(LoadDespatchResponse, alan(&LoadDespatchResponse::REQUEST_RETURN, S("REQUEST_RETURN")),
      alan(&LoadDespatchResponse::DESPATCH, S("DESPATCH")))
ISTEK(SendDespatchRequest, alan(&SendDespatchRequest::SENDER, S("SENDER")),
      alan(&SendDespatchRequest::RECEIVER, S("RECEIVER")), alan(&SendDespatchRequest::DESPATCH, S("DESPATCH")))
TANIM(SendDespatchResponse, alan(&SendDespatchResponse::REQUEST_RETURN, S("REQUEST_RETURN")),
      alan(&SendDespatchResponse::DESPATCH, S("DESPATCH")))
ISTEK(GetDespatchStatusRequest, alan(&GetDespatchStatusRequest::DESPATCH, S("DESPATCH")))
TANIM(GetDespatchStatusResponse, alan(&GetDespatchStatusResponse::DESPATCH_STATUS, S("DESPATCH_STATUS")))

// ---- records of the operations the program never calls ----

const KayitTanimi& HEADER2::tanim()
{
    using T = HEADER2;
    // These thirteen fields are a subset of the twenty-five of HEADER, in the same relative order;
    // for example GIB_STATUS_CODE comes straight after TO because PROFILEID, STATUS and
    // STATUS_DESCRIPTION do not exist here. HEADER2 is the name of the record only: the element is
    // called HEADER, a name set by the row in DESPATCHRESPONSE that holds this record.
    static const KayitTanimi t{
        S("HEADER2"), Ad::Servis,
        {alan(&T::SENDER, S("SENDER")), alan(&T::RECEIVER, S("RECEIVER")), alan(&T::SUPPLIER, S("SUPPLIER")),
         alan(&T::CUSTOMER, S("CUSTOMER")), alan(&T::ISSUE_DATE, S("ISSUE_DATE")), alan(&T::FROM, S("FROM")),
         alan(&T::TO_, S("TO")), alan(&T::GIB_STATUS_CODE, S("GIB_STATUS_CODE")),
         alan(&T::GIB_STATUS_DESCRIPTION, S("GIB_STATUS_DESCRIPTION")), alan(&T::CDATE, S("CDATE")),
         alan(&T::ENVELOPE_IDENTIFIER, S("ENVELOPE_IDENTIFIER")), alan(&T::ERP_REFERENCE, S("ERP_REFERENCE")),
         alan(&T::DIRECTION, S("DIRECTION"))}};
    return t;
}

// Has the shape of DESPATCH, with three attributes and then two child elements, but its HEADER
// member is a HEADER2. The two records share no base, so a field added to DESPATCH does not reach
// this one.
TANIM(DESPATCHRESPONSE, alan(&DESPATCHRESPONSE::TRXID, S("TRXID"), Nitelik),
      alan(&DESPATCHRESPONSE::UUID, S("UUID"), Nitelik), alan(&DESPATCHRESPONSE::ID, S("ID"), Nitelik),
      alan(&DESPATCHRESPONSE::HEADER, S("HEADER")), alan(&DESPATCHRESPONSE::CONTENT, S("CONTENT")))

const KayitTanimi& DESPATCH_SEARCH_KEY::tanim()
{
    using T = DESPATCH_SEARCH_KEY;
    // Each criterion is an Opt, so one left unset stays distinct from one set to 0, false or an
    // empty text. There are two separate date ranges: START_DATE and END_DATE hold whole days as
    // QDate, while CR_START_DATE and CR_END_DATE hold a QDateTime with a time of day.
    static const KayitTanimi t{
        S("DESPATCH_SEARCH_KEY"), Ad::Servis,
        {alan(&T::LIMIT, S("LIMIT")), alan(&T::ID, S("ID")), alan(&T::UUID, S("UUID")), alan(&T::FROM, S("FROM")),
         alan(&T::TO_, S("TO")), alan(&T::START_DATE, S("START_DATE")), alan(&T::END_DATE, S("END_DATE")),
         alan(&T::READ_INCLUDED, S("READ_INCLUDED")), alan(&T::DIRECTION, S("DIRECTION")),
         alan(&T::SENDER, S("SENDER")), alan(&T::RECEIVER, S("RECEIVER")),
         alan(&T::CR_START_DATE, S("CR_START_DATE")), alan(&T::CR_END_DATE, S("CR_END_DATE")),
         alan(&T::CONNECTORSTATUSDESCRIPTION, S("CONNECTORSTATUSDESCRIPTION")),
         alan(&T::ISARCHIVED, S("ISARCHIVED"))}};
    return t;
}

// The first thirteen rows, LIMIT to CR_END_DATE, match DESPATCH_SEARCH_KEY, but the tables are
// written separately, so a change to the shared part must be made in both. After them
// ENVELOPESTATUS takes the place of CONNECTORSTATUSDESCRIPTION, and DESPATCH_ID and DESPATCH_UUID
// follow ISARCHIVED. Those two are distinct from the ID and UUID near the top, so one key can
// carry both pairs.
const KayitTanimi& DESPATCHRESPONSE_SEARCH_KEY::tanim()
{
    using T = DESPATCHRESPONSE_SEARCH_KEY;
    static const KayitTanimi t{
        S("DESPATCHRESPONSE_SEARCH_KEY"), Ad::Servis,
        {alan(&T::LIMIT, S("LIMIT")), alan(&T::ID, S("ID")), alan(&T::UUID, S("UUID")), alan(&T::FROM, S("FROM")),
         alan(&T::TO_, S("TO")), alan(&T::START_DATE, S("START_DATE")), alan(&T::END_DATE, S("END_DATE")),
         alan(&T::READ_INCLUDED, S("READ_INCLUDED")), alan(&T::DIRECTION, S("DIRECTION")),
         alan(&T::SENDER, S("SENDER")), alan(&T::RECEIVER, S("RECEIVER")),
         alan(&T::CR_START_DATE, S("CR_START_DATE")), alan(&T::CR_END_DATE, S("CR_END_DATE")),
         alan(&T::ENVELOPESTATUS, S("ENVELOPESTATUS")), alan(&T::ISARCHIVED, S("ISARCHIVED")),
         alan(&T::DESPATCH_ID, S("DESPATCH_ID")), alan(&T::DESPATCH_UUID, S("DESPATCH_UUID"))}};
    return t;
}

// An unassigned `value` is left out, not written as the first value.
TANIM(MARK2, alan(&MARK2::value, S("value"), Nitelik), alan(&MARK2::DESPATCH, S("DESPATCH")))
TANIM(MARK, alan(&MARK::value, S("value"), Nitelik), alan(&MARK::DESPATCHRESPONSE, S("DESPATCHRESPONSE")))
TANIM(ARCHIVE, alan(&ARCHIVE::value, S("value"), Nitelik), alan(&ARCHIVE::DESPATCH, S("DESPATCH")))
TANIM(DESPATCHUBLRESPONSE, alan(&DESPATCHUBLRESPONSE::UUID, S("UUID"), Nitelik),
      alan(&DESPATCHUBLRESPONSE::CONTENT, S("CONTENT")))

const KayitTanimi& DESPATCHRESPONSELINE::tanim()
{
    using T = DESPATCHRESPONSELINE;
    // The five quantities are plain doubles starting at 0, so one that was not filled in cannot be
    // told from a real zero, whereas the texts are Opt and can be unset. For a line of 10 with 8
    // accepted and 2 rejected, the caller sets those three, and OVERSUPPLYQUANTITY and
    // SHORTQUANTITY stay 0. The table relates none of these numbers to each other. LINENUMBER is
    // text, not a number.
    static const KayitTanimi t{
        S("DESPATCHRESPONSELINE"), Ad::Servis,
        {alan(&T::LINENUMBER, S("LINENUMBER")), alan(&T::ORDERLINEID, S("ORDERLINEID")),
         alan(&T::DESPATCHLINEID, S("DESPATCHLINEID")), alan(&T::PRODUCTDESC, S("PRODUCTDESC")),
         alan(&T::QUANTITY, S("QUANTITY")), alan(&T::MEASUREUNITCODE, S("MEASUREUNITCODE")),
         alan(&T::ACCEPTEDQUANTITY, S("ACCEPTEDQUANTITY")), alan(&T::REJECTEDQUANTITY, S("REJECTEDQUANTITY")),
         alan(&T::REJECTREASON, S("REJECTREASON")), alan(&T::OVERSUPPLYQUANTITY, S("OVERSUPPLYQUANTITY")),
         alan(&T::SHORTQUANTITY, S("SHORTQUANTITY"))}};
    return t;
}

// UUID is a child element here, without the Nitelik that makes it an attribute in DESPATCH and
// DESPATCHUBLRESPONSE; copying a row between these records without checking its form would change
// the message. RESPONSELINES holds the DESPATCHRESPONSELINE records and has no Sarili, unlike the
// Items arrays further down.
TANIM(DESPATCHLINERESPONSE, alan(&DESPATCHLINERESPONSE::UUID, S("UUID")),
      alan(&DESPATCHLINERESPONSE::STATUS, S("STATUS")),
      alan(&DESPATCHLINERESPONSE::RESPONSELINES, S("RESPONSELINES")))
TANIM(DESPATCHSERIAL_SEARCH_KEY, alan(&DESPATCHSERIAL_SEARCH_KEY::DESPATCHSERIALCODE, S("DESPATCHSERIALCODE")),
      alan(&DESPATCHSERIAL_SEARCH_KEY::DESPATCHSENDTYPE, S("DESPATCHSENDTYPE")),
      alan(&DESPATCHSERIAL_SEARCH_KEY::YEAR, S("YEAR")))
TANIM(DESPATCHSERIALLIST, alan(&DESPATCHSERIALLIST::DESPATCHSERIALCODE, S("DESPATCHSERIALCODE")),
      alan(&DESPATCHSERIALLIST::YEAR, S("YEAR")),
      alan(&DESPATCHSERIALLIST::SOURCESYSTEMNAME, S("SOURCESYSTEMNAME")),
      alan(&DESPATCHSERIALLIST::COMPANYNAME, S("COMPANYNAME")),
      alan(&DESPATCHSERIALLIST::COMPANYID, S("COMPANYID"), Bos),
      alan(&DESPATCHSERIALLIST::LASTDESPATCHDATEUSED, S("LASTDESPATCHDATEUSED"), Bos),
      alan(&DESPATCHSERIALLIST::LASTSERIALUSED, S("LASTSERIALUSED"), Bos),
      alan(&DESPATCHSERIALLIST::DESPATCHSENDTYPE, S("DESPATCHSENDTYPE")))
TANIM(IrsaliyeIadeliCevap, alan(&IrsaliyeIadeliCevap::REQUEST_RETURN, S("REQUEST_RETURN")))

ISTEK(GetDespatchRequest, alan(&GetDespatchRequest::DESPATCH_SEARCH_KEY, S("DESPATCH_SEARCH_KEY")),
      alan(&GetDespatchRequest::HEADER_ONLY, S("HEADER_ONLY")),
      alan(&GetDespatchRequest::DESPATCH_CONTENT_TYPE, S("DESPATCH_CONTENT_TYPE")))
TANIM(GetDespatchResponse, alan(&GetDespatchResponse::items, S("DESPATCH"), HerCocuk))
ISTEK(MarkDespatchRequest, alan(&MarkDespatchRequest::MARK, S("MARK")))
ISTEK(GetUserListRequest, alan(&GetUserListRequest::REGISTER_TIME_START, S("REGISTER_TIME_START")),
      alan(&GetUserListRequest::REMOVED_TIME_START, S("REMOVED_TIME_START")),
      alan(&GetUserListRequest::REMOVED_ONLY, S("REMOVED_ONLY")),
      alan(&GetUserListRequest::DOCUMENTTYPE, S("DOCUMENTTYPE")), alan(&GetUserListRequest::UNIT_, S("UNIT")),
      alan(&GetUserListRequest::REGISTER_TIME_END, S("REGISTER_TIME_END")))
TANIM(GetUserListResponse, alan(&GetUserListResponse::Items, S("Items"), Sarili, Ad::Yok, S("Items")))
ISTEK(PrepareDespatchResponseRequest, alan(&PrepareDespatchResponseRequest::STATUS, S("STATUS")),
      alan(&PrepareDespatchResponseRequest::DESPATCH, S("DESPATCH")),
      alan(&PrepareDespatchResponseRequest::DESCRIPTION, S("DESCRIPTION")))
TANIM(PrepareDespatchResponseResponse, alan(&PrepareDespatchResponseResponse::items, S("base64Binary"), HerCocuk))
ISTEK(SendDespatchResponseRequest, alan(&SendDespatchResponseRequest::DESPATCHUBLRESPONSE, S("DESPATCHUBLRESPONSE")))
ISTEK(SendDespatchResponseWithServerSignRequest,
      alan(&SendDespatchResponseWithServerSignRequest::DESPATCHLINERESPONSE, S("DESPATCHLINERESPONSE")))
ISTEK(CancelDespatchRequest, alan(&CancelDespatchRequest::DESPATCH, S("DESPATCH")))
ISTEK(EmailDespatchRequest, alan(&EmailDespatchRequest::DESPATCH, S("DESPATCH")),
      alan(&EmailDespatchRequest::EMAILS, S("EMAILS")),
      alan(&EmailDespatchRequest::DESPATCH_CONTENT_TYPE, S("DESPATCH_CONTENT_TYPE")))
TANIM(EmailDespatchResponse, alan(&EmailDespatchResponse::REQUEST_RETURN, S("REQUEST_RETURN")),
      alan(&EmailDespatchResponse::REMARK, S("REMARK")))
ISTEK(ArchiveDespatchRequest, alan(&ArchiveDespatchRequest::ARCHIVE, S("ARCHIVE")))
ISTEK(GetDespatchResponseRequest,
      alan(&GetDespatchResponseRequest::DESPATCHRESPONSE_SEARCH_KEY, S("DESPATCHRESPONSE_SEARCH_KEY")),
      alan(&GetDespatchResponseRequest::HEADER_ONLY, S("HEADER_ONLY")),
      alan(&GetDespatchResponseRequest::DESPATCHRESPONSE_CONTENT_TYPE, S("DESPATCHRESPONSE_CONTENT_TYPE")))
TANIM(GetDespatchResponseResponse, alan(&GetDespatchResponseResponse::items, S("DESPATCHRESPONSE"), HerCocuk))
ISTEK(MarkDespatchResponseRequest, alan(&MarkDespatchResponseRequest::MARK, S("MARK")))
ISTEK(GetDespatchSerialRequest,
      alan(&GetDespatchSerialRequest::DESPATCHSERIAL_SEARCH_KEY, S("DESPATCHSERIAL_SEARCH_KEY")))
TANIM(GetDespatchSerialResponse, alan(&GetDespatchSerialResponse::Items, S("Items"), Sarili, Ad::Yok, S("Items")))

#undef ISTEK
#undef TANIM
#undef S

} // namespace darvo::edocs::edm_irs
