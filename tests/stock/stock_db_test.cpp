// The firm database's stock rules, written to straight in SQL as any document,
// tool or other workstation would: totals by difference, warehouse totals,
// lots, the named refusals, a new card's opening quantity, keys and deletions.

#include "StockFirm.h"

#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/Decimal.h"

#include <thread>

namespace darvo::test {
namespace {

class StockDbTest : public StockFirm {
protected:
    void SetUp() override
    {
        StockFirm::SetUp();
        addDepo(1, QStringLiteral("ŞUBE"));
        addStock(QStringLiteral("S1"));
    }
};

TEST_F(StockDbTest, TotalsFollowEveryWriteChangeAndRemoval)
{
    const QString s = QStringLiteral("S1");
    move(s, 0, "5", 0, 0, 3);                 // opening, 5 in the main unit
    const qint64 in = move(s, 1, "10", 1, 4); // 10 boxes of 12 into warehouse 1
    const qint64 out = move(s, 2, "3", 0, 5); // 3 of the third unit (2.5 each) out of warehouse 0
    move(s, 2, "20", 1, 0, 10);               // transfer: 20 out of 1 ...
    move(s, 1, "20", 0, 0, 10);               // ... into 0
    EXPECT_EQ(cardTotals(s), "117.50|125.00|7.50|5.00");
    EXPECT_EQ(depoTotals(s), (std::vector<std::string>{"0|17.50", "1|100.00"}));
    expectTotalsAreTheSums(s);

    // A line corrected: another quantity, unit and warehouse; then removed.
    exec(QStringLiteral("UPDATE STOK_HAREKET SET MIKTAR = 4, BIRIM = 0, DEPOKODU = 1 WHERE INDEXNO = ?"), {out});
    expectTotalsAreTheSums(s);
    EXPECT_NE(failure(QStringLiteral("UPDATE STOK_HAREKET SET STOKKODU = 'S2' WHERE INDEXNO = ?"), {in})
                  .find("STOK_TANIMSIZ"),
              std::string::npos);
    EXPECT_EQ(cardTotals(s), "121.00|125.00|4.00|5.00") << "a refused change leaves the totals";
    addStock(QStringLiteral("S2"));
    exec(QStringLiteral("UPDATE STOK_HAREKET SET STOKKODU = 'S2' WHERE INDEXNO = ?"), {in});
    expectTotalsAreTheSums(s);
    expectTotalsAreTheSums(QStringLiteral("S2"));
    exec(QStringLiteral("DELETE FROM STOK_HAREKET WHERE INDEXNO = ?"), {out});
    exec(QStringLiteral("DELETE FROM STOK_HAREKET WHERE STOKKODU = 'S2'"));
    expectTotalsAreTheSums(s);
    EXPECT_EQ(cardTotals(QStringLiteral("S2")), "0.00|0.00|0.00|0.00");
}

TEST_F(StockDbTest, ARemovedMovementTakesBackWhatItAddedAfterTheFactorChanged)
{
    const qint64 key = move(QStringLiteral("S1"), 1, "1", 0, 4); // one box of 12
    exec(QStringLiteral("UPDATE STOK SET BCARPAN2 = 6 WHERE STOKKODU = 'S1'"));
    EXPECT_EQ(cardTotals(QStringLiteral("S1")), "12.00|12.00|0.00|0.00");
    exec(QStringLiteral("DELETE FROM STOK_HAREKET WHERE INDEXNO = ?"), {key});
    EXPECT_EQ(cardTotals(QStringLiteral("S1")), "0.00|0.00|0.00|0.00");
    EXPECT_EQ(depoTotals(QStringLiteral("S1")), std::vector<std::string>{});
}

TEST_F(StockDbTest, AmountsAreExactWhereTheEnginesProductWouldOverflow)
{
    exec(QStringLiteral("INSERT INTO STOK_HAREKET (STOKKODU, TIPI, ISLEMTURU, TARIH, MIKTAR, FIYAT, KUR_FIYAT, PARAKUR) "
                        "VALUES ('S1', 1, 2, '2026-03-01', 1000, '1234567.891234', '1000000.5', '32.12345678')"));
    EXPECT_EQ(one(QStringLiteral("SELECT TUTAR, DOVIZ_TUTAR, TL_FIYAT, TL_TUTAR, STOKMIKTAR FROM STOK_HAREKET")),
              "1234567891.23|1000000500.00|32123472.841728|32123472841.73|1000.0000");
}

TEST_F(StockDbTest, TheNamedRefusalsAtTheirEdges)
{
    addStock(QStringLiteral("EKSI"), 0, 1);
    move(QStringLiteral("EKSI"), 1, "5");
    struct Case {
        const char* what;
        QString sql;
        const char* exception; // empty: accepted
    } cases[] = {
        {"an exit to exactly zero", QStringLiteral("INSERT INTO STOK_HAREKET (STOKKODU, TIPI, ISLEMTURU, TARIH, MIKTAR, FIYAT) "
                                                   "VALUES ('EKSI', 2, 2, '2026-03-02', 5, 1)"), ""},
        {"one more out of a stock that must not go negative",
         QStringLiteral("INSERT INTO STOK_HAREKET (STOKKODU, TIPI, ISLEMTURU, TARIH, MIKTAR, FIYAT) "
                        "VALUES ('EKSI', 2, 2, '2026-03-02', '0.0001', 1)"), "DEPO_YETERSIZ"},
        {"a transfer out of an empty warehouse",
         QStringLiteral("INSERT INTO STOK_HAREKET (STOKKODU, TIPI, ISLEMTURU, TARIH, MIKTAR, FIYAT, DEPOKODU) "
                        "VALUES ('EKSI', 2, 10, '2026-03-02', 1, 1, 1)"), "DEPO_YETERSIZ"},
        {"any stock may otherwise go negative",
         QStringLiteral("INSERT INTO STOK_HAREKET (STOKKODU, TIPI, ISLEMTURU, TARIH, MIKTAR, FIYAT) "
                        "VALUES ('S1', 2, 2, '2026-03-02', 3, 1)"), ""},
        {"a unit that is none of the stock's three",
         QStringLiteral("INSERT INTO STOK_HAREKET (STOKKODU, TIPI, ISLEMTURU, TARIH, MIKTAR, FIYAT, BIRIM) "
                        "VALUES ('S1', 1, 2, '2026-03-02', 1, 1, 6)"), "BIRIM_TANIMSIZ"},
        {"a code already taken", QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD) VALUES ('S1', 'Başka')"),
         "STOK_TANIMLI"},
        {"a stock that does not exist",
         QStringLiteral("INSERT INTO STOK_HAREKET (STOKKODU, TIPI, ISLEMTURU, TARIH, MIKTAR, FIYAT) "
                        "VALUES ('YOK', 1, 2, '2026-03-02', 1, 1)"), "STOK_TANIMSIZ"},
        {"a passive stock, new movement", QStringLiteral("UPDATE STOK SET AKTIF = 0 WHERE STOKKODU = 'S1'"), ""},
        {"", QStringLiteral("INSERT INTO STOK_HAREKET (STOKKODU, TIPI, ISLEMTURU, TARIH, MIKTAR, FIYAT) "
                            "VALUES ('S1', 1, 2, '2026-03-02', 1, 1)"), "STOK_PASIF"},
        {"a passive stock's old movement may still be corrected",
         QStringLiteral("UPDATE STOK_HAREKET SET MIKTAR = 2 WHERE STOKKODU = 'S1'"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string error = failure(c.sql);
        if (*c.exception)
            EXPECT_NE(error.find(c.exception), std::string::npos) << error;
        else
            EXPECT_EQ(error, "");
    }
    expectTotalsAreTheSums(QStringLiteral("EKSI"));
    expectTotalsAreTheSums(QStringLiteral("S1"));
}

TEST_F(StockDbTest, LotsFollowTheirMovementsAndNeverGoNegative)
{
    const QString s = QStringLiteral("S1");
    const qint64 in = move(s, 1, "5", 0, 0, 2, QStringLiteral("2026-03-01T10:00:00"), "10", QStringLiteral("L1"));
    move(s, 2, "3", 0, 0, 2, QStringLiteral("2026-03-02T10:00:00"), "10", QStringLiteral("L1"));
    EXPECT_EQ(one(QStringLiteral("SELECT CAST(ADET AS NUMERIC(18,2)) FROM STOK_PARTINO_LISTESI WHERE PARTINO = 'L1'")),
              "2.00");
    EXPECT_NE(failure(QStringLiteral("INSERT INTO STOK_HAREKET (STOKKODU, TIPI, ISLEMTURU, TARIH, MIKTAR, FIYAT, PARTINO) "
                                     "VALUES ('S1', 2, 2, '2026-03-03', 3, 1, 'L1')"))
                  .find("PARTI_ADET_EKSI_OLAMAZ"),
              std::string::npos);
    // Correcting the entry's price moves nothing: no passing negative.
    EXPECT_EQ(failure(QStringLiteral("UPDATE STOK_HAREKET SET FIYAT = 11 WHERE INDEXNO = ?"), {in}), "");
    EXPECT_EQ(one(QStringLiteral("SELECT CAST(ADET AS NUMERIC(18,2)) FROM STOK_PARTINO_LISTESI WHERE PARTINO = 'L1'")),
              "2.00");
}

TEST_F(StockDbTest, ANewCardHasItsWarehouseRowAndItsTypedQuantityAsOpening)
{
    exec(QStringLiteral("UPDATE FIRMA SET CARIYIL = 2026"));
    exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, DEPO, MIKTAR, DEVIRALISFIYATI, ALISFIYATI) "
                        "VALUES ('YENI', 'Yeni Stok', 0, 4, 1, 7, '2.5', 3)"));
    EXPECT_EQ(cardTotals(QStringLiteral("YENI")), "7.00|7.00|0.00|7.00");
    EXPECT_EQ(one(QStringLiteral("SELECT TIPI, ISLEMTURU, CAST(TARIH AS DATE), DEPOKODU, MIKTAR, FIYAT, CARIKOD "
                                 "FROM STOK_HAREKET WHERE STOKKODU = 'YENI'")),
              "0|3|2026-01-01|1|7.0000|2.500000|Devir");
    // Without a quantity: no movement, but the warehouse row the picker joins.
    exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, DEPO) VALUES ('BOS', 'Boş Stok', 1)"));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_HAREKET WHERE STOKKODU = 'BOS'")), "0");
    EXPECT_EQ(rows(QStringLiteral("SELECT DEPONO, MIKTAR FROM STOK_DEPO_TOPLAM WHERE STOKKODU = 'BOS'")),
              std::vector<std::string>{"1|0.0000"});
    exec(QStringLiteral("UPDATE STOK SET DEPO = 0 WHERE STOKKODU = 'BOS'"));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_DEPO_TOPLAM WHERE STOKKODU = 'BOS'")), "2");
}

