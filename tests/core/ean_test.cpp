#include "support/StdText.h"
#include "core/Ean.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace darvo;

namespace {

using darvo::test::S;
using darvo::test::U;

// Failure messages show texts, not QString internals.
} // namespace

// EAN

namespace {

struct EanCase {
    const char* digits;
    const char* expected;
};
void PrintTo(const EanCase& c, std::ostream* os) { *os << '"' << c.digits << '"'; }

class Ean : public testing::TestWithParam<EanCase> {};

} // namespace

TEST_P(Ean, GivesTheGs1CheckDigit)
{
    EXPECT_EQ(S(EanCheckDigit(QString::fromLatin1(GetParam().digits))), U(GetParam().expected));
}

// Check digits worked out by the GS1 rule (weights 3,1,3,... from the right).
INSTANTIATE_TEST_SUITE_P(Table, Ean, testing::Values(
    // Turkish prefix 869, EAN-13 bodies of 12 digits.
    EanCase{"869050401856", "8"}, EanCase{"869052608510", "4"},
    EanCase{"869063700011", "9"}, EanCase{"869068720052", "1"},
    EanCase{"869000000001", "2"}, EanCase{"869123456789", "0"},
    EanCase{"869999999999", "4"},
    // Codes printed on products abroad and the standard's own examples.
    EanCase{"400638133393", "1"}, EanCase{"544900000099", "6"},
    EanCase{"978030640615", "7"},
    // EAN-8 bodies of 7 digits.
    EanCase{"7351353", "7"}, EanCase{"9638507", "4"}, EanCase{"1234567", "0"},
    // Shorter bodies are read as if zero-padded on the left.
    EanCase{"12345", "7"}, EanCase{"8690", "5"}, EanCase{"4", "8"},
    EanCase{"869000002", "7"}, EanCase{"", "0"}, EanCase{"00000", "0"},
    // Longer than an EAN-13 body: "0".
    EanCase{"8690504018568", "0"}, EanCase{"86905040185681234", "0"}));

TEST(EanInput, RefusesNonDigits)
{
    for (const char* bad : {"86905A", " 12345", "12-34", "1.5", "٣"})
        EXPECT_THROW(EanCheckDigit(QString::fromUtf8(bad)), std::invalid_argument) << bad;
}
