#pragma once
// The compressed copy of a firm database: one zlib stream (header, deflate
// data at the highest level, Adler-32) of the whole file and nothing else.
// Callers name it "*.zip", but it is no zip archive; the database's name
// lives only in the backup's own file name.
//
// Both directions stream the file through fixed buffers, so a database of
// any size passes without being held in memory. The target appears under its
// name only when the whole stream has been written and checked: a failure
// leaves whatever was there before (or nothing), never a partial file.

#include <QString>
#include <QtGlobal>

namespace darvo {

// The result codes the exit backup, the manual backup and the restore act on.
enum BackupResult : quint8 {
    BackupDone = 0,
    BackupSourceNotOpened = 1,  // the source file could not be opened
    BackupTargetNotCreated = 2, // the target file could not be created
    BackupCodecNotReady = 3,    // the compressor or decompressor could not be set up
    BackupCopyFailed = 4,       // reading, writing or the stream failed part-way
    BackupNotADatabase = 5,     // the expanded stream is no Firebird database
    BackupTooLarge = 6,         // it expands past what the target folder can take
};

BackupResult CompressFile(const QString& sourcePath, const QString& targetPath);
// Expands a backup. A stream that is damaged, cut short or followed by
// anything else is BackupCopyFailed. What it expands to must be a Firebird
// database of this engine's on-disk structure: its first page the header
// page, a whole number of pages in all (BackupNotADatabase otherwise). It
// may grow to no more than `maxOutputBytes`; without one, to
// restoreOutputLimit() (BackupTooLarge past that, stopped when the limit is
// passed, so a small stream that would fill the disk never does).
BackupResult DecompressFile(const QString& sourcePath, const QString& targetPath);
BackupResult DecompressFile(const QString& sourcePath, const QString& targetPath, qint64 maxOutputBytes);

// What a restore of `compressedBytes` may expand to in `targetFolder`: no
// more than the folder's free space (less a reserve), nor more than
// MaxExpansionRatio times the compressed size (database files compress about
// twentyfold; far more is a stream made to expand), though always
// MinExpansionAllowance for small backups.
constexpr qint64 MaxExpansionRatio = 200;
constexpr qint64 MinExpansionAllowance = qint64(64) * 1024 * 1024;
qint64 restoreOutputLimit(qint64 compressedBytes, const QString& targetFolder);

// The text shown for a result (empty for BackupDone).
QString backupResultText(BackupResult result);

} // namespace darvo
