// The database tools' gate and "Sistem Durumu": the program over a firm
// folder, the attachments counted by the engine. The server tools window is
// a stand-in registered under its name, which records what it finds when
// it opens.

#include "app/MainMenu.h"
#include "app/OturumYenileme.h"
#include "app/ShortcutPanel.h"
#include "app/TF_Data.h"
#include "app/TF_Main.h"
#include "core/LocalServer.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "ui/AreaRegistry.h"
#include "ui/InputQuery.h"
#include "ui/TF_Liste.h"

#include "support/FirmFolder.h"
#include "support/MessageRecorder.h"
#include "support/ProgramSession.h"
#include "support/ScriptedLoginUi.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QMenuBar>
#include <QPainter>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace darvo;
using darvo::test::FirmFolder;
using darvo::test::MessageRecorder;
using darvo::test::ScriptedLoginUi;

namespace {

// What the stand-in server tools window found when it opened.
struct ToolsSeen {
    int opened = 0;
    bool sessionOpen = true;
    QStringList connections; // the named connections of the program then
};
ToolsSeen g_tools;

class StandInServerTools : public QWidget {
public:
    StandInServerTools()
    {
        setObjectName(QStringLiteral("F_System"));
        setWindowTitle(QStringLiteral("Sunucu Araçları"));
        ++g_tools.opened;
        g_tools.sessionOpen = Connection::main().isOpen();
        for (const QString& n : QSqlDatabase::connectionNames())
            if (n.startsWith(Connection::mainName()))
                g_tools.connections << n;
    }
};

class StayingWindow : public QWidget {
public:
    StayingWindow() { setWindowTitle(QStringLiteral("Kalan Pencere")); }

protected:
    void closeEvent(QCloseEvent* e) override { e->ignore(); }
};

class PlainWindow : public QWidget {
public:
    PlainWindow() { setWindowTitle(QStringLiteral("Düz Pencere")); }
};

// The gate's password prompt, answered as told; nullopt cancels it.
struct PasswordAnswer {
    std::optional<QString> answer = QStringLiteral("plumbroot");
    QList<InputRequest> asked;
    PasswordAnswer()
    {
        setInputPresenter([this](const InputRequest& r) {
            asked << r;
            return answer;
        });
    }
    ~PasswordAnswer() { setInputPresenter({}); }
};

class DatabaseGateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clearMenuRegistry();
        g_tools = {};
        folder.addUser("ACME.GDB", "ALI", "ali");
        F_Main = new TF_Main;
        F_Data = new TF_Data(F_Main);
        wireMenu(*F_Main);
        registerForm(sunucuAraclariFormu(),
                     [](const MenuCall&) { openForm(FormClass::of<StandInServerTools>()); });
        OturumPencereleri p;
        p.liste = [this](const QStringList& lines) { listed << lines; };
        setOturumPencereleri(p);
    }
    void TearDown() override
    {
        Connection::close("gate-other");
        setOturumPencereleri({});
        darvo::test::stopProgram();
    }
    void logIn(const QString& user, const QString& typed)
    {
        ui.answers = {{user, typed}};
        ASSERT_TRUE(F_Data->baglan(folder.settings(), ui));
    }
    // Another workstation on the same firm.
    void otherWorkstation()
    {
        Connection::open("gate-other", F_Data->connectionParams());
    }
    void grant(const QString& user, const QStringList& rights)
    {
        for (const QString& r : rights) {
            const QStringList parts = r.split(u' ');
            QSqlQuery q(Connection::main());
            q.prepare("INSERT INTO USER_RIGHT (USERNAME, HAK, YER) VALUES (?, ?, ?)");
            q.addBindValue(user);
            q.addBindValue(parts[0]);
            q.addBindValue(parts[1]);
            ASSERT_TRUE(q.exec()) << r.toStdString();
        }
    }
    qint64 attachment() const
    {
        QSqlQuery q(Connection::main());
        return q.exec("SELECT CURRENT_CONNECTION FROM RDB$DATABASE") && q.next() ? q.value(0).toLongLong() : -1;
    }
    bool menusInUse() const { return F_Main->MainMenu1->isEnabled() && F_Main->CoolBar1->isEnabled(); }
    // The program's own connections (the session's and those beside it).
    static QStringList programConnections()
    {
        QStringList names;
        for (const QString& n : QSqlDatabase::connectionNames())
            if (n.startsWith(Connection::mainName()))
                names << n;
        names.sort();
        return names;
    }
    void gate()
    {
        veritabaniAraclari(*F_Main, *F_Data);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    FirmFolder folder;
    ScriptedLoginUi ui;
    MessageRecorder messages;
    PasswordAnswer password;
    QList<QStringList> listed;
};

} // namespace

