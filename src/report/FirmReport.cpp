#include "report/FirmReport.h"

#include "report/ReportSource.h"

namespace darvo::report {

Report firmReport(const FirmaBasligi& firm, const QString& title, SourcePtr rows, bool landscape,
                  const FirmHeaderOptions& options)
{
    Report r = firmReport(firm, title, PageSetup::a4(landscape), QString(), options);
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

QList<double> columnLefts(const QList<Column>& columns, double gap)
{
    QList<double> lefts;
    double at = 0;
    for (const Column& c : columns) {
        lefts << at;
        at += c.width + gap;
    }
    return lefts;
}

Section slipLinesSection(const QString& name, const QHash<qint64, SourcePtr>& lines, const QString& keyField)
{
    Section s;
    s.name = name;
    s.rowsFor = [lines, keyField](const Context& c) -> SourcePtr {
        const SourcePtr l = lines.value(c.field(keyField).toLongLong());
        return l ? l : std::make_shared<TableSource>();
    };
    return s;
}

void captioned(Band& band, double x, double y, double captionWidth, const QString& caption, const QString& value,
               double valueWidth)
{
    band.text(x, y, captionWidth, 5, caption).bold().size(8);
    band.text(x + captionWidth, y, valueWidth, 5, value).size(8);
}

void captionedField(Band& band, double x, double y, double captionWidth, const QString& caption,
                    const QString& field, double valueWidth)
{
    band.text(x, y, captionWidth, 5, caption).bold().size(8);
    band.field(x + captionWidth, y, valueWidth, 5, field).size(8);
}

void captionedExpr(Band& band, double x, double y, double captionWidth, const QString& caption, Expr value,
                   double valueWidth, const QString& format)
{
    band.text(x, y, captionWidth, 5, caption).bold().size(8);
    band.expr(x + captionWidth, y, valueWidth, 5, std::move(value), format).size(8);
}

} // namespace darvo::report
