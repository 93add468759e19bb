/*
 * Runs the backup functions against a live Firebird database and judges them by what they leave
 * behind: the returned result, the files in a temporary folder, and the lock state the engine
 * reports. The database tests share one pattern, which is to prepare the firm database through
 * m_db, call a backup function, then look at the folder and at MON$BACKUP_STATE. Where a backup
 * succeeds, some tests also unpack it and have gfix validate the copy. Competing activity comes
 * from a writer thread or from a second connection that holds the engine's backup lock. The tests
 * for file names and for removing old backups need no database and work on dates and empty files.
 */
#include "core/Backup.h"
#include "db/Connection.h"
#include "core/ExitBackup.h"

#include "support/FirmTest.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>

using namespace darvo;

namespace {

// Hidden files are listed too, so a leftover temporary file with a dot name would still break the
// comparisons. Folders are left out, and the order by name lets callers compare with a fixed list.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// A failed ASSERT here returns from this helper only; the calling test is marked failed but goes
// on.
void execOn(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(db);
    ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
    for (const QVariant& v : values)
        q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
}

// A query that fails or finds no row gives an invalid QVariant, which toInt() turns into 0.
// Comparing with an expected nonzero number therefore also catches a failed query.
QVariant scalarOn(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next())
        return {};
    return q.value(0);
}

// Firebird's own full validation of a database file; the output when it
// finds anything, empty when the file is sound.
QString validationErrors(const QString& path)
{
    QProcess gfix;
    // Both output streams are merged so that one readAll() sees a complaint whichever stream gfix
    // writes it to.
    gfix.setProcessChannelMode(QProcess::MergedChannels);
    gfix.start(QStringLiteral("gfix"), {QStringLiteral("-v"), QStringLiteral("-full"), QStringLiteral("-user"),
                                        QStringLiteral("SYSDBA"), path});
    // The limit is three minutes. A gfix that could not be started also ends up here, so a missing
    // tool counts as a failed validation and not as a sound file.
    if (!gfix.waitForFinished(180000))
        return QStringLiteral("gfix did not finish");
    const QString out = QString::fromLocal8Bit(gfix.readAll());
    // Either sign is enough: a nonzero exit code, or the word "error" in the output despite exit
    // code 0. A failure without output gets a text of its own, because callers read an empty
    // string as success.
    if (gfix.exitCode() != 0 || out.contains(QLatin1String("error"), Qt::CaseInsensitive))
        return out.isEmpty() ? QStringLiteral("gfix exit code %1").arg(gfix.exitCode()) : out;
    return {};
}

// Keeps inserting committed rows 1, 2, 3 ... on a connection of its own, as
// another workstation would while this one backs up.
class Writer : public QThread {
public:
    explicit Writer(QString path) : m_path(std::move(path)) {}
    // The number of the last row whose insert succeeded. The test thread reads it while run()
    // writes it, hence the atomic.
    std::atomic<int> committed{0};
    std::atomic<bool> stop{false};
    // A plain QString without a lock, so other threads may read it only once run() has ended.
    QString failure;

protected:
    // The connection is opened, used and closed inside run() because a Qt SQL connection may be
    // used only in the thread that created it.
    void run() override
    {
        // The inner block destroys the query and the database handle before the connection is
        // closed by name; Qt warns when a connection is removed while handles to it remain.
        const QString name = QStringLiteral("backup-writer");
        {
            ConnectionParams p;
            p.databasePath = m_path;
            QSqlDatabase db = Connection::open(name, p);
            QSqlQuery q(db);
            if (!q.prepare(QStringLiteral("INSERT INTO YEDEK_DENEME (SIRA, DOLGU) VALUES (?, ?)"))) {
                failure = q.lastError().text();
                // Setting stop skips the insert loop but still reaches the close below; committed
                // stays 0.
                stop = true;
            }
            // The flag is checked before each insert, so at most the insert already under way
            // completes after a stop request. Since i grows only after a success, the rows are 1
            // to committed without a gap.
            for (int i = 1; !stop; ++i) {
                q.addBindValue(i);
                // Fills the column's 400 characters with a letter that changes per row: row 1 gets
                // 'b', row 25 'z', row 26 'a'.
                q.addBindValue(QString(400, QChar(u'a' + i % 26)));
                if (!q.exec()) {
                    failure = q.lastError().text();
                    break;
                }
                committed = i;
            }
        }
        Connection::close(name);
    }

private:
    QString m_path;
};

