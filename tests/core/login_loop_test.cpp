#include "db/Connection.h"
#include "core/DataFolder.h"
#include "db/Errors.h"
#include "core/FirmSetup.h"
#include "core/Login.h"

#include "support/FirmFolder.h"
#include "support/ScriptedLoginUi.h"

#include <QDateTime>
#include <QFile>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace darvo;
using darvo::test::FirmFolder;
using darvo::test::ScriptedLoginUi;

namespace {

class LoginLoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.addUser(QStringLiteral("ACME.GDB"), QStringLiteral("ALI"), aliPassword);
        folder.addUser(QStringLiteral("ACME.GDB"), QStringLiteral("AYŞE"), QStringLiteral("ayşe'nin"));
    }
    void TearDown() override { Connection::close(Connection::mainName()); }

    QVariant scalar(const QString& sql)
    {
        QSqlQuery q(Connection::main());
        if (!q.exec(sql) || !q.next())
            return {};
        return q.value(0);
    }

    // One login through the loop with `throttle`: whether it got in, and the
    // first message shown.
    std::pair<bool, QString> attempt(LoginThrottle& throttle, const QString& user, const QString& password)
    {
        ScriptedLoginUi ui{{user, password}};
        LoginLoop loop(settings, ui, Connection::mainName(), &throttle);
        const bool in = loop.run();
        Connection::close(Connection::mainName());
        return {in, ui.messages.value(0)};
    }

    // Runs `sql` on the firm beside the program's connection.
    void onTheFirm(const QString& sql, const QVariantList& values = {})
    {
        ConnectionParams p;
        p.databasePath = folder.firmPath();
        const auto close = qScopeGuard([] { Connection::close(QStringLiteral("firma-saati")); });
        runQuery(Connection::open(QStringLiteral("firma-saati"), p), sql, values);
    }
    // Time passes: `now`, the throttles' clock, moves on by `ms`, and the
    // failures the firm keeps (dated by the database's own clock) grow as
    // much older.
    void later(qint64& now, qint64 ms)
    {
        now += ms;
        onTheFirm(QStringLiteral("UPDATE USER_LOGIN_FAILURE SET SON_HATA = SON_HATA - ?"), {ms});
    }

    const QString aliPassword = QStringLiteral("doğru'şifre\"");
    FirmFolder folder;
    Settings& settings = folder.settings();
};

} // namespace

TEST_F(LoginLoopTest, OnlyTheRightUserAndPasswordGetIn)
{
    const QString refused = QStringLiteral("Giriş|") + loginRefusedText();
    const struct {
        QString user;
        QString password;
        bool passes;
        QString told; // empty when it passes
        QString storedAs = {};
    } cases[] = {
        {"ALI", aliPassword, true, {}, "ALI"},
        {"ALI", QStringLiteral("yanlış"), false, refused},
        {"ALI", QString(), false, refused},
        // Names are compared in Turkish upper case, as USERS keeps them:
        // "ayşe" is AYŞE, but "ali" is ALİ, which nobody is.
        {"ayşe", QStringLiteral("ayşe'nin"), true, {}, "AYŞE"},
        {"Ayşe", QStringLiteral("ayşe'nin"), true, {}, "AYŞE"},
        {"ali", aliPassword, false, refused},
        {"ALI", QStringLiteral("' OR '1'='1"), false, refused},
        {"ALI", QStringLiteral("doğru'şifre"), false, refused}, // the quote is part of the password
        {"ALI' OR '1'='1", QStringLiteral("x"), false, refused},
        {"VELI", aliPassword, false, refused}, // unknown: told as a wrong password is
        {"", QString(), false, refused},
        // A blank or a control character after the name makes another name.
        {"ALI ", aliPassword, false, QStringLiteral("Giriş|Kullanıcı adı boşlukla bitemez.")},
        {QStringLiteral("ALI") + QChar(0), aliPassword, false,
         QStringLiteral("Giriş|Kullanıcı adında kontrol karakteri olamaz.")},
        {QStringLiteral("AL\tI"), aliPassword, false, QStringLiteral("Giriş|Kullanıcı adında kontrol karakteri olamaz.")},
        // SYSDBA needs the server password; the embedded engine would take any.
        {"SYSDBA", QStringLiteral("plumbroot"), true, {}, "SYSDBA"},
        {"SYSDBA", QStringLiteral("plumbroo"), false, refused},
        {"SYSDBA", QString(), false, refused},
        // Only the exact name is the administrator; "sysdba" is an ordinary user.
        {"sysdba", QStringLiteral("plumbroot"), false, refused},
    };
    for (const auto& c : cases) {
        const std::string who = c.user.toStdString() + " / " + c.password.toStdString();
        LoginThrottle throttle;
        ScriptedLoginUi ui{{c.user, c.password}};
        LoginLoop loop(settings, ui, Connection::mainName(), &throttle);
        EXPECT_EQ(loop.run(), c.passes) << who;
        EXPECT_EQ(Connection::main().isOpen(), c.passes) << who;
        // A refusal says why, then the dialog comes back.
        EXPECT_EQ(ui.presets.size(), c.passes ? 1 : 2) << who;
        EXPECT_EQ(ui.messages, c.passes ? QStringList() : QStringList{c.told}) << who;
        if (c.passes) {
            EXPECT_EQ(loop.state().AktifKullanici, c.storedAs) << who;
            EXPECT_EQ(settings.user(), c.storedAs) << who;
            EXPECT_EQ(loop.state().BagliFirmaDosyasi, "ACME.GDB");
            EXPECT_EQ(loop.state().BagliCalismaYili, "2025");
            EXPECT_EQ(loop.state().BagliYilKlasoru, DataFolder(folder.root()).yearFolder("2025") + "/");
            EXPECT_EQ(loop.params().user, "SYSDBA");
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FIRMA")).toInt(), 1);
        }
        Connection::close(Connection::mainName());
    }
}

