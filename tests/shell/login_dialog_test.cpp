/*
 * Runs the login dialog and the firm window against a temporary firm folder and a server stub that
 * cannot start. Both windows block while open, so each test queues its clicks and checks with
 * whenShown before it calls ask or exec, and the queued code must end by closing the window. Year,
 * default firm, server name and machine type live in one Settings object that the fixture shares
 * with the windows; tests change it to set up a case and read it to see what a choice stored.
 */
#include "core/DataFolder.h"
#include "core/LocalServer.h"
#include "core/Settings.h"
#include "shell/forms/TF_Firms.h"
#include "shell/forms/TPasswordDlg.h"

#include "support/FirmFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace darvo;
using darvo::test::FirmFolder;

namespace {

// Reports a stopped server and fails each start while counting the attempts. The text of lastError
// is what the dialog is expected to show as the detail.
class QuietServer : public LocalServerService {
public:
    bool isRunning() override { return running; }
    bool start() override
    {
        ++starts;
        return false;
    }
    bool install() override { return false; }
    bool stop() override { return false; }
    QString lastError() const override { return QStringLiteral("servis yok"); }
    bool running = false;
    int starts = 0;
};

// Runs `act` on the dialog once it is shown modally.
template <typename Dialog, typename Act>
void whenShown(Dialog* dialog, Act act)
{
    // The dialog owns the timer, so a timer that never found it visible goes away with it.
    auto* timer = new QTimer(dialog);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, dialog, [dialog, timer, act] {
        if (!dialog->isVisible())
            return;
        // Stopped before act runs, because act may spin the event loop itself, as qWait does, and
        // the next tick would run it a second time. deleteLater is used since this code runs
        // inside the timer's own signal.
        timer->stop();
        timer->deleteLater();
        act();
    });
    timer->start();
}

class LoginDialogTest : public ::testing::Test {
protected:
    FirmFolder folder{"2021"};
    // Refers into folder, which therefore has to be declared before it.
    Settings& settings = folder.settings();
    QuietServer server;
};

} // namespace

TEST_F(LoginDialogTest, AMainMachineListsItsYearsAndKeepsItsWorkingYear)
{
    // Only 1998, 2019 and 2020 should join the fixture's 2021 in the list: "Yedek" is no number,
    // and 1899 and 3000 fall outside the years accepted.
    for (const char* name : {"1998", "2019", "2020", "Yedek", "1899", "3000"})
        QDir(folder.root()).mkdir(QString::fromLatin1(name));
    const struct {
        const char* stored;
        // 2020 has a folder and is kept. 2017 has none, so the dialog moves to 2021, the last year
        // listed, and writes that back to the settings.
        const char* expected;
    } cases[] = {{"2020", "2020"}, {"2017", "2021"}};
    for (const auto& c : cases) {
        settings.setActiveYear(QString::fromLatin1(c.stored));
        TPasswordDlg dlg(settings, server);
        QStringList listed;
        for (int i = 0; i < dlg.ComboBox1->count(); ++i)
            listed << dlg.ComboBox1->itemText(i);
        EXPECT_EQ(listed, (QStringList{"1998", "2019", "2020", "2021"}));
        EXPECT_EQ(dlg.Yil->text(), c.expected);
        EXPECT_EQ(settings.activeYear(), c.expected);
        EXPECT_EQ(dlg.Tipi->text(), "AnaMakina");
    }
    // Without a server name no server is started.
    EXPECT_EQ(server.starts, 0);
}

TEST_F(LoginDialogTest, AMainMachineOfAServerStartsItAndTellsWhenItCannot)
{
    settings.setServerName(QStringLiteral("localhost:"));
    TPasswordDlg dlg(settings, server);
    // Building the dialog is enough to try the server, and with a start that fails it tries twice.
    EXPECT_EQ(server.starts, 2);
    EXPECT_FALSE(dlg.serverPreparation().running);
    EXPECT_EQ(dlg.DurumAyrinti->text(), "servis yok");

    settings.setTipi(QString::fromLatin1(Settings::TipiTerminal));
    QuietServer other;
    TPasswordDlg terminal(settings, other);
    EXPECT_EQ(terminal.Tipi->text(), "Terminal");
    EXPECT_EQ(other.starts, 0);
    // A terminal lists no years, although the 2021 folder is there, and it leaves the server
    // alone.
    EXPECT_EQ(terminal.ComboBox1->count(), 0);
}

