/*
 * Writes settings through one object and reads them through new ones over the same temporary
 * folder, so a value counts as kept when another object finds it. The typed setters, the
 * registry-style calls and the INI calls are checked against each other, since the typed values
 * must also be found by key and name. Further tests cover what an empty folder gives: empty texts,
 * default colours, a proposed setup and default passwords. The last test needs no fixture and
 * checks how an environment variable chooses the folder.
 */
#include "core/Settings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

using darvo::DefaultSetup;
using darvo::Settings;

namespace {

// GoogleTest builds a new fixture for each test, so each starts with an empty folder and no stored
// values.
class SettingsTest : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a folder.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // A fresh object for every read, as another program of the machine would.
    Settings reader() const { return Settings(dir.path()); }

    // Declared before settings, whose initializer calls dir.path(). Members are built in
    // declaration order and destroyed in reverse, so the folder outlives the object that uses it.
    QTemporaryDir dir;
    Settings settings{dir.path()};
};

} // namespace

TEST_F(SettingsTest, ProgramValuesSurviveARoundTrip)
{
    settings.setUser(QStringLiteral("ŞÜKRÜ ÇİĞDEM"));
    settings.setDefaultFirm(QStringLiteral("DEMO.GDB"));
    settings.setServerName(QStringLiteral("server1:"));
    settings.setGdbDirectory(QStringLiteral("D:\\Muh\\Data"));
    settings.setServerDirectory(QStringLiteral("\\\\server1\\Darvo\\Orlavex\\Data"));
    settings.setActiveYear(QStringLiteral("2018"));
    settings.setTipi(QString::fromLatin1(Settings::TipiTerminal));
    settings.setFormRenk(123456);
    settings.setAktifRenk(-1);
    // The comma matters: QSettings splits unquoted INI text at commas into a list, and this value
    // must come back as one string.
    settings.setEkranFont(QStringLiteral("Tahoma, 8"));

    const Settings r = reader();
    EXPECT_EQ(r.user(), QStringLiteral("ŞÜKRÜ ÇİĞDEM"));
    EXPECT_EQ(r.defaultFirm(), "DEMO.GDB");
    EXPECT_EQ(r.serverName(), "server1:");
    EXPECT_EQ(r.gdbDirectory(), "D:\\Muh\\Data");
    EXPECT_EQ(r.serverDirectory(), "\\\\server1\\Darvo\\Orlavex\\Data");
    EXPECT_EQ(r.activeYear(), "2018");
    EXPECT_EQ(r.tipi(), Settings::TipiTerminal);
    EXPECT_EQ(r.formRenk(), 123456);
    EXPECT_EQ(r.aktifRenk(), -1);
    EXPECT_EQ(r.ekranFont(), "Tahoma, 8");

    // The typed accessors are the program key's registry values, under the
    // names other programs of the installation look for.
    EXPECT_EQ(r.regReadString(QStringLiteral("\\SOFTWARE\\DARVO"), QStringLiteral("Activeyear")), "2018");
    // Key paths match in any case: this one is spelled unlike the one above and reaches the same
    // key.
    EXPECT_EQ(r.regReadString(QStringLiteral("\\Software\\Darvo"), QStringLiteral("GDBDirectory")),
              "D:\\Muh\\Data");
    QSettings raw(dir.filePath(QStringLiteral("registry.ini")), QSettings::IniFormat);
    EXPECT_EQ(raw.value(QStringLiteral("DARVO/ServerName")).toString(), "server1:");
}