TEST_F(LoginLoopTest, RepeatedFailuresUnderOneNameWaitLongerEachTime)
{
    qint64 now = 1000;
    LoginThrottle throttle([&] { return now; });
    const QString refused = QStringLiteral("Giriş|") + loginRefusedText();
    // Five wrong passwords cost nothing but the refusal.
    for (int i = 0; i < LoginThrottle::FreeFailures; ++i)
        EXPECT_EQ(attempt(throttle, QStringLiteral("ALI"), QStringLiteral("yanlış")), std::pair(false, refused)) << i;
    EXPECT_EQ(throttle.failures(QStringLiteral("ALI")), 5);

    // Now a try must wait: sooner, even the right password is not checked.
    const auto [in, told] = attempt(throttle, QStringLiteral("ALI"), aliPassword);
    EXPECT_FALSE(in);
    EXPECT_TRUE(told.contains(QStringLiteral("saniye sonra tekrar deneyin"))) << told.toStdString();
    EXPECT_EQ(throttle.failures(QStringLiteral("ALI")), 5) << "a try not checked is no failure";
    // The name counts as it is compared: "ali" is ALİ, another name, and
    // AYŞE is not held up by ALI's failures.
    EXPECT_EQ(attempt(throttle, QStringLiteral("ayşe"), QStringLiteral("ayşe'nin")).first, true);

    // Each further failure doubles the wait, up to a minute.
    qint64 previous = 0;
    for (int i = 0; i < 10; ++i) {
        const qint64 wait = throttle.remainingWaitMs(QStringLiteral("ALI"));
        EXPECT_GT(wait, 0) << i;
        EXPECT_LE(wait, LoginThrottle::MaxWaitMs) << i;
        EXPECT_TRUE(wait > previous || wait == LoginThrottle::MaxWaitMs) << i << ": " << wait;
        previous = wait;
        later(now, wait - 1);
        EXPECT_NE(attempt(throttle, QStringLiteral("ALI"), QStringLiteral("yanlış")).second, refused) << "still waiting " << i;
        later(now, 1);
        EXPECT_EQ(attempt(throttle, QStringLiteral("ALI"), QStringLiteral("yanlış")), std::pair(false, refused)) << i;
    }
    EXPECT_EQ(throttle.remainingWaitMs(QStringLiteral("ALI")), LoginThrottle::MaxWaitMs);

    // The right password after the wait gets in and clears the count.
    later(now, LoginThrottle::MaxWaitMs);
    EXPECT_TRUE(attempt(throttle, QStringLiteral("ALI"), aliPassword).first);
    EXPECT_EQ(throttle.failures(QStringLiteral("ALI")), 0);
    EXPECT_EQ(throttle.remainingWaitMs(QStringLiteral("ALI")), 0);
}

