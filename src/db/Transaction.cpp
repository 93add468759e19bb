#include "db/Transaction.h"

#include "db/Connection.h"
#include "db/EngineErrors.h"
#include "db/Errors.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlError>
#include <QThread>

namespace darvo {

Transaction::Transaction(QSqlDatabase db) : m_db(std::move(db))
{
    if (!m_db.transaction())
        throw DatabaseError(m_db.lastError());
}

Transaction::~Transaction()
{
    // Nothing to report from here: a rollback that fails loses the
    // transaction with its connection, and the work is not kept either way.
    if (!m_done)
        m_db.rollback();
}

void Transaction::commit()
{
    if (!m_db.commit())
        throw DatabaseError(m_db.lastError());
    m_done = true;
}

namespace {

// The connection's lock wait in milliseconds, as its options gave it to the
// driver: 0 for no wait, -1 for waiting as long as it takes.
int lockWaitMs(const QSqlDatabase& db)
{
    static const QRegularExpression option(QStringLiteral("DARVO_LOCK_TIMEOUT\\s*=\\s*(-?\\d+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = option.match(db.connectOptions());
    if (!m.hasMatch())
        return -1;
    const int seconds = m.captured(1).toInt();
    return seconds < 0 ? -1 : seconds * 1000;
}

} // namespace

void abortOnWriteConflict(const DatabaseError& error)
{
    if (!isWriteConflict(error))
        return;
    showWarning(engineErrorText(EngineErrorKind::Locked));
    throw SilentAbort();
}

WriteConflictRetry::WriteConflictRetry(const QSqlDatabase& db) : m_db(db)
{
    m_since.start();
}

bool WriteConflictRetry::again(const DatabaseError& error)
{
    if (!allows(error))
        return false;
    pause();
    return true;
}

bool WriteConflictRetry::againOrAbort(const DatabaseError& error)
{
    if (again(error))
        return true;
    abortOnWriteConflict(error);
    return false;
}

bool WriteConflictRetry::allows(const DatabaseError& error) const
{
    if (m_attempt >= kAttempts || !isWriteConflict(error))
        return false;
    const int wait = lockWaitMs(m_db);
    return wait <= 0 || m_since.elapsed() < wait;
}

void WriteConflictRetry::pause()
{
    const int base = 25 << (m_attempt - 1);
    QThread::msleep(ulong(base + int(QRandomGenerator::global()->bounded(base + 1))));
    ++m_attempt;
}

void runInTransaction(const QSqlDatabase& db, const std::function<bool()>& work)
{
    WriteConflictRetry retry(db);
    for (;;) {
        try {
            Transaction tr(db);
            if (work())
                tr.commit();
            return;
        } catch (const DatabaseError& e) {
            // The transaction is rolled back by now: whatever the other side
            // waited for is free.
            if (retry.againOrAbort(e))
                continue;
            throw;
        }
    }
}

QSqlQuery runWrite(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    WriteConflictRetry retry(db);
    for (;;) {
        try {
            return runQuery(db, sql, values);
        } catch (const DatabaseError& e) {
            if (retry.againOrAbort(e))
                continue;
            throw;
        }
    }
}

} // namespace darvo
