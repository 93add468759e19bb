#include "app/MainMenu.h"
#include "app/StartUp.h"
#include "app/TF_Data.h"
#include "app/TF_Main.h"
#include "db/Connection.h"
#include "core/DataFolder.h"
#include "core/MenuTable.h"
#include "db/Dataset.h"
#include "db/Errors.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "shell/Kullanicilar.h"
#include "shell/forms/TF_Kurulum_Tipi.h"
#include "shell/forms/TPasswordDlg.h"

#include "support/FirmFolder.h"
#include "support/FreshMachine.h"
#include "support/ScriptedLoginUi.h"

#include <QApplication>
#include <QDialog>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace darvo;
using darvo::test::FirmFolder;
using darvo::test::ScriptedLoginUi;

namespace {

class DataModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.addUser(QStringLiteral("ACME.GDB"), QStringLiteral("ALI"), QStringLiteral("ali"));
        F_Main = new TF_Main;
        F_Data = new TF_Data(F_Main);
    }
    void TearDown() override
    {
        delete F_Main; // owns F_Data, which closes its connections
        F_Main = nullptr;
        F_Data = nullptr;
        Session::instance().reset();
    }
    FirmFolder folder;
    Settings& settings = folder.settings();
};

} // namespace

TEST_F(DataModuleTest, ALoginLoadsTheSessionIntoTheMainWindow)
{
    ScriptedLoginUi ui{{"ALI", "yanlış"}, {"ALI", "ali"}};
    ASSERT_TRUE(F_Data->baglan(settings, ui));
    EXPECT_EQ(ui.presets.size(), 2);
    EXPECT_TRUE(F_Data->isConnected());

    const Session& s = Session::instance();
    EXPECT_EQ(s.AktifKullanici, "ALI");
    EXPECT_EQ(s.BagliFirmaDosyasi, "ACME.GDB");
    EXPECT_EQ(s.BagliCalismaYili, "2025");
    EXPECT_EQ(s.BaglantiSayaci, 1);
    EXPECT_EQ(s.Ayarlar.StokListeAdet, 100);
    EXPECT_EQ(s.Ayarlar.CalismaYili, "2025");
    EXPECT_EQ(s.VersiyonMetni, TF_Data::versionText(DARVO_VERSION));
    EXPECT_EQ(F_Main->windowTitle(), "Darvo Orlavex  Ticari Paket Versiyon " + s.VersiyonMetni);
    EXPECT_EQ(F_Main->statusText(TF_Main::PanelCalismaYili), "Çalışma Yılı : 2025");
    EXPECT_EQ(F_Main->statusText(TF_Main::PanelFirma), "Firma : ACME");
    EXPECT_EQ(F_Main->statusText(TF_Main::PanelKullanici), "Kullanıcı : ALI");
    EXPECT_EQ(F_Main->statusText(TF_Main::PanelBaslik), F_Main->windowTitle());

    // The shared datasets of the tables the firm has, the user's rows only.
    EXPECT_TRUE(F_Data->TSirket->isActive());
    EXPECT_EQ(F_Data->TSirket->recordCount(), 1);
    EXPECT_TRUE(F_Data->TKullanicilar->isActive());
    EXPECT_EQ(F_Data->TKullanicilar->recordCount(), 1);
    EXPECT_EQ(F_Data->TKullanicilar->text("USERNAME"), "ALI");
    EXPECT_TRUE(F_Data->TMenu->isActive());
    EXPECT_TRUE(F_Data->TEvetHayir->isActive());
    EXPECT_EQ(F_Data->TEvetHayir->recordCount(), 2);
    EXPECT_TRUE(F_Data->TParaBirimi->isActive());
    EXPECT_TRUE(F_Main->Banner->isActive());
    EXPECT_TRUE(F_Main->BilgiGonder->isActive());
    EXPECT_FALSE(F_Main->FaturaGonder->isActive()) << "no e-invoice settings yet";

    // The transfer connection waits until asked, then opens beside the main one.
    EXPECT_FALSE(F_Data->Devir().isOpen());
    const QString next = folder.addFirm(QStringLiteral("ACME.GDB"), QStringLiteral("2026"));
    F_Data->connectDevir(next);
    EXPECT_TRUE(F_Data->Devir().isOpen());
    EXPECT_TRUE(F_Data->isConnected());
    // The wrong password of the first try was told; then the transfer connection.
    EXPECT_EQ(ui.messages, (QStringList{"Giriş|" + loginRefusedText(), "Bilgilendirme|Devir İşlemi Bağlantısı Yapıldı"}));

    // Logging in again closes everything first and counts afresh.
    ui.answers = {{"SYSDBA", "plumbroot"}};
    ASSERT_TRUE(F_Data->baglan());
    EXPECT_FALSE(F_Data->Devir().isOpen());
    EXPECT_EQ(Session::instance().AktifKullanici, "SYSDBA");
    EXPECT_EQ(Session::instance().BaglantiSayaci, 1);
    EXPECT_EQ(F_Data->TKullanicilar->recordCount(), 0);
    EXPECT_EQ(settings.user(), "SYSDBA");
}

