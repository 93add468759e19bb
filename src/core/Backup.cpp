/*
 * Compresses a file into a single zlib stream and expands such a stream back, checking on the way
 * that the result looks like a database. Both directions open source, target and codec through one
 * helper, pump the data through two buffers and hand a verdict to finishBackup(), which alone
 * commits the target. Compression feeds deflate until the source ends. Expansion passes each piece
 * of output through a lambda that counts it, checks the header and writes it, so a bad stream
 * stops early. The output limit comes from the caller or from restoreOutputLimit().
 */
#include "core/Backup.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace darvo {

namespace {

constexpr qint64 CompressChunk = 1024 * 1024;
constexpr qint64 ExpandChunk = 256 * 1024;

// Owns a z_stream and ends it however the routine is left.
class ZStream {
public:
    explicit ZStream(bool deflating) : m_deflating(deflating) {}
    ~ZStream()
    {
        // False when init() was not called or failed; there is then no codec state to end.
        if (!m_ready)
            return;
        if (m_deflating)
            deflateEnd(&z);
        else
            inflateEnd(&z);
    }
    ZStream(const ZStream&) = delete;
    ZStream& operator=(const ZStream&) = delete;

    // Call it once per object: a second call would overwrite a live stream without ending it.
    bool init()
    {
        // Zeroed allocator fields make zlib use its own malloc and free, and inflateInit also
        // looks at the empty input fields.
        z = z_stream{};
        const int rc = m_deflating ? deflateInit(&z, Z_BEST_COMPRESSION) : inflateInit(&z);
        m_ready = rc == Z_OK;
        return m_ready;
    }

    z_stream z{};

private:
    bool m_deflating;
    bool m_ready = false;
};

// Opens the source, the target under its temporary name and the codec.
BackupResult openBackupStreams(QFile& in, QSaveFile& out, ZStream& zs)
{
    // The source comes first, so a missing one is reported before a temporary target is made.
    if (!in.open(QIODevice::ReadOnly))
        return BackupSourceNotOpened;
    if (!out.open(QIODevice::WriteOnly))
        return BackupTargetNotCreated;
    if (!zs.init()) {
        out.cancelWriting();
        return BackupCodecNotReady;
    }
    return BackupDone;
}

// The target takes its name when the copy went well and is dropped when not.
BackupResult finishBackup(QSaveFile& out, BackupResult verdict)
{
    if (verdict != BackupDone) {
        out.cancelWriting();
        return verdict;
    }
    // The commit can still fail, on a late write error or on the rename, and that counts as a
    // failed copy.
    return out.commit() ? BackupDone : BackupCopyFailed;
}

bool writeAll(QSaveFile& out, const unsigned char* data, qint64 size)
{
    // A codec round may yield no bytes, which is no error; a short write is one.
    return size == 0 || out.write(reinterpret_cast<const char*>(data), size) == size;
}

// The start of a Firebird 3 database: the header page (type 1) with its page
// size at byte 16 and its on-disk structure version (ODS 12, with the
// Firebird flag) at byte 18, in the byte order of this machine.
constexpr qint64 HeaderBytes = 20;
constexpr quint16 Ods12 = 0x800C;

// The page size of a database header, 0 when `head` is none.
qint64 databasePageSize(const QByteArray& head)
{
    // The size test must precede the copies below: the last one reads bytes 18 and 19, so 20 bytes
    // are the least that will do.
    if (head.size() < HeaderBytes || head[0] != 1)
        return 0;
    quint16 pageSize = 0;
    quint16 ods = 0;
    // Copied rather than cast, since the byte array promises no alignment for a quint16.
    std::memcpy(&pageSize, head.constData() + 16, sizeof pageSize);
    std::memcpy(&ods, head.constData() + 18, sizeof ods);
    if (ods != Ods12)
        return 0;
    for (const qint64 allowed : {4096, 8192, 16384, 32768}) {
        if (pageSize == allowed)
            return allowed;
    }
    return 0;
}

} // namespace

