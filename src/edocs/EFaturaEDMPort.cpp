#include "edocs/EFaturaEDMPort.h"

#include "db/Errors.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QXmlStreamWriter>

#ifndef QT_NO_SSL
#include <QSslSocket>
#endif

namespace darvo::edocs {

namespace {

const QString kSoapZarfi = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

// An answer larger than this is not one of the service's: the largest are
// the ten PDF files of a download.
constexpr qint64 kEnBuyukCevap = 64 * 1024 * 1024;

bool yerelMi(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress adres(host);
    return !adres.isNull() && adres.isLoopback();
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

QString agHatasi(QAbstractSocket::SocketError e, const QString& yer)
{
    switch (e) {
    case QAbstractSocket::ConnectionRefusedError:
        return QStringLiteral("Entegratöre bağlanılamadı: %1 bağlantıyı kabul etmedi.").arg(yer);
    case QAbstractSocket::HostNotFoundError:
        return QStringLiteral("Entegratörün sunucusu bulunamadı: %1.").arg(yer);
    case QAbstractSocket::SslHandshakeFailedError:
        return QStringLiteral("Entegratörle güvenli bağlantı kurulamadı: %1 sunucusunun sertifikası doğrulanamadı.")
            .arg(yer);
    case QAbstractSocket::ProxyConnectionRefusedError:
    case QAbstractSocket::ProxyConnectionClosedError:
    case QAbstractSocket::ProxyNotFoundError:
    case QAbstractSocket::ProxyConnectionTimeoutError:
    case QAbstractSocket::ProxyAuthenticationRequiredError:
    case QAbstractSocket::ProxyProtocolError:
        return QStringLiteral("Entegratöre bağlanılamadı: vekil sunucuya (proxy) ulaşılamadı.");
    case QAbstractSocket::NetworkError:
        return QStringLiteral("Entegratöre bağlanılamadı: ağ bağlantısı yok.");
    case QAbstractSocket::RemoteHostClosedError:
        return QStringLiteral("Entegratör bağlantıyı kapattı: %1.").arg(yer);
    default:
        return QStringLiteral("Entegratöre bağlanılamadı: %1 ile iletişim kurulamadı (soket hatası %2).")
            .arg(yer)
            .arg(int(e));
    }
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

// The parts of an answer read so far: the header ends at `basSonu`, the
// body is either Content-Length long, chunked, or runs to the close.
struct Ayristirici {
    qsizetype basSonu = -1;
    int durum = 0;
    qint64 uzunluk = -1;
    bool parcali = false;

    bool basliklar(const QByteArray& gelen)
    {
        if (basSonu >= 0)
            return true;
        const qsizetype son = gelen.indexOf("\r\n\r\n");
        if (son < 0)
            return false;
        basSonu = son + 4;
        const QList<QByteArray> satirlar = gelen.left(son).split('\n');
        const QList<QByteArray> ilk = satirlar.value(0).trimmed().split(' ');
        durum = ilk.value(1).toInt();
        for (const QByteArray& satir : satirlar.mid(1)) {
            const qsizetype iki = satir.indexOf(':');
            const QByteArray ad = satir.left(iki).trimmed().toLower();
            const QByteArray deger = satir.mid(iki + 1).trimmed().toLower();
            if (ad == "content-length")
                uzunluk = deger.toLongLong();
            else if (ad == "transfer-encoding" && deger.contains("chunked"))
                parcali = true;
        }
        return true;
    }

    // The body when it is whole; nothing while more must come.
    std::optional<QByteArray> govde(const QByteArray& gelen, bool kapandi) const
    {
        const QByteArray ham = gelen.mid(basSonu);
        if (parcali) {
            QByteArray out;
            qsizetype i = 0;
            while (true) {
                const qsizetype satirSonu = ham.indexOf("\r\n", i);
                if (satirSonu < 0)
                    return std::nullopt;
                bool ok = false;
                const qint64 boy = ham.mid(i, satirSonu - i).split(';').value(0).trimmed().toLongLong(&ok, 16);
                if (!ok)
                    return kapandi ? std::optional<QByteArray>(out) : std::nullopt;
                if (boy == 0)
                    return out;
                if (ham.size() < satirSonu + 2 + boy + 2)
                    return std::nullopt;
                out += ham.mid(satirSonu + 2, boy);
                i = satirSonu + 2 + boy + 2;
            }
        }
        if (uzunluk >= 0)
            return ham.size() >= uzunluk ? std::optional<QByteArray>(ham.left(uzunluk)) : std::nullopt;
        return kapandi ? std::optional<QByteArray>(ham) : std::nullopt;
    }
};

// One POST over a connection of its own, closed after the answer. Written
// on the socket rather than through QNetworkAccessManager, which opens a
// new connection and sends the request a second time when the server closes
// the first without an answer: an upload or a send must go out once.
HttpCevabi postGonder(const QUrl& url, const QString& islem, const QByteArray& zarf, const EdmBaglantiAyarlari& a)
{
    const bool https = url.scheme().toLower() == QLatin1String("https");
    const QString host = url.host();
    const quint16 port = quint16(url.port(https ? 443 : 80));
    QByteArray yol = url.path(QUrl::FullyEncoded).toLatin1();
    if (yol.isEmpty())
        yol = "/";
    if (url.hasQuery())
        yol += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    QByteArray hostBasligi = url.host(QUrl::FullyEncoded).toLatin1();
    if (url.port() > 0)
        hostBasligi += ':' + QByteArray::number(url.port());
    const QByteArray istek = "POST " + yol + " HTTP/1.1\r\nHost: " + hostBasligi
        + "\r\nContent-Type: text/xml; charset=utf-8\r\nSOAPAction: \"" + islem.toUtf8()
        + "Request\"\r\nContent-Length: " + QByteArray::number(zarf.size())
        + "\r\nAccept: text/xml\r\nConnection: close\r\n\r\n" + zarf;

#ifndef QT_NO_SSL
    QSslSocket soket;
#else
    if (https)
        throw EdmHatasi(EdmHatasi::Ayar, QStringLiteral("Bu kurulumda güvenli (https) bağlantı desteği yok."));
    QTcpSocket soket;
#endif
    if (yerelMi(host))
        soket.setProxy(QNetworkProxy::NoProxy);

    QEventLoop dongu;
    QTimer sure;
    sure.setSingleShot(true);
    bool gitti = false;
    bool zamanAsimi = false;
    bool kapandi = false;
    bool cokBuyuk = false;
    std::optional<QAbstractSocket::SocketError> hata;
    qint64 yazilacak = istek.size();
    QByteArray gelen;
    Ayristirici ayr;
    std::optional<QByteArray> govde;

    auto baglandi = [&] {
        // From the first byte on the service may act on the request.
        gitti = true;
        soket.write(istek);
    };
#ifndef QT_NO_SSL
    if (https)
        QObject::connect(&soket, &QSslSocket::encrypted, &dongu, baglandi);
    else
#endif
        QObject::connect(&soket, &QAbstractSocket::connected, &dongu, baglandi);
    QObject::connect(&soket, &QAbstractSocket::bytesWritten, &dongu, [&](qint64 n) {
        yazilacak -= n;
        if (yazilacak <= 0)
            sure.start(a.cevapZamanAsimiMs);
    });
    QObject::connect(&soket, &QIODevice::readyRead, &dongu, [&] {
        gelen += soket.readAll();
        if (gelen.size() > kEnBuyukCevap) {
            cokBuyuk = true;
            soket.abort();
            dongu.quit();
            return;
        }
        if (ayr.basliklar(gelen) && (govde = ayr.govde(gelen, false)))
            dongu.quit();
    });
    QObject::connect(&soket, &QAbstractSocket::disconnected, &dongu, [&] {
        kapandi = true;
        dongu.quit();
    });
    QObject::connect(&soket, &QAbstractSocket::errorOccurred, &dongu, [&](QAbstractSocket::SocketError e) {
        if (e == QAbstractSocket::RemoteHostClosedError) {
            kapandi = true;
        } else {
            hata = e;
        }
        dongu.quit();
    });
    QObject::connect(&sure, &QTimer::timeout, &dongu, [&] {
        zamanAsimi = true;
        soket.abort();
        dongu.quit();
    });

    sure.start(a.baglantiZamanAsimiMs);
#ifndef QT_NO_SSL
    if (https) {
        soket.setPeerVerifyMode(QSslSocket::VerifyPeer);
        soket.connectToHostEncrypted(host, port);
    } else
#endif
        soket.connectToHost(host, port);
    dongu.exec(QEventLoop::ExcludeUserInputEvents);
    sure.stop();
    // What arrived with the close.
    if (!govde && soket.bytesAvailable() > 0)
        gelen += soket.readAll();
    if (!govde && ayr.basliklar(gelen))
        govde = ayr.govde(gelen, kapandi || hata.has_value());
    soket.abort();

    const QString bilinmiyor =
        QStringLiteral(" İsteğin entegratörde işlenip işlenmediği bilinmiyor: yeniden göndermeden önce durumunu "
                       "sorgulayın.");
    if (cokBuyuk)
        throw EdmHatasi(EdmHatasi::Cevap, QStringLiteral("Entegratörün cevabı beklenenden çok büyük; okunmadı."));
    if (govde)
        return HttpCevabi{ayr.durum, *govde};
    if (zamanAsimi) {
        if (gitti)
            throw EdmHatasi(EdmHatasi::SonucBilinmiyor,
                            QStringLiteral("Entegratör %1 saniye içinde cevap vermedi.")
                                    .arg(a.cevapZamanAsimiMs / 1000.0) +
                                bilinmiyor);
        throw EdmHatasi(EdmHatasi::Baglanti,
                        QStringLiteral("Entegratöre %1 saniye içinde bağlanılamadı (%2).")
                            .arg(a.baglantiZamanAsimiMs / 1000.0)
                            .arg(host));
    }
    if (gitti && (kapandi || hata == QAbstractSocket::NetworkError || hata == QAbstractSocket::UnknownSocketError))
        throw EdmHatasi(EdmHatasi::SonucBilinmiyor,
                        QStringLiteral("Entegratör bağlantıyı cevap vermeden kapattı.") + bilinmiyor);
    throw EdmHatasi(EdmHatasi::Baglanti, agHatasi(hata.value_or(QAbstractSocket::RemoteHostClosedError), host));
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