TEST_F(StockDbTest, TheDatabaseKeepsItsOwnColumnsAndThePreviousPrice)
{
    move(QStringLiteral("S1"), 1, "4");
    exec(QStringLiteral("UPDATE STOK SET MIKTAR = 999, TOPGIREN = 0, SATISFIYATI1 = 15 WHERE STOKKODU = 'S1'"));
    EXPECT_EQ(cardTotals(QStringLiteral("S1")), "4.00|4.00|0.00|0.00");
    exec(QStringLiteral("UPDATE STOK SET SATISFIYATI1 = 17 WHERE STOKKODU = 'S1'"));
    EXPECT_EQ(one(QStringLiteral("SELECT ESKSATISFIYAT, FIYATDEGISIMTARIHI IS NOT NULL FROM STOK WHERE STOKKODU = 'S1'")),
              "15.000000|true");
}

TEST_F(StockDbTest, StocksAndListValuesInUseAreNotDeleted)
{
    move(QStringLiteral("S1"), 1, "1", 1);
    EXPECT_NE(failure(QStringLiteral("DELETE FROM STOK WHERE STOKKODU = 'S1'")).find("GENEL_SILINEMEZ"),
              std::string::npos);
    EXPECT_NE(failure(QStringLiteral("UPDATE STOK SET STOKKODU = 'S9' WHERE STOKKODU = 'S1'")).find("GENEL_DEGISTIRILEMEZ"),
              std::string::npos);
    // Units, warehouses and VAT groups a card or a warehouse total points at.
    EXPECT_NE(failure(QStringLiteral("DELETE FROM STOK_BIRIMLER WHERE BIRIMKODU = 4")), "");
    EXPECT_NE(failure(QStringLiteral("DELETE FROM STOK_DEPO WHERE DEPONO = 1")), "");
    EXPECT_NE(failure(QStringLiteral("DELETE FROM KDVTIPLERI WHERE KDVGRUP = 4")), "");
    EXPECT_EQ(failure(QStringLiteral("DELETE FROM STOK_BIRIMLER WHERE BIRIMKODU = 6")), "") << "a unit nobody uses";

    // A stock without movements goes, with its warehouse rows.
    addStock(QStringLiteral("S3"), 1);
    exec(QStringLiteral("DELETE FROM STOK WHERE STOKKODU = 'S3'"));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_DEPO_TOPLAM WHERE STOKKODU = 'S3'")), "0");
}