class ExitBackupTest : public test::FirmTest {
protected:
    QString firmPath() const { return m_dir.filePath(QStringLiteral("FIRMA.GDB")); }
    // The engine reports 0 for normal operation, 1 while the database is locked for a backup and
    // changes go to the side file, and 2 while that file is being merged back.
    int backupState() const { return scalar(QStringLiteral("SELECT MON$BACKUP_STATE FROM MON$DATABASE")).toInt(); }
};

} // namespace

TEST_F(ExitBackupTest, BackupTakenWhileAnotherConnectionWritesRestoresToASoundDatabase)
{
    ASSERT_FALSE(nbackupProgram().isEmpty()) << "the engine's nbackup tool must be installed";
    exec(QStringLiteral("CREATE TABLE YEDEK_DENEME (SIRA INTEGER NOT NULL PRIMARY KEY, DOLGU VARCHAR(400))"));
    // Some bulk first, so that the copy takes long enough to overlap writes.
    // A PSQL body goes to the engine as written: preparing would take its
    // variables for parameters.
    QSqlQuery bulk(m_db);
    // The bulk rows get negative keys, from -1 for I = 0 to -20000 for I = 19999, so they cannot
    // collide with the writer's keys, which start at 1.
    ASSERT_TRUE(bulk.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN "
                                         "WHILE (I < 20000) DO BEGIN "
                                         "INSERT INTO YEDEK_DENEME (SIRA, DOLGU) VALUES (-:I - 1, LPAD('', 400, 'x')); "
                                         "I = I + 1; END END")))
        << bulk.lastError().text().toStdString();

    Writer writer(firmPath());
    writer.start();
    // Waits until the writer is well under way. A writer that fails leaves its thread, and
    // isRunning() then ends this loop instead of letting it hang.
    while (writer.committed < 300 && writer.isRunning())
        QThread::msleep(5);
    // Rows 1 to before are committed before the backup starts, so the restored copy must hold all
    // of them. Later rows may or may not be in it.
    const int before = writer.committed;
    ASSERT_GE(before, 300) << writer.failure.toStdString();

    QTemporaryDir out;
    const QString zip = out.filePath(QStringLiteral("13122026FIRMA.GDB.zip"));
    const YedekSonucu r = tutarliYedekAl(m_db, firmPath(), zip);
    // Taken before the writer is told to stop, so that it counts rows from the time of the backup
    // call.
    const int writtenDuringBackup = writer.committed - before;
    writer.stop = true;
    // The thread has to be finished before the ASSERT below: a failed ASSERT leaves the test, and
    // destroying a QThread that is still running aborts the program. It also makes failure
    // readable.
    writer.wait();
    ASSERT_TRUE(r.basarili) << r.hata.toStdString();
    EXPECT_TRUE(writer.failure.isEmpty()) << writer.failure.toStdString();
    EXPECT_GT(writtenDuringBackup, 0) << "the writer was not writing while the backup ran";
    EXPECT_EQ(r.dosya, zip);
    // Only the backup: the temporary copy is gone.
    EXPECT_EQ(filesIn(out.path()), QStringList{QStringLiteral("13122026FIRMA.GDB.zip")});
    // The live database is back to normal and has merged its side file.
    EXPECT_EQ(backupState(), 0);
    EXPECT_FALSE(QFile::exists(firmPath() + QStringLiteral(".delta")));

    const QString restored = out.filePath(QStringLiteral("GERI.GDB"));
    ASSERT_EQ(DecompressFile(zip, restored), BackupDone);
    // Validation needs the database to itself, so it runs before the connection below is opened.
    const QString errors = validationErrors(restored);
    EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();

    const QString name = QStringLiteral("backup-restored");
    {
        ConnectionParams p;
        p.databasePath = restored;
        QSqlDatabase db = Connection::open(name, p);
        // Every row committed before the backup began, and the writer's rows
        // form an unbroken run: nothing half-written came along.
        EXPECT_EQ(scalarOn(db, QStringLiteral("SELECT COUNT(*) FROM YEDEK_DENEME WHERE SIRA > 0 AND SIRA <= %1")
                                 .arg(before)).toInt(), before);
        const int max = scalarOn(db, QStringLiteral("SELECT MAX(SIRA) FROM YEDEK_DENEME")).toInt();
        // The keys are unique whole numbers from 1, so count and maximum agree only when none is
        // missing: with a maximum of 412 and row 7 lost, the count would be 411.
        EXPECT_EQ(scalarOn(db, QStringLiteral("SELECT COUNT(*) FROM YEDEK_DENEME WHERE SIRA > 0")).toInt(), max);
        EXPECT_EQ(scalarOn(db, QStringLiteral("SELECT COUNT(*) FROM YEDEK_DENEME WHERE SIRA < 0")).toInt(), 20000);
        EXPECT_EQ(scalarOn(db, QStringLiteral("SELECT COUNT(*) FROM FIRMA")).toInt(), 1);
    }
    Connection::close(name);
}

