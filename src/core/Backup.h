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
};

BackupResult CompressFile(const QString& sourcePath, const QString& targetPath);
// Expands a backup. A stream that is damaged, cut short or followed by
// anything else is BackupCopyFailed.
BackupResult DecompressFile(const QString& sourcePath, const QString& targetPath);

// The text shown for a result (empty for BackupDone).
QString backupResultText(BackupResult result);

} // namespace darvo
