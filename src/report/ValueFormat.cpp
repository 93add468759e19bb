/*
 * Turns decimal, date and variant values into print-out text under the layouts' patterns, and
 * turns a number pattern into a spreadsheet's. formatValue takes a value of unknown type: it sends
 * numbers, and numeric text that comes with a number pattern, to formatNumber, and dates to
 * formatDateTime. formatNumber cuts the pattern at its semicolons, picks a section by the value's
 * sign and rounded zero, parses it into a FormatSection and renders it. spreadsheetNumberFormat
 * uses the same parser, so both read a section by the same rules. No state is kept between calls.
 */
#include "report/ValueFormat.h"

#include "db/Formats.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace darvo::report {

namespace {

// What parseSection finds in one section, with minDec at most maxDec. The section ",0.00##" gives
// grouping, minInt 1, minDec 2 and maxDec 4.
struct FormatSection {
    QString prefix, suffix;
    bool grouping = false;
    bool sawPoint = false;
    bool digits = false;
    int minInt = 0;
    int minDec = 0;
    int maxDec = 0;
};

// Walks through three states: before the digits, inDigits and afterDigits. Literals met before the
// digits become the prefix and later ones the suffix, and once the digits have ended a further 0,
// #, point or comma is plain text. In ",0 'Gün'" the space ends the digits, so the suffix is "
// Gün".
FormatSection parseSection(const QString& s)
{
    FormatSection out;
    bool inDigits = false, afterDigits = false;
    QChar quote;
    QString literal;
    auto flushLiteral = [&] {
        if (literal.isEmpty())
            return;
        if (afterDigits || inDigits)
            out.suffix += literal;
        else
            out.prefix += literal;
        literal.clear();
    };
    for (const QChar c : s) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                literal += c;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            continue;
        }
        const bool placeholder = c == u'0' || c == u'#';
        if ((placeholder || c == u'.' || c == u',') && !afterDigits) {
            flushLiteral();
            inDigits = true;
            out.digits = out.digits || placeholder;
            if (c == u'.') {
                out.sawPoint = true;
            } else if (c == u',') {
                // A comma after the point is dropped: it neither groups nor prints.
                if (!out.sawPoint)
                    out.grouping = true;
            } else if (out.sawPoint) {
                ++out.maxDec;
                // A 0 makes the places before it mandatory too, so "0.0#0" prints at least three
                // decimals.
                if (c == u'0')
                    out.minDec = out.maxDec;
            } else if (c == u'0') {
                ++out.minInt;
            }
            continue;
        }
        if (inDigits) {
            inDigits = false;
            afterDigits = true;
        }
        literal += c;
    }
    flushLiteral();
    return out;
}

