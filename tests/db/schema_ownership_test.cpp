// A table belongs to the area whose script creates it: the triggers and
// procedures of another area change it only by calling the owner's
// procedures (docs/POSTING.md, "Whose table it is").

#include <QDir>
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
        {QStringLiteral("0152"), QStringLiteral("accounts")},  {QStringLiteral("0153"), QStringLiteral("accounts")},
        {QStringLiteral("0120"), QStringLiteral("stock")},
        {QStringLiteral("0121"), QStringLiteral("stock")},     {QStringLiteral("0122"), QStringLiteral("stock")},
        {QStringLiteral("0123"), QStringLiteral("stock")},     {QStringLiteral("0124"), QStringLiteral("stock")},
        {QStringLiteral("0130"), QStringLiteral("stock")},     {QStringLiteral("0139"), QStringLiteral("invoices")},
        {QStringLiteral("0140"), QStringLiteral("invoices")},  {QStringLiteral("0142"), QStringLiteral("edocs")},
        {QStringLiteral("0148"), QStringLiteral("edocs")},     {QStringLiteral("0101"), QStringLiteral("treasury")},
        {QStringLiteral("0143"), QStringLiteral("treasury")},  {QStringLiteral("0146"), QStringLiteral("treasury")},
        {QStringLiteral("0156"), QStringLiteral("treasury")},  {QStringLiteral("0147"), QStringLiteral("portfolio")},
        {QStringLiteral("0185"), QStringLiteral("accounts")},  {QStringLiteral("0031"), QStringLiteral("shell")},
        {QStringLiteral("0180"), QStringLiteral("document")},
        {QStringLiteral("0200"), QStringLiteral("dispatch")},
        {QStringLiteral("0201"), QStringLiteral("dispatch")},
        {QStringLiteral("0202"), QStringLiteral("dispatch")},
        {QStringLiteral("0205"), QStringLiteral("dispatch")},
        {QStringLiteral("0207"), QStringLiteral("dispatch")},
        {QStringLiteral("0208"), QStringLiteral("portfolio")},
        {QStringLiteral("0210"), QStringLiteral("treasury")},
        {QStringLiteral("0212"), QStringLiteral("personnel")},
        {QStringLiteral("0213"), QStringLiteral("personnel")},
        {QStringLiteral("0214"), QStringLiteral("personnel")},
        {QStringLiteral("0215"), QStringLiteral("personnel")},
        {QStringLiteral("0217"), QStringLiteral("restaurant")},
        {QStringLiteral("0218"), QStringLiteral("restaurant")},
        {QStringLiteral("0220"), QStringLiteral("production")},
        {QStringLiteral("0223"), QStringLiteral("stock")},
        {QStringLiteral("0226"), QStringLiteral("accounts")},
        {QStringLiteral("0227"), QStringLiteral("accounts")},
        {QStringLiteral("0231"), QStringLiteral("accounts")},
        {QStringLiteral("0229"), QStringLiteral("invoices")},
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
TEST(SchemaOwnership, RoutinesWriteOnlyTheirAreasTables)
{
    const std::vector<Script> scripts = schemaScripts();
    std::map<QString, const Script*> ownerOf;
    static const QRegularExpression table(QStringLiteral(R"(\bCREATE TABLE ([A-Z0-9_$]+))"));
    for (const Script& s : scripts)
        for (auto it = table.globalMatch(s.text); it.hasNext();)
            ownerOf[it.next().captured(1)] = &s;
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
    EXPECT_TRUE(faults.empty()) << [&] {
        std::string all;
        for (const std::string& f : faults)
            all += f + "\n";
        return all;
    }();
}

} // namespace
