/*
 * Takes a compressed backup of a connected firm database and tidies up earlier ones. The exit
 * backup runs from otomatikYedekAl, which picks the folder and name, through tutarliYedekAl, which
 * owns the temporary file, to tutarliKopyaAl, which locks, copies, unlocks and then clears the
 * copy's lock mark; compression comes last. That order matters, since the mark may be cleared only
 * in a copy taken under the lock. The copying steps report failure as a QString reason, empty for
 * success, while a failed USERS lookup throws.
 */
#include "core/ExitBackup.h"

#include "core/Backup.h"
#include "core/ServerPassword.h"
#include "core/TurkceMetin.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThread>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace darvo {

namespace {

constexpr qint64 CopyChunk = 1024 * 1024;
// Fixing up a copy touches only its header page; this bounds a tool that
// hangs, not one that works.
constexpr int FixupTimeoutMs = 5 * 60 * 1000;

YedekSonucu basarisiz(const QString& hata)
{
    YedekSonucu r;
    r.hata = hata;
    return r;
}

// Falls back to the full error text when the database part is empty, because take and release hand
// this string on as their result and an empty one there means success.
QString engineText(const QSqlQuery& q)
{
    const QSqlError e = q.lastError();
    return e.databaseText().isEmpty() ? e.text() : e.databaseText();
}

// 0 normal, 1 locked for a physical backup, 2 merging the side file back.
int backupState(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    // An unreadable state gives -1, which take treats like a held lock and retries until its
    // deadline.
    if (!q.exec(QStringLiteral("SELECT MON$BACKUP_STATE FROM MON$DATABASE")) || !q.next())
        return -1;
    return q.value(0).toInt();
}

// Holds the engine's physical-backup lock for its lifetime.
class BackupLock {
public:
    explicit BackupLock(const QSqlDatabase& db) : m_db(db) {}
    // The lock is a state of the database, not of this connection, and would outlast it. The
    // destructor ends it when an exception, for example from the progress callback, leaves
    // tutarliKopyaAl before its own release.
    ~BackupLock()
    {
        if (m_held)
            release();
    }
    BackupLock(const BackupLock&) = delete;
    BackupLock& operator=(const BackupLock&) = delete;

    // Takes the lock, waiting while another backup (another workstation
    // leaving at the same moment) holds it. Empty on success, else why not.
    QString take(int waitSeconds, const YedekIlerleme& ilerleme)
    {
        // A negative wait counts as zero, and zero still makes one attempt, because the deadline
        // is looked at only after a failure.
        const QDeadlineTimer deadline(qMax(0, waitSeconds) * 1000);
        for (;;) {
            QSqlQuery q(m_db);
            if (q.exec(QStringLiteral("ALTER DATABASE BEGIN BACKUP"))) {
                m_held = true;
                return {};
            }
            const QString why = engineText(q);
            // Anything but "someone else holds it" will not get better by waiting.
            if (backupState(m_db) == 0 || deadline.hasExpired())
                return why;
            if (ilerleme)
                ilerleme();
            // At 500 ms a round, the default wait of 60 seconds allows at most about 120 attempts.
            QThread::msleep(500);
        }
    }

    QString release()
    {
        // Cleared before the statement runs, so the destructor does not issue a second END BACKUP.
        m_held = false;
        QSqlQuery q(m_db);
        if (q.exec(QStringLiteral("ALTER DATABASE END BACKUP")))
            return {};
        return engineText(q);
    }

private:
    QSqlDatabase m_db;
    bool m_held = false;
};

// Streams `from` into the open `to`.
QString copyFile(const QString& from, QFile& to, const YedekIlerleme& ilerleme)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return QStringLiteral("Veritabanı dosyası okunamadı: ") + in.errorString();
    std::vector<char> buf(CopyChunk);
    for (;;) {
        // read gives -1 on an error and 0 at the end of the file; mixing them up would pass a
        // broken read off as a complete copy.
        const qint64 got = in.read(buf.data(), CopyChunk);
        if (got < 0)
            return QStringLiteral("Veritabanı dosyası okunamadı: ") + in.errorString();
        if (got == 0)
            break;
        if (to.write(buf.data(), got) != got)
            return QStringLiteral("Yedek kopyası yazılamadı: ") + to.errorString();
        // Calling an empty std::function throws, hence the test. The engine's lock is held during
        // this call, so a slow callback prolongs it.
        if (ilerleme)
            ilerleme();
    }
    // QFile buffers its writes, so a full disk may show up only here.
    if (!to.flush())
        return QStringLiteral("Yedek kopyası yazılamadı: ") + to.errorString();
    return {};
}

