/*
 * Checks the reading of numbers and money amounts as Turkish words, from a single three-digit
 * group up to a full amount with its currency and subunit, and then the raising of the first
 * letter. Most checks are tables: a plain row struct feeds an empty parameterised fixture, and one
 * test body compares the result with the expected words. S wraps the results and U the expected
 * literals, so that both sides compare as the same kind of text. Input that must be refused, and
 * the printer modes, have tests of their own.
 */
#include "support/StdText.h"
#include "core/AmountInWords.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace darvo;

namespace {

using darvo::test::S;
using darvo::test::U;

// Failure messages show texts, not QString internals.
Decimal D(const char* text)
{
    const auto d = Decimal::parse(text);
    // A mistyped literal stops the test here instead of passing as some other number. Inside
    // EXPECT_THROW it fails too, since invalid_argument is not the overflow_error expected there.
    if (!d)
        throw std::invalid_argument(std::string("bad test literal: ") + text);
    return *d;
}

} // namespace

// Amounts in words

namespace {

struct HundredsCase {
    int group;
    const char* expected;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing case would be shown as raw bytes.
void PrintTo(const HundredsCase& c, std::ostream* os) { *os << c.group; }

class Hundreds : public testing::TestWithParam<HundredsCase> {};

} // namespace

TEST_P(Hundreds, ReadsOneGroup)
{
    EXPECT_EQ(S(HundredsInWords(GetParam().group)), U(GetParam().expected));
}

// The parts are joined without spaces: 234 is ikiyüz, otuz, dört. A hundreds digit of 1 is "yüz"
// alone, and a zero digit adds nothing, so 305 goes from üçyüz straight to beş. Group 0 is empty.
INSTANTIATE_TEST_SUITE_P(Table, Hundreds, testing::Values(
    HundredsCase{0, ""}, HundredsCase{1, "bir"}, HundredsCase{9, "dokuz"},
    HundredsCase{10, "on"}, HundredsCase{11, "onbir"}, HundredsCase{40, "kırk"},
    HundredsCase{66, "altmışaltı"}, HundredsCase{100, "yüz"}, HundredsCase{101, "yüzbir"},
    HundredsCase{110, "yüzon"}, HundredsCase{200, "ikiyüz"}, HundredsCase{234, "ikiyüzotuzdört"},
    HundredsCase{305, "üçyüzbeş"}, HundredsCase{999, "dokuzyüzdoksandokuz"}));

TEST(HundredsRange, RefusesMoreThanThreeDigits)
{
    // 1000 and -1 lie just outside the range 0 to 999 on either side. A negative group throws,
    // while a negative number given to NumberInWords reads as empty text.
    EXPECT_THROW(HundredsInWords(1000), std::out_of_range);
    EXPECT_THROW(HundredsInWords(-1), std::out_of_range);
}

namespace {

struct NumberCase {
    // Kept as text so that halves and fifteen-digit values reach Decimal without passing through a
    // double.
    const char* x;
    const char* expected;
};
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.x; }

class Number : public testing::TestWithParam<NumberCase> {};

} // namespace

TEST_P(Number, ReadsGroupByGroup)
{
    EXPECT_EQ(S(NumberInWords(D(GetParam().x))), U(GetParam().expected));
}

// A fraction is rounded to the nearest whole with halves going up: 0.4 reads as nothing, 0.5 as
// bir and 2.5 as üç. An empty group is left out with its name, so 1001000 is birmilyon, then bin,
// and nothing for the units.
INSTANTIATE_TEST_SUITE_P(Table, Number, testing::Values(
    NumberCase{"0", ""}, NumberCase{"-3", ""}, NumberCase{"0.4", ""},
    NumberCase{"0.5", "bir"}, NumberCase{"2.5", "üç"},
    NumberCase{"100", "yüz"}, NumberCase{"1000", "bin"}, NumberCase{"1001", "binbir"},
    NumberCase{"1234", "binikiyüzotuzdört"}, NumberCase{"2000", "ikibin"},
    NumberCase{"11000", "onbirbin"}, NumberCase{"100000", "yüzbin"},
    NumberCase{"101000", "yüzbirbin"},
    // Only a thousands group of exactly 1 is "bin" alone; every larger
    // group reads its "bir".
    NumberCase{"1000000", "birmilyon"}, NumberCase{"1001000", "birmilyonbin"},
    NumberCase{"2000000", "ikimilyon"}, NumberCase{"1000000000", "birmilyar"},
    NumberCase{"3000000000", "üçmilyar"}, NumberCase{"1000000000000", "birtrilyon"},
    NumberCase{"999999999999999",
               "dokuzyüzdoksandokuztrilyondokuzyüzdoksandokuzmilyardokuzyüzdoksandokuzmilyon"
               "dokuzyüzdoksandokuzbindokuzyüzdoksandokuz"}));

