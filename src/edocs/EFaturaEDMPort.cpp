#include "edocs/EFaturaEDMPort.h"

#include "db/Errors.h"
#include "modules/Modules.h"
#include "modules/NetModule.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QXmlStreamWriter>

namespace darvo::edocs {

namespace {

const QString kSoapZarfi = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

// An answer larger than this is not one of the service's: the largest are
// the ten PDF files of a download.
constexpr qint64 kEnBuyukCevap = 64 * 1024 * 1024;

// The network module; thrown as a connection failure when it cannot be
// loaded, before anything is sent.
const modules::NetTable& ag()
{
    QString hata;
    const auto* net = modules::load<modules::NetTable>(QStringLiteral("E-Fatura entegratör bağlantısı"), &hata);
    if (!net)
        throw EdmHatasi(EdmHatasi::Baglanti, hata);
    return *net;
}

bool yerelMi(const QString& host)
{
    return ag().isLoopbackHost(host);
}

QString ayarMetni(const QSqlQuery& q, int i, const QString& varsayilan)
{
    const QString s = q.value(i).toString().trimmed();
    return s.isEmpty() ? varsayilan : s;
}

int saniyeMs(const QSqlQuery& q, int i, int varsayilanMs)
{
    bool ok = false;
    const int saniye = q.value(i).toInt(&ok);
    return ok && saniye > 0 ? saniye * 1000 : varsayilanMs;
}

QString agHatasi(const modules::NetPostResult& r, const QString& yer)
{
    using E = modules::NetSocketError;
    switch (r.error) {
    case E::ConnectionRefused:
        return QStringLiteral("Entegratöre bağlanılamadı: %1 bağlantıyı kabul etmedi.").arg(yer);
    case E::HostNotFound:
        return QStringLiteral("Entegratörün sunucusu bulunamadı: %1.").arg(yer);
    case E::SslHandshakeFailed:
        return QStringLiteral("Entegratörle güvenli bağlantı kurulamadı: %1 sunucusunun sertifikası doğrulanamadı.")
            .arg(yer);
    case E::Proxy:
        return QStringLiteral("Entegratöre bağlanılamadı: vekil sunucuya (proxy) ulaşılamadı.");
    case E::Network:
        return QStringLiteral("Entegratöre bağlanılamadı: ağ bağlantısı yok.");
    case E::None:
    case E::RemoteHostClosed:
        return QStringLiteral("Entegratör bağlantıyı kapattı: %1.").arg(yer);
    case E::Unknown:
    case E::Other:
        break;
    }
    return QStringLiteral("Entegratöre bağlanılamadı: %1 ile iletişim kurulamadı (soket hatası %2).")
        .arg(yer)
        .arg(r.socketCode);
}

// The first child element of the envelope's Body.
const soap::XmlDugum* govdeCocugu(const soap::XmlDugum& zarf)
{
    if (zarf.ad != QLatin1String("Envelope"))
        return nullptr;
    const soap::XmlDugum* govde = zarf.cocuk(QStringLiteral("Body"));
    if (!govde || govde->cocuklar.empty())
        return nullptr;
    return &govde->cocuklar.front();
}


struct HttpCevabi {
    int durum = 0;
    QByteArray govde;
};

// One POST over a connection of its own, closed after the answer, written
// by the network module on the socket: an upload or a send must go out
// once, never again by itself after a close without an answer.
HttpCevabi postGonder(const QUrl& url, const QString& islem, const QByteArray& zarf, const EdmBaglantiAyarlari& a)
{
    modules::NetPost p;
    p.secure = url.scheme().toLower() == QLatin1String("https");
    p.host = url.host();
    p.port = quint16(url.port(p.secure ? 443 : 80));
    QByteArray yol = url.path(QUrl::FullyEncoded).toLatin1();
    if (yol.isEmpty())
        yol = "/";
    if (url.hasQuery())
        yol += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    QByteArray hostBasligi = url.host(QUrl::FullyEncoded).toLatin1();
    if (url.port() > 0)
        hostBasligi += ':' + QByteArray::number(url.port());
    p.request = "POST " + yol + " HTTP/1.1\r\nHost: " + hostBasligi
        + "\r\nContent-Type: text/xml; charset=utf-8\r\nSOAPAction: \"" + islem.toUtf8()
        + "Request\"\r\nContent-Length: " + QByteArray::number(zarf.size())
        + "\r\nAccept: text/xml\r\nConnection: close\r\n\r\n" + zarf;
    p.connectTimeoutMs = a.baglantiZamanAsimiMs;
    p.answerTimeoutMs = a.cevapZamanAsimiMs;
    p.maxAnswer = kEnBuyukCevap;

    const modules::NetPostResult r = ag().post(p);
    if (r.noTls)
        throw EdmHatasi(EdmHatasi::Ayar, QStringLiteral("Bu kurulumda güvenli (https) bağlantı desteği yok."));
    const QString bilinmiyor =
        QStringLiteral(" İsteğin entegratörde işlenip işlenmediği bilinmiyor: yeniden göndermeden önce durumunu "
                       "sorgulayın.");
    if (r.tooLarge)
        throw EdmHatasi(EdmHatasi::Cevap, QStringLiteral("Entegratörün cevabı beklenenden çok büyük; okunmadı."));
    if (r.answered)
        return HttpCevabi{r.status, r.body};
    if (r.timedOut) {
        if (r.sent)
            throw EdmHatasi(EdmHatasi::SonucBilinmiyor,
                            QStringLiteral("Entegratör %1 saniye içinde cevap vermedi.")
                                    .arg(a.cevapZamanAsimiMs / 1000.0) +
                                bilinmiyor);
        throw EdmHatasi(EdmHatasi::Baglanti,
                        QStringLiteral("Entegratöre %1 saniye içinde bağlanılamadı (%2).")
                            .arg(a.baglantiZamanAsimiMs / 1000.0)
                            .arg(p.host));
    }
    using E = modules::NetSocketError;
    if (r.sent && (r.closed || r.error == E::Network || r.error == E::Unknown))
        throw EdmHatasi(EdmHatasi::SonucBilinmiyor,
                        QStringLiteral("Entegratör bağlantıyı cevap vermeden kapattı.") + bilinmiyor);
    throw EdmHatasi(EdmHatasi::Baglanti, agHatasi(r, p.host));
}

} // namespace

EdmBaglantiAyarlari edmBaglantiAyarlari(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral(
            "SELECT WEB_PORTAL_ADRESI, SOAP_SERVIS_NS, SOAP_ORTAK_NS, SOAP_GIB_NS, SOAP_HOSTNAME, "
            "SOAP_URUN_IFADESI, SOAP_BAGLANTI_SURESI, SOAP_CEVAP_SURESI "
            "FROM EFATURA_ARSIV_TANIMLAR WHERE ENTEGRATOR_ADI = ?")))
        throw DatabaseError(q.lastError());
    q.addBindValue(QStringLiteral("Edm"));
    if (!q.exec())
        throw DatabaseError(q.lastError());
    if (!q.next())
        throw EdmHatasi(EdmHatasi::Ayar,
                        QStringLiteral("E-Fatura entegratör tanımı (Edm) yok: E-Fatura Tanımları'nda girilmelidir."));
    EdmBaglantiAyarlari a;
    const QString adres = q.value(0).toString().trimmed();
    if (adres.isEmpty())
        throw EdmHatasi(EdmHatasi::Ayar,
                        QStringLiteral("E-Fatura servis adresi (Web Portal Fatura Adresi) girilmemiş."));
    a.adres = QUrl(adres, QUrl::StrictMode);
    const soap::SoapAdAlanlari varsayilan;
    a.adAlanlari.servis = ayarMetni(q, 1, varsayilan.servis);
    a.adAlanlari.ortak = ayarMetni(q, 2, varsayilan.ortak);
    a.adAlanlari.gib = ayarMetni(q, 3, varsayilan.gib);
    a.hostAdi = ayarMetni(q, 4, kVarsayilanHostAdi);
    a.urunIfadesi = ayarMetni(q, 5, kVarsayilanUrunIfadesi);
    a.baglantiZamanAsimiMs = saniyeMs(q, 6, 15000);
    a.cevapZamanAsimiMs = saniyeMs(q, 7, 60000);
    return a;
}

