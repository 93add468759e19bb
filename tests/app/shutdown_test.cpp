/*
 * Drives the exit and manual backup logic of Shutdown through its hooks, then checks what it told
 * the user, how often it disconnected and which archives lie on disk. The fixture hands Shutdown a
 * scripted UI, a fixed clock and a context read from its own fields, so a test changes those
 * fields first and then calls FormCloseQuery, leaveOnRequest or s005Click. Later tests cover the
 * main window's close query, and SIGTERM sent first to the running program inside the test
 * process, then to a separate process waiting at its login dialog.
 */
#include "app/Shutdown.h"
#include "app/TF_Data.h"
#include "app/TF_Main.h"
#include "core/Backup.h"
#include "core/DataFolder.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "document/Document.h"
#include "stock/forms/StokFisFormu.h"

#include "support/FirmFolder.h"
#include "support/FirmTest.h"
#include "support/ProgramSession.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <signal.h>

using namespace darvo;

namespace {

// Answers the windows as told and remembers what they were asked.
struct ScriptedUi : ShutdownUi {
    bool exitAnswer = true;
    bool backupAnswer = true;
    // While this is empty the file dialog returns a null string, which plays the user cancelling
    // it.
    std::function<QString(const QString& folder, const QString& proposed)> chooseFile;
    // Holds both plain messages and backup questions in the order shown, so a confirmed manual
    // backup leaves the question at index 0 and the result at index 1.
    QStringList messages;
    QStringList waits;
    QString proposedName;
    int closedWaits = 0;

    // The wording is checked here, so each test that reaches the question covers it. EXPECT is
    // needed because gtest's ASSERT macros return void and do not compile in a function returning
    // bool.
    bool cikisOnayi(const QString& baslik, const QString& metin) override
    {
        EXPECT_EQ(baslik, QStringLiteral("Çıkış Onayı"));
        EXPECT_EQ(metin, QStringLiteral("Çıkmak istediğinizden eminmisiniz?,"));
        return exitAnswer;
    }
    void beklemeGoster(const QString& metin) override { waits << metin; }
    void ilerle() override {}
    void beklemeKapat() override { ++closedWaits; }
    void mesaj(const QString& metin) override { messages << metin; }
    QString yedekDosyasiSec(const QString& klasor, const QString& onerilenAd) override
    {
        // Recorded before the answer is chosen, so the name is known even for a cancelled dialog;
        // an empty proposedName means the dialog never opened.
        proposedName = onerilenAd;
        return chooseFile ? chooseFile(klasor, onerilenAd) : QString();
    }
    bool yedekOnayi(const QString& metin) override
    {
        messages << metin;
        return backupAnswer;
    }
};

// Each test gets its own Shutdown over the firm database of FirmTest, with backups going to a
// separate temporary folder, so a listing of that folder shows only what the test and the backup
// put there.
class ShutdownTest : public test::FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        shutdown = std::make_unique<Shutdown>(ui);
        // The context is built anew at each call from the captured fixture, so a serverDirectory
        // changed after SetUp still reaches Shutdown.
        shutdown->baglam = [this] {
            Shutdown::Baglam b;
            b.db = m_db;
            // Lower case on purpose to differ from the AYŞE row written by setUserFolder: the
            // manual backup finds its folder only if both spellings count as one user.
            b.user = QStringLiteral("ayşe");
            b.databaseFile = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
            b.firmFile = QStringLiteral("FIRMA.GDB");
            b.year = QStringLiteral("2026");
            b.serverDirectory = serverDirectory;
            return b;
        };
        // Only counts, so m_db stays open and a double disconnect shows up as 2.
        shutdown->baglantiyiKes = [this] { ++disconnects; };
        // Code and letter are joined into one entry, so a check of s005 with the letter E is
        // recorded as "s005E".
        shutdown->hakKontrol = [this](const QString& code, QChar letter) {
            asked << code + letter;
            return allowed;
        };
        // A fixed clock makes the file names predictable: 13 December 2026 at 17:04:09 gives
        // 13122026 for the exit backup and 131220260409 for the manual one.
        shutdown->saat = [] { return QDateTime(QDate(2026, 12, 13), QTime(17, 4, 9)); };
        serverDirectory = data.path();
    }
    void TearDown() override
    {
        // Shutdown goes first because its hooks use members of this fixture and its base.
        shutdown.reset();
        FirmTest::TearDown();
    }
    // The column name is put into the text because SQL cannot bind identifiers, while the folder
    // is bound. MATCHING makes a second call for the same user update the row instead of adding
    // one. A failed ASSERT leaves only this helper, not the calling test.
    void setUserFolder(const QString& column, const QString& folder)
    {
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral("UPDATE OR INSERT INTO USERS (USERNAME, %1) VALUES ('AYŞE', ?) MATCHING (USERNAME)")
                      .arg(column));
        q.addBindValue(folder);
        ASSERT_TRUE(q.exec());
    }
    // Built on the data folder rather than serverDirectory, so it still points to the usual place
    // after a test has redirected the backup.
    QString exitBackup() const { return data.filePath(QStringLiteral("2026/OtoYedek/13122026FIRMA.GDB.zip")); }

    QTemporaryDir data;
    QString serverDirectory;
    ScriptedUi ui;
    std::unique_ptr<Shutdown> shutdown;
    int disconnects = 0;
    QStringList asked;
    bool allowed = true;
};

} // namespace

