#pragma once
// The integrator's e-invoice port: the table of the operations the program
// calls over the transport both ports share (EdmTasima.h: envelope, POST,
// SOAPAction "<Operation>Request", time-outs, faults as EdmHatasi), and one
// typed call each. Its address is WEB_PORTAL_ADRESI of the "Edm" row.

#include "edocs/EFaturaEDMKayitlari.h"
#include "edocs/EdmTasima.h"
#include "edocs/SoapTipTanimi.h"

#include <memory>

namespace darvo::edocs {

// The port as this binding declares it: identity, namespace and its 24
// operations in slot order. Registered at start-up ahead of every other
// description of the identity (BaglamaKayitlari.h).
soap::ArayuzTanimi eFaturaArayuzu();

// The e-invoice port as data: its address column and its operations, taken
// from the first description the registry holds for the port's identity.
const EdmPortTanimi& eFaturaPortu();

// The "Edm" row's settings with the e-invoice address.
EdmBaglantiAyarlari edmBaglantiAyarlari(const QSqlDatabase& db);

class EFaturaEDMPort {
public:
    explicit EFaturaEDMPort(EdmBaglantiAyarlari ayarlar);

    const EdmBaglantiAyarlari& ayarlar() const { return m_tasima.ayarlar(); }

    edm::LoginResponse Login(const edm::LoginRequest& istek);
    edm::LogoutResponse Logout(const edm::LogoutRequest& istek);
    edm::LoadInvoiceResponse LoadInvoice(const edm::LoadInvoiceRequest& istek);
    edm::SendInvoiceResponse SendInvoice(const edm::SendInvoiceRequest& istek);
    edm::GetInvoiceResponse GetInvoice(const edm::GetInvoiceRequest& istek);
    edm::CheckUserResponse CheckUser(const edm::CheckUserRequest& istek);
    edm::GetInvoiceStatusResponse GetInvoiceStatus(const edm::GetInvoiceStatusRequest& istek);
    edm::CheckCounterResponse CheckCounter(const edm::CheckCounterRequest& istek);

private:
    EdmTasima m_tasima;
};

// A port bound to the address of the "Edm" row, read now; throws EdmHatasi
// (Ayar) without sending anything when there is no such row or address.
std::unique_ptr<EFaturaEDMPort> GetEFaturaEDMPort(const QSqlDatabase& db);

} // namespace darvo::edocs
