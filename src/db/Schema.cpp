/*
 * Brings a database up to the SQL scripts of a directory and computes stamps that tell whether it
 * is there already. The constructor loads the scripts in name order; apply() runs those that
 * SCHEMA_HISTORY does not list and records each one with its checksum. stamp() and stampOf() feed
 * the same kind of name and checksum pairs through stampOver, so the loaded scripts and a
 * database's history can be compared as two strings.
 */
#include "db/Schema.h"

#include "db/Connection.h"
#include "db/Errors.h"
#include "db/SqlScript.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <utility>

namespace darvo {

namespace {

using Entry = std::pair<QString, QString>; // script name, checksum

QString stampOver(QList<Entry> entries)
{
    // Sorted here rather than in SQL: the database's collation is Turkish
    // and need not order file names as the file system listing does.
    std::sort(entries.begin(), entries.end());
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const auto& [name, checksum] : entries) {
        // The line breaks mark where name and checksum end; without them "ab" with "c" would hash
        // like "a" with "bc".
        hash.addData(name.toUtf8());
        hash.addData(QByteArrayView("\n"));
        hash.addData(checksum.toLatin1());
        hash.addData(QByteArrayView("\n"));
    }
    return QString::fromLatin1(hash.result().toHex());
}

bool hasHistory(const QSqlDatabase& db)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"),
                           {Schema::historyTable()});
    return q.next() && q.value(0).toInt() > 0;
}

QList<Entry> readHistory(const QSqlDatabase& db)
{
    QList<Entry> rows;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT SCRIPT, CHECKSUM FROM SCHEMA_HISTORY")))
        throw DatabaseError(q.lastError());
    // Firebird pads CHAR columns with blanks, which would spoil the comparison with a computed
    // checksum.
    while (q.next())
        rows.append({q.value(0).toString().trimmed(), q.value(1).toString().trimmed()});
    return rows;
}

// DDL must be committed before the next statement can use what it made, so
// every statement is its own transaction, as isql's AUTODDL has it.
bool execCommitted(QSqlDatabase db, const QString& sql, const QVariantList& values, QSqlError* error)
{
    // If no transaction could be started here, commit and rollback are both skipped, and ending an
    // outer one stays with the caller.
    const bool ownTransaction = db.transaction();
    bool ok = false;
    {
        // The inner block destroys the query before the commit or rollback, so no open statement
        // is left on the transaction.
        QSqlQuery q(db);
        // SQL without values is executed directly, so colons and question marks in a trigger or
        // procedure body are not taken for placeholders.
        if (values.isEmpty()) {
            ok = q.exec(sql);
        } else {
            ok = q.prepare(sql);
            for (const QVariant& v : values)
                q.addBindValue(v);
            ok = ok && q.exec();
        }
        if (!ok)
            *error = q.lastError();
    }
    if (ownTransaction) {
        // A failed commit clears ok and so falls through to the rollback below.
        if (ok && !db.commit()) {
            *error = db.lastError();
            ok = false;
        }
        if (!ok)
            db.rollback();
    }
    return ok;
}

} // namespace

Schema::Schema() : Schema(QStringLiteral(":/schema")) {}

Schema::Schema(const QString& directory) : m_directory(directory)
{
    const QDir dir(directory);
    // Name order is the order of execution, and it compares text: "10.sql" comes before "9.sql". A
    // script that needs another's tables must sort after it.
    const QStringList names =
        dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            throw DatabaseError(QStringLiteral("Şema betiği okunamadı: %1").arg(f.fileName()));
        const QByteArray bytes = f.readAll();
        m_scripts.append({name, QString::fromUtf8(bytes), checksumOf(bytes)});
    }
    // An empty list would make a template with no tables in it and call it
    // up to date; no schema is an installation fault, not an empty schema.
    if (m_scripts.isEmpty())
        throw DatabaseError(QStringLiteral("Şema betikleri bulunamadı: %1").arg(directory));
}

