#pragma once
// The records of the integrator's e-dispatch port EIrsaliyeEDMPort: the
// records of its 21 operations (six called by the e-dispatch session, fifteen
// declared for a complete port), with the records, arrays and enumerations
// only they use. The records the e-invoice port has field for field alike
// (request header, return records, parties, GIBUSER, base64Binary,
// AmountType, Login, Logout, CheckUser, CheckCounter, GetSessionInfo,
// GetUserListBinary) are those of EdmOrtakKayitlari.h, named here as
// edm_irs::.
//
// Each message is one struct named after its element; its table (tanim())
// gives the fields in wire order with their forms (SoapKayit.h). Where a name
// is also an e-invoice record's, the record is this port's own: the
// dispatch HEADER is not the e-invoice envelope HEADER, MARK and ARCHIVE
// carry their `value` as an enumeration.
//
// Operation 12 is the one whose records are not named after it: the
// operation SendDespatchUblResponse sends SendDespatchResponseRequest and
// reads SendDespatchResponseResponse.
//
// Plain-array responses (GetDespatchResponse, PrepareDespatchResponseResponse,
// GetDespatchResponseResponse, CheckUserResponse) hold their records in
// `items`, read from every child of the response element.

#include "edocs/EdmOrtakKayitlari.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace darvo::edocs::edm_irs {

using soap::Opt;
DARVO_EDM_ORTAK_KAYITLAR

#define DARVO_SOAP_KAYIT static const soap::KayitTanimi& tanim();

// ---- enumerations ----
enum class DESPATCH_CONTENT_TYPE { XML, PDF, HTML, ALL };
// `value` of ARCHIVE.
enum class value { ARCHIVE, DEARCHIVE };
// `value` of MARK (receipt advices) and MARK2 (dispatch notes); READ_ goes
// over the wire as READ.
enum class value2 { READ_, UNREAD };
enum class value3 { READ_, UNREAD };

// ---- the dispatch note ----

// The service header of a dispatch note (element HEADER of a DESPATCH).
struct HEADER {
    Opt<QString> SENDER, RECEIVER, SUPPLIER, CUSTOMER;
    Opt<QDate> ISSUE_DATE;
    std::optional<edm_irs::AmountType> DESPATCH_AMOUNT;
    Opt<QString> FROM, TO_, PROFILEID, STATUS, STATUS_DESCRIPTION;
    Opt<qint32> GIB_STATUS_CODE;
    Opt<QString> GIB_STATUS_DESCRIPTION, RESPONSE_CODE, RESPONSE_DESCRIPTION, FILENAME, HASH;
    Opt<QDateTime> CDATE;
    Opt<QString> ENVELOPE_IDENTIFIER, DESPATCHSERIAL_REQUESTED, DESPATCH_TYPE, DESPATCH_SEND_TYPE, ERP_REFERENCE,
        DIRECTION;
    Opt<bool> EARCHIVE;
    DARVO_SOAP_KAYIT
};

struct DESPATCH {
    qint64 TRXID = 0;
    Opt<QString> UUID, ID;
    std::optional<edm_irs::HEADER> HEADER;
    std::optional<edm_irs::base64Binary> CONTENT;
    DARVO_SOAP_KAYIT
};

struct DESPATCH_STATUS : DESPATCH {
    Opt<QString> STATUS, STATUS_DESCRIPTION;
    Opt<qint32> GIB_STATUS_CODE;
    Opt<QString> GIB_STATUS_DESCRIPTION, RESPONSE_CODE, RESPONSE_DESCRIPTION;
    Opt<QDateTime> CDATE;
    Opt<QString> ENVELOPE_IDENTIFIER, DIRECTION;
    DARVO_SOAP_KAYIT
};

