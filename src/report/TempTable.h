#pragma once
// The report work table TEMP, as the reports fill it: TempTemizle empties the
// connection's rows, TempYaz appends one line of the ten text columns ALAN1
// to ALAN10, each cut to its first 40 characters (an empty text for a column
// not used). A report that needs the number columns, ALAN21 or ALAN22 writes
// its rows itself. The values travel bound, so a quote in a name is just a
// quote. Both throw DatabaseError when the engine refuses. The print-out
// reads the lines back with TableSource::fromTemp (ReportSource.h).

#include <QSqlDatabase>
#include <QString>

#include <array>

namespace darvo::report {

void TempTemizle(const QSqlDatabase& db);
void TempYaz(const QSqlDatabase& db, const std::array<QString, 10>& alanlar);

} // namespace darvo::report
