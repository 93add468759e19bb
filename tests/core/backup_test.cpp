#include "core/Backup.h"
#include "db/Connection.h"
#include "core/FirmDatabase.h"

#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace darvo;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(data), data.size());
}

class BackupTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // The folder holds exactly these names: no temporary leftovers.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }
};

} // namespace

TEST_F(BackupTest, RoundTripIsByteIdenticalAndTheStreamIsZlibAtLevelNine)
{
    // Larger than one buffer, part noise and part repetition.
    QByteArray data;
    QRandomGenerator rng(42);
    for (int i = 0; i < 600 * 1024; ++i)
        data.append(char(rng.bounded(256)));
    data.append(QByteArray(2 * 1024 * 1024, 'x'));
    writeAll(path("kaynak.gdb"), data);

    ASSERT_EQ(CompressFile(path("kaynak.gdb"), path("yedek.zip")), BackupDone);
    const QByteArray packed = readAll(path("yedek.zip"));
    ASSERT_GE(packed.size(), 2);
    EXPECT_EQ(quint8(packed[0]), 0x78);
    EXPECT_EQ(quint8(packed[1]), 0xDA);
    EXPECT_LT(packed.size(), data.size());

    ASSERT_EQ(DecompressFile(path("yedek.zip"), path("geri.gdb")), BackupDone);
    EXPECT_EQ(readAll(path("geri.gdb")), data);

    // An empty file is a valid backup too.
    writeAll(path("bos.gdb"), {});
    ASSERT_EQ(CompressFile(path("bos.gdb"), path("bos.zip")), BackupDone);
    ASSERT_EQ(DecompressFile(path("bos.zip"), path("bos2.gdb")), BackupDone);
    EXPECT_TRUE(readAll(path("bos2.gdb")).isEmpty());
    EXPECT_EQ(files(), (QStringList{"bos.gdb", "bos.zip", "bos2.gdb", "geri.gdb", "kaynak.gdb", "yedek.zip"}));
}

TEST_F(BackupTest, BadInputsGiveTheirCodesAndLeaveTheTargetAsItWas)
{
    QByteArray data;
    for (int i = 0; i < 200000; ++i)
        data.append(char('a' + i % 23));
    writeAll(path("kaynak.gdb"), data);
    ASSERT_EQ(CompressFile(path("kaynak.gdb"), path("iyi.zip")), BackupDone);
    const QByteArray good = readAll(path("iyi.zip"));

    QByteArray damaged = good;
    damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x55);
    QByteArray badChecksum = good;
    badChecksum[badChecksum.size() - 1] = char(badChecksum[badChecksum.size() - 1] ^ 0x01);
    const struct {
        const char* what;
        QByteArray input;
    } cases[] = {
        {"not a zlib stream", QByteArray("PK\x03\x04 this is a real zip, not ours")},
        {"cut short", good.left(good.size() / 2)},
        {"only the header", good.left(2)},
        {"a byte changed", damaged},
        {"checksum wrong", badChecksum},
        {"something after the stream", good + QByteArray("fazla")},
        {"empty file", QByteArray()},
    };
    const QByteArray previous("eski ve sağlam veritabanı");
    for (const auto& c : cases) {
        writeAll(path("girdi.zip"), c.input);
        writeAll(path("hedef.gdb"), previous);
        EXPECT_EQ(DecompressFile(path("girdi.zip"), path("hedef.gdb")), BackupCopyFailed) << c.what;
        EXPECT_EQ(readAll(path("hedef.gdb")), previous) << c.what;
        EXPECT_EQ(files(), (QStringList{"girdi.zip", "hedef.gdb", "iyi.zip", "kaynak.gdb"})) << c.what;
    }

    // Nothing to read: code 1 and no target at all.
    EXPECT_EQ(CompressFile(path("yok.gdb"), path("yok.zip")), BackupSourceNotOpened);
    EXPECT_EQ(DecompressFile(path("yok.zip"), path("yok.gdb")), BackupSourceNotOpened);
    EXPECT_FALSE(QFile::exists(path("yok.zip")));
    EXPECT_FALSE(QFile::exists(path("yok.gdb")));
    // Nowhere to write: code 2.
    EXPECT_EQ(CompressFile(path("kaynak.gdb"), path("klasor-yok/yedek.zip")), BackupTargetNotCreated);
    EXPECT_EQ(DecompressFile(path("iyi.zip"), path("klasor-yok/geri.gdb")), BackupTargetNotCreated);
    EXPECT_FALSE(backupResultText(BackupCopyFailed).isEmpty());
}

TEST(BackupOfAFirm, RestoredDatabaseOpensAndPassesFullValidation)
{
    test::ensureApplication();
    QTemporaryDir dir;
    const QString firm = prepareDataFolder(dir.path(), QStringLiteral("2025"), QStringLiteral("ACME.GDB"));
    const QString zip = dir.filePath(QStringLiteral("05032025ACME.GDB.zip"));
    const QString restored = dir.filePath(QStringLiteral("05032025ACME.GDB"));
    ASSERT_EQ(CompressFile(firm, zip), BackupDone);
    ASSERT_EQ(DecompressFile(zip, restored), BackupDone);

    QProcess gfix;
    gfix.setProcessChannelMode(QProcess::MergedChannels);
    gfix.start(QStringLiteral("gfix"), {QStringLiteral("-v"), QStringLiteral("-full"), QStringLiteral("-user"),
                                        QStringLiteral("SYSDBA"), restored});
    ASSERT_TRUE(gfix.waitForFinished(120000));
    const QString out = QString::fromLocal8Bit(gfix.readAll());
    EXPECT_EQ(gfix.exitCode(), 0) << out.toStdString();
    EXPECT_FALSE(out.contains(QLatin1String("error"), Qt::CaseInsensitive)) << out.toStdString();

    ConnectionParams p;
    p.databasePath = restored;
    {
        QSqlQuery q(Connection::open(QStringLiteral("backup-restored"), p));
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM FIRMA")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
    }
    Connection::close(QStringLiteral("backup-restored"));
}
