#pragma once
// The integrator's e-invoice port over SOAP 1.1: each call posts one request
// element inside a SOAP envelope (text/xml; charset=utf-8, SOAPAction
// "<Operation>Request") and reads the response element back by its local
// name. Calls are synchronous: a local event loop waits, user input held
// back, until the answer comes or a time-out ends the wait.
//
// Every failure is thrown as EdmHatasi with a Turkish message saying what
// failed. Nothing is retried: a time-out after the request went out is
// reported as "outcome unknown", because LoadInvoice and SendInvoice are not
// safe to repeat blindly; the caller asks for the status first.
//
// The address is https (plain http only to this machine, for tests), with
// the certificate verified. Settings come from the "Edm" row of
// EFATURA_ARSIV_TANIMLAR, read again for every port.

#include "edocs/EFaturaEDMKayitlari.h"

#include <QSqlDatabase>
#include <QUrl>

#include <exception>
#include <functional>
#include <memory>

class QXmlStreamWriter;

namespace darvo::edocs {

struct EdmBaglantiAyarlari {
    QUrl adres;
    soap::SoapAdAlanlari adAlanlari;
    QString hostAdi;     // HOSTNAME of the request header
    QString urunIfadesi; // REASON of uploads and sends
    int baglantiZamanAsimiMs = 15000;
    int cevapZamanAsimiMs = 60000;
};

// Defaults of the settings columns that are empty.
inline const QString kVarsayilanHostAdi = QStringLiteral("darvo.com.tr");
inline const QString kVarsayilanUrunIfadesi = QStringLiteral("DARVO Ticari");

class EdmHatasi : public std::exception {
public:
    enum Tur {
        Ayar,           // no "Edm" row, no or a bad address: nothing was sent
        Guvenlik,       // an address the login must not go to: nothing was sent
        Baglanti,       // no connection: nothing was sent
        SonucBilinmiyor, // sent, but no answer came: the outcome is unknown
        Http,           // an HTTP status other than 200 without a fault
        Servis,         // the service's fault
        Cevap,          // an answer without what the operation reads
        Mesgul,         // a call of the same session is still waiting
    };
    EdmHatasi(Tur tur, QString mesaj) : m_tur(tur), m_mesaj(std::move(mesaj)), m_utf8(m_mesaj.toUtf8()) {}
    Tur tur() const { return m_tur; }
    const QString& mesaj() const { return m_mesaj; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    Tur m_tur;
    QString m_mesaj;
    QByteArray m_utf8;
};

// The "Edm" row's address and service settings through a bound query of its
// own. Throws EdmHatasi (Ayar) when there is no row or no address, and
// DatabaseError when the query fails.
EdmBaglantiAyarlari edmBaglantiAyarlari(const QSqlDatabase& db);

// A SOAP envelope around `istek` written as the element `eleman` in its
// record's namespace.
template <soap::Kayit R>
QByteArray soapZarfi(const R& istek, const QString& eleman, const soap::SoapAdAlanlari& a);

class EFaturaEDMPort {
public:
    explicit EFaturaEDMPort(EdmBaglantiAyarlari ayarlar);

    const EdmBaglantiAyarlari& ayarlar() const { return m_ayarlar; }

    edm::LoginResponse Login(const edm::LoginRequest& istek);
    edm::LogoutResponse Logout(const edm::LogoutRequest& istek);
    edm::LoadInvoiceResponse LoadInvoice(const edm::LoadInvoiceRequest& istek);
    edm::SendInvoiceResponse SendInvoice(const edm::SendInvoiceRequest& istek);
    edm::GetInvoiceResponse GetInvoice(const edm::GetInvoiceRequest& istek);
    edm::CheckUserResponse CheckUser(const edm::CheckUserRequest& istek);
    edm::GetInvoiceStatusResponse GetInvoiceStatus(const edm::GetInvoiceStatusRequest& istek);
    edm::CheckCounterResponse CheckCounter(const edm::CheckCounterRequest& istek);

private:
    // Posts the envelope and returns the body's response element `islem`Response.
    soap::XmlDugum cagir(const QString& islem, const QByteArray& zarf);
    template <class Cevap, class Istek>
    Cevap islem(const QString& ad, const Istek& istek, soap::XmlDugum* dugum = nullptr);

    EdmBaglantiAyarlari m_ayarlar;
};

// A port bound to the address of the "Edm" row, read now; throws EdmHatasi
// (Ayar) without sending anything when there is no such row or address.
std::unique_ptr<EFaturaEDMPort> GetEFaturaEDMPort(const QSqlDatabase& db);

namespace detail {
QByteArray zarfla(const std::function<void(QXmlStreamWriter&)>& govde, const soap::SoapAdAlanlari& a);
}

template <soap::Kayit R>
QByteArray soapZarfi(const R& istek, const QString& eleman, const soap::SoapAdAlanlari& a)
{
    return detail::zarfla([&](QXmlStreamWriter& w) { soap::kayitYaz(w, istek, eleman, true, a); }, a);
}

} // namespace darvo::edocs