TEST_F(SettingsTest, GenericValuesKeepKeysAndSectionsApart)
{
    // The same name X goes to two registry keys and two INI sections; four different values show
    // which places were mixed up.
    settings.regWriteString(QStringLiteral("\\SOFTWARE\\DARVO"), QStringLiteral("X"), QStringLiteral("a"));
    settings.regWriteString(QStringLiteral("\\SOFTWARE\\Other\\Sub"), QStringLiteral("X"), QStringLiteral("b"));
    settings.iniWriteString(QStringLiteral("Server"), QStringLiteral("X"), QStringLiteral("c"));
    settings.iniWriteString(QStringLiteral("default"), QStringLiteral("X"), QStringLiteral("d"));

    const Settings r = reader();
    EXPECT_EQ(r.regReadString(QStringLiteral("\\SOFTWARE\\DARVO"), QStringLiteral("X")), "a");
    EXPECT_EQ(r.regReadString(QStringLiteral("\\SOFTWARE\\OTHER\\SUB"), QStringLiteral("X")), "b");
    EXPECT_EQ(r.iniReadString(QStringLiteral("Server"), QStringLiteral("X")), "c");
    EXPECT_EQ(r.iniReadString(QStringLiteral("default"), QStringLiteral("X")), "d");
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Darvo.ini"))));

    // Overwriting replaces.
    settings.iniWriteString(QStringLiteral("Server"), QStringLiteral("X"), QStringLiteral("e"));
    EXPECT_EQ(reader().iniReadString(QStringLiteral("Server"), QStringLiteral("X")), "e");
}

TEST_F(SettingsTest, MissingValuesReadEmptyOrAsTheirDefault)
{
    const Settings r = reader();
    EXPECT_TRUE(r.user().isEmpty());
    EXPECT_TRUE(r.defaultFirm().isEmpty());
    EXPECT_TRUE(r.serverName().isEmpty());
    EXPECT_TRUE(r.activeYear().isEmpty());
    EXPECT_TRUE(r.tipi().isEmpty());
    EXPECT_TRUE(r.regReadString(QStringLiteral("\\SOFTWARE\\NOWHERE"), QStringLiteral("X")).isEmpty());
    EXPECT_EQ(r.iniReadString(QStringLiteral("default"), QStringLiteral("yil"), QStringLiteral("none")), "none");
    EXPECT_TRUE(r.rememberedServers().isEmpty());
}

TEST_F(SettingsTest, ColoursFallBackWhenMissingOrNotANumber)
{
    EXPECT_EQ(settings.formRenk(), 16448250);
    EXPECT_EQ(settings.aktifRenk(), 15329769);

    // The whole text must be an integer. 12x and 1.5 start with digits, so a reader that stopped
    // at the first wrong character would give 12 and 1 instead of the defaults.
    for (const char* bad : {"abc", "", "12x", "1.5"}) {
        settings.regWriteString(QStringLiteral("\\SOFTWARE\\DARVO"), QStringLiteral("FormRenk"), QString::fromLatin1(bad));
        settings.regWriteString(QStringLiteral("\\SOFTWARE\\DARVO"), QStringLiteral("AktifRenk"), QString::fromLatin1(bad));
        EXPECT_EQ(reader().formRenk(), 16448250) << '"' << bad << '"';
        EXPECT_EQ(reader().aktifRenk(), 15329769) << '"' << bad << '"';
    }
    settings.regWriteString(QStringLiteral("\\SOFTWARE\\DARVO"), QStringLiteral("FormRenk"), QStringLiteral("255"));
    EXPECT_EQ(reader().formRenk(), 255);
}

TEST_F(SettingsTest, RemembersAtMostTwoServers)
{
    // The first server keeps slot 1; each later one takes slot 2.
    const struct {
        const char* remembered;
        QStringList expected;
    } steps[] = {
        {"server1:", {"server1:"}},
        {"server1:", {"server1:"}},
        {"server2:", {"server1:", "server2:"}},
        {"server2:", {"server1:", "server2:"}},
        {"server3:", {"server1:", "server3:"}},
        {"server1:", {"server1:", "server3:"}},
        {"", {"server1:"}},
    };
    // The steps build on each other in one store, so their order matters: server3: replaces
    // server2: in slot 2, server1: then changes nothing, and the empty name empties slot 2,
    // leaving server1: alone.
    for (const auto& step : steps) {
        settings.rememberServer(QString::fromLatin1(step.remembered));
        EXPECT_EQ(reader().rememberedServers(), step.expected) << "after " << step.remembered;
    }
}