TEST_F(DataModuleTest, AMainMenuLeftForLaterIsMadeByTheLoginWithTheUsersRights)
{
    // What the user may reach after logging in, item by item.
    const auto reach = [] {
        QList<bool> allowed;
        for (const MenuEntry& e : mainMenuTable())
            allowed << F_Main->AnaMenu->allowedByRights(e.item);
        return allowed;
    };
    ScriptedLoginUi ui{{"ALI", "ali"}};
    ASSERT_TRUE(F_Data->baglan(settings, ui));
    const QList<bool> withWindow = reach();
    const qsizetype topItems = F_Main->MainMenu1->actions().size();
    ASSERT_TRUE(withWindow.contains(false)) << "ALI holds no rights: some items must be out of his reach";

    // The program's start makes the menu once its login dialog shows; a
    // login that ends before that makes it itself, before the rights apply.
    delete F_Main;
    Session::instance().reset();
    F_Main = new TF_Main(nullptr, TF_Main::MenuTiming::Later);
    F_Data = new TF_Data(F_Main);
    EXPECT_EQ(F_Main->AnaMenu, nullptr);
    EXPECT_EQ(F_Main->findChild<QMenuBar*>(), nullptr);
    ui.answers = {{"ALI", "ali"}};
    ASSERT_TRUE(F_Data->baglan(settings, ui));
    ASSERT_NE(F_Main->AnaMenu, nullptr);
    EXPECT_EQ(F_Main->MainMenu1, F_Main->menuBar());
    EXPECT_EQ(F_Main->MainMenu1->actions().size(), topItems);
    EXPECT_EQ(reach(), withWindow);

    // Made once: a second call keeps the same menu.
    const MainMenu* made = F_Main->AnaMenu;
    F_Main->makeMenu();
    EXPECT_EQ(F_Main->AnaMenu, made);
    EXPECT_EQ(F_Main->findChildren<QMenuBar*>().size(), 1);
}

TEST_F(DataModuleTest, CancelLeavesNothingOpenAndAnUnnamedFirmAsksForItsSettings)
{
    ScriptedLoginUi cancel;
    EXPECT_FALSE(F_Data->baglan(settings, cancel));
    EXPECT_TRUE(Session::instance().GirisIptal);
    EXPECT_FALSE(F_Data->isConnected());
    EXPECT_FALSE(F_Data->TSirket->isActive());
    EXPECT_FALSE(F_Main->Banner->isActive());

    int asked = 0;
    QObject::connect(F_Data, &TF_Data::firmaAdiBos, F_Data, [&] { ++asked; });
    ScriptedLoginUi ui{{"SYSDBA", "plumbroot"}};
    ASSERT_TRUE(F_Data->baglan(settings, ui));
    EXPECT_EQ(asked, 1) << "a new firm has no name";
}

TEST(DataModuleVersion, VersionTextHasFourNumbers)
{
    EXPECT_EQ(TF_Data::versionText("0.1.0"), "0.1.0.0");
    EXPECT_EQ(TF_Data::versionText("2.3.4.5"), "2.3.4.5");
    EXPECT_EQ(TF_Data::versionText(""), "1.1");
    EXPECT_EQ(TF_Data::versionCaption("1.1"), "Darvo Orlavex  Ticari Paket Versiyon 1.1");
}

