#pragma once
// The records of the integrator's e-invoice port EFaturaEDMPort: the records
// of the eight operations the program calls, and those of the sixteen it
// declares but never calls. The records both ports share (request header,
// return records, parties, Login, Logout, CheckUser, CheckCounter, ...) are
// defined once in EdmOrtakKayitlari.h and named here as edm::.
//
// Each message is one struct named after its element (LoginRequest goes over
// the wire as the element LoginRequest in the service namespace); its table
// (tanim()) gives the fields in wire order with their forms. Names that are
// reserved in the service's original binding keep a trailing underscore here
// (TO_, TYPE_, UNIT_, NAME_, TRY_) and go over the wire without it; two
// element names carry the Turkish dotted capital I and are spelled so.
//
// Plain-array responses (GetInvoiceResponse, CheckUserResponse, ...) hold
// their records in `items`, read from the children of the response element.

#include "edocs/EdmOrtakKayitlari.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace darvo::edocs::edm {

using soap::Opt;
DARVO_EDM_ORTAK_KAYITLAR

#define DARVO_SOAP_KAYIT static const soap::KayitTanimi& tanim();

// ---- enumerations ----
enum class INVOICE_CONTENT_TYPE { XML, PDF, ALL };

// ---- records of the called operations ----
struct tuzelKisi {
    Opt<QString> vkn, unvan;
    DARVO_SOAP_KAYIT
};
struct gercekKisi {
    Opt<QString> tckn, adiSoyadi;
    DARVO_SOAP_KAYIT
};
struct gonderiTasiyan {
    std::optional<edm::tuzelKisi> tuzelKisi;
    std::optional<edm::gercekKisi> gercekKisi;
    DARVO_SOAP_KAYIT
};
struct gonderiBilgileri {
    QDate gonderimTarihi;
    std::optional<edm::gonderiTasiyan> gonderiTasiyan;
    DARVO_SOAP_KAYIT
};
struct INTERNETSALESDETAILS {
    Opt<QString> webAdresi, odemeSekli, odemeAracisiAdi;
    Opt<QDate> odemeTarihi;
    std::optional<edm::gonderiBilgileri> gonderiBilgileri;
    DARVO_SOAP_KAYIT
};

// The invoice's service header (element HEADER of an INVOICE).
struct HEADER2 {
    Opt<QString> SENDER, RECEIVER, SUPPLIER, CUSTOMER;
    Opt<QDate> ISSUE_DATE;
    std::optional<edm::AmountType> PAYABLE_AMOUNT;
    Opt<QString> FROM, TO_, PROFILEID, STATUS, STATUS_DESCRIPTION;
    Opt<qint32> GIB_STATUS_CODE;
    Opt<QString> GIB_STATUS_DESCRIPTION, RESPONSE_CODE, RESPONSE_DESCRIPTION, FILENAME, HASH;
    Opt<QDateTime> CDATE;
    Opt<QString> ENVELOPE_IDENTIFIER;
    bool INTERNETSALES = false;
    bool EARCHIVE = false;
    std::optional<edm::INTERNETSALESDETAILS> INTERNETSALESDETAILS;
    Opt<QString> INVOICESERIAL_REQUESTED, EXPORT_GTB_REFNO, EXPORT_GTB_GCB_TESCILNO;
    Opt<QDate> EXPORT_GTB_FIILI_IHRACAT_TARIHI;
    Opt<QString> INVOICE_TYPE, INVOICE_SEND_TYPE, EARCHIVE_REPORT_UUID;
    QDate EARCHIVE_REPORT_SENDDATE;
    Opt<QString> EARCHIVE_REPORT_STATUS, EARCHIVE_REPORT_STATUSDESC, CANCEL_EARCHIVE_REPORT_UUID;
    QDate CANCEL_EARCHIVE_REPORT_SENDDATE;
    Opt<QString> CANCEL_EARCHIVE_REPORT_STATUSDESC, CANCEL_EARCHIVE_REPORT_STATUS, ERP_REFERENCE, DIRECTION;
    Opt<bool> ISACTIVE;
    Opt<QString> MOBILE;
    Opt<bool> MARKED;
    DARVO_SOAP_KAYIT
};