TEST_F(ExitBackupTest, FailuresLeaveNoFileAndNoLockBehind)
{
    QTemporaryDir out;
    // A folder that cannot exist: its parent is a regular file.
    const QString plainFile = out.filePath(QStringLiteral("dosya"));
    {
        QFile f(plainFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // A folder that bears the backup's name. filesIn() lists no folders, so it does not show up in
    // the expected list below.
    const QString existingDir = out.filePath(QStringLiteral("klasor.zip"));
    ASSERT_TRUE(QDir().mkpath(existingDir));
    const struct {
        const char* what;
        QString database;
        QString zip;
    } cases[] = {
        {"folder under a regular file", firmPath(), plainFile + QStringLiteral("/alt/yedek.zip")},
        {"database file missing", out.filePath(QStringLiteral("YOK.GDB")), out.filePath(QStringLiteral("yok.zip"))},
        // Copy and fix-up succeed; writing the compressed file fails.
        {"backup name taken by a folder", firmPath(), existingDir},
    };
    // The cases share one output folder and one database, so a file or a lock left by one case
    // would also show in those after it.
    for (const auto& c : cases) {
        const YedekSonucu r = tutarliYedekAl(m_db, c.database, c.zip);
        EXPECT_FALSE(r.basarili) << c.what;
        EXPECT_FALSE(r.hata.isEmpty()) << c.what;
        EXPECT_EQ(filesIn(out.path()), QStringList{QStringLiteral("dosya")}) << c.what;
        EXPECT_EQ(backupState(), 0) << c.what;
    }

    // The whole exit backup into a folder that cannot be made.
    OtoYedekIstegi istek;
    istek.db = m_db;
    istek.user = QStringLiteral("ali");
    istek.databaseFile = firmPath();
    istek.firmFile = QStringLiteral("FIRMA.GDB");
    // The server folder is a regular file here, so no year folder can be created beneath it.
    istek.serverDirectory = plainFile;
    istek.year = QStringLiteral("2026");
    const YedekSonucu r = otomatikYedekAl(istek, QDate(2026, 12, 13));
    EXPECT_FALSE(r.basarili);
    EXPECT_EQ(filesIn(out.path()), QStringList{QStringLiteral("dosya")});
}

TEST_F(ExitBackupTest, WaitsForAnotherBackupsLockAndNeverEndsIt)
{
    // Another workstation is in the middle of its own backup.
    const QString other = QStringLiteral("other-workstation");
    {
        ConnectionParams p;
        p.databasePath = firmPath();
        QSqlDatabase db = Connection::open(other, p);
        // The lock is taken and deliberately not released in this block.
        execOn(db, QStringLiteral("ALTER DATABASE BEGIN BACKUP"));
    }
    QTemporaryDir out;
    // The last argument limits the wait for a foreign lock. Nobody releases it during this call,
    // so the call has to give up.
    const YedekSonucu r = tutarliYedekAl(m_db, firmPath(), out.filePath(QStringLiteral("y.zip")), {}, 1);
    EXPECT_FALSE(r.basarili);
    EXPECT_TRUE(filesIn(out.path()).isEmpty());
    EXPECT_EQ(backupState(), 1) << "the other workstation's lock must stay";

    // Once it lets go within the wait, ours goes ahead. The lock belongs to
    // the database, not to a connection: the other workstation ends it on a
    // connection of its own thread.
    QThread* release = QThread::create([this] {
        // Keeps the lock in place while the second backup call starts, so that call has to wait
        // for it. The delay is well within the limit of 30 given there.
        QThread::msleep(1500);
        const QString name = QStringLiteral("other-workstation-2");
        {
            ConnectionParams p;
            p.databasePath = firmPath();
            QSqlDatabase db = Connection::open(name, p);
            QSqlQuery(db).exec(QStringLiteral("ALTER DATABASE END BACKUP"));
        }
        Connection::close(name);
    });
    release->start();
    const YedekSonucu later = tutarliYedekAl(m_db, firmPath(), out.filePath(QStringLiteral("y.zip")), {}, 30);
    // The thread must have ended before it is deleted, and its END BACKUP must be through before
    // the state is checked.
    release->wait();
    delete release;
    EXPECT_TRUE(later.basarili) << later.hata.toStdString();
    EXPECT_EQ(filesIn(out.path()), QStringList{QStringLiteral("y.zip")});
    EXPECT_EQ(backupState(), 0);
    Connection::close(other);
}

TEST(ExitBackupFiles, OnlyExitBackupsTenToFifteenDaysOldAreRemoved)
{
    QTemporaryDir dir;
    const QDate today(2026, 3, 25);
    const QString firm = QStringLiteral("ACME.GDB");
    for (int age = 0; age <= 20; ++age) {
        // All files are created now and are empty, so their age can only come from the date in the
        // name.
        QFile f(dir.filePath(otoYedekAdi(today.addDays(-age), firm)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Not ours to remove: another firm's, an uncompressed copy, a manual backup.
    const QStringList others{otoYedekAdi(today.addDays(-12), QStringLiteral("BASKA.GDB")),
                             today.addDays(-12).toString(QStringLiteral("ddMMyyyy")) + firm,
                             elleYedekOnerilenAd(QDateTime(today.addDays(-12), QTime(9, 5, 7)), firm) + ".zip"};
    // All three are dated 13 March, 12 days back and inside the removal range, so only their names
    // can spare them. The manual one, 130320260507ACME.GDB.zip, even begins with the same date
    // digits as the exit backup 13032026ACME.GDB.zip.
    for (const QString& name : others) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    const QStringList removed = eskiOtoYedekleriSil(dir.path(), today, firm);
    // Both ends of the range count: ages 10, 11, 12, 13, 14 and 15.
    EXPECT_EQ(removed.size(), 6);
    for (int age = 0; age <= 20; ++age) {
        const bool gone = age >= 10 && age <= 15;
        EXPECT_EQ(QFile::exists(dir.filePath(otoYedekAdi(today.addDays(-age), firm))), !gone) << "age " << age;
    }
    for (const QString& name : others)
        EXPECT_TRUE(QFile::exists(dir.filePath(name))) << name.toStdString();
    // 25 March: 15 March down to 10 March go, 9 March stays.
    EXPECT_TRUE(removed.contains(QStringLiteral("15032026ACME.GDB.zip")));
    EXPECT_TRUE(removed.contains(QStringLiteral("10032026ACME.GDB.zip")));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("09032026ACME.GDB.zip"))));
}

TEST(ExitBackupFiles, NamesFollowTheDateFormats)
{
    // Day, month, hour, minute and second are all single digits, so a missing leading zero would
    // show in the names.
    const QDateTime at(QDate(2024, 2, 3), QTime(9, 5, 7));
    EXPECT_EQ(otoYedekAdi(at.date(), QStringLiteral("ACME.GDB")), QStringLiteral("03022024ACME.GDB.zip"));
    // Minutes and seconds follow the year; the hour is left out.
    EXPECT_EQ(elleYedekOnerilenAd(at, QStringLiteral("ACME.GDB")), QStringLiteral("030220240507ACME.GDB"));
}

TEST_F(ExitBackupTest, ExitBackupGoesToTheUsersFolderOrTheYearsOtoYedekAndReplacesTodays)
{
    QTemporaryDir data;
    // Neither level of this folder exists; the loop below compares only the path that is chosen.
    const QString own = data.filePath(QStringLiteral("benim/yedekler"));
    exec(QStringLiteral("INSERT INTO USERS (USERNAME, OTOYEDEKYOL) VALUES ('ALİ', ?)"), {own});
    exec(QStringLiteral("INSERT INTO USERS (USERNAME) VALUES ('VELİ')"));

    OtoYedekIstegi istek;
    istek.db = m_db;
    istek.databaseFile = firmPath();
    istek.firmFile = QStringLiteral("FIRMA.GDB");
    istek.serverDirectory = data.path();
    istek.year = QStringLiteral("2026");
    const QDate today(2026, 12, 13);
    const QString name = QStringLiteral("13122026FIRMA.GDB.zip");
    const QString yearFolder = data.filePath(QStringLiteral("2026/OtoYedek"));
    const struct {
        const char* user;
        QString folder;
    } cases[] = {
        {"ALİ", own},
        {"VELİ", yearFolder},    // a row without a folder
        {"KİMSE", yearFolder},   // no row at all
    };
    for (const auto& c : cases) {
        // The names contain letters outside ASCII, so the bytes are decoded explicitly as UTF-8.
        istek.user = QString::fromUtf8(c.user);
        EXPECT_EQ(otoYedekKlasoru(m_db, istek.user, istek.serverDirectory, istek.year), c.folder) << c.user;
    }

    // An old backup of 12 days ago goes once a new one is written; today's is replaced.
    {
        QDir().mkpath(yearFolder);
        // Twelve days before 13 December is 1 December, which makes this file
        // 01122026FIRMA.GDB.zip and old enough to be removed.
        QFile old(QDir(yearFolder).filePath(otoYedekAdi(today.addDays(-12), istek.firmFile)));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        QFile same(QDir(yearFolder).filePath(name));
        ASSERT_TRUE(same.open(QIODevice::WriteOnly));
        // This text is no compressed database, so unpacking today's file further down succeeds
        // only if its content was really replaced.
        same.write("eski");
    }
    istek.user = QStringLiteral("VELİ");
    const YedekSonucu r = otomatikYedekAl(istek, today);
    ASSERT_TRUE(r.basarili) << r.hata.toStdString();
    // One check for three results: the old backup is gone, today's exists once, and no temporary
    // file remains.
    EXPECT_EQ(filesIn(yearFolder), QStringList{name});
    const QString restored = data.filePath(QStringLiteral("geri.gdb"));
    ASSERT_EQ(DecompressFile(QDir(yearFolder).filePath(name), restored), BackupDone);
    EXPECT_TRUE(validationErrors(restored).isEmpty());
}

TEST_F(ExitBackupTest, OwnFixUpOfTheCopyMatchesTheEnginesTool)
{
    const QString tool = nbackupProgram();
    ASSERT_FALSE(tool.isEmpty());
    QTemporaryDir out;
    const QString byTool = out.filePath(QStringLiteral("arac.gdb"));
    const QString byUs = out.filePath(QStringLiteral("biz.gdb"));
    exec(QStringLiteral("ALTER DATABASE BEGIN BACKUP"));
    // Both copies are made under one lock, during which the engine leaves the main file's data
    // pages alone; otherwise they could differ before either is fixed up. The outcome is asserted
    // only after END BACKUP, since a failed ASSERT here would leave the database locked.
    const bool copied = QFile::copy(firmPath(), byTool) && QFile::copy(firmPath(), byUs);
    exec(QStringLiteral("ALTER DATABASE END BACKUP"));
    ASSERT_TRUE(copied);

    EXPECT_EQ(QProcess::execute(tool, {QStringLiteral("-F"), byTool}), 0);
    // An empty string means success; anything else is the reason for the refusal.
    EXPECT_EQ(kilitIsaretiniKaldir(byUs), QString());
    QFile a(byTool);
    QFile b(byUs);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // Compared inside EXPECT_TRUE so that a mismatch does not print two whole databases. The bytes
    // are read before gfix opens the file, as opening a database can change its header.
    EXPECT_TRUE(a.readAll() == b.readAll());
    EXPECT_TRUE(validationErrors(byUs).isEmpty());

    // Only a copy that carries the mark is changed: a second run, the live
    // database's own state and a file that is no database are refused.
    EXPECT_FALSE(kilitIsaretiniKaldir(byUs).isEmpty());
    const QString text = out.filePath(QStringLiteral("metin.txt"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(100, 'x'));
    }
    EXPECT_FALSE(kilitIsaretiniKaldir(text).isEmpty());
    // A file that does not exist is reported in the same way, with a message.
    EXPECT_FALSE(kilitIsaretiniKaldir(out.filePath(QStringLiteral("yok.gdb"))).isEmpty());
}
