// The login and the work of several workstations through a Firebird server
// on this machine. Skipped when no server answers on 127.0.0.1:3050;
// scripts/test.sh starts one (scripts/firebird-server.sh, Classic mode) with
// the settings' default SYSDBA password.

#include "db/Connection.h"
#include "db/Errors.h"
#include "core/LocalServer.h"
#include "core/Login.h"
#include "db/Decimal.h"
#include "db/fbsql/FbApi.h"

#include "support/FirmFolder.h"
#include "support/LedgerChecks.h"
#include "support/ScriptedLoginUi.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sys/types.h>
#include <vector>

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

TEST_F(ServerModeTest, AWrongServerPasswordIsRefusedAndTold)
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
    // workstation holds a wrong server password (not the default, so no new
    // one is asked for): both told, then asked again.
    const QStringList refused{QStringLiteral("Giriş|") + loginRefusedText()};
    ScriptedLoginUi ui{{"SYSDBA", "plumbroo"}};
    LoginLoop loop(settings, ui);
    EXPECT_FALSE(loop.run());
    EXPECT_EQ(ui.presets.size(), 2);
    EXPECT_EQ(ui.messages, refused);

    settings.setServerPassword(QStringLiteral("eski-şifre"));
    ScriptedLoginUi ali{{"ALI", "ali'nin şifresi"}};
    LoginLoop second(settings, ali);
    EXPECT_FALSE(second.run());
    EXPECT_EQ(ali.presets.size(), 2);
    EXPECT_EQ(ali.messages, refused);
    EXPECT_EQ(ali.serverPasswordQuestions, 0);
}

// The server's administrator changed the SYSDBA password on the main
// machine; a terminal still on the default asks for the new one once, keeps
// it, and is not asked again.
TEST_F(ServerModeTest, ATerminalAsksForAChangedServerPasswordOnce)
{
    const QString fresh = QStringLiteral("yeni şifre'");
    const QString standard = QString::fromLatin1(Settings::DefaultServerPassword);
    Connection::close(keeper);
    fbsql::changeUserPassword(QStringLiteral("localhost"), QStringLiteral("SYSDBA"), standard,
                              QStringLiteral("SYSDBA"), fresh);
    // However this test ends, the server gets its default back.
    const std::shared_ptr<void> restore(nullptr, [&](void*) {
        fbsql::changeUserPassword(QStringLiteral("localhost"), QStringLiteral("SYSDBA"), fresh,
                                  QStringLiteral("SYSDBA"), standard);
    });
    settings.setTipi(QString::fromLatin1(Settings::TipiTerminal));

    // A wrong answer: told, and not kept.
    ScriptedLoginUi wrong{{"ALI", "ali'nin şifresi"}};
    wrong.serverPasswords = {QStringLiteral("tahmin")};
    EXPECT_FALSE(LoginLoop(settings, wrong).run());
    EXPECT_EQ(wrong.serverPasswordQuestions, 1);
    EXPECT_EQ(settings.serverPassword(), standard);

    ScriptedLoginUi ui{{"ALI", "ali'nin şifresi"}};
    ui.serverPasswords = {fresh};
    LoginLoop loop(settings, ui);
    ASSERT_TRUE(loop.run()) << ui.messages.join(u';').toStdString();
    EXPECT_EQ(ui.serverPasswordQuestions, 1);
    EXPECT_EQ(settings.serverPassword(), fresh);
    Connection::close(Connection::mainName());

    ScriptedLoginUi later{{"ALI", "ali'nin şifresi"}};
    ASSERT_TRUE(LoginLoop(settings, later).run());
    EXPECT_EQ(later.serverPasswordQuestions, 0);
    Connection::close(Connection::mainName());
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

namespace {

// A workstation program posting `slips` one-line expense slips of `card`
// to `account` through the server.
std::unique_ptr<QProcess> startWorker(const QString& path, const QString& account, const QString& card, int slips,
                                      int seed)
{
    auto worker = std::make_unique<QProcess>();
    worker->start(QStringLiteral(DARVO_SLIP_WORKER),
                  {QStringLiteral("localhost"), path, QString::fromLatin1(Settings::DefaultServerPassword), account,
                   card, QString::number(slips), QString::number(seed)});
    return worker;
}

} // namespace

// Eight workstations post to one current account at the same time: every
// line lands once, and the account's totals are the sums of its movements.
// The workstations meet on the account's row; the document machinery
// retries a save that met another one's update.
TEST_F(ServerModeTest, EightWorkstationsPostToOneAccountAtOnce)
{
    Connection::open(QStringLiteral("server-setup"), LoginLoop::paramsFor(settings, QStringLiteral("ACME.GDB"),
                                                                          QString::fromLatin1(Settings::DefaultServerPassword)));
    runQuery(Connection::database(QStringLiteral("server-setup")),
             QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('C1', 'Ortak')"));
    runQuery(Connection::database(QStringLiteral("server-setup")),
             QStringLiteral("INSERT INTO GIDER_BASLIK (GIDERKODU, GIDERAD) VALUES ('K001', 'Kargo')"));
    Connection::close(QStringLiteral("server-setup"));

    constexpr int Workers = 8;
    constexpr int Slips = 50;
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int w = 1; w <= Workers; ++w)
        workers.push_back(startWorker(folder.firmPath(), QStringLiteral("C1"), QStringLiteral("K001"), Slips, w));
    Decimal expected;
    for (int w = 1; w <= Workers; ++w) {
        for (int i = 1; i <= Slips; ++i)
            expected += *Decimal::parse(QString::number(w * 1000 + i) + QStringLiteral(".25"));
    }
    for (int w = 0; w < Workers; ++w) {
        QProcess& p = *workers[size_t(w)];
        ASSERT_TRUE(p.waitForFinished(300000)) << "worker " << w + 1;
        EXPECT_EQ(p.exitCode(), 0) << "worker " << w + 1 << ": " << p.readAllStandardError().toStdString();
        EXPECT_EQ(p.readAllStandardOutput().count("POSTED"), Slips) << "worker " << w + 1;
    }

    ScriptedLoginUi ui{{"SYSDBA", "plumbroot"}};
    ASSERT_TRUE(LoginLoop(settings, ui).run());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GIDER_BORDRO_HAREKET")).toInt(), Workers * Slips);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CARI_HAREKET WHERE CARIKOD = 'C1'")).toInt(), Workers * Slips);
    EXPECT_EQ(Decimal::parse(scalar(QStringLiteral("SELECT TOPLAMALACAK FROM CARI_BASLIK WHERE CARIKOD = 'C1'")).toString()),
              expected);
    EXPECT_EQ(test::totalsAgainstMovements(Connection::main()), QStringList());
}