// The count is kept in the firm: a new start of the program (a throttle
// that has counted nothing) still waits after five failures, for a user's
// name and for a name nobody has alike; a success clears it for good.
TEST_F(LoginLoopTest, TheWaitAfterFailuresHoldsAtTheNextStart)
{
    qint64 now = QDateTime(QDate(2026, 12, 15), QTime(9, 0)).toMSecsSinceEpoch();
    const QString refused = QStringLiteral("Giriş|") + loginRefusedText();
    for (const QString& user : {QStringLiteral("ALI"), QStringLiteral("VELI")}) {
        {
            LoginThrottle firstStart([&] { return now; });
            for (int i = 0; i < LoginThrottle::FreeFailures; ++i)
                EXPECT_EQ(attempt(firstStart, user, QStringLiteral("yanlış")), std::pair(false, refused)) << i;
        }
        LoginThrottle nextStart([&] { return now; });
        const auto [in, told] = attempt(nextStart, user, aliPassword);
        EXPECT_FALSE(in) << user.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("saniye sonra tekrar deneyin"))) << told.toStdString();
        // The firm's failure is as old as the time this test took since.
        EXPECT_GT(nextStart.remainingWaitMs(user), 0);
        EXPECT_LE(nextStart.remainingWaitMs(user), LoginThrottle::waitAfter(LoginThrottle::FreeFailures));
        // Another name is not held up.
        EXPECT_TRUE(attempt(nextStart, QStringLiteral("AYŞE"), QStringLiteral("ayşe'nin")).first);
    }

    // After the wait the right password gets in, and the next start finds
    // nothing counted: a failure and the right password straight after.
    later(now, LoginThrottle::MaxWaitMs);
    {
        LoginThrottle start([&] { return now; });
        EXPECT_TRUE(attempt(start, QStringLiteral("ALI"), aliPassword).first);
    }
    LoginThrottle start([&] { return now; });
    EXPECT_EQ(attempt(start, QStringLiteral("ALI"), QStringLiteral("yanlış")), std::pair(false, refused));
    EXPECT_TRUE(attempt(start, QStringLiteral("ALI"), aliPassword).first);
}

