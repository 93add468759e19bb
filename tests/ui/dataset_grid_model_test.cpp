// Amounts shown with a range of decimals, as the rate grids show them
// (",0.00##" and ",0.00###").

#include "ui/DatasetGridModel.h"

#include <gtest/gtest.h>

using namespace darvo;

TEST(DatasetGridModel, AmountsKeepTheLeastDecimalsAndRoundToTheMost)
{
    const struct {
        const char* value;
        int minDecimals;
        int maxDecimals;
        const char* shown;
    } cases[] = {
        {"31.5", 2, 4, "31.50"},
        {"31.45670000", 2, 4, "31.4567"},
        {"0.02373449", 2, 4, "0.0237"},
        {"0.02375", 2, 4, "0.0238"}, // a half rounds away from zero
        {"7", 2, 4, "7.00"},
        {"1234567.891", 2, 4, "1,234,567.891"},
        {"-0.00004", 2, 4, "0.00"},   // no minus on a zero
        {"31.123456", 2, 5, "31.12346"},
        {"12.5", 0, 8, "12.5"},
        {"12", 0, 8, "12"},
    };
    for (const auto& c : cases) {
        const Decimal value = Decimal::parse(QString::fromLatin1(c.value)).value();
        EXPECT_EQ(DatasetGridModel::formatRange(value, c.minDecimals, c.maxDecimals).toStdString(), c.shown)
            << c.value << " " << c.minDecimals << ".." << c.maxDecimals;
    }
}
