/*
 * Checks the backup file name made from a database file name and a day: "A.B.GDB" on 5 March 2025
 * keeps only "A" before the zero-padded date.
 */
#include "admin/YedekAdi.h"

#include <gtest/gtest.h>

namespace {

TEST(BackupNameTest, BaseUpToTheFirstDotTwoBlanksDayAndTrailingBlank)
{
    const QDate gun(2025, 3, 5);
    const struct {
        const char* dosya;
        const char* ad;
    } cases[] = {
        {"FIRMA.GDB", "FIRMA  05_03_2025 .gbk"},
        {"A.B.GDB", "A  05_03_2025 .gbk"},
        {"FIRMA", "FIRMA  05_03_2025 .gbk"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(darvo::admin::yedekDosyaAdi(QString::fromUtf8(c.dosya), gun), QString::fromUtf8(c.ad)) << c.dosya;
}

} // namespace
