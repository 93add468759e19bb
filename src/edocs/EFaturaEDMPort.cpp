#include "edocs/EFaturaEDMPort.h"

#include <array>

namespace darvo::edocs {

namespace {

// The operations the program calls, as they go over the wire.
EdmIslemi faturaPortIslemi(const QString& islem)
{
    return {islem, islem + QStringLiteral("Request"), islem + QStringLiteral("Request"),
            islem + QStringLiteral("Response")};
}

const std::array<EdmIslemi, 8> kFaturaPortIslemleri = {
    faturaPortIslemi(QStringLiteral("Login")),       faturaPortIslemi(QStringLiteral("Logout")),
    faturaPortIslemi(QStringLiteral("LoadInvoice")), faturaPortIslemi(QStringLiteral("SendInvoice")),
    faturaPortIslemi(QStringLiteral("GetInvoice")),  faturaPortIslemi(QStringLiteral("CheckUser")),
    faturaPortIslemi(QStringLiteral("GetInvoiceStatus")), faturaPortIslemi(QStringLiteral("CheckCounter")),
};

} // namespace

const EdmPortTanimi& eFaturaPortu()
{
    static const EdmPortTanimi port{QStringLiteral("WEB_PORTAL_ADRESI"), QStringLiteral("E-Fatura"),
                                    QStringLiteral("Web Portal Fatura Adresi"), kFaturaPortIslemleri};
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
    if (!c.INVOICE_STATUS)
        throw EdmHatasi(EdmHatasi::Cevap, QStringLiteral("Entegratörün durum cevabında INVOICE_STATUS yok."));
    return c;
}

edm::CheckCounterResponse EFaturaEDMPort::CheckCounter(const edm::CheckCounterRequest& istek)
{
    soap::XmlDugum d;
    auto c = m_tasima.cagir<edm::CheckCounterResponse>(QStringLiteral("CheckCounter"), istek, &d);
    // A missing count is not "no credits left".
    const soap::XmlDugum* sayi = d.cocuk(QStringLiteral("COUNTER_LEFT"));
    bool ok = false;
    if (sayi)
        sayi->metin.trimmed().toInt(&ok);
    if (!ok)
        throw EdmHatasi(EdmHatasi::Cevap, QStringLiteral("Entegratörün kontör cevabında kalan kontör sayısı yok."));
    return c;
}

} // namespace darvo::edocs
