// A table belongs to the area whose script creates it: the triggers and
// procedures of another area change it only by calling the owner's
// procedures (docs/POSTING.md, "Whose table it is").

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The area of each schema script, by its number. A new script gets its
// line here.
const std::map<QString, QString>& scriptAreas()
{
    static const std::map<QString, QString> areas{
        {QStringLiteral("0010"), QStringLiteral("shell")},     {QStringLiteral("0020"), QStringLiteral("shell")},
        {QStringLiteral("0030"), QStringLiteral("shell")},     {QStringLiteral("0040"), QStringLiteral("shell")},
        {QStringLiteral("0070"), QStringLiteral("shell")},
        {QStringLiteral("0092"), QStringLiteral("shell")},     {QStringLiteral("0080"), QStringLiteral("accounts")},
        {QStringLiteral("0081"), QStringLiteral("accounts")},  {QStringLiteral("0100"), QStringLiteral("accounts")},
        {QStringLiteral("0152"), QStringLiteral("accounts")},
        {QStringLiteral("0120"), QStringLiteral("stock")},
        {QStringLiteral("0121"), QStringLiteral("stock")},     {QStringLiteral("0122"), QStringLiteral("stock")},
        {QStringLiteral("0123"), QStringLiteral("stock")},     {QStringLiteral("0124"), QStringLiteral("stock")},
        {QStringLiteral("0130"), QStringLiteral("stock")},     {QStringLiteral("0139"), QStringLiteral("invoices")},
        {QStringLiteral("0140"), QStringLiteral("invoices")},  {QStringLiteral("0142"), QStringLiteral("edocs")},
        {QStringLiteral("0148"), QStringLiteral("edocs")},     {QStringLiteral("0101"), QStringLiteral("treasury")},
        {QStringLiteral("0143"), QStringLiteral("treasury")},  {QStringLiteral("0146"), QStringLiteral("treasury")},
        {QStringLiteral("0156"), QStringLiteral("treasury")},  {QStringLiteral("0147"), QStringLiteral("portfolio")},
        {QStringLiteral("0185"), QStringLiteral("accounts")},  {QStringLiteral("0031"), QStringLiteral("shell")},  {QStringLiteral("0990"), QStringLiteral("shell")},
        {QStringLiteral("0180"), QStringLiteral("document")},
        {QStringLiteral("0200"), QStringLiteral("dispatch")},
        {QStringLiteral("0205"), QStringLiteral("dispatch")},
        {QStringLiteral("0208"), QStringLiteral("portfolio")},
        {QStringLiteral("0210"), QStringLiteral("treasury")},
        {QStringLiteral("0212"), QStringLiteral("personnel")},
        {QStringLiteral("0213"), QStringLiteral("personnel")},
        {QStringLiteral("0214"), QStringLiteral("personnel")},
        {QStringLiteral("0217"), QStringLiteral("restaurant")},
        {QStringLiteral("0220"), QStringLiteral("production")},
        {QStringLiteral("0223"), QStringLiteral("stock")},
        {QStringLiteral("0231"), QStringLiteral("accounts")},
        {QStringLiteral("0241"), QStringLiteral("accounts")},
    };
    return areas;
}

QString withoutSqlComments(const QString& text)
{
    static const QRegularExpression comments(QStringLiteral(R"(/\*.*?\*/|--[^\n]*)"),
                                             QRegularExpression::DotMatchesEverythingOption);
    return QString(text).remove(comments);
}

struct Script {
    QString name;
    QString area;
    QString text;
};

std::vector<Script> schemaScripts()
{
    std::vector<Script> out;
    const QDir dir(QStringLiteral(DARVO_SOURCE_DIR "/schema"));
    for (const QString& file : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(file));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const auto area = scriptAreas().find(file.left(4));
        out.push_back({file, area == scriptAreas().end() ? QString() : area->second,
                       withoutSqlComments(QString::fromUtf8(f.readAll())).toUpper()});
    }
    return out;
}

TEST(SchemaOwnership, EveryScriptHasAnArea)
{
    const std::vector<Script> scripts = schemaScripts();
    ASSERT_GT(scripts.size(), 20u);
    for (const Script& s : scripts)
        EXPECT_FALSE(s.area.isEmpty()) << s.name.toStdString() << " has no area in this test's table";
}

