#pragma once
// The integrator's e-dispatch port: the table of its 21 operations over the
// transport both ports share (EdmTasima.h), six typed calls for what the
// e-dispatch session uses, and any other operation through cagir(). Its
// address is WEB_PORTAL_ADRESI_IRSALIYE of the "Edm" row; without one,
// nothing is sent. Failures are thrown as EdmHatasi.

#include "edocs/EIrsaliyeEDMKayitlari.h"
#include "edocs/EdmTasima.h"
#include "edocs/SoapTipTanimi.h"

#include <memory>

namespace darvo::edocs {

// The e-dispatch port as data: its address column and its operations in
// slot order.
const EdmPortTanimi& eIrsaliyePortu();

// The port's description as registered at start-up: identity, namespace
// and the same 21 operations.
soap::ArayuzTanimi eIrsaliyeArayuzu();

class EIrsaliyeEDMPort {
public:
    explicit EIrsaliyeEDMPort(EdmBaglantiAyarlari ayarlar);

    const EdmBaglantiAyarlari& ayarlar() const { return m_tasima.ayarlar(); }

    edm_irs::LoginResponse Login(const edm_irs::LoginRequest& istek);
    edm_irs::LogoutResponse Logout(const edm_irs::LogoutRequest& istek);
    edm_irs::LoadDespatchResponse LoadDespatch(const edm_irs::LoadDespatchRequest& istek);
    edm_irs::SendDespatchResponse SendDespatch(const edm_irs::SendDespatchRequest& istek);
    edm_irs::CheckUserResponse CheckUser(const edm_irs::CheckUserRequest& istek);
    edm_irs::GetDespatchStatusResponse GetDespatchStatus(const edm_irs::GetDespatchStatusRequest& istek);

    // Any operation of the table by name, unchecked beyond the transport.
    template <soap::Kayit Cevap, soap::Kayit Istek>
    Cevap cagir(const QString& islem, const Istek& istek)
    {
        return m_tasima.cagir<Cevap>(islem, istek);
    }

private:
    EdmTasima m_tasima;
};

// A port bound to WEB_PORTAL_ADRESI_IRSALIYE of the "Edm" row, read now;
// throws EdmHatasi (Ayar) without sending anything when there is no such row
// or address.
std::unique_ptr<EIrsaliyeEDMPort> GetEIrsaliyeEDMPort(const QSqlDatabase& db);

} // namespace darvo::edocs
