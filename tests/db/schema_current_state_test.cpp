// Until the first release each schema script holds its tables as they are
// now (docs/POSTING.md): a column is written into the CREATE TABLE of the
// script that makes its table, never added, changed or dropped later by
// another script, an index is made with its table, a procedure, function,
// trigger or view is written once in its final form by the script that
// makes it, and nothing is made by one script to be dropped by the next. The only change a script may make to an earlier script's table is
// a foreign key to a table made after that one, which could not be written
// where the table is created.

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

struct StateScript {
    QString name;
    QString text; // upper case, comments removed
};

QString stateScriptText(const QString& sql)
{
    static const QRegularExpression comments(QStringLiteral(R"(/\*.*?\*/|--[^\n]*)"),
                                             QRegularExpression::DotMatchesEverythingOption);
    return QString(sql).remove(comments).toUpper();
}

// The clauses of an ALTER TABLE, split at the commas outside parentheses
// (a type's precision, a computed column's expression, a key's columns).
QStringList alterClauses(const QString& clauses)
{
    QStringList out;
    int depth = 0;
    qsizetype from = 0;
    for (qsizetype i = 0; i < clauses.size(); ++i) {
        const QChar c = clauses.at(i);
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (c == QLatin1Char(',') && depth == 0) {
            out.append(clauses.mid(from, i - from).trimmed());
            from = i + 1;
        }
    }
    out.append(clauses.mid(from).trimmed());
    return out;
}

// Every statement that changes a table another script made or drops what a
// script made, as "<script>: <what>".
std::vector<std::string> changesOfOthersTables(const std::vector<StateScript>& scripts)
{
    static const QRegularExpression create(
        QStringLiteral(R"(\bCREATE\s+(?:GLOBAL\s+TEMPORARY\s+)?TABLE\s+([A-Z0-9_$]+))"));
    std::map<QString, QString> ownerOf; // table -> the script that creates it
    for (const StateScript& s : scripts)
        for (auto it = create.globalMatch(s.text); it.hasNext();)
            ownerOf.emplace(it.next().captured(1), s.name);

    static const QRegularExpression routine(
        QStringLiteral(R"(\b(CREATE\s+OR\s+ALTER|RECREATE|CREATE|ALTER)\s+(PROCEDURE|TRIGGER|FUNCTION|VIEW)\s+([A-Z0-9_$]+))"));
    std::map<QString, QString> makerOf; // routine or view -> the script that makes it
    for (const StateScript& s : scripts)
        for (auto it = routine.globalMatch(s.text); it.hasNext();) {
            const auto m = it.next();
            if (!m.captured(1).startsWith(QLatin1String("ALTER")))
                makerOf.emplace(m.captured(3), s.name);
        }

    static const QRegularExpression alter(QStringLiteral(R"(\bALTER\s+TABLE\s+([A-Z0-9_$]+)\s+([^;]*);)"));
    static const QRegularExpression constraint(
        QStringLiteral(R"(^ADD\s+(?:CONSTRAINT\s+[A-Z0-9_$]+\s+)?(?:FOREIGN\s+KEY|PRIMARY\s+KEY|UNIQUE|CHECK)\b)"));
    static const QRegularExpression references(QStringLiteral(R"(\bREFERENCES\s+([A-Z0-9_$]+))"));
    static const QRegularExpression index(
        QStringLiteral(R"(\bCREATE\s+(?:UNIQUE\s+)?(?:(?:ASC|ASCENDING|DESC|DESCENDING)\s+)?INDEX\s+([A-Z0-9_$]+)\s+ON\s+([A-Z0-9_$]+))"));
    static const QRegularExpression drop(QStringLiteral(
        R"(\bDROP\s+(TABLE|INDEX|VIEW|PROCEDURE|TRIGGER|FUNCTION|EXCEPTION|GENERATOR|SEQUENCE|DOMAIN)\s+([A-Z0-9_$]+))"));

    std::vector<std::string> faults;
    const auto fault = [&](const StateScript& s, const QString& what) {
        faults.push_back((s.name + QStringLiteral(": ") + what.simplified()).toStdString());
    };
    for (const StateScript& s : scripts) {
        for (auto it = alter.globalMatch(s.text); it.hasNext();) {
            const auto m = it.next();
            const QString table = m.captured(1);
            const auto owner = ownerOf.find(table);
            if (owner == ownerOf.end()) {
                fault(s, QStringLiteral("ALTER TABLE %1 of a table no script creates").arg(table));
                continue;
            }
            if (owner->second == s.name)
                continue;
            for (const QString& clause : alterClauses(m.captured(2))) {
                if (constraint.match(clause).hasMatch()) {
                    const QString named = references.match(clause).captured(1);
                    const auto namedOwner = ownerOf.find(named);
                    if (namedOwner != ownerOf.end() && namedOwner->second > owner->second)
                        continue; // a key to a table that did not exist yet
                }
                fault(s, QStringLiteral("ALTER TABLE %1 (made by %2) %3").arg(table, owner->second, clause));
            }
        }
        for (auto it = index.globalMatch(s.text); it.hasNext();) {
            const auto m = it.next();
            const auto owner = ownerOf.find(m.captured(2));
            if (owner == ownerOf.end() || owner->second != s.name)
                fault(s, m.captured(0) + QStringLiteral(" (a table of %1)")
                             .arg(owner == ownerOf.end() ? QStringLiteral("no script") : owner->second));
        }
        for (auto it = routine.globalMatch(s.text); it.hasNext();) {
            const auto m = it.next();
            if (m.captured(1) == QLatin1String("CREATE"))
                continue;
            const auto maker = makerOf.find(m.captured(3));
            if (maker == makerOf.end() || maker->second != s.name)
                fault(s, m.captured(0) + QStringLiteral(" (made by %1)")
                             .arg(maker == makerOf.end() ? QStringLiteral("no script") : maker->second));
        }
        for (auto it = drop.globalMatch(s.text); it.hasNext();)
            fault(s, it.next().captured(0));
    }
    return faults;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    return all;
}

