/*
 * Builds the paths of the shared data folder from one cleaned root and lists the year folders and
 * firm files found there. The other paths grow from yearFolder() or the root, so the layout is set
 * in one place. Listings read the disk at each call and keep nothing.
 */
#include "core/DataFolder.h"
#include "core/StandardFolders.h"

#include <QDir>
#include <QStandardPaths>

namespace darvo {

// Cleaning drops a trailing slash, so "D:/Data/" becomes "D:/Data" and the joins below do not
// double it.
DataFolder::DataFolder(const QString& root) : m_root(QDir::cleanPath(root)) {}

QString DataFolder::defaultRoot()
{
    return standardFolder("DARVO_DATA_DIR", QStandardPaths::GenericDataLocation,
                          QStringLiteral("/Darvo/Orlavex/Data"));
}

QString DataFolder::templatePath() const
{
    return m_root + QStringLiteral("/SYS_DARVO.gdb");
}

bool DataFolder::isTemplateName(const QString& fileName)
{
    return fileName.toUpper() == QStringLiteral("SYS_DARVO.GDB");
}

QString DataFolder::yearFolder(const QString& year) const
{
    return m_root + u'/' + year;
}

QString DataFolder::firmPath(const QString& year, const QString& fileName) const
{
    return yearFolder(year) + u'/' + fileName;
}

QString DataFolder::autoBackupFolder(const QString& year) const
{
    return yearFolder(year) + QStringLiteral("/OtoYedek");
}

QStringList DataFolder::years() const
{
    QStringList result;
    const QStringList dirs = QDir(m_root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : dirs) {
        // Only the start of the name is tested: "1998" and "2018" are listed, "1989" is not.
        if (name.startsWith(QStringLiteral("20")) || name.startsWith(QStringLiteral("199")))
            result << name;
    }
    return result;
}

QStringList DataFolder::firms(const QString& year) const
{
    // The suffix test is ours rather than a name filter, so that it ignores
    // case on every file system.
    QStringList result;
    const QStringList files =
        QDir(yearFolder(year)).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : files) {
        const bool database = name.endsWith(QStringLiteral(".gdb"), Qt::CaseInsensitive)
                              || name.endsWith(QStringLiteral(".fdb"), Qt::CaseInsensitive);
        if (database && !isTemplateName(name))
            result << name;
    }
    return result;
}

QString DataFolder::firmDisplayName(const QString& fileName)
{
    // A name without a dot is returned whole; one that starts with a dot gives an empty text.
    const qsizetype dot = fileName.indexOf(u'.');
    return dot < 0 ? fileName : fileName.left(dot);
}

bool DataFolder::ensureYearFolder(const QString& year) const
{
    // mkpath also creates missing parents, the root among them, and succeeds when the folder is
    // already there.
    return QDir().mkpath(yearFolder(year));
}

QString UzantisizAd(const QString& fileName)
{
    return DataFolder::firmDisplayName(fileName);
}

} // namespace darvo
