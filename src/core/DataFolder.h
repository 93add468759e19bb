#pragma once
// The shared data folder as this workstation reaches it (`ServerDirectory`):
//
//   <root>/SYS_DARVO.gdb            the template every new firm and year copies
//   <root>/<year>/                  one folder per working year ("2018")
//   <root>/<year>/<FIRM>.GDB        one database file per firm (.gdb or .fdb)
//   <root>/<year>/OtoYedek/         the automatic exit backups
//
// The class only builds paths and lists what is on disk; it opens no database.

#include <QString>
#include <QStringList>

namespace darvo {

class DataFolder {
public:
    explicit DataFolder(const QString& root = defaultRoot());

    // $DARVO_DATA_DIR when set, else the user's generic data folder +
    // "/Darvo/Orlavex/Data".
    static QString defaultRoot();

    QString root() const { return m_root; }
    QString templatePath() const;
    // True for the template's file name in any case; it is never a working firm.
    static bool isTemplateName(const QString& fileName);

    QString yearFolder(const QString& year) const;
    QString firmPath(const QString& year, const QString& fileName) const;
    QString autoBackupFolder(const QString& year) const;

    // Year folders: sub-folders whose names start with "20" or "199", sorted.
    QStringList years() const;
    // Firm database files of a year (".gdb" or ".fdb" in any case), sorted
    // without regard to case, the template left out.
    QStringList firms(const QString& year) const;

    // The firm's name as shown: the file name cut at its first ".".
    static QString firmDisplayName(const QString& fileName);

    // Creates the root and the year folder when missing; false on failure.
    bool ensureYearFolder(const QString& year) const;

private:
    QString m_root;
};

// The file name cut at its first "." ("DEMO.GDB" -> "DEMO", "a.b.gdb" -> "a").
QString UzantisizAd(const QString& fileName);

} // namespace darvo
