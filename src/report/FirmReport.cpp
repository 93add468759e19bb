/*
 * Assembles list and slip print-outs from report bands. firmReport sets up the page and its rows.
 * For slips, slipLineRows loads the lines, slipLinesSection ties them to their slip, and
 * addSlipLineColumns and addSlipLinesTotal fill that section's header, detail and footer. The
 * captioned helpers place the head blocks, with positions supplied by the caller.
 */
#include "report/FirmReport.h"

#include "report/ReportSource.h"

namespace darvo::report {

Report firmReport(const FirmaBasligi& firm, const QString& title, SourcePtr rows, bool landscape,
                  const FirmHeaderOptions& options)
{
    // The PageSetup argument selects the overload from Report.h, so this is not a call to itself.
    Report r = firmReport(firm, title, PageSetup::a4(landscape), QString(), options);
    r.main.source = std::move(rows);
    return r;
}

double summaryRule(Report& report)
{
    Band& s = report.summary;
    // The height from before the line is what the caller gets back: with 10 already used, the line
    // stands at 10.5 and 10 is returned.
    const double y = s.height;
    s.line(0, y + 0.5, report.page.contentWidth());
    return y;
}

// The gap follows each column, so widths 20, 30 and 15 with a gap of 2 start at 0, 22 and 54.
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

// selectFrom must end before any WHERE or ORDER BY, as both are appended here, and the aliased
// table needs an INDEXNO column. Alias and key column go into the SQL as text, so they must be
// fixed names from the code; the slip key is bound. The arg call applies to the appended part
// alone, so a percent sign in selectFrom is left untouched.
SourcePtr slipLineRows(const QSqlDatabase& db, const QString& selectFrom, const QString& alias, qint64 slipKey,
                       const QString& keyColumn)
{
    return TableSource::fromSql(db,
                                selectFrom + QStringLiteral(" WHERE %1.%2 = ? ORDER BY %1.INDEXNO").arg(alias, keyColumn),
                                {slipKey});
}

Section slipLinesSection(const QString& name, const QHash<qint64, SourcePtr>& lines, const QString& keyField)
{
    Section s;
    s.name = name;
    // The hash and the field name are captured by value because the function runs later, when the
    // report asks for rows. Lines added to the caller's hash after this call are not seen.
    s.rowsFor = [lines, keyField](const Context& c) -> SourcePtr {
        const SourcePtr l = lines.value(c.field(keyField).toLongLong());
        // A slip missing from the hash yields a null pointer, which is replaced by an empty source
        // so that the section always receives one.
        return l ? l : std::make_shared<TableSource>();
    };
    return s;
}

void addSlipLineColumns(Section& lines, const QList<SlipLineColumn>& columns, double width)
{
    for (const SlipLineColumn& c : columns) {
        // The caption is kept by reference so that the Amount case can move it to the right, over
        // its figures.
        Element& e = lines.header.text(c.x, 0.5, c.width, 5, c.caption).bold().size(8);
        switch (c.kind) {
        case SlipLineColumn::Kind::Text:
            lines.detail.field(c.x, 0, c.width, 4.5, c.field).size(8);
            break;
        case SlipLineColumn::Kind::Date:
            lines.detail.expr(c.x, 0, c.width, 4.5, tarihAlani(c.field)).size(8);
            break;
        case SlipLineColumn::Kind::Amount:
            e.right();
            lines.detail.field(c.x, 0, c.width, 4.5, c.field, QStringLiteral(",0.00")).right().size(8);
            break;
        }
    }
    lines.header.line(0, 6, width);
    // Captions fill 0.5 to 5.5 and the rule is at 6, so the height must stay above 6 to keep the
    // rule inside the band.
    lines.header.height = 6.5;
    lines.detail.height = 4.5;
}

void addSlipLinesTotal(Section& lines, double ruleFrom, double captionX, double captionWidth, double valueX,
                       double valueWidth, double width)
{
    Band& f = lines.footer;
    f.line(ruleFrom, 0.5, width);
    f.text(captionX, 1, captionWidth, 5, QStringLiteral("Toplam Tutar :")).bold().size(8);
    // The total is read from the slip's own record through the FIS dataset, not added up from the
    // lines, so the report has to provide FIS.
    f.field(valueX, 1, valueWidth, 5, QStringLiteral("FIS.TOPLAMTUTAR"), QStringLiteral(",0.00")).right().bold().size(8);
    f.height = 9;
}

void captionedFields(Band& band, double x, double y, double captionWidth, const QList<CaptionedField>& fields)
{
    // y is a local copy: from 10, the fields stand at 10, 15, 20 and so on, and the caller works
    // out where the block ends.
    for (const CaptionedField& f : fields) {
        if (f.date)
            captionedExpr(band, x, y, captionWidth, f.caption, tarihAlani(f.field), f.width);
        else
            captionedField(band, x, y, captionWidth, f.caption, f.field, f.width);
        y += 5;
    }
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
    // The value starts where the caption's width ends: with x 5 and a caption width of 30 it
    // stands at 35.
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