// A 2.5 MiB source takes three rounds: two full chunks with Z_NO_FLUSH, then 0.5 MiB with
// Z_FINISH. An empty source goes straight to Z_FINISH and gives a valid stream of no data,
// reported as BackupDone.
BackupResult CompressFile(const QString& sourcePath, const QString& targetPath)
{
    QFile in(sourcePath);
    QSaveFile out(targetPath);
    ZStream zs(true);
    if (const BackupResult opened = openBackupStreams(in, out, zs); opened != BackupDone)
        return opened;

    std::vector<unsigned char> inBuf(CompressChunk);
    std::vector<unsigned char> outBuf(CompressChunk);
    bool failed = false;
    int flush = Z_NO_FLUSH;
    while (!failed && flush != Z_FINISH) {
        const qint64 got = in.read(reinterpret_cast<char*>(inBuf.data()), CompressChunk);
        if (got < 0) {
            failed = true;
            break;
        }
        // Z_FINISH must go with the last chunk, or the stream gets no end mark and no checksum. A
        // read of 0 bytes counts as the end too, so the loop cannot spin.
        flush = in.atEnd() || got == 0 ? Z_FINISH : Z_NO_FLUSH;
        zs.z.next_in = inBuf.data();
        zs.z.avail_in = static_cast<uInt>(got);
        int rc = Z_OK;
        // A full output buffer may mean that more is pending, so deflate is called until it leaves
        // room; only then may inBuf be refilled.
        do {
            zs.z.next_out = outBuf.data();
            zs.z.avail_out = static_cast<uInt>(outBuf.size());
            rc = deflate(&zs.z, flush);
            // Z_BUF_ERROR is let through: it only says there was nothing left to do, as when the
            // previous round filled the buffer exactly.
            if (rc == Z_STREAM_ERROR || !writeAll(out, outBuf.data(), qint64(outBuf.size()) - zs.z.avail_out)) {
                failed = true;
                break;
            }
        } while (zs.z.avail_out == 0);
        if (!failed && flush == Z_FINISH && rc != Z_STREAM_END)
            failed = true;
    }
    return finishBackup(out, failed ? BackupCopyFailed : BackupDone);
}

BackupResult DecompressFile(const QString& sourcePath, const QString& targetPath)
{
    const QFileInfo source(sourcePath);
    if (!source.isFile())
        return BackupSourceNotOpened;
    // The free space is asked of the target's folder, because the target itself need not exist
    // yet.
    return DecompressFile(sourcePath, targetPath,
                          restoreOutputLimit(source.size(), QFileInfo(targetPath).absolutePath()));
}