// A second workstation on the firm: the gate refuses with its message, the
// windows were asked to close, and the session goes on, on a new
// attachment, with the menus in use.
TEST_F(DatabaseGateTest, WithASecondConnectionTheGateRefusesAndTheSessionGoesOn)
{
    logIn("SYSDBA", "plumbroot");
    F_Main->OpenForm<PlainWindow>();
    otherWorkstation();
    const qint64 before = attachment();

    F_Main->AnaMenu->run("s006");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(password.asked.size(), 1);
    EXPECT_EQ(password.asked[0].baslik, "Şifre Giriniz");
    EXPECT_EQ(password.asked[0].soru, "Şifre Giriniz");
    EXPECT_TRUE(password.asked[0].gizli) << "the password is not shown as typed";
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Information),
              QStringList{"Database Üzerinde Çalışan Kullanıcılar Var.\nBu Yüzden Bu Bölümdeki İşlemleri Kullanamazsınız."});
    EXPECT_EQ(g_tools.opened, 0);
    EXPECT_TRUE(F_Main->openForms().isEmpty()) << "the windows were asked to close first";
    EXPECT_TRUE(F_Data->isConnected());
    EXPECT_NE(attachment(), before) << "the session's connection was closed and opened again";
    EXPECT_EQ(Session::instance().AktifKullanici, "SYSDBA");
    EXPECT_TRUE(menusInUse());
    EXPECT_EQ(programConnections(), QStringList{Connection::mainName()}) << "the gate's own connection is gone";
}

// Alone on the firm: the server tools open with the session's connection
// and the gate's own closed, the menus out of use; closing them brings the
// session back.
TEST_F(DatabaseGateTest, AloneTheServerToolsOpenOnAClosedSessionWhichComesBackWhenTheyClose)
{
    logIn("SYSDBA", "plumbroot");
    gate();
    ASSERT_EQ(g_tools.opened, 1);
    EXPECT_FALSE(g_tools.sessionOpen);
    EXPECT_TRUE(g_tools.connections.isEmpty()) << g_tools.connections.join(',').toStdString();
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_FALSE(F_Data->isConnected());
    EXPECT_TRUE(oturumAskida());
    EXPECT_FALSE(menusInUse());

    QWidget* tools = F_Main->openForms().value(0);
    ASSERT_NE(tools, nullptr);
    tools->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(F_Data->isConnected());
    EXPECT_FALSE(oturumAskida());
    EXPECT_TRUE(menusInUse());
    EXPECT_EQ(darvo::test::firstRow("SELECT COUNT(*) FROM USERS WHERE USERNAME = 'ALI'"), "1");
}

// Every way the gate stops before the session's connection: a missing
// right (change, then add), a cancelled or wrong password, a window that
// stays open. The session is untouched: same attachment, same window.
TEST_F(DatabaseGateTest, TheGateStopsWithTheSessionUntouched)
{
    struct Case {
        const char* name;
        QStringList rights;          // ALI's besides seeing the menu
        std::optional<QString> typed;
        bool stayingWindow;
        const char* message;         // the warning shown, if any
    };
    const QString noRight = "İşlemi Gerçekleştirebilmek İçim Yetkiniz Yok!.. İşlem İptal Edildi.";
    const QList<Case> cases = {
        {"no change right", {"E s006"}, QStringLiteral("plumbroot"), false, "no right"},
        {"no add right", {"D s006"}, QStringLiteral("plumbroot"), false, "no right"},
        {"cancelled password", {"D s006", "E s006"}, std::nullopt, false, nullptr},
        {"wrong password", {"D s006", "E s006"}, QStringLiteral("958"), false, "Database Kapalı! (Server Çalışmıyor)"},
        {"window stays", {"D s006", "E s006"}, QStringLiteral("plumbroot"), true, nullptr},
    };
    logIn("SYSDBA", "plumbroot");
    grant("ALI", {"G SYS1", "G s006"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QSqlQuery(Connection::main()).exec("DELETE FROM USER_RIGHT WHERE USERNAME = 'ALI' AND HAK <> 'G'"));
        grant("ALI", c.rights);
        logIn("ALI", "ali");
        QWidget* window = c.stayingWindow ? static_cast<QWidget*>(F_Main->OpenForm<StayingWindow>())
                                          : F_Main->OpenForm<PlainWindow>();
        password.answer = c.typed;
        messages.shown.clear();
        const qint64 before = attachment();

        F_Main->AnaMenu->run("s006");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QStringList warnings = messages.texts(MessageRequest::Kind::Warning);
        if (!c.message)
            EXPECT_TRUE(warnings.isEmpty()) << warnings.join('|').toStdString();
        else
            EXPECT_EQ(warnings, QStringList{QString(c.message) == "no right" ? noRight : QString(c.message)});
        EXPECT_EQ(g_tools.opened, 0);
        EXPECT_EQ(attachment(), before);
        EXPECT_EQ(F_Main->openForms(), QList<QWidget*>{window});
        EXPECT_TRUE(menusInUse());
        EXPECT_EQ(programConnections(), QStringList{Connection::mainName()});
        if (auto* sub = window->parentWidget()) {
            // Away for the next case, however it closes.
            delete sub;
        }
    }
}

