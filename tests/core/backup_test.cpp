/*
 * Tests how a firm database is packed into a zlib stream and restored, from raw bytes up to a file
 * that Firebird itself opens. Most tests write their inputs into a temporary folder, call
 * CompressFile and DecompressFile, and then compare the result code, the bytes of the target and
 * the folder's listing. Since the listing is compared name by name, a leftover or missing file
 * fails a test even when the code returned is right. The bound on the restored size is checked
 * separately against the disk's free space, and the last test takes a real firm database through
 * the whole path.
 */
#include "core/Backup.h"
#include "db/Connection.h"
#include "core/FirmDatabase.h"

#include "support/LedgerChecks.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

using namespace darvo;

namespace {

// Gives an empty array for an empty file and also for one that cannot be opened, so a missing
// target shows up as a mismatch with the expected bytes.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    // The ASSERT macros return from the function they stand in, which is why this helper is void.
    // A failure here ends the helper, not the calling test.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(data), data.size());
}

// What DecompressFile takes for a database: a Firebird 3 header page (type 1,
// page size at 16, ODS 12 at 18) and then whole pages of anything.
QByteArray databaseHeader(quint16 pageSize = 8192)
{
    QByteArray page(pageSize, '\0');
    page[0] = 1;
    // The low byte holds the major version, 12. The copies below use the host's byte order, so on
    // a little-endian machine byte 18 becomes 0x0C and page size 8192 (0x2000) becomes 0x00, 0x20
    // at bytes 16 and 17. The cases that alter single bytes count on this layout.
    const quint16 ods = 0x800C;
    std::memcpy(page.data() + 16, &pageSize, sizeof pageSize);
    std::memcpy(page.data() + 18, &ods, sizeof ods);
    return page;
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
    // Larger than one buffer, part noise and part repetition, in pages.
    QByteArray data = databaseHeader();
    // A fixed seed gives the same noise on every run, so a failure can be repeated.
    QRandomGenerator rng(42);
    for (int i = 0; i < 600 * 1024; ++i)
        data.append(char(rng.bounded(256)));
    // With 8192-byte pages the total is 1 header page, 75 pages of noise and 256 pages of
    // repetition, 332 in all.
    data.append(QByteArray(2 * 1024 * 1024, 'x'));
    // A size that is not a whole number of pages would be refused as no database, so this guards
    // the test's own data when the lengths above are changed.
    ASSERT_EQ(data.size() % 8192, 0);
    writeAll(path("kaynak.gdb"), data);

    ASSERT_EQ(CompressFile(path("kaynak.gdb"), path("yedek.zip")), BackupDone);
    const QByteArray packed = readAll(path("yedek.zip"));
    ASSERT_GE(packed.size(), 2);
    // 0x78 announces deflate with a 32 KB window, and 0xDA is the second byte zlib writes for its
    // highest levels.
    EXPECT_EQ(quint8(packed[0]), 0x78);
    EXPECT_EQ(quint8(packed[1]), 0xDA);
    // Random bytes hardly shrink; the gain comes from the long run of one letter.
    EXPECT_LT(packed.size(), data.size());

    ASSERT_EQ(DecompressFile(path("yedek.zip"), path("geri.gdb")), BackupDone);
    EXPECT_EQ(readAll(path("geri.gdb")), data);

    // Any file compresses; an empty one is no database to restore.
    writeAll(path("bos.gdb"), {});
    ASSERT_EQ(CompressFile(path("bos.gdb"), path("bos.zip")), BackupDone);
    EXPECT_EQ(DecompressFile(path("bos.zip"), path("bos2.gdb")), BackupNotADatabase);
    // bos2.gdb is not in the list: the refused restore must leave no file under its target name.
    EXPECT_EQ(files(), (QStringList{"bos.gdb", "bos.zip", "geri.gdb", "kaynak.gdb", "yedek.zip"}));
}

