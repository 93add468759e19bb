#pragma once
// A fake of the integrator's SOAP service on loopback for the e-invoice port
// and session tests, over TLS as the program only speaks to an integrator:
// its certificate (127.0.0.1 and localhost, made for these tests alone) is
// added to the trusted ones of the test program, so the program's own
// verification accepts it and nothing in the program knows of the fake. It
// takes POSTs, records each request (path, SOAPAction,
// content type, body and the local name of the body's child), and answers
// from the recorded response files (<Operation>Response.xml of a folder) or
// from a scripted failure for one request element. Runs in the test's
// thread: the call's own wait serves it.

#include <QDir>
#include <QFile>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace darvo::test {

class FakeIntegrator {
public:
    struct Istek {
        QByteArray yol;
        QByteArray soapAction;
        QByteArray contentType;
        QByteArray govde;
        QString eleman; // local name of the body's child ("LoginRequest")
    };
    struct Cevap {
        enum Tur {
            Dosya,  // the recorded file of the operation, or `govde` when given
            Govde,  // `govde` with HTTP `durum`
            Hata500, // a SOAP fault with `hata` as faultstring, HTTP 500
            Bos500, // HTTP 500 with an empty body
            Bos404, // HTTP 404 with an empty body
            Kapat,  // the connection closed without an answer
            Gec,    // the recorded answer after `gecikmeMs`
        };
        Tur tur = Dosya;
        QByteArray govde;
        int durum = 200;
        QString hata;
        int gecikmeMs = 0;
    };

    explicit FakeIntegrator(QString cevapKlasoru) : m_klasor(std::move(cevapKlasoru))
    {
        m_sunucu.setSslConfiguration(sunucuAyari());
        if (!m_sunucu.listen(QHostAddress::LocalHost, 0))
            ADD_FAILURE() << "cannot listen: " << m_sunucu.errorString().toStdString();
        QObject::connect(&m_sunucu, &QTcpServer::pendingConnectionAvailable, [this] { kabul(); });
    }

    QString adres() const { return QStringLiteral("https://127.0.0.1:%1/efatura").arg(m_port()); }
    // Scripts the answer to every following request element `eleman`.
    void cevapla(const QString& eleman, Cevap c) { m_senaryo.insert(eleman, std::move(c)); }
    void sifirla() { m_senaryo.clear(); }
    // Answers from the recorded files of another folder (a test program
    // that has none of its own uses the e-document tests').
    void cevapKlasoru(QString klasor) { m_klasor = std::move(klasor); }
    const std::vector<Istek>& istekler() const { return m_istekler; }
    void kapat() { m_sunucu.close(); }

    // A SOAP 1.1 fault envelope.
    static QByteArray fault(const QString& metin)
    {
        return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                                 "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                                 "<soap:Fault><faultcode>soap:Server</faultcode><faultstring>")
            + metin.toHtmlEscaped().toUtf8()
            + QByteArrayLiteral("</faultstring><detail><ns2:RequestFault xmlns:ns2=\"http://schemas.i2i.com/ei/wsdl\">"
                                "<INTL_TXN_ID>0</INTL_TXN_ID><ERROR_CODE>2005</ERROR_CODE></ns2:RequestFault>"
                                "</detail></soap:Fault></soap:Body></soap:Envelope>");
    }
    // A response element inside an envelope.
    static QByteArray zarf(const QByteArray& icerik)
    {
        return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                                 "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>")
            + icerik + QByteArrayLiteral("</soap:Body></soap:Envelope>");
    }

