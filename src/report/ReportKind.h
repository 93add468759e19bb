#pragma once
// A list report as a row: its title, its statement, its columns and how it
// sums them. The report's criteria narrow the statement through one bound
// condition (report/Criteria.h: Filter, condition()), so a report that
// offers several lists of the same rows is a table of these rows, and the
// reading and the printing are the same two calls for every one of them.
//
//   const ReportKind liste{"İRSALİYE LİSTESİ",
//       "SELECT ... FROM IRSALIYE I LEFT JOIN ...", " ORDER BY I.TARIH",
//       {col("Tarih", "TARIH", 20), num("Toplam", "GENELTOPLAM", 22).summed()}};
//   openKind(ds, liste, condition(filters, chosen));
//   Report r = printKind(liste, FirmaBasligi::oku(db), ds);

#include "db/Dataset.h"
#include "db/SqlKosulu.h"
#include "report/Report.h"

#include <QList>
#include <QString>

#include <functional>

namespace darvo::report {

struct ReportKind {
    QString title;     // the print-out's title
    QString statement; // SELECT ... FROM ... JOIN ..., without a WHERE
    QString tail;      // " GROUP BY ... ORDER BY ..." after the condition
    QList<Column> columns;
    ColumnOptions totals; // the totals' and the count's captions
    PageSetup page = PageSetup::a4();
    // Lays out what the columns alone do not (totals of its own under the
    // last column ...), after the columns are in.
    std::function<void(Report&, const ReportKind&)> finish;
    // The print-out's own name (the output chooser's, a file's), when it is
    // not the title.
    QString name;
};

// Opens `ds` read-only on the kind's rows narrowed by `kosul`.
void openKind(Dataset& ds, const ReportKind& kind, const SqlKosulu& kosul);
// The rows, printed: the firm's header with the title, the columns and
// their totals.
Report printKind(const ReportKind& kind, const FirmaBasligi& firma, const Dataset& rows);
// The same over rows read otherwise (a statement built per choice, rows
// worked out in the program).
Report printKind(const ReportKind& kind, const FirmaBasligi& firma, SourcePtr rows);
// The kind's rows under `kosul`, printed under `firma`.
Report kindReport(const QSqlDatabase& db, const ReportKind& kind, const SqlKosulu& kosul, const FirmaBasligi& firma);

} // namespace darvo::report
