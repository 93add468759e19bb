// The server tools on a firm of a data folder, through the embedded engine's
// services (the same services through a server: tests/core/server_mode_test.cpp):
// backup and restore with what they leave on disk, validation, statistics,
// offline and online, and the window.

#include "admin/SunucuAraclari.h"
#include "admin/forms/TF_System.h"
#include "core/DataFolder.h"
#include "db/Connection.h"
#include "db/Errors.h"

#include "support/FirmFolder.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include "ui/InputQuery.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace darvo;
using darvo::test::FirmFolder;
using darvo::test::MessageRecorder;

namespace {

// Failure messages are streamed into GoogleTest, which takes std::string; a QString has no stream
// operator for std::ostream.
std::string str(const QString& s)
{
    return s.toStdString();
}

// Records the shutdown requests instead of shutting the computer down.
struct KayitliKapatma : admin::BilgisayarKapatma {
    // Stays 0 unless kapat() is called, so a test can tell "not asked" from "asked exactly once"
    // after a backup.
    int istek = 0;
    void kapat() override { ++istek; }
};

const QString kFirma = QStringLiteral("FIRMA.GDB");
// A fixed day keeps the backup name independent of the clock: 5 March 2025 becomes 05_03_2025. The
// window has no such parameter, so its test builds the name from the current date.
const QDate kGun(2025, 3, 5);

// GoogleTest builds a new fixture object for each test, so every test starts with its own firm
// folder, its own settings and a shutdown counter at 0. Tests may damage or replace the firm file
// without touching one another.
class ServerToolsTest : public ::testing::Test {
protected:
    // The tools share the fixture's shutdown recorder, so what they request can be read from
    // kapatma->istek while they are still alive.
    std::unique_ptr<admin::SunucuAraclari> araclar()
    {
        return std::make_unique<admin::SunucuAraclari>(settings, kFirma, QStringLiteral("herhangi"), kapatma);
    }
    QString firm() const { return folder.firmPath(kFirma); }
    QString yearFolder() const { return QFileInfo(firm()).absolutePath(); }
    // The name has to match what the tools write, character for character: the firm name up to its
    // dot, two spaces, the date with underscores, one space, then the extension.
    QString backupPath() const { return QDir(yearFolder()).filePath(QStringLiteral("FIRMA  05_03_2025 .gbk")); }

    // Runs a statement on a database file with its own connection.
    void exec(const QString& path, const QString& sql, const QVariantList& values = {})
    {
        ConnectionParams p;
        p.databasePath = path;
        {
            // The handle lives in a scope of its own. Qt can remove a named connection cleanly
            // only when no QSqlDatabase copy or query on it is left, so both must be gone before
            // the close below.
            const QSqlDatabase db = Connection::open(QStringLiteral("server-tools-test"), p);
            runQuery(db, sql, values);
        }
        Connection::close(QStringLiteral("server-tools-test"));
    }
    // The rows the round trip compares: currencies and users, each row's
    // columns joined.
    QStringList rows(const QString& path)
    {
        ConnectionParams p;
        p.databasePath = path;
        QStringList out;
        {
            const QSqlDatabase db = Connection::open(QStringLiteral("server-tools-rows"), p);
            // Both statements are ordered by a key column, because a restore rewrites the tables
            // and may store the rows in another physical order. Without ORDER BY two equal
            // databases could give different lists.
            for (const QString& sql : {QStringLiteral("SELECT KURNO, KURADI, MERKEZBANKASI FROM KUR_BASLIK ORDER BY KURNO"),
                                       QStringLiteral("SELECT USERNAME, PASSWD FROM USER_PASSWORD ORDER BY USERNAME")}) {
                QSqlQuery q = runQuery(db, sql);
                while (q.next()) {
                    QStringList cols;
                    // The columns are counted from the result, so one loop serves both statements.
                    // A row reads like "77|ŞİĞ|Türkiye Cumhuriyet Merkez Bankası", and a NULL
                    // column gives an empty part between the bars.
                    for (int i = 0; i < q.record().count(); ++i)
                        cols << q.value(i).toString();
                    out << cols.join(QLatin1Char('|'));
                }
            }
        }
        // Closing matters beyond tidiness: a connection left open here would count as a user of
        // the firm, and a restore is refused while somebody has the file open.
        Connection::close(QStringLiteral("server-tools-rows"));
        return out;
    }
    // A file that cannot be opened gives an empty array, the same as an empty file. A test
    // comparing two results should first assert that one of them is not empty.
    static QByteArray bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Returns nothing because ASSERT_TRUE can be used only in a void function. A failed open
    // leaves this helper and marks the test as failed, but the calling test goes on with its next
    // line.
    static void write(const QString& path, const QByteArray& data)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << str(path);
        f.write(data);
    }
    // Files of the year folder other than the firm and the backups a test made.
    QStringList leftovers(const QStringList& expected) const
    {
        // Only extra files show up here. An expected name that is missing from the folder is
        // simply not removed from anything, so a test that needs the file must check for it
        // separately.
        QStringList left = QDir(yearFolder()).entryList(QDir::Files);
        for (const QString& e : expected)
            left.removeAll(e);
        return left;
    }