BackupResult DecompressFile(const QString& sourcePath, const QString& targetPath, qint64 maxOutputBytes)
{
    QFile in(sourcePath);
    QSaveFile out(targetPath);
    ZStream zs(false);
    if (const BackupResult opened = openBackupStreams(in, out, zs); opened != BackupDone)
        return opened;

    std::vector<unsigned char> inBuf(ExpandChunk);
    std::vector<unsigned char> outBuf(ExpandChunk);
    QByteArray head;     // the first bytes, until they are known to be a database
    qint64 pageSize = 0; // from the header, once checked
    // Also tested against the page size at the end: with pages of 8192 bytes, 40960 is five pages
    // and passes, while 41000 leaves 40 over and is refused.
    qint64 written = 0;
    BackupResult verdict = BackupDone;
    // Takes one piece of expanded output; false means that verdict holds the reason. The limit is
    // tested before writing, and a total of exactly maxOutputBytes still passes.
    auto take = [&](const unsigned char* data, qint64 size) {
        if (size == 0)
            return true;
        written += size;
        if (written > maxOutputBytes) {
            verdict = BackupTooLarge;
            return false;
        }
        // A page size of 0 doubles as "header not checked yet". Pieces may be short: after one of
        // 12 bytes, the next gives only its first 8 to head.
        if (pageSize == 0) {
            head.append(reinterpret_cast<const char*>(data), std::min<qint64>(size, HeaderBytes - head.size()));
            if (head.size() >= HeaderBytes) {
                pageSize = databasePageSize(head);
                if (pageSize == 0) {
                    verdict = BackupNotADatabase;
                    return false;
                }
            }
        }
        if (!writeAll(out, data, size)) {
            verdict = BackupCopyFailed;
            return false;
        }
        return true;
    };

    bool ended = false;
    while (!ended && verdict == BackupDone) {
        const qint64 got = in.read(reinterpret_cast<char*>(inBuf.data()), ExpandChunk);
        if (got <= 0) {
            // Out of input before the stream said it was complete: cut short.
            verdict = BackupCopyFailed;
            break;
        }
        zs.z.next_in = inBuf.data();
        zs.z.avail_in = static_cast<uInt>(got);
        while (zs.z.avail_in > 0 && !ended) {
            zs.z.next_out = outBuf.data();
            zs.z.avail_out = static_cast<uInt>(outBuf.size());
            const int rc = inflate(&zs.z, Z_NO_FLUSH);
            // Z_BUF_ERROR is no damage, only a lack of input or room. The codes refused here
            // include a failed checksum and a stream that asks for a dictionary.
            if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
                verdict = BackupCopyFailed;
                break;
            }
            // Output is taken before the end is noted, because the call that returns Z_STREAM_END
            // may also deliver the last bytes.
            if (!take(outBuf.data(), qint64(outBuf.size()) - zs.z.avail_out))
                break;
            ended = rc == Z_STREAM_END;
            if (rc == Z_BUF_ERROR && zs.z.avail_out != 0)
                break; // needs more input
        }
        // Anything after the stream's end means this is not one of our backups.
        if (verdict == BackupDone && ended && (zs.z.avail_in > 0 || !in.atEnd()))
            verdict = BackupCopyFailed;
    }
    // A database is a whole number of its pages.
    if (verdict == BackupDone && (pageSize == 0 || written % pageSize != 0))
        verdict = BackupNotADatabase;
    return finishBackup(out, verdict);
}

// With plenty of space, 10 MiB compressed may grow to 2000 MiB, while 100 KiB, about 19.5 MiB by
// ratio, gets the 64 MiB floor. With 500 MiB free the cap is 484 MiB, and the free space overrides
// the floor too.
qint64 restoreOutputLimit(qint64 compressedBytes, const QString& targetFolder)
{
    constexpr qint64 Reserve = qint64(16) * 1024 * 1024;
    const qint64 byRatio = std::max(MinExpansionAllowance, compressedBytes * MaxExpansionRatio);
    const QStorageInfo storage(targetFolder);
    // A limit of 0 makes the first expanded byte end the restore as BackupTooLarge.
    if (!storage.isValid())
        return 0;
    return std::max<qint64>(0, std::min(byRatio, storage.bytesAvailable() - Reserve));
}

QString backupResultText(BackupResult result)
{
    switch (result) {
    case BackupDone:
        return {};
    case BackupSourceNotOpened:
        return QStringLiteral("Kaynak dosya açılamadı.");
    case BackupTargetNotCreated:
        return QStringLiteral("Hedef dosya oluşturulamadı.");
    case BackupCodecNotReady:
        return QStringLiteral("Sıkıştırma başlatılamadı.");
    case BackupCopyFailed:
        return QStringLiteral("Dosya bozuk veya eksik; işlem yarıda kaldı.");
    case BackupNotADatabase:
        return QStringLiteral("Yedeğin içinden bir veritabanı çıkmıyor.");
    case BackupTooLarge:
        return QStringLiteral("Yedek açıldığında hedef klasöre sığmıyor veya olağandışı büyüyor.");
    }
    // Reached only by a value that is none of the enumerators.
    return {};
}

} // namespace darvo
