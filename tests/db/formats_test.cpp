/*
 * Pins the text that the darvo functions give for amounts, dates, times and plain numbers, and
 * which dates parseDate takes or refuses. QLocale's default is shared by the whole process, so the
 * test that replaces it runs in a fixture that puts it back.
 */
#include "db/Formats.h"

#include <gtest/gtest.h>

#include <QLocale>

using darvo::Decimal;

namespace {

// Other tests of this program must not inherit a locale from these.
class FormatsTest : public testing::Test {
protected:
    void TearDown() override { QLocale::setDefault(saved); }
    // Built with the fixture, before the test body runs, so it holds the default from before any
    // setDefault call.
    QLocale saved;
};

} // namespace

TEST_F(FormatsTest, SystemLocaleChangesNothing)
{
    // German swaps both separators (1.234.567,89), so a formatter that followed the default locale
    // would fail below.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const Decimal amount = *Decimal::parse(u"1234567.891");
    const QDate date(2026, 3, 5);
    const QTime time(14, 7, 9);

    const auto check = [&] {
        EXPECT_EQ(darvo::formatAmount(amount), "1,234,567.89");
        // Without decimals .891 rounds up to the next unit; with two it becomes .89.
        EXPECT_EQ(darvo::formatAmount(amount, 0), "1,234,568");
        EXPECT_EQ(darvo::formatDate(date), "05/03/2026");
        EXPECT_EQ(darvo::formatTime(time), "14:07");
        EXPECT_EQ(darvo::formatTime(time, true), "14:07:09");
        EXPECT_EQ(darvo::formatDateTime(QDateTime(date, time)), "05/03/2026 14:07:09");
        EXPECT_EQ(darvo::parseDate(u"05/03/2026"), date);
    };
    check();

    darvo::applyFixedFormats();
    check();
    // Widgets and plain QLocale() conversions now agree with the fixed format.
    const QLocale now;
    EXPECT_EQ(now.decimalPoint(), ".");
    EXPECT_EQ(now.groupSeparator(), ",");
    EXPECT_EQ(now.toString(1234.5, 'f', 2), "1234.50");
    bool ok = false;
    EXPECT_EQ(now.toDouble(u"0.25", &ok), 0.25);
    EXPECT_TRUE(ok);
}

TEST(Formats, DatesSurviveARoundTrip)
{
    for (const QDate& date : {QDate(2026, 3, 5), QDate(2024, 2, 29), QDate(1999, 12, 31), QDate(2000, 1, 1)}) {
        const QString text = darvo::formatDate(date);
        EXPECT_EQ(darvo::parseDate(text), date) << text.toStdString();
    }
    EXPECT_EQ(darvo::formatTime(QTime(9, 5)), "09:05");
}

TEST(Formats, ParseDateAcceptsShortFormsAndRefusesTheRest)
{
    EXPECT_EQ(darvo::parseDate(u"5/3/2026"), QDate(2026, 3, 5));
    EXPECT_EQ(darvo::parseDate(u"5/03/2026"), QDate(2026, 3, 5));
    EXPECT_EQ(darvo::parseDate(u" 31/12/2025 "), QDate(2025, 12, 31));

    // 2025 has no 29 February, and 1/13/2026 must not be reread month first. Short forms may drop
    // a leading zero, but a third day digit or a two-digit year is refused.
    for (const char16_t* bad : {u"31/02/2026", u"29/02/2025", u"00/01/2026", u"1/13/2026", u"05-03-2026",
                                u"05.03.2026", u"05/03/26", u"2026/03/05", u"", u"05/03/2026/1", u"005/03/2026",
                                u"a5/03/2026", u"05/03/20261", u"//2026"})
        EXPECT_FALSE(darvo::parseDate(bad).has_value()) << QString::fromUtf16(bad).toStdString();
}

TEST(PlainNumbers, DropTheZerosThatEndTheDecimals)
{
    // Zeros go only after a decimal point, so 100 stays whole, and -0.000 loses its sign too.
    const std::pair<const char*, const char*> cases[] = {
        {"2.5000", "2.5"}, {"3.000", "3"}, {"10", "10"}, {"100", "100"},
        {"1,250.50", "1,250.5"}, {"-0.000", "0"}, {"0.0001", "0.0001"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(darvo::withoutTrailingZeros(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
    EXPECT_EQ(darvo::plainNumber(*Decimal::parse(u"-0.2500")), "-0.25");
}
