#pragma once
// Our Qt SQL driver for Firebird 3 over the legacy ISC client API, registered
// as "DARVOFB". Exact NUMERIC/DECIMAL values in both directions (see the
// value mapping rules at the end of this file) and the engine's status-vector
// codes in every error.

#include "db/fbsql/FbApi.h"

#include <QList>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace darvo::fbsql {

// Name of the driver for QSqlDatabase::addDatabase(): "DARVOFB".
QString driverName();
// Registers the driver with Qt SQL; calling it again does nothing.
void registerDriver();

// Receives one row, its cells in column order, to keep.
using RowSink = std::function<void(QList<QVariant>&& row)>;
// Moves the rows an executed SELECT of this driver fetched into `sink`
// instead of copying every cell out through value(): the cells are handed
// over as the driver holds them (NUMERIC as the exact text value() gives).
// The query has no rows left afterwards. Returns the number of rows, or -1
// when the query is not this driver's (the caller then reads it with next()).
int takeRows(QSqlQuery& query, const RowSink& sink);
// The same hand-over into one flat buffer: the cells are appended to `cells`
// row after row (row r, column c at r * columns + c from where it ended), one
// allocation for the lot instead of one per row. Returns the number of rows,
// or -1 when the query is not this driver's.
int takeCells(QSqlQuery& query, std::vector<QVariant>& cells);

// Reads a window of the rows of the SELECTs `query` runs from now on: the
// first `skip` rows the engine sends are passed over and at most `limit`
// kept (a negative limit keeps every row), and the cursor is closed after
// them, so a result of millions of rows costs the client one window. The
// engine still produces the rows passed over: a later window of the same
// statement costs the rows before it. Nothing for a query of another driver.
void setRowWindow(QSqlQuery& query, int skip, int limit);
// Whether the last SELECT of `query` had rows after its window.
bool rowsAfterWindow(const QSqlQuery& query);
// Keeps the SELECTs of `query` in the connection's read-only transaction
// (outside an explicit one): a SELECT that writes, through a selectable
// procedure, fails with the engine's read-only error instead of being run
// again in a transaction that may write; a SELECT naming the monitoring
// tables reads there too.
void keepReadOnly(QSqlQuery& query);
// Runs the plain SELECTs of `query` in the connection's read transaction even
// while an explicit transaction is open: they see what is committed, not that
// transaction's own writes. A row the transaction has written reads as it was
// before the write, which no other transaction can have changed since (the
// write holds the row). Nothing for a query of another driver.
void readCommitted(QSqlQuery& query);
// Begins the connection's explicit transaction as a read-only snapshot: every
// statement until it ends sees the database as it was when it began, however
// long the reading takes and whatever other connections commit meanwhile, and
// none of them can write. Ended by commit or rollback like any other. False,
// with the connection's last error set, when it could not begin (one is open
// already) or the connection is not this driver's.
bool beginReadOnlySnapshot(const QSqlDatabase& db);

// Where a connection's own writes stand: its attachment (unique in the
// process, 0 when the connection is closed or not this driver's) and the
// number of its transactions committed that may have written (each write
// outside an explicit transaction, each explicit commit). A copy of what the
// connection reads that was taken at one mark is stale by its own writes
// once the mark moves; other connections' writes it cannot tell.
struct ConnectionWrites {
    quint64 attachment = 0;
    quint64 commits = 0;
    bool operator==(const ConnectionWrites&) const = default;
};
ConnectionWrites connectionWrites(const QSqlDatabase& db);

struct FbDriverPrivate;
class FbResult;

class FbDriver : public QSqlDriver {
    Q_OBJECT

public:
    explicit FbDriver(QObject* parent = nullptr);
    ~FbDriver() override;

    bool hasFeature(DriverFeature feature) const override;
    bool open(const QString& db, const QString& user, const QString& password, const QString& host,
              int port, const QString& connectOptions) override;
    void close() override;
    QSqlResult* createResult() const override;

    bool beginTransaction() override;
    // beginReadOnlySnapshot() above.
    bool beginSnapshot();
    bool commitTransaction() override;
    bool rollbackTransaction() override;

    QStringList tables(QSql::TableType type) const override;
    QSqlIndex primaryIndex(const QString& tableName) const override;
    QSqlRecord record(const QString& tableName) const override;
    QString escapeIdentifier(const QString& identifier, IdentifierType type) const override;
    QString formatValue(const QSqlField& field, bool trimStrings = false) const override;
    // A QVariant holding the isc_db_handle* of the attachment (as void*).
    QVariant handle() const override;

    // The attachment handle (0 when closed), for code that calls the client API directly.
    isc_db_handle* databaseHandle() const;
    // The explicit transaction's handle, or nullptr when none is open.
    isc_tr_handle* explicitTransaction() const;

private:
    friend class FbResult;
    friend ConnectionWrites connectionWrites(const QSqlDatabase& db);
    // Each sets the transaction error and gives false.
    bool transactionFailed(const QString& text);
    bool transactionFailed(const QString& context, const ISC_STATUS* status);
    std::unique_ptr<FbDriverPrivate> m;
};

} // namespace darvo::fbsql

