#include "core/Backup.h"
#include "core/DataFolder.h"
#include "core/FirmSetup.h"
#include "core/Settings.h"

#include "support/FirmFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace darvo;
using darvo::test::FirmFolder;

namespace {

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(FirmSetupPanels, SimplePanelWritesServerFoldersAndRemembersTheServer)
{
    QTemporaryDir config, base;
    Settings settings(config.path());
    FirmSetup setup(settings, QDate(2026, 3, 5));

    // A remote server: its name with a colon, its data folder reached through its share.
    setup.applySimple({"server1", base.path(), "Muh/Data", "2018"});
    EXPECT_EQ(settings.serverName(), "server1:");
    EXPECT_EQ(settings.gdbDirectory(), base.path() + "/Muh/Data");
    EXPECT_EQ(settings.serverDirectory(), "/mnt/server1/Darvo/Orlavex/Data");
    EXPECT_EQ(settings.activeYear(), "2018");
    EXPECT_EQ(settings.rememberedServers(), QStringList{"server1:"});

    // This machine, in any case: no server name, one folder for both.
    for (const char* local : {"localhost", "LocalHost", "LOCALHOST:"}) {
        setup.applySimple({local, base.path(), "Darvo\\Orlavex\\Data", "2026"});
        EXPECT_EQ(settings.serverName(), "") << local;
        EXPECT_EQ(settings.gdbDirectory(), base.path() + "/Darvo/Orlavex/Data") << local;
        EXPECT_EQ(settings.serverDirectory(), settings.gdbDirectory()) << local;
        EXPECT_TRUE(QDir(base.path() + "/Darvo/Orlavex/Data/2026").exists()) << local;
    }

    // A Windows server's drive letter keeps its own path form.
    setup.applySimple({"winsrv:", "D", "Muh\\Data", "2018"});
    EXPECT_EQ(settings.gdbDirectory(), "D:\\Muh\\Data");
    EXPECT_EQ(setup.simple().surucu, "D");
    EXPECT_EQ(setup.simple().dataYol, "Muh\\Data");
    EXPECT_EQ(setup.serverChoices(), (QStringList{"LocalHost", "server1:", "winsrv:"}));

    // The panel shows again what was written.
    setup.applySimple({"LocalHost", base.path(), "Veri", "2026"});
    const FirmSetup::Simple shown = setup.simple();
    EXPECT_EQ(shown.server, "LocalHost");
    EXPECT_EQ(shown.year, "2026");
    EXPECT_EQ(QDir::cleanPath(shown.surucu + "/" + shown.dataYol), base.path() + "/Veri");
    EXPECT_TRUE(FirmSetup::baseFolders().contains(shown.surucu));
}

TEST(FirmSetupPanels, AdvancedPanelAndTheSavedSetup)
{
    QTemporaryDir config, data;
    Settings settings(config.path());
    FirmSetup setup(settings, QDate(2026, 3, 5));
    const QString year = setup.applyAdvanced({" sunucu2 ", "/srv/veri", data.path(), "2024"});
    EXPECT_EQ(settings.serverName(), "sunucu2:");
    EXPECT_EQ(settings.gdbDirectory(), "/srv/veri");
    EXPECT_EQ(year, data.path() + "/2024");
    EXPECT_TRUE(QDir(year).exists());

    // Without a saved setup: the standard proposal of this calendar year.
    const FirmSetup::Simple proposal = setup.loadSavedSetup();
    EXPECT_EQ(proposal.server, "LocalHost");
    EXPECT_EQ(proposal.surucu, Settings::standardDataBase());
    EXPECT_EQ(proposal.dataYol, Settings::StandardDataPath);
    EXPECT_EQ(proposal.year, "2026");
    setup.saveSetup({"server1", "/srv", "Muh/Data", "2019"});
    const FirmSetup::Simple saved = setup.loadSavedSetup();
    EXPECT_EQ(saved.server, "server1");
    EXPECT_EQ(saved.surucu, "/srv");
    EXPECT_EQ(saved.dataYol, "Muh/Data");
    EXPECT_EQ(saved.year, "2019");
}

TEST(FirmSetupFirms, NewFirmsGoToTheCalendarYearAndNamesAreChecked)
{
    FirmFolder folder("2024");
    Settings& settings = folder.settings();
    FirmSetup setup(settings, QDate(2025, 6, 1));

    const FirmSetup::Outcome made = setup.createFirm("ACME2");
    ASSERT_TRUE(made.ok) << made.message.toStdString();
    EXPECT_EQ(made.path, DataFolder(folder.root()).firmPath("2025", "ACME2.GDB"));
    EXPECT_TRUE(QFile::exists(made.path));
    EXPECT_FALSE(QFile::exists(DataFolder(folder.root()).firmPath("2024", "ACME2.GDB")));

    EXPECT_EQ(setup.createFirm("ACME2").message, "Bu Firma Daha Önce Tanımlanmış");
    for (const char* bad : {"", " ", "../DISARI", "a/b", "C:X", "SYS_DARVO"})
        EXPECT_FALSE(setup.createFirm(QString::fromLatin1(bad)).ok) << bad;
    EXPECT_FALSE(QFile::exists(DataFolder(folder.root()).yearFolder("2025") + "/../DISARI.GDB"));

    // Choosing: nothing chosen and the template are refused; a firm becomes the default.
    EXPECT_EQ(setup.choose(QString()).message, "Firma Seçimi Yapınız");
    EXPECT_EQ(setup.choose("sys_darvo.gdb").message, FirmSetup::templateRefusedText());
    EXPECT_EQ(settings.defaultFirm(), "ACME.GDB");
    EXPECT_TRUE(setup.choose("ACME.GDB").ok);
    EXPECT_EQ(setup.firms(), QStringList{"ACME.GDB"});
}

TEST(FirmSetupFirms, CopiesNeverReplaceAFirm)
{
    FirmFolder folder("2024");
    FirmSetup setup(folder.settings());
    const FirmSetup::Outcome copy = setup.copyFirm("ACME.GDB", "KOPYA");
    ASSERT_TRUE(copy.ok) << copy.message.toStdString();
    EXPECT_EQ(contents(copy.path), contents(folder.firmPath()));
    EXPECT_EQ(setup.firms(), (QStringList{"ACME.GDB", "KOPYA.GDB"}));

    EXPECT_EQ(setup.copyFirm("ACME.GDB", "KOPYA").message, "Bu Firma Daha Önce Tanımlanmış");
    EXPECT_EQ(setup.copyFirm("SYS_DARVO.gdb", "X").message,
              "Bu Firma Sistem Dosyasıdır Lütfen Farklı Bir Firma Seçin");
    EXPECT_FALSE(setup.copyFirm("YOK.GDB", "Y").ok);
    EXPECT_EQ(QDir(DataFolder(folder.root()).yearFolder("2024")).entryList(QDir::Files).size(), 2)
        << "no partial copy left";
}

TEST(FirmSetupFirms, RestoreShowsItsResultAndNeverOverwrites)
{
    FirmFolder folder("2024");
    FirmSetup setup(folder.settings());
    QTemporaryDir backups;
    const QString zip = backups.filePath("05032025ACME.GDB.zip");
    ASSERT_EQ(CompressFile(folder.firmPath(), zip), BackupDone);
    EXPECT_EQ(FirmSetup::restoreTargetFor(zip), backups.filePath("05032025ACME.GDB"));
    EXPECT_EQ(FirmSetup::restoreTargetFor("/x/y.zip"), "/x/y");

    const FirmSetup::Outcome restored = setup.restoreBackup(zip);
    ASSERT_TRUE(restored.ok) << restored.message.toStdString();
    EXPECT_EQ(restored.path, backups.filePath("05032025ACME.GDB"));
    EXPECT_TRUE(restored.message.contains(restored.path));
    EXPECT_EQ(contents(restored.path), contents(folder.firmPath()));

    // Once more: the database now there is kept as it is.
    QFile::remove(zip);
    ASSERT_EQ(CompressFile(folder.firmPath(), zip), BackupDone);
    const FirmSetup::Outcome again = setup.restoreBackup(zip);
    EXPECT_FALSE(again.ok);
    EXPECT_FALSE(again.message.isEmpty());

    // A damaged backup: the failure is told and nothing is made.
    const QString bad = backups.filePath("BOZUK.GDB.zip");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contents(zip).left(1000));
    f.close();
    const FirmSetup::Outcome failed = setup.restoreBackup(bad);
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.title, "Hata");
    EXPECT_TRUE(failed.message.contains(backupResultText(BackupCopyFailed)));
    EXPECT_FALSE(QFile::exists(backups.filePath("BOZUK.GDB")));
    EXPECT_EQ(QDir(backups.path()).entryList(QDir::Files).size(), 3);
}
