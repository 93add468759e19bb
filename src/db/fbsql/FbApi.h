#pragma once
// Thin helpers over the Firebird legacy ISC client API (ibase.h, libfbclient).
//
// Shared by our Qt SQL driver (FbDriver) and by other code that talks to the
// client library directly (database creation, later the services API).

#include <ibase.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringView>

#include <functional>

class QSqlQuery;

namespace darvo::fbsql {

// Creates an empty database: dialect 3, DEFAULT CHARACTER SET UTF8, the given
// page size. connectionString is "path" (embedded engine) or "host:path".
// Throws darvo::DatabaseError with the engine message and codes.
void createDatabase(const QString& connectionString, const QString& user, const QString& password,
                    int pageSize = 8192);

// The engine's plan of a statement prepared (QSqlQuery::prepare) on a
// DARVOFB connection, as isql's SET PLAN shows it: "PLAN (H INDEX
// (CARI_HAREKET_KAYNAK))", one line per plan when sub-queries have their own.
// The statement is not run. Empty for a statement without a plan (EXECUTE
// PROCEDURE, INSERT ... VALUES). Throws darvo::DatabaseError when the query
// is not a prepared statement of our driver or the engine refuses to tell.
QString statementPlan(const QSqlQuery& prepared);
// The engine's type of a statement prepared (QSqlQuery::prepare) on a
// DARVOFB connection: isc_info_sql_stmt_select, _insert, _update, _delete,
// _ddl, _exec_procedure, _select_for_upd, ... (ibase.h). The statement is
// not run. Throws darvo::DatabaseError as statementPlan does.
int statementType(const QSqlQuery& prepared);
// Asks the engine to stop what the DARVOFB connection `db` is running now
// (fb_cancel_operation, fb_cancel_raise): the running statement fails with
// the engine's "operation was cancelled" error. May be called from any
// thread while the connection's own thread waits for the engine; false when
// nothing could be asked (no such open connection).
bool cancelOperation(const QSqlDatabase& db);
// Whether `error` is the engine's report of a cancelled operation.
bool isCancelled(const QSqlError& error);
// The services API of an engine: `server` empty for the embedded engine of
// this process, else "host" or "host/port".
//
// Runs the engine's full validation of a database file (what `gfix -v
// -full` does: every page, record and index). Returns an empty text when
// the database is sound, else what the engine reported. Throws DatabaseError
// when the service cannot be reached at all.
QString validateDatabase(const QString& server, const QString& path, const QString& user,
                         const QString& password);
// Whether the service manager takes `user` with `password`.
bool serviceAccepts(const QString& server, const QString& user, const QString& password);
// Gives the server's account `account` a new password, as the administrator
// `user` (gsec's modify through the services API: no SQL text is built).
void changeUserPassword(const QString& server, const QString& user, const QString& password,
                        const QString& account, const QString& newPassword);
// Adds the server account `account` with `newPassword`, as the
// administrator `user` (gsec's add). Throws DatabaseError when the server
// refuses, an existing account among the reasons.
void addUser(const QString& server, const QString& user, const QString& password, const QString& account,
             const QString& newPassword);
// Removes the server account `account`, as the administrator `user`
// (gsec's delete). Throws DatabaseError when the server refuses, a missing
// account among the reasons.
void deleteUser(const QString& server, const QString& user, const QString& password, const QString& account);

// ---- the services that report what they do ----
//
// Each attaches to the service manager of `server` (empty: the embedded
// engine of this process, else "host" or "host/port") as `user` with
// `password` for the one action, and detaches however it ends. The lines the
// service reports reach `lines` one by one as the engine hands them over,
// so a window can show the progress. A service that cannot be reached, is
// refused or ends with an error throws DatabaseError with the engine's words
// (after the lines said so far).
using ServiceLines = std::function<void(const QString& line)>;

struct ServiceLogin {
    QString server;
    QString user;
    QString password;
};

struct BackupOptions {
    bool verbose = true;
    bool ignoreLimbo = false;      // transactions in limbo are left out
    bool nonTransportable = false; // the engine's own number format, not XDR
};
// Writes a backup of `database` (as the server sees it) into `backupFile`
// (as the server sees it; an existing file there is overwritten).
void backupDatabase(const ServiceLogin& login, const QString& database, const QString& backupFile,
                    const BackupOptions& options, const ServiceLines& lines);

struct RestoreOptions {
    bool verbose = true;
    bool replace = false;     // an existing `database` is replaced
    bool createNew = true;    // `database` is made
    bool useAllSpace = false; // pages filled to the brim, no room kept for updates
    int pageSize = 0;         // 0: the backup's own
    int pageBuffers = 0;      // 0: the server's default
};
// Restores `backupFile` into `database`, both as the server sees them. A
// verbose restore that ends without gbak's closing line (a backup file cut
// short) throws, whatever the engine said.
void restoreDatabase(const ServiceLogin& login, const QString& backupFile, const QString& database,
                     const RestoreOptions& options, const ServiceLines& lines);

// The server's log file.
void serverLog(const ServiceLogin& login, const ServiceLines& lines);

struct StatisticsOptions {
    bool dataPages = true;
    bool indexPages = true;
};
// The statistics of `database`'s pages (what gstat prints).
void databaseStatistics(const ServiceLogin& login, const QString& database, const StatisticsOptions& options,
                        const ServiceLines& lines);

// Takes `database` offline: a full shutdown that ends the attachments it
// finds after `waitSeconds` (0: at once), so no one attaches until it is
// brought online again.
void shutDownDatabase(const ServiceLogin& login, const QString& database, int waitSeconds = 0);
// Brings a database that was shut down back online.
void bringDatabaseOnline(const ServiceLogin& login, const QString& database);

// A database that lingers open on its engine after its last attachment
// (ALTER DATABASE SET LINGER; the services' own attachments linger too) is
// closed at once: one attachment asking for no linger, ended right away.
// Nothing happens when it cannot be attached (offline, missing).
void endLinger(const ServiceLogin& login, const QString& database);

// What gfix's repair may do; none set runs the service without an option,
// and the engine says what it makes of that.
struct RepairOptions {
    bool limboTransactions = false; // lists transactions left in limbo
    bool sweep = false;             // sweeps out record versions nobody needs
    bool validate = false;          // validates the database's pages
};
void repairDatabase(const ServiceLogin& login, const QString& database, const RepairOptions& options,
                    const ServiceLines& lines);

// The engine's text of a status vector: the fb_interpret lines joined by "\n".
QString statusMessage(const ISC_STATUS* status);
// The isc_arg_gds codes of a status vector in order, decimal, space separated,
// e.g. "335544466 335544838". Empty when the vector holds no error.
QString statusCodes(const ISC_STATUS* status);
// True when the status vector reports an error.
bool hasError(const ISC_STATUS* status);
// A QSqlError of the status vector: driverText = context, databaseText =
// statusMessage, nativeErrorCode = statusCodes.
QSqlError makeError(const QString& context, const ISC_STATUS* status, QSqlError::ErrorType type);

// Exact decimals as scaled 64-bit integers (NUMERIC/DECIMAL storage):
// value = mantissa / 10^scale, 0 <= scale <= 18.
enum class DecimalParse { Ok, Invalid, Overflow };
// Parses "[blanks][+|-]digits[.digits][blanks]" (at least one digit) exactly and
// rounds half away from zero to `scale` digits after the point.
DecimalParse parseScaled(QStringView text, int scale, qint64* mantissa);
DecimalParse parseScaled(const char* text, qsizetype length, int scale, qint64* mantissa);
// The exact text of mantissa / 10^scale with exactly `scale` digits after the
// point: formatScaled(-29, 2) == "-0.29", formatScaled(0, 4) == "0.0000".
QString formatScaled(qint64 mantissa, int scale);

} // namespace darvo::fbsql