TEST_F(StockDbTest, ListKeysComeFromGeneratorsAndGivenKeysPullThemUp)
{
    exec(QStringLiteral("INSERT INTO STOK_STOKGRUBU (GRUPADI) VALUES ('Birinci')"));
    exec(QStringLiteral("INSERT INTO STOK_STOKGRUBU (STOKGRUBU, GRUPADI) VALUES (10, 'Onuncu')"));
    exec(QStringLiteral("INSERT INTO STOK_STOKGRUBU (GRUPADI) VALUES ('Sonraki')"));
    EXPECT_EQ(rows(QStringLiteral("SELECT STOKGRUBU, GRUPADI FROM STOK_STOKGRUBU ORDER BY STOKGRUBU")),
              (std::vector<std::string>{"1|Birinci", "10|Onuncu", "11|Sonraki"}));
    exec(QStringLiteral("INSERT INTO STOK_BIRIMLER (BIRIMADI) VALUES ('DESTE')"));
    EXPECT_EQ(one(QStringLiteral("SELECT BIRIMKODU FROM STOK_BIRIMLER WHERE BIRIMADI = 'DESTE'")), "7");
    exec(QStringLiteral("INSERT INTO STOK_DEPO (DEPOADI) VALUES ('YENİ')"));
    EXPECT_EQ(one(QStringLiteral("SELECT DEPONO FROM STOK_DEPO WHERE DEPOADI = 'YENİ'")), "2");
}

