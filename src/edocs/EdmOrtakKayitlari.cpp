/*
 * Describes the shared EDM records as tables that pair each member pointer with its name on the
 * wire, so that one generic SOAP layer can handle them without code per record. A record's tanim()
 * returns its table, and a field that is itself a record, such as CHANGE_INFO in the request
 * header, has a table of its own. The enumerations get lists of names instead. A field added to a
 * struct in the header takes part only once its table here names it too.
 */
#include "edocs/EdmOrtakKayitlari.h"

namespace darvo::edocs::soap {

// The names stand in the order of the enumerators, CSV then XML. Position is all that ties a name
// to its value in these lists, so an enumerator inserted in the header needs its name inserted at
// the same place.
QStringList EnumAdlari<edm_ortak::TYPE_>::adlar()
{
    return {QStringLiteral("CSV"), QStringLiteral("XML")};
}
QStringList EnumAdlari<edm_ortak::USERTYPE>::adlar()
{
    return {QStringLiteral("USER"), QStringLiteral("ARCHIVE"), QStringLiteral("EARCHIVE")};
}
QStringList EnumAdlari<edm_ortak::USERCONTENTTYPE>::adlar()
{
    return {QStringLiteral("PROCESSUSER"), QStringLiteral("CANCELUSER")};
}
QStringList EnumAdlari<edm_ortak::SIGNTYPE>::adlar()
{
    return {QStringLiteral("HSM_CUSTOMER"), QStringLiteral("HSM_ENTEGRATOR"), QStringLiteral("HSM_CLIENT_SIGNED"),
            QStringLiteral("TOKEN_CUSTOMER"), QStringLiteral("TOKEN_ENTEGRATOR")};
}

} // namespace darvo::edocs::soap

