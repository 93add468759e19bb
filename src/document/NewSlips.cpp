#include "document/NewSlips.h"

#include "db/Connection.h"

#include <QSqlQuery>

namespace darvo {

void markNewSlipFilled(const QSqlDatabase& db, const QString& table, qint64 key)
{
    // Marked rather than deleted, as a window marks its slip: the register's
    // rows go with their slips or at the next login's clean-up.
    runQuery(db, QStringLiteral("UPDATE BELGE_YENI SET BAGLANTI = 0 WHERE TABLO = ? AND ANAHTAR = ?"), {table, key});
}

} // namespace darvo