// A failure is dated by the database's clock, whatever its caller hands
// over: one dated a century ahead (by anyone who may call GIRIS_HATASI)
// counts as made now, and holds the name up no longer than its wait.
TEST_F(LoginLoopTest, AFailureIsDatedByTheDatabaseNotByItsCaller)
{
    const qint64 yil2100 = QDateTime(QDate(2100, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
    for (int i = 0; i <= LoginThrottle::FreeFailures + 4; ++i)
        onTheFirm(QStringLiteral("EXECUTE PROCEDURE GIRIS_HATASI('ALI', ?)"), {yil2100});
    ConnectionParams p;
    p.databasePath = folder.firmPath();
    {
        const auto close = qScopeGuard([] { Connection::close(QStringLiteral("firma-saati")); });
        QSqlQuery q = runQuery(Connection::open(QStringLiteral("firma-saati"), p),
                               QStringLiteral("SELECT HATA_SAYISI, SON_HATA, GECEN, GIRIS_SAATI() FROM GIRIS_DURUMU('ALI')"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), LoginThrottle::FreeFailures + 5);
        EXPECT_LE(q.value(1).toLongLong(), q.value(3).toLongLong());
        EXPECT_GT(q.value(1).toLongLong(), q.value(3).toLongLong() - 60000);
        EXPECT_GE(q.value(2).toLongLong(), 0);
    }
    // Once its wait has passed by the database's clock, the right password gets in.
    qint64 now = QDateTime::currentMSecsSinceEpoch();
    later(now, LoginThrottle::MaxWaitMs);
    LoginThrottle throttle([&] { return now; });
    EXPECT_TRUE(attempt(throttle, QStringLiteral("ALI"), aliPassword).first);
}

// SYSDBA's password is the server's to check, before any firm is open: its
// count is kept in the workstation's own file, so a new start still waits,
// and only the right password after the wait clears it.
TEST_F(LoginLoopTest, SysdbaFailuresWaitAcrossStartsToo)
{
    qint64 now = QDateTime(QDate(2026, 12, 15), QTime(9, 0)).toMSecsSinceEpoch();
    const QString refused = QStringLiteral("Giriş|") + loginRefusedText();
    const QString sysdba = QStringLiteral("SYSDBA");
    const QString file = LoginLoop::administratorFailuresFile(settings);
    {
        LoginThrottle firstStart([&] { return now; });
        for (int i = 0; i < LoginThrottle::FreeFailures; ++i)
            EXPECT_EQ(attempt(firstStart, sysdba, QStringLiteral("yanlış")), std::pair(false, refused)) << i;
    }
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(QFile(file).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    {
        LoginThrottle nextStart([&] { return now; });
        const auto [in, told] = attempt(nextStart, sysdba, QStringLiteral("plumbroot"));
        EXPECT_FALSE(in);
        EXPECT_TRUE(told.contains(QStringLiteral("saniye sonra tekrar deneyin"))) << told.toStdString();
        EXPECT_EQ(nextStart.remainingWaitMs(sysdba), LoginThrottle::waitAfter(LoginThrottle::FreeFailures));
        // Another name is not held up by SYSDBA's count.
        EXPECT_TRUE(attempt(nextStart, QStringLiteral("ALI"), aliPassword).first);
        // A failure after the wait, at a third start, waits longer.
        now += LoginThrottle::MaxWaitMs;
    }
    {
        LoginThrottle thirdStart([&] { return now; });
        EXPECT_EQ(attempt(thirdStart, sysdba, QStringLiteral("yanlış")), std::pair(false, refused));
    }
    LoginThrottle fourthStart([&] { return now; });
    EXPECT_EQ(fourthStart.remainingWaitMs(sysdba), 0); // nothing read yet: the file is read at the try
    EXPECT_FALSE(attempt(fourthStart, sysdba, QStringLiteral("plumbroot")).first);
    EXPECT_EQ(fourthStart.remainingWaitMs(sysdba), LoginThrottle::waitAfter(LoginThrottle::FreeFailures + 1));

    now += LoginThrottle::MaxWaitMs;
    {
        LoginThrottle start([&] { return now; });
        EXPECT_TRUE(attempt(start, sysdba, QStringLiteral("plumbroot")).first);
    }
    EXPECT_FALSE(QFile::exists(file));
    LoginThrottle start([&] { return now; });
    EXPECT_EQ(attempt(start, sysdba, QStringLiteral("yanlış")), std::pair(false, refused));
    EXPECT_TRUE(attempt(start, sysdba, QStringLiteral("plumbroot")).first);
}

TEST(LoginRules, ThrottleWaitsGrowToAMinute)
{
    const std::pair<int, qint64> waits[] = {{0, 0}, {4, 0}, {5, 1000}, {6, 2000}, {7, 4000},
                                            {10, 32000}, {11, 60000}, {40, 60000}};
    for (const auto& [failures, wait] : waits)
        EXPECT_EQ(LoginThrottle::waitAfter(failures), wait) << failures;
}

TEST_F(LoginLoopTest, RetriesUntilRightThenRemembersTheUserUpperCased)
{
    settings.setUser(QStringLiteral("VELI"));
    ScriptedLoginUi ui{{"ALI", "yanlış"}, {"Ali", aliPassword}, {"ALI", aliPassword}};
    // "Ali" is ALİ in Turkish upper case: not ALI.
    LoginLoop loop(settings, ui);
    ASSERT_TRUE(loop.run());
    EXPECT_EQ(ui.presets, (QStringList{"VELI", "VELI", "VELI"}));
    EXPECT_EQ(settings.user(), "ALI");
    EXPECT_EQ(loop.state().AktifKullanici, "ALI");
    EXPECT_TRUE(loop.state().GirisYapildi);
    EXPECT_FALSE(loop.state().GirisIptal);
}

// Without a server SYSDBA's password is the one every installation starts
// with, checked by the loop; nothing of it is kept, and a password an
// earlier version kept in the settings changes nothing.
TEST_F(LoginLoopTest, TheEmbeddedEngineKeepsNoServerPassword)
{
    settings.regWriteString(QString::fromLatin1(Settings::ProgramKey), QStringLiteral("ServerPassword"),
                            QStringLiteral("başka"));
    ScriptedLoginUi ui{{"SYSDBA", "başka"}, {"SYSDBA", "plumbroot"}};
    LoginLoop loop(settings, ui);
    ASSERT_TRUE(loop.run());
    EXPECT_EQ(ui.presets.size(), 2);
    EXPECT_EQ(loop.params().password, "plumbroot");
    settings.forgetServerPassword();
    QFile registry(settings.registryFile());
    ASSERT_TRUE(registry.open(QIODevice::ReadOnly));
    EXPECT_FALSE(registry.readAll().contains("plumbroot"));

    // Everyone else opens the file as the engine's SYSDBA, with no password.
    Connection::close(Connection::mainName());
    ScriptedLoginUi ali{{"ALI", aliPassword}};
    LoginLoop second(settings, ali);
    ASSERT_TRUE(second.run());
    EXPECT_EQ(second.params().user, "SYSDBA");
    EXPECT_EQ(second.params().password, "");
    EXPECT_EQ(ali.programUserQuestions, 0);
}

TEST_F(LoginLoopTest, CancelEndsTheLoopWithoutAConnection)
{
    ScriptedLoginUi ui{{"ALI", "yanlış"}};
    LoginLoop loop(settings, ui);
    EXPECT_FALSE(loop.run());
    EXPECT_TRUE(loop.state().GirisIptal);
    EXPECT_FALSE(Connection::main().isOpen());
    EXPECT_EQ(ui.firmWindows, 0);
    EXPECT_EQ(ui.presets.size(), 2);
}

TEST_F(LoginLoopTest, AMissingOrUnsetFirmOpensTheFirmWindow)
{
    folder.addFirm(QStringLiteral("BETA.GDB"));
    const struct {
        const char* what;
        QString defaultFirm;
    } cases[] = {
        {"no default firm", QString()},
        {"file gone", QStringLiteral("KAYIP.GDB")},
        {"the template", QStringLiteral("SYS_DARVO.gdb")},
    };
    for (const auto& c : cases) {
        settings.setDefaultFirm(c.defaultFirm);
        ScriptedLoginUi ui{{"SYSDBA", "plumbroot"}};
        ui.firmWindow = [&] {
            settings.setDefaultFirm(QStringLiteral("BETA.GDB"));
            return QStringLiteral("BETA.GDB");
        };
        LoginLoop loop(settings, ui);
        ASSERT_TRUE(loop.run()) << c.what;
        EXPECT_EQ(ui.firmWindows, 1) << c.what;
        EXPECT_EQ(loop.state().BagliFirmaDosyasi, "BETA.GDB") << c.what;
        Connection::close(Connection::mainName());
    }

    // A firm window closed without a choice comes once more, then the login.
    settings.setDefaultFirm(QString());
    ScriptedLoginUi ui{{"SYSDBA", "plumbroot"}};
    LoginLoop loop(settings, ui);
    EXPECT_FALSE(loop.run());
    EXPECT_EQ(ui.firmWindows, 2);
    EXPECT_EQ(ui.presets.size(), 2);
}

TEST_F(LoginLoopTest, ANewFirmFromTheTemplateIsConnected)
{
    settings.setDefaultFirm(QString());
    ScriptedLoginUi ui{{"SYSDBA", "plumbroot"}};
    ui.firmWindow = [&] {
        FirmSetup setup(settings, QDate(2025, 3, 5));
        const FirmSetup::Outcome made = setup.createFirm(QStringLiteral("YENİ FİRMA"));
        EXPECT_TRUE(made.ok) << made.message.toStdString();
        EXPECT_TRUE(setup.choose(QStringLiteral("YENİ FİRMA.GDB")).ok);
        return settings.defaultFirm();
    };
    LoginLoop loop(settings, ui);
    ASSERT_TRUE(loop.run());
    EXPECT_EQ(loop.state().BagliFirmaDosyasi, "YENİ FİRMA.GDB");
    EXPECT_TRUE(QFile::exists(folder.firmPath(QStringLiteral("YENİ FİRMA.GDB"))));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CARIYIL FROM FIRMA")).toInt(), 2025);
    // A new firm has no application users: only the administrator gets in.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM USERS")).toInt(), 0);
}

TEST_F(LoginLoopTest, ConnectFailuresAreToldAndTheDialogComesBack)
{
    // Nothing listens on port 1 of this machine.
    settings.setServerName(QStringLiteral("127.0.0.1/1:"));
    {
        ScriptedLoginUi ui{{"SYSDBA", "plumbroot"}};
        LoginLoop loop(settings, ui);
        EXPECT_FALSE(loop.run());
        EXPECT_EQ(ui.messages, QStringList{"Hata|" + networkFailureText()});
        EXPECT_EQ(ui.presets.size(), 2);
    }
    // A firm file that is no database: the engine's own text.
    settings.setServerName(QString());
    QFile broken(folder.firmPath(QStringLiteral("BOZUK.GDB")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray(8192, 'x'));
    broken.close();
    settings.setDefaultFirm(QStringLiteral("BOZUK.GDB"));
    ScriptedLoginUi ui{{"SYSDBA", "plumbroot"}};
    LoginLoop loop(settings, ui);
    EXPECT_FALSE(loop.run());
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].startsWith(QStringLiteral("Hata|"))) << ui.messages[0].toStdString();
    EXPECT_GT(ui.messages[0].size(), 6);
}

TEST(LoginRules, ConnectErrorsAreToldApartByTheirEngineCodes)
{
    const auto error = [](const char* codes, const char* text) {
        return DatabaseError(QString::fromLatin1(text),
                             QSqlError(QString(), QString::fromLatin1(text), QSqlError::ConnectionError,
                                       QString::fromLatin1(codes)));
    };
    EXPECT_EQ(classifyConnectError(error("335544472", "Your user name and password are not defined.")),
              ConnectFailure::LoginRejected);
    EXPECT_EQ(classifyConnectError(error("335544721 335544648", "Unable to complete network request to host")),
              ConnectFailure::Network);
    EXPECT_EQ(classifyConnectError(error("", "Unable to complete network request to host \"x\"")),
              ConnectFailure::Network);
    EXPECT_EQ(classifyConnectError(error("335544344", "I/O error during \"open\" operation")), ConnectFailure::Other);
}

TEST(LoginRules, CtrlF12NeverFillsTheAdministratorsPassword)
{
    QTemporaryDir dir;
    Settings settings(dir.path());
    EXPECT_EQ(quickLoginPassword(settings, "SYSDBA", "yazılan"), "yazılan");
    EXPECT_EQ(quickLoginPassword(settings, "SYSDBA", ""), "");
    EXPECT_EQ(quickLoginPassword(settings, "ALI", "yazılan"), "yazılan");
    EXPECT_EQ(quickLoginPassword(settings, "darvo", "yazılan"), "yazılan");
    EXPECT_EQ(quickLoginPassword(settings, "DARVO", ""), Settings::DefaultServiceUserPassword);
    settings.setServiceUserPassword(QString());
    EXPECT_EQ(quickLoginPassword(settings, "DARVO", "yazılan"), "");
}

TEST(LoginRules, AMainMachineKeepsItsYearWhileItsFolderIsThere)
{
    const QStringList years{"1998", "2019", "2020", "2021"};
    EXPECT_EQ(chooseWorkingYear(years, "2020"), "2020");
    EXPECT_EQ(chooseWorkingYear(years, "2017"), "2021");
    EXPECT_EQ(chooseWorkingYear(years, ""), "2021");
    EXPECT_EQ(chooseWorkingYear({}, "2020"), "2020");
}

TEST(LoginRules, AFirstStartLaysOutTheStandardDataFolderOnce)
{
    QTemporaryDir config, data;
    const QByteArray old = qgetenv("DARVO_DATA_DIR");
    qputenv("DARVO_DATA_DIR", data.path().toUtf8());
    Settings settings(config.path());
    const QString year = QString::number(QDate::currentDate().year());

    EXPECT_TRUE(prepareFirstStart(settings, QStringLiteral("ORNEK.GDB")));
    EXPECT_EQ(settings.serverDirectory(), data.path());
    EXPECT_EQ(settings.gdbDirectory(), data.path());
    EXPECT_EQ(settings.activeYear(), year);
    EXPECT_EQ(settings.defaultFirm(), "ORNEK.GDB");
    EXPECT_TRUE(QFile::exists(DataFolder(data.path()).firmPath(year, "ORNEK.GDB")));
    // Configured now: nothing more is laid out, even when the firm is gone.
    QFile::remove(DataFolder(data.path()).firmPath(year, "ORNEK.GDB"));
    EXPECT_FALSE(prepareFirstStart(settings, QStringLiteral("ORNEK.GDB")));
    EXPECT_FALSE(QFile::exists(DataFolder(data.path()).firmPath(year, "ORNEK.GDB")));

    // A workstation of a server never lays out a local folder.
    QTemporaryDir config2;
    Settings remote(config2.path());
    remote.setServerName(QStringLiteral("sunucu1:"));
    EXPECT_FALSE(prepareFirstStart(remote, QStringLiteral("ORNEK.GDB")));
    EXPECT_TRUE(remote.serverDirectory().isEmpty());
    qputenv("DARVO_DATA_DIR", old);
}