// "Sistem Durumu": the three figures, then every attachment but the one
// the list is read through, with user, address and since; nothing without
// the system menu's see right.
TEST_F(DatabaseGateTest, SystemStatusListsTheFiguresAndTheOtherAttachments)
{
    logIn("SYSDBA", "plumbroot");
    otherWorkstation();
    F_Main->AnaMenu->run("s009");
    ASSERT_EQ(listed.size(), 1);
    const QStringList lines = listed[0];
    ASSERT_EQ(lines.size(), 6) << lines.join('\n').toStdString();
    const QStringList heads = {"Server İçin Ayrılan Memory     (Byte) : ", "Cache Memory (Herbir Kullanıcı)(Byte) : ",
                               "Cache Memory (Genel)           (Byte) : "};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(lines[i].startsWith(heads[i])) << lines[i].toStdString();
        EXPECT_GT(lines[i].mid(heads[i].size()).toLongLong(), 0) << lines[i].toStdString();
    }
    EXPECT_EQ(lines[3], "Kullanıcılar;");
    // The session's attachment and the other workstation's, oldest first.
    static const QRegularExpression attachmentLine(
        QStringLiteral("^ {13}SYSDBA +Yerel +\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$"));
    for (int i = 4; i < 6; ++i)
        EXPECT_TRUE(attachmentLine.match(lines[i]).hasMatch()) << lines[i].toStdString();
    EXPECT_EQ(programConnections(), QStringList{Connection::mainName()}) << "its connection is gone";

    // A look at the list as the program shows it, and at the shortcut panel.
    F_Main->setWindowState(Qt::WindowNoState);
    F_Main->resize(1366, 768);
    F_Main->show();
    const auto shoot = [](QWidget* over, const QString& name) {
        over->show();
        over->move(F_Main->geometry().center() - over->rect().center());
        QCoreApplication::processEvents();
        QPixmap shot = F_Main->grab();
        QPainter p(&shot);
        p.drawPixmap(F_Main->mapFromGlobal(over->mapToGlobal(QPoint(0, 0))), over->grab());
        p.end();
        const QString shots = qEnvironmentVariable("DARVO_SHOTS_DIR");
        if (!shots.isEmpty()) {
            EXPECT_TRUE(shot.save(QDir(shots).filePath(name)));
        }
        over->hide();
    };
    if (!qEnvironmentVariable("DARVO_SHOTS_DIR").isEmpty()) {
        QDir().mkpath(qEnvironmentVariable("DARVO_SHOTS_DIR"));
        TF_Liste list(lines, F_Main);
        shoot(&list, "system-status.png");
        ShortcutPanel panel(F_Main);
        shoot(&panel, "shortcut-panel.png");
    }

    // Without the see right of the system menu: nothing is read or shown.
    grant("ALI", {"G s009"});
    logIn("ALI", "ali");
    messages.shown.clear();
    sistemDurumu(*F_Main, *F_Data);
    EXPECT_EQ(listed.size(), 1);
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Warning),
              QStringList{"İşlemi Gerçekleştirebilmek İçim Yetkiniz Yok!.. İşlem İptal Edildi."});
}

// ---------------------------------------------------------------- server

// The same gate through a Firebird server on this machine (skipped when none
// answers on 127.0.0.1:3050): the administrator's password is the server's
// to check, and a workstation of the program's own user counts as another.
TEST_F(DatabaseGateTest, ThroughAServerASecondWorkstationIsRefusedAndAWrongPasswordToo)
{
    if (!SystemFirebirdService::portAcceptsConnections(SystemFirebirdService::DefaultPort))
        GTEST_SKIP() << "no Firebird server on 127.0.0.1:3050 (scripts/firebird-server.sh starts one)";
    folder.openToServer();
    folder.settings().setServerName(QStringLiteral("localhost:"));
    logIn("SYSDBA", "plumbroot");
    // One attachment kept for the whole test: the server must not close the
    // database between the session's attachments.
    otherWorkstation();
    const qint64 before = attachment();

    password.answer = QStringLiteral("yanlış");
    gate();
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Warning), QStringList{"Database Kapalı! (Server Çalışmıyor)"});
    EXPECT_EQ(attachment(), before);

    password.answer = QStringLiteral("plumbroot");
    messages.shown.clear();
    gate();
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Information),
              QStringList{"Database Üzerinde Çalışan Kullanıcılar Var.\nBu Yüzden Bu Bölümdeki İşlemleri Kullanamazsınız."});
    EXPECT_EQ(g_tools.opened, 0);
    EXPECT_TRUE(F_Data->isConnected());
    EXPECT_NE(attachment(), before);
    EXPECT_TRUE(menusInUse());
}
