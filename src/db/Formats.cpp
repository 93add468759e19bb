/*
 * Writes and reads dates, times and amounts in one fixed form, passing the C locale explicitly
 * where QLocale does the formatting.
 */
#include "db/Formats.h"

#include <QLocale>

namespace darvo {

void applyFixedFormats()
{
    QLocale::setDefault(QLocale::c());
}

// QLocale::c() explicitly, not QDate::toString: the digits and separators must
// not depend on whichever default locale is in force.
QString formatDate(const QDate& date)
{
    return QLocale::c().toString(date, ProgramDateFormat);
}

QString formatTime(const QTime& time, bool seconds)
{
    return QLocale::c().toString(time, seconds ? u"hh:mm:ss" : u"hh:mm");
}

QString formatDateTime(const QDateTime& dateTime)
{
    return QLocale::c().toString(dateTime, u"dd/MM/yyyy hh:mm:ss");
}

std::optional<QDate> parseDate(QStringView text)
{
    text = text.trimmed();
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int part = 0;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            parts[part] = parts[part] * 10 + (c.unicode() - u'0');
            // Stopping at the third digit of a day or month, or the fifth of a year, also keeps
            // the int from overflowing.
            if (++digits[part] > (part == 2 ? 4 : 2))
                return std::nullopt;
        } else if (c == u'/' && part < 2) {
            ++part;
        } else {
            return std::nullopt;
        }
    }
    if (part != 2 || digits[0] == 0 || digits[1] == 0 || digits[2] != 4)
        return std::nullopt;
    // The text runs day, month, year, but QDate takes year first.
    const QDate date(parts[2], parts[1], parts[0]);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString formatAmount(const Decimal& amount, int decimals)
{
    return amount.format(decimals, true);
}

QString withoutTrailingZeros(QString text)
{
    // Without this test "100" would shrink to "1".
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    // "-0.00" loses its zeros, then its point, and arrives here as "-0".
    if (text == QStringLiteral("-0"))
        text = QStringLiteral("0");
    return text;
}

} // namespace darvo
