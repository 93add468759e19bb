#include "core/FirmSetup.h"

#include "core/Backup.h"
#include "core/DataFolder.h"
#include "core/ExitBackup.h"
#include "db/Errors.h"
#include "core/FirmDatabase.h"
#include "core/ServerPassword.h"
#include "core/Settings.h"
#include "db/Connection.h"
#include "db/fbsql/FbApi.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <sys/file.h>

namespace darvo {

namespace {

QString localHost()
{
    return QStringLiteral("LocalHost");
}

bool isDriveLetter(const QString& s)
{
    return s.size() == 1 && s[0].isLetter();
}

// A typed firm name becomes one file name in one folder, nothing more.
bool isPlainFirmName(const QString& name)
{
    const QString t = name.trimmed();
    return !t.isEmpty() && t == name && !t.startsWith(QLatin1Char('.')) && !t.contains(QLatin1Char('/'))
           && !t.contains(QLatin1Char('\\')) && !t.contains(QLatin1Char(':'));
}

FirmSetup::Outcome refused(const QString& title, const QString& text)
{
    return {false, title, text, {}};
}

FirmSetup::Outcome existsAlready()
{
    return refused(QStringLiteral("Uyarı"), QStringLiteral("Bu Firma Daha Önce Tanımlanmış"));
}

// The engine's full validation of a file, in a process of its own (the
// engine's `gfix -v -full`, embedded): a file damaged in a way the engine
// does not expect can bring the engine down while it reads it, and a
// damaged backup must not take the program with it. Empty when the file is
// sound; what was found otherwise. Without the tool the program's own engine
// validates.
QString validationFindings(const QString& path)
{
    const QString gfix = QStandardPaths::findExecutable(QStringLiteral("gfix"));
    if (gfix.isEmpty())
        return fbsql::validateDatabase(QString(), path, QStringLiteral("SYSDBA"), QString());
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(gfix, {QStringLiteral("-v"), QStringLiteral("-full"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                   path});
    if (!p.waitForStarted(30000))
        return QStringLiteral("Veritabanı denetimi başlatılamadı: %1").arg(p.errorString());
    p.waitForFinished(-1);
    const QString said = QString::fromLocal8Bit(p.readAll()).trimmed();
    if (p.exitStatus() != QProcess::NormalExit)
        return said.isEmpty() ? QStringLiteral("Veritabanı okunurken denetim yarıda kaldı.") : said;
    if (p.exitCode() != 0 && said.isEmpty())
        return QStringLiteral("Veritabanı denetimi hata bildirdi (%1).").arg(p.exitCode());
    return said;
}

} // namespace

QString restoredDatabaseProblem(const QString& path)
{
    try {
        const QString found = validationFindings(path);
        if (!found.isEmpty())
            return found;
        const QString name = QStringLiteral("firm-restore-check");
        ConnectionParams p;
        p.databasePath = path;
        QString problem;
        try {
            QSqlQuery q = runQuery(Connection::open(name, p), QStringLiteral("SELECT COUNT(*) FROM FIRMA"));
            if (!q.next())
                problem = QStringLiteral("FIRMA tablosu okunamadı.");
        } catch (const DatabaseError& e) {
            problem = e.message();
        }
        Connection::close(name);
        return problem;
    } catch (const DatabaseError& e) {
        return e.message();
    }
}

namespace {

// An exclusive lock of a database file, taken without waiting: every
// engine that has the file open holds a lock of it (the embedded engine and
// a Super server an exclusive one, each Classic server process a shared
// one), so the lock is free only while nobody has the database open, this
// program included. Nothing is opened as a database: a damaged file is as
// free as a sound one. Held, the lock keeps engines from opening the file
// until it is released.
class DatabaseFileLock {
public:
    explicit DatabaseFileLock(const QString& path) : m_file(path)
    {
        if (!m_file.open(QIODevice::ReadOnly)) {
            m_problem = QStringLiteral("Veritabanı dosyası açılamıyor: ") + m_file.errorString();
            return;
        }
        if (::flock(m_file.handle(), LOCK_EX | LOCK_NB) != 0) {
            m_problem = errno == EWOULDBLOCK ? QStringLiteral("Veritabanı şu anda kullanımda.")
                                             : QStringLiteral("Veritabanı dosyası kilitlenemiyor: ")
                                                   + QString::fromLocal8Bit(std::strerror(errno));
            m_file.close();
        }
    }
    ~DatabaseFileLock()
    {
        if (m_file.isOpen())
            ::flock(m_file.handle(), LOCK_UN);
    }
    DatabaseFileLock(const DatabaseFileLock&) = delete;
    DatabaseFileLock& operator=(const DatabaseFileLock&) = delete;

