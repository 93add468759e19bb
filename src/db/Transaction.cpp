#include "db/Transaction.h"

#include "db/Errors.h"

#include <QSqlError>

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

} // namespace darvo
