/*
 * Describes the e-invoice port as data and offers it as typed calls. eFaturaArayuzu builds the
 * full declaration of the port; eFaturaPortu later looks up the registered description and turns
 * it, once, into the call table that the transport uses. Each typed call passes its operation name
 * and request to the shared transport member, which returns the parsed record. Login,
 * GetInvoiceStatus and CheckCounter also check the answer before handing it on. The description
 * must be registered before the first port is constructed.
 */
#include "edocs/EFaturaEDMPort.h"

#include "edocs/SoapKayitDefteri.h"

#include <stdexcept>

namespace darvo::edocs {

soap::ArayuzTanimi eFaturaArayuzu()
{
    soap::ArayuzTanimi a;
    a.kimlik = soap::kEFaturaPortKimligi;
    a.ad = QStringLiteral("EFaturaEDMPort");
    a.birim = soap::kKullanilanBaglama;
    const soap::SoapAdAlanlari adlar;
    a.adAlani = adlar.uri(soap::Ad::Servis);
    static const char* const islemler[] = {
        "Login", "Logout", "LoadInvoice", "SendInvoice", "GetInvoice", "MarkInvoice", "GetUserList",
        "GetUserListBinary", "CheckUser", "GetInvoiceStatus", "PrepareInvoiceResponse", "SendInvoiceResponse",
        "SendInvoiceResponseWithServerSign", "GetEnvelope", "MarkEnvelope", "GetEnvelopeStatus",
        "getApplicationResponse", "CancelInvoice", "GetSessionInfo", "EmailInvoice", "ArchiveInvoice",
        "CheckCounter", "GetInvoiceSerial", "GetInvoiceResponseDate"};
    for (const char* i : islemler) {
        const QString ad = QString::fromLatin1(i);
        // This operation breaks the naming rule used below: its elements are getAppRespRequest and
        // getAppRespResponse, so deriving them from the operation name would give elements the
        // service does not declare.
        if (ad == QLatin1String("getApplicationResponse")) {
            // The tax authority's elements, in its namespace.
            a.islemler.push_back({ad, QStringLiteral("getAppRespRequest"), QStringLiteral("getAppRespResponse"),
                                  QStringLiteral("getAppRespRequest"), QStringLiteral("getAppRespResponse"),
                                  adlar.uri(soap::Ad::Gib)});
            continue;
        }
        // The suffix is added even when the name already ends in Response: SendInvoiceResponse
        // becomes SendInvoiceResponseRequest and SendInvoiceResponseResponse.
        const QString istek = ad + QStringLiteral("Request");
        const QString cevap = ad + QStringLiteral("Response");
        a.islemler.push_back({ad, istek, cevap, istek, cevap, a.adAlani});
    }
    return a;
}

// Both statics are built on the first call and kept for the life of the process, so descriptions
// registered later do not change the table. If the build throws, the next call tries it again.
const EdmPortTanimi& eFaturaPortu()
{
    // The call table is built from the description the registry answers
    // for the port's identity: its first registration.
    static const std::vector<EdmIslemi> islemler = [] {
        // A missing registration is a start-up mistake, not a service failure, so it raises
        // std::logic_error, which handlers for EdmHatasi do not catch.
        const soap::ArayuzTanimi* a = soap::kayitDefteri().arayuz(soap::kEFaturaPortKimligi);
        if (!a)
            throw std::logic_error("e-fatura portunun tanımı kayıtlı değil");
        std::vector<EdmIslemi> out;
        for (const soap::IslemTanimi& i : a->islemler) {
            // Work on a copy, so the placeholder is still there for the next operation.
            QString eylem = a->soapAction;
            eylem.replace(QStringLiteral("%operationName%"), i.ad);
            out.push_back({i.ad, eylem, i.istekElemani, i.cevapElemani});
        }
        return out;
    }();
    static const EdmPortTanimi port{QStringLiteral("WEB_PORTAL_ADRESI"), QStringLiteral("E-Fatura"),
                                    QStringLiteral("Web Portal Fatura Adresi"), islemler};
    return port;
}

EdmBaglantiAyarlari edmBaglantiAyarlari(const QSqlDatabase& db)
{
    return edmBaglantiAyarlari(db, eFaturaPortu());
}

std::unique_ptr<EFaturaEDMPort> GetEFaturaEDMPort(const QSqlDatabase& db)
{
    return std::make_unique<EFaturaEDMPort>(edmBaglantiAyarlari(db));
}

EFaturaEDMPort::EFaturaEDMPort(EdmBaglantiAyarlari ayarlar) : m_tasima(eFaturaPortu(), std::move(ayarlar)) {}

edm::LoginResponse EFaturaEDMPort::Login(const edm::LoginRequest& istek)
{
    auto c = m_tasima.cagir<edm::LoginResponse>(QStringLiteral("Login"), istek);
    oturumNumarasiniDenetle(c);
    return c;
}

edm::LogoutResponse EFaturaEDMPort::Logout(const edm::LogoutRequest& istek)
{
    return m_tasima.cagir<edm::LogoutResponse>(QStringLiteral("Logout"), istek);
}

edm::LoadInvoiceResponse EFaturaEDMPort::LoadInvoice(const edm::LoadInvoiceRequest& istek)
{
    return m_tasima.cagir<edm::LoadInvoiceResponse>(QStringLiteral("LoadInvoice"), istek);
}

edm::SendInvoiceResponse EFaturaEDMPort::SendInvoice(const edm::SendInvoiceRequest& istek)
{
    return m_tasima.cagir<edm::SendInvoiceResponse>(QStringLiteral("SendInvoice"), istek);
}

edm::GetInvoiceResponse EFaturaEDMPort::GetInvoice(const edm::GetInvoiceRequest& istek)
{
    return m_tasima.cagir<edm::GetInvoiceResponse>(QStringLiteral("GetInvoice"), istek);
}

edm::CheckUserResponse EFaturaEDMPort::CheckUser(const edm::CheckUserRequest& istek)
{
    return m_tasima.cagir<edm::CheckUserResponse>(QStringLiteral("CheckUser"), istek);
}

edm::GetInvoiceStatusResponse EFaturaEDMPort::GetInvoiceStatus(const edm::GetInvoiceStatusRequest& istek)
{
    auto c = m_tasima.cagir<edm::GetInvoiceStatusResponse>(QStringLiteral("GetInvoiceStatus"), istek);
    // Callers may read INVOICE_STATUS without testing it, because an answer lacking it ends here
    // as an exception.
    if (!c.INVOICE_STATUS)
        throw EdmHatasi(EdmHatasi::Cevap, QStringLiteral("Entegratörün durum cevabında INVOICE_STATUS yok."));
    return c;
}

edm::CheckCounterResponse EFaturaEDMPort::CheckCounter(const edm::CheckCounterRequest& istek)
{
    soap::XmlDugum d;
    // The raw response node is requested too, since the check below needs the element's own text.
    auto c = m_tasima.cagir<edm::CheckCounterResponse>(QStringLiteral("CheckCounter"), istek, &d);
    // A missing count is not "no credits left".
    const soap::XmlDugum* sayi = d.cocuk(QStringLiteral("COUNTER_LEFT"));
    // Stays false when the element is absent, empty or not a whole number: "0" passes, "12.5" does
    // not. The parsed value is dropped; only its validity matters here.
    bool ok = false;
    if (sayi)
        sayi->metin.trimmed().toInt(&ok);
    if (!ok)
        throw EdmHatasi(EdmHatasi::Cevap, QStringLiteral("Entegratörün kontör cevabında kalan kontör sayısı yok."));
    return c;
}

} // namespace darvo::edocs