struct INVOICE {
    qint64 TRXID = 0;
    Opt<QString> UUID, ID;
    std::optional<edm::HEADER2> HEADER;
    std::optional<edm::base64Binary> CONTENT;
    DARVO_SOAP_KAYIT
};

struct INVOICE_STATUS : INVOICE {
    Opt<QString> STATUS, STATUS_DESCRIPTION;
    Opt<qint32> GIB_STATUS_CODE;
    Opt<QString> GIB_STATUS_DESCRIPTION, RESPONSE_CODE, RESPONSE_DESCRIPTION;
    Opt<QDateTime> CDATE;
    Opt<QString> ENVELOPE_IDENTIFIER, EARCHIVE_REPORT_STATUS, EARCHIVE_CANCEL_REPORT_STATUS,
        EARCHIVE_REPORT_STATUS_DESC, EARCHIVE_CANCEL_REPORT_STATUS_DESC, DIRECTION;
    DARVO_SOAP_KAYIT
};

struct INVOICE_SEARCH_KEY {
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


// ---- messages of the called operations ----
struct LoadInvoiceRequest : REQUEST {
    std::vector<edm::INVOICE> INVOICE;
    std::optional<edm::SENDER2> SENDER;
    std::optional<edm::RECEIVER2> RECEIVER;
    bool GENERATEINVOICEIDONLOAD = false;
    DARVO_SOAP_KAYIT
};
struct LoadInvoiceResponse {
    std::optional<edm::REQUEST_RETURNType> REQUEST_RETURN;
    std::vector<edm::INVOICE> INVOICE;
    DARVO_SOAP_KAYIT
};
struct SendInvoiceRequest : REQUEST {
    std::optional<edm::SENDER> SENDER;
    std::optional<edm::RECEIVER> RECEIVER;
    std::vector<edm::INVOICE> INVOICE;
    DARVO_SOAP_KAYIT
};
struct SendInvoiceResponse {
    std::optional<edm::REQUEST_RETURNType> REQUEST_RETURN;
    std::vector<edm::INVOICE> INVOICE;
    DARVO_SOAP_KAYIT
};
struct GetInvoiceRequest : REQUEST {
    std::optional<edm::INVOICE_SEARCH_KEY> INVOICE_SEARCH_KEY;
    Opt<QString> HEADER_ONLY;
    edm::INVOICE_CONTENT_TYPE INVOICE_CONTENT_TYPE = edm::INVOICE_CONTENT_TYPE::XML;
    DARVO_SOAP_KAYIT
};
struct GetInvoiceResponse {
    std::vector<edm::INVOICE> items;
    DARVO_SOAP_KAYIT
};
struct GetInvoiceStatusRequest : REQUEST {
    std::optional<edm::INVOICE> INVOICE;
    DARVO_SOAP_KAYIT
};
struct GetInvoiceStatusResponse {
    std::optional<edm::INVOICE_STATUS> INVOICE_STATUS;
    DARVO_SOAP_KAYIT
};

// ---- records of the operations the program never calls ----
struct ENVELOPE2 {
    Opt<QString> INSTANCEIDENTIFIER;
    DARVO_SOAP_KAYIT
};
using ENVELOPE3 = ENVELOPE2;

// The envelope header (not the invoice's HEADER2).
struct HEADER {
    Opt<QString> SENDER, RECEIVER, FROM, TO_;
    Opt<QDate> DATE;
    Opt<QString> STATUS, STATUS_DESCRIPTION;
    Opt<qint32> GIB_STATUS_CODE;
    Opt<QString> GIB_STATUS_DESCRIPTION, TYPE_;
    DARVO_SOAP_KAYIT
};
struct ENVELOPE {
    Opt<QString> INSTANCEIDENTIFIER;
    std::optional<edm::HEADER> HEADER;
    std::optional<edm::base64Binary> CONTENT;
    DARVO_SOAP_KAYIT
};
struct MARK {
    Opt<QString> value;
    std::vector<edm::INVOICE> INVOICE;
    DARVO_SOAP_KAYIT
};
struct MARK2 {
    Opt<QString> value;
    std::vector<edm::ENVELOPE3> ENVELOPE;
    DARVO_SOAP_KAYIT
};
struct ARCHIVE {
    Opt<QString> value;
    std::vector<edm::INVOICE> INVOICE;
    DARVO_SOAP_KAYIT
};
struct ELEMENT {
    Opt<QString> TYPE_, UUID;
    DARVO_SOAP_KAYIT
};
struct ENVELOPE_SEARCH_KEY {
    Opt<qint32> LIMIT;
    Opt<QString> IDENTIFIER, FROM, TO_;
    Opt<QDate> START_DATE, END_DATE;
    Opt<bool> READ_INCLUDED;
    Opt<QString> DIRECTION, SENDER, RECEIVER, TYPE_;
    std::optional<edm::ELEMENT> ELEMENT;
    DARVO_SOAP_KAYIT
};
struct INVOICESERIALLIST {
    Opt<QString> INVOICESERIALCODE;
    qint32 YEAR = 0;
    Opt<QString> SOURCESYSTEMNAME, COMPANYNAME;
    qint32 COMPANYID = 0;
    QDateTime LASTINVOICEDATEUSED;
    qint32 LASTSERIALUSED = 0;
    Opt<QString> INVOİCESENDTYPE; // dotted capital I, as the service spells it
    DARVO_SOAP_KAYIT
};
struct INVOICERESPONSEDATE_SEARCH_KEY {
    QDateTime INVOICERESPONSESTARTDATE, INVOICERESPONSEENDDATE;
    Opt<QString> INVOICENUMBER, COMPANYTAXNUMBER;
    DARVO_SOAP_KAYIT
};
struct INVOICERESPONSEDATELIST {
    QDateTime INVOICERESPONSEDATE;
    Opt<QString> INVOICENUMBER, SUPPLIERTAXNUMBER, SUPPIİERNAME, STATUSCODE, STATUSDESC;
    DARVO_SOAP_KAYIT
};

// Header-less messages that carry only the return record.
struct IadeliCevap {
    std::optional<edm::REQUEST_RETURNType> REQUEST_RETURN;
    DARVO_SOAP_KAYIT
};
using MarkInvoiceResponse = IadeliCevap;
using SendInvoiceResponseResponse = IadeliCevap;
using SendInvoiceResponseWithServerSignResponse = IadeliCevap;
using MarkEnvelopeResponse = IadeliCevap;
using CancelInvoiceResponse = IadeliCevap;
using ArchiveInvoiceResponse = IadeliCevap;

struct MarkInvoiceRequest : REQUEST {
    std::optional<edm::MARK> MARK;
    DARVO_SOAP_KAYIT
};
struct GetUserListRequest : REQUEST {
    Opt<QDateTime> REGISTER_TIME_START, REMOVED_TIME_START;
    Opt<bool> REMOVED_ONLY;
    Opt<QString> DOCUMENTTYPE, UNIT_;
    DARVO_SOAP_KAYIT
};
struct GetUserListResponse {
    std::vector<edm::GIBUSER> items;
    DARVO_SOAP_KAYIT
};
struct PrepareInvoiceResponseRequest : REQUEST {
    Opt<QString> STATUS;
    std::vector<edm::INVOICE> INVOICE;
    std::vector<QString> DESCRIPTION;
    DARVO_SOAP_KAYIT
};
struct PrepareInvoiceResponseResponse {
    std::vector<edm::base64Binary> items;
    DARVO_SOAP_KAYIT
};
struct SendInvoiceResponseRequest : REQUEST {
    std::vector<edm::base64Binary> APPRESPONSE;
    DARVO_SOAP_KAYIT
};
struct SendInvoiceResponseWithServerSignRequest : REQUEST {
    Opt<QString> STATUS;
    std::vector<edm::INVOICE> INVOICE;
    std::vector<QString> DESCRIPTION;
    std::vector<bool> CREATERETURNINVOICE;
    DARVO_SOAP_KAYIT
};
struct GetEnvelopeRequest : REQUEST {
    std::optional<edm::ENVELOPE_SEARCH_KEY> ENVELOPE_SEARCH_KEY;
    Opt<QString> HEADER_ONLY;
    DARVO_SOAP_KAYIT
};
struct GetEnvelopeResponse {
    std::vector<edm::ENVELOPE> items;
    DARVO_SOAP_KAYIT
};
struct MarkEnvelopeRequest : REQUEST {
    std::optional<edm::MARK2> MARK;
    DARVO_SOAP_KAYIT
};
struct GetEnvelopeStatusRequest : REQUEST {
    std::vector<edm::ENVELOPE2> ENVELOPE;
    DARVO_SOAP_KAYIT
};
using GetEnvelopeStatusResponse = GetEnvelopeResponse;
// In the tax authority's namespace, without the request header.
struct getAppRespRequest {
    Opt<QString> instanceIdentifier;
    DARVO_SOAP_KAYIT
};
struct getAppRespResponse {
    Opt<QString> applicationResponse;
    DARVO_SOAP_KAYIT
};
struct CancelInvoiceRequest : REQUEST {
    std::vector<edm::INVOICE> INVOICE;
    DARVO_SOAP_KAYIT
};
struct EmailInvoiceRequest : REQUEST {
    std::vector<edm::INVOICE> INVOICE;
    Opt<QString> EMAILS;
    edm::INVOICE_CONTENT_TYPE INVOICE_CONTENT_TYPE = edm::INVOICE_CONTENT_TYPE::XML;
    DARVO_SOAP_KAYIT
};
struct EmailInvoiceResponse {
    std::optional<edm::REQUEST_RETURNType> REQUEST_RETURN;
    Opt<QString> REMARK;
    DARVO_SOAP_KAYIT
};
struct ArchiveInvoiceRequest : REQUEST {
    std::optional<edm::ARCHIVE> ARCHIVE;
    DARVO_SOAP_KAYIT
};
struct GetInvoiceSerialRequest : REQUEST {
    Opt<QString> INVOICESERIALCODE, INVOICESENDTYPE; // plain I here
    qint32 YEAR = 0;
    DARVO_SOAP_KAYIT
};
struct GetInvoiceSerialResponse {
    std::vector<edm::INVOICESERIALLIST> Items;
    DARVO_SOAP_KAYIT
};
struct GetInvoiceResponseDateRequest : REQUEST {
    std::optional<edm::INVOICERESPONSEDATE_SEARCH_KEY> INVOICERESPONSEDATE_SEARCH_KEY;
    DARVO_SOAP_KAYIT
};
struct GetInvoiceResponseDateResponse {
    std::vector<edm::INVOICERESPONSEDATELIST> Items;
    DARVO_SOAP_KAYIT
};
struct UserRequest : REQUEST {
    std::vector<edm::USERCONTENT> USERCONTENT;
    DARVO_SOAP_KAYIT
};
struct GetInvoiceStatusAllRequest : REQUEST {
    std::vector<QString> UUID;
    DARVO_SOAP_KAYIT
};

#undef DARVO_SOAP_KAYIT

} // namespace darvo::edocs::edm

namespace darvo::edocs::soap {
template <>
struct EnumAdlari<edm::INVOICE_CONTENT_TYPE> {
    static QStringList adlar();
};
} // namespace darvo::edocs::soap
