/*
 * Describes the e-dispatch port as data and offers its typed calls. One operation array feeds both
 * eIrsaliyePortu(), which the transport works from, and eIrsaliyeArayuzu(), which gives the
 * description for registration, so the two cannot list different operations. Each typed call hands
 * its operation name and request to m_tasima and gets the answer back as a record; Login and
 * GetDespatchStatus also check that answer before returning it.
 */
#include "edocs/EIrsaliyeEDMPort.h"

#include "edocs/SoapKayitDefteri.h"

#include <array>

namespace darvo::edocs {

namespace {

// The 21 operations in slot order. The action comes from the operation's
// name; only operation 12 has elements named otherwise.
const std::array<EdmIslemi, 21> kIrsaliyePortIslemleri = {
    EdmIslemi::adiyla(QStringLiteral("Login")),
    EdmIslemi::adiyla(QStringLiteral("Logout")),
    EdmIslemi::adiyla(QStringLiteral("LoadDespatch")),
    EdmIslemi::adiyla(QStringLiteral("SendDespatch")),
    EdmIslemi::adiyla(QStringLiteral("GetDespatch")),
    EdmIslemi::adiyla(QStringLiteral("MarkDespatch")),
    EdmIslemi::adiyla(QStringLiteral("GetUserList")),
    EdmIslemi::adiyla(QStringLiteral("GetUserListBinary")),
    EdmIslemi::adiyla(QStringLiteral("CheckUser")),
    EdmIslemi::adiyla(QStringLiteral("GetDespatchStatus")),
    EdmIslemi::adiyla(QStringLiteral("PrepareDespatchResponse")),
    EdmIslemi{QStringLiteral("SendDespatchUblResponse"), QStringLiteral("SendDespatchUblResponseRequest"),
              QStringLiteral("SendDespatchResponseRequest"), QStringLiteral("SendDespatchResponseResponse")},
    EdmIslemi::adiyla(QStringLiteral("SendDespatchResponseWithServerSign")),
    EdmIslemi::adiyla(QStringLiteral("CancelDespatch")),
    EdmIslemi::adiyla(QStringLiteral("GetSessionInfo")),
    EdmIslemi::adiyla(QStringLiteral("EmailDespatch")),
    EdmIslemi::adiyla(QStringLiteral("ArchiveDespatch")),
    EdmIslemi::adiyla(QStringLiteral("CheckCounter")),
    EdmIslemi::adiyla(QStringLiteral("GetDespatchResponse")),
    EdmIslemi::adiyla(QStringLiteral("MarkDespatchResponse")),
    EdmIslemi::adiyla(QStringLiteral("GetDespatchSerial")),
};

} // namespace

// The port is built at the first call from kIrsaliyePortIslemleri, which is itself filled during
// start-up. A static initializer in another source file must therefore not call this, since the
// order between files is not fixed.
const EdmPortTanimi& eIrsaliyePortu()
{
    static const EdmPortTanimi port{QStringLiteral("WEB_PORTAL_ADRESI_IRSALIYE"), QStringLiteral("E-İrsaliye"),
                                    QStringLiteral("Web Portal Irsaliye Adresi"), kIrsaliyePortIslemleri};
    return port;
}

soap::ArayuzTanimi eIrsaliyeArayuzu()
{
    soap::ArayuzTanimi a;
    a.kimlik = soap::kEIrsaliyePortKimligi;
    a.ad = QStringLiteral("EIrsaliyeEDMPort");
    a.birim = soap::kIrsaliyeBaglama;
    // Must be set before the loop, which copies it into each operation.
    a.adAlani = soap::SoapAdAlanlari().uri(soap::Ad::Servis);
    // Walking the array in order keeps the slots. For operation 12 the name is
    // SendDespatchUblResponse, while SendDespatchResponseRequest and SendDespatchResponseResponse
    // each fill two places.
    for (const EdmIslemi& i : kIrsaliyePortIslemleri)
        a.islemler.push_back({i.islem, i.istekElemani, i.cevapElemani, i.istekElemani, i.cevapElemani, a.adAlani});
    return a;
}

std::unique_ptr<EIrsaliyeEDMPort> GetEIrsaliyeEDMPort(const QSqlDatabase& db)
{
    return std::make_unique<EIrsaliyeEDMPort>(edmBaglantiAyarlari(db, eIrsaliyePortu()));
}

// The settings are taken by value and moved into the transport, so the port keeps its own. The
// port description is a static object and outlives every instance.
EIrsaliyeEDMPort::EIrsaliyeEDMPort(EdmBaglantiAyarlari ayarlar) : m_tasima(eIrsaliyePortu(), std::move(ayarlar)) {}

edm_irs::LoginResponse EIrsaliyeEDMPort::Login(const edm_irs::LoginRequest& istek)
{
    auto c = m_tasima.cagir<edm_irs::LoginResponse>(QStringLiteral("Login"), istek);
    // Runs before the answer is handed back, so a caller does not receive a login answer that
    // skipped this check.
    oturumNumarasiniDenetle(c);
    return c;
}

edm_irs::LogoutResponse EIrsaliyeEDMPort::Logout(const edm_irs::LogoutRequest& istek)
{
    return m_tasima.cagir<edm_irs::LogoutResponse>(QStringLiteral("Logout"), istek);
}

edm_irs::LoadDespatchResponse EIrsaliyeEDMPort::LoadDespatch(const edm_irs::LoadDespatchRequest& istek)
{
    // The answer is returned as read: REQUEST_RETURN is optional and DESPATCH may be empty, so the
    // caller has to look at both.
    return m_tasima.cagir<edm_irs::LoadDespatchResponse>(QStringLiteral("LoadDespatch"), istek);
}

edm_irs::SendDespatchResponse EIrsaliyeEDMPort::SendDespatch(const edm_irs::SendDespatchRequest& istek)
{
    return m_tasima.cagir<edm_irs::SendDespatchResponse>(QStringLiteral("SendDespatch"), istek);
}

edm_irs::CheckUserResponse EIrsaliyeEDMPort::CheckUser(const edm_irs::CheckUserRequest& istek)
{
    return m_tasima.cagir<edm_irs::CheckUserResponse>(QStringLiteral("CheckUser"), istek);
}

// On a normal return DESPATCH_STATUS is set and may be dereferenced, but the Opt fields inside it
// can still be unset.
edm_irs::GetDespatchStatusResponse EIrsaliyeEDMPort::GetDespatchStatus(const edm_irs::GetDespatchStatusRequest& istek)
{
    auto c = m_tasima.cagir<edm_irs::GetDespatchStatusResponse>(QStringLiteral("GetDespatchStatus"), istek);
    // A status answer without its record says nothing about the note.
    if (!c.DESPATCH_STATUS)
        throw EdmHatasi(EdmHatasi::Cevap, QStringLiteral("Entegratörün durum cevabında DESPATCH_STATUS yok."));
    return c;
}

} // namespace darvo::edocs