TEST_F(ShutdownTest, AnsweringNoKeepsTheProgramRunningWithoutABackup)
{
    ui.exitAnswer = false;
    EXPECT_FALSE(shutdown->FormCloseQuery());
    // No wait window means the backup was not even begun, which the missing file alone would not
    // tell.
    EXPECT_TRUE(ui.waits.isEmpty());
    EXPECT_EQ(disconnects, 0);
    EXPECT_FALSE(QFile::exists(exitBackup()));
    EXPECT_TRUE(m_db.isOpen());
}

TEST_F(ShutdownTest, LeavingBacksUpIntoTheYearsOtoYedekThenDisconnects)
{
    EXPECT_TRUE(shutdown->FormCloseQuery());
    EXPECT_EQ(ui.waits, QStringList{QStringLiteral(" Otomatik Yedek Alınıyor Lütfen Bekleyiniz !....")});
    EXPECT_EQ(ui.closedWaits, 1);
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join('|').toStdString();
    EXPECT_EQ(disconnects, 1);
    ASSERT_TRUE(QFile::exists(exitBackup()));
    // The archive is unpacked as well, since a truncated or empty file would pass the existence
    // check.
    EXPECT_EQ(DecompressFile(exitBackup(), data.filePath(QStringLiteral("geri.gdb"))), BackupDone);
}

TEST_F(ShutdownTest, AFailedExitBackupWarnsAndTheProgramStillEnds)
{
    QFile plain(data.filePath(QStringLiteral("dosya")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    serverDirectory = plain.fileName(); // the backup folder would have to live under a file
    EXPECT_TRUE(shutdown->FormCloseQuery());
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral(
                               "Yedek Almadınız. Veri Güvenliğiniz için Programdan Çıkmadan Yedek Alınız")});
    EXPECT_EQ(ui.closedWaits, 1);
    EXPECT_EQ(disconnects, 1);
    // The helper file is the only entry left, so the failed backup leaves no partial archive or
    // folder behind.
    EXPECT_EQ(QDir(data.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"dosya"});
}

