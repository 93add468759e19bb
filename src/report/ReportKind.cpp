#include "report/ReportKind.h"

namespace darvo::report {

void openKind(Dataset& ds, const ReportKind& kind, const SqlKosulu& kosul)
{
    ds.close();
    ds.clearParams();
    ds.setReadOnly(true);
    ds.setSql(kind.statement + kosul.whereIle() + kind.tail);
    kosul.bagla(ds);
    ds.open();
}

Report printKind(const ReportKind& kind, const FirmaBasligi& firma, const Dataset& rows)
{
    Report r;
    r.page = kind.page;
    r.main.source = TableSource::fromDataset(rows);
    r.title = kind.title;
    addFirmHeader(r, firma, r.title);
    addColumns(r, kind.columns, kind.totals);
    if (kind.finish)
        kind.finish(r, kind);
    return r;
}

} // namespace darvo::report
