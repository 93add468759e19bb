/*
 * Checks the Decimal type, a 128-bit integer mantissa with a decimal scale, for exact arithmetic,
 * rounding, parsing, formatting and conversion. Most behaviour is table driven: rows hold plain
 * text and numbers, a parameterised body turns them into Decimals and compares the printed result,
 * so value and scale are checked together. Single tests cover what tables suit badly, such as
 * exceptions, comparison across scales and QVariant conversion. The limits that recur are 38
 * digits in the mantissa and 0 to 18 decimals.
 */
#include "db/Decimal.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QVariant>

#include <limits>
#include <stdexcept>

using darvo::Decimal;
using darvo::Int128;
using darvo::Rounding;

namespace {

// Builds a Decimal from a literal through parse(), so nearly every test here also depends on
// parsing. A literal that parse() refuses throws, which fails the test with the offending text
// instead of dereferencing an empty optional.
Decimal D(const char* text)
{
    const auto d = Decimal::parse(QString::fromUtf8(text));
    if (!d)
        throw std::invalid_argument(std::string("bad test literal: ") + text);
    return *d;
}

// Multiplies up from 1, so n of zero or less gives 1. The largest usable n is 38: 10^38 still fits
// a signed 128-bit integer, whose limit is about 1.7 * 10^38, while 10^39 would overflow.
Int128 pow10(int n)
{
    Int128 r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

// The largest magnitude there is: 38 nines.
const Int128 kMax = pow10(38) - 1;

} // namespace

struct ArithmeticCase {
    const char* a;
    char op;
    const char* b;
    const char* expected; // exact text, so the result scale is checked too
};

class DecimalArithmetic : public testing::TestWithParam<ArithmeticCase> {};

// Compares text because == ignores scale and would accept 3 for 3.00. The rows show the scale
// rules: a sum keeps the larger scale (1.50 + 1.5 gives 3.00), and a product adds both scales
// (-2.5 * 0.4 gives -1.00) up to the cap of 18.
TEST_P(DecimalArithmetic, IsExact)
{
    const auto& c = GetParam();
    const Decimal a = D(c.a), b = D(c.b);
    Decimal r;
    // There is no default branch, so a row with another operator would leave r at zero. A new
    // operator needs a case both here and in the compound switch below.
    switch (c.op) {
    case '+': r = a + b; break;
    case '-': r = a - b; break;
    case '*': r = a * b; break;
    }
    EXPECT_EQ(r.toString(), QString::fromLatin1(c.expected)) << c.a << ' ' << c.op << ' ' << c.b;

    // The compound forms must agree with the plain ones.
    Decimal compound = a;
    switch (c.op) {
    case '+': compound += b; break;
    case '-': compound -= b; break;
    case '*': compound *= b; break;
    }
    EXPECT_EQ(compound.toString(), r.toString());
}

// In the first rounding row the mantissas are 1 at scale 9 and 15 at scale 10. Their product is 15
// at scale 19, a tie once one digit is dropped, so it becomes 2 at scale 18. The negative row
// mirrors it.
INSTANTIATE_TEST_SUITE_P(Table, DecimalArithmetic, testing::Values(
    ArithmeticCase{"0.1", '+', "0.2", "0.3"},
    ArithmeticCase{"1.50", '+', "1.5", "3.00"},
    ArithmeticCase{"10", '-', "0.01", "9.99"},
    ArithmeticCase{"-5.25", '+', "5.25", "0.00"},
    ArithmeticCase{"0.29", '-', "0.3", "-0.01"},
    ArithmeticCase{"1.1", '*', "1.1", "1.21"},
    ArithmeticCase{"19.99", '*', "3", "59.97"},
    ArithmeticCase{"-2.5", '*', "0.4", "-1.00"},
    ArithmeticCase{"-3", '*', "-0.5", "1.5"},
    // 19 decimals are rounded half away from zero to 18.
    ArithmeticCase{"0.000000001", '*', "0.0000000015", "0.000000000000000002"},
    ArithmeticCase{"-0.000000001", '*', "0.0000000015", "-0.000000000000000002"},
    // A product of two full-width factors needs more than 128 bits before it
    // is rounded back to 18 decimals.
    ArithmeticCase{"12345678901234567890.123456789012345678", '*', "1.000000000000000000",
                   "12345678901234567890.123456789012345678"},
    ArithmeticCase{"99999999999999999999.999999999999999999", '+', "-0.000000000000000001",
                   "99999999999999999999.999999999999999998"}));

struct RoundCase {
    const char* value;
    int scale;
    Rounding mode;
    const char* expected;
};

class DecimalRounding : public testing::TestWithParam<RoundCase> {};

TEST_P(DecimalRounding, RoundsAsTheModeSays)
{
    const auto& c = GetParam();
    EXPECT_EQ(D(c.value).round(c.scale, c.mode).toString(), QString::fromLatin1(c.expected))
        << c.value << " to " << c.scale << " mode " << int(c.mode);
}

// The rows sit on the edges between modes. 2.345 is a tie and HalfEven keeps the even 4, but
// 2.3451 is past the tie and goes to 2.35. Up moves away from zero on any nonzero discarded digit,
// so -1.231 gives -1.24 while 1.230 stays 1.23. A larger scale pads with zeros, and a negative
// value rounded to zero loses its sign.
INSTANTIATE_TEST_SUITE_P(Table, DecimalRounding, testing::Values(
    RoundCase{"1.005", 2, Rounding::HalfAwayFromZero, "1.01"},
    RoundCase{"-1.005", 2, Rounding::HalfAwayFromZero, "-1.01"},
    RoundCase{"1.004999", 2, Rounding::HalfAwayFromZero, "1.00"},
    RoundCase{"0.5", 0, Rounding::HalfAwayFromZero, "1"},
    RoundCase{"-0.5", 0, Rounding::HalfAwayFromZero, "-1"},
    RoundCase{"2.345", 2, Rounding::HalfEven, "2.34"},
    RoundCase{"2.355", 2, Rounding::HalfEven, "2.36"},
    RoundCase{"-2.345", 2, Rounding::HalfEven, "-2.34"},
    RoundCase{"2.3451", 2, Rounding::HalfEven, "2.35"},
    RoundCase{"0.5", 0, Rounding::HalfEven, "0"},
    RoundCase{"1.5", 0, Rounding::HalfEven, "2"},
    RoundCase{"1.239", 2, Rounding::Truncate, "1.23"},
    RoundCase{"-1.239", 2, Rounding::Truncate, "-1.23"},
    RoundCase{"1.231", 2, Rounding::Up, "1.24"},
    RoundCase{"-1.231", 2, Rounding::Up, "-1.24"},
    RoundCase{"1.230", 2, Rounding::Up, "1.23"},
    RoundCase{"1.5", 3, Rounding::Truncate, "1.500"},
    RoundCase{"-0.004", 2, Rounding::HalfAwayFromZero, "0.00"}));

// rescaled() takes no mode here, so the ties pin its fixed rule: 12.345 must give 12.35, where
// half-even would give 12.34.
TEST(Decimal, RescaledWidensExactlyAndNarrowsHalfAwayFromZero)
{
    EXPECT_EQ(D("12.5").rescaled(4).toString(), "12.5000");
    EXPECT_EQ(D("12.345").rescaled(2).toString(), "12.35");
    EXPECT_EQ(D("-12.345").rescaled(2).toString(), "-12.35");
}

struct DivideCase {
    const char* a;
    const char* b;
    int scale;
    Rounding mode;
    const char* expected;
};

class DecimalDivision : public testing::TestWithParam<DivideCase> {};

// The scale argument alone sets the decimals of the quotient, whatever the operands carry: 10 /
// 0.25 at scale 0 prints 40.
TEST_P(DecimalDivision, RoundsTheQuotient)
{
    const auto& c = GetParam();
    EXPECT_EQ(D(c.a).divide(D(c.b), c.scale, c.mode).toString(), QString::fromLatin1(c.expected))
        << c.a << " / " << c.b;
}

// 1 / 8 is 0.125, an exact tie at two decimals, so it separates HalfEven (0.12) from
// HalfAwayFromZero (0.13). 0.001 / 1000 is far below one cent, yet Up must still give 0.01 because
// the remainder is not zero. 7 / -2 checks that the sign of the divisor counts when -3.5 is
// rounded to -4.
INSTANTIATE_TEST_SUITE_P(Table, DecimalDivision, testing::Values(
    DivideCase{"100", "3", 2, Rounding::HalfAwayFromZero, "33.33"},
    DivideCase{"200", "3", 2, Rounding::HalfAwayFromZero, "66.67"},
    DivideCase{"-200", "3", 2, Rounding::HalfAwayFromZero, "-66.67"},
    DivideCase{"7", "-2", 0, Rounding::HalfAwayFromZero, "-4"},
    DivideCase{"1", "8", 2, Rounding::HalfEven, "0.12"},
    DivideCase{"1", "8", 2, Rounding::HalfAwayFromZero, "0.13"},
    DivideCase{"0.001", "1000", 2, Rounding::HalfAwayFromZero, "0.00"},
    DivideCase{"0.001", "1000", 2, Rounding::Up, "0.01"},
    DivideCase{"10", "0.25", 0, Rounding::Truncate, "40"},
    DivideCase{"1", "3", 18, Rounding::HalfAwayFromZero, "0.333333333333333333"},
    DivideCase{"2", "3", 18, Rounding::Truncate, "0.666666666666666666"},
    // The divisor has more decimals than the quotient keeps.
    DivideCase{"1", "0.000000000000000003", 0, Rounding::HalfAwayFromZero, "333333333333333333"},
    // Full-width dividend: its scaled numerator needs more than 128 bits.
    DivideCase{"99999999999999999999.999999999999999999", "1.000000000000000000", 18,
               Rounding::HalfAwayFromZero, "99999999999999999999.999999999999999999"},
    DivideCase{"12345678901234567890.123456789012345678", "12345678901234567890.123456789012345678", 2,
               Rounding::HalfAwayFromZero, "1.00"}));

TEST(Decimal, ThreeInstalmentsAddUpToTheTotal)
{
    const Decimal total = D("100.00");
    const Decimal instalment = total.divide(3, 2);
    // The last instalment is what remains, not another quotient: 100.00 - 66.66 = 33.34. Dividing
    // three times would add up to 99.99 and lose a cent.
    const Decimal last = total - instalment * 2;
    EXPECT_EQ(instalment.toString(), "33.33");
    EXPECT_EQ(last.toString(), "33.34");
    EXPECT_EQ(instalment + instalment + last, total);
}

// Equality and order go by numeric value, so Decimals that compare equal can still print
// differently, such as 1.50 and 1.5. Tests that care about scale therefore compare text.
TEST(Decimal, ComparesValuesAcrossScales)
{
    EXPECT_EQ(D("1.50"), D("1.5"));
    EXPECT_EQ(D("0.000"), Decimal(0));
    EXPECT_EQ(D("-0.00"), Decimal());
    EXPECT_NE(D("1.5"), D("1.51"));
    EXPECT_LT(D("1.5"), D("1.51"));
    EXPECT_LT(D("-2"), D("-1.99"));
    EXPECT_GT(D("0.000000000000000001"), D("-0.000000000000000001"));
    // Aligning these to one scale would overflow 128 bits.
    const Decimal big = Decimal::fromMantissa(kMax, 0);
    const Decimal small = Decimal::fromMantissa(kMax, 18);
    EXPECT_GT(big, small);
    // Negating both sides must reverse the order, which checks the negative path of the same wide
    // comparison.
    EXPECT_LT(-big, -small);
    EXPECT_EQ(Decimal(7) <=> D("7.000"), std::strong_ordering::equal);
}

TEST(Decimal, SignAbsAndZero)
{
    EXPECT_EQ(D("-3.25").sign(), -1);
    EXPECT_EQ(D("0.00").sign(), 0);
    EXPECT_EQ(D("0.01").sign(), 1);
    EXPECT_EQ(D("-3.25").abs().toString(), "3.25");
    EXPECT_TRUE(D("0.000").isZero());
    EXPECT_FALSE(D("0.001").isZero());
    EXPECT_EQ((-D("0.29")).toString(), "-0.29");
}

// The limit is 38 decimal digits, not the capacity of the 128-bit integer. 10^38 would still fit
// the integer, so max + 1 and 10^37 * 10 throw only because the digit limit is enforced
// separately.
TEST(Decimal, ResultsBeyondThirtyEightDigitsThrow)
{
    const Decimal max = Decimal::fromMantissa(kMax, 0);
    EXPECT_THROW(max + Decimal(1), std::overflow_error);
    EXPECT_THROW(-max - Decimal(1), std::overflow_error);
    EXPECT_THROW(Decimal::fromMantissa(pow10(37), 0) * Decimal(10), std::overflow_error);
    // Aligning scales alone can overflow.
    EXPECT_THROW(Decimal::fromMantissa(pow10(30), 0) + D("0.000000001"), std::overflow_error);
    EXPECT_THROW(Decimal::fromMantissa(pow10(25), 0).rescaled(18), std::overflow_error);
    // The quotient is 10^30 / 10^-8 = 10^38, which has 39 digits even at scale 0.
    EXPECT_THROW(Decimal::fromMantissa(pow10(30), 0).divide(D("0.00000001"), 0), std::overflow_error);
    EXPECT_THROW(Decimal::fromMantissa(pow10(38), 0), std::overflow_error);
    // Still 39 digits after the product is rounded back to 18 decimals.
    EXPECT_THROW(Decimal::fromMantissa(kMax, 18) * D("1.000000000000000001"), std::overflow_error);

    // mantissa64() returns the unscaled integer, so the scale of 2 has no effect on it. The lowest
    // qint64 must pass, and one above the highest must throw.
    EXPECT_EQ(Decimal::fromMantissa(std::numeric_limits<qint64>::min(), 2).mantissa64(),
              std::numeric_limits<qint64>::min());
    // The cast to Int128 comes before the + 1, since adding to the highest qint64 in its own type
    // would be signed overflow.
    EXPECT_THROW(Decimal::fromMantissa(Int128(std::numeric_limits<qint64>::max()) + 1, 0).mantissa64(),
                 std::overflow_error);
}

// A zero divisor is a domain_error even when written with decimals, while a scale outside 0 to 18
// is an out_of_range. The scale is checked alike in round(), divide() and fromMantissa().
TEST(Decimal, DivisionByZeroAndBadScalesThrow)
{
    EXPECT_THROW(D("1").divide(D("0.00"), 2), std::domain_error);
    EXPECT_THROW(D("1").round(19), std::out_of_range);
    EXPECT_THROW(D("1").divide(3, -1), std::out_of_range);
    EXPECT_THROW(Decimal::fromMantissa(1, 19), std::out_of_range);
}

// Shared by the parse() and parseDisplay() tables.
struct ParseCase {
    const char* text;
    const char* expected; // nullptr: refused
};

class DecimalParse : public testing::TestWithParam<ParseCase> {};

TEST_P(DecimalParse, AcceptsOnlyPlainDecimals)
{
    const auto& c = GetParam();
    // Decodes as UTF-8 because one row holds non-ASCII digits, which must be refused. The expected
    // texts are ASCII, so Latin-1 is enough for them.
    const auto parsed = Decimal::parse(QString::fromUtf8(c.text));
    if (!c.expected) {
        // The streamed message is evaluated only when the check fails, which is when parsed holds
        // a value, so dereferencing it here is valid.
        EXPECT_FALSE(parsed.has_value()) << '"' << c.text << "\" -> " << parsed->toString().toStdString();
        return;
    }
    // ASSERT leaves the test on failure, so the next line never dereferences an empty optional.
    ASSERT_TRUE(parsed.has_value()) << '"' << c.text << '"';
    EXPECT_EQ(parsed->toString(), QString::fromLatin1(c.expected));
}

// Digits past the 18th decimal are rounded once, from the whole tail: ...6784999 gives ...678,
// whereas rounding digit by digit would carry up to ...679. Surrounding blanks, a leading plus and
// a missing digit on one side of the point are accepted. Input too large for 38 digits yields an
// empty result, not the overflow_error that arithmetic throws.
INSTANTIATE_TEST_SUITE_P(Table, DecimalParse, testing::Values(
    ParseCase{"12.50", "12.50"},
    ParseCase{"  -0.29\t", "-0.29"},
    ParseCase{"+7", "7"},
    ParseCase{".5", "0.5"},
    ParseCase{"7.", "7"},
    ParseCase{"-0.00", "0.00"},
    ParseCase{"00012", "12"},
    ParseCase{"0.1234567890123456785", "0.123456789012345679"},
    ParseCase{"0.1234567890123456784999", "0.123456789012345678"},
    ParseCase{"-0.0000000000000000005", "-0.000000000000000001"},
    ParseCase{"99999999999999999999999999999999999999", "99999999999999999999999999999999999999"},
    ParseCase{"", nullptr},
    ParseCase{"  ", nullptr},
    ParseCase{"-", nullptr},
    ParseCase{".", nullptr},
    ParseCase{"1e5", nullptr},
    ParseCase{"abc", nullptr},
    ParseCase{"1.2.3", nullptr},
    ParseCase{"1,234", nullptr},
    ParseCase{"1 000", nullptr},
    ParseCase{"--1", nullptr},
    ParseCase{"- 1", nullptr},
    ParseCase{"12a", nullptr},
    ParseCase{"١٢", nullptr},
    ParseCase{"100000000000000000000000000000000000000", nullptr},
    // Rounding the 19th decimal up would need a 39th digit.
    ParseCase{"99999999999999999999.9999999999999999999", nullptr}));

class DecimalParseDisplay : public testing::TestWithParam<ParseCase> {};

TEST_P(DecimalParseDisplay, AcceptsOnlyCorrectGroups)
{
    const auto& c = GetParam();
    const auto parsed = Decimal::parseDisplay(QString::fromUtf8(c.text));
    if (!c.expected) {
        EXPECT_FALSE(parsed.has_value()) << '"' << c.text << "\" -> " << parsed->toString().toStdString();
        return;
    }
    ASSERT_TRUE(parsed.has_value()) << '"' << c.text << '"';
    EXPECT_EQ(parsed->toString(), QString::fromLatin1(c.expected));
}

// Commas are optional, but once one appears every group after the first must have exactly three
// digits and the first one to three. So 1234.5 passes and 1234,567 does not. Commas after the
// decimal point are refused.
INSTANTIATE_TEST_SUITE_P(Table, DecimalParseDisplay, testing::Values(
    ParseCase{"1,234,567.89", "1234567.89"},
    ParseCase{"-1,234.5", "-1234.5"},
    ParseCase{"123", "123"},
    ParseCase{"1234.5", "1234.5"},
    ParseCase{"12,34", nullptr},
    ParseCase{"1,2345", nullptr},
    ParseCase{"1234,567", nullptr},
    ParseCase{",123", nullptr},
    ParseCase{"1,,234", nullptr},
    ParseCase{"1,234,", nullptr},
    ParseCase{"1.234,5", nullptr},
    ParseCase{"1,234.567,8", nullptr}));

struct FormatCase {
    const char* value;
    int decimals;
    bool thousands;
    const char* expected;
};

class DecimalFormat : public testing::TestWithParam<FormatCase> {};

// The round trip ties three methods together: parseDisplay() must read what format() writes, and
// format() must round as round() does with its default mode. Changing one of them alone breaks
// this test.
TEST_P(DecimalFormat, WritesTheDisplayFormat)
{
    const auto& c = GetParam();
    const QString text = D(c.value).format(c.decimals, c.thousands);
    EXPECT_EQ(text, QString::fromLatin1(c.expected));
    // What is shown can be typed back.
    const auto back = Decimal::parseDisplay(text);
    ASSERT_TRUE(back.has_value()) << text.toStdString();
    EXPECT_EQ(*back, D(c.value).round(c.decimals));
}

// 999.995 shows that rounding must come before grouping, since the carry to 1000.00 creates a new
// group. -100 guards against a comma right after the sign, and -0.5 must keep its sign although
// its integer part is zero.
INSTANTIATE_TEST_SUITE_P(Table, DecimalFormat, testing::Values(
    FormatCase{"1234567.891", 2, true, "1,234,567.89"},
    FormatCase{"-1234567.891", 2, true, "-1,234,567.89"},
    FormatCase{"-0.5", 2, true, "-0.50"},
    FormatCase{"-1234.5", 0, true, "-1,235"},
    FormatCase{"999.995", 2, true, "1,000.00"},
    FormatCase{"100", 2, true, "100.00"},
    FormatCase{"-100", 0, true, "-100"},
    FormatCase{"123456", 0, true, "123,456"},
    FormatCase{"123456", 0, false, "123456"},
    FormatCase{"-0.004", 2, true, "0.00"},
    FormatCase{"0", 0, true, "0"}));

// Rounds ties away from zero and pads like format(), but never groups: 1234.5 gives 1235 without a
// comma.
TEST(Decimal, ToStringWithDecimalsRounds)
{
    EXPECT_EQ(D("2.675").toString(2), "2.68");
    EXPECT_EQ(D("1234.5").toString(0), "1235");
    EXPECT_EQ(D("3").toString(2), "3.00");
}

TEST(Decimal, FromDoubleTakesTheShortestText)
{
    EXPECT_EQ(Decimal::fromDouble(0.29), D("0.29"));
    // The == above ignores scale, so this separately checks that no extra digits came along from
    // the binary value of 0.29.
    EXPECT_EQ(Decimal::fromDouble(0.29).scale(), 2);
    EXPECT_EQ(Decimal::fromDouble(-1234.5).toString(), "-1234.5");
    EXPECT_EQ(Decimal::fromDouble(1e20).toString(), "100000000000000000000");
    // The double nearest 0.1 + 0.2 is not 0.3, and the decimal says so.
    EXPECT_EQ(Decimal::fromDouble(0.1 + 0.2).toString(), "0.30000000000000004");
    // Too small for 18 decimals, so it rounds to zero without an error, whereas a value too large
    // throws.
    EXPECT_TRUE(Decimal::fromDouble(1e-20).isZero());
    EXPECT_THROW(Decimal::fromDouble(std::numeric_limits<double>::quiet_NaN()), std::domain_error);
    EXPECT_THROW(Decimal::fromDouble(std::numeric_limits<double>::infinity()), std::domain_error);
    EXPECT_THROW(Decimal::fromDouble(1e40), std::overflow_error);
    EXPECT_EQ(D("0.29").toDouble(), 0.29);
}

TEST(Decimal, FromVariant)
{
    struct Case {
        QVariant value;
        const char* expected;
        bool ok;
    };
    // An empty or typed null variant counts as zero with ok set, while refused input also returns
    // zero but clears ok, so callers must read ok to tell them apart. The qulonglong row exceeds
    // the signed 64-bit range and would turn negative if read as signed. A bool is refused rather
    // than read as 0 or 1.
    const Case cases[] = {
        {QVariant(QStringLiteral("1.25")), "1.25", true},
        {QVariant(QByteArray("-3.5")), "-3.5", true},
        {QVariant(5), "5", true},
        {QVariant(qlonglong(-9000000000LL)), "-9000000000", true},
        {QVariant(qulonglong(18000000000000000000ULL)), "18000000000000000000", true},
        {QVariant(0.29), "0.29", true},
        {QVariant(1.5f), "1.5", true},
        {QVariant::fromValue(D("12.50")), "12.50", true},
        {QVariant(), "0", true},
        {QVariant(QMetaType::fromType<double>()), "0", true},
        {QVariant(QStringLiteral("12,50")), "0", false},
        {QVariant(QDate(2026, 1, 1)), "0", false},
        {QVariant(true), "0", false},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected flag, so the check fails if fromVariant() leaves
        // ok unwritten.
        bool ok = !c.ok;
        const Decimal d = Decimal::fromVariant(c.value, &ok);
        EXPECT_EQ(ok, c.ok) << c.value.typeName() << ' ' << c.expected;
        EXPECT_EQ(d.toString(), QString::fromLatin1(c.expected)) << c.value.typeName();
    }
}

TEST(Decimal, QVariantConvertsThroughItsText)
{
    // Must run before the conversions below, because QVariant converts between a custom type and
    // QString only through registered converters.
    darvo::registerDecimalMetaType();
    darvo::registerDecimalMetaType(); // a second call must be harmless

    const QVariant held = QVariant::fromValue(D("-1234.50"));
    EXPECT_EQ(held.toString(), "-1234.50");

    QVariant text(QStringLiteral("-1234.50"));
    ASSERT_TRUE(text.canConvert<Decimal>());
    EXPECT_EQ(text.value<Decimal>().toString(), "-1234.50");
    // convert() changes the variant in place, so the value<Decimal>() check on the original string
    // has to come first.
    ASSERT_TRUE(text.convert(QMetaType::fromType<Decimal>()));
    EXPECT_EQ(text.value<Decimal>(), D("-1234.5"));

    // Text that parse() refuses must make the conversion report failure, not pass as a zero.
    QVariant junk(QStringLiteral("12abc"));
    EXPECT_FALSE(junk.convert(QMetaType::fromType<Decimal>()));
}
