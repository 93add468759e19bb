// Logging in again from the main window and changing the firm, with windows
// open: the program over a firm folder, logged in as the administrator,
// driven from its menu and side bar; the login dialog and the firm window
// answered by script.

#include "app/MainMenu.h"
#include "app/OturumYenileme.h"
#include "app/TF_Data.h"
#include "app/TF_Main.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "document/Document.h"
#include "shell/forms/TF_Firma.h"
#include "shell/forms/TF_Kur_Baslik.h"
#include "stock/StokFisi.h"

#include "support/FirmFolder.h"
#include "support/MessageRecorder.h"
#include "support/ProgramSession.h"
#include "support/ScriptedLoginUi.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlQuery>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

using namespace darvo;
using darvo::test::FirmFolder;
using darvo::test::MessageRecorder;
using darvo::test::ScriptedLoginUi;

namespace {

// A window whose own rules keep it open while `stay` is set.
class StayingWindow : public QWidget {
public:
    bool stay = true;
    StayingWindow() { setWindowTitle(QStringLiteral("Kalan Pencere")); }

protected:
    void closeEvent(QCloseEvent* e) override
    {
        if (stay)
            e->ignore();
        else
            e->accept();
    }
};

class PlainWindow : public QWidget {
public:
    PlainWindow() { setWindowTitle(QStringLiteral("Düz Pencere")); }
};

class ReloginTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clearMenuRegistry();
        folder.addUser("ACME.GDB", "ALI", "ali");
        folder.addFirm("BETA.GDB");
        side("ACME.GDB", {"UPDATE FIRMA SET FIRMAADI = 'ACME'",
                          // ALI may change the user and see the currency list,
                          // not the firm settings.
                          "INSERT INTO USER_RIGHT (USERNAME, HAK, YER) VALUES ('ALI', 'G', 'SYS1')",
                          "INSERT INTO USER_RIGHT (USERNAME, HAK, YER) VALUES ('ALI', 'G', 's013')",
                          "INSERT INTO USER_RIGHT (USERNAME, HAK, YER) VALUES ('ALI', 'G', 's011')",
                          "INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('C1', 'Cari')"});
        F_Main = new TF_Main;
        F_Data = new TF_Data(F_Main);
        wireMenu(*F_Main);
        OturumPencereleri p;
        p.firmaPenceresi = [this] {
            ++firmWindows;
            windowsAtFirmWindow = int(F_Main->openForms().size());
            if (firmWindowChoice)
                firmWindowChoice();
        };
        p.programiBitir = [this] { ++programEnds; };
        setOturumPencereleri(p);
        ui.answers = {{"SYSDBA", "plumbroot"}};
        ASSERT_TRUE(F_Data->baglan(folder.settings(), ui));
    }
    void TearDown() override
    {
        slip.reset();
        setOturumPencereleri({});
        darvo::test::stopProgram();
    }

    // Statements on a connection of their own to one of the folder's firms.
    void side(const QString& firm, std::initializer_list<const char*> sqls)
    {
        ConnectionParams p;
        p.databasePath = folder.firmPath(firm);
        {
            QSqlQuery q(Connection::open("relogin-side", p));
            for (const char* sql : sqls)
                EXPECT_TRUE(q.exec(QString::fromUtf8(sql))) << sql;
        }
        Connection::close("relogin-side");
    }
    QString sideValue(const QString& firm, const QString& sql)
    {
        ConnectionParams p;
        p.databasePath = folder.firmPath(firm);
        QString value;
        {
            QSqlQuery q(Connection::open("relogin-side", p));
            EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
            value = q.next() ? q.value(0).toString() : QStringLiteral("<none>");
        }
        Connection::close("relogin-side");
        return value;
    }
    qint64 attachment() const
    {
        QSqlQuery q(Connection::main());
        return q.exec("SELECT CURRENT_CONNECTION FROM RDB$DATABASE") && q.next() ? q.value(0).toLongLong() : -1;
    }
    void run(const char* item)
    {
        F_Main->AnaMenu->run(QString::fromLatin1(item));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    template <class T>
    T* open(const char* item)
    {
        run(item);
        auto* form = dynamic_cast<T*>(F_Main->MYLASTFORM.data());
        EXPECT_NE(form, nullptr) << item;
        return form;
    }
    QStringList windows() const
    {
        QStringList titles;
        for (QWidget* w : F_Main->openForms())
            titles << w->windowTitle();
        return titles;
    }
    template <class T>
    T* openPlain()
    {
        return F_Main->OpenForm<T>();
    }
    // An empty new stock slip of this session, as a slip window leaves it
    // while its first line is being entered.
    qint64 newEmptySlip()
    {
        slip = std::make_unique<Document>(Connection::main(), stokFisiTanimi(StokFisTuru::Giris));
        slip->rights = [](const QString&, QChar) { return true; };
        slip->open();
        slip->activate(true);
        slip->header().setValue(QStringLiteral("CARIKOD"), QStringLiteral("C1"));
        slip->proposeNumber();
        slip->header().post();
        return slip->header().toLongLong(QStringLiteral("INDEXNO"));
    }

    FirmFolder folder;
    ScriptedLoginUi ui;
    MessageRecorder messages;
    std::unique_ptr<Document> slip;
    std::function<void()> firmWindowChoice;
    int firmWindows = 0;
    int windowsAtFirmWindow = -1;
    int programEnds = 0;
};

} // namespace