QString render(const Decimal& value, const FormatSection& sec, bool withSign)
{
    if (!sec.digits && !sec.sawPoint)
        return sec.prefix + sec.suffix; // a section of words only ("'yok'")
    const Decimal rounded = value.round(sec.maxDec);
    QString text = rounded.abs().format(sec.maxDec, sec.grouping);
    // The text has maxDec decimals here and just the optional ones may go: 1250.5 under ",0.00##"
    // is "1,250.5000" and loses two zeros to become "1,250.50". The point goes too when no decimal
    // is left.
    if (sec.maxDec > sec.minDec) {
        int keep = text.size() - (sec.maxDec - sec.minDec);
        while (text.size() > keep && text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    QString intPart = text.section(u'.', 0, 0);
    const QString decPart = text.contains(u'.') ? text.mid(text.indexOf(u'.')) : QString();
    // Without a 0 before the point a zero whole part is not printed: 0.5 under "#.##" is ".5".
    // Zero itself would leave nothing, which is why an empty number becomes "0" below.
    if (sec.minInt == 0 && intPart == QLatin1String("0"))
        intPart.clear();
    // Digits are counted, not characters, since grouping commas must not count towards minInt.
    int digits = 0;
    for (const QChar c : intPart)
        digits += c.isDigit() ? 1 : 0;
    while (digits < sec.minInt) {
        intPart.prepend(u'0');
        ++digits;
    }
    QString number = intPart + decPart;
    if (number.isEmpty())
        number = QStringLiteral("0");
    // The sign comes from the rounded value, so -0.001 under "0.00" prints without a minus. The
    // minus stands before the prefix.
    const bool negative = withSign && rounded.sign() < 0;
    return (negative ? QStringLiteral("-") : QString()) + sec.prefix + number + sec.suffix;
}

} // namespace

QString formatNumber(const Decimal& value, const QString& pattern)
{
    if (pattern.isEmpty())
        return value.toString();
    // Split on ';' outside quotes.
    QStringList parts;
    QString cur;
    QChar quote;
    for (const QChar c : pattern) {
        // The quotes stay in the section text, because parseSection needs them to tell literals
        // from digits.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            parts << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    parts << cur;
    // Zero is judged after rounding to the first section's decimals: 0.004 under
    // "0.00;-0.00;'yok'" prints "yok". This test comes before the sign test, so a tiny negative
    // value takes the zero section as well. An empty or absent section is passed over.
    if (parts.size() >= 3 && !parts[2].isEmpty() && value.round(parseSection(parts[0]).maxDec).isZero())
        return render(value, parseSection(parts[2]), false);
    if (parts.size() >= 2 && !parts[1].isEmpty() && value.sign() < 0)
        return render(value, parseSection(parts[1]), false);
    return render(value, parseSection(parts[0]), true);
}

QString formatDateTime(const QDateTime& value, const QString& pattern)
{
    if (!value.isValid())
        return QString();
    if (pattern.isEmpty()) {
        if (value.time() == QTime(0, 0))
            return darvo::formatDate(value.date());
        return darvo::formatDateTime(value);
    }
    // The layouts' letters: m is a month unless it follows an hour (then the
    // layouts write n), so a plain translation is enough.
    QString qt;
    // "dd/mm/yyyy" becomes "dd'/'MM'/'yyyy", and "hh:nn" becomes "hh':'mm".
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'm' || c == u'M')
            qt += u'M';
        else if (c == u'n' || c == u'N')
            qt += u'm';
        else if (c == u'D' || c == u'Y' || c == u'H' || c == u'S')
            qt += c.toLower();
        else if (c.isLetter())
            qt += c;
        else
            qt += QStringLiteral("'") + c + QStringLiteral("'");
    }
    return QLocale::c().toString(value, qt);
}

bool isNumeric(const QVariant& value)
{
    // Decimal is not a built-in Qt type, so its metatype is compared before the switch over the
    // built-in ones.
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return true;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

Decimal toDecimal(const QVariant& value)
{
    return Decimal::fromVariant(value);
}

QString formatValue(const QVariant& value, const QString& pattern)
{
    if (value.isNull() || !value.isValid())
        return QString();
    if (isNumeric(value))
        return formatNumber(toDecimal(value), pattern);
    switch (value.typeId()) {
    case QMetaType::QDate:
        return formatDateTime(value.toDate().startOfDay(), pattern.isEmpty() ? QString() : pattern);
    case QMetaType::QDateTime:
        return formatDateTime(value.toDateTime(), pattern);
    case QMetaType::QTime:
        return darvo::formatTime(value.toTime(), true);
    case QMetaType::QString:
        // The driver gives NUMERIC and DECIMAL columns as their exact text:
        // a number pattern formats them as the numbers they are.
        if (pattern.contains(u'0') || pattern.contains(u'#')) {
            // Text that does not parse as a number falls through and prints unchanged, even under
            // a number pattern.
            if (const auto d = Decimal::parse(value.toString()))
                return formatNumber(*d, pattern);
        }
        break;
    default:
        break;
    }
    return value.toString();
}

} // namespace darvo::report

namespace darvo::report {

QString spreadsheetNumberFormat(const QString& pattern)
{
    if (pattern.isEmpty())
        return QStringLiteral("General");
    QString first = pattern.section(u';', 0, 0);
    const FormatSection s = parseSection(first);
    // Literals go in double quotes, so a quote inside one is removed or it would end the literal
    // early. ",0.00 'TL'" becomes #,##0.00" TL".
    auto quoted = [](const QString& t) {
        return t.isEmpty() ? QString() : QStringLiteral("\"") + QString(t).remove(u'"') + QStringLiteral("\"");
    };
    QString out = quoted(s.prefix);
    out += s.grouping ? QStringLiteral("#,##") : QString();
    // At least one 0 is written before the point, so "#.##" becomes "0.##".
    out += QString(std::max(s.minInt, 1), u'0');
    if (s.maxDec > 0)
        out += u'.' + QString(s.minDec, u'0') + QString(s.maxDec - s.minDec, u'#');
    out += quoted(s.suffix);
    return out;
}

} // namespace darvo::report
