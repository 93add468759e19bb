/*
 * Each TestDatabase creates a database file in its own temporary folder and opens it under a
 * random connection name. The query helpers fetch that connection by name and report errors as
 * GoogleTest failures, while openSecond throws.
 */
#include "support/TestDatabase.h"

#include "db/Connection.h"
#include "db/Errors.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>

namespace darvo::test {

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    // Static because QCoreApplication keeps references to argc and argv, which must outlive this
    // call.
    static int argc = 1;
    static char name[] = "darvo-test";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
}

TestDatabase::TestDatabase()
{
    ensureApplication();
    m_path = m_dir.filePath(QStringLiteral("test.fdb"));
    // Qt's connection names are shared by the whole process, so the UUID keeps two fixtures alive
    // together apart.
    m_name = QStringLiteral("test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    ConnectionParams p;
    p.databasePath = m_path;
    Connection::createDatabase(p);
    Connection::open(m_name, p);
}

TestDatabase::~TestDatabase()
{
    // Connections close here, before the member m_dir is destroyed and deletes the database file.
    for (const auto& n : m_extra)
        Connection::close(n);
    Connection::close(m_name);
}

QSqlDatabase TestDatabase::db() const
{
    // False means that a closed connection is returned as it is, not reopened.
    return QSqlDatabase::database(m_name, false);
}

int TestDatabase::exec(const QString& sql, const QVariantList& values) const
{
    QSqlQuery q(db());
    if (!q.prepare(sql)) {
        ADD_FAILURE() << "prepare failed: " << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return -1;
    }
    // Values bind by position: values[0] goes to the first question mark.
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec()) {
        ADD_FAILURE() << "exec failed: " << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return -1;
    }
    return q.numRowsAffected();
}

QVariant TestDatabase::scalar(const QString& sql, const QVariantList& values) const
{
    QSqlQuery q(db());
    q.prepare(sql);
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    // An empty result fails the test too, whereas a NULL in the first column is returned as a null
    // QVariant.
    if (!q.exec() || !q.next()) {
        ADD_FAILURE() << "scalar failed: " << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return {};
    }
    return q.value(0);
}

QSqlDatabase TestDatabase::openSecond(const QString& suffix, const QString& options) const
{
    const QString name = m_name + QLatin1Char('-') + suffix;
    QSqlDatabase d = QSqlDatabase::addDatabase(Connection::driverName(), name);
    d.setDatabaseName(m_path);
    d.setUserName(QStringLiteral("SYSDBA"));
    // Options follow a semicolon: "A=1" gives "ISC_DPB_LC_CTYPE=UTF8;A=1".
    d.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8") + (options.isEmpty() ? QString() : QLatin1Char(';') + options));
    if (!d.open())
        throw DatabaseError(d.lastError());
    m_extra.append(name);
    return d;
}

} // namespace darvo::test
