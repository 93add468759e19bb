#pragma once
// The print-out of a list under the firm's page header, as most of the
// areas' list and statement print-outs begin and end: the A4 page, the
// header with its title, the rows, and the summary opened by a line across
// the page.

#include "report/Report.h"

#include <QString>

namespace darvo::report {

// A4, across the page when `landscape`; the firm's header with `title`; the
// main section over `rows`.
Report firmReport(const FirmaBasligi& firm, const QString& title, SourcePtr rows, bool landscape = false,
                  const FirmHeaderOptions& options = {});

// The line across the page under what the summary holds already; returns
// the height it stood at, the summary's texts going 1.5 below it.
double summaryRule(Report& report);

} // namespace darvo::report
