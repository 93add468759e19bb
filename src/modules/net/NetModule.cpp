// The network module: Qt Network, loaded the first time the program goes
// out to the network.

#include "modules/NetModule.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTcpSocket>
#include <QTimer>

#ifndef QT_NO_SSL
#include <QSslSocket>
#endif

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

namespace {

using namespace darvo::modules;

bool yerelAdres(const QString& host)
{
    if (host.compare(u"localhost", Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// The system's proxy for every address but this machine's own: a proxy
// cannot reach our loopback, and a workstation with a proxy set must still
// reach services that listen locally.
class SystemProxyFactory : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override
    {
        if (yerelAdres(query.peerHostName()))
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return systemProxyForQuery(query);
    }
};

// Shared by probe() and download(). The manager takes ownership of the factory. The redirect
// policy follows http to https but refuses to go from https down to http.
void prepareManager(QNetworkAccessManager& manager)
{
    manager.setProxyFactory(new SystemProxyFactory);
    manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

QNetworkRequest uncachedRequest(const QUrl& url, int timeoutMs)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Qt reads a transfer timeout of 0 as no timeout, so zero and negative values are raised to 1
    // ms. The limit counts time without progress, not the whole transfer, so a slow but steady
    // download can last longer.
    request.setTransferTimeout(std::max(timeoutMs, 1));
    return request;
}

// Waits for the reply in a local loop. Input to windows waits meanwhile, so
// a second click cannot start the same work again underneath.
void waitFor(QNetworkReply* reply)
{
    // A reply that has already finished will not emit finished again, and the loop below would
    // never end.
    if (reply->isFinished())
        return;
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// The attribute is unset when no HTTP answer came; the conversion then gives 0, which callers see
// as "no status".
int httpStatus(const QNetworkReply* reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

NetReachability reachability()
{
    try {
        // The instance is null until a backend is loaded, so the first call loads one. If that
        // fails, the next call tries again and this one reports Unknown.
        if (!QNetworkInformation::instance())
            QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
        const QNetworkInformation* info = QNetworkInformation::instance();
        if (!info || !info->supports(QNetworkInformation::Feature::Reachability))
            return NetReachability::Unknown;
        switch (info->reachability()) {
        case QNetworkInformation::Reachability::Unknown:
            return NetReachability::Unknown;
        case QNetworkInformation::Reachability::Disconnected:
            return NetReachability::Disconnected;
        // Any other level, such as Local, Site or Online, counts as connected; it does not promise
        // that a given server answers.
        default:
            return NetReachability::Connected;
        }
    } catch (...) {
        return NetReachability::Unknown;
    }
}

// Returns the HTTP status of a GET, after any redirects that were followed, or 0 if no answer
// came. A 404 is returned as 404, so the caller can tell a server that refuses from one that is
// absent.
int probe(const QUrl& url, int timeoutMs)
{
    try {
        QNetworkAccessManager manager;
        prepareManager(manager);
        QNetworkRequest request = uncachedRequest(url, timeoutMs);
        request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("InetURL:/1.0"));
        // Declared after the manager, so the reply is destroyed first, while its manager still
        // exists.
        std::unique_ptr<QNetworkReply> reply(manager.get(request));
        // Only the status matters; the page itself is thrown away as it comes.
        QNetworkReply* r = reply.get();
        QObject::connect(r, &QNetworkReply::readyRead, r, [r] { r->readAll(); });
        waitFor(r);
        return httpStatus(r);
    } catch (...) {
        return 0;
    }
}

bool download(const QUrl& url, const QString& file, QString* error, int timeoutMs)
{
    // Each failure leaves through here. The QSaveFile is then destroyed without a commit, which
    // discards the temporary file.
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    try {
        // The body goes to a temporary file beside the target, which takes
        // the target's name only once everything has arrived; until then the
        // target is untouched and a failure leaves no trace of the attempt.
        QSaveFile out(file);
        // Opened before the request is made, so a target that cannot be written costs no network
        // traffic.
        if (!out.open(QIODevice::WriteOnly))
            return fail(out.errorString());

        QNetworkAccessManager manager;
        prepareManager(manager);
        std::unique_ptr<QNetworkReply> owned(manager.get(uncachedRequest(url, timeoutMs)));
        QNetworkReply* reply = owned.get();
        std::optional<QString> writeError;
        // Moves what has arrived into the file, so the body is not gathered in memory. It runs on
        // each readyRead and once more after the wait, for data that came with the end.
        const auto store = [&] {
            if (!reply->isOpen())
                return; // aborted: nothing more to read
            const QByteArray chunk = reply->readAll();
            // A short write, as on a full disk, stops the transfer. Only the first such error is
            // kept.
            if (!writeError && out.write(chunk) != chunk.size()) {
                writeError = out.errorString();
                reply->abort();
            }
        };
        QObject::connect(reply, &QNetworkReply::readyRead, reply, store);
        waitFor(reply);
        store();
        // Everything needed from the reply is copied out before the reset below destroys it.
        const QNetworkReply::NetworkError netError = reply->error();
        const QString netErrorText = reply->errorString();
        const int status = httpStatus(reply);
        const bool http = url.scheme().startsWith(u"http", Qt::CaseInsensitive);
        owned.reset();

        // Must be tested before the network error: the abort in store() makes the reply report a
        // cancelled operation, which would hide the real cause.
        if (writeError)
            return fail(*writeError);
        if (netError != QNetworkReply::NoError)
            return fail(netErrorText);
        // Only http and https carry a status; for another scheme it would be 0 and fail here. 204
        // passes, while 304 does not.
        if (http && (status < 200 || status > 299))
            return fail(QStringLiteral("sunucu %1 ile yanıt verdi").arg(status));
        if (!out.commit())
            return fail(out.errorString());
        return true;
    } catch (const std::exception& e) {
        return fail(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return fail(QStringLiteral("beklenmeyen hata"));
    }
}

// Gets a small answer into memory. Here timeoutMs limits the whole exchange, unlike the idle limit
// in uncachedRequest(). On failure the error text is set and the body stays empty.
NetFetch fetch(const QUrl& url, int timeoutMs, qint64 maxBytes)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    // Set on the request itself, since this manager does not go through prepareManager().
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));

    QEventLoop loop;
    bool timedOut = false;
    bool tooLarge = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The flag is set before the abort, because the abort finishes the reply and so ends the loop.
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64) {
        // An answer of exactly maxBytes is still accepted; one byte more aborts it.
        if (received > maxBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    timer.start(timeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();

    NetFetch out;
    // Our own two reasons come first, since after an abort the reply reports only that it was
    // cancelled. Past those, an HTTP status other than 200 is an error, even 204; a reply with no
    // status attribute is accepted.
    if (timedOut)
        out.error = QStringLiteral("no answer within %1 ms from %2").arg(timeoutMs).arg(url.toString());
    else if (tooLarge)
        out.error = QStringLiteral("answer larger than %1 bytes from %2").arg(maxBytes).arg(url.toString());
    else if (reply->error() != QNetworkReply::NoError)
        out.error = reply->errorString();
    else if (const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
             status.isValid() && status.toInt() != 200)
        out.error = QStringLiteral("HTTP %1 from %2").arg(status.toInt()).arg(url.toString());
    else
        out.body = reply->readAll();
    return out;
}

// The parts of an answer read so far: the header ends at `basSonu`, the
// body is either Content-Length long, chunked, or runs to the close.
struct Ayristirici {
    // Stays -1 until the blank line after the header has been seen; govde() may be called only
    // after that.
    qsizetype basSonu = -1;
    int durum = 0;
    // -1 means that no Content-Length was given, which is different from a length of 0.
    qint64 uzunluk = -1;
    bool parcali = false;

    // Takes the whole answer received so far, not just the newest piece, and returns true once the
    // header is complete. Later calls return at once with the values already found.
    bool basliklar(const QByteArray& gelen)
    {
        if (basSonu >= 0)
            return true;
        const qsizetype son = gelen.indexOf("\r\n\r\n");
        if (son < 0)
            return false;
        // Skips the blank line itself. In "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello" the
        // mark is found at 34, so the body starts at 38.
        basSonu = son + 4;
        // Splitting at '\n' leaves a '\r' on the lines, which the trimming below removes.
        const QList<QByteArray> satirlar = gelen.left(son).split('\n');
        const QList<QByteArray> ilk = satirlar.value(0).trimmed().split(' ');
        // The second word of the status line. value() gives an empty array if it is missing, so
        // the status becomes 0.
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
        // Chunked is tested first, so it wins over a Content-Length in the same header. Decoding
        // starts afresh on each call.
        if (parcali) {
            QByteArray out;
            qsizetype i = 0;
            while (true) {
                const qsizetype satirSonu = ham.indexOf("\r\n", i);
                if (satirSonu < 0)
                    return std::nullopt;
                bool ok = false;
                // The size is hexadecimal and anything after ';' is an extension to ignore:
                // "1a;x=1" gives 26.
                const qint64 boy = ham.mid(i, satirSonu - i).split(';').value(0).trimmed().toLongLong(&ok, 16);
                // An unreadable size line gives nothing while the connection is open; after the
                // close, the chunks decoded so far are taken as the body.
                if (!ok)
                    return kapandi ? std::optional<QByteArray>(out) : std::nullopt;
                // A chunk of size 0 ends the body; trailer lines after it are not read.
                if (boy == 0)
                    return out;
                if (ham.size() < satirSonu + 2 + boy + 2)
                    return std::nullopt;
                out += ham.mid(satirSonu + 2, boy);
                // Steps over the size line, the data and the line end after it. For
                // "5\r\nhello\r\n0\r\n\r\n" the size line ends at 1, so the next chunk starts at 1
                // + 2 + 5 + 2 = 10, where the 0 ends the loop.
                i = satirSonu + 2 + boy + 2;
            }
        }
        // Bytes beyond the stated length are cut off. A body that is still short gives nothing,
        // even after the close, so a truncated answer is not taken for a whole one.
        if (uzunluk >= 0)
            return ham.size() >= uzunluk ? std::optional<QByteArray>(ham.left(uzunluk)) : std::nullopt;
        // With neither a length nor chunks, only the close marks the end of the body.
        return kapandi ? std::optional<QByteArray>(ham) : std::nullopt;
    }
};

// Folds Qt's codes into the module's own, with all the listed proxy failures as one. post() also
// hands on the raw number in socketCode, so the detail lost here is kept.
NetSocketError soketHatasi(QAbstractSocket::SocketError e)
{
    switch (e) {
    case QAbstractSocket::ConnectionRefusedError:
        return NetSocketError::ConnectionRefused;
    case QAbstractSocket::HostNotFoundError:
        return NetSocketError::HostNotFound;
    case QAbstractSocket::SslHandshakeFailedError:
        return NetSocketError::SslHandshakeFailed;
    case QAbstractSocket::ProxyConnectionRefusedError:
    case QAbstractSocket::ProxyConnectionClosedError:
    case QAbstractSocket::ProxyNotFoundError:
    case QAbstractSocket::ProxyConnectionTimeoutError:
    case QAbstractSocket::ProxyAuthenticationRequiredError:
    case QAbstractSocket::ProxyProtocolError:
        return NetSocketError::Proxy;
    case QAbstractSocket::NetworkError:
        return NetSocketError::Network;
    case QAbstractSocket::RemoteHostClosedError:
        return NetSocketError::RemoteHostClosed;
    case QAbstractSocket::UnknownSocketError:
        return NetSocketError::Unknown;
    default:
        return NetSocketError::Other;
    }
}

// Written on the socket rather than through QNetworkAccessManager, which
// opens a new connection and sends the request a second time when the
// server closes the first without an answer.
NetPostResult post(const NetPost& p)
{
    NetPostResult r;
#ifndef QT_NO_SSL
    QSslSocket soket;
#else
    if (p.secure) {
        // A build without TLS refuses a secure request before connecting, rather than sending it
        // in the clear.
        r.noTls = true;
        return r;
    }
    QTcpSocket soket;
#endif
    if (yerelAdres(p.host))
        soket.setProxy(QNetworkProxy::NoProxy);

    // The loop is the context of the connections below and is declared after the socket, so it is
    // destroyed first. Signals from the dying socket then no longer reach lambdas whose captured
    // locals are gone.
    QEventLoop dongu;
    QTimer sure;
    sure.setSingleShot(true);
    std::optional<QAbstractSocket::SocketError> hata;
    qint64 yazilacak = p.request.size();
    QByteArray gelen;
    Ayristirici ayr;
    std::optional<QByteArray> govde;

    auto baglandi = [&] {
        // From the first byte on the service may act on the request.
        r.sent = true;
        soket.write(p.request);
    };
#ifndef QT_NO_SSL
    // With TLS the request must wait for the encrypted signal; connected comes before the
    // handshake is done.
    if (p.secure)
        QObject::connect(&soket, &QSslSocket::encrypted, &dongu, baglandi);
    else
#endif
        QObject::connect(&soket, &QAbstractSocket::connected, &dongu, baglandi);
    // Counts down what is still to be written. A request of 3000 bytes written as 2000 and 1000
    // reaches 0 on the second signal, and only then does the timer restart with the answer's own
    // limit.
    QObject::connect(&soket, &QAbstractSocket::bytesWritten, &dongu, [&](qint64 n) {
        yazilacak -= n;
        if (yazilacak <= 0)
            sure.start(p.answerTimeoutMs);
    });
    QObject::connect(&soket, &QIODevice::readyRead, &dongu, [&] {
        gelen += soket.readAll();
        // The limit covers header and body together.
        if (gelen.size() > p.maxAnswer) {
            r.tooLarge = true;
            soket.abort();
            dongu.quit();
            return;
        }
        // Ends the wait as soon as the body is whole, so a server that keeps the connection open
        // does not hold us until the timeout.
        if (ayr.basliklar(gelen) && (govde = ayr.govde(gelen, false)))
            dongu.quit();
    });
    QObject::connect(&soket, &QAbstractSocket::disconnected, &dongu, [&] {
        r.closed = true;
        dongu.quit();
    });
    QObject::connect(&soket, &QAbstractSocket::errorOccurred, &dongu, [&](QAbstractSocket::SocketError e) {
        // A close by the server is a normal end for a body without a length, so it is noted in
        // closed and not as an error.
        if (e == QAbstractSocket::RemoteHostClosedError)
            r.closed = true;
        else
            hata = e;
        dongu.quit();
    });
    QObject::connect(&sure, &QTimer::timeout, &dongu, [&] {
        r.timedOut = true;
        soket.abort();
        dongu.quit();
    });

    // This first limit covers the connection, any TLS handshake and the sending, since the timer
    // restarts only when the request is fully written.
    sure.start(p.connectTimeoutMs);
#ifndef QT_NO_SSL
    if (p.secure) {
        // A certificate that fails verification ends the handshake, so encrypted is not emitted
        // and the request is not written.
        soket.setPeerVerifyMode(QSslSocket::VerifyPeer);
        soket.connectToHostEncrypted(p.host, p.port);
    } else
#endif
        soket.connectToHost(p.host, p.port);
    dongu.exec(QEventLoop::ExcludeUserInputEvents);
    sure.stop();
    // What arrived with the close.
    if (!govde && !r.tooLarge && soket.bytesAvailable() > 0)
        gelen += soket.readAll();
    // Parses once more, now telling govde() whether the connection has ended, so that a body
    // running to the close can be accepted.
    if (!govde && !r.tooLarge && ayr.basliklar(gelen))
        govde = ayr.govde(gelen, r.closed || hata.has_value());
    soket.abort();

    if (govde && !r.tooLarge) {
        r.answered = true;
        r.status = ayr.durum;
        r.body = *govde;
    }
    // Reported independently of the answer, so a result can hold both a body and an error.
    if (hata) {
        r.error = soketHatasi(*hata);
        r.socketCode = int(*hata);
    }
    return r;
}

// Filled by position; the order must match the fields of NetTable.
const NetTable table{NetTable::Version, &yerelAdres, &reachability, &probe, &download, &fetch, &post};

} // namespace

extern "C" Q_DECL_EXPORT const void* darvo_net_api()
{
    return &table;
}