    // Why the database may not be replaced now, empty while the lock is held.
    QString problem() const { return m_problem; }

private:
    QFile m_file;
    QString m_problem;
};

// The name a file replaced by a restore is kept under: its own name with the
// time of the restore, one not taken yet.
QString keptAsideName(const QString& path)
{
    const QString base = path + QStringLiteral(".eski-")
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = base;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + QLatin1Char('-') + QString::number(n);
    return name;
}

bool renameFile(const QString& from, const QString& to, QString* problem)
{
    std::error_code ec;
    std::filesystem::rename(from.toStdU16String(), to.toStdU16String(), ec);
    if (ec && problem)
        *problem = QString::fromStdString(ec.message());
    return !ec;
}

FirmSetup::Outcome badName()
{
    return refused(QStringLiteral("Uyarı"), QStringLiteral("Firma adı boş olamaz ve \"/\", \"\\\", \":\" içeremez."));
}

} // namespace

FirmSetup::FirmSetup(Settings& settings, const QDate& today) : m_settings(settings), m_today(today) {}

QString FirmSetup::root() const
{
    return m_settings.serverDirectory();
}

FirmSetup::Advanced FirmSetup::advanced() const
{
    return {m_settings.serverName(), m_settings.gdbDirectory(), m_settings.serverDirectory(),
            m_settings.activeYear()};
}

QStringList FirmSetup::baseFolders()
{
    QStringList bases{Settings::standardDataBase(), QStringLiteral("/srv"), QStringLiteral("/var/lib"),
                      QStringLiteral("/opt"), QStringLiteral("/mnt"), QStringLiteral("/")};
    bases.removeDuplicates();
    return bases;
}

QString FirmSetup::remoteShareFolder(const QString& serverName)
{
    QString host = serverName.trimmed();
    if (host.endsWith(QLatin1Char(':')))
        host.chop(1);
    host = host.section(QLatin1Char('/'), 0, 0); // "host/port"
    return QStringLiteral("/mnt/") + host + QLatin1Char('/') + QLatin1String(Settings::StandardDataPath);
}

FirmSetup::Simple FirmSetup::simple() const
{
    Simple s;
    s.server = m_settings.serverName().isEmpty() ? localHost() : m_settings.serverName();
    s.year = m_settings.activeYear();
    const QString gdb = m_settings.gdbDirectory();
    if (gdb.isEmpty()) {
        s.surucu = Settings::standardDataBase();
        s.dataYol = QString::fromLatin1(Settings::StandardDataPath);
        return s;
    }
    // A Windows server's "D:\Muh\Data".
    if (gdb.size() > 3 && gdb[0].isLetter() && gdb[1] == QLatin1Char(':') && gdb[2] == QLatin1Char('\\')) {
        s.surucu = gdb.left(1);
        s.dataYol = gdb.mid(3, 50);
        return s;
    }
    QStringList bases = baseFolders();
    std::sort(bases.begin(), bases.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& base : bases) {
        const QString prefix = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
        if (gdb.startsWith(prefix) && gdb.size() > prefix.size()) {
            s.surucu = base;
            s.dataYol = gdb.mid(prefix.size());
            return s;
        }
    }
    s.surucu = QStringLiteral("/");
    s.dataYol = gdb;
    return s;
}

QStringList FirmSetup::serverChoices() const
{
    QStringList list{localHost()};
    for (const QString& s : m_settings.rememberedServers()) {
        if (!list.contains(s))
            list << s;
    }
    return list;
}

QString FirmSetup::yearFolder() const
{
    return DataFolder(root()).yearFolder(m_settings.activeYear());
}

QStringList FirmSetup::firms() const
{
    if (root().isEmpty() || m_settings.activeYear().isEmpty())
        return {};
    return DataFolder(root()).firms(m_settings.activeYear());
}

QString FirmSetup::applyAdvanced(Advanced v)
{
    v.serverName = v.serverName.trimmed();
    if (!v.serverName.isEmpty() && !v.serverName.endsWith(QLatin1Char(':')))
        v.serverName += QLatin1Char(':');
    m_settings.setServerName(v.serverName);
    m_settings.setGdbDirectory(v.gdbDirectory);
    m_settings.setServerDirectory(v.serverDirectory);
    m_settings.setActiveYear(v.year);
    const QString folder = yearFolder();
    QDir().mkpath(folder);
    return folder;
}

QString FirmSetup::applySimple(const Simple& v)
{
    QString server = v.server.trimmed();
    if (server.left(9).toUpper() == QLatin1String("LOCALHOST"))
        server.clear();
    if (!server.isEmpty() && !server.endsWith(QLatin1Char(':')))
        server += QLatin1Char(':');

    QString path = v.dataYol;
    QString gdb;
    if (isDriveLetter(v.surucu)) {
        gdb = v.surucu.toUpper() + QStringLiteral(":\\") + path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    } else {
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        gdb = QDir::cleanPath(v.surucu + QLatin1Char('/') + path);
    }
    m_settings.setServerName(server);
    m_settings.setGdbDirectory(gdb);
    m_settings.rememberServer(server);
    m_settings.setServerDirectory(server.isEmpty() ? gdb : remoteShareFolder(server));
    m_settings.setActiveYear(v.year);
    const QString folder = yearFolder();
    QDir().mkpath(folder);
    return folder;
}

FirmSetup::Simple FirmSetup::loadSavedSetup() const
{
    const DefaultSetup d = m_settings.loadDefaultSetup(m_today);
    return {d.server, d.surucu, d.dataYol, d.yil};
}

void FirmSetup::saveSetup(const Simple& v)
{
    m_settings.saveDefaultSetup({v.dataYol, v.surucu, v.server, v.year});
}

QString FirmSetup::templateRefusedText()
{
    return QStringLiteral("Bu Firma Sistem Dosyasıdır.\nLütfen Farklı Bir Firma Seçin yada Yeni Firma Oluşturun.");
}

FirmSetup::Outcome FirmSetup::choose(const QString& fileName)
{
    if (fileName.isEmpty())
        return refused(QStringLiteral("Firma Seçim"), QStringLiteral("Firma Seçimi Yapınız"));
    if (DataFolder::isTemplateName(fileName))
        return refused(QStringLiteral("Bilgilendirme"), templateRefusedText());
    const QString name = QFileInfo(fileName).fileName();
    m_settings.setDefaultFirm(name);
    return {true, {}, {}, DataFolder(root()).firmPath(m_settings.activeYear(), name)};
}

FirmSetup::Outcome FirmSetup::createFirm(const QString& name)
{
    if (!isPlainFirmName(name))
        return badName();
    const QString file = name + QStringLiteral(".GDB");
    if (DataFolder::isTemplateName(file))
        return refused(QStringLiteral("Bilgilendirme"), templateRefusedText());
    // New firms start in the calendar year, whatever year is being worked in.
    const QString year = QString::number(m_today.year());
    const DataFolder folder(root());
    const QString target = folder.firmPath(year, file);
    if (QFileInfo::exists(target))
        return existsAlready();
    try {
        if (m_settings.serverName().trimmed().isEmpty()) {
            prepareDataFolder(root(), year, file);
        } else {
            // The server owns the template; this workstation only copies the
            // file. The copy carries the work role's grants; its users, and
            // their logins' role, are SYSDBA's to add.
            if (!folder.ensureYearFolder(year))
                throw DatabaseError(QStringLiteral("Klasör oluşturulamadı: %1").arg(folder.yearFolder(year)));
            darvo::createFirm(folder.templatePath(), target);
        }
    } catch (const DatabaseError& e) {
        return refused(QStringLiteral("Hata"), e.message());
    }
    return {true, {}, {}, target};
}

FirmSetup::Outcome FirmSetup::copyFirm(const QString& fileName, const QString& newName)
{
    if (fileName.isEmpty())
        return refused(QStringLiteral("Firma Seçim"), QStringLiteral("Firma Seçimi Yapınız"));
    if (DataFolder::isTemplateName(fileName))
        return refused(QStringLiteral("Bilgilendirme"),
                       QStringLiteral("Bu Firma Sistem Dosyasıdır Lütfen Farklı Bir Firma Seçin"));
    if (!isPlainFirmName(newName))
        return badName();
    const DataFolder folder(root());
    const QString source = folder.firmPath(m_settings.activeYear(), QFileInfo(fileName).fileName());
    const QString target = folder.firmPath(m_settings.activeYear(), newName + QStringLiteral(".GDB"));
    if (QFileInfo::exists(target))
        return existsAlready();
    // The firm may be in use at another workstation: the copy is taken the
    // way the backups are, inside the engine's backup lock, so it never
    // catches a half-written page. It is made under a temporary name and
    // renamed when complete, so a failed copy never looks like a firm.
    const QString notCopied = QStringLiteral("Firma kopyalanamadı: %1").arg(target);
    if (!QFileInfo::exists(source))
        return refused(QStringLiteral("Hata"), notCopied);
    const QString partial = temporaryBeside(target);
    QString problem;
    const QString name = QStringLiteral("firm-copy-source");
    try {
        ConnectionParams p;
        p.databasePath = source;
        QFile copy(partial);
        if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            problem = copy.errorString();
        else
            problem = tutarliKopyaAl(Connection::open(name, p), source, copy);
    } catch (const DatabaseError& e) {
        problem = e.message();
    }
    Connection::close(name);
    if (problem.isEmpty() && !QFile::rename(partial, target))
        problem = QStringLiteral("Kopya yerine konamadı.");
    if (!problem.isEmpty()) {
        QFile::remove(partial);
        return refused(QStringLiteral("Hata"), notCopied + u'\n' + problem);
    }
    return {true, {}, {}, target};
}

QString FirmSetup::restoreTargetFor(const QString& backupFile)
{
    QString target = backupFile.left(std::max<qsizetype>(0, backupFile.size() - 3));
    while (target.endsWith(QLatin1Char('.')))
        target.chop(1);
    return target;
}

FirmSetup::Outcome FirmSetup::restoreBackup(const QString& backupFile)
{
    const QString target = restoreTargetFor(backupFile);
    const QFileInfo info(target);
    if (info.fileName().isEmpty() || info.absoluteFilePath() == QFileInfo(backupFile).absoluteFilePath())
        return refused(QStringLiteral("Hata"), QStringLiteral("Geçersiz yedek dosyası adı: %1").arg(backupFile));
    const QString notRestored = QStringLiteral("Yedek geri yüklenemedi:\n%1\n").arg(target);

    // Expanded and checked under a name of its own; only a sound database
    // ever takes the target's name.
    const QString partial = temporaryBeside(info.absoluteFilePath());
    const BackupResult rc = DecompressFile(backupFile, partial);
    if (rc != BackupDone) {
        QFile::remove(partial);
        return refused(QStringLiteral("Hata"), notRestored + backupResultText(rc));
    }
    const QString problem = restoredDatabaseProblem(partial);
    if (!problem.isEmpty()) {
        QFile::remove(partial);
        return refused(QStringLiteral("Hata"),
                       notRestored + QStringLiteral("Yedekten çıkan veritabanı sağlam değil:\n") + problem);
    }
    const DatabaseReplacement put = replaceDatabaseFile(partial, info.absoluteFilePath());
    if (!put.problem.isEmpty())
        return refused(put.inUse ? QStringLiteral("Uyarı") : QStringLiteral("Hata"), notRestored + put.problem);
    if (put.keptAs.isEmpty())
        return {true, QStringLiteral("Bilgilendirme"), QStringLiteral("Yedek geri yüklendi:\n%1").arg(target), target};
    return {true, QStringLiteral("Bilgilendirme"),
            QStringLiteral("Yedek geri yüklendi:\n%1\nÖnceki dosya şu adla saklandı:\n%2").arg(target, put.keptAs),
            target};
}

DatabaseReplacement replaceDatabaseFile(const QString& restored, const QString& target)
{
    // A file under that name is replaced only while nobody has it open, and
    // is kept aside rather than lost: a damaged firm may still hold what the
    // backup lacks. The lock stays held until the new file is in its place.
    DatabaseReplacement out;
    const QString targetPath = QFileInfo(target).absoluteFilePath();
    auto fail = [&](const QString& why) {
        QFile::remove(restored);
        out.problem = why.isEmpty() ? QStringLiteral("Dosya yerine konamadı.") : why;
        return out;
    };
    QString why;
    if (!QFileInfo::exists(targetPath)) {
        if (!renameFile(restored, targetPath, &why))
            return fail(why);
        return out;
    }
    const DatabaseFileLock lock(targetPath);
    if (!lock.problem().isEmpty()) {
        out.inUse = true;
        return fail(lock.problem());
    }
    const QString aside = keptAsideName(targetPath);
    if (!renameFile(targetPath, aside, &why))
        return fail(why);
    if (!renameFile(restored, targetPath, &why)) {
        renameFile(aside, targetPath, nullptr);
        return fail(why);
    }
    out.keptAs = aside;
    return out;
}

} // namespace darvo
