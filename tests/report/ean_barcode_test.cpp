// EAN bar codes: the modules are read back by a scanner's rules written here
// (the three digit sets and the parity that carries EAN-13's first digit),
// so a wrong table entry or a swapped set shows as a wrong digit.

#include "report/EanBarcode.h"

#include <gtest/gtest.h>

#include <map>

using namespace darvo::report;

namespace {

// Digit patterns as a scanner knows them, with their set: 'L' odd, 'G' even
// left-hand, 'R' right-hand.
std::map<QString, std::pair<int, char>> scannerTable()
{
    // Just the right-hand patterns are written out; the other sets follow from them. Inverting
    // gives the odd set and reversing gives the even one: digit 0 is 1110010 on the right, 0001101
    // as L and 0100111 as G.
    const char* const r[] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                             "1001110", "1010000", "1000100", "1001000", "1110100"};
    std::map<QString, std::pair<int, char>> t;
    for (int d = 0; d < 10; ++d) {
        const QString right = QString::fromLatin1(r[d]);
        QString left = right, even = right;
        for (QChar& c : left)
            c = c == u'1' ? u'0' : u'1';
        std::reverse(even.begin(), even.end());
        t[right] = {d, 'R'};
        t[left] = {d, 'L'};
        t[even] = {d, 'G'};
    }
    return t;
}

// The digits the modules scan as; empty when they do not scan.
QString scan(const QString& m)
{
    const auto table = scannerTable();
    // The length decides the kind: 95 modules are 3 + 42 + 5 + 42 + 3 for six digits a half, 67
    // are 3 + 28 + 5 + 28 + 3 for four. Other lengths do not scan.
    const int digitsPerHalf = m.size() == 95 ? 6 : m.size() == 67 ? 4 : -1;
    if (digitsPerHalf < 0 || m.left(3) != QLatin1String("101") || m.right(3) != QLatin1String("101")
        || m.mid(3 + 7 * digitsPerHalf, 5) != QLatin1String("01010"))
        return {};
    QString digits, parity;
    for (int half = 0; half < 2; ++half) {
        for (int i = 0; i < digitsPerHalf; ++i) {
            // The second half starts after the middle guard: for EAN-13 its first digit is at 3 +
            // 42 + 5 = 50, for EAN-8 at 36.
            const int at = 3 + half * (7 * digitsPerHalf + 5) + 7 * i;
            const auto it = table.find(m.mid(at, 7));
            if (it == table.end())
                return {};
            const char set = it->second.second;
            // Right-hand patterns belong in the second half and nowhere else; a set on the wrong
            // side fails the scan even if the digit would be right.
            if ((half == 1) != (set == 'R'))
                return {};
            digits += QChar(u'0' + it->second.first);
            if (half == 0)
                parity += QLatin1Char(set);
        }
    }
    // EAN-8 has no digit hidden in the parity, so its left half must be odd throughout.
    if (digitsPerHalf == 4)
        return parity == QLatin1String("LLLL") ? digits : QString();
    // The index is the leading digit: 4006381333931 needs LGLLGG in its left half, entry 4.
    const char* const first[] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                 "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};
    for (int d = 0; d < 10; ++d)
        if (parity == QLatin1String(first[d]))
            return QChar(u'0' + d) + digits;
    return {};
}

} // namespace

TEST(EanBarcode, CodesScanBackAsTheirDigits)
{
    const std::pair<const char*, EanKind> codes[] = {
        {"4006381333931", EanKind::Ean13}, {"5901234123457", EanKind::Ean13}, {"8690000000012", EanKind::Ean13},
        {"0012345678905", EanKind::Ean13}, {"9780201379624", EanKind::Ean13}, {"96385074", EanKind::Ean8},
        {"55123457", EanKind::Ean8},       {"00000000", EanKind::Ean8},
    };
    for (const auto& [code, kind] : codes) {
        SCOPED_TRACE(code);
        const EanSymbol s = encodeEan(QString::fromLatin1(code), kind);
        ASSERT_TRUE(s.ok()) << s.error.toStdString();
        EXPECT_EQ(s.modules.size(), kind == EanKind::Ean13 ? 95 : 67);
        EXPECT_EQ(scan(s.modules), QString::fromLatin1(code));
        EXPECT_EQ(s.digits, QString::fromLatin1(code));
    }
    // A CHAR column's padding is not part of the code.
    EXPECT_EQ(scan(encodeEan(QStringLiteral(" 96385074   "), EanKind::Ean8).modules), QStringLiteral("96385074"));
}

TEST(EanBarcode, WrongCodesAreRefusedWithTheReason)
{
    struct Case {
        const char* code;
        EanKind kind;
        const char* error;
    };
    // The weighted sum for 9638507 is 86, so the check digit is 4 and 96385075 is refused with
    // that hint. "9638-5074" has nine characters yet is reported for its dash, so the digits are
    // checked before the length.
    const Case cases[] = {
        {"4006381333932", EanKind::Ean13, "Barkodun kontrol hanesi yanlış: \"4006381333932\" (olması gereken 1)"},
        {"96385075", EanKind::Ean8, "Barkodun kontrol hanesi yanlış: \"96385075\" (olması gereken 4)"},
        {"40063813339A1", EanKind::Ean13, "Barkod yalnızca rakamlardan oluşmalı: \"40063813339A1\""},
        {"9638-5074", EanKind::Ean8, "Barkod yalnızca rakamlardan oluşmalı: \"9638-5074\""},
        {"96385074", EanKind::Ean13, "EAN-13 barkodu 13 haneli olmalı: \"96385074\""},
        {"4006381333931", EanKind::Ean8, "EAN-8 barkodu 8 haneli olmalı: \"4006381333931\""},
        {"400638133393", EanKind::Ean13, "EAN-13 barkodu 13 haneli olmalı: \"400638133393\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const EanSymbol s = encodeEan(QString::fromLatin1(c.code), c.kind);
        EXPECT_EQ(s.error, QString::fromUtf8(c.error));
        EXPECT_TRUE(s.isEmpty());
    }
    // A blank code is no error but gives no symbol either, so ok() alone does not mean there are
    // modules to draw.
    const EanSymbol empty = encodeEan(QStringLiteral("  "), EanKind::Ean13);
    EXPECT_TRUE(empty.ok());
    EXPECT_TRUE(empty.isEmpty());
}

TEST(EanBarcode, GuardsAreTheStartMiddleAndEndPatterns)
{
    for (EanKind kind : {EanKind::Ean8, EanKind::Ean13}) {
        const EanSymbol s = encodeEan(kind == EanKind::Ean8 ? QStringLiteral("96385074") : QStringLiteral("4006381333931"),
                                      kind);
        QString guards;
        // Collects the modules at guard positions: 101, 01010 and 101 make the eleven expected for
        // both kinds. A position wrongly counted or left out changes the length.
        for (int i = 0; i < s.modules.size(); ++i)
            if (isEanGuard(kind, i))
                guards += s.modules[i];
        EXPECT_EQ(guards, QStringLiteral("10101010101")) << eanLength(kind);
        // The index just past the last module must not count as a guard.
        EXPECT_FALSE(isEanGuard(kind, int(s.modules.size())));
    }
}
