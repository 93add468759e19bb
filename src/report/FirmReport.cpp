#include "report/FirmReport.h"

namespace darvo::report {

Report firmReport(const FirmaBasligi& firm, const QString& title, SourcePtr rows, bool landscape,
                  const FirmHeaderOptions& options)
{
    Report r;
    r.page = PageSetup::a4(landscape);
    addFirmHeader(r, firm, title, options);
    r.main.source = std::move(rows);
    return r;
}

double summaryRule(Report& report)
{
    Band& s = report.summary;
    const double y = s.height;
    s.line(0, y + 0.5, report.page.contentWidth());
    return y;
}

} // namespace darvo::report