TEST(NumberRange, RefusesMoreThanFifteenDigits)
{
    // Cutting the leading digits off would read 10^15 as nothing at all.
    EXPECT_THROW(NumberInWords(D("1000000000000000")), std::overflow_error);
    // Fifteen whole digits, yet the half rounds it up to 10^15, so the limit has to hold for the
    // rounded value.
    EXPECT_THROW(NumberInWords(D("999999999999999.5")), std::overflow_error);
}

namespace {

struct AmountCase {
    const char* amount;
    const char* currency;
    const char* subunit;
    const char* expected;
};
void PrintTo(const AmountCase& c, std::ostream* os) { *os << c.amount << " " << c.currency << "/" << c.subunit; }

class Amount : public testing::TestWithParam<AmountCase> {};

} // namespace

TEST_P(Amount, WritesTheAmountInWords)
{
    const auto& c = GetParam();
    // Mode 0 keeps the Turkish letters and the currency names as given. fromUtf8 is needed for
    // names such as KRŞ.
    EXPECT_EQ(S(AmountInWords(0, QString::fromUtf8(c.currency), QString::fromUtf8(c.subunit), D(c.amount))),
              U(c.expected));
}

// The whole part is cut, not rounded: 1234567.89 ends in altmışyedi, with 89 read apart. Kuruş
// rounded up to 100 are not carried over, so 1.999 stays at one lira. 0.125 gives 12.5 and goes to
// 12, 0.135 gives 13.5 and goes to 14, and 0.005 goes to 0 and leaves no text. A zero part drops
// out with its name, and the capital falls on whichever part comes first, as in "Elli Krs".
INSTANTIATE_TEST_SUITE_P(Table, Amount, testing::Values(
    AmountCase{"0", "TL", "Krs", ""},
    AmountCase{"0.00", "TL", "Krs", ""},
    AmountCase{"1", "TL", "Krs", "Bir TL"},
    AmountCase{"10", "TL", "Krs", "On TL"},
    AmountCase{"11", "TL", "Krs", "Onbir TL"},
    AmountCase{"100", "TL", "Krs", "Yüz TL"},
    AmountCase{"101", "TL", "Krs", "Yüzbir TL"},
    AmountCase{"1000", "TL", "Krs", "Bin TL"},
    AmountCase{"1001", "TL", "Krs", "Binbir TL"},
    AmountCase{"1000000", "TL", "Krs", "Birmilyon TL"},
    AmountCase{"1234567.89", "TL", "Krs", "Birmilyonikiyüzotuzdörtbinbeşyüzaltmışyedi TL seksendokuz Krs"},
    AmountCase{"1234.56", "TL", "Krs", "Binikiyüzotuzdört TL ellialtı Krs"},
    AmountCase{"0.50", "TL", "Krs", "Elli Krs"},
    AmountCase{"0.01", "TL", "Krs", "Bir Krs"},
    AmountCase{"7.10", "TL", "Krs", "Yedi TL on Krs"},
    // Only a to z are capitalised: a capital dotted İ or Ü never appears.
    AmountCase{"2000000", "TL", "Krs", "Ikimilyon TL"},
    AmountCase{"3", "TL", "Krs", "üç TL"},
    AmountCase{"4.25", "TL", "Krs", "Dört TL yirmibeş Krs"},
    // Negative amounts have no words, whatever their parts.
    AmountCase{"-1", "TL", "Krs", ""},
    AmountCase{"-0.50", "TL", "Krs", ""},
    AmountCase{"-1234.56", "TL", "Krs", ""},
    // The kuruş are rounded half to even; .995 and more read as 100 kuruş.
    AmountCase{"1.999", "TL", "Krs", "Bir TL yüz Krs"},
    AmountCase{"0.995", "TL", "Krs", "Yüz Krs"},
    AmountCase{"0.125", "TL", "Krs", "Oniki Krs"},
    AmountCase{"0.135", "TL", "Krs", "Ondört Krs"},
    AmountCase{"0.005", "TL", "Krs", ""},
    // A blank currency name is the lira; any other is used as given.
    AmountCase{"5", "", "Krs", "Beş TL"},
    AmountCase{"5.05", "   ", "Krs", "Beş TL beş Krs"},
    AmountCase{"100.50", "TRY", "KRŞ.", "Yüz TRY elli KRŞ."},
    AmountCase{"12", "ABD DOLARI", "Cent", "Oniki ABD DOLARI"},
    // Beyond the 32-bit whole part of old.
    AmountCase{"3000000000.10", "TL", "Krs", "üçmilyar TL on Krs"},
    AmountCase{"999999999999999.99", "TL", "Krs",
               "Dokuzyüzdoksandokuztrilyondokuzyüzdoksandokuzmilyardokuzyüzdoksandokuzmilyon"
               "dokuzyüzdoksandokuzbindokuzyüzdoksandokuz TL doksandokuz Krs"}));