// Leaving on a termination request asks nothing and warns nobody: the exit
// backup is made when due (a failure only logged), the firm disconnected
// once, and the leaving never runs twice, whichever way came first.
TEST_F(ShutdownTest, LeavingOnRequestAsksNothingAndRunsOnce)
{
    const struct {
        const char* name;
        bool manualTaken;
        bool backupFails;
        bool closedFirst; // the user had left through the exit question
        bool backupExpected;
    } cases[] = {
        {"due", false, false, false, true},
        {"manual backup taken", true, false, false, false},
        {"backup fails", false, true, false, false},
        {"after the exit question", false, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUi fresh;
        fresh.exitAnswer = true;
        Shutdown leaving(fresh);
        // The copied hook still captures the fixture, so the serverDirectory set for each case
        // below reaches this Shutdown too.
        leaving.baglam = shutdown->baglam;
        leaving.saat = shutdown->saat;
        int disconnected = 0;
        leaving.baglantiyiKes = [&] { ++disconnected; };
        leaving.ElleYedekAlindi = c.manualTaken;
        // All cases share one archive path; without this, the file from the "due" case would make
        // the manual backup case fail.
        QFile::remove(exitBackup());
        serverDirectory = data.path();
        if (c.backupFails) {
            QFile plain(data.filePath(QStringLiteral("dosya")));
            ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
            serverDirectory = plain.fileName();
        }
        if (c.closedFirst) {
            EXPECT_TRUE(leaving.FormCloseQuery());
            ASSERT_EQ(disconnected, 1);
        }
        // Taken after the optional close, so only messages added by the two requests can make the
        // comparison fail.
        const QStringList messagesBefore = fresh.messages;
        leaving.leaveOnRequest();
        leaving.leaveOnRequest();
        EXPECT_EQ(fresh.messages, messagesBefore) << fresh.messages.join('|').toStdString();
        EXPECT_EQ(disconnected, 1);
        EXPECT_EQ(QFile::exists(exitBackup()), c.backupExpected);
        EXPECT_FALSE(leaving.busy());
        // A close after a request does not ask either.
        fresh.exitAnswer = false;
        // The scripted answer is now no, so a true result can only come from a path that skips the
        // question.
        EXPECT_TRUE(leaving.FormCloseQuery());
        EXPECT_EQ(disconnected, 1);
    }
}

TEST_F(ShutdownTest, ACompletedManualBackupSparesTheExitBackup)
{
    const QString folder = data.filePath(QStringLiteral("elle"));
    QDir().mkpath(folder);
    setUserFolder(QStringLiteral("YEDEKYOL"), folder);
    // Returns the name without an extension; the backup itself adds .zip, as the folder listing
    // below shows.
    ui.chooseFile = [](const QString& f, const QString& proposed) { return QDir(f).filePath(proposed); };

    shutdown->s005Click();
    EXPECT_EQ(asked, QStringList{QStringLiteral("s005E")});
    // The digits after the date are minutes and seconds, 04 and 09 of 17:04:09; the hour does not
    // appear.
    EXPECT_EQ(ui.proposedName, QStringLiteral("131220260409FIRMA.GDB"));
    const QString chosen = QDir(folder).filePath(QStringLiteral("131220260409FIRMA.GDB"));
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_EQ(ui.messages[0], QStringLiteral("Yedekleme İşlemi Yapılacak. ") + chosen
                                  + QStringLiteral("\r Devam Etmek İstediğinizden Emin misiniz?"));
    EXPECT_EQ(ui.messages[1], QStringLiteral("Yedekleme İşlemi Tamamlandı"));
    // This flag makes the following FormCloseQuery skip its backup, while the disconnect still
    // happens.
    EXPECT_TRUE(shutdown->ElleYedekAlindi);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("131220260409FIRMA.GDB.zip")});

    EXPECT_TRUE(shutdown->FormCloseQuery());
    EXPECT_TRUE(ui.waits.isEmpty());
    EXPECT_FALSE(QFile::exists(exitBackup()));
    EXPECT_EQ(disconnects, 1);
}