std::unique_ptr<EFaturaEDMPort> GetEFaturaEDMPort(const QSqlDatabase& db)
{
    return std::make_unique<EFaturaEDMPort>(edmBaglantiAyarlari(db));
}

namespace detail {

QByteArray zarfla(const std::function<void(QXmlStreamWriter&)>& govde, const soap::SoapAdAlanlari& a)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeNamespace(kSoapZarfi, QStringLiteral("soapenv"));
    w.writeNamespace(a.servis, QStringLiteral("tns"));
    w.writeStartElement(kSoapZarfi, QStringLiteral("Envelope"));
    w.writeStartElement(kSoapZarfi, QStringLiteral("Body"));
    govde(w);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

} // namespace detail

EFaturaEDMPort::EFaturaEDMPort(EdmBaglantiAyarlari ayarlar) : m_ayarlar(std::move(ayarlar)) {}

soap::XmlDugum EFaturaEDMPort::cagir(const QString& islem, const QByteArray& zarf)
{
    const QUrl& url = m_ayarlar.adres;
    if (!url.isValid() || url.host().isEmpty())
        throw EdmHatasi(EdmHatasi::Ayar, QStringLiteral("E-Fatura servis adresi geçersiz: %1")
                                             .arg(url.toString(QUrl::RemoveUserInfo)));
    const QString sema = url.scheme().toLower();
    if (sema == QLatin1String("http")) {
        // The service account's password and the session travel in the
        // body: never in clear text over the network.
        if (!yerelMi(url.host()))
            throw EdmHatasi(EdmHatasi::Guvenlik,
                            QStringLiteral("E-Fatura servis adresi \"https://\" ile başlamalı: şifresiz (http) "
                                           "bağlantı ile entegratöre bağlanılmaz."));
    } else if (sema != QLatin1String("https")) {
        throw EdmHatasi(EdmHatasi::Ayar,
                        QStringLiteral("E-Fatura servis adresi \"https://\" ile başlamalı: %1")
                            .arg(url.toString(QUrl::RemoveUserInfo)));
    }

    const HttpCevabi http = postGonder(url, islem, zarf, m_ayarlar);
    const int httpDurumu = http.durum;
    const QByteArray& govde = http.govde;
    QString ayristirmaHatasi;
    const std::optional<soap::XmlDugum> kok = soap::xmlOku(govde, &ayristirmaHatasi);
    const soap::XmlDugum* cocuk = kok ? govdeCocugu(*kok) : nullptr;
    if (cocuk && cocuk->ad == QLatin1String("Fault")) {
        const soap::XmlDugum* metin = cocuk->cocuk(QStringLiteral("faultstring"));
        const QString hata = metin ? metin->metin.trimmed() : QString();
        throw EdmHatasi(EdmHatasi::Servis,
                        hata.isEmpty() ? QStringLiteral("Entegratör isteği açıklamasız bir hatayla reddetti.")
                                       : hata);
    }
    if (httpDurumu != 200)
        throw EdmHatasi(EdmHatasi::Http,
                        QStringLiteral("Entegratör isteği HTTP %1 durumuyla geri çevirdi (%2).").arg(httpDurumu).arg(islem));
    const QString beklenen = islem + QStringLiteral("Response");
    if (!cocuk)
        throw EdmHatasi(EdmHatasi::Cevap,
                        QStringLiteral("Entegratörün cevabı okunamadı: SOAP zarfı değil (%1).").arg(islem));
    if (cocuk->ad != beklenen)
        throw EdmHatasi(EdmHatasi::Cevap,
                        QStringLiteral("Entegratörün cevabında %1 yok (gelen: %2).").arg(beklenen, cocuk->ad));
    return *cocuk;
}

