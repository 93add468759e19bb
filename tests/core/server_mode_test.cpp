// The login and the work of several workstations through a Firebird server
// on this machine. Skipped when no server answers on 127.0.0.1:3050;
// scripts/test.sh starts one (scripts/firebird-server.sh, Classic mode) with
// the default SYSDBA password. Every test first sets the program's database
// user up through the program's own setup, as a main machine does.

#include "admin/SunucuAraclari.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "core/ExitBackup.h"
#include "core/LocalServer.h"
#include "core/Login.h"
#include "core/RightsTables.h"
#include "core/ServerPassword.h"
#include "shell/Kullanicilar.h"
#include "db/Decimal.h"
#include "db/fbsql/FbApi.h"
#include "edocs/IntegratorPassword.h"

#include "support/FakeSecretStore.h"
#include "support/FirmFolder.h"
#include "support/LedgerChecks.h"
#include "support/ScriptedLoginUi.h"
#include "support/TestServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <tuple>
#include <memory>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

using namespace darvo;
using darvo::test::FirmFolder;
using darvo::test::ScriptedLoginUi;
using darvo::test::setUpProgramUserOnTestServer;

namespace {

const QString kSysdbaPassword = QString::fromLatin1(Settings::DefaultServerPassword);
const QString kAliPassword = QStringLiteral("ali'nin şifresi");

class ServerModeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!SystemFirebirdService::portAcceptsConnections(SystemFirebirdService::DefaultPort))
            GTEST_SKIP() << "no Firebird server on 127.0.0.1:3050 (scripts/firebird-server.sh starts one)";
        folder.addUser(QStringLiteral("ACME.GDB"), QStringLiteral("ALI"), kAliPassword);
        // ALI's rights, given as the users window gives them: the account,
        // expense and cash cards, the expense slips, the cheques and their
        // operation slips the tests below write.
        {
            ConnectionParams embedded;
            embedded.databasePath = folder.firmPath();
            Kullanicilar(Connection::open(QStringLiteral("server-rights"), embedded))
                .writeRights(QStringLiteral("ALI"), {QStringLiteral("a011"), QStringLiteral("a034"), QStringLiteral("a035"),
                                                     QStringLiteral("a031"), QStringLiteral("a062"), QStringLiteral("a061")},
                             RightsLetters);
        }
        Connection::close(QStringLiteral("server-rights"));
        // The server runs as its own user and must reach the files.
        folder.openToServer();
        settings.setServerName(QStringLiteral("localhost:"));
        ASSERT_TRUE(setUpProgramUserOnTestServer(settings));
        ASSERT_TRUE(test::addServerLogin(QStringLiteral("ALI"), kAliPassword));
        // The Firebird 3.0.11 server here has crashed (in ICU) when a
        // database was attached again while it was still closing after its
        // last detach, which these tests do within milliseconds. One
        // attachment kept open for the whole test keeps it from closing.
        Connection::open(keeper, workstation());
    }
    void TearDown() override
    {
        Connection::close(Connection::mainName());
        Connection::close(keeper);
    }

    // An ordinary user's connection to ACME.GDB: ALI's own server login.
    ConnectionParams workstation() const
    {
        return LoginLoop::paramsFor(settings, QStringLiteral("ACME.GDB"), QStringLiteral("ALI"), kAliPassword);
    }

    QString registryText()
    {
        QFile file(folder.settings().registryFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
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
    const struct {
        ScriptedLoginUi::Entry who;
        const char* asUser;
        const char* role;
    } cases[] = {{{"SYSDBA", "plumbroot"}, "SYSDBA", "NONE"},
                 {{"ALI", "ali'nin şifresi"}, "ALI", WorkRole}};
    for (const auto& c : cases) {
        ScriptedLoginUi ui{c.who};
        LoginLoop loop(settings, ui);
        ASSERT_TRUE(loop.run()) << c.who.user.toStdString() << ": " << ui.messages.join(u';').toStdString();
        EXPECT_EQ(loop.params().connectionString(), QStringLiteral("localhost:") + folder.firmPath());
        // Served over the network protocol, not opened in-process.
        EXPECT_TRUE(scalar(QStringLiteral("SELECT MON$REMOTE_PROTOCOL FROM MON$ATTACHMENTS "
                                          "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"))
                        .toString()
                        .startsWith(QStringLiteral("TCP")));
        EXPECT_EQ(scalar(QStringLiteral("SELECT CURRENT_USER FROM RDB$DATABASE")).toString().trimmed(), c.asUser);
        EXPECT_EQ(scalar(QStringLiteral("SELECT CURRENT_ROLE FROM RDB$DATABASE")).toString().trimmed(), c.role);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FIRMA")).toInt(), 1);
        EXPECT_EQ(ui.programUserQuestions, 0);
        // SYSDBA's password, checked by the server, is not written anywhere.
        EXPECT_FALSE(registryText().contains(kSysdbaPassword));
        Connection::close(Connection::mainName());
    }
}

// A user's own server login can do with the firm what the program's work
// needs, and nothing with the users, their rights, passwords and login
// failures but read the users and rights and change its own settings row.
// The program's login account can only count failures.
TEST_F(ServerModeTest, AnOrdinaryLoginCannotGetPastTheProgramsRights)
{
    {
        const QSqlDatabase admin = Connection::open(QStringLiteral("server-admin"),
            LoginLoop::administratorParamsFor(settings, QStringLiteral("ACME.GDB"), kSysdbaPassword));
        runQuery(admin, QStringLiteral("INSERT INTO USERS (USERNAME) VALUES ('VELI')"));
        runQuery(admin, QStringLiteral("EXECUTE PROCEDURE GIRIS_HATASI('VELI', 1)"));
    }
    Connection::close(QStringLiteral("server-admin"));

    const QSqlDatabase db = Connection::open(Connection::mainName(), workstation());
    // Every firm table but the guarded ones can be read; what may be
    // written follows the user's rights (the next test).
    QSqlQuery tables = runQuery(db, QStringLiteral(
        "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
        "AND RDB$RELATION_NAME NOT IN ('USER_PASSWORD', 'USER_LOGIN_FAILURE', 'EFATURA_ENTEGRATOR_SIFRE') ORDER BY 1"));
    int read = 0;
    while (tables.next()) {
        const QString t = tables.value(0).toString();
        EXPECT_NO_THROW(runQuery(db, QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(t))) << t.toStdString();
        ++read;
    }
    EXPECT_GT(read, 100);
    EXPECT_NO_THROW(runQuery(db, QStringLiteral("INSERT INTO MUKELLEF_TIPLERI (TIPI, TIP_ADI) VALUES (41, 'Şahıs')")));
    EXPECT_NO_THROW(runQuery(db, QStringLiteral("UPDATE USERS SET DEPO = 2 WHERE USERNAME = 'ALI'")));

    const struct {
        const char* what;
        const char* sql;
    } refused[] = {
        {"give itself a right", "INSERT INTO USER_RIGHT (USERNAME, HAK, YER) VALUES ('ALI', 'G', 's017')"},
        {"take a right away", "DELETE FROM USER_RIGHT"},
        {"add a user", "INSERT INTO USERS (USERNAME) VALUES ('YENI')"},
        {"remove a user", "DELETE FROM USERS WHERE USERNAME = 'VELI'"},
        {"change another user's row", "UPDATE USERS SET DEPO = 2 WHERE USERNAME = 'VELI'"},
        {"rename itself", "UPDATE USERS SET USERNAME = 'ALI2' WHERE USERNAME = 'ALI'"},
        {"read the password hashes", "SELECT COUNT(*) FROM USER_PASSWORD"},
        {"read the failures", "SELECT COUNT(*) FROM USER_LOGIN_FAILURE"},
        {"read the integrator's password without a sending right", "SELECT COUNT(*) FROM EFATURA_ENTEGRATOR_SIFRE"},
        {"clear the failures", "DELETE FROM USER_LOGIN_FAILURE"},
        {"change its personal menu's owner", "UPDATE USER_MENU SET USERNAME = 'VELI'"},
        {"make a server login", "CREATE USER DARVO_YABANCI PASSWORD 'x1y2z3'"},
        {"grant the administrator's role", "GRANT RDB$ADMIN TO PUBLIC"},
        {"grant the work role to another", "GRANT DARVO_KULLANICI TO YABANCI"},
        {"drop a table", "DROP TABLE MUKELLEF_TIPLERI"},
    };
    for (const auto& r : refused)
        EXPECT_THROW(runQuery(db, QString::fromUtf8(r.sql)), DatabaseError) << r.what;
    // Clearing another name's failures does nothing; adding one is allowed.
    EXPECT_NO_THROW(runQuery(db, QStringLiteral("EXECUTE PROCEDURE GIRIS_BASARILI('VELI')")));
    EXPECT_NO_THROW(runQuery(db, QStringLiteral("EXECUTE PROCEDURE GIRIS_HATASI('VELI', 2)")));
    QSqlQuery veli = runQuery(db, QStringLiteral("SELECT HATA_SAYISI FROM GIRIS_DURUMU('VELI')"));
    ASSERT_TRUE(veli.next());
    EXPECT_EQ(veli.value(0).toInt(), 2);
    // The engine's backup lock is not its: the exit backup is not tried.
    const YedekSonucu yedek = otomatikYedekAl(OtoYedekIstegi{db, QStringLiteral("ALI"), folder.firmPath(),
                                                             QStringLiteral("ACME.GDB"), folder.root(),
                                                             settings.activeYear()});
    EXPECT_TRUE(yedek.atlandi);
    EXPECT_FALSE(yedek.basarili);
    EXPECT_EQ(yedek.hata, sunucuYedegiYoneticininMetni());
    Connection::close(Connection::mainName());

    // The login account reads counts and adds failures, and nothing else.
    const QSqlDatabase gate =
        Connection::open(QStringLiteral("server-gate"), LoginLoop::loginAccountParamsFor(settings, QStringLiteral("ACME.GDB")));
    EXPECT_NO_THROW(runQuery(gate, QStringLiteral("SELECT HATA_SAYISI FROM GIRIS_DURUMU('ALI')")));
    EXPECT_NO_THROW(runQuery(gate, QStringLiteral("EXECUTE PROCEDURE GIRIS_HATASI('ALI', 1)")));
    for (const char* sql : {"SELECT COUNT(*) FROM FIRMA", "SELECT COUNT(*) FROM USERS",
                            "SELECT COUNT(*) FROM USER_LOGIN_FAILURE", "EXECUTE PROCEDURE GIRIS_BASARILI('ALI')",
                            "INSERT INTO MUKELLEF_TIPLERI (TIPI, TIP_ADI) VALUES (42, 'x')"})
        EXPECT_THROW(runQuery(gate, QString::fromUtf8(sql)), DatabaseError) << sql;
    Connection::close(QStringLiteral("server-gate"));

    // Nor can either administer the server through the services API.
    const QString localhost = QStringLiteral("localhost");
    EXPECT_THROW(fbsql::addUser(localhost, QStringLiteral("ALI"), kAliPassword, QStringLiteral("DARVO_YABANCI"),
                                QStringLiteral("x1y2z3")),
                 DatabaseError);
    EXPECT_TRUE(fbsql::validateDatabase(localhost, folder.firmPath(), QStringLiteral("ALI"), kAliPassword)
                    .contains(QStringLiteral("SYSDBA or owner")));
}

namespace {

// Two users of the rights test. Server logins are the server's, shared by
// every firm and test run on it: these names are this test's own.
const QString kSender = QStringLiteral("YETKI_ALI");
const QString kSenderPassword = QStringLiteral("gönderen'in şifresi");
const QString kViewer = QStringLiteral("YETKI_VELI");
const QString kViewerPassword = QStringLiteral("bakan'ın şifresi");

// A statement that needs exactly the privilege `letter` stands for on
// `table` and changes no row: the server checks the privilege when it
// compiles the statement, before it looks at a row.
QString statementNeeding(const QSqlDatabase& db, QChar letter, const QString& table)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT TRIM(F.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS F "
                                              "JOIN RDB$FIELDS T ON T.RDB$FIELD_NAME = F.RDB$FIELD_SOURCE "
                                              "WHERE F.RDB$RELATION_NAME = ? AND T.RDB$COMPUTED_BLR IS NULL "
                                              "ORDER BY F.RDB$FIELD_POSITION"),
                           {table});
    const QString column = q.next() ? QStringLiteral("\"%1\"").arg(q.value(0).toString()) : QString();
    const QString t = QStringLiteral("\"%1\"").arg(table);
    switch (letter.unicode()) {
    case u'E':
        return QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %1 WHERE 1 = 0").arg(t, column);
    case u'D':
        return QStringLiteral("UPDATE %1 SET %2 = %2 WHERE 1 = 0").arg(t, column);
    default:
        return QStringLiteral("DELETE FROM %1 WHERE 1 = 0").arg(t);
    }
}

