#pragma once
// The rules of the firm window: which server, data folder, working year and
// firm this workstation works on; new firms from the template, copies of a
// firm and firms restored from a compressed backup.
//
// Everything it decides is written to the workstation's settings; the
// window only shows the values and passes the user's choices on.
//
// The data folder hangs below a base folder (the "drive" of the setup
// panel): the standard one is the user's data folder. A remote server's data
// folder is reached through its share, mounted at /mnt/<host>.

#include <QDate>
#include <QString>
#include <QStringList>

namespace darvo {

class Settings;

class FirmSetup {
public:
    explicit FirmSetup(Settings& settings, const QDate& today = QDate::currentDate());

    // The advanced panel: server name, the data folder as the server sees it,
    // the data folder as this workstation reaches it, the working year.
    struct Advanced {
        QString serverName;
        QString gdbDirectory;
        QString serverDirectory;
        QString year;
    };
    // The simple panel: server ("LocalHost" for this machine), base folder,
    // data path below it, working year.
    struct Simple {
        QString server;
        QString surucu;
        QString dataYol;
        QString year;
    };

    Advanced advanced() const;
    Simple simple() const;
    // "LocalHost" and the remembered servers.
    QStringList serverChoices() const;
    // Base folders the simple panel offers, the standard one first.
    static QStringList baseFolders();
    // Where a remote server's data folder is reached from this workstation.
    static QString remoteShareFolder(const QString& serverName);

    // Writes the advanced panel's values and creates the year folder.
    // Returns the year folder.
    QString applyAdvanced(Advanced values);
    // Writes the simple panel's values, remembers the server and creates
    // the year folder. Returns the year folder.
    QString applySimple(const Simple& values);
    // The saved setup of "Ayarları Yükle", or the standard proposal.
    Simple loadSavedSetup() const;
    void saveSetup(const Simple& values);

    QString yearFolder() const;
    // Firm database files of the working year.
    QStringList firms() const;

    struct Outcome {
        bool ok = false;
        QString title;   // of the message, when there is one
        QString message; // empty: nothing to say
        QString path;    // the file made
    };

    // Makes `fileName` (a firm file of the working year) the default firm.
    Outcome choose(const QString& fileName);
    // A new firm "<name>.GDB" from the template, in the folder of the
    // current calendar year.
    Outcome createFirm(const QString& name);
    // A copy of a firm of the working year under "<newName>.GDB".
    Outcome copyFirm(const QString& fileName, const QString& newName);
    // Expands a backup next to itself; the database is named as the backup
    // without its ".zip". The expanded file must be a database (see
    // DecompressFile) that passes the engine's full validation and opens;
    // only then does it take that name. A file already there is replaced
    // only while no engine has it open (judged by the file's lock, so a
    // damaged file is no obstacle) and is kept beside it as
    // "<name>.eski-<yyyyMMdd-HHmmss>", which the message names. Any failure
    // leaves the target as it was and says why.
    Outcome restoreBackup(const QString& backupFile);
    static QString restoreTargetFor(const QString& backupFile);

    static QString templateRefusedText();

private:
    QString root() const;

    Settings& m_settings;
    QDate m_today;
};

// Why the database file at `path` is no sound firm database, empty when it
// is one: the engine's full validation in a process of its own (`gfix -v
// -full`, embedded; the program's own engine where the tool is missing),
// then an ordinary open with a look at the firm row.
QString restoredDatabaseProblem(const QString& path);

struct DatabaseReplacement {
    QString problem; // why `target` was left as it was; empty when replaced
    bool inUse = false; // the reason is that the database is open somewhere
    QString keptAs;  // the name the replaced file is kept under; empty when there was none
};
// Puts `restored`, a database already found sound and written beside
// `target` under a temporary name, in the place of `target`. A file there is
// replaced only while no engine has it open (judged by the file's lock, so a
// damaged file is no obstacle) and is kept beside it as
// "<name>.eski-<yyyyMMdd-HHmmss>". On any failure `target` stays as it was
// and `restored` is removed.
DatabaseReplacement replaceDatabaseFile(const QString& restored, const QString& target);

} // namespace darvo