template <class Cevap, class Istek>
Cevap EFaturaEDMPort::islem(const QString& ad, const Istek& istek, soap::XmlDugum* dugum)
{
    const QByteArray zarf = soapZarfi(istek, ad + QStringLiteral("Request"), m_ayarlar.adAlanlari);
    const soap::XmlDugum d = cagir(ad, zarf);
    Cevap c;
    soap::kayitOku(d, c);
    if (dugum)
        *dugum = d;
    return c;
}

edm::LoginResponse EFaturaEDMPort::Login(const edm::LoginRequest& istek)
{
    auto c = islem<edm::LoginResponse>(QStringLiteral("Login"), istek);
    // An empty session is no login.
    if (!c.SESSION_ID.var || c.SESSION_ID.deger.trimmed().isEmpty())
        throw EdmHatasi(EdmHatasi::Cevap, QStringLiteral("Entegratörün oturum cevabında oturum numarası yok."));
    return c;
}

edm::LogoutResponse EFaturaEDMPort::Logout(const edm::LogoutRequest& istek)
{
    return islem<edm::LogoutResponse>(QStringLiteral("Logout"), istek);
}

edm::LoadInvoiceResponse EFaturaEDMPort::LoadInvoice(const edm::LoadInvoiceRequest& istek)
{
    return islem<edm::LoadInvoiceResponse>(QStringLiteral("LoadInvoice"), istek);
}

edm::SendInvoiceResponse EFaturaEDMPort::SendInvoice(const edm::SendInvoiceRequest& istek)
{
    return islem<edm::SendInvoiceResponse>(QStringLiteral("SendInvoice"), istek);
}

edm::GetInvoiceResponse EFaturaEDMPort::GetInvoice(const edm::GetInvoiceRequest& istek)
{
    return islem<edm::GetInvoiceResponse>(QStringLiteral("GetInvoice"), istek);
}

edm::CheckUserResponse EFaturaEDMPort::CheckUser(const edm::CheckUserRequest& istek)
{
    return islem<edm::CheckUserResponse>(QStringLiteral("CheckUser"), istek);
}

edm::GetInvoiceStatusResponse EFaturaEDMPort::GetInvoiceStatus(const edm::GetInvoiceStatusRequest& istek)
{
    auto c = islem<edm::GetInvoiceStatusResponse>(QStringLiteral("GetInvoiceStatus"), istek);
    if (!c.INVOICE_STATUS)
        throw EdmHatasi(EdmHatasi::Cevap, QStringLiteral("Entegratörün durum cevabında INVOICE_STATUS yok."));
    return c;
}

edm::CheckCounterResponse EFaturaEDMPort::CheckCounter(const edm::CheckCounterRequest& istek)
{
    soap::XmlDugum d;
    auto c = islem<edm::CheckCounterResponse>(QStringLiteral("CheckCounter"), istek, &d);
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