    // Must stay above settings: members are initialised in the order of declaration, and the
    // reference below is bound to an object inside this folder.
    FirmFolder folder{QStringLiteral("2024"), kFirma};
    Settings& settings = folder.settings();
    // Held by shared_ptr because the tools and the window receive it as well; the fixture's own
    // share keeps the counter readable after a window has been destroyed.
    std::shared_ptr<KayitliKapatma> kapatma = std::make_shared<KayitliKapatma>();
};

} // namespace

TEST(ServerToolsRulesTest, OnlySysdbaAndAdminAreSystemUsers)
{
    // The whole name has to match, in any letter case: a longer name, a shorter one or a leading
    // space is refused. "ADMİN" with the dotted capital is what a Turkish keyboard gives for
    // "admin", and it counts as the same user.
    const struct {
        const char* user;
        bool system;
    } cases[] = {
        {"SYSDBA", true},  {"sysdba", true},   {"admin", true},   {"Admin", true},  {"ADMİN", true},
        {"SYSDBA1", false}, {"SYSDB", false},  {"XSYSDBA", false}, {"ADMINS", false}, {"ALI", false},
        {"", false},       {" SYSDBA", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(admin::sistemKullanicisi(QString::fromUtf8(c.user)), c.system) << c.user;
}

TEST(ServerToolsRulesTest, PlacesComeFromTheSettingsAndTheFirmFile)
{
    // The first three fields go into the settings, the last four are the expected places. In the
    // third case " ofis/3051: " loses its blanks and the closing colon but keeps the port, and the
    // slash ending "/var/veri/" is not doubled. The second case keeps the server's backslashes
    // whatever system the test runs on.
    const struct {
        const char* serverName;
        const char* gdb;
        const char* serverDir;
        const char* sunucu;
        const char* veritabani;
        const char* yerel;
        const char* klasor;
    } cases[] = {
        // No server: the services run on the embedded engine.
        {"", "/srv/veri", "/srv/veri", "", "/srv/veri/2024/A.B.GDB", "/srv/veri/2024/A.B.GDB", "/srv/veri/2024"},
        // A server sees its own folder; this workstation reaches it through a share.
        {"ofis:", "D:\\Muh\\Data", "/mnt/ofis/Data", "ofis", "D:\\Muh\\Data\\2024\\A.B.GDB",
         "/mnt/ofis/Data/2024/A.B.GDB", "/mnt/ofis/Data/2024"},
        {" ofis/3051: ", "/var/veri/", "/mnt/ofis/veri", "ofis/3051", "/var/veri/2024/A.B.GDB",
         "/mnt/ofis/veri/2024/A.B.GDB", "/mnt/ofis/veri/2024"},
    };
    // The settings are kept in a temporary folder, which is removed with this object at the end of
    // the test.
    QTemporaryDir config;
    Settings settings(config.path());
    settings.setActiveYear(QStringLiteral("2024"));
    // One settings object serves all the cases. Each pass sets all three values again, so nothing
    // carries over from the case before; only the year stays.
    for (const auto& c : cases) {
        settings.setServerName(QString::fromUtf8(c.serverName));
        settings.setGdbDirectory(QString::fromUtf8(c.gdb));
        settings.setServerDirectory(QString::fromUtf8(c.serverDir));
        const admin::SunucuYerleri y = admin::sunucuYerleri(settings, QStringLiteral("A.B.GDB"));
        EXPECT_EQ(y.sunucu, QString::fromUtf8(c.sunucu)) << c.serverName;
        EXPECT_EQ(y.veritabani, QString::fromUtf8(c.veritabani)) << c.serverName;
        EXPECT_EQ(y.veritabaniYerel, QString::fromUtf8(c.yerel)) << c.serverName;
        // The folder is compared after cleanPath, so a trailing or doubled separator in it makes
        // no difference. The other places are compared exactly.
        EXPECT_EQ(QDir::cleanPath(y.yedekKlasoru), QString::fromUtf8(c.klasor)) << c.serverName;
    }
    // The backup of A.B.GDB is named after "A".
    admin::SunucuAraclari a(settings, QStringLiteral("A.B.GDB"), {}, nullptr);
    // The name is cut at the first dot, not at the extension: "A.B.GDB" gives "A" and not "A.B".
    EXPECT_EQ(a.yedekAdi(kGun), QStringLiteral("A  05_03_2025 .gbk"));
}

TEST(ServerToolsRulesTest, TheRestoreListHoldsTheGbkFilesOfTheFolder)
{
    QTemporaryDir dir;
    // The extension counts in any letter case but must end the name: "d.gbk.1234-ab.tmp" only
    // contains it and "e.gbkx" goes on after it, so neither may be listed.
    for (const char* name : {"B  01_01_2025 .gbk", "a.GBK", "c.zip", "d.gbk.1234-ab.tmp", "e.gbkx"}) {
        QFile f(QDir(dir.path()).filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A folder can carry the extension too; it must not be offered as a backup.
    QDir(dir.path()).mkdir(QStringLiteral("klasor.gbk"));
    // The order is part of the expectation: capitals sort before small letters, so "B" comes
    // before "a".
    EXPECT_EQ(admin::geriAlinacakYedekler(dir.path()),
              (QStringList{QStringLiteral("B  01_01_2025 .gbk"), QStringLiteral("a.GBK")}));
    // A folder that does not exist gives an empty list and not an error.
    EXPECT_TRUE(admin::geriAlinacakYedekler(dir.path() + QStringLiteral("/yok")).isEmpty());
}

TEST_F(ServerToolsTest, ABackupRestoresToTheSameRowsAndTheReplacedFileIsKept)
{
    // The Turkish letters are there on purpose: a backup or restore that mixed up the character
    // sets would bring the row back with other text.
    exec(firm(), QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI, MERKEZBANKASI) VALUES (?, ?, ?)"),
         {77, QStringLiteral("ŞİĞ"), QStringLiteral("Türkiye Cumhuriyet Merkez Bankası")});
    const QStringList before = rows(firm());
    ASSERT_TRUE(before.contains(QStringLiteral("77|ŞİĞ|Türkiye Cumhuriyet Merkez Bankası")));

    auto a = araclar();
    QStringList lines;
    // The first argument asks for a shutdown after the backup; with false the recorder must still
    // stand at 0 below. The lambda receives the progress one line at a time.
    const admin::IslemSonucu yedek = a->yedekAl(false, [&](const QString& l) { lines << l; }, kGun);
    ASSERT_TRUE(yedek.basarili) << str(yedek.hata);
    EXPECT_EQ(QFileInfo(yedek.dosya).absoluteFilePath(), QFileInfo(backupPath()).absoluteFilePath());
    EXPECT_GT(lines.size(), 10) << "the verbose backup reports its steps line by line";
    EXPECT_EQ(kapatma->istek, 0);

    // One row is altered and another added after the backup, so the restore has to undo both kinds
    // of change to reach the earlier rows.
    exec(firm(), QStringLiteral("UPDATE KUR_BASLIK SET KURADI = ? WHERE KURNO = ?"), {QStringLiteral("DEĞİŞTİ"), 77});
    exec(firm(), QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (?, ?)"), {78, QStringLiteral("YENİ")});
    const QStringList changed = rows(firm());
    // Guards the test itself: if the two statements had changed nothing, the comparison after the
    // restore would pass without proving anything.
    ASSERT_NE(changed, before);

    // Emptied so that the line count and the last line checked below belong to the restore alone.
    lines.clear();
    // The restore takes a bare file name from the year folder, not a path, which is why the folder
    // part is cut off here.
    const admin::IslemSonucu geri = a->geriAl(QFileInfo(backupPath()).fileName(), [&](const QString& l) { lines << l; });
    ASSERT_TRUE(geri.basarili) << str(geri.hata);
    EXPECT_GT(lines.size(), 10);
    EXPECT_EQ(rows(firm()), before);
    // The file the restore replaced is kept beside it, as it was.
    ASSERT_TRUE(QFileInfo(geri.dosya).isFile()) << str(geri.dosya);
    EXPECT_TRUE(QFileInfo(geri.dosya).fileName().startsWith(kFirma + QStringLiteral(".eski-")));
    // The kept file is opened as a database and read. That shows it is still whole and holds the
    // rows changed after the backup, not the restored ones.
    EXPECT_EQ(rows(geri.dosya), changed);
    EXPECT_TRUE(lines.last().contains(QFileInfo(geri.dosya).fileName())) << str(lines.last());
    // Firm, backup and kept file are all that may remain; a working file left behind by either
    // step would appear in this list.
    EXPECT_EQ(leftovers({kFirma, QFileInfo(backupPath()).fileName(), QFileInfo(geri.dosya).fileName()}), QStringList());
}

TEST_F(ServerToolsTest, AFailedBackupKeepsTheDaysEarlierOneAndAsksNoShutdown)
{
    auto a = araclar();
    ASSERT_TRUE(a->yedekAl(false, {}, kGun).basarili);
    const QByteArray earlier = bytes(backupPath());
    // Without this, a backup that could not be read would compare equal to another unreadable one
    // further down.
    ASSERT_FALSE(earlier.isEmpty());

    // The firm file damaged: the backup fails part-way.
    const QByteArray sound = bytes(firm());
    write(firm(), QByteArray(64 * 1024, 'x'));
    // A shutdown is requested this time, so the counter staying at 0 shows that a failed backup
    // does not pass the request on.
    const admin::IslemSonucu failed = a->yedekAl(true, {}, kGun);
    EXPECT_FALSE(failed.basarili);
    EXPECT_TRUE(failed.hata.startsWith(QStringLiteral("Yedek alınamadı:\n"))) << str(failed.hata);
    EXPECT_GT(failed.hata.size(), QStringLiteral("Yedek alınamadı:\n").size()) << "the engine's reason follows";
    // Compared byte by byte: the failed run uses the same day and so the same target name, and it
    // must not have touched the file already there.
    EXPECT_EQ(bytes(backupPath()), earlier);
    EXPECT_EQ(kapatma->istek, 0);
    EXPECT_EQ(leftovers({kFirma, QFileInfo(backupPath()).fileName()}), QStringList());

    // Once it succeeds, the day's backup is the new one, and the computer
    // is asked to shut down.
    write(firm(), sound);
    // The row makes the second backup of the day differ from the first, which was taken before row
    // 79 existed.
    exec(firm(), QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (?, ?)"), {79, QStringLiteral("SONRA")});
    const QStringList later = rows(firm());
    const admin::IslemSonucu ok = a->yedekAl(true, {}, kGun);
    ASSERT_TRUE(ok.basarili) << str(ok.hata);
    EXPECT_EQ(kapatma->istek, 1);
    // The row is deleted and then has to come back with the restore. Only the second backup holds
    // it, so its return proves that the day's file was really replaced.
    exec(firm(), QStringLiteral("DELETE FROM KUR_BASLIK WHERE KURNO = 79"));
    ASSERT_TRUE(a->geriAl(QFileInfo(backupPath()).fileName(), {}).basarili);
    EXPECT_EQ(rows(firm()), later);
}

TEST_F(ServerToolsTest, ADamagedOrMissingBackupLeavesTheFirmAsItWas)
{
    auto a = araclar();
    ASSERT_TRUE(a->yedekAl(false, {}, kGun).basarili);
    const QByteArray good = bytes(backupPath());
    const QString dir = yearFolder();
    // The first half of a real backup begins correctly and then stops, so it cannot be told from a
    // whole one by its start. This case has a message of its own, unlike the 40000 equal bytes
    // below.
    write(QDir(dir).filePath(QStringLiteral("YARIM.gbk")), good.left(good.size() / 2));
    write(QDir(dir).filePath(QStringLiteral("COP.gbk")), QByteArray(40000, '\x5a'));
    const QStringList firmRows = rows(firm());

    const struct {
        const char* name;
        const char* says; // the start of the reason given
    } cases[] = {
        {"YARIM.gbk", "Yedekten geri alınamadı:\nYedek dosyası eksik ya da bozuk"},
        {"COP.gbk", "Yedekten geri alınamadı:\n"},
        {"", "Geri alınacak yedek dosyasını listeden seçiniz."},
        {"YOK.gbk", "Yedek dosyası bulunamadı"},
        {"../2024/COP.gbk", "Yedek dosyası bulunamadı"},
        {"FIRMA.GDB", "Yedek dosyası bulunamadı"},
    };
    // "../2024/COP.gbk" points at a file that exists, and so does "FIRMA.GDB". Both are still
    // reported as not found, because a name with a path in it or without the backup extension is
    // not accepted. The firm's rows are read after every attempt, so a failure that spoils the
    // file is pinned to its case.
    for (const auto& c : cases) {
        const admin::IslemSonucu r = a->geriAl(QString::fromUtf8(c.name), {});
        EXPECT_FALSE(r.basarili) << c.name;
        EXPECT_TRUE(r.hata.startsWith(QString::fromUtf8(c.says))) << c.name << ": " << str(r.hata);
        EXPECT_EQ(rows(firm()), firmRows) << c.name;
    }
    // The list holds no ".eski-" file: a restore that fails must not leave a set-aside copy of the
    // firm behind either.
    EXPECT_EQ(leftovers({kFirma, QFileInfo(backupPath()).fileName(), QStringLiteral("YARIM.gbk"),
                         QStringLiteral("COP.gbk")}),
              QStringList());
}

TEST_F(ServerToolsTest, ARestoreWaitsUntilNobodyHasTheFirmOpen)
{
    auto a = araclar();
    ASSERT_TRUE(a->yedekAl(false, {}, kGun).basarili);
    // Added after the backup, so a restore that went through in spite of the open connection would
    // show as a missing row.
    exec(firm(), QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (?, ?)"), {80, QStringLiteral("AÇIK")});
    const QStringList open = rows(firm());
    ConnectionParams p;
    p.databasePath = firm();
    const QString name = QStringLiteral("server-tools-holder");
    const QSqlDatabase held = Connection::open(name, p);
    const admin::IslemSonucu r = a->geriAl(QFileInfo(backupPath()).fileName(), {});
    EXPECT_FALSE(r.basarili);
    EXPECT_TRUE(r.hata.contains(QStringLiteral("kullanımda"))) << str(r.hata);
    // The holder can still read, so the refused restore neither cut its connection nor moved the
    // file from under it.
    EXPECT_NO_THROW(runQuery(held, QStringLiteral("SELECT COUNT(*) FROM KUR_BASLIK")));
    Connection::close(name);
    // Read only after the holder has closed, through a new connection, to show the file on disk is
    // the same firm as before.
    EXPECT_EQ(rows(firm()), open);
    EXPECT_EQ(leftovers({kFirma, QFileInfo(backupPath()).fileName()}), QStringList());
}

TEST_F(ServerToolsTest, ValidationRunsEachTickedOptionAndNoneAsTheEngineTakesIt)
{
    auto a = araclar();
    const struct {
        bool limbo, sweep, validate;
    } cases[] = {{true, false, false}, {false, true, false}, {false, false, true}, {true, true, true}};
    for (const auto& c : cases) {
        QStringList lines;
        // The three values are passed by position, so the order of the fields in the table above
        // has to match the order in the options structure.
        const admin::IslemSonucu r = a->dogrula({c.limbo, c.sweep, c.validate}, [&](const QString& l) { lines << l; });
        EXPECT_TRUE(r.basarili) << c.limbo << c.sweep << c.validate << ": " << str(r.hata);
        // A sound firm: nothing found.
        EXPECT_EQ(lines.join(QLatin1Char('\n')).trimmed(), QString()) << c.limbo << c.sweep << c.validate;
    }
    // With no box ticked the service runs without an option; the engine
    // asks for one, and the user is told so.
    const admin::IslemSonucu none = a->dogrula({}, {});
    EXPECT_FALSE(none.basarili);
    EXPECT_TRUE(none.hata.startsWith(QStringLiteral("Veritabanı denetlenemedi:\n"))) << str(none.hata);
    // The reason is the engine's own English text, passed through behind the Turkish heading; the
    // test looks for one word of it only.
    EXPECT_TRUE(none.hata.contains(QStringLiteral("option"))) << str(none.hata);
}

TEST_F(ServerToolsTest, StatisticsNameTheTablesAndOfflineKeepsAttachmentsOut)
{
    auto a = araclar();
    QStringList lines;
    const admin::IslemSonucu s = a->istatistik([&](const QString& l) { lines << l; });
    ASSERT_TRUE(s.basarili) << str(s.hata);
    const QString all = lines.join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(QStringLiteral("KUR_BASLIK"))) << "statistics of the firm's tables";
    EXPECT_TRUE(all.contains(QStringLiteral("Index "))) << "with its index pages";

    ASSERT_TRUE(a->durdur().basarili);
    EXPECT_TRUE(a->kapattigi());
    // The failure comes from opening a new connection. This makes the offline state visible from
    // outside, not just through the flag checked above.
    EXPECT_ANY_THROW(rows(firm())) << "an offline database takes no attachment";
    // Nothing works on it until it is back online, and a backup says why.
    const admin::IslemSonucu yedek = a->yedekAl(false, {}, kGun);
    EXPECT_FALSE(yedek.basarili);
    // The refused backup may not leave a file under the day's name, where it could later be taken
    // for a usable one.
    EXPECT_FALSE(QFileInfo::exists(backupPath()));
    ASSERT_TRUE(a->calistir().basarili) << "back online";
    EXPECT_FALSE(a->kapattigi());
    EXPECT_NO_THROW(rows(firm()));
}

// ---- the window ----

namespace {

class ServerToolsWindowTest : public ServerToolsTest {
protected:
    void SetUp() override
    {
        // Answers the password question in place of a dialog, which would wait for a user and
        // block the test. Each request is recorded, and a nullopt answer stands for Cancel.
        setInputPresenter([this](const InputRequest& r) -> std::optional<QString> {
            asked << r;
            return answer;
        });
    }
    void TearDown() override
    {
        // The presenter captures this fixture, so it is taken out before the fixture goes away; a
        // later question would otherwise call into a destroyed object.
        setInputPresenter({});
        if (window)
            delete window.data();
    }
    // Activation, not construction, is where the window checks the user and asks the password, so
    // it is called explicitly after show(). For a refused user the window is already closing when
    // this returns, and the result should not be used.
    TF_System* open(const QString& user)
    {
        window = new TF_System(settings, kFirma, user, kapatma);
        window->resize(1366, 768);
        window->show();
        window->activate({});
        QCoreApplication::processEvents();
        return window;
    }
    // Reads the first column only and expects an item in every row; a row without one would be a
    // null pointer here.
    static QStringList gridLines(QTableWidget* g)
    {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r)
            out << g->item(r, 0)->text();
        return out;
    }

    QList<InputRequest> asked;
    std::optional<QString> answer = QStringLiteral("şifre");
    MessageRecorder messages;
    // Becomes null by itself when the window is deleted. The tests read it to see that a window
    // has closed, and TearDown uses it to avoid deleting one twice.
    QPointer<TF_System> window;
};

} // namespace

TEST_F(ServerToolsWindowTest, HasItsTabsAndAsksThePasswordOnceMasked)
{
    TF_System* w = open(QStringLiteral("sysdba"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Kullanıcı ve Sistem Ayarları"));
    QStringList tabs;
    for (int i = 0; i < w->Sayfalar->count(); ++i)
        tabs << w->Sayfalar->tabText(i);
    EXPECT_EQ(tabs, (QStringList{QStringLiteral("&3 Yedekleme"), QStringLiteral("&4 Yedekten Geri Alma"),
                                 QStringLiteral("&3 Server Durumu"), QStringLiteral("&5 Database Hataları")}));
    EXPECT_EQ(w->Sayfalar->currentIndex(), 0);
    // Further activations, as when the user comes back to the window, must not ask again: the
    // count below stays at 1.
    for (int i = 0; i < 3; ++i)
        w->activate({});
    ASSERT_EQ(asked.size(), 1) << "asked at the first activation only";
    EXPECT_EQ(asked[0].baslik, QStringLiteral("Şifre Giriniz"));
    EXPECT_EQ(asked[0].soru, QStringLiteral("Şifre Giriniz"));
    EXPECT_TRUE(asked[0].gizli);
    EXPECT_NE(w->araclar(), nullptr);
    for (int i = 0; i < w->Sayfalar->count(); ++i) {
        w->Sayfalar->setCurrentIndex(i);
        QCoreApplication::processEvents();
        test::saveShot(w, QStringLiteral("TF_System-%1.png").arg(i + 1));
    }
}

TEST_F(ServerToolsWindowTest, RefusesOtherUsersAndClosesWithoutAPassword)
{
    for (const QString& user : {QStringLiteral("SYSDBA1"), QStringLiteral("ALI")}) {
        // Both users run in the same fixture, so what the first one left in the recorders is
        // cleared before the second.
        asked.clear();
        messages.shown.clear();
        open(user);
        QCoreApplication::processEvents();
        // The user is checked before the password: someone who may not enter is not asked for one.
        EXPECT_TRUE(asked.isEmpty()) << str(user);
        EXPECT_EQ(messages.texts(MessageRequest::Kind::Information),
                  QStringList{QStringLiteral("Bu bölüm sadece sistem kullanıcısı içindir.")})
            << str(user);
        // A window closed with deleteLater() is destroyed only when this event is delivered, and
        // processEvents() does not deliver it. Without the call the pointer would still be set.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull()) << str(user) << ": the window closed";
    }
    // A cancelled password closes it too.
    answer.reset();
    // ADMIN passes the user check, so the missing password is the only thing left that can close
    // the window.
    open(QStringLiteral("ADMIN"));
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(ServerToolsWindowTest, BacksUpAndRestoresByKeyboardLineByLine)
{
    TF_System* w = open(QStringLiteral("SYSDBA"));
    ASSERT_EQ(w->YedekListesi->count(), 0);
    // "&Geri Al" without a file chosen is refused and runs nothing.
    w->Sayfalar->setCurrentIndex(1);
    QTest::keyClick(w->BtnGeriAl, Qt::Key_Space);
    EXPECT_EQ(messages.texts(MessageRequest::Kind::UyariEkrani),
              QStringList{QStringLiteral("Geri alınacak yedek dosyasını listeden seçiniz.")});
    EXPECT_EQ(w->GridGeriAl->rowCount(), 0);

    // Alt+Y on the first tab: the lines grow in the grid, the message follows.
    w->Sayfalar->setCurrentIndex(0);
    // With the box ticked the finished backup must lead to one shutdown request, counted below.
    w->CbKapat->setChecked(true);
    messages.shown.clear();
    QTest::keyClick(w->BtnYedekAl, Qt::Key_Space);
    EXPECT_GT(w->GridYedek->rowCount(), 10);
    EXPECT_EQ(w->GridYedek->currentRow(), w->GridYedek->rowCount() - 1) << "the last line is chosen";
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Information),
              QStringList{QStringLiteral("Yedekleme İşlemi Tamamlandı...")});
    EXPECT_EQ(kapatma->istek, 1);
    test::saveShot(w, QStringLiteral("TF_System-yedek.png"));

    const QString today = w->araclar()->yedekAdi(QDate::currentDate());
    // The list was empty at the start, so the single entry shows that it is filled again after a
    // backup without reopening the window.
    ASSERT_EQ(w->YedekListesi->count(), 1);
    EXPECT_EQ(w->YedekListesi->item(0)->text(), today);

    exec(firm(), QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (?, ?)"), {81, QStringLiteral("SİL")});
    w->Sayfalar->setCurrentIndex(1);
    w->YedekListesi->setFocus();
    // With no row chosen yet, Down selects the first one, so a backup can be picked without the
    // mouse.
    QTest::keyClick(w->YedekListesi, Qt::Key_Down);
    ASSERT_EQ(w->YedekListesi->currentRow(), 0);
    messages.shown.clear();
    QTest::keyClick(w->BtnGeriAl, Qt::Key_Space);
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Information),
              QStringList{QStringLiteral("Yedekten Geri Alma İşlemi Tamamlandı...")});
    EXPECT_GT(w->GridGeriAl->rowCount(), 10);
    EXPECT_FALSE(rows(firm()).join(QString()).contains(QStringLiteral("SİL")));
    test::saveShot(w, QStringLiteral("TF_System-geri.png"));

    // Statistics into the third tab's grid; Esc closes the window.
    w->Sayfalar->setCurrentIndex(2);
    QTest::keyClick(w->BtnIstatistik, Qt::Key_Space);
    EXPECT_TRUE(gridLines(w->GridDurum).join(QLatin1Char('\n')).contains(QStringLiteral("KUR_BASLIK")));
    test::saveShot(w, QStringLiteral("TF_System-istatistik.png"));
    // Focus and key handling depend on the active window, which a test run does not get by itself
    // on every platform.
    QApplication::setActiveWindow(w);
    w->BtnIstatistik->setFocus();
    QTest::keyClick(w->BtnIstatistik, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(ServerToolsWindowTest, AFailedBackupSaysWhyAndAsksNoShutdown)
{
    TF_System* w = open(QStringLiteral("SYSDBA"));
    // Damaged only after the window has opened, so the failure comes from the backup and not from
    // opening.
    write(firm(), QByteArray(64 * 1024, 'x'));
    w->CbKapat->setChecked(true);
    QTest::keyClick(w->BtnYedekAl, Qt::Key_Space);
    const QStringList boxes = messages.texts(MessageRequest::Kind::UyariEkrani);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("Yedek alınamadı:\n"))) << str(boxes[0]);
    EXPECT_TRUE(messages.texts(MessageRequest::Kind::Information).isEmpty()) << "no completion message";
    EXPECT_EQ(kapatma->istek, 0);
    // The button has to be usable again after a failure, so that the user can try once more.
    EXPECT_TRUE(w->BtnYedekAl->isEnabled());
}

TEST_F(ServerToolsWindowTest, ClosingBringsBackADatabaseItTookOffline)
{
    TF_System* w = open(QStringLiteral("SYSDBA"));
    w->Sayfalar->setCurrentIndex(2);
    QTest::keyClick(w->BtnDurdur, Qt::Key_Space);
    ASSERT_TRUE(w->araclar()->kapattigi());
    EXPECT_ANY_THROW(rows(firm()));
    // The database is offline at this moment, and nobody presses the button that would start it
    // again; closing the window has to do it.
    QTest::keyClick(w->BtnTamam, Qt::Key_Space);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_NO_THROW(rows(firm()));
    // Stopping, bringing back and closing went through without a message of any kind.
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(ServerToolsWindowTest, ValidationTellsItRanAndWhyItCouldNot)
{
    TF_System* w = open(QStringLiteral("SYSDBA"));
    w->Sayfalar->setCurrentIndex(3);
    // Space toggles a box, so this ticks all three only because they start unticked; the assertion
    // below confirms it.
    for (QCheckBox* c : {w->CbYarimKalan, w->CbSweep, w->CbDuzelt})
        QTest::keyClick(c, Qt::Key_Space);
    ASSERT_TRUE(w->CbYarimKalan->isChecked() && w->CbSweep->isChecked() && w->CbDuzelt->isChecked());
    QTest::keyClick(w->BtnBasla, Qt::Key_Space);
    // A sound firm gives no lines from the service, so the window writes this one itself; an empty
    // grid would look as if nothing had run.
    EXPECT_EQ(gridLines(w->GridHata), QStringList{QStringLiteral("İşlem tamamlandı, bir sorun bildirilmedi.")});
    EXPECT_TRUE(messages.shown.isEmpty());
    test::saveShot(w, QStringLiteral("TF_System-dogrulama.png"));

    for (QCheckBox* c : {w->CbYarimKalan, w->CbSweep, w->CbDuzelt})
        c->setChecked(false);
    QTest::keyClick(w->BtnBasla, Qt::Key_Space);
    const QStringList boxes = messages.texts(MessageRequest::Kind::UyariEkrani);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("Veritabanı denetlenemedi:\n"))) << str(boxes[0]);
    // The line from the earlier successful run must be gone, or it would contradict the error just
    // shown.
    EXPECT_EQ(w->GridHata->rowCount(), 0);
}