// In Classic mode every connection has a server process of its own: when
// one of them dies (here: killed), the others go on working, and so does a
// workstation killed in the middle of saving leave a sound database.
TEST_F(ServerModeTest, KillingOneConnectionsServerProcessLeavesTheOthersWorking)
{
    const ConnectionParams p = LoginLoop::paramsFor(settings, QStringLiteral("ACME.GDB"),
                                                    QString::fromLatin1(Settings::DefaultServerPassword));
    const QStringList names{QStringLiteral("classic-a"), QStringLiteral("classic-b"), QStringLiteral("classic-c")};
    QList<qint64> pids;
    for (const QString& n : names) {
        QSqlQuery q = runQuery(Connection::open(n, p),
                               QStringLiteral("SELECT MON$SERVER_PID FROM MON$ATTACHMENTS "
                                              "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
        ASSERT_TRUE(q.next());
        pids << q.value(0).toLongLong();
    }
    ASSERT_NE(pids[0], pids[1]) << "the server does not run in Classic mode";
    ASSERT_NE(pids[1], pids[2]) << "the server does not run in Classic mode";
    ASSERT_EQ(::kill(pid_t(pids[1]), SIGKILL), 0);

    for (int i : {0, 2}) {
        EXPECT_NO_THROW(runQuery(Connection::database(names[i]),
                                 QStringLiteral("INSERT INTO MUKELLEF_TIPLERI (TIPI, TIP_ADI) VALUES (?, 'hayatta')"),
                                 {70 + i}))
            << names[i].toStdString();
    }
    EXPECT_THROW(runQuery(Connection::database(names[1]), QStringLiteral("SELECT 1 FROM RDB$DATABASE")), DatabaseError);
    for (const QString& n : names)
        Connection::close(n);

    // A workstation killed while it saves slips through the server.
    Connection::open(QStringLiteral("server-setup"), p);
    runQuery(Connection::database(QStringLiteral("server-setup")),
             QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('C1', 'Ortak')"));
    runQuery(Connection::database(QStringLiteral("server-setup")),
             QStringLiteral("INSERT INTO GIDER_BASLIK (GIDERKODU, GIDERAD) VALUES ('K001', 'Kargo')"));
    Connection::close(QStringLiteral("server-setup"));
    auto worker = startWorker(folder.firmPath(), QStringLiteral("C1"), QStringLiteral("K001"), 100000, 1);
    QByteArray out;
    while (out.count("POSTED") < 10 && worker->state() != QProcess::NotRunning) {
        worker->waitForReadyRead(1000);
        out += worker->readAllStandardOutput();
    }
    ASSERT_GE(out.count("POSTED"), 10) << worker->readAllStandardError().toStdString();
    ASSERT_EQ(::kill(pid_t(worker->processId()), SIGKILL), 0);
    ASSERT_TRUE(worker->waitForFinished(20000));

    ScriptedLoginUi ui{{"SYSDBA", "plumbroot"}};
    ASSERT_TRUE(LoginLoop(settings, ui).run());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MUKELLEF_TIPLERI WHERE TIPI IN (70, 72)")).toInt(), 2);
    EXPECT_EQ(test::totalsAgainstMovements(Connection::main()), QStringList());
    Connection::close(Connection::mainName());
    Connection::close(keeper);
    EXPECT_EQ(test::gfixFullValidation(folder.firmPath(), QStringLiteral("localhost"),
                                       QString::fromLatin1(Settings::DefaultServerPassword)),
              QString());
}
