#pragma once
// A report as its area registers it: the window its criteria are asked in,
// the criteria, and how the chosen values become the print-out. No widget
// here: the criteria window (ui/CriteriaDialog.h) is made from this, and the
// rules and their tests build the print-out without one.

#include "report/Criteria.h"
#include "report/Report.h"

#include <QList>
#include <QSqlDatabase>

#include <functional>

namespace darvo {

// What makes the print-out of the chosen values: the query, then the
// print-out of what it returned.
using ReportBuild = std::function<report::Report(const QSqlDatabase& db, const report::Criteria& chosen)>;

// A registered report: its window, its criteria and how it is made.
struct ReportDefinition {
    report::CriteriaForm form;
    QList<report::Criterion> criteria;
    ReportBuild build;
};

// Joins a query of an area's rules (chosen values to the report's source)
// and its print-out (the source to a report).
template <class Source>
ReportDefinition reportDefinition(report::CriteriaForm form, QList<report::Criterion> criteria,
                      std::function<Source(const QSqlDatabase&, const report::Criteria&)> query,
                      std::function<report::Report(const QSqlDatabase&, const Source&)> print)
{
    return {std::move(form), std::move(criteria),
            [query = std::move(query), print = std::move(print)](const QSqlDatabase& db, const report::Criteria& c) {
                return print(db, query(db, c));
            }};
}

} // namespace darvo
