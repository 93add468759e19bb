#pragma once
// The shared Firebird server of the server-mode tests (scripts/test.sh
// starts it on the loopback address with the default SYSDBA password; the
// tests skip without it) and the program's database user on it.

#include "core/LocalServer.h"
#include "core/ServerPassword.h"
#include "core/Settings.h"
#include "db/Errors.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <gtest/gtest.h>

#include <unistd.h>

namespace darvo::test {

// Whether the test server answers on 127.0.0.1:3050.
inline bool testServerRuns()
{
    return SystemFirebirdService::portAcceptsConnections(SystemFirebirdService::DefaultPort);
}

// Runs the program's setup of its database user for `settings`' data
// folder on the shared test server. The test programs of a run (and other
// runs) share that server and its one program user: the password the first
// setup made is kept for the others in a private folder, so a later setup
// finds the server taking it and keeps it instead of making a new one under
// the feet of a test that is still working.
inline ::testing::AssertionResult setUpProgramUserOnTestServer(Settings& settings)
{
    const QString dir = QDir::tempPath() + QStringLiteral("/darvo-test-server-%1").arg(::getuid());
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QLockFile lock(dir + QStringLiteral("/lock"));
    lock.setStaleLockTime(0);
    if (!lock.lock())
        return ::testing::AssertionFailure() << "no lock on " << dir.toStdString();
    QFile kept(dir + QStringLiteral("/program-user"));
    if (kept.open(QIODevice::ReadOnly)) {
        settings.setProgramUserPassword(QString::fromUtf8(kept.readAll()));
        kept.close();
    }
    const QString before = settings.programUserPassword();
    ServiceServerAccount account;
    const ProgramUserSetup setup = setUpProgramUser(settings, account, QString::fromLatin1(Settings::DefaultServerPassword));
    if (!setup.done || !setup.message.isEmpty())
        return ::testing::AssertionFailure() << setup.message.toStdString();
    if (settings.programUserPassword() != before) {
        if (!kept.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return ::testing::AssertionFailure() << kept.errorString().toStdString();
        kept.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        kept.write(settings.programUserPassword().toUtf8());
    }
    return ::testing::AssertionSuccess();
}

// Makes (or gives `password` to) the server login `user` on the shared test
// server, as the users window does for SYSDBA. The firm grants it its role
// (FirmFolder::addUser).
inline ::testing::AssertionResult addServerLogin(const QString& user, const QString& password)
{
    try {
        ServiceServerAccount().setUserPassword(QString::fromLatin1(Settings::DefaultServerPassword), user, password);
    } catch (const DatabaseError& e) {
        return ::testing::AssertionFailure() << e.message().toStdString();
    }
    return ::testing::AssertionSuccess();
}

} // namespace darvo::test