TEST(SchemaCurrentState, NoScriptChangesAnotherScriptsTable)
{
    std::vector<StateScript> scripts;
    const QDir dir(QStringLiteral(DARVO_SOURCE_DIR "/schema"));
    for (const QString& file : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        scripts.push_back({file, stateScriptText(QString::fromUtf8(f.readAll()))});
    }
    ASSERT_GT(scripts.size(), 20u);
    const std::vector<std::string> faults = changesOfOthersTables(scripts);
    EXPECT_TRUE(faults.empty()) << "fold these into the script that creates the table:\n" << joined(faults);
}

// The check on small schemas: what it must find, and the changes it allows.
TEST(SchemaCurrentState, TheCheckFindsEveryKindOfChange)
{
    const QString a = QStringLiteral("CREATE TABLE A (X INTEGER, Y INTEGER);\n"
                                     "CREATE GLOBAL TEMPORARY TABLE T (X INTEGER) ON COMMIT DELETE ROWS;\n"
                                     "SET TERM ^ ;\n"
                                     "CREATE PROCEDURE P AS BEGIN END^\n"
                                     "CREATE TRIGGER A_BI FOR A ACTIVE BEFORE INSERT POSITION 0 AS BEGIN END^\n"
                                     "SET TERM ; ^\n");
    struct Case {
        const char* name;
        const char* later; // the text of 0020_b.sql
        bool fault;
    };
    const Case cases[] = {
        {"a column added", "ALTER TABLE A ADD Z NUMERIC(18, 2) DEFAULT 0 NOT NULL;", true},
        {"a column of a temporary table", "ALTER TABLE T ADD Z INTEGER;", true},
        {"a column's type changed", "ALTER TABLE A ALTER COLUMN X TYPE BIGINT;", true},
        {"a column dropped", "ALTER TABLE A DROP Y;", true},
        {"the second of two clauses", "CREATE TABLE B (K INTEGER NOT NULL PRIMARY KEY);\n"
                                      "ALTER TABLE A ADD CONSTRAINT FK_A FOREIGN KEY (X) REFERENCES B (K), ADD Z INTEGER;",
         true},
        {"a computed column", "ALTER TABLE A ADD S COMPUTED BY ((SELECT COUNT(*) FROM A));", true},
        {"a key to an earlier table", "ALTER TABLE A ADD CONSTRAINT FK_A FOREIGN KEY (X) REFERENCES A (X);", true},
        {"a check", "ALTER TABLE A ADD CONSTRAINT CK_A CHECK (X > 0);", true},
        {"a table no script makes", "ALTER TABLE Q ADD Z INTEGER;", true},
        {"an index dropped", "DROP INDEX A_X;", true},
        {"an index on an earlier table", "CREATE INDEX A_Y ON A (Y);", true},
        {"a descending index on an earlier table", "CREATE DESCENDING INDEX A_Y ON A (Y);", true},
        {"a procedure of another script altered", "SET TERM ^ ;\nALTER PROCEDURE P AS BEGIN EXIT; END^", true},
        {"a trigger of another script moved", "ALTER TRIGGER A_BI POSITION 1;", true},
        {"a trigger of another script made again",
         "SET TERM ^ ;\nCREATE OR ALTER TRIGGER A_BI FOR A ACTIVE BEFORE INSERT POSITION 0 AS BEGIN END^", true},
        {"a routine of no script altered", "ALTER PROCEDURE Q AS BEGIN END;", true},
        {"its own procedure made or altered", "SET TERM ^ ;\nCREATE OR ALTER PROCEDURE R AS BEGIN END^\n"
                                             "ALTER PROCEDURE R AS BEGIN EXIT; END^",
         false},
        {"an index on its own table", "CREATE TABLE B (K INTEGER);\nCREATE UNIQUE INDEX B_K ON B (K);", false},
        {"a procedure dropped", "DROP PROCEDURE P;", true},
        {"a key to a later table", "CREATE TABLE B (K INTEGER NOT NULL PRIMARY KEY);\n"
                                   "ALTER TABLE A ADD CONSTRAINT FK_A FOREIGN KEY (X) REFERENCES B (K);",
         false},
        {"its own table after a later one", "CREATE TABLE B (K INTEGER);\n"
                                            "ALTER TABLE B ADD S COMPUTED BY ((SELECT COUNT(*) FROM A));",
         false},
        {"a comment that names a change", "/* ALTER TABLE A ADD Z INTEGER; */ -- DROP INDEX A_X;\nSELECT 1 FROM A;",
         false},
    };
    for (const Case& c : cases) {
        const std::vector<StateScript> scripts{{QStringLiteral("0010_a.sql"), stateScriptText(a)},
                                               {QStringLiteral("0020_b.sql"),
                                                stateScriptText(QString::fromUtf8(c.later))}};
        const std::vector<std::string> faults = changesOfOthersTables(scripts);
        EXPECT_EQ(faults.size(), c.fault ? 1u : 0u) << c.name << ":\n" << joined(faults);
    }
}

} // namespace