namespace darvo::edocs::edm_ortak {

using soap::alan;
using soap::birlestir;
using soap::KayitTanimi;
using soap::tabanAlanlari;
using soap::Ad;
using soap::Nitelik;
using soap::Nitelikli;
using soap::Metin;
using soap::Bos;
using soap::HerCocuk;

#include "edocs/EdmKayitMakrolari.h"

const KayitTanimi& CHANGE_INFOType::tanim()
{
    using T = CHANGE_INFOType;
    // A function-local static is built on the first call, once even with several threads, and
    // lives until the program ends, so the returned reference may be kept. The three C fields are
    // plain values and go out as 0 or a null date when unset; the three U fields are Opt and can
    // be absent.
    static const KayitTanimi t{S("CHANGE_INFOType"), Ad::Ortak,
                               {alan(&T::CDATE, S("CDATE")), alan(&T::CPOSITION_ID, S("CPOSITION_ID")),
                                alan(&T::CUSER_ID, S("CUSER_ID")), alan(&T::UDATE, S("UDATE")),
                                alan(&T::UPOSITION_ID, S("UPOSITION_ID")), alan(&T::UUSER_ID, S("UUSER_ID"))}};
    return t;
}

const KayitTanimi& ATTRIBUTESTYPE::tanim()
{
    // The member is NAME_ but the wire name is NAME: the string decides, not the C++ identifier.
    static const KayitTanimi t{S("ATTRIBUTESTYPE"), Ad::Ortak, {alan(&ATTRIBUTESTYPE::NAME_, S("NAME"), Nitelik)}};
    return t;
}

const KayitTanimi& REQUEST_HEADERType::tanim()
{
    using T = REQUEST_HEADERType;
    // The compiler checks the member pointers but not the strings, so a misspelled wire name still
    // builds and shows up only in talking to the service. The record itself is under Ad::Servis,
    // while its parts CHANGE_INFO and ATTRIBUTES have tables under Ad::Ortak.
    static const KayitTanimi t{
        S("REQUEST_HEADERType"), Ad::Servis,
        {alan(&T::SESSION_ID, S("SESSION_ID")), alan(&T::CLIENT_TXN_ID, S("CLIENT_TXN_ID")),
         alan(&T::INTL_TXN_ID, S("INTL_TXN_ID")), alan(&T::INTL_PARENT_TXN_ID, S("INTL_PARENT_TXN_ID")),
         alan(&T::ACTION_DATE, S("ACTION_DATE")), alan(&T::CHANGE_INFO, S("CHANGE_INFO")),
         alan(&T::REASON, S("REASON")), alan(&T::APPLICATION_NAME, S("APPLICATION_NAME")),
         alan(&T::HOSTNAME, S("HOSTNAME")), alan(&T::CHANNEL_NAME, S("CHANNEL_NAME")),
         alan(&T::SIMULATION_FLAG, S("SIMULATION_FLAG")), alan(&T::COMPRESSED, S("COMPRESSED")),
         alan(&T::ATTRIBUTES, S("ATTRIBUTES"))}};
    return t;
}

// The header is the only field here; the request records derive from REQUEST to get it.
TANIM(REQUEST, alan(&REQUEST::REQUEST_HEADER, S("REQUEST_HEADER")))

TANIM(REQUEST_RETURNType, alan(&REQUEST_RETURNType::INTL_TXN_ID, S("INTL_TXN_ID")),
      alan(&REQUEST_RETURNType::CLIENT_TXN_ID, S("CLIENT_TXN_ID")),
      alan(&REQUEST_RETURNType::RETURN_CODE, S("RETURN_CODE")), alan(&REQUEST_RETURNType::WARNINGS, S("WARNINGS")))

TANIM(REQUEST_ERRORType, alan(&REQUEST_ERRORType::INTL_TXN_ID, S("INTL_TXN_ID")),
      alan(&REQUEST_ERRORType::CLIENT_TXN_ID, S("CLIENT_TXN_ID")),
      alan(&REQUEST_ERRORType::ERROR_CODE, S("ERROR_CODE")),
      alan(&REQUEST_ERRORType::ERROR_SHORT_DES, S("ERROR_SHORT_DES")),
      alan(&REQUEST_ERRORType::ERROR_LONG_DES, S("ERROR_LONG_DES")),
      alan(&REQUEST_ERRORType::STACKTRACE, S("STACKTRACE")),
      alan(&REQUEST_ERRORType::ERROR_ELEMENT_INDEX, S("ERROR_ELEMENT_INDEX")))

const KayitTanimi& RequestFault::tanim()
{
    // RequestFault adds no field of its own, so its list is taken from REQUEST_ERRORType rather
    // than written out a second time.
    static const KayitTanimi t{S("RequestFault"), Ad::Servis, tabanAlanlari<RequestFault, REQUEST_ERRORType>()};
    return t;
}

const KayitTanimi& base64Binary::tanim()
{
    // In the xmlmime standard contentType is a namespace-qualified attribute of the binary
    // element, hence the two flags and Ad::Xmime on the field itself.
    static const KayitTanimi t{S("base64Binary"), Ad::Xmime,
                               {alan(&base64Binary::Text, S("Text"), Metin),
                                alan(&base64Binary::contentType, S("contentType"), Nitelik | Nitelikli, Ad::Xmime)}};
    return t;
}

const KayitTanimi& AmountType::tanim()
{
    // currencyID starts out as "AED", so an amount in lira needs CurrencyCodeContentType::TRY_()
    // set explicitly; setting Text alone leaves the wrong currency beside the right number.
    static const KayitTanimi t{
        S("AmountType"), Ad::Udt,
        {alan(&AmountType::Text, S("Text"), Metin),
         alan(&AmountType::currencyID, S("currencyID"), Nitelik | Nitelikli, Ad::Para54217)}};
    return t;
}

const KayitTanimi& GIBUSER::tanim()
{
    using T = GIBUSER;
    // One record serves both directions of the taxpayer query: the request fills in IDENTIFIER,
    // and the answer is read for TYPE_, ALIAS and UNIT_.
    static const KayitTanimi t{
        S("GIBUSER"), Ad::Servis,
        {alan(&T::IDENTIFIER, S("IDENTIFIER")), alan(&T::ALIAS, S("ALIAS")), alan(&T::TITLE, S("TITLE")),
         alan(&T::TYPE_, S("TYPE")), alan(&T::REGISTER_TIME, S("REGISTER_TIME")), alan(&T::UNIT_, S("UNIT")),
         alan(&T::ALIAS_CREATION_TIME, S("ALIAS_CREATION_TIME")),
         alan(&T::ALIAS_REMOVAL_TIME, S("ALIAS_REMOVAL_TIME")), alan(&T::DOCUMENTTYPE, S("DOCUMENTTYPE"))}};
    return t;
}

// RECEIVER, SENDER2 and RECEIVER2 are aliases of SENDER, so a change to this table changes all
// four parties.
TANIM(SENDER, alan(&SENDER::vkn, S("vkn"), Nitelik), alan(&SENDER::alias, S("alias"), Nitelik))

TANIM(USERCONTENT, alan(&USERCONTENT::Text, S("Text"), Metin),
      alan(&USERCONTENT::contentType, S("contentType"), Nitelik | Nitelikli, Ad::Xmime),
      alan(&USERCONTENT::USERID, S("USERID"), Nitelik), alan(&USERCONTENT::USERTYPE, S("USERTYPE"), Nitelik),
      alan(&USERCONTENT::SIGNTYPE, S("SIGNTYPE"), Nitelik), alan(&USERCONTENT::TYPE_, S("TYPE"), Nitelik))

ISTEK(LoginRequest, alan(&LoginRequest::USER_NAME, S("USER_NAME")), alan(&LoginRequest::PASSWORD, S("PASSWORD")))
TANIM(LoginResponse, alan(&LoginResponse::REQUEST_RETURN, S("REQUEST_RETURN")),
      alan(&LoginResponse::SESSION_ID, S("SESSION_ID")))
const KayitTanimi& LogoutRequest::tanim()
{
    // Logout has no field beyond the header: the session to close is named by the header's
    // SESSION_ID.
    static const KayitTanimi t{S("LogoutRequest"), Ad::Servis, tabanAlanlari<LogoutRequest, REQUEST>()};
    return t;
}
TANIM(LogoutResponse, alan(&LogoutResponse::REQUEST_RETURN, S("REQUEST_RETURN")))
ISTEK(CheckUserRequest, alan(&CheckUserRequest::USER, S("USER")))
TANIM(CheckUserResponse, alan(&CheckUserResponse::items, S("USER"), HerCocuk))
const KayitTanimi& CheckCounterRequest::tanim()
{
    // As with logout, the header is the whole request.
    static const KayitTanimi t{S("CheckCounterRequest"), Ad::Servis, tabanAlanlari<CheckCounterRequest, REQUEST>()};
    return t;
}
// SESION_ID in the next table has to keep its spelling in the string; the member could be renamed
// freely, the wire name could not.
TANIM(CheckCounterResponse, alan(&CheckCounterResponse::COUNTER_LEFT, S("COUNTER_LEFT")))
ISTEK(GetSessionInfoRequest, alan(&GetSessionInfoRequest::SESION_ID, S("SESION_ID")))
TANIM(GetSessionInfoResponse, alan(&GetSessionInfoResponse::REQUEST_RETURN, S("REQUEST_RETURN")),
      alan(&GetSessionInfoResponse::ISVALID, S("ISVALID")),
      alan(&GetSessionInfoResponse::EXISTFROM, S("EXISTFROM"), Bos))
ISTEK(GetUserListBinaryRequest, alan(&GetUserListBinaryRequest::TYPE_, S("TYPE")))
TANIM(GetUserListBinaryResponse, alan(&GetUserListBinaryResponse::Item, S("Item")))

#undef ISTEK
#undef TANIM
#undef S

} // namespace darvo::edocs::edm_ortak