// Every INSERT, UPDATE, DELETE or MERGE in a trigger, procedure or function
// names a table of the area of the script that holds it.
// The script that creates each table. A global temporary table (TEMP, the
// reports' scratch rows) holds no firm data, each connection its own rows:
// it is nobody's and anybody may fill it.
std::map<QString, const Script*> tableOwners(const std::vector<Script>& scripts)
{
    std::map<QString, const Script*> ownerOf;
    static const QRegularExpression table(QStringLiteral(R"(\bCREATE TABLE ([A-Z0-9_$]+))"));
    for (const Script& s : scripts)
        for (auto it = table.globalMatch(s.text); it.hasNext();)
            ownerOf[it.next().captured(1)] = &s;
    return ownerOf;
}

std::string lines(const std::vector<std::string>& faults)
{
    std::string all;
    for (const std::string& f : faults)
        all += f + "\n";
    return all;
}

TEST(SchemaOwnership, RoutinesWriteOnlyTheirAreasTables)
{
    const std::vector<Script> scripts = schemaScripts();
    const std::map<QString, const Script*> ownerOf = tableOwners(scripts);
    ASSERT_TRUE(ownerOf.count(QStringLiteral("FATURA")) && ownerOf.count(QStringLiteral("CEKLER_ALINAN")));

    static const QRegularExpression routine(
        QStringLiteral(R"(\bCREATE (?:OR ALTER )?(?:PROCEDURE|TRIGGER|FUNCTION) ([A-Z0-9_$]+)(.*?)\nEND\^)"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression write(
        QStringLiteral(R"(\b(?:UPDATE OR INSERT INTO|INSERT INTO|UPDATE|DELETE FROM|MERGE INTO)\s+([A-Z0-9_$]+))"));
    std::vector<std::string> faults;
    int writes = 0;
    for (const Script& s : scripts) {
        for (auto r = routine.globalMatch(s.text); r.hasNext();) {
            const auto m = r.next();
            for (auto w = write.globalMatch(m.captured(2)); w.hasNext();) {
                const QString target = w.next().captured(1);
                const auto owner = ownerOf.find(target);
                if (owner == ownerOf.end())
                    continue; // a generator, a context variable: no table
                ++writes;
                if (owner->second->area != s.area)
                    faults.push_back((m.captured(1) + QStringLiteral(" (") + s.name + QStringLiteral(") writes ") + target
                                      + QStringLiteral(" of ") + owner->second->name)
                                         .toStdString());
            }
        }
    }
    EXPECT_GT(writes, 100); // the pattern still finds the schema's writes
    EXPECT_TRUE(faults.empty()) << lines(faults);
}

// ---- the program's own statements ----

// The string literals of a C++ source, comments left out; literals that
// follow one another with only blanks between (the compiler joins them)
// come as one.
QStringList stringLiterals(const QString& source)
{
    const QStringView src(source);
    QStringList out;
    qsizetype lastEnd = -1;
    const qsizetype n = src.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = src[i];
        if (src.mid(i, 2) == QLatin1String("//")) {
            const qsizetype e = src.indexOf(QLatin1Char('\n'), i);
            i = e < 0 ? n : e;
        } else if (src.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype e = src.indexOf(QLatin1String("*/"), i + 2);
            i = e < 0 ? n : e + 2;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype start = i;
            QString text;
            if (c == QLatin1Char('"') && i > 0 && src[i - 1] == QLatin1Char('R')) {
                const qsizetype open = src.indexOf(QLatin1Char('('), i);
                const QString close = QLatin1Char(')') + src.mid(i + 1, open - i - 1).toString() + QLatin1Char('"');
                const qsizetype e = src.indexOf(close, open);
                text = src.mid(open + 1, e - open - 1).toString();
                i = e + close.size();
            } else {
                for (++i; i < n && src[i] != c && src[i] != QLatin1Char('\n'); ++i) {
                    if (src[i] == QLatin1Char('\\'))
                        ++i;
                    else
                        text += src[i];
                }
                ++i;
            }
            if (c == QLatin1Char('\''))
                continue;
            if (!out.isEmpty() && src.mid(lastEnd, start - lastEnd).trimmed().isEmpty())
                out.last() += text;
            else
                out << text;
            lastEnd = i;
        } else {
            ++i;
        }
    }
    return out;
}

// Writes the program may make outside its folder's tables, each with its
// reason. `table`: the one table allowed, "%" any table the statement
// builds by name (its text shows none), "*" any table at all.
struct Allowed {
    const char* where;  // a folder, or a file under src/
    const char* table;
};
const Allowed kAllowedWrites[] = {
    // The dataset and the driver write whatever table their caller names.
    {"db", "*"},
    // The transfer fills the new year's copy of every area's tables, and
    // the maintenance runs rebuild their totals.
    {"yearend", "*"},
    // The table import writes the table the user chose.
    {"admin/TabloAktarimi.cpp", "%"},
    // The clean-up of slips left unfinished removes each from the table its
    // document kind names.
    {"document/Document.cpp", "%"},
    // Their own tables, the one of the kind at hand.
    {"portfolio/GirisTemizligi.cpp", "%"},
    {"portfolio/PortfoyKurallari.cpp", "%"},
    {"portfolio/TaksitAktarimi.cpp", "%"},
    // Privilege names ("UPDATE"), not writes: the map of rights to tables
    // and the grants the users window makes of it.
    {"core/RightsTables.cpp", "%"},
    {"shell/Kullanicilar.cpp", "%"},
    {"edocs/EDocumentRightsTables.cpp", "%"},
};

// `table` is empty when the statement builds its table's name.
bool allowed(const QString& file, const QString& folder, const QString& table)
{
    const QString wanted = table.isEmpty() ? QStringLiteral("%") : table;
    for (const Allowed& a : kAllowedWrites) {
        const QString where = QString::fromLatin1(a.where);
        const QLatin1String what(a.table);
        if ((where == folder || where == file) && (what == QLatin1String("*") || wanted == what))
            return true;
    }
    return false;
}

// The area whose tables a source folder writes: its own name, but for the
// shell's services below the areas (core), which keep the shell's firm and
// login rows.
QString areaOfFolder(const QString& folder)
{
    return folder == QLatin1String("core") ? QStringLiteral("shell") : folder;
}

// The writes of src/<folder>/ that name a table another area's script
// creates, or build their table's name (%1, or nothing after the keyword),
// and are not allowed above: "file: TABLE of script". `writes` counts the
// writing statements read.
std::vector<std::string> foreignWrites(const QString& srcRoot, const std::map<QString, const Script*>& ownerOf,
                                       int& writes)
{
    static const QRegularExpression write(QStringLiteral(
        R"((?<!FOR )(?<!ON )\b(?:UPDATE OR INSERT INTO|INSERT INTO|UPDATE|DELETE FROM|MERGE INTO)\b\s*([A-Z0-9_$%]*))"));
    std::vector<std::string> faults;
    const QDir root(srcRoot);
    QDirIterator it(srcRoot, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString file = root.relativeFilePath(path);
        const QString folder = file.section(QLatin1Char('/'), 0, 0);
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        // Most files write nothing: only those with a keyword are read closely.
        static const QRegularExpression keyword(QStringLiteral(R"(\b(?:INSERT|UPDATE|DELETE|MERGE)\b)"));
        if (!keyword.match(text).hasMatch())
            continue;
        for (const QString& literal : stringLiterals(text)) {
            for (auto w = write.globalMatch(literal); w.hasNext();) {
                const QString table = w.next().captured(1);
                ++writes;
                const bool built = table.isEmpty() || table.startsWith(QLatin1Char('%'));
                const auto owner = ownerOf.find(table);
                if (!built && (owner == ownerOf.end() || owner->second->area == areaOfFolder(folder)))
                    continue;
                if (allowed(file, folder, built ? QString() : table))
                    continue;
                faults.push_back((file + QStringLiteral(": ")
                                  + (built ? QStringLiteral("a table by name (") + literal.left(60) + QLatin1Char(')')
                                           : table + QStringLiteral(" of ") + owner->second->name))
                                     .toStdString());
            }
        }
    }
    return faults;
}

// An area asks the owner (its rules or its procedures) instead of writing
// another area's table from C++.
TEST(SchemaOwnership, TheProgramWritesOnlyItsAreasTables)
{
    const std::vector<Script> scripts = schemaScripts();
    const std::map<QString, const Script*> ownerOf = tableOwners(scripts);
    int writes = 0;
    const std::vector<std::string> faults = foreignWrites(QStringLiteral(DARVO_SOURCE_DIR "/src"), ownerOf, writes);
    EXPECT_GT(writes, 100); // the reading still finds the program's writes
    EXPECT_TRUE(faults.empty()) << lines(faults);

    // The reading itself: what it must see, and what it must pass over.
    const QStringList seen = stringLiterals(QStringLiteral(
        "q(\"UPDATE FATURA \"\n  \"SET A = 1\"); // \"DELETE FROM X\"\n"
        "char c = '\"'; /* \"INSERT INTO Y\" */ r(R\"(MERGE INTO \"Z\")\");"));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("UPDATE FATURA SET A = 1"), QStringLiteral("MERGE INTO \"Z\"")}));
}

} // namespace
