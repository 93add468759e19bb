#pragma once
// The records the integrator's two ports (e-invoice and e-dispatch) share
// field for field: the request header and its parts, the return and error
// records, the parties, the taxpayer record, the Base64 content, the amount,
// and the messages of Login, Logout, CheckUser, CheckCounter, GetSessionInfo
// and GetUserListBinary. Each is defined once here; the namespaces of the two
// ports (edm, edm_irs) name them through using-declarations, so
// edm::LoginRequest and edm_irs::LoginRequest are one type.
//
// Field forms and wire names as in SoapKayit.h: a trailing underscore (TO_,
// TYPE_, UNIT_, NAME_, TRY_) is left out on the wire.

#include "edocs/SoapKayit.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace darvo::edocs::edm_ortak {

using soap::Opt;

#define DARVO_SOAP_KAYIT static const soap::KayitTanimi& tanim();

// ---- enumerations ----
enum class TYPE_ { CSV, XML };
enum class USERTYPE { USER, ARCHIVE, EARCHIVE };
enum class USERCONTENTTYPE { PROCESSUSER, CANCELUSER };
enum class SIGNTYPE { HSM_CUSTOMER, HSM_ENTEGRATOR, HSM_CLIENT_SIGNED, TOKEN_CUSTOMER, TOKEN_ENTEGRATOR };

// The currency code of an amount (UN/CEFACT 54217:2001). Kept as its
// three-letter text; TRY_ names the lira as the binding spells it.
struct CurrencyCodeContentType {
    QString kod = QStringLiteral("AED"); // the list's first value
    static CurrencyCodeContentType TRY_() { return {QStringLiteral("TRY")}; }
    bool operator==(const CurrencyCodeContentType&) const = default;
};

// ---- records common to every call ----
struct CHANGE_INFOType {
    QDate CDATE;
    qint64 CPOSITION_ID = 0;
    qint64 CUSER_ID = 0;
    Opt<QDate> UDATE;
    Opt<qint64> UPOSITION_ID;
    Opt<qint64> UUSER_ID;
    DARVO_SOAP_KAYIT
};

struct ATTRIBUTESTYPE {
    Opt<QString> NAME_;
    DARVO_SOAP_KAYIT
};

struct REQUEST_HEADERType {
    Opt<QString> SESSION_ID;
    Opt<QString> CLIENT_TXN_ID;
    Opt<qint64> INTL_TXN_ID;
    Opt<qint64> INTL_PARENT_TXN_ID;
    Opt<QDateTime> ACTION_DATE;
    std::optional<edm_ortak::CHANGE_INFOType> CHANGE_INFO;
    Opt<QString> REASON;
    Opt<QString> APPLICATION_NAME;
    Opt<QString> HOSTNAME;
    Opt<QString> CHANNEL_NAME;
    Opt<QString> SIMULATION_FLAG;
    Opt<QString> COMPRESSED;
    std::vector<edm_ortak::ATTRIBUTESTYPE> ATTRIBUTES;
    DARVO_SOAP_KAYIT
};

struct REQUEST {
    std::optional<edm_ortak::REQUEST_HEADERType> REQUEST_HEADER;
    DARVO_SOAP_KAYIT
};

struct REQUEST_RETURNType {
    qint64 INTL_TXN_ID = 0;
    Opt<QString> CLIENT_TXN_ID;
    qint32 RETURN_CODE = 0;
    std::vector<QString> WARNINGS;
    DARVO_SOAP_KAYIT
};

struct REQUEST_ERRORType {
    qint64 INTL_TXN_ID = 0;
    Opt<QString> CLIENT_TXN_ID;
    qint32 ERROR_CODE = 0;
    Opt<QString> ERROR_SHORT_DES;
    Opt<QString> ERROR_LONG_DES;
    Opt<QString> STACKTRACE;
    Opt<qint32> ERROR_ELEMENT_INDEX;
    DARVO_SOAP_KAYIT
};
struct RequestFault : REQUEST_ERRORType {
    DARVO_SOAP_KAYIT
};

// ---- values and parties ----
struct base64Binary {
    QByteArray Text;
    Opt<QString> contentType;
    DARVO_SOAP_KAYIT
};

struct AmountType {
    Decimal Text;
    edm_ortak::CurrencyCodeContentType currencyID;
    DARVO_SOAP_KAYIT
};

// A registered mailbox of a taxpayer.
struct GIBUSER {
    Opt<QString> IDENTIFIER, ALIAS, TITLE, TYPE_, REGISTER_TIME, UNIT_, ALIAS_CREATION_TIME, ALIAS_REMOVAL_TIME,
        DOCUMENTTYPE;
    DARVO_SOAP_KAYIT
};

// The parties of a send (SENDER, RECEIVER) and of an upload (SENDER2,
// RECEIVER2): alike on the wire.
struct SENDER {
    Opt<QString> vkn, alias;
    DARVO_SOAP_KAYIT
};
using RECEIVER = SENDER;
using SENDER2 = SENDER;
using RECEIVER2 = SENDER;

struct USERCONTENT {
    QByteArray Text;
    Opt<QString> contentType;
    Opt<QString> USERID;
    Opt<edm_ortak::USERTYPE> USERTYPE;
    Opt<edm_ortak::SIGNTYPE> SIGNTYPE;
    Opt<edm_ortak::USERCONTENTTYPE> TYPE_;
    DARVO_SOAP_KAYIT
};

