#include "db/Connection.h"

#include "db/Errors.h"
#include "db/fbsql/FbApi.h"
#include "db/fbsql/FbDriver.h"

#include <QSqlError>

namespace darvo {

QString ConnectionParams::connectionString() const
{
    if (isEmbedded())
        return databasePath;
    QString host = server.trimmed();
    if (host.endsWith(QLatin1Char(':')))
        host.chop(1);
    return host + QLatin1Char(':') + databasePath;
}

QString Connection::driverName()
{
    fbsql::registerDriver();
    return fbsql::driverName();
}

QSqlDatabase Connection::open(const QString& name, const ConnectionParams& params)
{
    const QString driver = driverName();
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase existing = QSqlDatabase::database(name, false);
        existing.close();
    }
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase(driver, name);
    db.setDatabaseName(params.connectionString());
    db.setUserName(params.user);
    db.setPassword(params.password);
    QString options = QStringLiteral("ISC_DPB_LC_CTYPE=UTF8");
    if (!params.role.isEmpty())
        options += QStringLiteral(";ISC_DPB_SQL_ROLE_NAME=") + params.role;
    options += QStringLiteral(";DARVO_LOCK_TIMEOUT=") + QString::number(params.lockTimeout);
    db.setConnectOptions(options);
    if (!db.open())
        throw DatabaseError(db.lastError());
    return db;
}

QSqlDatabase Connection::database(const QString& name)
{
    return QSqlDatabase::database(name, false);
}

void Connection::close(const QString& name)
{
    if (!QSqlDatabase::contains(name))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

void Connection::createDatabase(const ConnectionParams& params, int pageSize)
{
    fbsql::createDatabase(params.connectionString(), params.user, params.password, pageSize);
}

QString attachmentGoneCondition(const QString& attachment, const QString& user)
{
    QString seen = QStringLiteral("CURRENT_USER = 'SYSDBA' OR CURRENT_ROLE = 'RDB$ADMIN'");
    if (!user.isEmpty())
        seen += QStringLiteral(" OR %1 = CURRENT_USER").arg(user);
    return QStringLiteral("(NOT EXISTS (SELECT 1 FROM MON$ATTACHMENTS A WHERE A.MON$ATTACHMENT_ID = %1) AND (%2))")
        .arg(attachment, seen);
}

QSqlQuery runQuery(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DatabaseError(q.lastError());
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec())
        throw DatabaseError(q.lastError());
    return q;
}

} // namespace darvo