bool refusedForPrivilege(const QSqlDatabase& db, const QString& sql, std::string& why)
{
    try {
        runQuery(db, sql);
        return false;
    } catch (const DatabaseError& e) {
        why = e.message().toStdString();
        return e.message().contains(QStringLiteral("no permission"), Qt::CaseInsensitive);
    }
}

} // namespace

// Each right is a privilege of the user's own login: the users window grants
// what his rights give and revokes what they no longer give, and the server
// refuses every other write, whatever client the user connects with. No
// user writes a ledger or total table: the documents' triggers do.
TEST_F(ServerModeTest, EachUsersRightsAreHisPrivilegesOnTheServer)
{
    const QString adminName = QStringLiteral("server-users");
    const auto usersWindow = [&](const std::function<void(Kullanicilar&)>& work) {
        {
            Kullanicilar users(Connection::open(adminName,
                LoginLoop::administratorParamsFor(settings, QStringLiteral("ACME.GDB"), kSysdbaPassword)));
            work(users);
        }
        Connection::close(adminName);
    };
    usersWindow([&](Kullanicilar& users) {
        for (const QString& name : {kSender, kViewer})
            users.removeUser(name); // logins an earlier run may have left on the server
        ASSERT_EQ(users.addUser(kSender, kSenderPassword), QString());
        ASSERT_EQ(users.addUser(kViewer, kViewerPassword), QString());
        users.writeRights(kSender, {QStringLiteral("a052"), QStringLiteral("a034"), QStringLiteral("a035")},
                          QStringLiteral("GEDS"));
        users.writeRights(kSender, {QStringLiteral("a011")}, QStringLiteral("GED"));
        users.writeRights(kViewer, {QStringLiteral("a052")}, QStringLiteral("G"));
    });
    const auto connectAs = [&](const QString& user, const QString& password) {
        return Connection::open(user, LoginLoop::paramsFor(settings, QStringLiteral("ACME.GDB"), user, password));
    };
    struct User {
        QString name;
        QSqlDatabase db;
        QHash<QString, QString> rights;
    };
    std::vector<User> users{
        {kSender, connectAs(kSender, kSenderPassword),
         {{"a052", "GEDS"}, {"a034", "GEDS"}, {"a035", "GEDS"}, {"a011", "GED"}}},
        {kViewer, connectAs(kViewer, kViewerPassword), {{"a052", "G"}}},
    };

    const struct {
        const char* code;
        char letter;
        const char* table;
    } writes[] = {
        {"a052", 'E', "FATURA"},        {"a052", 'D', "FATURA"},        {"a052", 'S', "FATURA"},
        {"a052", 'E', "FATURA_HAREKET"}, {"a052", 'S', "FATURA_HAREKET"}, {"a011", 'E', "CARI_BASLIK"},
        {"a011", 'D', "CARI_BASLIK"},   {"a011", 'S', "CARI_BASLIK"},   {"a035", 'E', "GIDER_BORDRO"},
        {"a035", 'D', "GIDER_BORDRO_HAREKET"}, {"s004", 'D', "FIRMA"},  {"a201", 'E', "KDVTIPLERI"},
        {"a062", 'D', "CEKLER_ALINAN"}, {"a041", 'E', "IRSALIYE"},      {"a081", 'S', "PERSONEL"},
    };
    for (const User& u : users) {
        for (const auto& w : writes) {
            const QString sql = statementNeeding(u.db, QChar(w.letter), QString::fromLatin1(w.table));
            const bool holds = u.rights.value(QString::fromLatin1(w.code)).contains(QChar(w.letter));
            std::string why;
            if (holds)
                EXPECT_NO_THROW(runQuery(u.db, sql)) << u.name.toStdString() << ": " << sql.toStdString();
            else
                EXPECT_TRUE(refusedForPrivilege(u.db, sql, why)) << u.name.toStdString() << ": " << sql.toStdString() << " " << why;
        }
        // No user writes a movement, a total or a number series, nor the
        // totals a card keeps of its movements.
        QStringList ledgerWrites;
        for (const QString& table : RightsTables::ledgerTables()) {
            for (QChar letter : {QChar(u'E'), QChar(u'D'), QChar(u'S')})
                ledgerWrites << statementNeeding(u.db, letter, table);
        }
        for (const QString& table : RightsTables::tablesWithLedgerColumns()) {
            for (const QString& column : RightsTables::ledgerColumns(table))
                ledgerWrites << QStringLiteral("UPDATE \"%1\" SET \"%2\" = \"%2\" WHERE 1 = 0").arg(table, column);
        }
        // Nor runs a procedure that posts them but for the triggers that
        // call it, unless his windows call it for every user or his rights
        // give it him.
        QSqlQuery procedures = runQuery(u.db, QStringLiteral(
            "SELECT TRIM(P.RDB$PROCEDURE_NAME), (SELECT COUNT(*) FROM RDB$PROCEDURE_PARAMETERS A "
            "WHERE A.RDB$PROCEDURE_NAME = P.RDB$PROCEDURE_NAME AND A.RDB$PARAMETER_TYPE = 0) "
            "FROM RDB$PROCEDURES P WHERE COALESCE(P.RDB$SYSTEM_FLAG, 0) = 0"));
        const RightsTables::Privileges his = RightsTables::privilegesFor(u.rights);
        int posting = 0;
        while (procedures.next()) {
            const QString name = procedures.value(0).toString();
            if (RightsTables::commonProcedures().contains(name) || his.contains(QStringLiteral("PROCEDURE ") + name))
                continue;
            QStringList nulls;
            for (int i = 0; i < procedures.value(1).toInt(); ++i)
                nulls << QStringLiteral("NULL");
            ledgerWrites << QStringLiteral("EXECUTE PROCEDURE \"%1\"%2")
                                .arg(name, nulls.isEmpty() ? QString() : QLatin1Char('(') + nulls.join(u',') + QLatin1Char(')'));
            ++posting;
        }
        EXPECT_GT(posting, 50);
        for (const QString& sql : ledgerWrites) {
            std::string why;
            EXPECT_TRUE(refusedForPrivilege(u.db, sql, why)) << u.name.toStdString() << ": " << sql.toStdString() << " " << why;
        }
    }

    // Through the program: the sender posts an expense slip (the card and
    // the account are his to add), the viewer's slip is refused by the server.
    runQuery(users[0].db, QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('C1', 'Ortak')"));
    runQuery(users[0].db, QStringLiteral("INSERT INTO GIDER_BASLIK (GIDERKODU, GIDERAD) VALUES ('K001', 'Kargo')"));
    for (const auto& [who, password, posts] : {std::tuple{kSender, kSenderPassword, true},
                                               std::tuple{kViewer, kViewerPassword, false}}) {
        QProcess worker;
        worker.start(QStringLiteral(DARVO_SLIP_WORKER),
                     {QStringLiteral("localhost"), folder.firmPath(), who, password, QStringLiteral("C1"),
                      QStringLiteral("K001"), QStringLiteral("1"), QStringLiteral("7")});
        ASSERT_TRUE(worker.waitForFinished(120000));
        const QByteArray err = worker.readAllStandardError();
        EXPECT_EQ(worker.exitCode() == 0, posts) << who.toStdString() << ": " << err.toStdString();
        EXPECT_EQ(worker.readAllStandardOutput().contains("POSTED 1"), posts) << who.toStdString();
        // The server's refusal, as the program words it.
        if (!posts)
            EXPECT_TRUE(err.contains("haklarınız yetersiz")) << err.toStdString();
    }
    // The sender's one slip posted its movement through the triggers.
    {
        QSqlQuery posted = runQuery(users[0].db, QStringLiteral("SELECT COUNT(*) FROM CARI_HAREKET WHERE CARIKOD = 'C1'"));
        ASSERT_TRUE(posted.next());
        EXPECT_EQ(posted.value(0).toInt(), 1);
    }

    // Rights taken away are privileges taken away, at once.
    usersWindow([&](Kullanicilar& users) { users.writeRights(kSender, {QStringLiteral("a011")}, QStringLiteral("G")); });
    for (User& u : users) {
        u.db = QSqlDatabase();
        Connection::close(u.name);
    }
    {
        const QSqlDatabase sender = connectAs(kSender, kSenderPassword);
        std::string why;
        EXPECT_TRUE(refusedForPrivilege(sender, statementNeeding(sender, QChar(u'E'), QStringLiteral("CARI_BASLIK")), why))
            << why;
        EXPECT_NO_THROW(runQuery(sender, statementNeeding(sender, QChar(u'E'), QStringLiteral("FATURA"))));
    }
    Connection::close(kSender);

    // The integrator's password: the firm keeps it where only a sender
    // reads it; the viewer's login cannot, even when the program's own check
    // were to let him try.
    const QString integratorPassword = QStringLiteral("entegratör'ün şifresi");
    const auto asAdministrator = [&](const std::function<void(const QSqlDatabase&)>& work) {
        work(Connection::open(QStringLiteral("server-admin"),
                              LoginLoop::administratorParamsFor(settings, QStringLiteral("ACME.GDB"), kSysdbaPassword)));
        Connection::close(QStringLiteral("server-admin"));
    };
    asAdministrator([&](const QSqlDatabase& admin) {
        runQuery(admin, QStringLiteral("INSERT INTO EFATURA_ARSIV_TANIMLAR (INDEXNO, ENTEGRATOR_ADI, FAALMI, KULLANICI_ADI) "
                                       "VALUES (1, 'Edm', 'Evet', 'firma')"));
        QString error;
        ASSERT_TRUE(edocs::keepIntegratorPassword(admin, integratorPassword, error)) << error.toStdString();
    });
    test::FakeSecretStore store;
    {
        const QSqlDatabase viewer = connectAs(kViewer, kViewerPassword);
        std::string why;
        EXPECT_TRUE(refusedForPrivilege(viewer, QStringLiteral("SELECT SIFRE FROM EFATURA_ENTEGRATOR_SIFRE"), why)) << why;
        QString error;
        EXPECT_FALSE(edocs::integratorAccount(viewer, error, false).has_value());
        EXPECT_FALSE(error.contains(integratorPassword));
        const QSqlDatabase sender = connectAs(kSender, kSenderPassword);
        const auto account = edocs::integratorAccount(sender, error, false);
        ASSERT_TRUE(account.has_value()) << error.toStdString();
        EXPECT_EQ(account->password, integratorPassword);
        EXPECT_TRUE(store.secrets.isEmpty()) << "a served firm's password is not the workstation's";

        // A workstation's older copy moves into the firm at the first read.
        asAdministrator([&](const QSqlDatabase& admin) { runQuery(admin, QStringLiteral("DELETE FROM EFATURA_ENTEGRATOR_SIFRE")); });
        store.secrets.insert({eDocumentIntegratorPasswordService(), edocs::integratorPasswordAccount(sender)},
                             QStringLiteral("eski kopya"));
        const auto moved = edocs::integratorAccount(sender, error, false);
        ASSERT_TRUE(moved.has_value()) << error.toStdString();
        EXPECT_EQ(moved->password, QStringLiteral("eski kopya"));
        EXPECT_TRUE(store.secrets.isEmpty());
        EXPECT_FALSE(edocs::integratorAccount(viewer, error, false).has_value());
    }
    for (const QString& name : {kSender, kViewer})
        Connection::close(name);
    asAdministrator([&](const QSqlDatabase& admin) {
        QSqlQuery q = runQuery(admin, QStringLiteral("SELECT SIFRE FROM EFATURA_ENTEGRATOR_SIFRE"));
        EXPECT_TRUE(q.next() && q.value(0).toString() == QStringLiteral("eski kopya"));
    });

    usersWindow([&](Kullanicilar& users) {
        for (const QString& name : {kSender, kViewer})
            EXPECT_EQ(users.removeUser(name), QString());
    });
}

// SYSDBA's users window makes, re-passwords and removes a user's server
// login with the user; the login follows at once.
TEST_F(ServerModeTest, TheUsersWindowKeepsTheServerLoginsInStep)
{
    const auto logsIn = [&](const char* user, const QString& password) {
        ScriptedLoginUi ui{{user, password}};
        LoginThrottle throttle;
        const bool in = LoginLoop(settings, ui, Connection::mainName(), &throttle).run();
        Connection::close(Connection::mainName());
        return in;
    };
    const auto serverHas = [&](const QString& user) {
        const QSqlDatabase admin = Connection::open(QStringLiteral("server-admin"),
            LoginLoop::administratorParamsFor(settings, QStringLiteral("ACME.GDB"), kSysdbaPassword));
        QSqlQuery q = runQuery(admin, QStringLiteral("SELECT COUNT(*) FROM SEC$USERS WHERE SEC$USER_NAME = ?"), {user});
        const bool has = q.next() && q.value(0).toInt() == 1;
        Connection::close(QStringLiteral("server-admin"));
        return has;
    };
    {
        Kullanicilar users(Connection::open(QStringLiteral("server-users"),
            LoginLoop::administratorParamsFor(settings, QStringLiteral("ACME.GDB"), kSysdbaPassword)));
        users.removeUser(QString::fromUtf8("ŞÜKRÜ")); // a name an earlier run may have left
        ASSERT_EQ(users.addUser(QString::fromUtf8("şükrü"), QStringLiteral("ilk'şifre")), QString());
    }
    Connection::close(QStringLiteral("server-users"));
    EXPECT_TRUE(serverHas(QString::fromUtf8("ŞÜKRÜ")));
    EXPECT_TRUE(logsIn("şükrü", QStringLiteral("ilk'şifre")));

    {
        Kullanicilar users(Connection::open(QStringLiteral("server-users"),
            LoginLoop::administratorParamsFor(settings, QStringLiteral("ACME.GDB"), kSysdbaPassword)));
        ASSERT_EQ(users.changePassword(QString::fromUtf8("ŞÜKRÜ"), QStringLiteral("ikinci")), QString());
    }
    Connection::close(QStringLiteral("server-users"));
    EXPECT_FALSE(logsIn("şükrü", QStringLiteral("ilk'şifre")));
    EXPECT_TRUE(logsIn("şükrü", QStringLiteral("ikinci")));

    {
        Kullanicilar users(Connection::open(QStringLiteral("server-users"),
            LoginLoop::administratorParamsFor(settings, QStringLiteral("ACME.GDB"), kSysdbaPassword)));
        ASSERT_EQ(users.removeUser(QString::fromUtf8("ŞÜKRÜ")), QString());
    }
    Connection::close(QStringLiteral("server-users"));
    EXPECT_FALSE(serverHas(QString::fromUtf8("ŞÜKRÜ")));
    EXPECT_FALSE(logsIn("şükrü", QStringLiteral("ikinci")));
}

// A wrong password through the server is counted in the firm through the
// login account, so another start (or workstation) waits just the same;
// the right one clears the count.
TEST_F(ServerModeTest, FailedLoginsAreCountedInTheFirm)
{
    for (int i = 0; i < LoginThrottle::FreeFailures; ++i) {
        ScriptedLoginUi wrong{{"ALI", "yanlış"}};
        LoginThrottle fresh;
        LoginLoop loop(settings, wrong, Connection::mainName(), &fresh);
        EXPECT_FALSE(loop.connectOnce());
    }
    const auto failures = [&] {
        const QSqlDatabase gate = Connection::open(QStringLiteral("server-gate"),
            LoginLoop::loginAccountParamsFor(settings, QStringLiteral("ACME.GDB")));
        QSqlQuery q = runQuery(gate, QStringLiteral("SELECT HATA_SAYISI FROM GIRIS_DURUMU('ALI')"));
        const int n = q.next() ? q.value(0).toInt() : -1;
        Connection::close(QStringLiteral("server-gate"));
        return n;
    };
    EXPECT_EQ(failures(), LoginThrottle::FreeFailures);
    // A new start waits before even the right password is tried.
    ScriptedLoginUi right{{"ALI", kAliPassword}};
    LoginThrottle fresh;
    LoginLoop waiting(settings, right, Connection::mainName(), &fresh);
    EXPECT_FALSE(waiting.connectOnce());
    ASSERT_EQ(right.messages.size(), 1);
    EXPECT_TRUE(right.messages[0].contains(QStringLiteral("saniye sonra"))) << right.messages[0].toStdString();

    // Once the wait is over, the right password clears the count.
    const QSqlDatabase admin = Connection::open(QStringLiteral("server-admin"),
        LoginLoop::administratorParamsFor(settings, QStringLiteral("ACME.GDB"), kSysdbaPassword));
    runQuery(admin, QStringLiteral("UPDATE USER_LOGIN_FAILURE SET SON_HATA = 0"));
    Connection::close(QStringLiteral("server-admin"));
    ScriptedLoginUi again{{"ALI", kAliPassword}};
    LoginThrottle later;
    ASSERT_TRUE(LoginLoop(settings, again, Connection::mainName(), &later).run())
        << again.messages.join(u';').toStdString();
    Connection::close(Connection::mainName());
    EXPECT_EQ(failures(), 0);
}

// A main machine set up again keeps the program user's password the server
// takes, and its settings keep no SYSDBA password, not even one an earlier
// version stored there.
TEST_F(ServerModeTest, AMainMachinesSettingsKeepNoSysdbaPassword)
{
    settings.regWriteString(QString::fromLatin1(Settings::ProgramKey), QStringLiteral("ServerPassword"),
                            kSysdbaPassword);
    const QString password = settings.programUserPassword();
    ServiceServerAccount account;
    int sysdbaQuestions = 0;
    int offers = 0;
    const QStringList told = setUpMainMachineServer(
        settings, InstallType::MainMachine, false, account,
        [&] {
            ++sysdbaQuestions;
            return std::optional<QString>();
        },
        [&] {
            ++offers;
            return std::optional<QString>();
        });
    EXPECT_EQ(told, QStringList());
    EXPECT_EQ(sysdbaQuestions, 0);
    EXPECT_EQ(offers, 1); // the test server keeps the default
    EXPECT_EQ(settings.programUserPassword(), password);

    const QString text = registryText();
    EXPECT_FALSE(text.contains(QStringLiteral("ServerPassword"))) << text.toStdString();
    EXPECT_FALSE(text.contains(kSysdbaPassword)) << text.toStdString();
    EXPECT_TRUE(text.contains(password));
    EXPECT_EQ(QFile::permissions(settings.registryFile()) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(ServerModeTest, AWrongPasswordIsRefusedAndTold)
{
    ConnectionParams p = LoginLoop::administratorParamsFor(settings, QStringLiteral("ACME.GDB"), QStringLiteral("yanlış"));
    try {
        Connection::open(QStringLiteral("server-wrong-password"), p);
        ADD_FAILURE() << "the server took a wrong SYSDBA password";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("Your user name and password are not defined")))
            << e.message().toStdString();
        EXPECT_EQ(classifyConnectError(e), ConnectFailure::LoginRejected);
    }
    Connection::close(QStringLiteral("server-wrong-password"));

    // The administrator with a wrong password: told, asked again, and the
    // settings keep nothing of it.
    const QStringList refused{QStringLiteral("Giriş|") + loginRefusedText()};
    ScriptedLoginUi ui{{"SYSDBA", "plumbroo"}};
    LoginLoop loop(settings, ui);
    EXPECT_FALSE(loop.run());
    EXPECT_EQ(ui.presets.size(), 2);
    EXPECT_EQ(ui.messages, refused);
    EXPECT_FALSE(registryText().contains(QStringLiteral("plumbroo")));
}

// A terminal that keeps no password of the program user, or one the server
// refuses, asks for it once; a wrong answer is told and not kept, the right
// one is kept and not asked for again.
TEST_F(ServerModeTest, ATerminalAsksForTheProgramUsersPasswordOnce)
{
    const QString password = settings.programUserPassword();
    settings.setTipi(QString::fromLatin1(Settings::TipiTerminal));
    const QStringList refused{QStringLiteral("Giriş|") + loginRefusedText()};
    for (const QString& stored : {QString(), QStringLiteral("eski-şifre")}) {
        settings.setProgramUserPassword(stored);
        ScriptedLoginUi wrong{{"ALI", "ali'nin şifresi"}};
        wrong.programUserPasswords = {QStringLiteral("tahmin")};
        EXPECT_FALSE(LoginLoop(settings, wrong).run());
        EXPECT_EQ(wrong.programUserQuestions, 1);
        EXPECT_EQ(wrong.messages, refused);
        EXPECT_EQ(settings.programUserPassword(), stored);

        ScriptedLoginUi ui{{"ALI", "ali'nin şifresi"}};
        ui.programUserPasswords = {password};
        LoginLoop loop(settings, ui);
        ASSERT_TRUE(loop.run()) << ui.messages.join(u';').toStdString();
        EXPECT_EQ(ui.programUserQuestions, 1);
        EXPECT_EQ(settings.programUserPassword(), password);
        Connection::close(Connection::mainName());

        ScriptedLoginUi later{{"ALI", "ali'nin şifresi"}};
        ASSERT_TRUE(LoginLoop(settings, later).run());
        EXPECT_EQ(later.programUserQuestions, 0);
        Connection::close(Connection::mainName());
    }
}

TEST_F(ServerModeTest, TwoProcessesWorkOnOneFirmAtTheSameTime)
{
    ScriptedLoginUi ui{{"ALI", "ali'nin şifresi"}};
    LoginLoop loop(settings, ui);
    ASSERT_TRUE(loop.run());
    QSqlQuery q(Connection::main());
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO MUKELLEF_TIPLERI (TIPI, TIP_ADI) VALUES (7, 'Bu süreçten')")));

    // Another program, while this connection stays open: it sees our row,
    // sees us attached (a login sees its own user's attachments), and adds
    // its own.
    QProcess other;
    other.setProcessChannelMode(QProcess::MergedChannels);
    other.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("UTF8"),
                                            QStringLiteral("-user"), QStringLiteral("ALI"), QStringLiteral("-role"),
                                            QString::fromLatin1(WorkRole), QStringLiteral("-password"), kAliPassword,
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
// With `cheques`, cheque operation slips collecting the account's cheques
// into the cash box `card` instead.
std::unique_ptr<QProcess> startWorker(const Settings& settings, const QString& path, const QString& account,
                                      const QString& card, int slips, int seed, bool cheques = false)
{
    auto worker = std::make_unique<QProcess>();
    QStringList args{QStringLiteral("localhost"), path, QStringLiteral("ALI"), kAliPassword, account, card,
                     QString::number(slips), QString::number(seed)};
    if (cheques)
        args << QStringLiteral("cek");
    worker->start(QStringLiteral(DARVO_SLIP_WORKER), args);
    return worker;
}

} // namespace

// Eight workstations post to one current account at the same time: every
// line lands once, and the account's totals are the sums of its movements.
// The workstations meet on the account's row; the document machinery
// retries a save that met another one's update.
TEST_F(ServerModeTest, EightWorkstationsPostToOneAccountAtOnce)
{
    Connection::open(QStringLiteral("server-setup"), workstation());
    runQuery(Connection::database(QStringLiteral("server-setup")),
             QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('C1', 'Ortak')"));
    runQuery(Connection::database(QStringLiteral("server-setup")),
             QStringLiteral("INSERT INTO GIDER_BASLIK (GIDERKODU, GIDERAD) VALUES ('K001', 'Kargo')"));
    Connection::close(QStringLiteral("server-setup"));

    constexpr int Workers = 8;
    constexpr int Slips = 50;
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int w = 1; w <= Workers; ++w)
        workers.push_back(startWorker(settings, folder.firmPath(), QStringLiteral("C1"), QStringLiteral("K001"), Slips, w));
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

    ScriptedLoginUi ui{{"ALI", "ali'nin şifresi"}};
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
    const ConnectionParams p = workstation();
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
    auto worker = startWorker(settings, folder.firmPath(), QStringLiteral("C1"), QStringLiteral("K001"), 100000, 1);
    QByteArray out;
    while (out.count("POSTED") < 10 && worker->state() != QProcess::NotRunning) {
        worker->waitForReadyRead(1000);
        out += worker->readAllStandardOutput();
    }
    ASSERT_GE(out.count("POSTED"), 10) << worker->readAllStandardError().toStdString();
    ASSERT_EQ(::kill(pid_t(worker->processId()), SIGKILL), 0);
    ASSERT_TRUE(worker->waitForFinished(20000));

    // And one killed while it saves cheque operation slips: the kill may
    // catch a slip's number uncommitted, which leaves no number skipped.
    Connection::open(QStringLiteral("server-setup"), p);
    runQuery(Connection::database(QStringLiteral("server-setup")),
             QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI, AKTIF) VALUES ('KS1', 'Merkez', 0, 0, 1)"));
    for (int i = 1; i <= 100; ++i)
        runQuery(Connection::database(QStringLiteral("server-setup")),
                 QStringLiteral("INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKNO, TUTAR, VADE, ALINANKISI) "
                                "VALUES (0, ?, ?, '2026-06-01', 'C1')"),
                 {QStringLiteral("N-%1").arg(i), 10 + i});
    Connection::close(QStringLiteral("server-setup"));
    auto chequeWorker = startWorker(settings, folder.firmPath(), QStringLiteral("C1"), QStringLiteral("KS1"), 90, 1, true);
    QByteArray chequeOut;
    while (chequeOut.count("POSTED") < 5 && chequeWorker->state() != QProcess::NotRunning) {
        chequeWorker->waitForReadyRead(1000);
        chequeOut += chequeWorker->readAllStandardOutput();
    }
    ASSERT_GE(chequeOut.count("POSTED"), 5) << chequeWorker->readAllStandardError().toStdString();
    ASSERT_EQ(::kill(pid_t(chequeWorker->processId()), SIGKILL), 0);
    ASSERT_TRUE(chequeWorker->waitForFinished(20000));

    ScriptedLoginUi ui{{"ALI", "ali'nin şifresi"}};
    ASSERT_TRUE(LoginLoop(settings, ui).run());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MUKELLEF_TIPLERI WHERE TIPI IN (70, 72)")).toInt(), 2);
    EXPECT_EQ(test::totalsAgainstMovements(Connection::main()), QStringList());
    EXPECT_EQ(test::riskAgainstItems(Connection::main()), QStringList());
    // The login removed what the killed session left empty while it was the
    // newest; a number in the middle stays with an empty slip.
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAX(DOSYANO) - COUNT(*) FROM CEKSENET_ISLEMLERI")).toInt(), 0);
    Connection::close(Connection::mainName());
    Connection::close(keeper);
    EXPECT_EQ(test::gfixFullValidation(folder.firmPath(), QStringLiteral("localhost"), kSysdbaPassword),
              QString());
}

// ---- server tools ----
// The server tools (admin/SunucuAraclari.h) through the server: the services
// run in the server's processes, which write and read the files as the
// server's user, and the restore's checks attach through it.

namespace {

struct RecordedShutdown : admin::BilgisayarKapatma {
    int requests = 0;
    void kapat() override { ++requests; }
};

// A firm of the data folder that no keeper holds open, with one row of our own.
QString addToolsFirm(FirmFolder& folder)
{
    const QString path = folder.addFirm(QStringLiteral("ARAC.GDB"));
    ConnectionParams p;
    p.databasePath = path;
    runQuery(Connection::open(QStringLiteral("tools-firm"), p),
             QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI, MERKEZBANKASI) VALUES (?, ?, ?)"),
             {77, QStringLiteral("ŞİĞ"), QStringLiteral("Merkez")});
    Connection::close(QStringLiteral("tools-firm"));
    folder.openToServer();
    return path;
}

// The currency rows of a firm, read through the server as SYSDBA.
QStringList currencyRows(const QString& path)
{
    ConnectionParams p;
    p.server = QStringLiteral("localhost");
    p.databasePath = path;
    p.password = kSysdbaPassword;
    QStringList out;
    {
        QSqlQuery q = runQuery(Connection::open(QStringLiteral("tools-rows"), p),
                               QStringLiteral("SELECT KURNO, KURADI, MERKEZBANKASI FROM KUR_BASLIK ORDER BY KURNO"));
        while (q.next())
            out << QStringLiteral("%1|%2|%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    }
    Connection::close(QStringLiteral("tools-rows"));
    return out;
}

void runAsSysdba(const QString& path, const QString& sql, const QVariantList& values = {})
{
    ConnectionParams p;
    p.server = QStringLiteral("localhost");
    p.databasePath = path;
    p.password = kSysdbaPassword;
    runQuery(Connection::open(QStringLiteral("tools-write"), p), sql, values);
    Connection::close(QStringLiteral("tools-write"));
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST_F(ServerModeTest, ServerToolsBackUpAndRestoreTheFirmThroughTheServer)
{
    const QString firm = addToolsFirm(folder);
    auto shutdown = std::make_shared<RecordedShutdown>();
    admin::SunucuAraclari tools(settings, QStringLiteral("ARAC.GDB"), kSysdbaPassword, shutdown);
    ASSERT_EQ(tools.yerler().sunucu, QStringLiteral("localhost"));
    const QStringList before = currencyRows(firm);
    ASSERT_TRUE(before.contains(QStringLiteral("77|ŞİĞ|Merkez")));

    QStringList lines;
    const admin::IslemSonucu backup = tools.yedekAl(true, [&](const QString& l) { lines << l; }, QDate(2025, 3, 5));
    ASSERT_TRUE(backup.basarili) << backup.hata.toStdString();
    EXPECT_EQ(QFileInfo(backup.dosya).fileName(), QStringLiteral("ARAC  05_03_2025 .gbk"));
    EXPECT_EQ(QFileInfo(backup.dosya).absolutePath(), QFileInfo(firm).absolutePath());
    EXPECT_GT(lines.size(), 10);
    EXPECT_EQ(shutdown->requests, 1);

    runAsSysdba(firm, QStringLiteral("UPDATE KUR_BASLIK SET KURADI = 'DEĞİŞTİ' WHERE KURNO = 77"));
    ASSERT_NE(currencyRows(firm), before);
    lines.clear();
    const admin::IslemSonucu restore =
        tools.geriAl(QStringLiteral("ARAC  05_03_2025 .gbk"), [&](const QString& l) { lines << l; });
    ASSERT_TRUE(restore.basarili) << restore.hata.toStdString();
    EXPECT_GT(lines.size(), 10);
    EXPECT_EQ(currencyRows(firm), before);
    EXPECT_TRUE(QFileInfo(restore.dosya).isFile());

    // The firm every workstation works on is held open (here by the
    // keeper): its restore is refused and leaves it as it was.
    admin::SunucuAraclari acme(settings, QStringLiteral("ACME.GDB"), kSysdbaPassword, shutdown);
    ASSERT_TRUE(acme.yedekAl(false, {}, QDate(2025, 3, 5)).basarili);
    const QByteArray acmeBytes = fileBytes(folder.firmPath());
    const admin::IslemSonucu refused = acme.geriAl(QStringLiteral("ACME  05_03_2025 .gbk"), {});
    EXPECT_FALSE(refused.basarili);
    EXPECT_TRUE(refused.hata.contains(QStringLiteral("kullanımda"))) << refused.hata.toStdString();
    EXPECT_NO_THROW(runQuery(Connection::database(keeper), QStringLiteral("SELECT COUNT(*) FROM USERS")));

    // Validation (each ticked option on its own; none is refused by the
    // engine, which says why) and the statistics run through the server as well.
    const admin::IslemSonucu all = tools.dogrula({true, true, true}, {});
    EXPECT_TRUE(all.basarili) << all.hata.toStdString();
    const admin::IslemSonucu none = tools.dogrula({}, {});
    EXPECT_FALSE(none.basarili);
    EXPECT_TRUE(none.hata.contains(QStringLiteral("option"))) << none.hata.toStdString();
    QStringList stats;
    ASSERT_TRUE(tools.istatistik([&](const QString& l) { stats << l; }).basarili);
    EXPECT_TRUE(stats.join(QLatin1Char('\n')).contains(QStringLiteral("KUR_BASLIK")));
}

TEST_F(ServerModeTest, ServerToolsAFailedBackupKeepsTheEarlierOneAndAsksNoShutdown)
{
    const QString firm = addToolsFirm(folder);
    auto shutdown = std::make_shared<RecordedShutdown>();
    admin::SunucuAraclari tools(settings, QStringLiteral("ARAC.GDB"), kSysdbaPassword, shutdown);
    const admin::IslemSonucu first = tools.yedekAl(false, {}, QDate(2025, 3, 5));
    ASSERT_TRUE(first.basarili) << first.hata.toStdString();
    const QByteArray earlier = fileBytes(first.dosya);
    ASSERT_FALSE(earlier.isEmpty());
    const QString yearFolder = QFileInfo(firm).absolutePath();
    const QStringList filesBefore = QDir(yearFolder).entryList(QDir::Files);

    // A wrong password: the server refuses the service, and says so.
    admin::SunucuAraclari wrong(settings, QStringLiteral("ARAC.GDB"), QStringLiteral("yanlış şifre"), shutdown);
    const admin::IslemSonucu refused = wrong.yedekAl(true, {}, QDate(2025, 3, 5));
    EXPECT_FALSE(refused.basarili);
    EXPECT_TRUE(refused.hata.contains(QStringLiteral("SYSDBA şifresini kabul etmedi"))) << refused.hata.toStdString();

    // A year folder the server may not write into: the backup fails there.
    const auto perms = QFile::permissions(yearFolder);
    QFile::setPermissions(yearFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                          | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                          | QFileDevice::ExeOther);
    const admin::IslemSonucu unwritable = tools.yedekAl(true, {}, QDate(2025, 3, 5));
    QFile::setPermissions(yearFolder, perms);
    EXPECT_FALSE(unwritable.basarili);
    EXPECT_TRUE(unwritable.hata.startsWith(QStringLiteral("Yedek alınamadı:\n"))) << unwritable.hata.toStdString();

    EXPECT_EQ(fileBytes(first.dosya), earlier);
    EXPECT_EQ(QDir(yearFolder).entryList(QDir::Files), filesBefore) << "no partial file is left";
    EXPECT_EQ(shutdown->requests, 0);
}
