/*
 * Opens a list report's query and turns its rows into a report; each way of printing ends in the
 * overload that takes a source, so the header, columns and totals are set up in one place.
 */
#include "report/ReportKind.h"

namespace darvo::report {

void openKind(Dataset& ds, const ReportKind& kind, const SqlKosulu& kosul)
{
    kosul.okumayaAc(ds, kind.statement + kosul.whereIle() + kind.tail);
}

Report printKind(const ReportKind& kind, const FirmaBasligi& firma, const Dataset& rows)
{
    return printKind(kind, firma, TableSource::fromDataset(rows));
}

Report printKind(const ReportKind& kind, const FirmaBasligi& firma, SourcePtr rows)
{
    Report r = firmReport(firma, kind.title, kind.page, kind.name);
    r.main.source = std::move(rows);
    addColumns(r, kind.columns, kind.totals);
    if (kind.finish)
        kind.finish(r, kind);
    return r;
}

Report kindReport(const QSqlDatabase& db, const ReportKind& kind, const SqlKosulu& kosul, const FirmaBasligi& firma)
{
    Dataset ds(db);
    openKind(ds, kind, kosul);
    // The rows are copied into the report's source, so it outlives ds.
    return printKind(kind, firma, ds);
}

} // namespace darvo::report
