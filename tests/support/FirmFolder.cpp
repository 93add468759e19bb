#include "support/FirmFolder.h"

#include "db/Connection.h"
#include "core/DataFolder.h"
#include "db/Errors.h"
#include "core/FirmDatabase.h"
#include "core/PasswordHash.h"
#include "db/Schema.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>

namespace darvo::test {

namespace {

// Building the template runs every schema script, which takes long; each
// test runs in a program of its own. So the template of the current scripts
// is built once, under a name carrying their stamp, and copied from there.
// It is only ever copied, never opened, and appears under that name only
// when complete.
QString sharedTemplate()
{
    static const QString path = [] {
        const QString cached = QDir::temp().filePath(QStringLiteral("darvo-test-template-%1.gdb")
                                                         .arg(Schema().stamp().left(16)));
        if (!QFile::exists(cached)) {
            const QString building = QStringLiteral("%1.%2").arg(cached).arg(QCoreApplication::applicationPid());
            ensureTemplate(building);
            if (!QFile::rename(building, cached))
                QFile::remove(building); // another test program was quicker
        }
        return cached;
    }();
    return path;
}

} // namespace

FirmFolder::FirmFolder(const QString& year, const QString& firm) : m_settings(m_config.path()), m_year(year)
{
    ensureApplication();
    const DataFolder folder(root());
    QFile::copy(sharedTemplate(), folder.templatePath());
    prepareDataFolder(root(), year, firm);
    m_settings.setServerDirectory(root());
    m_settings.setGdbDirectory(root());
    m_settings.setActiveYear(year);
    m_settings.setDefaultFirm(firm);
    m_settings.setTipi(QString::fromLatin1(Settings::TipiMainMachine));
}

QString FirmFolder::firmPath(const QString& file) const
{
    return DataFolder(root()).firmPath(m_year, file);
}

QString FirmFolder::addFirm(const QString& file, const QString& year) const
{
    return prepareDataFolder(root(), year, file);
}

void FirmFolder::addUser(const QString& firmFile, const QString& user, const QString& password) const
{
    const QString name = QStringLiteral("firmfolder-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    ConnectionParams p;
    p.databasePath = firmPath(firmFile);
    {
        const QSqlDatabase db = Connection::open(name, p);
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO USERS (USERNAME) VALUES (?)"));
        q.addBindValue(user);
        if (!q.exec())
            ADD_FAILURE() << q.lastError().text().toStdString();
        q.prepare(QStringLiteral("INSERT INTO USER_PASSWORD (USERNAME, PASSWD) VALUES (?, ?)"));
        q.addBindValue(user);
        q.addBindValue(hashPassword(password, 1000));
        if (!q.exec())
            ADD_FAILURE() << q.lastError().text().toStdString();
        // Through a server the user's login works in the firm's work role.
        if (!q.exec(QStringLiteral("GRANT DARVO_KULLANICI TO \"%1\"").arg(user)))
            ADD_FAILURE() << q.lastError().text().toStdString();
    }
    Connection::close(name);
}

void FirmFolder::openToServer() const
{
    const auto everyone = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                          | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                          | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QFile::setPermissions(root(), everyone);
    QDirIterator it(root(), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile::setPermissions(path, it.fileInfo().isDir() ? everyone
                                                          : everyone & ~(QFileDevice::ExeOwner | QFileDevice::ExeGroup
                                                                         | QFileDevice::ExeOther));
    }
}

void addSlipWorkerCards(const QString& firmPath)
{
    ConnectionParams p;
    p.databasePath = firmPath;
    {
        const QSqlDatabase db = Connection::open(QStringLiteral("slip-worker-setup"), p);
        runQuery(db, QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('C1', 'Hedef')"));
        runQuery(db, QStringLiteral("INSERT INTO GIDER_BASLIK (GIDERKODU, GIDERAD) VALUES ('K001', 'Kargo')"));
    }
    Connection::close(QStringLiteral("slip-worker-setup"));
}

} // namespace darvo::test