// "Kullanıcı Değiştirme" with three windows, one of them holding a change
// not saved: the question comes first and "Hayır" keeps everything; "Evet"
// drops the change, and all three stay and read their rows through the
// new login.
TEST_F(ReloginTest, ReloginKeepsTheWindowsOfTheSameFirmAfterAskingForTheUnsavedOne)
{
    auto* firma = open<TF_Firma>("s004");
    auto* kurlar = open<TF_Kur_Baslik>("s011");
    openPlain<PlainWindow>();
    ASSERT_TRUE(firma && kurlar);
    ASSERT_EQ(windows().size(), 3);
    firma->ds().edit();
    firma->ds().setValue("FIRMAADI", "YAZILIYOR");
    const qint64 before = attachment();
    const int logins = int(ui.presets.size());

    // "Hayır": the session goes on as it was, the change still being made.
    messages.answer = false;
    run("KullancSeimi1");
    ASSERT_EQ(messages.texts(MessageRequest::Kind::Confirm),
              QStringList{kaydedilmemisDegisiklikSorusu(firma->windowTitle())});
    EXPECT_EQ(int(ui.presets.size()), logins) << "no login dialog";
    EXPECT_EQ(attachment(), before);
    EXPECT_TRUE(firma->ds().isEditing());
    EXPECT_EQ(firma->ds().text("FIRMAADI"), "YAZILIYOR");
    EXPECT_EQ(windows().size(), 3);

    // Meanwhile another workstation changes what two of the windows show.
    side("ACME.GDB", {"UPDATE FIRMA SET FIRMAADI = 'ACME A.Ş.'",
                      "INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (77, 'XYZ')"});
    const auto currencyShown = [kurlar](const char* name) {
        Dataset& c = kurlar->list().currencies();
        for (c.first(); !c.eof(); c.next())
            if (c.text("KURADI").trimmed() == QLatin1String(name))
                return true;
        return false;
    };
    ASSERT_FALSE(currencyShown("XYZ"));

    // "Evet": the login dialog, and the windows stay on the new attachment.
    messages.answer = true;
    messages.shown.clear();
    ui.answers = {{"SYSDBA", "plumbroot"}};
    run("KullancSeimi1");
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Confirm).size(), 1);
    EXPECT_EQ(int(ui.presets.size()), logins + 1);
    EXPECT_EQ(programEnds, 0);
    ASSERT_EQ(windows().size(), 3);
    EXPECT_NE(attachment(), before);
    EXPECT_FALSE(firma->ds().isEditing()) << "the change was dropped, not saved";
    EXPECT_EQ(firma->ds().text("FIRMAADI"), "ACME A.Ş.") << "read again";
    EXPECT_TRUE(currencyShown("XYZ")) << "read again";

    // The kept card saves through the new login.
    firma->ds().edit();
    firma->ds().setValue("FIRMAADI", "ACME LTD.");
    firma->ds().post();
    EXPECT_EQ(sideValue("ACME.GDB", "SELECT FIRMAADI FROM FIRMA"), "ACME LTD.");
}

// The new slips of the session move with it to its new attachment, so the
// login's clean-up of slips left by gone sessions spares them; a change to
// another firm removes them from the firm left behind, as leaving does.
TEST_F(ReloginTest, TheSessionsNewSlipsFollowItOrAreRemovedWithTheFirmItLeaves)
{
    const qint64 kept = newEmptySlip();
    ui.answers = {{"SYSDBA", "plumbroot"}};
    run("KullancSeimi1");
    EXPECT_EQ(darvo::test::firstRow(QStringLiteral("SELECT BAGLANTI FROM BELGE_YENI WHERE ANAHTAR = %1").arg(kept)),
              QString::number(attachment()));
    EXPECT_EQ(Document::removeEmptyNewSlips(Connection::main(), Document::LeftBy::GoneAttachments), 0);
    EXPECT_EQ(darvo::test::firstRow(QStringLiteral("SELECT COUNT(*) FROM STOK_FIS WHERE INDEXNO = %1").arg(kept)), "1");

    // To BETA: the empty slip goes from ACME.
    slip.reset();
    folder.settings().setDefaultFirm(QString());
    ui.firmWindow = [] { return QStringLiteral("BETA.GDB"); };
    ui.answers = {{"SYSDBA", "plumbroot"}};
    run("KullancSeimi1");
    EXPECT_EQ(Session::instance().BagliFirmaDosyasi, "BETA.GDB");
    EXPECT_EQ(sideValue("ACME.GDB", QStringLiteral("SELECT COUNT(*) FROM STOK_FIS WHERE INDEXNO = %1").arg(kept)), "0");
}