TEST(AmountModes, PrinterCodesThenCapital)
{
    // The currency names are fixed here because the modes convert them along with the words: TL
    // comes out as tl in mode 2 and Krs as KRS in mode 1.
    const auto words = [](int mode, const char* amount) {
        return S(AmountInWords(mode, QStringLiteral("TL"), QStringLiteral("Krs"), D(amount)));
    };
    // Mode 2: the printer's small letters (i is code 3); the first a..z is
    // still raised afterwards.
    EXPECT_EQ(words(2, "1.50"), S(u'B' + QChar(3) + QStringLiteral("r tl ell") + QChar(3) + QStringLiteral(" krs")));
    // Any other mode: the printer's capitals (i is code 10).
    EXPECT_EQ(words(1, "1.50"), S(u'B' + QChar(10) + QStringLiteral("R TL ELL") + QChar(10) + QStringLiteral(" KRS")));
    EXPECT_EQ(words(7, "1.50"), words(1, "1.50"));
    // A first letter that became a printer code stays that code.
    EXPECT_EQ(words(2, "3"), S(QString(QChar(1)) + QChar(6) + QStringLiteral(" tl")));
    // Zero stays empty in the printer modes too.
    EXPECT_EQ(words(1, "0"), "");
}

TEST(AmountRange, RefusesWholePartsOfMoreThanFifteenDigits)
{
    EXPECT_THROW(AmountInWords(0, QStringLiteral("TL"), QStringLiteral("Krs"), D("1000000000000000")),
                 std::overflow_error);
    // The sign is decided before the range: the same sixteen digits that throw when positive give
    // empty text when negative.
    EXPECT_EQ(S(AmountInWords(0, QStringLiteral("TL"), QStringLiteral("Krs"), D("-1000000000000000"))), "");
}

namespace {

struct CapitalCase {
    const char* text;
    const char* expected;
};
void PrintTo(const CapitalCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class Capitalize : public testing::TestWithParam<CapitalCase> {};

} // namespace

TEST_P(Capitalize, RaisesOnlyAToZ)
{
    EXPECT_EQ(S(CapitalizeFirst(QString::fromUtf8(GetParam().text))), U(GetParam().expected));
}

// Only the very first character is looked at, so a leading space or digit leaves the text as it
// is, and the rest is never changed. A first i becomes a plain I, not the dotted capital of
// Turkish. Empty text has no first character and must come back empty.
INSTANTIATE_TEST_SUITE_P(Table, Capitalize, testing::Values(
    CapitalCase{"abc", "Abc"}, CapitalCase{"a", "A"}, CapitalCase{"zeytin", "Zeytin"},
    CapitalCase{"iki", "Iki"}, CapitalCase{"ılık", "ılık"}, CapitalCase{"çok", "çok"},
    CapitalCase{"üç", "üç"}, CapitalCase{"Zaten", "Zaten"}, CapitalCase{"1abc", "1abc"},
    CapitalCase{" ab", " ab"}, CapitalCase{"bİR şey", "BİR şey"}, CapitalCase{"", ""}));
