#pragma once
// The transport both integrator ports run on: SOAP 1.1 over HTTP POST. Each
// call posts one request element inside a SOAP envelope (text/xml;
// charset=utf-8, the operation's SOAPAction) and reads the response element
// back by its local name. Calls are synchronous: the network module waits,
// with connect and reply time-outs, until the answer comes.
//
// A port is data: the settings column that holds its address and the table
// of its operations (operation, SOAPAction, request and response element).
// The e-invoice port (EFaturaEDMPort) and the e-dispatch port
// (EIrsaliyeEDMPort) are two such tables over this one transport.
//
// Every failure is thrown as EdmHatasi with a Turkish message saying what
// failed. Nothing is retried: a time-out after the request went out is
// reported as "outcome unknown", because uploads and sends are not safe to
// repeat blindly; the caller asks for the status first.
//
// The address is https, with the certificate verified: the service
// account's password and the session travel in the body, so a plain http
// address is refused, whatever host it names, before anything is sent
// (and the settings never keep one). Settings come from the "Edm" row of
// EFATURA_ARSIV_TANIMLAR, read again for every port.

#include "edocs/EdmOrtakKayitlari.h"
#include "edocs/SoapKayit.h"

#include <QSqlDatabase>
#include <QUrl>

#include <exception>
#include <functional>
#include <span>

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

// One operation of a port as it goes over the wire.
struct EdmIslemi {
    QString islem;        // the operation ("SendDespatchUblResponse")
    QString soapAction;   // the SOAPAction header, without quotes
    QString istekElemani; // the body's element ("SendDespatchResponseRequest")
    QString cevapElemani; // the answer's element ("SendDespatchResponseResponse")

    // An operation whose action and elements are named after it: action and
    // request "<islem>Request", answer "<islem>Response".
    static EdmIslemi adiyla(const QString& islem)
    {
        return {islem, islem + QStringLiteral("Request"), islem + QStringLiteral("Request"),
                islem + QStringLiteral("Response")};
    }
};

// A port: where its address is kept, how its messages name it, and its
// operations.
struct EdmPortTanimi {
    QString adresSutunu;  // column of EFATURA_ARSIV_TANIMLAR ("WEB_PORTAL_ADRESI")
    QString belgeAdi;     // the document in messages ("E-Fatura", "E-İrsaliye")
    QString adresEtiketi; // the address field's caption on the settings form
    std::span<const EdmIslemi> islemler;

    // The row of operation `islem`; throws std::logic_error for a name the
    // port does not have.
    const EdmIslemi& islemi(const QString& islem) const;
};

// Why `adres` cannot be the service address of the port of `belgeAdi`
// ("E-Fatura", "E-İrsaliye"): not https, or no host to go to. Empty when it
// can. The settings are saved, and every call is made, only with one that can.
QString integratorAddressProblem(const QString& adres, const QString& belgeAdi);

// The "Edm" row's address (the port's column) and service settings through
// a bound query of its own. Throws EdmHatasi (Ayar) when there is no row or
// no address, and DatabaseError when the query fails.
EdmBaglantiAyarlari edmBaglantiAyarlari(const QSqlDatabase& db, const EdmPortTanimi& port);

// A login answer without a session id is no login: throws EdmHatasi (Cevap).
void oturumNumarasiniDenetle(const edm_ortak::LoginResponse& cevap);

namespace detail {
QByteArray zarfla(const std::function<void(QXmlStreamWriter&)>& govde, const soap::SoapAdAlanlari& a);
}

// A SOAP envelope around `istek` written as the element `eleman` in its
// record's namespace.
template <soap::Kayit R>
QByteArray soapZarfi(const R& istek, const QString& eleman, const soap::SoapAdAlanlari& a)
{
    return detail::zarfla([&](QXmlStreamWriter& w) { soap::kayitYaz(w, istek, eleman, true, a); }, a);
}

// Posts the operations of one port to its address.
class EdmTasima {
public:
    EdmTasima(const EdmPortTanimi& port, EdmBaglantiAyarlari ayarlar);

    const EdmBaglantiAyarlari& ayarlar() const { return m_ayarlar; }
    const EdmPortTanimi& port() const { return m_port; }

    // Sends `istek` as operation `islem` and reads the answer into `Cevap`;
    // the answer's element itself in `dugum` when asked.
    template <soap::Kayit Cevap, soap::Kayit Istek>
    Cevap cagir(const QString& islem, const Istek& istek, soap::XmlDugum* dugum = nullptr)
    {
        const EdmIslemi& i = m_port.islemi(islem);
        const soap::XmlDugum d = gonder(i, soapZarfi(istek, i.istekElemani, m_ayarlar.adAlanlari));
        Cevap c;
        soap::kayitOku(d, c);
        if (dugum)
            *dugum = d;
        return c;
    }

    // Posts the envelope and returns the body's response element.
    soap::XmlDugum gonder(const EdmIslemi& islem, const QByteArray& zarf);

private:
    const EdmPortTanimi& m_port;
    EdmBaglantiAyarlari m_ayarlar;
};

} // namespace darvo::edocs
