#pragma once
// How a print-out writes a value: the number patterns the layouts are
// written with (",0.00", ",0.00##", "###,###,##0.##", ",0 'Gün'") and the
// program's fixed date format.
//
// A pattern is read the way the layouts have always been written:
//   0       a digit that is always printed
//   #       a digit printed only when it is significant
//   .       the decimal point; the 0s and #s after it bound the decimals
//   ,       anywhere before the point: group thousands with ","
//   'x' "x" literal text; any other character is literal too
//   ;       up to three sections: positive;negative;zero. A negative value
//           printed through the second section loses its minus sign.
// Rounding is half away from zero, on the exact decimal value.

#include "db/Decimal.h"

#include <QString>
#include <QVariant>

namespace darvo::report {

QString formatNumber(const Decimal& value, const QString& pattern);

// The print-outs' patterns for a quantity (as stored, its decimals kept:
// "1,250.5") and a unit price (at least two decimals, up to six).
inline QString quantityPattern() { return QStringLiteral(",0.####"); }
inline QString unitPricePattern() { return QStringLiteral(",0.00####"); }

// A date pattern in the layouts' letters (dd, mm months, yyyy, hh, nn
// minutes, ss). Empty: the program's short date, with the time only when
// it is not midnight.
QString formatDateTime(const QDateTime& value, const QString& pattern = QString());

// Any value as a print-out shows it: numbers through the pattern (a plain
// exact text without one), dates and times through the date pattern, text
// as it is, NULL as nothing. A text that is a number (the driver's NUMERIC
// values) takes a number pattern too.
QString formatValue(const QVariant& value, const QString& pattern = QString());

// True for the variant types a print-out treats as numbers (Decimal,
// integers, floating point).
bool isNumeric(const QVariant& value);
// Decimal of a numeric variant; a double becomes its shortest exact text.
Decimal toDecimal(const QVariant& value);

} // namespace darvo::report

namespace darvo::report {
// The same pattern in a spreadsheet's number-format letters ("#,##0.00").
QString spreadsheetNumberFormat(const QString& pattern);
} // namespace darvo::report