// ---- messages alike in both ports ----
struct LoginRequest : REQUEST {
    Opt<QString> USER_NAME, PASSWORD;
    DARVO_SOAP_KAYIT
};
struct LoginResponse {
    std::optional<edm_ortak::REQUEST_RETURNType> REQUEST_RETURN;
    Opt<QString> SESSION_ID;
    DARVO_SOAP_KAYIT
};
struct LogoutRequest : REQUEST {
    DARVO_SOAP_KAYIT
};
struct LogoutResponse {
    std::optional<edm_ortak::REQUEST_RETURNType> REQUEST_RETURN;
    DARVO_SOAP_KAYIT
};
struct CheckUserRequest : REQUEST {
    std::optional<edm_ortak::GIBUSER> USER;
    DARVO_SOAP_KAYIT
};
// A plain array: every child of the response element is one taxpayer
// record (written as USER).
struct CheckUserResponse {
    std::vector<edm_ortak::GIBUSER> items;
    DARVO_SOAP_KAYIT
};
struct CheckCounterRequest : REQUEST {
    DARVO_SOAP_KAYIT
};
struct CheckCounterResponse {
    qint32 COUNTER_LEFT = 0;
    DARVO_SOAP_KAYIT
};
struct GetSessionInfoRequest : REQUEST {
    Opt<QString> SESION_ID; // one S, as the service spells it
    DARVO_SOAP_KAYIT
};
struct GetSessionInfoResponse {
    std::optional<edm_ortak::REQUEST_RETURNType> REQUEST_RETURN;
    bool ISVALID = false;
    QDateTime EXISTFROM;
    DARVO_SOAP_KAYIT
};
struct GetUserListBinaryRequest : REQUEST {
    Opt<edm_ortak::TYPE_> TYPE_;
    DARVO_SOAP_KAYIT
};
struct GetUserListBinaryResponse {
    std::optional<edm_ortak::base64Binary> Item;
    DARVO_SOAP_KAYIT
};

#undef DARVO_SOAP_KAYIT

} // namespace darvo::edocs::edm_ortak

// Names the shared records in a port's namespace.
#define DARVO_EDM_ORTAK_KAYITLAR                                                                                       \
    using edm_ortak::TYPE_;                                                                                            \
    using edm_ortak::USERTYPE;                                                                                         \
    using edm_ortak::USERCONTENTTYPE;                                                                                  \
    using edm_ortak::SIGNTYPE;                                                                                         \
    using edm_ortak::CurrencyCodeContentType;                                                                          \
    using edm_ortak::CHANGE_INFOType;                                                                                  \
    using edm_ortak::ATTRIBUTESTYPE;                                                                                   \
    using edm_ortak::REQUEST_HEADERType;                                                                               \
    using edm_ortak::REQUEST;                                                                                          \
    using edm_ortak::REQUEST_RETURNType;                                                                               \
    using edm_ortak::REQUEST_ERRORType;                                                                                \
    using edm_ortak::RequestFault;                                                                                     \
    using edm_ortak::base64Binary;                                                                                     \
    using edm_ortak::AmountType;                                                                                       \
    using edm_ortak::GIBUSER;                                                                                          \
    using edm_ortak::SENDER;                                                                                           \
    using edm_ortak::RECEIVER;                                                                                         \
    using edm_ortak::SENDER2;                                                                                          \
    using edm_ortak::RECEIVER2;                                                                                        \
    using edm_ortak::USERCONTENT;                                                                                      \
    using edm_ortak::LoginRequest;                                                                                     \
    using edm_ortak::LoginResponse;                                                                                    \
    using edm_ortak::LogoutRequest;                                                                                    \
    using edm_ortak::LogoutResponse;                                                                                   \
    using edm_ortak::CheckUserRequest;                                                                                 \
    using edm_ortak::CheckUserResponse;                                                                                \
    using edm_ortak::CheckCounterRequest;                                                                              \
    using edm_ortak::CheckCounterResponse;                                                                             \
    using edm_ortak::GetSessionInfoRequest;                                                                            \
    using edm_ortak::GetSessionInfoResponse;                                                                           \
    using edm_ortak::GetUserListBinaryRequest;                                                                         \
    using edm_ortak::GetUserListBinaryResponse;

namespace darvo::edocs::soap {
template <>
struct EnumAdlari<edm_ortak::TYPE_> {
    static QStringList adlar();
};
template <>
struct EnumAdlari<edm_ortak::USERTYPE> {
    static QStringList adlar();
};
template <>
struct EnumAdlari<edm_ortak::USERCONTENTTYPE> {
    static QStringList adlar();
};
template <>
struct EnumAdlari<edm_ortak::SIGNTYPE> {
    static QStringList adlar();
};
template <>
struct Deger<edm_ortak::CurrencyCodeContentType> {
    static QString yaz(const edm_ortak::CurrencyCodeContentType& v) { return v.kod; }
    static void oku(const QString& s, edm_ortak::CurrencyCodeContentType& v) { v.kod = s.trimmed(); }
};
} // namespace darvo::edocs::soap
