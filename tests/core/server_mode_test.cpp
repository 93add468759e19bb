// The login through a Firebird server on this machine. Skipped when no
// server answers on 127.0.0.1:3050; scripts/test.sh starts one
// (scripts/firebird-server.sh) with the settings' default SYSDBA password.

#include "db/Connection.h"
#include "db/Errors.h"
#include "core/LocalServer.h"
#include "core/Login.h"

#include "support/FirmFolder.h"
#include "support/ScriptedLoginUi.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace darvo;
using darvo::test::FirmFolder;
using darvo::test::ScriptedLoginUi;

namespace {

class ServerModeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!SystemFirebirdService::portAcceptsConnections(SystemFirebirdService::DefaultPort))
            GTEST_SKIP() << "no Firebird server on 127.0.0.1:3050 (scripts/firebird-server.sh starts one)";
        folder.addUser(QStringLiteral("ACME.GDB"), QStringLiteral("ALI"), QStringLiteral("ali'nin şifresi"));
        // The server runs as its own user and must reach the files.
        folder.openToServer();
        settings.setServerName(QStringLiteral("localhost:"));
        // The Firebird 3.0.11 server here has crashed (in ICU) when a
        // database was attached again while it was still closing after its
        // last detach, which these tests do within milliseconds. One
        // attachment kept open for the whole test keeps it from closing.
        Connection::open(keeper, LoginLoop::paramsFor(settings, QStringLiteral("ACME.GDB"),
                                                      QString::fromLatin1(Settings::DefaultServerPassword)));
    }
    void TearDown() override
    {
        Connection::close(Connection::mainName());
        Connection::close(keeper);
    }

    QVariant scalar(const QString& sql)
    {
        QSqlQuery q(Connection::main());
        if (!q.exec(sql) || !q.next())
            return {};
        return q.value(0);
    }

    FirmFolder folder;
    Settings& settings = folder.settings();
    const QString keeper = QStringLiteral("server-mode-keeper");
};

} // namespace

TEST_F(ServerModeTest, LogsInThroughTheServer)
{
    for (const ScriptedLoginUi::Entry& who : {ScriptedLoginUi::Entry{"SYSDBA", "plumbroot"},
                                              ScriptedLoginUi::Entry{"ALI", "ali'nin şifresi"}}) {
        ScriptedLoginUi ui{who};
        LoginLoop loop(settings, ui);
        ASSERT_TRUE(loop.run()) << who.user.toStdString() << ": " << ui.messages.join(u';').toStdString();
        EXPECT_EQ(loop.params().connectionString(), QStringLiteral("localhost:") + folder.firmPath());
        // Served over the network protocol, not opened in-process.
        EXPECT_TRUE(scalar(QStringLiteral("SELECT MON$REMOTE_PROTOCOL FROM MON$ATTACHMENTS "
                                          "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"))
                        .toString()
                        .startsWith(QStringLiteral("TCP")));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FIRMA")).toInt(), 1);
        Connection::close(Connection::mainName());
    }
}

TEST_F(ServerModeTest, AWrongServerPasswordIsRefusedQuietly)
{
    ConnectionParams p = LoginLoop::paramsFor(settings, QStringLiteral("ACME.GDB"), QStringLiteral("yanlış"));
    try {
        Connection::open(QStringLiteral("server-wrong-password"), p);
        ADD_FAILURE() << "the server took a wrong SYSDBA password";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("Your user name and password are not defined")))
            << e.message().toStdString();
        EXPECT_EQ(classifyConnectError(e), ConnectFailure::LoginRejected);
    }
    Connection::close(QStringLiteral("server-wrong-password"));

    // The administrator with a wrong password, and an ordinary user whose
    // workstation holds a wrong server password: both simply asked again.
    ScriptedLoginUi ui{{"SYSDBA", "plumbroo"}};
    LoginLoop loop(settings, ui);
    EXPECT_FALSE(loop.run());
    EXPECT_EQ(ui.presets.size(), 2);
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(u';').toStdString();

    settings.setServerPassword(QStringLiteral("eski-şifre"));
    ScriptedLoginUi ali{{"ALI", "ali'nin şifresi"}};
    LoginLoop second(settings, ali);
    EXPECT_FALSE(second.run());
    EXPECT_EQ(ali.presets.size(), 2);
    EXPECT_TRUE(ali.messages.isEmpty());
}

TEST_F(ServerModeTest, TwoProcessesWorkOnOneFirmAtTheSameTime)
{
    ScriptedLoginUi ui{{"SYSDBA", "plumbroot"}};
    LoginLoop loop(settings, ui);
    ASSERT_TRUE(loop.run());
    QSqlQuery q(Connection::main());
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO MUKELLEF_TIPLERI (TIPI, TIP_ADI) VALUES (7, 'Bu süreçten')")));

    // Another program, while this connection stays open: it sees our row,
    // sees us attached, and adds its own.
    QProcess other;
    other.setProcessChannelMode(QProcess::MergedChannels);
    other.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("UTF8"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                                            QStringLiteral("-password"), QStringLiteral("plumbroot"),
                                            loop.params().connectionString()});
    ASSERT_TRUE(other.waitForStarted(10000));
    other.write("SET LIST ON;\n"
                "SELECT 'ROW=' || COUNT(*) FROM MUKELLEF_TIPLERI WHERE TIPI = 7;\n"
                "SELECT 'PID=' || MON$REMOTE_PID FROM MON$ATTACHMENTS "
                "WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0;\n"
                "INSERT INTO MUKELLEF_TIPLERI (TIPI, TIP_ADI) VALUES (8, 'Öbür süreçten');\n"
                "COMMIT;\n"
                "QUIT;\n");
    other.closeWriteChannel();
    ASSERT_TRUE(other.waitForFinished(60000));
    const QString out = QString::fromUtf8(other.readAll());
    EXPECT_EQ(other.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("ROW=1"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("PID=%1").arg(QCoreApplication::applicationPid()))) << out.toStdString();

    EXPECT_EQ(scalar(QStringLiteral("SELECT TIP_ADI FROM MUKELLEF_TIPLERI WHERE TIPI = 8")).toString(),
              QStringLiteral("Öbür süreçten"));
}
