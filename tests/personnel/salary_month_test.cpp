/*
 * Checks the salary month rules first on plain values and then against stored rows. The
 * table-driven tests feed accrued months, a current month and an optional start month to the pure
 * functions, along with dates that overflow a month or a year. The database test writes employees
 * and accrual movements, then asks the overloads that take a connection the same questions. Its
 * expected months follow from the same rules, so a change to the rules shows up in both halves.
 */
#include "personnel/MaasDonemi.h"

#include "support/FirmTest.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace darvo::test {
namespace {

using namespace darvo::personnel;

TEST(SalaryMonth, NextMonthDueWalksTheAccruedMonths)
{
    struct Case {
        const char* name;
        QList<int> accrued;
        int month;
        // The start month itself is never due: a March start makes April the first candidate, and
        // opening in March or earlier gives no month at all.
        std::optional<int> started; // start month when started this year
        std::optional<int> due;
    };
    // Without a start month, an empty list gives the current month, not January. Otherwise the
    // first missing month wins, so {1, 3, 4} in May gives 2. When nothing is missing up to the
    // current month the answer is the month after it, so 1-5 and 1-6 in May both give 6, and a
    // full December gives 13, which callers must accept.
    const Case cases[] = {
        {"accrued 1-4 in May", {1, 2, 3, 4}, 5, std::nullopt, 5},
        {"accrued 1-3 in May", {1, 2, 3}, 5, std::nullopt, 4},
        {"nothing accrued", {}, 5, std::nullopt, 5},
        {"a gap in the months", {1, 3, 4}, 5, std::nullopt, 2},
        {"accrued ahead, 1-6 in May", {1, 2, 3, 4, 5, 6}, 5, std::nullopt, 6},
        {"every month up to this one", {1, 2, 3, 4, 5}, 5, std::nullopt, 6},
        {"December all accrued", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 12, std::nullopt, 13},
        {"started in March, opened in March", {}, 3, 3, std::nullopt},
        {"started in March, April accrued, June", {4}, 6, 3, 5},
        {"started in March, nothing accrued, June", {}, 6, 3, 4},
        {"started in March, April-June accrued, June", {4, 5, 6}, 6, 3, 7},
        {"starts later this year", {}, 6, 9, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(siradakiTahakkukAyi(c.accrued, c.month, c.started), c.due) << c.name;
}

TEST(SalaryMonth, SalaryDatesFallInTheirOwnMonthAndYear)
{
    struct Case {
        int year, month, day;
        QDate expected;
    };
    // Months past 12 roll into the next year before the day is cut to the month's length: month 14
    // of 2025 is February 2026, so day 30 becomes 28. Day 0 becomes the first of the month.
    const Case cases[] = {
        {2024, 2, 30, QDate(2024, 2, 29)},  // leap year
        {2025, 2, 30, QDate(2025, 2, 28)},
        {2025, 4, 31, QDate(2025, 4, 30)},
        {2025, 5, 5, QDate(2025, 5, 5)},
        {2025, 13, 15, QDate(2026, 1, 15)}, // after December
        {2025, 14, 30, QDate(2026, 2, 28)},
        {2025, 6, 0, QDate(2025, 6, 1)},    // no salary day
    };
    for (const Case& c : cases)
        EXPECT_EQ(maasTarihi(c.year, c.month, c.day), c.expected) << c.year << "/" << c.month << "/" << c.day;

    // The advances of May's period up to June's salary day; a period due in
    // December ends in January of the next year; a month not yet accrued
    // before the period gives an empty window.
    const AvansAraligi mayis = avansAraligi(2025, 5, 5, 15);
    EXPECT_EQ(mayis.bas, QDate(2025, 5, 15));
    EXPECT_EQ(mayis.bit, QDate(2025, 6, 15));
    EXPECT_EQ(avansAraligi(2025, 12, 12, 10).bit, QDate(2026, 1, 10));
    // Only the equality of the two ends is checked here, not which date they share.
    const AvansAraligi bos = avansAraligi(2025, 5, 4, 15);
    EXPECT_EQ(bos.bas, bos.bit);
}

class SalaryMonthDb : public FirmTest {};

TEST_F(SalaryMonthDb, ReadsTheAccrualsOfTheEmployee)
{
    exec(QStringLiteral("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, IS_BAS_TARIHI, MAASGUNU) "
                        "VALUES (1, 'P1', 'Ayşe', '2020-01-10', 15)"));
    exec(QStringLiteral("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, IS_BAS_TARIHI, MAASGUNU) "
                        "VALUES (2, 'P2', 'Mehmet', '2025-03-02', 30)"));
    // Captured by reference and raised on each call, so every movement gets its own number.
    int islem = 1;
    auto hareket = [&](const char* kod, int islemKodu, int ay, const char* borc = "0") {
        exec(QStringLiteral("EXECUTE PROCEDURE PERSONEL_HAREKET_YAZ(?, ?, ?, ?, 2, 'X', ?, 0, NULL, NULL, ?)"),
             {islemKodu, islem++, QString::fromLatin1(kod), QDateTime(QDate(2025, ay, 20), QTime(9, 0)),
              QString::fromLatin1(borc), ay});
    };
    for (int ay : {1, 2, 3, 4})
        hareket("P1", 7, ay);
    hareket("P1", 9, 6); // a premium accrual does not make the month accrued
    hareket("P2", 7, 4);

    // P1 started in an earlier year, so no start month applies and May follows the accrued 1-4.
    EXPECT_EQ(siradakiTahakkukAyi(m_db, QStringLiteral("P1"), QDate(2025, 5, 20)), 5);
    // P2 started in March 2025, so counting begins at April; that is accrued, which leaves May due
    // although it is June.
    EXPECT_EQ(siradakiTahakkukAyi(m_db, QStringLiteral("P2"), QDate(2025, 6, 20)), 5);
    EXPECT_EQ(siradakiTahakkukAyi(m_db, QStringLiteral("P2"), QDate(2025, 3, 20)), std::nullopt);
    // A code with no employee row and no movements behaves like the nothing-accrued case and gives
    // the month of the date.
    EXPECT_EQ(siradakiTahakkukAyi(m_db, QStringLiteral("YOK"), QDate(2025, 5, 20)), 5);

    EXPECT_TRUE(ayTahakkukEdilmis(m_db, QStringLiteral("P1"), 4));
    EXPECT_TRUE(ayTahakkukEdilmis(m_db, QStringLiteral("P1"), 6)); // code 9 counts as paid
    EXPECT_FALSE(ayTahakkukEdilmis(m_db, QStringLiteral("P1"), 5));
    EXPECT_FALSE(ayTahakkukEdilmis(m_db, QStringLiteral("P2"), 1));

    const PersonelMaasBilgisi b = personelMaasBilgisi(m_db, QStringLiteral("P2"));
    EXPECT_EQ(b.isBaslangici, QDate(2025, 3, 2));
    EXPECT_EQ(b.maasGunu, 30);
}

} // namespace
} // namespace darvo::test
