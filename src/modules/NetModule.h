#pragma once
// The network module (Qt Network, and under it the system's Kerberos,
// proxy and, once a secure connection is made, TLS libraries): the
// internet probe and downloads (core/Network.h), the central bank's rate
// list (shell/CentralBankRates.h) and the integrator's SOAP port
// (edocs/EFaturaEDMPort.h). Loaded the first time one of them goes out.
//
// Every call blocks its caller while a local event loop runs with user
// input held back, so it must be made from a thread with a Qt application
// object, normally the window thread.

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace darvo::modules {

// What the system says of this machine's connection.
enum class NetReachability { Unknown, Disconnected, Connected };

// A GET read into memory.
struct NetFetch {
    QByteArray body;
    QString error; // empty when the whole answer arrived with HTTP status 200 (or none, off HTTP)
};

// One HTTP request written as it is on a connection of its own, closed
// after the answer; never sent a second time.
struct NetPost {
    QString host;
    quint16 port = 0;
    bool secure = false;     // TLS with the peer's certificate verified
    QByteArray request;      // the whole request, header and body
    int connectTimeoutMs = 0; // up to the connection (and the TLS handshake)
    int answerTimeoutMs = 0;  // from the last byte written to the whole answer
    qint64 maxAnswer = 0;     // bytes; a larger answer is abandoned
};

// The socket errors the caller tells apart.
enum class NetSocketError {
    None,
    ConnectionRefused,
    HostNotFound,
    SslHandshakeFailed,
    Proxy, // any of the proxy's
    Network,
    RemoteHostClosed,
    Unknown,
    Other, // `socketCode` holds the toolkit's number
};

struct NetPostResult {
    bool answered = false; // a whole answer: `status` and `body` hold it
    int status = 0;
    QByteArray body;       // the body, chunked transfer undone
    bool sent = false;     // the connection was made and the request began to go out
    bool timedOut = false;
    bool closed = false;   // the peer closed the connection
    bool tooLarge = false; // the answer passed maxAnswer and was abandoned
    bool noTls = false;    // a secure connection was asked for and this build has no TLS
    NetSocketError error = NetSocketError::None;
    int socketCode = 0;
};

struct NetTable {
    static constexpr const char* ModuleName = "darvo_net";
    static constexpr int Version = 1;
    int version = Version;

    // True when `host` names this machine: "localhost" or a loopback address.
    bool (*isLoopbackHost)(const QString& host);

    NetReachability (*reachability)();

    // The HTTP status of a GET of `url` (redirects followed, caches
    // bypassed, the body thrown away); 0 when no answer came within
    // `timeoutMs` of silence or the request failed.
    int (*probe)(const QUrl& url, int timeoutMs);

    // Downloads `url` into `file` through a save file that takes the
    // file's name only when everything has arrived with a 2xx status (any
    // status off HTTP). False with the reason in `error` otherwise.
    // `timeoutMs` is the longest silence.
    bool (*download)(const QUrl& url, const QString& file, QString* error, int timeoutMs);

    // A GET into memory, redirects followed; given up after `timeoutMs` in
    // all or once more than `maxBytes` have come.
    NetFetch (*fetch)(const QUrl& url, int timeoutMs, qint64 maxBytes);

    NetPostResult (*post)(const NetPost& post);
};

} // namespace darvo::modules
