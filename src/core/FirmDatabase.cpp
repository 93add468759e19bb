/*
 * Creates and upgrades firm database files, using a template database that carries the current
 * schema. prepareDataFolder ties the steps together: it checks the names, makes the year folder,
 * brings the template up to date, then upgrades an existing firm or copies the template to make a
 * new one. New files are built under a temporary name and renamed into place, so nobody opens a
 * half-made database. Failures are thrown, and temporary files are removed first.
 */
#include "core/FirmDatabase.h"

#include "db/Connection.h"
#include "core/DataFolder.h"
#include "db/Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>
#include <filesystem>
#include <system_error>

namespace darvo {

// Stays in the target's folder so that the final rename does not cross file systems. Process 4711
// and random value 0xab12cd turn "A.FDB" into "A.FDB.4711-00ab12cd.tmp".
QString temporaryBeside(const QString& path)
{
    return QStringLiteral("%1.%2-%3.tmp")
        .arg(path)
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

namespace {

QString nextConnectionName()
{
    // Qt replaces a connection when its name is used again, so each name must be new; the atomic
    // counter ensures that across threads.
    static std::atomic<int> counter{0};
    return QStringLiteral("darvo-firmdb-%1").arg(++counter);
}

// A folder or file name taken from settings must stay one name: no
// separators and no way up out of the data folder.
bool isPlainName(const QString& name)
{
    // "2024" passes, while "..", "a/b" and "C:" do not; the colon is barred because it can name a
    // Windows drive.
    return !name.trimmed().isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.contains(QLatin1Char(':'));
}

} // namespace

FirmDatabase::FirmDatabase() : FirmDatabase(Schema()) {}

FirmDatabase::FirmDatabase(Schema schema, ConnectionParams base)
    : m_schema(std::move(schema)), m_base(std::move(base))
{
}

ConnectionParams FirmDatabase::paramsFor(const QString& path) const
{
    ConnectionParams p = m_base;
    p.databasePath = path;
    return p;
}

// Lends work a connection that lasts for this one call. The handle dies with the try block, before
// close, so work must not keep a copy of it. close also runs when open itself failed.
void FirmDatabase::withDatabase(const QString& path,
                                const std::function<void(QSqlDatabase)>& work) const
{
    const QString name = nextConnectionName();
    try {
        QSqlDatabase db = Connection::open(name, paramsFor(path));
        work(db);
    } catch (...) {
        Connection::close(name);
        throw;
    }
    Connection::close(name);
}

// Returns true when a template was built and false when the existing one already carries this
// schema's stamp. An outdated template is rebuilt from nothing, not upgraded.
bool FirmDatabase::ensureTemplate(const QString& templatePath) const
{
    const QFileInfo info(templatePath);
    if (info.exists()) {
        QString current;
        withDatabase(templatePath, [&](QSqlDatabase db) { current = Schema::stampOf(db); });
        if (current == m_schema.stamp())
            return false;
    }
    if (!QDir().mkpath(info.absolutePath()))
        throw DatabaseError(QStringLiteral("Klasör oluşturulamadı: %1").arg(info.absolutePath()));

    const QString building = temporaryBeside(info.absoluteFilePath());
    try {
        Connection::createDatabase(paramsFor(building));
        withDatabase(building, [&](QSqlDatabase db) { m_schema.apply(db); });
    } catch (...) {
        QFile::remove(building);
        throw;
    }
    // Replaces the old template in one step where the file system allows.
    std::error_code ec;
    // std::filesystem::rename replaces an existing target, which QFile::rename refuses to do. The
    // error_code form does not throw, so the temporary file can be removed below.
    std::filesystem::rename(building.toStdU16String(), info.absoluteFilePath().toStdU16String(), ec);
    if (ec) {
        QFile::remove(building);
        throw DatabaseError(QStringLiteral("Şablon veritabanı yerine konamadı: %1 (%2)")
                                .arg(templatePath, QString::fromStdString(ec.message())));
    }
    return true;
}

void FirmDatabase::createFirm(const QString& templatePath, const QString& firmPath) const
{
    // These checks give clear messages early; the rename at the end is what settles a race.
    if (QFileInfo::exists(firmPath))
        throw DatabaseError(QStringLiteral("Firma veritabanı zaten var: %1").arg(firmPath));
    if (!QFileInfo::exists(templatePath))
        throw DatabaseError(QStringLiteral("Şablon veritabanı bulunamadı: %1").arg(templatePath));

    const QString copying = temporaryBeside(firmPath);
    if (!QFile::copy(templatePath, copying)) {
        QFile::remove(copying);
        throw DatabaseError(QStringLiteral("Şablon veritabanı kopyalanamadı: %1").arg(firmPath));
    }
    // QFile::rename never overwrites: a firm made meanwhile by another
    // workstation is kept and this copy dropped.
    if (!QFile::rename(copying, firmPath)) {
        QFile::remove(copying);
        throw DatabaseError(QStringLiteral("Firma veritabanı oluşturulamadı: %1").arg(firmPath));
    }
}

QStringList FirmDatabase::upgrade(const QString& firmPath) const
{
    QStringList applied;
    withDatabase(firmPath, [&](QSqlDatabase db) { applied = m_schema.apply(db); });
    return applied;
}

QString FirmDatabase::prepareDataFolder(const QString& root, const QString& year,
                                        const QString& firmFileName) const
{
    // Both names are checked before anything touches the disk, since they become parts of a path.
    if (!isPlainName(year))
        throw DatabaseError(QStringLiteral("Geçersiz çalışma yılı: %1").arg(year));
    if (!isPlainName(firmFileName) || DataFolder::isTemplateName(firmFileName))
        throw DatabaseError(QStringLiteral("Geçersiz firma dosyası adı: %1").arg(firmFileName));

    const DataFolder folder(root);
    if (!folder.ensureYearFolder(year))
        throw DatabaseError(QStringLiteral("Klasör oluşturulamadı: %1").arg(folder.yearFolder(year)));
    ensureTemplate(folder.templatePath());

    const QString firmPath = folder.firmPath(year, firmFileName);
    // An existing firm may lag behind the schema and is upgraded. A new one is copied from the
    // template just checked and needs no upgrade.
    if (QFileInfo::exists(firmPath)) {
        upgrade(firmPath);
        return firmPath;
    }
    createFirm(folder.templatePath(), firmPath);

    // The template's settings row cannot know the year; a new firm starts
    // in the year whose folder it was made in.
    bool numeric = false;
    // "2024" sets CARIYIL to 2024; a folder such as "2024A" is not a number, and the column stays
    // as the template has it.
    const int cariYil = year.toInt(&numeric);
    if (numeric) {
        withDatabase(firmPath, [&](QSqlDatabase db) {
            runQuery(db, QStringLiteral("UPDATE FIRMA SET CARIYIL = ? WHERE CARIYIL IS NULL"), {cariYil});
        });
    }
    return firmPath;
}

// The free functions below each use a default-constructed FirmDatabase, and so the default schema,
// for a single call.
bool ensureTemplate(const QString& templatePath)
{
    return FirmDatabase().ensureTemplate(templatePath);
}

void createFirm(const QString& templatePath, const QString& firmPath)
{
    FirmDatabase().createFirm(templatePath, firmPath);
}

QStringList upgrade(const QString& firmPath)
{
    return FirmDatabase().upgrade(firmPath);
}

QString prepareDataFolder(const QString& root, const QString& year, const QString& firmFileName)
{
    return FirmDatabase().prepareDataFolder(root, year, firmFileName);
}

} // namespace darvo