TEST_F(SettingsTest, DefaultSetupIsProposedUntilOneIsSaved)
{
    // The date is passed in to fix the proposed year: a day in 2026 gives yil 2026. Without an
    // argument today's year is used.
    const DefaultSetup proposal = reader().loadDefaultSetup(QDate(2026, 3, 5));
    EXPECT_EQ(proposal.dataYol, "Darvo/Orlavex/Data");
    EXPECT_EQ(proposal.surucu, Settings::standardDataBase());
    EXPECT_EQ(proposal.server, "LocalHost");
    EXPECT_EQ(proposal.yil, "2026");
    EXPECT_EQ(reader().loadDefaultSetup().yil, QString::number(QDate::currentDate().year()));

    const DefaultSetup saved{QStringLiteral("Muh\\Data"), QStringLiteral("D"), QStringLiteral("server1"),
                             QStringLiteral("2018")};
    settings.saveDefaultSetup(saved);
    EXPECT_EQ(reader().loadDefaultSetup(QDate(2026, 3, 5)), saved);

    // Without a data path the saved setup counts as missing.
    settings.saveDefaultSetup({QString(), QStringLiteral("D"), QStringLiteral("server1"), QStringLiteral("2018")});
    // The proposal comes back whole: server is LocalHost again, not the server1 saved beside the
    // empty path.
    EXPECT_EQ(reader().loadDefaultSetup(QDate(2026, 3, 5)), proposal);
}

TEST_F(SettingsTest, PasswordsAreSettingsAndSysdbasIsRemoved)
{
    EXPECT_EQ(reader().programUserPassword(), "");
    EXPECT_EQ(reader().serviceUserPassword(), "PILUN");
    settings.setProgramUserPassword(QStringLiteral("yeni şifre"));
    EXPECT_EQ(reader().programUserPassword(), "yeni şifre");
    // SYSDBA's password, which earlier versions kept, is found and removed.
    EXPECT_EQ(reader().keptServerPassword(), std::nullopt);
    // Planted through the generic write. Before it the answer is nullopt, meaning that there is no
    // such entry, which is not the same as an empty text.
    settings.regWriteString(QString::fromLatin1(Settings::ProgramKey), QStringLiteral("ServerPassword"),
                            QStringLiteral("eski"));
    EXPECT_EQ(reader().keptServerPassword(), QStringLiteral("eski"));
    settings.forgetServerPassword();
    EXPECT_EQ(reader().keptServerPassword(), std::nullopt);
    EXPECT_EQ(reader().programUserPassword(), "yeni şifre");
    // Stored empty is a value of its own, not the default.
    settings.setServiceUserPassword(QString());
    EXPECT_EQ(reader().serviceUserPassword(), "");
    // The file that holds them is for its owner only, from its first value on.
    const QFile::Permissions p = QFile::permissions(settings.registryFile());
    EXPECT_TRUE(p & QFile::ReadOwner);
    EXPECT_FALSE(p & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther));
}

TEST(SettingsFolder, FollowsTheEnvironment)
{
    // qgetenv gives an empty array both for an unset variable and for an empty one, so whether it
    // was set is asked separately and decides whether it is put back below.
    const QByteArray old = qgetenv("DARVO_CONFIG_DIR");
    const bool had = qEnvironmentVariableIsSet("DARVO_CONFIG_DIR");
    qputenv("DARVO_CONFIG_DIR", "/tmp/darvo-config-test");
    EXPECT_EQ(Settings::defaultConfigDir(), "/tmp/darvo-config-test");
    EXPECT_EQ(Settings().iniFile(), "/tmp/darvo-config-test/Darvo.ini");
    qunsetenv("DARVO_CONFIG_DIR");
    EXPECT_TRUE(Settings::defaultConfigDir().endsWith(QStringLiteral("/Darvo")));
    if (had)
        qputenv("DARVO_CONFIG_DIR", old);
}