// ---- messages of the called operations ----
struct LoadDespatchRequest : REQUEST {
    std::vector<edm_irs::DESPATCH> DESPATCH;
    std::optional<edm_irs::SENDER2> SENDER;
    std::optional<edm_irs::RECEIVER2> RECEIVER;
    bool GENERATEDESPATCHIDONLOAD = false;
    DARVO_SOAP_KAYIT
};
struct LoadDespatchResponse {
    std::optional<edm_irs::REQUEST_RETURNType> REQUEST_RETURN;
    std::vector<edm_irs::DESPATCH> DESPATCH;
    DARVO_SOAP_KAYIT
};
struct SendDespatchRequest : REQUEST {
    std::optional<edm_irs::SENDER> SENDER;
    std::optional<edm_irs::RECEIVER> RECEIVER;
    std::vector<edm_irs::DESPATCH> DESPATCH;
    DARVO_SOAP_KAYIT
};
struct SendDespatchResponse {
    std::optional<edm_irs::REQUEST_RETURNType> REQUEST_RETURN;
    std::vector<edm_irs::DESPATCH> DESPATCH;
    DARVO_SOAP_KAYIT
};
// Asked with only ID or only UUID of the DESPATCH: an element with TRXID 0
// and that one attribute.
struct GetDespatchStatusRequest : REQUEST {
    std::optional<edm_irs::DESPATCH> DESPATCH;
    DARVO_SOAP_KAYIT
};
struct GetDespatchStatusResponse {
    std::optional<edm_irs::DESPATCH_STATUS> DESPATCH_STATUS;
    DARVO_SOAP_KAYIT
};

// ---- records of the operations the program never calls ----

// The service header of a receipt advice (element HEADER of a DESPATCHRESPONSE).
struct HEADER2 {
    Opt<QString> SENDER, RECEIVER, SUPPLIER, CUSTOMER;
    Opt<QDate> ISSUE_DATE;
    Opt<QString> FROM, TO_;
    Opt<qint32> GIB_STATUS_CODE;
    Opt<QString> GIB_STATUS_DESCRIPTION;
    Opt<QDateTime> CDATE;
    Opt<QString> ENVELOPE_IDENTIFIER, ERP_REFERENCE, DIRECTION;
    DARVO_SOAP_KAYIT
};

// A receipt advice answering a dispatch note.
struct DESPATCHRESPONSE {
    qint64 TRXID = 0;
    Opt<QString> UUID, ID;
    std::optional<edm_irs::HEADER2> HEADER;
    std::optional<edm_irs::base64Binary> CONTENT;
    DARVO_SOAP_KAYIT
};

struct DESPATCH_SEARCH_KEY {
    Opt<qint32> LIMIT;
    Opt<QString> ID, UUID, FROM, TO_;
    Opt<QDate> START_DATE, END_DATE;
    Opt<bool> READ_INCLUDED;
    Opt<QString> DIRECTION, SENDER, RECEIVER;
    Opt<QDateTime> CR_START_DATE, CR_END_DATE;
    Opt<QString> CONNECTORSTATUSDESCRIPTION;
    Opt<bool> ISARCHIVED;
    DARVO_SOAP_KAYIT
};

struct DESPATCHRESPONSE_SEARCH_KEY {
    Opt<qint32> LIMIT;
    Opt<QString> ID, UUID, FROM, TO_;
    Opt<QDate> START_DATE, END_DATE;
    Opt<bool> READ_INCLUDED;
    Opt<QString> DIRECTION, SENDER, RECEIVER;
    Opt<QDateTime> CR_START_DATE, CR_END_DATE;
    Opt<QString> ENVELOPESTATUS;
    Opt<bool> ISARCHIVED;
    Opt<QString> DESPATCH_ID, DESPATCH_UUID;
    DARVO_SOAP_KAYIT
};