// Clears the lock mark the copy took over from the live database.
QString fixUp(const QString& copy, const YedekIlerleme& ilerleme)
{
    const QString tool = nbackupProgram();
    if (tool.isEmpty())
        return kilitIsaretiniKaldir(copy);
    QProcess p;
    // Error output is merged in so that the failure message below can quote it.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(tool, {QStringLiteral("-F"), QDir::toNativeSeparators(copy)});
    if (!p.waitForStarted())
        return QStringLiteral("nbackup çalıştırılamadı: ") + p.errorString();
    const QDeadlineTimer deadline(FixupTimeoutMs);
    // Slices of 200 ms let the callback run and the deadline be checked. The state is tested first
    // because waitForFinished also returns false for a process that has already ended.
    while (p.state() != QProcess::NotRunning && !p.waitForFinished(200)) {
        if (deadline.hasExpired()) {
            p.kill();
            // The killed process must be gone before the caller removes the copy it had open.
            p.waitForFinished();
            return QStringLiteral("nbackup yanıt vermedi.");
        }
        if (ilerleme)
            ilerleme();
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("Yedek kopyası hazırlanamadı: ") + QString::fromLocal8Bit(p.readAll()).trimmed();
    return {};
}

QSqlQuery userFolderQuery(const QSqlDatabase& db, const char* column, const QString& user)
{
    // The column name is one of ours, never the user's.
    QSqlQuery q(db);
    // Without the cast the parameter would take the length of USERNAME, and a longer name would
    // raise an error instead of matching no row.
    q.prepare(QStringLiteral("SELECT %1 FROM USERS WHERE USERNAME = CAST(? AS VARCHAR(1000))")
                  .arg(QLatin1String(column)));
    q.addBindValue(trBuyuk(user));
    // The text is carried as UTF-8, which otomatikYedekAl turns back with fromUtf8.
    if (!q.exec())
        throw std::runtime_error(engineText(q).toStdString());
    return q;
}

QString userFolder(const QSqlDatabase& db, const char* column, const QString& user)
{
    QSqlQuery q = userFolderQuery(db, column, user);
    // A missing row, a null and a value of blanks all give an empty string, which callers read as
    // "not set".
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

} // namespace

QString kilitIsaretiniKaldir(const QString& copy)
{
    // The header page (page 0) of an ODS 12 database: page type at 0, the
    // on-disk structure version at 18, the flags word at 42, all in the
    // byte order of the machine that wrote it. Bits 10 and 11 of the flags
    // are the physical-backup state: 0 normal, 1 locked, 2 merging.
    constexpr qint64 OdsOffset = 18;
    constexpr qint64 FlagsOffset = 42;
    constexpr quint16 Ods12 = 0x800C;
    constexpr quint16 StateMask = 0x0C00;
    constexpr quint16 Locked = 0x0400;
    const QString cannot = QStringLiteral("Yedek kopyası hazırlanamadı: ");

    QFile f(copy);
    if (!f.open(QIODevice::ReadWrite))
        return cannot + f.errorString();
    // Reads 44 bytes, offsets 0 to 43, just enough to take in the two-byte flags word.
    const QByteArray head = f.read(FlagsOffset + 2);
    if (head.size() != FlagsOffset + 2 || head[0] != 1)
        return cannot + QStringLiteral("veritabanı dosyası değil.");
    quint16 ods = 0;
    quint16 flags = 0;
    // memcpy reads the words in this machine's byte order. A file written in the other order would
    // show 0x0C80 here and be refused by the version test.
    std::memcpy(&ods, head.constData() + OdsOffset, sizeof ods);
    std::memcpy(&flags, head.constData() + FlagsOffset, sizeof flags);
    if (ods != Ods12)
        return cannot + QStringLiteral("bu veritabanı sürümü için nbackup aracı gerekli.");
    // Flags of 0x0402 give 0x0400 under the mask and pass. Normal (0x0000) and merging (0x0800)
    // are refused, because clearing bits cannot make a copy consistent that was not taken under
    // the lock.
    if ((flags & StateMask) != Locked)
        return cannot + QStringLiteral("kopya yedekleme kilidi altında alınmamış.");
    // 0x0402 becomes 0x0002: the other flags survive, and only these two bytes are written back.
    flags = quint16(flags & ~StateMask);
    if (!f.seek(FlagsOffset) || f.write(reinterpret_cast<const char*>(&flags), sizeof flags) != sizeof flags
        || !f.flush())
        return cannot + f.errorString();
    return {};
}

QString nbackupProgram()
{
    // The value is returned unchecked; a path that does not run is reported by fixUp when the tool
    // fails to start.
    if (qEnvironmentVariableIsSet("DARVO_NBACKUP"))
        return qEnvironmentVariable("DARVO_NBACKUP");
    QString found = QStandardPaths::findExecutable(QStringLiteral("nbackup"));
    if (found.isEmpty()) {
        // Where the engine's packages put their tools when they are not on the path.
        found = QStandardPaths::findExecutable(
            QStringLiteral("nbackup"),
            {QStringLiteral("/usr/lib/firebird/3.0/bin"), QStringLiteral("/opt/firebird/bin"),
             QStringLiteral("C:/Program Files/Firebird/Firebird_3_0")});
    }
    return found;
}

QString tutarliKopyaAl(const QSqlDatabase& db, const QString& databaseFile, QFile& copy,
                       const YedekIlerleme& ilerleme, int kilitBekleme)
{
    if (!db.isOpen())
        return QStringLiteral("Veritabanı bağlantısı açık değil.");
    {
        // This block limits the lock to the copying itself; fix-up and compression run after the
        // engine is writing to the main file again.
        BackupLock lock(db);
        if (const QString why = lock.take(kilitBekleme, ilerleme); !why.isEmpty())
            return QStringLiteral("Veritabanı yedekleme için kilitlenemedi: ") + why;
        const QString copied = copyFile(databaseFile, copy, ilerleme);
        // Released before either result is examined, so a failed copy does not leave the database
        // locked. If both fail, the copy's reason is returned.
        const QString released = lock.release();
        if (!copied.isEmpty())
            return copied;
        if (!released.isEmpty())
            return QStringLiteral("Veritabanının yedekleme kilidi kaldırılamadı: ") + released;
    }
    // Closed first because fix-up opens the file again by its name.
    copy.close();
    return fixUp(copy.fileName(), ilerleme);
}

YedekSonucu tutarliYedekAl(const QSqlDatabase& db, const QString& databaseFile, const QString& zipPath,
                           const YedekIlerleme& ilerleme, int kilitBekleme)
{
    if (!db.isOpen())
        return basarisiz(QStringLiteral("Veritabanı bağlantısı açık değil."));
    const QFileInfo target(zipPath);
    if (!target.dir().exists())
        return basarisiz(QStringLiteral("Yedekleme klasörü bulunamadı: ") + target.absolutePath());

    // The copy lives beside the backup, so a folder that cannot be written
    // is found before the database is locked for long.
    QTemporaryFile copy(target.absoluteFilePath() + QStringLiteral(".XXXXXX.tmp"));
    // open creates the file, and the destructor removes it on every return below. The folder needs
    // room for the whole uncompressed copy beside the zip.
    if (!copy.open())
        return basarisiz(QStringLiteral("Yedekleme klasörüne yazılamıyor: ") + copy.errorString());

    if (const QString why = tutarliKopyaAl(db, databaseFile, copy, ilerleme, kilitBekleme); !why.isEmpty())
        return basarisiz(why);
    const BackupResult packed = CompressFile(copy.fileName(), zipPath);
    if (packed != BackupDone)
        return basarisiz(QStringLiteral("Yedek dosyası sıkıştırılamadı: ") + backupResultText(packed));

    YedekSonucu r;
    r.basarili = true;
    r.dosya = zipPath;
    return r;
}

// With no folder of the user's own, "D:/data" and "2024" give "D:/data/2024/OtoYedek". Throws when
// USERS cannot be queried.
QString otoYedekKlasoru(const QSqlDatabase& db, const QString& user, const QString& serverDirectory,
                        const QString& year)
{
    const QString own = userFolder(db, "OTOYEDEKYOL", user);
    if (!own.isEmpty())
        return QDir::cleanPath(own);
    return QDir::cleanPath(serverDirectory + u'/' + year + QStringLiteral("/OtoYedek"));
}

QString elleYedekKlasoru(const QSqlDatabase& db, const QString& user)
{
    return userFolder(db, "YEDEKYOL", user);
}

// 5 March 2024 and "ABC.FDB" give "05032024ABC.FDB.zip". eskiOtoYedekleriSil rebuilds old names
// through this method, so a changed format would leave files already written unrecognised.
QString otoYedekAdi(const QDate& day, const QString& firmFile)
{
    return day.toString(QStringLiteral("ddMMyyyy")) + firmFile + QStringLiteral(".zip");
}

// 5 March 2024, 14:07:09 and "ABC.FDB" give "050320240709ABC.FDB"; no extension is added.
QString elleYedekOnerilenAd(const QDateTime& now, const QString& firmFile)
{
    // Minutes and seconds follow the year directly; the hour is not part of it.
    return now.toString(QStringLiteral("ddMMyyyymmss")) + firmFile;
}

QStringList eskiOtoYedekleriSil(const QString& folder, const QDate& today, const QString& firmFile)
{
    QStringList removed;
    const QDir dir(folder);
    // On 20 March this tries the names of 10 March (i = 0) back to 5 March (i = 5).
    for (int i = 0; i <= 5; ++i) {
        const QString name = otoYedekAdi(today.addDays(-(i + 10)), firmFile);
        // A file that is absent or cannot be deleted is left out of the list and does not stop the
        // loop.
        if (dir.exists(name) && QFile::remove(dir.filePath(name)))
            removed << name;
    }
    return removed;
}

QString sunucuYedegiYoneticininMetni()
{
    return QStringLiteral("Sunucudaki firmanın yedeğini sistem kullanıcısı (SYSDBA) alır: "
                          "Kullanıcı ve Sistem Ayarları'ndaki yedekleme.");
}

YedekSonucu otomatikYedekAl(const OtoYedekIstegi& istek, const QDate& today, const YedekIlerleme& ilerleme)
{
    {
        QSqlQuery q(istek.db);
        // If the role cannot be read, the backup is attempted anyway, and a refusal by the engine
        // comes back as the reason for the failed lock.
        if (q.exec(QStringLiteral("SELECT CURRENT_ROLE FROM RDB$DATABASE")) && q.next()
            && q.value(0).toString().trimmed() == QLatin1String(WorkRole)) {
            YedekSonucu r = basarisiz(sunucuYedegiYoneticininMetni());
            r.atlandi = true;
            return r;
        }
    }
    QString folder;
    try {
        folder = otoYedekKlasoru(istek.db, istek.user, istek.serverDirectory, istek.year);
    } catch (const std::exception& e) {
        return basarisiz(QString::fromUtf8(e.what()));
    }
    // mkpath also succeeds when the folder is already there; tutarliYedekAl requires it to exist.
    if (!QDir().mkpath(folder))
        return basarisiz(QStringLiteral("Yedekleme klasörü oluşturulamadı: ") + folder);
    YedekSonucu r = tutarliYedekAl(istek.db, istek.databaseFile,
                                   QDir(folder).filePath(otoYedekAdi(today, istek.firmFile)), ilerleme);
    // Old files that could not be removed do not alter the result.
    if (r.basarili)
        eskiOtoYedekleriSil(folder, today, istek.firmFile);
    return r;
}

} // namespace darvo