TEST_F(BackupTest, BadInputsGiveTheirCodesAndLeaveTheTargetAsItWas)
{
    QByteArray data = databaseHeader(4096);
    for (int i = 0; i < 50 * 4096; ++i)
        data.append(char('a' + i % 23));
    writeAll(path("kaynak.gdb"), data);
    ASSERT_EQ(CompressFile(path("kaynak.gdb"), path("iyi.zip")), BackupDone);
    const QByteArray good = readAll(path("iyi.zip"));

    QByteArray damaged = good;
    // XOR with a non-zero value is sure to change the byte, whatever it was.
    damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x55);
    QByteArray badChecksum = good;
    // A zlib stream ends with the Adler-32 of the plain data. Changing its last byte leaves the
    // compressed data intact, so only the final comparison can notice.
    badChecksum[badChecksum.size() - 1] = char(badChecksum[badChecksum.size() - 1] ^ 0x01);
    auto packed = [](const QByteArray& plain) {
        // compressBound gives the worst-case size. compress2 takes that capacity in `size` and
        // puts the real length back there, so the buffer is cut to it at the end.
        QByteArray z(int(compressBound(uLong(plain.size()))), '\0');
        uLongf size = uLongf(z.size());
        compress2(reinterpret_cast<Bytef*>(z.data()), &size, reinterpret_cast<const Bytef*>(plain.constData()),
                  uLong(plain.size()), 9);
        return z.left(int(size));
    };
    QByteArray wrongOds = databaseHeader();
    wrongOds[18] = 0x0B; // ODS 11: an older engine's file
    QByteArray oddPageSize = databaseHeader();
    // The low byte goes from 0x00 to 0x01, turning 0x2000 into 0x2001.
    oddPageSize[16] = 0x01; // 8193
    // The defaults fit the damaged streams; only rows that expect another code or need a smaller
    // limit spell these fields out.
    const struct {
        const char* what;
        QByteArray input;
        BackupResult expected = BackupCopyFailed;
        qint64 limit = MinExpansionAllowance;
    } cases[] = {
        {"not a zlib stream", QByteArray("PK\x03\x04 this is a real zip, not ours")},
        {"cut short", good.left(good.size() / 2)},
        {"only the header", good.left(2)},
        {"a byte changed", damaged},
        {"checksum wrong", badChecksum},
        {"something after the stream", good + QByteArray("fazla")},
        {"empty file", QByteArray()},
        {"a text file, compressed", packed(QByteArray("Bu bir metin dosyasıdır.\n").repeated(5000)), BackupNotADatabase},
        {"a database of another version", packed(wrongOds), BackupNotADatabase},
        {"an odd page size", packed(oddPageSize + QByteArray(8193 * 3, 'x')), BackupNotADatabase},
        {"pages cut in the middle", packed(databaseHeader() + QByteArray(100, 'x')), BackupNotADatabase},
        // Stopped once past the limit; what would come is never written.
        {"expanding past the limit", packed(databaseHeader() + QByteArray(8 * 1024 * 1024, '\0')), BackupTooLarge,
         qint64(1024) * 1024},
    };
    const QByteArray previous("eski ve sağlam veritabanı");
    for (const auto& c : cases) {
        // Both files are written anew for each case, so one case cannot pass or fail because of
        // what the one before it left.
        writeAll(path("girdi.zip"), c.input);
        writeAll(path("hedef.gdb"), previous);
        EXPECT_EQ(DecompressFile(path("girdi.zip"), path("hedef.gdb"), c.limit), c.expected) << c.what;
        // The old database must survive every refusal, including those found only after much of
        // the output has been unpacked.
        EXPECT_EQ(readAll(path("hedef.gdb")), previous) << c.what;
        EXPECT_EQ(files(), (QStringList{"girdi.zip", "hedef.gdb", "iyi.zip", "kaynak.gdb"})) << c.what;
    }

    // Nothing to read: code 1 and no target at all.
    EXPECT_EQ(CompressFile(path("yok.gdb"), path("yok.zip")), BackupSourceNotOpened);
    // yok.zip is missing because the compression just above had no source and created nothing.
    EXPECT_EQ(DecompressFile(path("yok.zip"), path("yok.gdb")), BackupSourceNotOpened);
    EXPECT_FALSE(QFile::exists(path("yok.zip")));
    EXPECT_FALSE(QFile::exists(path("yok.gdb")));
    // Nowhere to write: code 2.
    EXPECT_EQ(CompressFile(path("kaynak.gdb"), path("klasor-yok/yedek.zip")), BackupTargetNotCreated);
    EXPECT_EQ(DecompressFile(path("iyi.zip"), path("klasor-yok/geri.gdb")), BackupTargetNotCreated);
    for (const BackupResult r : {BackupCopyFailed, BackupNotADatabase, BackupTooLarge})
        EXPECT_FALSE(backupResultText(r).isEmpty()) << int(r);
}

TEST(BackupLimits, TheOutputIsBoundByRatioAndFreeSpace)
{
    QTemporaryDir dir;
    // The expected values keep 16 MiB of the free space in reserve. Taking the minimum lets the
    // test hold on a nearly full disk too, where the space and not the allowance decides.
    const qint64 free = QStorageInfo(dir.path()).bytesAvailable();
    // A small backup may always grow to the allowance, a large one by the ratio.
    EXPECT_EQ(restoreOutputLimit(1000, dir.path()), std::min(MinExpansionAllowance, free - 16 * 1024 * 1024));
    const qint64 big = qint64(10) * 1024 * 1024;
    EXPECT_EQ(restoreOutputLimit(big, dir.path()), std::min(big * MaxExpansionRatio, free - 16 * 1024 * 1024));
    // Never more than the folder holds.
    EXPECT_LE(restoreOutputLimit(free, dir.path()), free);
    // A folder that does not exist allows no output: the answer is 0, not a negative number left
    // by subtracting the reserve.
    EXPECT_EQ(restoreOutputLimit(1000, dir.filePath(QStringLiteral("yok/yok"))), 0);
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

    // An empty string is the passing answer; any other text is printed by the failed comparison.
    EXPECT_EQ(test::gfixFullValidation(restored), QString());

    ConnectionParams p;
    p.databasePath = restored;
    {
        // The inner block destroys the query before the connection is closed, because Qt counts a
        // connection as in use while a query still refers to it.
        QSqlQuery q(Connection::open(QStringLiteral("backup-restored"), p));
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM FIRMA")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
    }
    Connection::close(QStringLiteral("backup-restored"));
}
