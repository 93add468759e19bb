// The one reader every slip family's layout row goes through: each way of
// taking a stored number gives what that family's printer has always used.

#include "report/SlipLayouts.h"

#include "support/FirmTest.h"

#include <gtest/gtest.h>

using namespace darvo;
using namespace darvo::report;

namespace {

using SlipLayoutRowTest = test::FirmTest;

TEST_F(SlipLayoutRowTest, EachReadingOfAStoredNumber)
{
    run(QStringLiteral("UPDATE KASA_FISI_PARAMETRE SET KASAKODU = ?, KASAADI = ?, FISNO = ?, TARIH = ?, "
                       "OZELKOD = NULL, DEFAULPRINTER = ?"),
        {300, -1, 260, 40, QStringLiteral("Epson LX-300")});
    const SlipLayoutRow row(m_db, "KASA_FISI_PARAMETRE");
    ASSERT_TRUE(row.exists());

    struct Case {
        const char* column;
        int width, byteWidth, count, value;
    };
    for (const Case& c : {Case{"KASAKODU", 255, 44, 300, 300}, Case{"KASAADI", 0, 255, 0, -1},
                          Case{"FISNO", 255, 4, 260, 260}, Case{"TARIH", 40, 40, 40, 40},
                          Case{"OZELKOD", 0, 0, 0, 0}}) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(row.width(c.column), c.width);
        EXPECT_EQ(row.byteWidth(c.column), c.byteWidth);
        EXPECT_EQ(row.count(c.column), c.count);
        EXPECT_EQ(row.value(c.column), c.value);
    }
    EXPECT_EQ(row.text("DEFAULPRINTER"), QStringLiteral("Epson LX-300"));

    // A slip's struct filled from a field table: the call's reading for
    // widths unless a field names its own.
    using enum SlipLayoutRow::Reading;
    int code = -9, name = -9, number = -9, clamped = -9;
    row.read({{"KASAKODU", &code}, {"KASAADI", &name, Signed}, {"FISNO", &number, Count}}, ByteWidth);
    row.read({{"KASAKODU", &clamped}});
    EXPECT_EQ(code, 44);
    EXPECT_EQ(name, -1);
    EXPECT_EQ(number, 260);
    EXPECT_EQ(clamped, 255);
}

// A family's struct: the columns all slips share with the family's reading
// of the line count, then its own columns each with theirs.
struct CashLayout : SlipLayoutCommon {
    int KASAKODU = -9, KASAADI = -9;
};

TEST_F(SlipLayoutRowTest, AFamilysStructTakesTheSharedColumnsAndItsOwn)
{
    run(QStringLiteral("UPDATE KASA_FISI_PARAMETRE SET KASAKODU = ?, KASAADI = ?, FISNO = ?, TARIH = ?, "
                       "OZELKOD = ?, SOLBOSLUK = ?, SATIRSAYISI = ?, YAZDIRMA_TIPI = ?"),
        {300, -1, 12, 10, 6, 24, -3, 1});
    using enum SlipLayoutRow::Reading;
    const auto counted =
        readSlipLayout<CashLayout>(m_db, "KASA_FISI_PARAMETRE", {{"KASAKODU", &CashLayout::KASAKODU},
                                                                  {"KASAADI", &CashLayout::KASAADI, Signed}});
    EXPECT_EQ(counted.FISNO, 12);
    EXPECT_EQ(counted.TARIH, 10);
    EXPECT_EQ(counted.OZELKOD, 6);
    EXPECT_EQ(counted.SOLBOSLUK, 24);
    EXPECT_EQ(counted.SATIRSAYISI, 0);
    EXPECT_EQ(counted.YAZDIRMA_TIPI, 1);
    EXPECT_EQ(counted.KASAKODU, 255);
    EXPECT_EQ(counted.KASAADI, -1);
    const auto signedCount = readSlipLayout<CashLayout>(m_db, "KASA_FISI_PARAMETRE", {}, Signed);
    EXPECT_EQ(signedCount.SATIRSAYISI, -3);
    EXPECT_EQ(signedCount.KASAKODU, -9);

    run(QStringLiteral("DELETE FROM KASA_FISI_PARAMETRE"));
    const auto none = readSlipLayout<CashLayout>(m_db, "KASA_FISI_PARAMETRE", {{"KASAKODU", &CashLayout::KASAKODU}});
    EXPECT_EQ(none.FISNO, 0);
    EXPECT_EQ(none.KASAKODU, -9);
}

TEST_F(SlipLayoutRowTest, ATableWithoutARowReadsAsZeros)
{
    run(QStringLiteral("DELETE FROM KASA_FISI_PARAMETRE"));
    const SlipLayoutRow row(m_db, "KASA_FISI_PARAMETRE");
    EXPECT_FALSE(row.exists());
    EXPECT_EQ(row.width("KASAKODU"), 0);
    EXPECT_EQ(row.value("YAZDIRMA_TIPI"), 0);
    EXPECT_TRUE(row.text("DEFAULPRINTER").isEmpty());
    int kept = 7;
    row.read({{"KASAKODU", &kept}});
    EXPECT_EQ(kept, 7);
}

} // namespace
