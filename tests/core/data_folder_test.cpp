/*
 * Tests how the data folder is read and laid out: year folders under a root, firm databases inside
 * each year, and a template database beside the years. The fixture builds a small tree in a
 * temporary folder, and the tests compare the names and paths that DataFolder derives from it. The
 * rules on names alone need no disk, and the default root is tested through an environment
 * variable.
 */
#include "core/DataFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using darvo::DataFolder;

namespace {

class DataFolderTest : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works in a folder that
    // was never created.
    void SetUp() override { ASSERT_TRUE(tmp.isValid()); }

    // mkpath creates missing parents as well, so "2018/OtoYedek" also makes "2018".
    void makeDir(const QString& relative) { ASSERT_TRUE(QDir(tmp.path()).mkpath(relative)); }
    // Creates no folders: the parent must have been made with makeDir first, or the open fails.
    void makeFile(const QString& relative)
    {
        QFile f(tmp.filePath(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << relative.toStdString();
    }

    QTemporaryDir tmp;
};

} // namespace

TEST_F(DataFolderTest, ListsOnlyYearFolders)
{
    for (const char* name : {"2018", "1999", "abc", "3000", "1989", "2020", "19", "20x"})
        makeDir(QString::fromLatin1(name));
    makeFile(QStringLiteral("2017")); // a file, not a folder

    // "20x" is kept while "19", "1989" and "3000" are dropped, so the rule is a range and not a
    // test for four digits. The result is sorted, whatever order the folders were made in.
    EXPECT_EQ(DataFolder(tmp.path()).years(), QStringList({"1999", "2018", "2020", "20x"}));
}

TEST_F(DataFolderTest, ListsFirmDatabasesWithoutTheTemplate)
{
    makeDir(QStringLiteral("2018/OtoYedek"));
    // A folder whose name ends like a database must not be listed as a firm.
    makeDir(QStringLiteral("2018/Sub.gdb"));
    for (const char* name : {"DEMO.GDB", "acme.fdb", "Beta.gdb", "Gamma.FdB", "SYS_DARVO.gdb", "sys_darvo.GDB",
                             "notes.txt", "DEMO.GDB.zip", "x.gdbk", "Rapor.FR3"})
        makeFile(QStringLiteral("2018/") + QString::fromLatin1(name));

    const DataFolder folder(tmp.path());
    // The extension matches in any case, and sorting ignores case too: "acme" comes before "Beta"
    // and "DEMO".
    EXPECT_EQ(folder.firms(QStringLiteral("2018")), QStringList({"acme.fdb", "Beta.gdb", "DEMO.GDB", "Gamma.FdB"}));
    EXPECT_TRUE(folder.firms(QStringLiteral("2019")).isEmpty());
}

TEST(DataFolder, RecognisesTheTemplateInAnyCase)
{
    EXPECT_TRUE(DataFolder::isTemplateName(QStringLiteral("SYS_DARVO.gdb")));
    EXPECT_TRUE(DataFolder::isTemplateName(QStringLiteral("sys_darvo.GDB")));
    EXPECT_FALSE(DataFolder::isTemplateName(QStringLiteral("SYS_DARVO.fdb")));
    EXPECT_FALSE(DataFolder::isTemplateName(QStringLiteral("SYS_DARVO")));
}

TEST(DataFolder, DisplayNameIsCutAtTheFirstDot)
{
    const struct {
        const char* file;
        const char* name;
    } cases[] = {{"DEMO.GDB", "DEMO"}, {"a.b.gdb", "a"}, {"NoDot", "NoDot"}, {".gdb", ""}, {"ŞİRKET.GDB", "ŞİRKET"}};
    // Both functions must agree on every name, including ".gdb", where nothing is left before the
    // dot.
    for (const auto& c : cases) {
        EXPECT_EQ(DataFolder::firmDisplayName(QString::fromUtf8(c.file)), QString::fromUtf8(c.name)) << c.file;
        EXPECT_EQ(darvo::UzantisizAd(QString::fromUtf8(c.file)), QString::fromUtf8(c.name)) << c.file;
    }
}

TEST_F(DataFolderTest, BuildsPathsAndCreatesTheYearFolder)
{
    const QString root = tmp.path() + QStringLiteral("/Darvo/Orlavex/Data");
    // The slash added here must not survive in root(), or the paths below would hold a double one.
    const DataFolder folder(root + u'/');
    EXPECT_EQ(folder.root(), root);
    EXPECT_EQ(folder.templatePath(), root + "/SYS_DARVO.gdb");
    EXPECT_EQ(folder.yearFolder(QStringLiteral("2018")), root + "/2018");
    EXPECT_EQ(folder.firmPath(QStringLiteral("2018"), QStringLiteral("DEMO.GDB")), root + "/2018/DEMO.GDB");
    EXPECT_EQ(folder.autoBackupFolder(QStringLiteral("2018")), root + "/2018/OtoYedek");

    // The root does not exist yet; that gives an empty list, and the next call has to create the
    // parents too.
    EXPECT_TRUE(folder.years().isEmpty());
    ASSERT_TRUE(folder.ensureYearFolder(QStringLiteral("2018")));
    EXPECT_TRUE(QDir(root + "/2018").exists());
    EXPECT_TRUE(folder.ensureYearFolder(QStringLiteral("2018"))); // already there
    EXPECT_EQ(folder.years(), QStringList({"2018"}));
}

TEST(DataFolderRoot, FollowsTheEnvironment)
{
    const QByteArray old = qgetenv("DARVO_DATA_DIR");
    // qgetenv gives an empty array for an unset variable and for an empty one, so whether it was
    // set is remembered apart. The environment belongs to the whole process, and later tests must
    // find it as it was.
    const bool had = qEnvironmentVariableIsSet("DARVO_DATA_DIR");
    qputenv("DARVO_DATA_DIR", "/tmp/darvo-data-test");
    EXPECT_EQ(DataFolder::defaultRoot(), "/tmp/darvo-data-test");
    EXPECT_EQ(DataFolder().root(), "/tmp/darvo-data-test");
    qunsetenv("DARVO_DATA_DIR");
    EXPECT_TRUE(DataFolder::defaultRoot().endsWith(QStringLiteral("/Darvo/Orlavex/Data")));
    if (had)
        qputenv("DARVO_DATA_DIR", old);
}
