// Two programs on one computer with the embedded engine: the engine keeps a
// firm file to the program that opened it first, and the second is told so
// in Turkish at its login instead of with the engine's own text.

#include "core/Login.h"
#include "db/Connection.h"
#include "db/Errors.h"

#include "support/FirmFolder.h"

#include <QProcess>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace darvo;
using darvo::test::FirmFolder;

TEST(SecondProgram, AFirmOpenInAnotherProgramIsToldAsInUse)
{
    FirmFolder folder;
    const QString path = folder.firmPath();
    ConnectionParams p;
    p.databasePath = path;
    test::addSlipWorkerCards(path);

    // The other program: saving slips, its connection held open.
    QProcess other;
    other.start(QStringLiteral(DARVO_SLIP_WORKER),
                {QStringLiteral("-"), path, QStringLiteral("SYSDBA"), QString(), QStringLiteral("C1"), QStringLiteral("K001"),
                 QStringLiteral("100000"), QStringLiteral("7")});
    ASSERT_TRUE(other.waitForStarted(20000));
    QByteArray out;
    while (!out.contains("POSTED") && other.state() == QProcess::Running) {
        other.waitForReadyRead(1000);
        out += other.readAllStandardOutput();
    }
    ASSERT_TRUE(out.contains("POSTED")) << other.readAllStandardError().toStdString();

    bool refused = false;
    try {
        Connection::open(QStringLiteral("second"), p);
    } catch (const DatabaseError& e) {
        refused = true;
        EXPECT_EQ(classifyConnectError(e), ConnectFailure::InUse) << e.message().toStdString();
    }
    Connection::close(QStringLiteral("second"));
    other.kill();
    other.waitForFinished(20000);
    EXPECT_TRUE(refused) << "the engine let a second program open the file";
}
