#include "core/Backup.h"

#include <QFile>
#include <QSaveFile>

#include <zlib.h>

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
        if (!m_ready)
            return;
        if (m_deflating)
            deflateEnd(&z);
        else
            inflateEnd(&z);
    }
    ZStream(const ZStream&) = delete;
    ZStream& operator=(const ZStream&) = delete;

    bool init()
    {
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

bool writeAll(QSaveFile& out, const unsigned char* data, qint64 size)
{
    return size == 0 || out.write(reinterpret_cast<const char*>(data), size) == size;
}

} // namespace

BackupResult CompressFile(const QString& sourcePath, const QString& targetPath)
{
    QFile in(sourcePath);
    if (!in.open(QIODevice::ReadOnly))
        return BackupSourceNotOpened;
    QSaveFile out(targetPath);
    if (!out.open(QIODevice::WriteOnly))
        return BackupTargetNotCreated;
    ZStream zs(true);
    if (!zs.init()) {
        out.cancelWriting();
        return BackupCodecNotReady;
    }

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
        flush = in.atEnd() || got == 0 ? Z_FINISH : Z_NO_FLUSH;
        zs.z.next_in = inBuf.data();
        zs.z.avail_in = static_cast<uInt>(got);
        int rc = Z_OK;
        do {
            zs.z.next_out = outBuf.data();
            zs.z.avail_out = static_cast<uInt>(outBuf.size());
            rc = deflate(&zs.z, flush);
            if (rc == Z_STREAM_ERROR || !writeAll(out, outBuf.data(), qint64(outBuf.size()) - zs.z.avail_out)) {
                failed = true;
                break;
            }
        } while (zs.z.avail_out == 0);
        if (!failed && flush == Z_FINISH && rc != Z_STREAM_END)
            failed = true;
    }
    if (failed) {
        out.cancelWriting();
        return BackupCopyFailed;
    }
    return out.commit() ? BackupDone : BackupCopyFailed;
}

BackupResult DecompressFile(const QString& sourcePath, const QString& targetPath)
{
    QFile in(sourcePath);
    if (!in.open(QIODevice::ReadOnly))
        return BackupSourceNotOpened;
    QSaveFile out(targetPath);
    if (!out.open(QIODevice::WriteOnly))
        return BackupTargetNotCreated;
    ZStream zs(false);
    if (!zs.init()) {
        out.cancelWriting();
        return BackupCodecNotReady;
    }

    std::vector<unsigned char> inBuf(ExpandChunk);
    std::vector<unsigned char> outBuf(ExpandChunk);
    bool ended = false;
    bool failed = false;
    while (!ended && !failed) {
        const qint64 got = in.read(reinterpret_cast<char*>(inBuf.data()), ExpandChunk);
        if (got <= 0) {
            // Out of input before the stream said it was complete: cut short.
            failed = true;
            break;
        }
        zs.z.next_in = inBuf.data();
        zs.z.avail_in = static_cast<uInt>(got);
        while (zs.z.avail_in > 0 && !ended) {
            zs.z.next_out = outBuf.data();
            zs.z.avail_out = static_cast<uInt>(outBuf.size());
            const int rc = inflate(&zs.z, Z_NO_FLUSH);
            if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
                failed = true;
                break;
            }
            if (!writeAll(out, outBuf.data(), qint64(outBuf.size()) - zs.z.avail_out)) {
                failed = true;
                break;
            }
            ended = rc == Z_STREAM_END;
            if (rc == Z_BUF_ERROR && zs.z.avail_out != 0)
                break; // needs more input
        }
        // Anything after the stream's end means this is not one of our backups.
        if (ended && (zs.z.avail_in > 0 || !in.atEnd()))
            failed = true;
    }
    if (failed) {
        out.cancelWriting();
        return BackupCopyFailed;
    }
    return out.commit() ? BackupDone : BackupCopyFailed;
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
    }
    return {};
}

} // namespace darvo