// Marks dispatch notes (XML name MARK).
struct MARK2 {
    Opt<edm_irs::value3> value;
    std::vector<edm_irs::DESPATCH> DESPATCH;
    DARVO_SOAP_KAYIT
};
// Marks receipt advices.
struct MARK {
    Opt<edm_irs::value2> value;
    std::vector<edm_irs::DESPATCHRESPONSE> DESPATCHRESPONSE;
    DARVO_SOAP_KAYIT
};
struct ARCHIVE {
    Opt<edm_irs::value> value;
    std::vector<edm_irs::DESPATCH> DESPATCH;
    DARVO_SOAP_KAYIT
};

struct DESPATCHUBLRESPONSE {
    Opt<QString> UUID;
    std::optional<edm_irs::base64Binary> CONTENT;
    DARVO_SOAP_KAYIT
};

struct DESPATCHRESPONSELINE {
    Opt<QString> LINENUMBER, ORDERLINEID, DESPATCHLINEID, PRODUCTDESC;
    double QUANTITY = 0;
    Opt<QString> MEASUREUNITCODE;
    double ACCEPTEDQUANTITY = 0;
    double REJECTEDQUANTITY = 0;
    Opt<QString> REJECTREASON;
    double OVERSUPPLYQUANTITY = 0;
    double SHORTQUANTITY = 0;
    DARVO_SOAP_KAYIT
};

struct DESPATCHLINERESPONSE {
    Opt<QString> UUID, STATUS;
    std::vector<edm_irs::DESPATCHRESPONSELINE> RESPONSELINES;
    DARVO_SOAP_KAYIT
};

struct DESPATCHSERIAL_SEARCH_KEY {
    Opt<QString> DESPATCHSERIALCODE, DESPATCHSENDTYPE;
    qint32 YEAR = 0;
    DARVO_SOAP_KAYIT
};

// One number series.
struct DESPATCHSERIALLIST {
    Opt<QString> DESPATCHSERIALCODE;
    qint32 YEAR = 0;
    Opt<QString> SOURCESYSTEMNAME, COMPANYNAME;
    qint32 COMPANYID = 0;
    QDateTime LASTDESPATCHDATEUSED;
    qint32 LASTSERIALUSED = 0;
    Opt<QString> DESPATCHSENDTYPE;
    DARVO_SOAP_KAYIT
};

// Responses that carry only the return record.
struct IrsaliyeIadeliCevap {
    std::optional<edm_irs::REQUEST_RETURNType> REQUEST_RETURN;
    DARVO_SOAP_KAYIT
};
using MarkDespatchResponse = IrsaliyeIadeliCevap;
using SendDespatchResponseResponse = IrsaliyeIadeliCevap;
using SendDespatchResponseWithServerSignResponse = IrsaliyeIadeliCevap;
using CancelDespatchResponse = IrsaliyeIadeliCevap;
using ArchiveDespatchResponse = IrsaliyeIadeliCevap;
using MarkDespatchResponseResponse = IrsaliyeIadeliCevap;

