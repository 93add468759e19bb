#pragma once
// Names of the firm's server-side backup files: the firm file's name up to
// its first dot, two blanks, the day as dd_mm_yyyy with a trailing blank,
// and ".gbk" ("FIRMA  05_03_2025 .gbk" for FIRMA.GDB on 5 March 2025), in
// the working year's folder beside the firm file.

#include <QDate>
#include <QString>

namespace darvo::admin {

// The backup file's name (no folder) for `firmaDosyasi` (a bare file name,
// "FIRMA.GDB") on `gun`.
QString yedekDosyaAdi(const QString& firmaDosyasi, const QDate& gun);

} // namespace darvo::admin