// The program as started by scripts/run.sh on a machine that never ran it:
// the installation-type question, the login dialog, then the main window.
TEST(ProgramStart, AFreshMachineLogsInAndReachesTheMainWindow)
{
    QTemporaryDir config, data;
    QStringList seen;
    QString title;
    const int rc = darvo::test::runOnFreshMachine(config.path(), data.path(), [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* question = qobject_cast<TF_Kurulum_Tipi*>(modal)) {
            seen << "Kurulum Tipi";
            question->AnaMakina->click();
        } else if (auto* login = qobject_cast<TPasswordDlg*>(modal)) {
            seen << "Kullanıcı Girişi";
            login->User->setText(QStringLiteral("SYSDBA"));
            login->Password->setText(seen.count("Kullanıcı Girişi") == 1 ? QStringLiteral("yanlış")
                                                                         : QStringLiteral("plumbroot"));
            login->OKBtn->click();
        } else if (auto* box = qobject_cast<QDialog*>(modal)) {
            // The refusal of the wrong password, told before the dialog comes back.
            seen << box->windowTitle();
            box->accept();
        } else if (!modal && F_Main && F_Main->isVisible() && BaslangicAsamasi == 2) {
            // Running. Shutting down is the main window's own business (it asks first).
            seen << "Ana Pencere";
            title = F_Main->windowTitle();
            QCoreApplication::exit(0);
        }
    });

    EXPECT_EQ(rc, 0);
    EXPECT_EQ(seen, (QStringList{"Kurulum Tipi", "Kullanıcı Girişi", "Giriş", "Kullanıcı Girişi", "Ana Pencere"}));
    EXPECT_TRUE(title.startsWith("Darvo Orlavex  Ticari Paket Versiyon ")) << title.toStdString();
    const QString year = QString::number(QDate::currentDate().year());
    EXPECT_TRUE(QFile::exists(DataFolder(data.path()).firmPath(year, TF_Data::firstFirmFile())));
    EXPECT_EQ(Settings(config.path()).tipi(), Settings::TipiMainMachine);
    EXPECT_FALSE(Connection::main().isOpen());
}

TEST(ProgramStart, CommandLineLaysOutADataFolderWithoutAWindow)
{
    QTemporaryDir data;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.insert("QT_QPA_PLATFORM", "minimal");
    p.setProcessEnvironment(env);
    p.start(DARVO_BINARY, {"--init-data", "--data", data.path(), "--year", "2031", "--firm", "DENEME.GDB"});
    // A guard against a hang, not a speed limit: the template is built from
    // the scripts, which takes minutes on a small, busy machine.
    ASSERT_TRUE(p.waitForFinished(300000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QString printed = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    EXPECT_EQ(printed, DataFolder(data.path()).firmPath("2031", "DENEME.GDB"));
    EXPECT_TRUE(QFile::exists(printed));

    // A data folder it cannot write to is a failure with a message, not a crash.
    QProcess bad;
    bad.setProcessEnvironment(env);
    bad.start(DARVO_BINARY, {"--init-data", "--data", "/proc/darvo-yok", "--year", "2031"});
    ASSERT_TRUE(bad.waitForFinished(60000));
    EXPECT_NE(bad.exitCode(), 0);
    EXPECT_FALSE(bad.readAllStandardError().isEmpty());
}

TEST(DarvoApplicationTest, AbortsStayQuietAndOtherErrorsReachTheReporter)
{
    QStringList reported;
    DarvoApplication::setErrorReporter([&](const QString& t) { reported << t; });
    QObject target;
    QTimer::singleShot(0, &target, [] { throw SilentAbort(); });
    QTimer::singleShot(0, &target, [] { throw DatabaseError(QStringLiteral("motor hatası")); });
    QTimer::singleShot(0, &target, [] { throw std::runtime_error("beklenmeyen"); });
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    DarvoApplication::setErrorReporter({});
    EXPECT_EQ(reported, (QStringList{"motor hatası", "beklenmeyen"}));
}

// A name with a dotted i, added through the users editor and typed at the
// login in lower case, is one user everywhere: the login, the rights, the
// user's settings and the status bar.
TEST_F(DataModuleTest, ALowerCaseNameIsTheSameUserInTheEditorTheLoginAndTheRights)
{
    {
        ConnectionParams p;
        p.databasePath = folder.firmPath(QStringLiteral("ACME.GDB"));
        QSqlDatabase db = Connection::open(QStringLiteral("users-editor"), p);
        Kullanicilar k(db);
        ASSERT_EQ(k.addUser(QStringLiteral("veli"), QStringLiteral("gizli")), QString());
        k.writeRights(QStringLiteral("veli"), {QStringLiteral("a011")}, QStringLiteral("E"));
        runQuery(db, QStringLiteral("UPDATE USERS SET DEPO = 3 WHERE USERNAME = ?"), {storedUserName("veli")});
        db = QSqlDatabase();
        Connection::close(QStringLiteral("users-editor"));
    }
    ScriptedLoginUi ui{{"veli", "gizli"}};
    ASSERT_TRUE(F_Data->baglan(settings, ui));
    EXPECT_EQ(ui.presets.size(), 1) << "the first answer gets in";
    EXPECT_TRUE(F_Data->HakMesajYok(QStringLiteral("a011"), u'E'));
    EXPECT_FALSE(F_Data->HakMesajYok(QStringLiteral("a011"), u'S'));
    EXPECT_EQ(Session::instance().Ayarlar.OturumDepo, "3");
    EXPECT_EQ(F_Main->statusText(TF_Main::PanelKullanici), "Kullanıcı : VELİ");
}
