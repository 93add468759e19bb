#pragma once
// A few statements that must stand or fall together.
//
//   Transaction tr(db);          // begins; throws DatabaseError
//   runQuery(db, ...); ds.post(); ...
//   tr.commit();                 // throws DatabaseError
//
// Leaving the scope without commit() (an exception, an early return) rolls
// everything back. While it is open every statement on the connection runs
// in it, a Dataset's post included (Dataset::inExplicitTransaction).
//
// One at a time per connection: beginning a second one while the first is
// open is refused. Never keep one open while a window waits for the user.
//
// Two workstations meet on shared rows (an account's balance, a stock's
// quantity, a slip's total) that the triggers of their writes update. A
// write that meets another transaction's write (isWriteConflict) is tried
// again after a short pause (WriteConflictRetry): our transactions read
// committed rows and a failed statement is undone alone, so the same
// statement sees the other side's committed row on its next try, inside a
// transaction too. When the transaction had written before, the other side
// may be waiting for us: then only rolling the whole transaction back frees
// it, which runInTransaction does.

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>

#include <functional>

namespace darvo {

class DatabaseError;

class Transaction {
public:
    explicit Transaction(QSqlDatabase db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Makes the work permanent. A failed commit throws and leaves the work
    // to the destructor's rollback.
    void commit();
    bool committed() const { return m_done; }

private:
    QSqlDatabase m_db;
    bool m_done = false;
};

// The bound on trying a conflicting write again: a few tries, each after a
// random pause that grows (so two workstations do not collide in step), and
// none once the engine's lock wait of the connection has been spent in vain
// (the other side holds the row longer than we wait for it).
class WriteConflictRetry {
public:
    static constexpr int kAttempts = 5;

    // `db` must outlive it; nothing is read of it until a try failed.
    explicit WriteConflictRetry(const QSqlDatabase& db);
    // After a failed try: true, having paused, when `error` is a write
    // conflict worth another try; false when the caller must give up.
    bool again(const DatabaseError& error);
    // again(), and when there is no other try, a write conflict ends the
    // action with the locked-record warning (abortOnWriteConflict); false
    // for any other error, which the caller passes on.
    bool againOrAbort(const DatabaseError& error);
    // The two halves of again(), for a caller that frees what it holds
    // between them.
    bool allows(const DatabaseError& error) const;
    void pause();
    int attempt() const { return m_attempt; }

private:
    const QSqlDatabase& m_db;
    int m_attempt = 1;
    QElapsedTimer m_since;
};

// Runs `work` in a transaction of its own and commits it, or rolls it back
// when `work` returns false (it refused and said why). A write conflict
// anywhere in it (a statement, a dataset's post, the commit) rolls all of it
// back and runs it again, within WriteConflictRetry's bound; `work` must
// therefore ask the user nothing. One that outlasts the tries is shown as
// the locked-record warning and ends the action (SilentAbort); other errors
// go on as they came.
void runInTransaction(const QSqlDatabase& db, const std::function<bool()>& work);

// Ends the action with the locked-record warning (SilentAbort) when `error`
// is a write conflict nothing tried again, or that outlasted the tries;
// returns otherwise, for the caller to pass the error on.
void abortOnWriteConflict(const DatabaseError& error);

// One statement committed by itself (runQuery), tried again the same way
// when it meets another transaction's write; the locked-record warning and
// SilentAbort when it outlasts the tries.
QSqlQuery runWrite(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

} // namespace darvo
