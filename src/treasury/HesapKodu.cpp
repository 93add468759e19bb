/*
 * Finds the next free code of a group by scanning the codes in use and counting up from the
 * largest number part. Numbers stay digit strings throughout, so their length is limited by the
 * column width and not by an integer type. kartaUret() wraps oner() with the prompt, the warning
 * and the write into the card.
 */
#include "treasury/HesapKodu.h"

#include "accounts/KodUretici.h"
#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/Dataset.h"

#include <QSqlQuery>

namespace darvo::treasury {

namespace {

// Accepts ASCII digits only, and an empty text is not a number.
bool allDigits(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Stops before the last character, so "007" gives "7" and "000" gives "0" instead of an empty
// text.
QString withoutLeadingZeros(const QString& digits)
{
    qsizetype i = 0;
    while (i < digits.size() - 1 && digits[i] == u'0')
        ++i;
    return digits.mid(i);
}

// Digit strings compared by value.
bool lessByValue(const QString& a, const QString& b)
{
    // Without leading zeros the longer string is the larger number, and equal lengths compare
    // correctly as text: "0999" becomes "999" and is below "1000".
    const QString x = withoutLeadingZeros(a), y = withoutLeadingZeros(b);
    if (x.size() != y.size())
        return x.size() < y.size();
    return x < y;
}

} // namespace

HesapKodu HesapKodu::kasa(const QSqlDatabase& db) { return HesapKodu(db, "KASA", "KASAKODU", 15); }
HesapKodu HesapKodu::banka(const QSqlDatabase& db) { return HesapKodu(db, "BANKA", "BANKAKODU", 17); }
HesapKodu HesapKodu::personel(const QSqlDatabase& db) { return HesapKodu(db, "PERSONEL", "PERSONELKODU", 20); }

QString HesapKodu::oner(const QString& grupText) const
{
    const QString grup = grupText.trimmed();
    // The group must leave room for three digits: in a 15 character column a group of 12 fits, one
    // of 13 does not.
    if (grup.size() + kEnAzBasamak > m_width)
        return {};

    // The group's codes with a number part of three or more characters.
    // STARTING WITH narrows the search on the key's index; the exact prefix
    // is checked here, since the column's collation is not a byte comparison.
    QSqlQuery q = runQuery(m_db,
                           QStringLiteral("SELECT %2 FROM %1 WHERE %2 STARTING WITH CAST(? AS VARCHAR(%3)) "
                                          "AND CHAR_LENGTH(%2) >= CAST(? AS INTEGER)")
                               .arg(m_table, m_column)
                               .arg(m_width),
                           {grup, int(grup.size()) + kEnAzBasamak});
    QString highest;
    while (q.next()) {
        const QString code = q.value(0).toString();
        if (!code.startsWith(grup))
            continue;
        const QStringView part = QStringView(code).mid(grup.size());
        QString digits;
        // A longer part with a letter in it, such as "12A4", is left out of the count.
        if (part.size() == kEnAzBasamak)
            digits = KodUretici::rakamlar(part);
        else if (allDigits(part))
            digits = part.toString();
        else
            continue;
        if (highest.isEmpty() || lessByValue(highest, digits))
            highest = digits;
    }

    QString number = KodUretici::birFazla(highest);
    // A code saved since the scan is stepped over by one, at most 1000 times.
    for (int tries = 0; tries < 1000; ++tries) {
        const QString code = grup + number.rightJustified(kEnAzBasamak, u'0');
        // The number may have outgrown the column: a 12 character group at 999 in a width of 15
        // would need 16.
        if (code.size() > m_width)
            return {};
        QSqlQuery taken = runQuery(m_db, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(m_table, m_column), {code});
        if (!taken.next())
            return code;
        number = KodUretici::birFazla(number);
    }
    return {};
}

std::optional<QString> HesapKodu::kartaUret(Dataset& kart, UserPort& port, const QString& baslik,
                                            const QString& soru, const QString& onek, int uzunluk) const
{
    const auto grup = port.prompt(baslik, soru, onek, uzunluk);
    if (!grup)
        return std::nullopt;
    const QString kod = oner(*grup);
    // Callers can tell the two failures apart: nullopt is a cancelled prompt, an empty string a
    // group without a free code.
    if (kod.isEmpty()) {
        port.warn(QStringLiteral("Uyarı"), QStringLiteral("\"%1\" Grubunda Boş Kod Kalmadı. Başka Bir Grup Kodu Girin.")
                                               .arg(grup->trimmed()));
        return QString();
    }
    // Outside insert or edit the card stays untouched, and the code is still returned.
    if (kart.isEditing())
        kart.setValue(m_column, kod);
    return kod;
}

} // namespace darvo::treasury
