// The one reader every slip family's layout row goes through: each way of
// taking a stored number gives what that family's printer has always used.

#include "db/Connection.h"
#include "report/SlipLayouts.h"

#include "support/FirmFolder.h"

#include <gtest/gtest.h>

using namespace darvo;
using namespace darvo::report;

namespace {

class SlipLayoutRowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ConnectionParams p;
        p.databasePath = folder.firmPath();
        db = Connection::open(QStringLiteral("slip-layout-row"), p);
    }
    void TearDown() override
    {
        db = {};
        Connection::close(QStringLiteral("slip-layout-row"));
    }

    test::FirmFolder folder;
    QSqlDatabase db;
};

TEST_F(SlipLayoutRowTest, EachReadingOfAStoredNumber)
{
    runQuery(db,
             QStringLiteral("UPDATE KASA_FISI_PARAMETRE SET KASAKODU = ?, KASAADI = ?, FISNO = ?, TARIH = ?, "
                            "OZELKOD = NULL, DEFAULPRINTER = ?"),
             {300, -1, 260, 40, QStringLiteral("Epson LX-300")});
    const SlipLayoutRow row(db, "KASA_FISI_PARAMETRE");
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
}

TEST_F(SlipLayoutRowTest, ATableWithoutARowReadsAsZeros)
{
    runQuery(db, QStringLiteral("DELETE FROM KASA_FISI_PARAMETRE"));
    const SlipLayoutRow row(db, "KASA_FISI_PARAMETRE");
    EXPECT_FALSE(row.exists());
    EXPECT_EQ(row.width("KASAKODU"), 0);
    EXPECT_EQ(row.value("YAZDIRMA_TIPI"), 0);
}

} // namespace