// Another user: the windows the user may not see close, the others stay,
// and the rights are the new user's.
TEST_F(ReloginTest, ANewUserKeepsOnlyTheWindowsTheUserMaySee)
{
    open<TF_Firma>("s004");
    open<TF_Kur_Baslik>("s011");
    openPlain<PlainWindow>();
    ASSERT_EQ(windows().size(), 3);

    ui.answers = {{"ALI", "ali"}};
    run("KullancSeimi1");
    EXPECT_EQ(Session::instance().AktifKullanici, "ALI");
    EXPECT_EQ(windows(), (QStringList{"Kur Başlık", "Düz Pencere"}));
    EXPECT_FALSE(hasRight("s004", hak::Gor));
}

// Another firm or year: the windows close on the firm they worked on; one
// that stays stops the change, and the session and the settings are as
// they were.
TEST_F(ReloginTest, ALoginToAnotherFirmClosesTheWindowsOrStopsWhenOneStays)
{
    auto* staying = openPlain<StayingWindow>();
    open<TF_Kur_Baslik>("s011");
    const qint64 before = attachment();
    folder.settings().setDefaultFirm(QString());
    ui.firmWindow = [this] {
        folder.settings().setDefaultFirm("BETA.GDB");
        return QStringLiteral("BETA.GDB");
    };
    ui.answers = {{"SYSDBA", "plumbroot"}};
    run("KullancSeimi1");
    EXPECT_EQ(attachment(), before);
    EXPECT_EQ(Session::instance().BagliFirmaDosyasi, "ACME.GDB");
    EXPECT_EQ(folder.settings().defaultFirm(), QString()) << "put back";
    EXPECT_EQ(windows().size(), 1) << "the list closed, the staying window did not";
    EXPECT_FALSE(QSqlDatabase::contains(Connection::mainName() + "_Giris")) << "the login's own connection is gone";

    staying->stay = false;
    ui.answers = {{"SYSDBA", "plumbroot"}};
    run("KullancSeimi1");
    EXPECT_EQ(Session::instance().BagliFirmaDosyasi, "BETA.GDB");
    EXPECT_TRUE(windows().isEmpty());
    EXPECT_EQ(darvo::test::firstRow("SELECT COUNT(*) FROM USERS WHERE USERNAME = 'ALI'"), "0") << "BETA's own rows";
}

// "Firma Seçimi" and the side bar's "Kullanıcı Değiştir" close every window
// first; a window that stays stops them before the firm window or the
// login dialog.
TEST_F(ReloginTest, FirmChangeAndUserChangeCloseWindowsFirstAndStopWhenOneStays)
{
    auto* staying = openPlain<StayingWindow>();
    open<TF_Kur_Baslik>("s011");
    const qint64 before = attachment();
    const int logins = int(ui.presets.size());

    run("FirmaSeimi1");
    F_Main->PngSpeedButton4->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(firmWindows, 0);
    EXPECT_EQ(int(ui.presets.size()), logins);
    EXPECT_EQ(attachment(), before);
    EXPECT_EQ(windows(), QStringList{"Kalan Pencere"});

    staying->stay = false;
    open<TF_Kur_Baslik>("s011");
    firmWindowChoice = [this] { folder.settings().setDefaultFirm("BETA.GDB"); };
    ui.answers = {{"SYSDBA", "plumbroot"}};
    run("FirmaSeimi1");
    EXPECT_EQ(firmWindows, 1);
    EXPECT_EQ(windowsAtFirmWindow, 0) << "closed before the firm window";
    EXPECT_EQ(Session::instance().BagliFirmaDosyasi, "BETA.GDB");
    EXPECT_TRUE(windows().isEmpty());

    // The side bar's change of user, on the firm now chosen.
    open<TF_Kur_Baslik>("s011");
    ui.answers = {{"SYSDBA", "plumbroot"}};
    F_Main->PngSpeedButton4->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(windows().isEmpty());
    EXPECT_EQ(int(ui.presets.size()), logins + 2);
    EXPECT_TRUE(F_Data->isConnected());
}

// Cancelling the login dialog of a change of user ends the program: the
// windows close and nobody is logged in.
TEST_F(ReloginTest, CancellingTheLoginEndsTheProgram)
{
    open<TF_Kur_Baslik>("s011");
    ui.answers.clear();
    run("KullancSeimi1");
    EXPECT_EQ(programEnds, 1);
    EXPECT_TRUE(windows().isEmpty());
    EXPECT_FALSE(F_Data->isConnected());
}