QString Schema::historyTableDdl()
{
    return QStringLiteral("CREATE TABLE SCHEMA_HISTORY ("
                          " SCRIPT VARCHAR(100) NOT NULL,"
                          " CHECKSUM CHAR(40) NOT NULL,"
                          " APPLIED_AT TIMESTAMP DEFAULT CURRENT_TIMESTAMP NOT NULL,"
                          " CONSTRAINT PK_SCHEMA_HISTORY PRIMARY KEY (SCRIPT))");
}

QString Schema::checksumOf(const QByteArray& content)
{
    QByteArray normalized = content;
    // Carriage returns are left out so that a script saved with CRLF or LF line ends has the same
    // checksum.
    normalized.replace('\r', QByteArray());
    return QString::fromLatin1(QCryptographicHash::hash(normalized, QCryptographicHash::Sha1).toHex());
}

QString Schema::stamp() const
{
    QList<Entry> entries;
    for (const auto& s : m_scripts)
        entries.append({s.name, s.checksum});
    return stampOver(entries);
}

QString Schema::stampOf(const QSqlDatabase& db)
{
    // A database without the history table gives an empty stamp, unlike an empty table, whose
    // stamp is still 40 hex digits.
    if (!hasHistory(db))
        return {};
    return stampOver(readHistory(db));
}

QStringList Schema::apply(const QSqlDatabase& db) const
{
    QSqlError error;
    if (!hasHistory(db) && !execCommitted(db, historyTableDdl(), {}, &error))
        throw DatabaseError(QStringLiteral("Şema geçmişi tablosu oluşturulamadı"), error);

    QHash<QString, QString> recorded;
    for (const auto& [name, checksum] : readHistory(db))
        recorded.insert(name, checksum);

    QStringList applied;
    for (const SchemaScript& script : m_scripts) {
        const auto it = recorded.constFind(script.name);
        if (it != recorded.cend()) {
            // A recorded script is never run again. If its content has changed, the exception also
            // stops the scripts after it, while those applied earlier in this loop stay.
            if (it.value() != script.checksum)
                throw DatabaseError(
                    QStringLiteral("Şema betiği %1 bu veritabanına uygulandıktan sonra değişmiş; "
                                   "yeniden çalıştırılmadı (kayıtlı %2, şimdiki %3).")
                        .arg(script.name, it.value(), script.checksum));
            continue;
        }

        QList<SqlStatement> statements;
        try {
            // The whole script is split before its first statement runs, so a split error leaves
            // nothing of it applied.
            statements = SqlScript::split(script.text);
        } catch (const DatabaseError& e) {
            throw DatabaseError(QStringLiteral("Şema betiği %1: %2").arg(script.name, e.message()));
        }
        for (const SqlStatement& st : statements) {
            // Statements before a failed one are normally committed already, but the script is not
            // recorded, so the next apply() starts it from the top.
            if (!execCommitted(db, st.text, {}, &error)) {
                const QString engine = error.databaseText().isEmpty() ? error.text() : error.databaseText();
                // The last two texts go in with one arg() call, so a "%4" inside the SQL line is
                // not replaced by the engine's message.
                throw DatabaseError(QStringLiteral("Şema betiği %1, satır %2 başarısız: %3\n%4")
                                        .arg(script.name)
                                        .arg(st.line)
                                        .arg(st.firstLine(), engine),
                                    error);
            }
        }
        // Recorded only after its last statement succeeded, since an entry here makes later runs
        // skip the script.
        if (!execCommitted(db,
                           QStringLiteral("INSERT INTO SCHEMA_HISTORY (SCRIPT, CHECKSUM) VALUES (?, ?)"),
                           {script.name, script.checksum}, &error))
            throw DatabaseError(QStringLiteral("Şema betiği %1 kaydedilemedi").arg(script.name), error);
        applied.append(script.name);
    }
    // Names only the scripts run by this call; empty means the database was already up to date.
    return applied;
}

} // namespace darvo
