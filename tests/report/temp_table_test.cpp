// The report work table: what TempTemizle and TempYaz leave in it, and the
// sums a report writes there kept exact.

#include "report/ReportSource.h"
#include "report/TempTable.h"

#include "db/Decimal.h"
#include "support/FirmTest.h"

#include <gtest/gtest.h>

using namespace darvo;
using namespace darvo::report;

namespace {

// Fills the report work table through TempYaz and through plain inserts, then reads it back with
// SQL and with the source a print-out uses. What is checked is the order of the lines, how long or
// missing text is stored, and that decimal columns add up without drift. Both tests share the TEMP
// table of the fixture's database, so a test that counts lines has to empty it first.
class TempTable : public test::FirmTest {};

std::array<QString, 10> line(const QString& first, const QString& second = QString())
{
    std::array<QString, 10> a;
    a[0] = first;
    a[1] = second;
    return a;
}

TEST_F(TempTable, ClearingEmptiesAndEachWriteIsOneLineInOrder)
{
    TempYaz(m_db, line(QStringLiteral("önceki rapor")));
    TempTemizle(m_db);

    const QString longName = QStringLiteral("Çağlayan Gıda Şirketi Ankara Kızılay Şubesi");
    ASSERT_GT(longName.size(), 40);
    // The name has 43 characters, and the column keeps the first 40, so the stored text ends in
    // "Kızılay Şub".
    TempYaz(m_db, line(QStringLiteral("120.001"), longName));
    TempYaz(m_db, line(QStringLiteral("120.002"), QStringLiteral("\"Yıldız\" O'Neil Ltd.")));
    std::array<QString, 10> full;
    for (int i = 0; i < 10; ++i)
        full[size_t(i)] = QString::number(i + 1);
    TempYaz(m_db, full);

    // Array entries left unset come back as empty text in ALAN10, while ALAN11, which TempYaz does
    // not fill, stays null.
    EXPECT_EQ(rows(QStringLiteral("SELECT ALAN1, ALAN2, ALAN10, ALAN11 FROM TEMP ORDER BY INDEXNO")),
              (std::vector<std::string>{"120.001|" + longName.left(40).toStdString() + "||<null>",
                                        "120.002|\"Yıldız\" O'Neil Ltd.||<null>", "1|2|10|<null>"}));
    // The print-out reads the same lines in the same order.
    const auto source = TableSource::fromTemp(m_db);
    // Rows count from zero, so row 2 is the third line written, the one holding 1 to 10.
    ASSERT_EQ(source->rowCount(), 3);
    EXPECT_EQ(source->value(2, QStringLiteral("ALAN5")).toString(), QStringLiteral("5"));
}

TEST_F(TempTable, SumsStayExact)
{
    // Ten lines of 0.10 and one of 1234567890.07: binary doubles drift on both.
    for (int i = 0; i < 10; ++i)
        exec(QStringLiteral("INSERT INTO TEMP (ALAN1, ALAN11) VALUES (?, ?)"),
             {QStringLiteral("x"), QVariant::fromValue(*Decimal::parse(QStringLiteral("0.10")))});
    exec(QStringLiteral("INSERT INTO TEMP (ALAN1, ALAN11, ALAN20) VALUES (?, ?, ?)"),
         {QStringLiteral("y"), QVariant::fromValue(*Decimal::parse(QStringLiteral("1234567890.07"))),
          QVariant::fromValue(*Decimal::parse(QStringLiteral("0.123456")))});
    // Ten times 0.10 is 1.00, and with 1234567890.07 that makes 1234567891.07 to the last digit.
    EXPECT_EQ(*Decimal::parse(scalar(QStringLiteral("SELECT SUM(ALAN11) FROM TEMP")).toString()),
              *Decimal::parse(QStringLiteral("1234567891.07")));
    EXPECT_EQ(*Decimal::parse(scalar(QStringLiteral("SELECT ALAN20 FROM TEMP WHERE ALAN1 = 'y'")).toString()),
              *Decimal::parse(QStringLiteral("0.123456")));
}

} // namespace