private:
    quint16 m_port() const { return m_sunucu.serverPort(); }

    // A self-signed certificate for 127.0.0.1 and localhost, valid for a
    // century, and its key: the fake's alone.
    static QByteArray sertifika()
    {
        return QByteArrayLiteral(
            "-----BEGIN CERTIFICATE-----\n"
            "MIIBmzCCAUGgAwIBAgIUTgB3mOaYnxhSNAN8OSisaX8Eid0wCgYIKoZIzj0EAwIw\n"
            "FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIxODExMDU1OFoYDzIxMjYxMTI0\n"
            "MTEwNTU4WjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO\n"
            "PQMBBwNCAARYX4eg3E8A1PZ3OztKnVhFpI8Vprw7xKRHremsZPY2B3dmT5PpeA6M\n"
            "/QRSlBRQtPu8TRhPiqaYWpGX6f+yM/PJo28wbTAdBgNVHQ4EFgQUeiGAVIPLQW4s\n"
            "xQVT33xycRog+SEwHwYDVR0jBBgwFoAUeiGAVIPLQW4sxQVT33xycRog+SEwGgYD\n"
            "VR0RBBMwEYcEfwAAAYIJbG9jYWxob3N0MA8GA1UdEwEB/wQFMAMBAf8wCgYIKoZI\n"
            "zj0EAwIDSAAwRQIhAPmJ/ewZGpCKiPshGen4TOXBkvBI1ps6FCOAeirCZ9jkAiBl\n"
            "J+c6qem/+JIiTYi5dg52V3cIxt9RA0heFenEW9R9jA==\n"
            "-----END CERTIFICATE-----\n");
    }
    static QByteArray anahtar()
    {
        return QByteArrayLiteral(
            "-----BEGIN PRIVATE KEY-----\n"
            "MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgIgmPOx7ARFodLmBK\n"
            "n5CExE28rUUmHf/Nj6CE2n5LApihRANCAARYX4eg3E8A1PZ3OztKnVhFpI8Vprw7\n"
            "xKRHremsZPY2B3dmT5PpeA6M/QRSlBRQtPu8TRhPiqaYWpGX6f+yM/PJ\n"
            "-----END PRIVATE KEY-----\n");
    }
    // The server's side; the first fake of the program also makes its
    // certificate one the program's connections trust.
    static QSslConfiguration sunucuAyari()
    {
        const QSslCertificate sertifikasi(sertifika(), QSsl::Pem);
        static const bool guvenilir = [&] {
            QSslConfiguration varsayilan = QSslConfiguration::defaultConfiguration();
            varsayilan.addCaCertificate(sertifikasi);
            QSslConfiguration::setDefaultConfiguration(varsayilan);
            return true;
        }();
        (void)guvenilir;
        QSslConfiguration ayar = QSslConfiguration::defaultConfiguration();
        ayar.setLocalCertificate(sertifikasi);
        ayar.setPrivateKey(QSslKey(anahtar(), QSsl::Ec, QSsl::Pem));
        ayar.setPeerVerifyMode(QSslSocket::VerifyNone);
        return ayar;
    }

    static QString govdeCocugu(const QByteArray& xml)
    {
        QXmlStreamReader r(xml);
        bool govdede = false;
        while (!r.atEnd()) {
            r.readNext();
            if (!r.isStartElement())
                continue;
            if (govdede)
                return r.name().toString();
            if (r.name() == QLatin1String("Body"))
                govdede = true;
        }
        return {};
    }

    void kabul()
    {
        while (QTcpSocket* soket = m_sunucu.nextPendingConnection()) {
            auto tampon = std::make_shared<QByteArray>();
            QObject::connect(soket, &QTcpSocket::readyRead, soket, [this, soket, tampon] {
                tampon->append(soket->readAll());
                const qsizetype son = tampon->indexOf("\r\n\r\n");
                if (son < 0)
                    return;
                const QList<QByteArray> satirlar = tampon->left(son).split('\n');
                Istek istek;
                istek.yol = satirlar.value(0).split(' ').value(1);
                qsizetype uzunluk = 0;
                for (const QByteArray& s : satirlar.mid(1)) {
                    const qsizetype iki = s.indexOf(':');
                    const QByteArray ad = s.left(iki).trimmed().toLower();
                    const QByteArray deger = s.mid(iki + 1).trimmed();
                    if (ad == "content-length")
                        uzunluk = deger.toLongLong();
                    else if (ad == "soapaction")
                        istek.soapAction = deger;
                    else if (ad == "content-type")
                        istek.contentType = deger;
                }
                if (tampon->size() < son + 4 + uzunluk)
                    return;
                istek.govde = tampon->mid(son + 4, uzunluk);
                tampon->clear();
                istek.eleman = govdeCocugu(istek.govde);
                m_istekler.push_back(istek);
                cevapVer(soket, istek.eleman);
            });
            QObject::connect(soket, &QTcpSocket::disconnected, soket, &QObject::deleteLater);
        }
    }

    QByteArray dosya(const QString& eleman) const
    {
        QString ad = eleman;
        ad.replace(QStringLiteral("Request"), QStringLiteral("Response"));
        QFile f(QDir(m_klasor).filePath(ad + QStringLiteral(".xml")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll();
    }

    static void yaz(QTcpSocket* soket, int durum, const QByteArray& govde)
    {
        const QByteArray metin = durum == 200 ? "OK" : durum == 404 ? "Not Found" : "Internal Server Error";
        soket->write("HTTP/1.1 " + QByteArray::number(durum) + ' ' + metin
                     + "\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: "
                     + QByteArray::number(govde.size()) + "\r\nConnection: close\r\n\r\n" + govde);
        soket->disconnectFromHost();
    }

    void cevapVer(QTcpSocket* soket, const QString& eleman)
    {
        const Cevap c = m_senaryo.value(eleman, Cevap{});
        switch (c.tur) {
        case Cevap::Dosya: {
            const QByteArray govde = c.govde.isEmpty() ? dosya(eleman) : c.govde;
            if (govde.isEmpty())
                yaz(soket, 500, fault(QStringLiteral("Bilinmeyen istek: ") + eleman));
            else
                yaz(soket, 200, govde);
            return;
        }
        case Cevap::Govde:
            yaz(soket, c.durum, c.govde);
            return;
        case Cevap::Hata500:
            yaz(soket, 500, fault(c.hata));
            return;
        case Cevap::Bos500:
            yaz(soket, 500, {});
            return;
        case Cevap::Bos404:
            yaz(soket, 404, {});
            return;
        case Cevap::Kapat:
            soket->abort();
            return;
        case Cevap::Gec: {
            QPointer<QTcpSocket> p(soket);
            const QByteArray govde = dosya(eleman);
            QTimer::singleShot(c.gecikmeMs, soket, [p, govde] {
                if (p && p->state() == QAbstractSocket::ConnectedState)
                    yaz(p, 200, govde);
            });
            return;
        }
        }
    }

    QSslServer m_sunucu;
    QString m_klasor;
    QHash<QString, Cevap> m_senaryo;
    std::vector<Istek> m_istekler;
};

} // namespace darvo::test
