#pragma once
// The FTP module (libcurl): the internet backup's account on the backup
// service's server: listing, remote sizes, upload with progress and stop,
// rename and delete.
//
// A session keeps one connection open across its calls, as an FTP client
// does. Every call blocks its caller until the server has answered, so the
// caller runs them off the window thread. A session belongs to one thread at
// a time.
//
// The password goes to the server in the login only: never in a URL, and the
// trace lines a session hands out show it masked.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace darvo::modules {

struct FtpAccount {
    QString host;         // name or address, without scheme or port
    quint16 port = 21;
    QString user;
    QByteArray password;  // UTF-8
    int connectTimeoutSec = 20;
    int idleTimeoutSec = 60; // a transfer with no byte moving this long fails
};

// What went wrong, for the caller's own words.
enum class FtpError {
    None,
    Connect,   // no connection to the host (refused, unknown host, lost)
    Login,     // user or password refused
    Timeout,
    NotFound,  // the remote file does not exist
    LocalFile, // the file to send could not be read
    Stopped,   // the caller's progress function asked to stop
    Tls,       // the secure connection the server offered failed
    Other,
};

struct FtpResult {
    FtpError error = FtpError::None;
    QString detail; // the library's and the server's words, never the password
    bool ok() const { return error == FtpError::None; }
};

struct FtpSession;

// What a session tells its caller, on the caller's thread, while a call
// runs. Either function may be null.
struct FtpHooks {
    // One line of the protocol trace (commands sent, answers, the
    // library's notes); the password of the login shows as "PASS ****".
    void (*trace)(void* context, const QString& line) = nullptr;
    // Called often during every call, also while connecting or waiting for
    // an answer; `sent` and `total` are the upload's bytes (0 otherwise).
    // Returning false stops the call (FtpError::Stopped).
    bool (*progress)(void* context, qint64 sent, qint64 total) = nullptr;
    void* context = nullptr;
};

struct FtpTable {
    static constexpr const char* ModuleName = "darvo_ftp";
    static constexpr int Version = 1;
    int version = Version;

    // A session on `account`; connects on its first call. Passive mode,
    // binary transfers, no proxy, TLS when the server offers it (with its
    // certificate verified).
    FtpSession* (*open)(const FtpAccount& account, const FtpHooks& hooks);
    // Logs out and frees the session.
    void (*close)(FtpSession* session);

    // The names in the user's home folder, in the server's order.
    FtpResult (*list)(FtpSession* session, QStringList* names);
    // The size in bytes of a file of the home folder (NotFound when none).
    FtpResult (*size)(FtpSession* session, const QString& name, qint64* bytes);
    // Sends `localFile` as `remoteName` of the home folder.
    FtpResult (*upload)(FtpSession* session, const QString& localFile, const QString& remoteName);
    FtpResult (*rename)(FtpSession* session, const QString& from, const QString& to);
    FtpResult (*remove)(FtpSession* session, const QString& name);
};

} // namespace darvo::modules