TEST_F(LoginDialogTest, AnswersWhatWasTypedAndCtrlF12FillsNoAdministratorPassword)
{
    TPasswordDlg dlg(settings, server);
    whenShown(&dlg, [&] {
        EXPECT_EQ(dlg.User->text(), "ALI");
        EXPECT_TRUE(dlg.Password->text().isEmpty());
        EXPECT_EQ(dlg.firma->text(), "ACME");
        EXPECT_EQ(dlg.Durum->text(), "Pasif");
        // The quote must reach the answer unchanged, neither doubled nor dropped.
        QTest::keyClicks(dlg.Password, QStringLiteral("sif're"));
        dlg.OKBtn->click();
    });
    LoginAnswer a = dlg.ask(QStringLiteral("ALI"));
    EXPECT_FALSE(a.cancelled);
    EXPECT_EQ(a.user, "ALI");
    EXPECT_EQ(a.password, "sif're");
    EXPECT_TRUE(dlg.Password->text().isEmpty()) << "the password is not kept";

    // Typed text is sent as it stands for each user. With an empty field, only DARVO gets a
    // password filled in; SYSDBA is sent empty.
    const struct {
        const char* user;
        const char* typed;
        const char* sent;
    } cases[] = {{"SYSDBA", "", ""}, {"SYSDBA", "yazdım", "yazdım"}, {"DARVO", "", "PILUN"}, {"VELI", "x", "x"}};
    for (const auto& c : cases) {
        whenShown(&dlg, [&] {
            dlg.User->setText(QString::fromUtf8(c.user));
            dlg.Password->setText(QString::fromUtf8(c.typed));
            // The shortcut also submits the dialog: nothing clicks OK here, and ask still returns
            // an answer that is not cancelled.
            QTest::keyClick(&dlg, Qt::Key_F12, Qt::ControlModifier);
        });
        a = dlg.ask(QString());
        EXPECT_FALSE(a.cancelled) << c.user;
        EXPECT_EQ(a.password, QString::fromUtf8(c.sent)) << c.user;
    }

    // Enter in the user name goes on to the password; Enter there logs in.
    whenShown(&dlg, [&] {
        dlg.User->setFocus();
        dlg.User->clear();
        QTest::keyClicks(dlg.User, QStringLiteral("VELI"));
        // Return must only move the focus. If it logged in, the dialog would close with an empty
        // password.
        QTest::keyClick(dlg.User, Qt::Key_Return);
        EXPECT_TRUE(dlg.isVisible()) << "Enter in the user name does not log in";
        EXPECT_TRUE(dlg.Password->hasFocus());
        QTest::keyClicks(dlg.Password, QStringLiteral("gizli"));
        QTest::keyClick(dlg.Password, Qt::Key_Return);
    });
    a = dlg.ask(QString());
    EXPECT_FALSE(a.cancelled);
    EXPECT_EQ(a.user, "VELI");
    EXPECT_EQ(a.password, "gizli");

    whenShown(&dlg, [&] { QTest::keyClick(&dlg, Qt::Key_Escape); });
    EXPECT_TRUE(dlg.ask(QStringLiteral("ALI")).cancelled);
}

TEST_F(LoginDialogTest, F10ListsTheYearsFirmsAndAChoiceBecomesTheDefault)
{
    folder.addFirm(QStringLiteral("BETA.GDB"), QStringLiteral("2021"));
    TPasswordDlg dlg(settings, server);
    whenShown(&dlg, [&] {
        QTest::keyClick(&dlg, Qt::Key_F10);
        EXPECT_TRUE(dlg.fl1->isVisible());
        // An ASSERT here would leave just the lambda, and the modal dialog would stay open and
        // hang the test, so the failure is recorded and the dialog rejected by hand.
        if (dlg.fl1->count() != 2) {
            ADD_FAILURE() << "listed " << dlg.fl1->count();
            dlg.reject();
            return;
        }
        dlg.fl1->setCurrentRow(1);
        // Setting the current row does not activate it; the signal stands for the user's double
        // click or Enter.
        emit dlg.fl1->itemActivated(dlg.fl1->currentItem());
        EXPECT_FALSE(dlg.fl1->isVisible());
        EXPECT_EQ(dlg.firma->text(), "BETA");
        dlg.reject();
    });
    dlg.ask(QStringLiteral("ALI"));
    // The choice is stored at once, so rejecting the dialog does not undo it. The setting holds
    // the file name, while the label shows it without the extension.
    EXPECT_EQ(settings.defaultFirm(), "BETA.GDB");
}

