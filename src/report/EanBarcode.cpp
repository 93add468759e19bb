/*
 * Builds the bars of an EAN code as a string of modules. encodeEan checks the digits first and
 * then joins the guards with one seven-module pattern per drawn digit, all of them derived from a
 * single table of odd-parity patterns. isEanGuard works out the guard positions from the total
 * width alone, without seeing the symbol, so a change to the layout has to be made in both.
 */
#include "report/EanBarcode.h"

#include "core/Ean.h"

#include <algorithm>
#include <array>

namespace darvo::report {

namespace {

// The left-hand odd-parity patterns; the right-hand set is their complement
// and the even-parity set their mirror image of the right-hand one.
constexpr std::array<const char*, 10> LeftOdd = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                                 "0110001", "0101111", "0111011", "0110111", "0001011"};
// Which of EAN-13's left digits are even-parity ('G'), by the first digit,
// which is carried this way rather than by bars of its own.
constexpr std::array<const char*, 10> FirstDigitParity = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                                          "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};

// The digit must be 0 to 9, as it indexes the table directly. For 1, the L pattern is 0011001, its
// complement gives R as 1100110, and that read backwards gives G as 0110011.
QString pattern(int digit, QChar set)
{
    QString p = QString::fromLatin1(LeftOdd[size_t(digit)]);
    if (set == u'L')
        return p;
    for (QChar& c : p)
        c = c == u'1' ? u'0' : u'1';
    if (set == u'G')
        std::reverse(p.begin(), p.end());
    return p;
}

QString kindName(EanKind kind)
{
    return kind == EanKind::Ean8 ? QStringLiteral("EAN-8") : QStringLiteral("EAN-13");
}

} // namespace

int eanLength(EanKind kind)
{
    return kind == EanKind::Ean8 ? 8 : 13;
}

int eanLeftQuietZone(EanKind kind)
{
    return kind == EanKind::Ean8 ? 7 : 11;
}

int eanRightQuietZone(EanKind)
{
    return 7;
}

EanSymbol encodeEan(const QString& code, EanKind kind)
{
    EanSymbol s;
    const QString digits = code.trimmed();
    if (digits.isEmpty())
        return s;
    for (const QChar c : digits) {
        // Compared with '0' and '9' instead of asking whether the character is a digit, since
        // digits of other scripts would pass that test and then index outside the tables.
        if (c < u'0' || c > u'9') {
            s.error = QStringLiteral("Barkod yalnızca rakamlardan oluşmalı: \"%1\"").arg(digits);
            return s;
        }
    }
    const int n = eanLength(kind);
    if (digits.size() != n) {
        s.error = QStringLiteral("%1 barkodu %2 haneli olmalı: \"%3\"").arg(kindName(kind)).arg(n).arg(digits);
        return s;
    }
    const QString check = EanCheckDigit(digits.left(n - 1));
    if (digits.right(1) != check) {
        s.error = QStringLiteral("Barkodun kontrol hanesi yanlış: \"%1\" (olması gereken %2)").arg(digits, check);
        return s;
    }
    auto digit = [&](int i) { return digits[i].unicode() - u'0'; };
    QString m = QStringLiteral("101");
    if (kind == EanKind::Ean8) {
        for (int i = 0; i < 4; ++i)
            m += pattern(digit(i), u'L');
        m += QStringLiteral("01010");
        for (int i = 4; i < 8; ++i)
            m += pattern(digit(i), u'R');
    } else {
        // The first digit selects the parities of the next six and gets no bars, so the loop
        // starts at 1. A leading 4 gives LGLLGG: the second digit is drawn from L, the third from
        // G.
        const char* parity = FirstDigitParity[size_t(digit(0))];
        for (int i = 1; i < 7; ++i)
            m += pattern(digit(i), QLatin1Char(parity[i - 1]));
        m += QStringLiteral("01010");
        for (int i = 7; i < 13; ++i)
            m += pattern(digit(i), u'R');
    }
    m += QStringLiteral("101");
    // Set only after every check has passed, so a refused code carries an error and no modules.
    // The lengths add up to 3+28+5+28+3 = 67 or 3+42+5+42+3 = 95.
    s.modules = m;
    s.digits = digits;
    return s;
}

bool isEanGuard(EanKind kind, int module)
{
    const int total = kind == EanKind::Ean8 ? 67 : 95;
    // Integer division gives 33 - 2 = 31 for EAN-8 and 47 - 2 = 45 for EAN-13, which is the start
    // guard's 3 modules plus the left half's 28 or 42.
    const int middle = total / 2 - 2;
    return (module >= 0 && module < 3) || (module >= middle && module < middle + 5)
        || (module >= total - 3 && module < total);
}

} // namespace darvo::report
