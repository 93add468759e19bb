#pragma once
// The firm database's schema as the numbered scripts of schema/, and the
// record each database keeps of the scripts applied to it.
//
// Scripts run in file-name order. A database remembers every script it has
// run, with the checksum of the text it ran, in SCHEMA_HISTORY; applying the
// schema runs only the scripts it lacks. That is how the template is built
// and how later versions grow existing firms. A recorded script whose text
// has changed since is reported, never silently run again: its objects
// already exist, and the change belongs in a new script.
//
// Checksums are SHA-1 of the text with carriage returns removed, so a
// checkout with Windows line ends yields the same sums (and so does
// scripts/build-firm-db.sh, which records the same history with isql).

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace darvo {

struct SchemaScript {
    QString name;     // file name, e.g. "0030_shell.sql"
    QString text;     // the script as UTF-8 text
    QString checksum; // 40 lower-case hex digits
};

class Schema {
public:
    // The scripts compiled into the program (":/schema").
    Schema();
    // The *.sql files of a folder.
    explicit Schema(const QString& directory);

    static QString historyTable() { return QStringLiteral("SCHEMA_HISTORY"); }
    // The statement that creates the history table.
    static QString historyTableDdl();

    const QList<SchemaScript>& scripts() const { return m_scripts; }
    QString directory() const { return m_directory; }

    // The version stamp of this set of scripts: SHA-1 over every script's
    // name and checksum, in order. Equal stamps mean equal schemas.
    QString stamp() const;
    // The same stamp computed from what a database records as applied;
    // empty when the database has no history.
    static QString stampOf(const QSqlDatabase& db);

    // Runs every script the database has not recorded, in order, one
    // committed statement at a time, and records each finished script.
    // Returns the names of the scripts run. Throws DatabaseError naming the
    // script and the statement when a statement fails, and when a recorded
    // script's checksum differs from the current text.
    QStringList apply(const QSqlDatabase& db) const;

    static QString checksumOf(const QByteArray& content);

private:
    QString m_directory;
    QList<SchemaScript> m_scripts;
};

} // namespace darvo