// Two workstations post one stock at once: the card and warehouse rows are
// shared, and every movement of both is counted.
TEST_F(StockDbTest, TwoWorkstationsPostingOneStockLoseNothing)
{
    constexpr int perSide = 40;
    auto post = [this](int side) {
        const QString name = m_name + QStringLiteral("-ws%1").arg(side);
        {
            ConnectionParams p;
            p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
            QSqlDatabase db = Connection::open(name, p);
            Dataset ds(db);
            ds.setTable(QStringLiteral("STOK_HAREKET"));
            ds.setWhere(QStringLiteral("1 = 0"));
            ds.open();
            for (int i = 0; i < perSide; ++i) {
                ds.append();
                ds.setValue(QStringLiteral("STOKKODU"), QStringLiteral("S1"));
                ds.setValue(QStringLiteral("TIPI"), side == 0 ? 1 : 2);
                ds.setValue(QStringLiteral("ISLEMTURU"), 2);
                ds.setValue(QStringLiteral("TARIH"), QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
                ds.setValue(QStringLiteral("MIKTAR"), Decimal(side == 0 ? 3 : 1));
                ds.setValue(QStringLiteral("FIYAT"), Decimal(1));
                ds.setValue(QStringLiteral("DEPOKODU"), i % 2);
                // Under a heavy load the other side can hold the stock's row
                // through every retry of the post; the user is told so and
                // saves the line again, which is what this side does then.
                for (int tries = 0;; ++tries) {
                    try {
                        ds.post();
                        break;
                    } catch (const SilentAbort&) {
                        if (tries == 20) {
                            ADD_FAILURE() << "a line was refused 20 times";
                            ds.cancel();
                            break;
                        }
                    }
                }
            }
        }
        Connection::close(name);
    };
    std::thread a(post, 0), b(post, 1);
    a.join();
    b.join();
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_HAREKET")), std::to_string(2 * perSide));
    EXPECT_EQ(cardTotals(QStringLiteral("S1")), "80.00|120.00|40.00|0.00");
    expectTotalsAreTheSums(QStringLiteral("S1"));
}

} // namespace
} // namespace darvo::test