// ---------------------------------------------------------------------------
// Value mapping rules of the DARVOFB driver (every other module relies on them)
// ---------------------------------------------------------------------------
// Reading (QSqlQuery::value):
//   CHAR                      QString from UTF-8, trailing blanks removed
//   VARCHAR                   QString as stored
//   CHAR/VARCHAR OCTETS       QByteArray (x'..' literals too)
//   SMALLINT, INTEGER         int            BIGINT  qlonglong
//   NUMERIC/DECIMAL (scale>0) QSql::HighPrecision, the default of every
//                             query: QString with the exact decimal text and
//                             exactly `scale` digits after the point, '.' as
//                             separator, '-' for negatives, no grouping:
//                             "-0.29", "12.50", "0.0000", "-922337203685477.5808".
//                             Computed columns keep Firebird's scale:
//                             SUM(N(18,2)) "12.50", N2 * N2 "1.2345".
//                             LowPrecisionDouble: double (correctly rounded);
//                             LowPrecisionInt32/Int64: int/qlonglong, fraction cut.
//   FLOAT                     double via the float's shortest text (0.1f -> 0.1)
//   DOUBLE PRECISION          double
//   DATE  QDate   TIME  QTime (ms)   TIMESTAMP  QDateTime (local, no zone shift)
//   BOOLEAN                   bool
//   BLOB SUB_TYPE TEXT        QString (UTF-8)     other BLOBs  QByteArray
//   NULL                      null QVariant of the column's meta type
//                             (isNull(i) tells NULL from "" and 0)
//   record(): name = alias, tableName when known, length = characters for
//   text and digits for NUMERIC, precision = the scale as a positive number.
//
// Binding (QSqlQuery::bindValue / addBindValue, positional or :named):
//   NUMERIC/DECIMAL params    QString parsed exactly ("[+-]digits[.digits]",
//                             blanks around allowed; no exponent, no ',')
//                             and rounded half away from zero to the column's
//                             scale ("1.005" -> 1.01, "-1.005" -> -1.01);
//                             int/qlonglong/uint scaled exactly; double via its
//                             shortest round-trip text, then rounded the same
//                             way (2.675 -> 2.68, never truncated); any other
//                             type through its QString conversion (Decimal).
//                             Non-numeric text ("", "abc", "1,5") or more than
//                             the 64-bit mantissa holds: exec() fails with a
//                             clear driverText, never a silent 0. The engine
//                             checks the column's own range (NUMERIC(4,2) is a
//                             SMALLINT: 400 fails with 335544321).
//   INTEGER types             numbers or numeric strings, exactly (rounded
//                             half away from zero when given a fraction).
//   CHAR/VARCHAR              sent as UTF-8 of the actual length; Firebird
//                             transliterates (WIN1254 columns too) and checks
//                             the length: "string right truncation" codes
//                             335544321 ... 335544914.
//   DATE/TIME/TIMESTAMP       QDate/QTime/QDateTime (taken as they read, no
//                             zone shift) or ISO strings; other text goes to
//                             Firebird's own conversion ("01.03.2024").
//   BOOLEAN                   bool, numbers, or 'true'/'false'/'1'/'0' text.
//   BLOB                      QByteArray as is, QString as UTF-8.
//   NULL                      a null QVariant, or a null QString/QByteArray/
//                             QDate/QTime/QDateTime, binds NULL for any type;
//                             "? IS NULL" parameters work.
//
// Statements: SELECT (also FOR UPDATE / WITH LOCK, EXECUTE BLOCK ... RETURNS)
// is fetched whole on exec(): size() and random access work. EXECUTE
// PROCEDURE with outputs and INSERT/UPDATE/DELETE ... RETURNING give one row
// through next()/value(); a RETURNING that touched no row gives none.
// numRowsAffected() counts the rows of INSERT/UPDATE/DELETE. PSQL bodies
// (CREATE PROCEDURE/TRIGGER, EXECUTE BLOCK with :variables) must go through
// QSqlQuery::exec(QString): QSqlQuery::prepare() turns every :name into "?".
// Transactions: without QSqlDatabase::transaction() every exec that writes
// commits by itself (rolls back on error); with it, every query of the
// connection runs in that transaction until commit()/rollback(). A failed
// statement inside it is undone alone; the transaction goes on. Reads
// outside it (a SELECT or WITH without WITH LOCK and without the MON$
// tables, and every prepare) run in one read-only read-committed
// transaction the connection keeps: each sees what is committed when it
// starts, and the engine counts it as committed, so it holds nothing back.
// A SELECT the engine refuses to run there (a selectable procedure that
// writes) is run again at once in a transaction of its own, and so from
// then on.
// Prepared statements: a connection keeps the statements its queries are
// done with (destroyed, or prepared with another text), up to 96, by text;
// the same text prepared again takes one of them instead of going to the
// engine. DDL run on the connection lets them all go first; one the engine
// finds stale (obsolete metadata) is prepared again and run once more.
// numRowsAffected() of INSERT/UPDATE/DELETE is asked of the engine when it
// is called.
// Errors: QSqlError::nativeErrorCode() lists all Firebird status codes in
// order, space separated ("335544466 335544838"); databaseText() is the
// engine's message, driverText() the context. Firebird 3 reports every row
// conflict as 335544336 335544451 335544878 (deadlock, update conflict,
// concurrent transaction), in NOWAIT mode, after a lock time-out and after
// waiting for a writer that committed alike; 335544345 (NOWAIT) / 335544510
// (time-out) only come with lock-manager conflicts such as DDL on a table in
// use. Connect options: "ISC_DPB_LC_CTYPE=UTF8" (the only character set the
// driver accepts, besides UNICODE_FSS), "ISC_DPB_SQL_ROLE_NAME=X",
// "DARVO_LOCK_TIMEOUT=n" (n<0 wait for locks forever, the default; 0 no
// wait; n>0 wait at most n seconds).