// 5
struct GetDespatchRequest : REQUEST {
    std::optional<edm_irs::DESPATCH_SEARCH_KEY> DESPATCH_SEARCH_KEY;
    Opt<QString> HEADER_ONLY;
    edm_irs::DESPATCH_CONTENT_TYPE DESPATCH_CONTENT_TYPE = edm_irs::DESPATCH_CONTENT_TYPE::XML;
    DARVO_SOAP_KAYIT
};
struct GetDespatchResponse {
    std::vector<edm_irs::DESPATCH> items;
    DARVO_SOAP_KAYIT
};
// 6
struct MarkDespatchRequest : REQUEST {
    std::optional<edm_irs::MARK2> MARK;
    DARVO_SOAP_KAYIT
};
// 7
struct GetUserListRequest : REQUEST {
    Opt<QDateTime> REGISTER_TIME_START, REMOVED_TIME_START;
    Opt<bool> REMOVED_ONLY;
    Opt<QString> DOCUMENTTYPE, UNIT_;
    Opt<QDateTime> REGISTER_TIME_END;
    DARVO_SOAP_KAYIT
};
// A record holding one wrapped array (items named Items), not a plain array.
struct GetUserListResponse {
    std::vector<edm_irs::GIBUSER> Items;
    DARVO_SOAP_KAYIT
};
// 11
struct PrepareDespatchResponseRequest : REQUEST {
    Opt<QString> STATUS;
    std::vector<edm_irs::DESPATCH> DESPATCH;
    std::vector<QString> DESCRIPTION;
    DARVO_SOAP_KAYIT
};
struct PrepareDespatchResponseResponse {
    std::vector<edm_irs::base64Binary> items;
    DARVO_SOAP_KAYIT
};
// 12: operation SendDespatchUblResponse
struct SendDespatchResponseRequest : REQUEST {
    std::vector<edm_irs::DESPATCHUBLRESPONSE> DESPATCHUBLRESPONSE;
    DARVO_SOAP_KAYIT
};
// 13
struct SendDespatchResponseWithServerSignRequest : REQUEST {
    std::vector<edm_irs::DESPATCHLINERESPONSE> DESPATCHLINERESPONSE;
    DARVO_SOAP_KAYIT
};
// 14
struct CancelDespatchRequest : REQUEST {
    std::vector<edm_irs::DESPATCH> DESPATCH;
    DARVO_SOAP_KAYIT
};
// 16
struct EmailDespatchRequest : REQUEST {
    std::vector<edm_irs::DESPATCH> DESPATCH;
    Opt<QString> EMAILS;
    edm_irs::DESPATCH_CONTENT_TYPE DESPATCH_CONTENT_TYPE = edm_irs::DESPATCH_CONTENT_TYPE::XML;
    DARVO_SOAP_KAYIT
};
struct EmailDespatchResponse {
    std::optional<edm_irs::REQUEST_RETURNType> REQUEST_RETURN;
    Opt<QString> REMARK;
    DARVO_SOAP_KAYIT
};
// 17
struct ArchiveDespatchRequest : REQUEST {
    std::optional<edm_irs::ARCHIVE> ARCHIVE;
    DARVO_SOAP_KAYIT
};
// 19
struct GetDespatchResponseRequest : REQUEST {
    std::optional<edm_irs::DESPATCHRESPONSE_SEARCH_KEY> DESPATCHRESPONSE_SEARCH_KEY;
    Opt<QString> HEADER_ONLY;
    edm_irs::DESPATCH_CONTENT_TYPE DESPATCHRESPONSE_CONTENT_TYPE = edm_irs::DESPATCH_CONTENT_TYPE::XML;
    DARVO_SOAP_KAYIT
};
struct GetDespatchResponseResponse {
    std::vector<edm_irs::DESPATCHRESPONSE> items;
    DARVO_SOAP_KAYIT
};
// 20
struct MarkDespatchResponseRequest : REQUEST {
    std::optional<edm_irs::MARK> MARK;
    DARVO_SOAP_KAYIT
};
// 21
struct GetDespatchSerialRequest : REQUEST {
    std::optional<edm_irs::DESPATCHSERIAL_SEARCH_KEY> DESPATCHSERIAL_SEARCH_KEY;
    DARVO_SOAP_KAYIT
};
// A record holding one wrapped array (items named Items).
struct GetDespatchSerialResponse {
    std::vector<edm_irs::DESPATCHSERIALLIST> Items;
    DARVO_SOAP_KAYIT
};

#undef DARVO_SOAP_KAYIT

} // namespace darvo::edocs::edm_irs

namespace darvo::edocs::soap {
template <>
struct EnumAdlari<edm_irs::DESPATCH_CONTENT_TYPE> {
    static QStringList adlar();
};
template <>
struct EnumAdlari<edm_irs::value> {
    static QStringList adlar();
};
template <>
struct EnumAdlari<edm_irs::value2> {
    static QStringList adlar();
};
template <>
struct EnumAdlari<edm_irs::value3> {
    static QStringList adlar();
};
} // namespace darvo::edocs::soap
