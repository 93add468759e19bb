#pragma once
// The one way the program reaches a firm database.
//
// A connection is a named QSqlDatabase on our Firebird driver. With no server
// name the embedded engine opens the file directly; with a server name the
// Firebird server on that host serves it ("host:path").

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace darvo {

struct ConnectionParams {
    QString server;       // empty: embedded engine; else "host" or "host/port"
    QString databasePath; // the database file as the engine (or server) sees it
    QString user = QStringLiteral("SYSDBA");
    QString password;
    QString role;
    // Seconds a write waits for a row another transaction holds before it
    // is reported as locked; 0 does not wait, a negative value waits forever.
    int lockTimeout = 10;

    // "path" for the embedded engine, "host:path" through a server.
    QString connectionString() const;
    bool isEmbedded() const { return server.trimmed().isEmpty(); }
};

class Connection {
public:
    // Name of the firm connection every form uses (the old alias name).
    static QString mainName() { return QStringLiteral("Muvra_Proje"); }
    // The second connection, to the next year's database, for the year-end transfer.
    static QString transferName() { return QStringLiteral("Devir"); }

    // Name of the Qt SQL driver behind every connection.
    static QString driverName();

    // Opens (or reopens) the named connection. Throws DatabaseError on failure.
    static QSqlDatabase open(const QString& name, const ConnectionParams& params);
    // The named connection, possibly not open.
    static QSqlDatabase database(const QString& name = mainName());
    static QSqlDatabase main() { return database(mainName()); }
    // Closes and forgets the named connection.
    static void close(const QString& name);

    // Creates an empty database file (dialect 3, UTF8). Throws DatabaseError.
    static void createDatabase(const ConnectionParams& params, int pageSize = 8192);
};

// Runs one statement with `values` bound to its "?" markers in order and
// returns it ready to read (forward only). An engine error is thrown as
// DatabaseError. Typed text only ever travels as a bound value.
QSqlQuery runQuery(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

// A condition, for a clean-up, that the attachment whose id is in the column
// `attachment` has ended. The monitoring tables show a login its own
// attachments only (those of its user name); SYSDBA and the firm
// administrator see every one. So the condition holds only where this
// connection can tell: for SYSDBA (every embedded connection) everywhere;
// for an ordinary login where the column `user` (when given) names it.
QString attachmentGoneCondition(const QString& attachment, const QString& user = {});

} // namespace darvo
