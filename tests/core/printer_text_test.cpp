#include "support/StdText.h"
#include "core/PrinterText.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace darvo;

namespace {

using darvo::test::S;
using darvo::test::U;

// Failure messages show texts, not QString internals.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

} // namespace

// Fixed-width text

namespace {

struct PadCase {
    QString (*pad)(const QString&, int);
    const char* name;
    const char* text;
    int width;
    const char* expected;
};
void PrintTo(const PadCase& c, std::ostream* os) { *os << c.name << "(\"" << c.text << "\", " << c.width << ")"; }

class Pad : public testing::TestWithParam<PadCase> {};

} // namespace

TEST_P(Pad, CutsOrFillsToTheWidth)
{
    const auto& c = GetParam();
    EXPECT_EQ(S(c.pad(QString::fromUtf8(c.text), c.width)), U(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Table, Pad, testing::Values(
    // Longer than the column: the first characters stay, never the last.
    PadCase{PadLeftSpaces, "PadLeftSpaces", "12345", 3, "123"},
    PadCase{PadLeftZeros, "PadLeftZeros", "12345", 3, "123"},
    PadCase{PadRightSpaces, "PadRightSpaces", "12345", 3, "123"},
    // Exactly the width: unchanged.
    PadCase{PadLeftSpaces, "PadLeftSpaces", "abc", 3, "abc"},
    PadCase{PadLeftZeros, "PadLeftZeros", "123", 3, "123"},
    PadCase{PadRightSpaces, "PadRightSpaces", "abc", 3, "abc"},
    // Shorter: filled on the proper side.
    PadCase{PadLeftSpaces, "PadLeftSpaces", "42", 5, "   42"},
    PadCase{PadLeftZeros, "PadLeftZeros", "7", 7, "0000007"},
    PadCase{PadRightSpaces, "PadRightSpaces", "42", 5, "42   "},
    // Empty text: a blank (or zero) column.
    PadCase{PadLeftSpaces, "PadLeftSpaces", "", 3, "   "},
    PadCase{PadLeftZeros, "PadLeftZeros", "", 2, "00"},
    PadCase{PadRightSpaces, "PadRightSpaces", "", 2, "  "},
    // Width 0 (a hidden item) and a bad negative width give nothing.
    PadCase{PadLeftSpaces, "PadLeftSpaces", "abc", 0, ""},
    PadCase{PadLeftZeros, "PadLeftZeros", "abc", -1, ""},
    PadCase{PadRightSpaces, "PadRightSpaces", "abc", 0, ""},
    // Turkish letters are one column each.
    PadCase{PadLeftSpaces, "PadLeftSpaces", "çğ", 4, "  çğ"},
    PadCase{PadRightSpaces, "PadRightSpaces", "ŞİŞLİ", 3, "ŞİŞ"},
    PadCase{PadRightSpaces, "PadRightSpaces", "ü", 3, "ü  "}));

TEST(Padding, WidestColumnTakesLongTexts)
{
    const QString text = QString(300, u'x');
    EXPECT_EQ(PadRightSpaces(text, 255), QString(255, u'x'));
    EXPECT_EQ(PadLeftSpaces(QStringLiteral("1"), 255), QString(254, u' ') + u'1');
}

namespace {

struct StripCase {
    const char* text;
    char c;
    const char* expected;
};
void PrintTo(const StripCase& c, std::ostream* os) { *os << '"' << c.text << "\" without '" << c.c << '\''; }

class Strip : public testing::TestWithParam<StripCase> {};

} // namespace

TEST_P(Strip, RemovesEveryOccurrence)
{
    const auto& c = GetParam();
    EXPECT_EQ(S(StripTrailingChar(QString::fromUtf8(c.text), QChar::fromLatin1(c.c))), U(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Table, Strip, testing::Values(
    StripCase{"1,234,567.50", ',', "1234567.50"},
    StripCase{"1234567.50", ',', "1234567.50"},
    StripCase{"\"ÇAY\"", '"', "ÇAY"},
    StripCase{",,,", ',', ""},
    StripCase{"", ',', ""}));
// ---------------------------------------------------------------------------
// Code page 857

namespace {

struct LetterCase {
    const char* letter;
    int code;
};
void PrintTo(const LetterCase& c, std::ostream* os) { *os << c.letter << " -> " << c.code; }

class DosTurkish : public testing::TestWithParam<LetterCase> {};

} // namespace

TEST_P(DosTurkish, MapsEachTurkishLetter)
{
    const auto& c = GetParam();
    EXPECT_EQ(S(ToDosTurkish(QString::fromUtf8(c.letter))), S(bytes({c.code})));
    EXPECT_EQ(S(ToDosTurkishIf(QString::fromUtf8(c.letter), true)), S(bytes({c.code})));
}

INSTANTIATE_TEST_SUITE_P(Table, DosTurkish, testing::Values(
    LetterCase{"ç", 135}, LetterCase{"Ç", 128},
    LetterCase{"ğ", 167}, LetterCase{"Ğ", 166},
    LetterCase{"ı", 141}, LetterCase{"İ", 'I'},
    LetterCase{"ö", 148}, LetterCase{"Ö", 153},
    LetterCase{"ş", 159}, LetterCase{"Ş", 'S'},
    LetterCase{"ü", 129}, LetterCase{"Ü", 154},
    // Plain i and I are ASCII and stay what they are.
    LetterCase{"i", 'i'}, LetterCase{"I", 'I'}));

TEST(DosTurkishText, WordsAndEverythingElse)
{
    EXPECT_EQ(S(ToDosTurkish(QStringLiteral("ŞİŞ"))), "SIS");
    EXPECT_EQ(S(ToDosTurkish(QStringLiteral("ığdır"))), S(bytes({141, 167, 'd', 141, 'r'})));
    // A slip line: control bytes, digits and punctuation go through as they are.
    const QString line = QStringLiteral("\x1b\x0f\rTOPLAM : 1,234.50 TL");
    EXPECT_EQ(S(ToDosTurkish(line)), S(line.toLatin1()));
    // Other letters the code page holds print as typed; the rest cannot.
    EXPECT_EQ(S(ToDosTurkish(QStringLiteral("kâğıt é î £"))),
              S(bytes({'k', 0x83, 167, 141, 't', ' ', 0x82, ' ', 0x8C, ' ', 0x9C})));
    EXPECT_EQ(S(ToDosTurkish(QStringLiteral("5 € 中"))), "5 ? ?");
    EXPECT_TRUE(ToDosTurkish(QString()).isEmpty());
}

TEST(DosTurkishText, UnmappedTextStaysTheSameText)
{
    const QString text = QStringLiteral("Çağrı Şİ ü");
    EXPECT_EQ(QString::fromUtf8(ToDosTurkishIf(text, false)), text);
}

namespace {

struct CharMapCase {
    const char* text;
    int base;
    std::vector<int> expected;
};
void PrintTo(const CharMapCase& c, std::ostream* os) { *os << '"' << c.text << "\" base " << c.base; }

class PrinterCodes : public testing::TestWithParam<CharMapCase> {};

} // namespace

TEST_P(PrinterCodes, UsesThePrintersOwnCodes)
{
    const auto& c = GetParam();
    QString expected;
    for (int code : c.expected)
        expected.append(QChar(static_cast<char16_t>(code)));
    EXPECT_EQ(S(PrinterCharMap(QString::fromUtf8(c.text), c.base)), S(expected));
}

INSTANTIATE_TEST_SUITE_P(Table, PrinterCodes, testing::Values(
    CharMapCase{"ğüşiıöç", 0, {0, 1, 2, 3, 4, 5, 6}},
    CharMapCase{"ĞÜŞİIÖÇ", 0, {0, 1, 2, 3, 4, 5, 6}},
    CharMapCase{"ğüşiıöç", 7, {7, 8, 9, 10, 11, 12, 13}},
    CharMapCase{"ĞÜŞİIÖÇ", 7, {7, 8, 9, 10, 11, 12, 13}},
    CharMapCase{"aBz 9", 0, {'a', 'b', 'z', ' ', '9'}},
    CharMapCase{"aBz 9", 7, {'A', 'B', 'Z', ' ', '9'}}));
