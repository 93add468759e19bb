#pragma once
// The print-out of a list under the firm's page header, as most of the
// areas' list and statement print-outs begin and end: the A4 page, the
// header with its title, the rows, and the summary opened by a line across
// the page.

#include "report/Report.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace darvo::report {

// The firmReport of Report.h on A4, across the page when `landscape`, its
// main section over `rows`.
Report firmReport(const FirmaBasligi& firm, const QString& title, SourcePtr rows, bool landscape = false,
                  const FirmHeaderOptions& options = {});

// The line across the page under what the summary holds already; returns
// the height it stood at, the summary's texts going 1.5 below it.
double summaryRule(Report& report);

// The left edge of each column as addColumns lays them out with `gap`
// between them, for texts and sums placed under a column.
QList<double> columnLefts(const QList<Column>& columns, double gap);

// A slip's lines as its print-out's rows: `selectFrom` (the columns, and
// the lines' table as `alias` with its joins) kept to the slip `slipKey`
// through the lines' `keyColumn`, in the order they were entered.
SourcePtr slipLineRows(const QSqlDatabase& db, const QString& selectFrom, const QString& alias, qint64 slipKey,
                       const QString& keyColumn = QStringLiteral("LINEINDEX"));

// Each slip's lines under it in a print-out of several slips: a child
// section `name` whose rows are those `lines` holds under the slip's
// `keyField` (none for a slip without lines).
Section slipLinesSection(const QString& name, const QHash<qint64, SourcePtr>& lines, const QString& keyField);

// A column of those lines: its caption over it in bold, its field under it
// as text, as a day, or as an amount to the right.
struct SlipLineColumn {
    enum class Kind { Text, Date, Amount };
    QString caption;
    QString field;
    double x = 0;
    double width = 0;
    Kind kind = Kind::Text;
};

// The lines' caption row ruled off across `width`, and one line a row in
// 8 points under it.
void addSlipLineColumns(Section& lines, const QList<SlipLineColumn>& columns, double width);

// The slip's own total closing its lines: "Toplam Tutar :" and the slip's
// TOPLAMTUTAR, over a rule from `ruleFrom` to the page's `width`.
void addSlipLinesTotal(Section& lines, double ruleFrom, double captionX, double captionWidth, double valueX,
                       double valueWidth, double width);

// A caption in bold and its value beside it, 5 high in 8 points, as the
// head blocks of the slips' print-outs show them: the value a text, a
// field of the band's rows or an expression.
void captioned(Band& band, double x, double y, double captionWidth, const QString& caption, const QString& value,
               double valueWidth);
void captionedField(Band& band, double x, double y, double captionWidth, const QString& caption,
                    const QString& field, double valueWidth);
// Captioned fields one under another, 5 apart from `y`, as the slips'
// head blocks stand in two columns.
struct CaptionedField {
    QString caption;
    QString field;
    double width = 0;
    bool date = false; // printed as the day alone
};
void captionedFields(Band& band, double x, double y, double captionWidth, const QList<CaptionedField>& fields);
void captionedExpr(Band& band, double x, double y, double captionWidth, const QString& caption, Expr value,
                   double valueWidth, const QString& format = QString());

} // namespace darvo::report