TEST_F(LoginDialogTest, AMissingLocalFirmBringsTheFirmWindowWithTheDialog)
{
    TPasswordDlg dlg(settings, server);
    int opened = 0;
    dlg.openFirmWindow = [&] {
        ++opened;
        settings.setDefaultFirm(QStringLiteral("ACME.GDB"));
    };
    // Present: nothing opens. Gone (another year, a deleted file): the
    // firm window opens once, and the dialog shows the firm chosen there.
    const struct {
        const char* firm;
        const char* server;
        int opens;
    } cases[] = {{"ACME.GDB", "", 0}, {"YOK.GDB", "", 1}, {"", "", 1}, {"YOK.GDB", "sunucu:", 0}};
    for (const auto& c : cases) {
        // The dialog and its callback are reused for each case, so the count starts again from
        // zero.
        opened = 0;
        settings.setDefaultFirm(QString::fromUtf8(c.firm));
        settings.setServerName(QString::fromUtf8(c.server));
        whenShown(&dlg, [&] {
            // Lets the event loop run for a while, so that a window opening shortly after the
            // dialog appears is counted before the dialog closes.
            QTest::qWait(50);
            if (c.opens > 0) {
                EXPECT_EQ(dlg.firma->text(), "ACME") << c.firm;
            }
            dlg.reject();
        });
        dlg.ask(QStringLiteral("ALI"));
        EXPECT_EQ(opened, c.opens) << c.firm << " " << c.server;
    }
}

TEST_F(LoginDialogTest, TheFirmWindowMakesChoosesAndRestoresFirms)
{
    TF_Firms window(settings);
    QStringList told;
    // These callbacks take the place of message and input boxes, which would wait for a user.
    // Messages are kept as "title|text", and each question for a name is answered with "YENİ".
    window.tell = [&](const QString& title, const QString& text) { told << title + "|" + text; };
    window.askText = [](const QString&, const QString&) { return std::optional<QString>(QStringLiteral("YENİ")); };
    whenShown(&window, [&] {
        EXPECT_EQ(window.e3->text(), folder.root());
        EXPECT_EQ(window.Server->currentText(), "LocalHost");
        EXPECT_FALSE(window.BitBtn3->isEnabled());
        // Copying with nothing selected is refused with a message.
        window.BitBtn2->click();
        EXPECT_EQ(told.value(0), "Firma Seçim|Firma Seçimi Yapınız");

        // "Yeni Firma Oluştur" makes it in this calendar year's folder.
        settings.setActiveYear(QString::number(QDate::currentDate().year()));
        window.BitBtn4->click();
        QStringList listed;
        for (int i = 0; i < window.fl1->count(); ++i)
            listed << window.fl1->item(i)->text();
        EXPECT_EQ(listed, QStringList{"YENİ.GDB"});
        window.fl1->setCurrentRow(0);
        window.fl1->item(0)->setSelected(true);
        // Choosing closes the window, which lets exec return, and makes the firm the default.
        window.BitBtn1->click();
    });
    window.exec();
    EXPECT_EQ(window.chosenFirm(), "YENİ.GDB");
    EXPECT_EQ(settings.defaultFirm(), "YENİ.GDB");

    // Enter on the row the cursor stands on chooses that row, whether the
    // list marked it selected or only current.
    settings.setDefaultFirm(QString());
    told.clear();
    whenShown(&window, [&] {
        window.fl1->clearSelection();
        // NoUpdate moves the cursor without selecting, which makes the row current but not
        // selected.
        window.fl1->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        window.fl1->setFocus();
        QTest::keyClick(window.fl1, Qt::Key_Return);
        // A window still open means Enter did nothing; it is rejected here so that exec returns
        // and the test ends with a message.
        if (window.isVisible()) {
            ADD_FAILURE() << "Enter on the row chose nothing: " << told.join(" ").toStdString();
            window.reject();
        }
    });
    window.exec();
    EXPECT_EQ(settings.defaultFirm(), "YENİ.GDB");

    // ">>>" restores a backup and says how it went.
    window.askBackupFile = [&] { return folder.root() + "/yok.zip"; };
    told.clear();
    whenShown(&window, [&] {
        window.SpeedButton1->click();
        window.BitBtn5->click();
    });
    window.exec();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("Hata|")) << told[0].toStdString();
    // The same window object chose a firm in the earlier runs, so this also shows that the old
    // choice does not linger after a failed restore.
    EXPECT_TRUE(window.chosenFirm().isEmpty());
}

TEST_F(LoginDialogTest, TheFirmWindowWarnsWhileAServerConnectionUsesTheDefaultPassword)
{
    const struct {
        const char* server;
        bool keepsDefault; // what the main machine's setup found
        // The warning needs both a server name and the flag: the flag alone, as in the first case,
        // shows nothing.
        bool warns;
    } cases[] = {{"", true, false}, {"sunucu1:", true, true}, {"sunucu1:", false, false}};
    for (const auto& c : cases) {
        settings.setServerName(QString::fromLatin1(c.server));
        settings.setServerKeepsDefaultPassword(c.keepsDefault);
        TF_Firms window(settings);
        // A child widget counts as visible only once its window is shown, so without this call
        // isVisible would be false in each case.
        window.show();
        EXPECT_EQ(window.SifreUyari->isVisible(), c.warns) << c.server << "/" << c.keepsDefault;
        EXPECT_EQ(window.SifreUyari->text().contains(QStringLiteral("varsayılan")), c.warns) << c.server;
    }
}