TEST_F(ShutdownTest, AManualBackupThatCannotStartOrFailsSaysSo)
{
    // No folder of the user's: refused with the message, no dialog.
    shutdown->s005Click();
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral(
                               "Kullanıcı Yedekleme Dizin Tanımı Yapılmamış\r              İşlem İptal Edilecek")});
    EXPECT_TRUE(ui.proposedName.isEmpty());

    // Without the add right nothing is asked at all.
    setUserFolder(QStringLiteral("YEDEKYOL"), data.path());
    ui.messages.clear();
    allowed = false;
    shutdown->s005Click();
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_TRUE(ui.proposedName.isEmpty());
    allowed = true;

    // Cancelled dialog, then a No to the question: nothing written.
    shutdown->s005Click();
    ui.chooseFile = [this](const QString&, const QString&) { return data.filePath(QStringLiteral("y")); };
    ui.backupAnswer = false;
    shutdown->s005Click();
    // One message after two clicks: the cancelled dialog adds none, and the refused backup adds
    // only its question.
    EXPECT_EQ(ui.messages.size(), 1);
    EXPECT_FALSE(QFile::exists(data.filePath(QStringLiteral("y.zip"))));

    // A name in a folder that is not there: a failure, never "Tamamlandı".
    ui.messages.clear();
    ui.backupAnswer = true;
    ui.chooseFile = [this](const QString&, const QString&) { return data.filePath(QStringLiteral("yok/y")); };
    shutdown->s005Click();
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_TRUE(ui.messages[1].startsWith(QStringLiteral("Yedekleme İşlemi Yapılamadı."))) << ui.messages[1].toStdString();
    EXPECT_FALSE(shutdown->ElleYedekAlindi);
    // Also shows that the missing folder "yok" was not created to make the backup possible.
    EXPECT_EQ(QDir(data.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
}

TEST(MainWindowClose, AsksTheCloseQueryAndStaysOpenOnNo)
{
    test::ensureApplication();
    TF_Main main;
    main.show();
    int asked = 0;
    bool answer = false;
    // The nested close must not raise the count, so asked is 1 after the refused close and 2 after
    // the accepted one.
    main.setCloseQuery([&] {
        ++asked;
        // A second close arriving while the first one still works (the
        // backup lets events through) is not asked again.
        main.close();
        return answer;
    });
    EXPECT_FALSE(main.close());
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(asked, 1);
    answer = true;
    EXPECT_TRUE(main.close());
    EXPECT_FALSE(main.isVisible());
    EXPECT_EQ(asked, 2);
}

// The program, logged in with a stock slip open, gets SIGTERM while a
// question is up and a second line is being typed: it ends with 0 within a
// few seconds, without asking, the saved slip and line kept, the line being
// typed not stored, and the day's exit backup written.
TEST(ProgramTermination, SigtermEndsTheProgramAsItsExitDoesWithoutAsking)
{
    test::ensureApplication();
    test::FirmFolder folder;
    ASSERT_TRUE(test::startProgram(folder));
    {
        QSqlDatabase db = Connection::main();
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('C1', 'Cari')")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD) VALUES ('S1', 'Stok')")));
    }
    Shutdown* shutdown = installShutdown(F_Main, F_Data, folder.settings());
    // A precondition: with the flag already set, the exit backup checked at the end would be
    // skipped.
    ASSERT_FALSE(shutdown->ElleYedekAlindi);
    F_Main->show();
    auto* form = F_Main->OpenForm<TF_Stok_Giris_Fisleri>();
    ASSERT_NE(form, nullptr);
    Document& doc = form->document();
    if (doc.header().state() != Dataset::State::Insert)
        doc.header().append();
    doc.header().setValue(QStringLiteral("CARIKOD"), QStringLiteral("C1"));
    doc.proposeNumber();
    doc.header().post();
    // Read after the post, so the line inserted below by plain SQL can point to the stored slip
    // through LINEINDEX.
    const qint64 key = doc.header().toLongLong(QStringLiteral("INDEXNO"));
    {
        QSqlQuery q(Connection::main());
        ASSERT_TRUE(q.prepare(QStringLiteral(
            "INSERT INTO STOK_FIS_HAREKET (LINEINDEX, STOKKODU, MIKTAR, FIYAT) VALUES (?, 'S1', 1, 10)")));
        q.addBindValue(key);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    // The line was inserted past the dataset, which sees it only after reading again.
    doc.lines().refresh();
    ASSERT_EQ(doc.lines().recordCount(), 1);
    // The saved line is being changed, not saved: an ordinary close would
    // keep the change, a termination drops it.
    doc.lines().first();
    doc.lines().edit();
    doc.lines().setValue(QStringLiteral("MIKTAR"), 7);

    // A question up when the request comes; it is answered no.
    int answer = -1;
    // Runs once the event loop below has started. The box then spins its own nested loop, and the
    // signal raised 100 ms later arrives inside it, so the program must unwind both loops to end.
    QTimer::singleShot(0, F_Main, [&] {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Onay"), QStringLiteral("Devam edilsin mi?"),
                        QMessageBox::Yes | QMessageBox::No, F_Main);
        QTimer::singleShot(100, [] { std::raise(SIGTERM); });
        answer = box.exec();
    });
    // A guard against a hang: 99 is not the program's answer.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(20000);
    QElapsedTimer took;
    took.start();
    const int rc = QCoreApplication::exec();
    const qint64 ms = took.elapsed();
    guard.stop();
    TerminationWatch::remove();

    EXPECT_EQ(rc, 0);
    EXPECT_LT(ms, 5000);
    EXPECT_NE(answer, QMessageBox::Yes);
    EXPECT_FALSE(Connection::main().isOpen()) << "the firm is still connected";

    // The session is read before stopProgram, while it still names the year and firm file the
    // archive path is built from.
    const Session& session = Session::instance();
    const QString backups = DataFolder(folder.settings().serverDirectory()).autoBackupFolder(session.BagliCalismaYili);
    EXPECT_TRUE(QFile::exists(QDir(backups).filePath(QDate::currentDate().toString(QStringLiteral("ddMMyyyy"))
                                                     + session.BagliFirmaDosyasi + QStringLiteral(".zip"))))
        << QDir(backups).entryList().join(QLatin1Char(',')).toStdString();
    test::stopProgram();

    ConnectionParams p;
    p.databasePath = folder.firmPath();
    {
        // A fresh connection reads what was really stored, not what the form's datasets held in
        // memory.
        QSqlDatabase db = Connection::open(QStringLiteral("after-termination"), p);
        QSqlQuery q(db);
        ASSERT_TRUE(q.prepare(QStringLiteral("SELECT COUNT(*), CAST(SUM(MIKTAR) AS INTEGER) FROM STOK_FIS_HAREKET WHERE LINEINDEX = ?")));
        q.addBindValue(key);
        ASSERT_TRUE(q.exec());
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
        // The stored quantity was 1 and the unsaved edit set 7, so a sum of 7 would mean the edit
        // had been posted on the way out.
        EXPECT_EQ(q.value(1).toInt(), 1) << "the line's change was stored";
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM STOK_FIS")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
    }
    // Closed after the block, because Qt wants no QSqlDatabase or query on a connection alive when
    // it is removed.
    Connection::close(QStringLiteral("after-termination"));
}

// Before anyone logs in, SIGTERM closes the login dialog as a cancel does:
// the program process ends with 0, not killed by the signal.
TEST(ProgramTermination, SigtermAtTheLoginDialogEndsTheProcessCleanly)
{
    test::FirmFolder folder;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Points the child process to the test's own settings instead of those of the user running the
    // tests.
    env.insert(QStringLiteral("DARVO_CONFIG_DIR"), folder.settings().configDir());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(DARVO_BINARY), {});
    ASSERT_TRUE(p.waitForStarted(10000));
    // Time to get to the login dialog; a process still starting would be
    // killed by the signal and fail below.
    EXPECT_FALSE(p.waitForFinished(4000)) << p.readAllStandardError().toStdString();
    QElapsedTimer took;
    took.start();
    ::kill(pid_t(p.processId()), SIGTERM);
    // Waits longer than the five seconds allowed below, so a slow end is reported as slow and only
    // a longer one as not ending.
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_LT(took.elapsed(), 5000);
    // Qt reports CrashExit for a process killed by a signal, so this separates a handled SIGTERM
    // from the default action.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}
