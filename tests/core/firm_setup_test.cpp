#include "core/Backup.h"
#include "core/DataFolder.h"
#include "core/FirmSetup.h"
#include "core/Settings.h"

#include "db/Connection.h"

#include "support/FirmFolder.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zlib.h>

using namespace darvo;
using darvo::test::FirmFolder;

namespace {

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The application users of the firm database at `path`.
QStringList usersOf(const QString& path)
{
    ConnectionParams p;
    p.databasePath = path;
    QStringList users;
    {
        QSqlQuery q = runQuery(Connection::open(QStringLiteral("firm-setup-users"), p),
                               QStringLiteral("SELECT USERNAME FROM USERS ORDER BY 1"));
        while (q.next())
            users << q.value(0).toString();
    }
    Connection::close(QStringLiteral("firm-setup-users"));
    return users;
}

// A firm ACME.GDB of 2024 whose one user is ALI, the firm window's rules
// over it, and a folder for backups and what they restore.
struct RestoreBench {
    FirmFolder folder{"2024"};
    FirmSetup setup{folder.settings()};
    QTemporaryDir backups;

    RestoreBench() { folder.addUser(QStringLiteral("ACME.GDB"), QStringLiteral("ALI"), QStringLiteral("x")); }
};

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

// The firm is copied while another workstation has it open: the copy is a
// database of its own with everything committed, and the firm is left
// unlocked.
TEST(FirmSetupFirms, CopiesNeverReplaceAFirm)
{
    FirmFolder folder("2024");
    folder.addUser(QStringLiteral("ACME.GDB"), QStringLiteral("ALİ"), QStringLiteral("x"));
    FirmSetup setup(folder.settings());
    const QString other = QStringLiteral("firm-copy-other-workstation");
    FirmSetup::Outcome copy;
    {
        ConnectionParams p;
        p.databasePath = folder.firmPath();
        QSqlDatabase db = Connection::open(other, p);
        copy = setup.copyFirm("ACME.GDB", "KOPYA");
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT MON$BACKUP_STATE FROM MON$DATABASE")) && q.next());
        EXPECT_EQ(q.value(0).toInt(), 0) << "the firm is left locked";
    }
    Connection::close(other);
    ASSERT_TRUE(copy.ok) << copy.message.toStdString();
    EXPECT_FALSE(QFile::exists(folder.firmPath() + QStringLiteral(".delta")));
    EXPECT_EQ(usersOf(copy.path), usersOf(folder.firmPath()));
    EXPECT_TRUE(usersOf(copy.path).contains(QStringLiteral("ALİ")));
    {
        ConnectionParams p;
        p.databasePath = copy.path;
        QSqlQuery q = runQuery(Connection::open(other, p), QStringLiteral("SELECT MON$BACKUP_STATE FROM MON$DATABASE"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 0) << "the copy still carries the lock mark";
    }
    Connection::close(other);
    EXPECT_EQ(setup.firms(), (QStringList{"ACME.GDB", "KOPYA.GDB"}));

    EXPECT_EQ(setup.copyFirm("ACME.GDB", "KOPYA").message, "Bu Firma Daha Önce Tanımlanmış");
    EXPECT_EQ(setup.copyFirm("SYS_DARVO.gdb", "X").message,
              "Bu Firma Sistem Dosyasıdır Lütfen Farklı Bir Firma Seçin");
    EXPECT_FALSE(setup.copyFirm("YOK.GDB", "Y").ok);
    EXPECT_EQ(QDir(DataFolder(folder.root()).yearFolder("2024")).entryList(QDir::Files).size(), 2)
        << "no partial copy left";
}

// Every restore input either replaces the target with a sound database or
// leaves it byte for byte as it was, saying why.
TEST(FirmSetupFirms, RestoreReplacesTheTargetOnlyWithASoundDatabase)
{
    RestoreBench bench;
    auto& [folder, setup, backups] = bench;
    const QString zip = backups.filePath("05032025ACME.GDB.zip");
    const QString target = backups.filePath("05032025ACME.GDB");
    EXPECT_EQ(FirmSetup::restoreTargetFor(zip), target);
    EXPECT_EQ(FirmSetup::restoreTargetFor("/x/y.zip"), "/x/y");
    ASSERT_EQ(CompressFile(folder.firmPath(), backups.filePath("iyi.zip")), BackupDone);
    const QByteArray good = contents(backups.filePath("iyi.zip"));

    // Something else is there first: another firm's database.
    ASSERT_TRUE(QFile::copy(folder.addFirm(QStringLiteral("BETA.GDB"), QStringLiteral("2024")), target));

    auto deflated = [](const QByteArray& plain) {
        QByteArray z(int(compressBound(uLong(plain.size()))), '\0');
        uLongf size = uLongf(z.size());
        compress2(reinterpret_cast<Bytef*>(z.data()), &size, reinterpret_cast<const Bytef*>(plain.constData()),
                  uLong(plain.size()), 9);
        return z.left(int(size));
    };
    // A database's first page followed by nothing but zeros: a few hundred
    // kilobytes that would grow past anything a restore allows.
    QByteArray bomb = contents(folder.firmPath()).left(8192);
    bomb.append(QByteArray(int(MinExpansionAllowance + 8 * 1024 * 1024), '\0'));
    const QByteArray bombZip = deflated(bomb);
    bomb.clear();
    // The firm with some of its pages overwritten: a database on its face.
    QByteArray damaged = contents(folder.firmPath());
    for (qsizetype off = 8192 * 40; off + 356 < damaged.size(); off += 8192 * 7)
        damaged.replace(off + 100, 256, QByteArray(256, char(0xA5)));

    const struct {
        const char* what;
        QByteArray backup;
        bool replaces;
        QString told; // part of the message
    } cases[] = {
        {"a good backup", good, true, QStringLiteral("Yedek geri yüklendi")},
        {"cut short", good.left(good.size() / 2), false, backupResultText(BackupCopyFailed)},
        {"a text file", QByteArray("Bu bir yedek değil, düz metin.\n").repeated(1000), false,
         backupResultText(BackupCopyFailed)},
        {"expanding past the limit", bombZip, false, backupResultText(BackupTooLarge)},
        {"a stream that is no database", deflated(QByteArray("düz metin\n").repeated(100000)), false,
         backupResultText(BackupNotADatabase)},
        {"a damaged database", deflated(damaged), false, QStringLiteral("sağlam değil")},
    };
    for (const auto& c : cases) {
        QFile f(zip);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(c.backup), c.backup.size());
        f.close();
        const QByteArray before = contents(target);
        const FirmSetup::Outcome result = setup.restoreBackup(zip);
        EXPECT_EQ(result.ok, c.replaces) << c.what << ": " << result.message.toStdString();
        EXPECT_TRUE(result.message.contains(c.told)) << c.what << ": " << result.message.toStdString();
        if (c.replaces) {
            // The firm of the backup now, its user with it (opening it for
            // the check wrote its header, so bytes are not compared).
            EXPECT_EQ(result.path, target);
            EXPECT_EQ(usersOf(target), QStringList{"ALI"}) << c.what;
            // What it replaced is kept beside it, as it was, and named.
            const QStringList aside = QDir(backups.path()).entryList({"05032025ACME.GDB.eski-*"}, QDir::Files);
            ASSERT_EQ(aside.size(), 1) << c.what;
            EXPECT_TRUE(contents(backups.filePath(aside[0])) == before) << c.what;
            EXPECT_TRUE(result.message.contains(backups.filePath(aside[0]))) << result.message.toStdString();
            QFile::remove(backups.filePath(aside[0]));
        } else {
            EXPECT_EQ(result.title, "Hata") << c.what;
            EXPECT_TRUE(contents(target) == before) << c.what << ": the target changed";
        }
        // Nothing half-made is left beside it.
        EXPECT_EQ(QDir(backups.path()).entryList(QDir::Files),
                  (QStringList{"05032025ACME.GDB", "05032025ACME.GDB.zip", "iyi.zip"}))
            << c.what;
    }

    // A database somebody has open is not replaced, however good the backup:
    // BETA's backup leaves the ACME restored above where it is.
    QFile::remove(zip);
    ASSERT_EQ(CompressFile(folder.firmPath(QStringLiteral("BETA.GDB")), zip), BackupDone);
    ConnectionParams p;
    p.databasePath = target;
    Connection::open(QStringLiteral("restore-target-user"), p);
    const FirmSetup::Outcome busy = setup.restoreBackup(zip);
    Connection::close(QStringLiteral("restore-target-user"));
    EXPECT_FALSE(busy.ok);
    EXPECT_EQ(busy.title, "Uyarı");
    EXPECT_TRUE(busy.message.contains(QStringLiteral("kullanımda"))) << busy.message.toStdString();
    EXPECT_EQ(usersOf(target), QStringList{"ALI"});
    // Once nobody has it open, the same backup replaces it.
    EXPECT_TRUE(setup.restoreBackup(zip).ok);
    EXPECT_EQ(usersOf(target), QStringList());
}

// Whether a database is in use is told by its file's lock, not by opening
// it: a damaged file nobody has open gives way to a good backup, and is kept
// aside with its bytes rather than lost.
TEST(FirmSetupFirms, AGoodBackupReplacesADamagedFileAndKeepsItAside)
{
    RestoreBench bench;
    auto& [folder, setup, backups] = bench;
    const QString zip = backups.filePath("ACME.GDB.zip");
    const QString target = backups.filePath("ACME.GDB");
    ASSERT_EQ(CompressFile(folder.firmPath(), zip), BackupDone);
    QByteArray garbage;
    for (int i = 0; i < 64 * 1024; ++i)
        garbage.append(char((i * 7919 + 13) % 251));
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(garbage), garbage.size());
    }

    const FirmSetup::Outcome result = setup.restoreBackup(zip);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(usersOf(target), QStringList{"ALI"});
    const QStringList aside = QDir(backups.path()).entryList({"ACME.GDB.eski-*"}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(contents(backups.filePath(aside[0])) == garbage) << "the damaged file keeps its bytes";
    EXPECT_EQ(result.title, "Bilgilendirme");
    EXPECT_TRUE(result.message.contains(backups.filePath(aside[0]))) << result.message.toStdString();
}
