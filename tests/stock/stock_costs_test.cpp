// The cost runs and the monthly sales averages of the firm database, on small
// histories whose figures are worked out by hand beside each case.

#include "StockFirm.h"

#include "db/Connection.h"
#include "db/Errors.h"

namespace darvo::test {
namespace {

// One movement as a document would post it. Quantities and prices are
// decimal text; `kurFiyat` empty means the price is in lira at rate 1.
struct Mv {
    const char* when;
    int tipi;
    int tur;
    const char* miktar;
    const char* fiyat;
    int birim = 0;
    int iade = 0;
    int depo = 0;
    const char* kurFiyat = nullptr;
    const char* kur = "1";
};

class StockCostsTest : public StockFirm {
protected:
    void SetUp() override
    {
        StockFirm::SetUp();
        addDepo(1, QStringLiteral("ŞUBE"));
    }

    void post(const QString& code, const std::vector<Mv>& moves) const
    {
        for (const Mv& m : moves)
            exec(QStringLiteral("INSERT INTO STOK_HAREKET (STOKKODU, BELGENO, LINEINDEX, ISLEMTURU, TIPI, TARIH, DEPOKODU, "
                                "BIRIM, MIKTAR, FIYAT, KUR_FIYAT, PARAKUR, IADE) VALUES (?, 'B1', 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {code, m.tur, m.tipi, QDateTime::fromString(QString::fromLatin1(m.when), Qt::ISODate), m.depo, m.birim,
                  QString::fromLatin1(m.miktar), QString::fromLatin1(m.fiyat),
                  m.kurFiyat ? QVariant(QString::fromLatin1(m.kurFiyat)) : QVariant(),
                  QString::fromLatin1(m.kur), m.iade});
    }
    // The given columns of the stock's movements in the card's order.
    std::vector<std::string> costs(const QString& code, const QString& columns) const
    {
        return rows(QStringLiteral("SELECT %1 FROM STOK_HAREKET WHERE STOKKODU = ? ORDER BY TARIH, TIPI, INDEXNO").arg(columns),
                    {code});
    }
    void runCost(const char* procedure, const QVariant& code) const
    {
        exec(QStringLiteral("EXECUTE PROCEDURE %1 (?)").arg(QString::fromLatin1(procedure)), {code});
    }
};

using Rows = std::vector<std::string>;

TEST_F(StockCostsTest, MovingAverageThroughEntriesExitsAndReturns)
{
    const QString s = QStringLiteral("S1");
    addStock(s);
    post(s, {
                {"2026-01-01T00:00:00", 0, 3, "10", "5"},    // opening 10 @ 5: 50 / 10 = 5
                {"2026-02-01T10:00:00", 1, 1, "10", "8"},    // +80: 130 / 20 = 6.5
                {"2026-03-01T10:00:00", 2, 1, "5", "20"},    // out at 6.5: 97.5 / 15
                {"2026-04-01T10:00:00", 1, 1, "1", "20", 0, 1}, // sales return, back at 6.5: 104 / 16
                {"2026-05-01T10:00:00", 2, 1, "2", "8", 0, 1},  // purchase return at 8: 88 / 14 = 6.2857142..
                {"2026-06-01T10:00:00", 2, 1, "4", "20"},    // out at 6.285714: 88 - 25.142856 = 62.857144 / 10
                {"2026-07-01T10:00:00", 1, 1, "10", "7.3"},  // +73: 135.857144 / 20 = 6.7928572
                {"2026-07-02T10:00:00", 2, 10, "3", "0", 0, 0, 0}, // transfer out: no cost moves
                {"2026-07-02T10:00:00", 1, 10, "3", "0", 0, 0, 1},
            });
    runCost("STOK_ORTALAMA_MALIYET_RUN", s);
    EXPECT_EQ(costs(s, QStringLiteral("MALIYETORT, Y_ORT_MALIYET, DOVIZ_MALIYETORT")),
              (Rows{"5.000000|5.000000|5.000000", "6.500000|6.500000|6.500000", "6.500000|6.500000|6.500000",
                    "6.500000|6.500000|6.500000", "6.285714|6.285714|6.285714", "6.285714|6.285714|6.285714",
                    "6.792857|6.792857|6.792857", "6.792857|6.792857|6.792857", "6.792857|6.792857|6.792857"}));
    EXPECT_EQ(one(QStringLiteral("SELECT MALIYETORT FROM STOK WHERE STOKKODU = ?"), {s}), "6.792857");
}

TEST_F(StockCostsTest, FifoTakesTheOldestLayersFirstAndPartLayers)
{
    const QString s = QStringLiteral("S1");
    addStock(s);
    post(s, {
                {"2026-01-01T00:00:00", 0, 3, "10", "5"}, // layer A: 10 @ 5
                {"2026-02-01T10:00:00", 1, 1, "10", "8"}, // layer B: 10 @ 8
                {"2026-03-01T10:00:00", 2, 1, "12", "20"}, // 10 x 5 + 2 x 8 = 66: 5.5
                {"2026-04-01T10:00:00", 2, 1, "5", "20"}, // 5 x 8: 8
                {"2026-05-01T10:00:00", 1, 1, "6", "9"},  // layer C: 6 @ 9
                {"2026-06-01T10:00:00", 2, 1, "4", "20"}, // 3 x 8 + 1 x 9 = 33: 8.25
            });
    runCost("STOK_FIFO_MALIYET_RUN", s);
    EXPECT_EQ(costs(s, QStringLiteral("MALIYETFIFO, MALIYETFIFO_DEPO, FIFOADET")),
              (Rows{"5.000000|5.000000|0.0000", "8.000000|8.000000|0.0000", "5.500000|5.500000|<null>",
                    "8.000000|8.000000|<null>", "9.000000|9.000000|5.0000", "8.250000|8.250000|<null>"}));
    EXPECT_EQ(one(QStringLiteral("SELECT MALIYETFIFO FROM STOK WHERE STOKKODU = ?"), {s}), "9.000000");
}

// Stock below zero: exits before any entry go at the card's purchase price,
// later ones at the last cost; the next entry carries the cost on (average)
// or covers the shortage before it makes a layer (FIFO).
TEST_F(StockCostsTest, StockBelowZero)
{
    const QString s = QStringLiteral("S1");
    addStock(s);
    exec(QStringLiteral("UPDATE STOK SET ALISFIYATI = 4 WHERE STOKKODU = ?"), {s});
    post(s, {
                {"2026-01-10T10:00:00", 2, 1, "3", "20"},  // -3 at the card's 4
                {"2026-01-20T10:00:00", 1, 1, "5", "10"},  // 2 on hand at 10; FIFO: 3 cover the shortage, layer 2 @ 10
                {"2026-01-25T10:00:00", 2, 1, "2", "20"},  // 0 on hand
                {"2026-01-30T10:00:00", 2, 1, "1", "20"},  // -1 at 10, the last cost
                {"2026-02-05T10:00:00", 1, 1, "4", "12"},  // 3 on hand at 12; FIFO: 1 covers, layer 3 @ 12
            });
    runCost("STOK_ORTALAMA_MALIYET_RUN", s);
    runCost("STOK_FIFO_MALIYET_RUN", s);
    EXPECT_EQ(costs(s, QStringLiteral("MALIYETORT, MALIYETFIFO, FIFOADET")),
              (Rows{"4.000000|4.000000|<null>", "10.000000|10.000000|0.0000", "10.000000|10.000000|<null>",
                    "10.000000|10.000000|<null>", "12.000000|12.000000|3.0000"}));
    EXPECT_EQ(one(QStringLiteral("SELECT MALIYETORT, MALIYETFIFO FROM STOK WHERE STOKKODU = ?"), {s}),
              "12.000000|12.000000");
}

// Units: box (4) of 12, unit 5 of 2.5. A row's cost is per its own unit,
// the running average per main unit.
TEST_F(StockCostsTest, MovementsInOtherUnitsCostPerTheirUnit)
{
    const QString s = QStringLiteral("S1");
    addStock(s);
    post(s, {
                {"2026-01-01T10:00:00", 1, 1, "2", "120", 4}, // 24 @ 10
                {"2026-01-02T10:00:00", 1, 1, "6", "16"},     // 30, 336: 11.2
                {"2026-01-03T10:00:00", 2, 1, "1", "200", 4}, // one box: 134.4 (FIFO 12 x 10 = 120)
                {"2026-01-04T10:00:00", 2, 1, "3", "40", 5},  // 7.5: 28 each (FIFO 7.5 x 10 / 3 = 25)
            });
    runCost("STOK_ORTALAMA_MALIYET_RUN", s);
    runCost("STOK_FIFO_MALIYET_RUN", s);
    EXPECT_EQ(costs(s, QStringLiteral("MALIYETORT, Y_ORT_MALIYET, MALIYETFIFO, FIFOADET")),
              (Rows{"120.000000|10.000000|120.000000|4.5000", "11.200000|11.200000|16.000000|6.0000",
                    "134.400000|11.200000|120.000000|<null>", "28.000000|11.200000|25.000000|<null>"}));
    // Left: 4.5 @ 10 and 6 @ 16: 141 / 10.5.
    EXPECT_EQ(one(QStringLiteral("SELECT MALIYETORT, MALIYETFIFO FROM STOK WHERE STOKKODU = ?"), {s}),
              "11.200000|13.428571");
}

TEST_F(StockCostsTest, ForeignCurrencyRowsCountInLiraAndShowAtTheirRate)
{
    const QString s = QStringLiteral("S1");
    addStock(s);
    post(s, {
                {"2026-01-01T10:00:00", 1, 1, "5", "12", 0, 0, 0, "10", "30"}, // 5 @ 300 TL; 300 / 30 = 10
                {"2026-01-02T10:00:00", 1, 1, "5", "330"},                      // 10, 3150: 315
                {"2026-01-03T10:00:00", 2, 1, "2", "13", 0, 0, 0, "11", "32"},  // 315 / 32 = 9.84375
            });
    runCost("STOK_ORTALAMA_MALIYET_RUN", s);
    runCost("STOK_SON_MALIYET_RUN", s);
    EXPECT_EQ(costs(s, QStringLiteral("MALIYETORT, DOVIZ_MALIYETORT, SONMALIYET, DOVIZ_SONMALIYET")),
              (Rows{"300.000000|10.000000|300.000000|10.000000", "315.000000|315.000000|330.000000|330.000000",
                    "315.000000|9.843750|330.000000|10.312500"}));
}

TEST_F(StockCostsTest, LastPurchaseCostFollowsPricedPurchasesOnly)
{
    const QString s = QStringLiteral("S1");
    addStock(s);
    exec(QStringLiteral("UPDATE STOK SET ALISFIYATI = 3 WHERE STOKKODU = ?"), {s});
    post(s, {
                {"2025-12-20T10:00:00", 2, 1, "1", "9"},           // before any purchase: the card's 3
                {"2026-01-01T00:00:00", 0, 3, "10", "5"},          // opening: 5
                {"2026-02-01T10:00:00", 1, 1, "10", "8"},          // 8
                {"2026-02-02T10:00:00", 1, 1, "1", "20", 0, 1},    // sales return: not a purchase
                {"2026-02-03T10:00:00", 1, 9, "2", "0"},           // free entry: no price, no change
                {"2026-02-04T10:00:00", 1, 10, "3", "99", 0, 0, 1}, // transfer: not a purchase
                {"2026-02-05T10:00:00", 1, 1, "1", "132", 4},      // a box of 12 at 132: 11 each
                {"2026-02-06T10:00:00", 2, 1, "1", "200", 4},      // a box: 132
                {"2026-02-07T10:00:00", 2, 1, "1", "1", 0, 0, 0, "1", "33"}, // 11 / 33
            });
    runCost("STOK_SON_MALIYET_RUN", s);
    EXPECT_EQ(costs(s, QStringLiteral("SONMALIYET, DOVIZ_SONMALIYET")),
              (Rows{"3.000000|3.000000", "5.000000|5.000000", "8.000000|8.000000", "8.000000|8.000000",
                    "8.000000|8.000000", "8.000000|8.000000", "132.000000|132.000000", "132.000000|132.000000",
                    "11.000000|0.333333"}));
}

// LIFO in the FIFO run's walk: exits take the newest layers first; a
// transfer shows the newest layer's cost and moves none; a sales return is
// a layer at the last exit's cost; what no layer holds goes at the last
// entry's cost and the next entries cover it. LIFOADET is what is left of
// an entry's layer at the end.
TEST_F(StockCostsTest, LifoTakesTheNewestLayersFirst)
{
    const QString s = QStringLiteral("S1");
    addStock(s);
    post(s, {
                {"2026-01-01T00:00:00", 0, 3, "10", "5"},     // A: 10 @ 5
                {"2026-02-01T10:00:00", 1, 1, "10", "8"},     // B: 10 @ 8
                {"2026-03-01T10:00:00", 2, 1, "12", "20"},    // 10 x 8 + 2 x 5 = 90: 7.5; A 8 left
                {"2026-04-01T10:00:00", 1, 1, "6", "9"},      // C: 6 @ 9
                {"2026-05-01T10:00:00", 2, 1, "4", "20"},     // 4 x 9: 9; C 2 left
                {"2026-06-01T10:00:00", 1, 1, "1", "20", 0, 1}, // sales return, D: 1 @ 9 (the last exit's)
                {"2026-07-01T10:00:00", 2, 1, "5", "20"},     // 9 + 2 x 9 + 2 x 5 = 37: 7.4; A 6 left
                {"2026-07-02T10:00:00", 2, 10, "2", "0", 0, 0, 0}, // transfer: the newest layer, A's 5
                {"2026-07-02T10:00:00", 1, 10, "2", "0", 0, 0, 1},
                {"2026-08-01T10:00:00", 1, 1, "3", "12"},     // E: 3 @ 12
                {"2026-08-02T10:00:00", 2, 1, "2", "50", 5},  // 2 x 2.5 = 5: 3 x 12 + 2 x 5 = 46, 23 each; A 4 left
            });
    runCost("STOK_FIFO_MALIYET_RUN", s);
    EXPECT_EQ(costs(s, QStringLiteral("MALIYETLIFO, LIFOADET")),
              (Rows{"5.000000|4.0000", "8.000000|0.0000", "7.500000|<null>", "9.000000|0.0000", "9.000000|<null>",
                    "9.000000|0.0000", "7.400000|<null>", "5.000000|<null>", "5.000000|<null>", "12.000000|0.0000",
                    "23.000000|<null>"}));
    EXPECT_EQ(one(QStringLiteral("SELECT MALIYETLIFO FROM STOK WHERE STOKKODU = ?"), {s}), "5.000000");

    // Below zero: before any entry at the card's purchase price, then at the
    // last entry's cost; entries cover what is owed before making a layer.
    const QString s2 = QStringLiteral("S2");
    addStock(s2);
    exec(QStringLiteral("UPDATE STOK SET ALISFIYATI = 4 WHERE STOKKODU = ?"), {s2});
    post(s2, {
                 {"2026-01-10T10:00:00", 2, 1, "3", "20"}, // 3 short at 4
                 {"2026-01-20T10:00:00", 1, 1, "5", "10"}, // covers 3, layer 2 @ 10
                 {"2026-01-25T10:00:00", 2, 1, "4", "20"}, // 2 x 10 + 2 short x 10: 10
                 {"2026-02-05T10:00:00", 1, 1, "1", "12"}, // covers 1 of the 2 owed: no layer
             });
    runCost("STOK_FIFO_MALIYET_RUN", s2);
    EXPECT_EQ(costs(s2, QStringLiteral("MALIYETLIFO, LIFOADET")),
              (Rows{"4.000000|<null>", "10.000000|0.0000", "10.000000|<null>", "12.000000|0.0000"}));
    EXPECT_EQ(one(QStringLiteral("SELECT MALIYETLIFO FROM STOK WHERE STOKKODU = ?"), {s2}), "12.000000");
}

// Two warehouses: each keeps layers of its own; a transfer takes its exit
// from the source's layers and comes into the target at the stock's next
// FIFO cost, leaving the stock's own layers alone.
TEST_F(StockCostsTest, FifoPerWarehouse)
{
    const QString s = QStringLiteral("S1");
    addStock(s);
    post(s, {
                {"2026-01-01T10:00:00", 1, 1, "10", "5", 0, 0, 1}, // warehouse 1: 10 @ 5
                {"2026-01-02T10:00:00", 1, 1, "10", "7", 0, 0, 0}, // warehouse 0: 10 @ 7
                {"2026-01-03T10:00:00", 2, 10, "4", "0", 0, 0, 0}, // 0 -> 1: out of 0 at 7; in at the stock's next, 5
                {"2026-01-03T10:00:00", 1, 10, "4", "0", 0, 0, 1},
                {"2026-01-04T10:00:00", 2, 1, "12", "20", 0, 0, 1}, // stock: 10 x 5 + 2 x 7 = 64 (5.333333);
                                                                    // warehouse 1: 10 x 5 + 2 x 5 = 60 (5)
            });
    runCost("STOK_FIFO_MALIYET_RUN", s);
    EXPECT_EQ(costs(s, QStringLiteral("DEPOKODU, MALIYETFIFO, MALIYETFIFO_DEPO")),
              (Rows{"1|5.000000|5.000000", "0|7.000000|7.000000", "1|5.000000|5.000000", "0|5.000000|7.000000",
                    "1|5.333333|5.000000"}));

    // Two warehouses and no transfer: a sale out of the one bought later
    // is the stock's older layer, but that warehouse's own.
    const QString s2 = QStringLiteral("S2");
    addStock(s2);
    post(s2, {
                 {"2026-01-01T10:00:00", 1, 1, "10", "5", 0, 0, 1},
                 {"2026-01-02T10:00:00", 1, 1, "10", "7", 0, 0, 0},
                 {"2026-01-03T10:00:00", 2, 1, "5", "20", 0, 0, 0},
             });
    runCost("STOK_FIFO_MALIYET_RUN", s2);
    EXPECT_EQ(costs(s2, QStringLiteral("DEPOKODU, MALIYETFIFO, MALIYETFIFO_DEPO")),
              (Rows{"1|5.000000|5.000000", "0|7.000000|7.000000", "0|5.000000|7.000000"}));
}

TEST_F(StockCostsTest, MonthlyAverageSalesOverTheYearsOfMovements)
{
    const QString s = QStringLiteral("S1");
    addStock(s);
    post(s, {
                {"2025-01-15T10:00:00", 2, 1, "10", "9"},        // January 2025: 10 sold
                {"2026-01-10T10:00:00", 2, 0, "20", "9"},        // January 2026: 20 (dispatch note)
                {"2026-01-12T10:00:00", 1, 1, "3", "9", 0, 1},   // ... 3 returned: 27 over two Januaries
                {"2026-02-10T10:00:00", 2, 7, "50", "0"},        // waste: not a sale
                {"2026-03-10T10:00:00", 2, 1, "1", "99", 4},     // a box of 12
                {"2026-03-11T10:00:00", 2, 1, "3", "5", 0, 1},   // purchase return: not a sale
                {"2026-03-12T10:00:00", 2, 10, "10", "0"},       // transfer: not a sale
                {"2026-03-12T10:00:00", 1, 10, "10", "0", 0, 0, 1},
            });
    runCost("STOK_ORTALMA_MIKTAR", s);
    // 27 / 2 = 13.5 -> 14; 12 / 2 = 6; the year (27 + 12) / 2 = 19.5 -> 20.
    EXPECT_EQ(one(QStringLiteral("SELECT AY1, AY2, AY3, AY4, AY12, YIL FROM STOK_ORTALAMA_HESAP WHERE STOKKODU = ?"), {s}),
              "14|0|6|0|0|20");
    // A second run replaces the row.
    runCost("STOK_ORTALMA_MIKTAR", s);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STOK_ORTALAMA_HESAP")).toInt(), 1);
}

TEST_F(StockCostsTest, AnUnknownStockIsNamed)
{
    for (const char* procedure :
         {"STOK_ORTALAMA_MALIYET_RUN", "STOK_FIFO_MALIYET_RUN", "STOK_SON_MALIYET_RUN", "STOK_ORTALMA_MIKTAR"}) {
        EXPECT_NE(failure(QStringLiteral("EXECUTE PROCEDURE %1 ('YOK')").arg(QString::fromLatin1(procedure)))
                      .find("STOK_TANIMSIZ"),
                  std::string::npos)
            << procedure;
    }
}

// Every stock in one call gives what a run per stock gives, stocks without
// movements included, and a rerun writes nothing new.
TEST_F(StockCostsTest, AllStocksEqualsRunsPerStock)
{
    const QStringList codes{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
    for (const QString& c : codes)
        addStock(c);
    exec(QStringLiteral("UPDATE STOK SET ALISFIYATI = 2 WHERE STOKKODU = 'C'"));
    const std::vector<Mv> history{
        {"2026-01-01T00:00:00", 0, 3, "10", "5"},  {"2026-01-05T10:00:00", 1, 1, "4", "120", 4},
        {"2026-01-06T10:00:00", 2, 1, "30", "20"}, {"2026-01-07T10:00:00", 1, 1, "2", "20", 0, 1},
        {"2026-02-01T10:00:00", 2, 1, "1", "8", 0, 1}, {"2026-02-02T10:00:00", 2, 10, "5", "0", 0, 0, 0},
        {"2026-02-02T10:00:00", 1, 10, "5", "0", 0, 0, 1}, {"2026-03-01T10:00:00", 1, 1, "7", "9.99", 0, 0, 1},
        {"2026-03-02T10:00:00", 2, 1, "9", "30", 0, 0, 1},
    };
    post(QStringLiteral("A"), history);
    post(QStringLiteral("B"), {history.begin() + 3, history.end()});
    post(QStringLiteral("C"), {history.begin() + 2, history.end() - 2}); // starts below zero

    const QString movementCosts = QStringLiteral(
        "SELECT STOKKODU, INDEXNO, MALIYETORT, DOVIZ_MALIYETORT, Y_ORT_MALIYET, MALIYETFIFO, MALIYETFIFO_DEPO, FIFOADET, "
        "MALIYETLIFO, LIFOADET, SONMALIYET, DOVIZ_SONMALIYET FROM STOK_HAREKET ORDER BY INDEXNO");
    const QString cardCosts =
        QStringLiteral("SELECT STOKKODU, MALIYETORT, MALIYETFIFO, MALIYETLIFO FROM STOK ORDER BY STOKKODU");
    const QString averages = QStringLiteral(
        "SELECT STOKKODU, AY1, AY2, AY3, YIL FROM STOK_ORTALAMA_HESAP ORDER BY STOKKODU");
    const auto runAll = [&](const QVariant& code, const QVariant& averageCode) {
        runCost("STOK_ORTALAMA_MALIYET_RUN", code);
        runCost("STOK_FIFO_MALIYET_RUN", code);
        runCost("STOK_SON_MALIYET_RUN", code);
        runCost("STOK_ORTALMA_MIKTAR", averageCode);
    };
    for (const QString& c : codes)
        runAll(c, c);
    const Rows perStockMovements = rows(movementCosts);
    const Rows perStockCards = rows(cardCosts);
    const Rows perStockAverages = rows(averages);
    ASSERT_EQ(perStockAverages.size(), 4u);
    EXPECT_NE(perStockCards[0], perStockCards[2]) << "the histories differ, so must their costs";

    exec(QStringLiteral("UPDATE STOK_HAREKET SET MALIYETORT = NULL, DOVIZ_MALIYETORT = NULL, Y_ORT_MALIYET = NULL, "
                        "MALIYETFIFO = NULL, MALIYETFIFO_DEPO = NULL, FIFOADET = NULL, MALIYETLIFO = NULL, LIFOADET = NULL, "
                        "SONMALIYET = NULL, "
                        "DOVIZ_SONMALIYET = NULL"));
    exec(QStringLiteral("UPDATE STOK SET MALIYETORT = 0, MALIYETFIFO = 0, MALIYETLIFO = 0"));
    exec(QStringLiteral("DELETE FROM STOK_ORTALAMA_HESAP"));
    runAll(QVariant(QMetaType(QMetaType::QString)), QStringLiteral("0"));
    EXPECT_EQ(rows(movementCosts), perStockMovements);
    EXPECT_EQ(rows(cardCosts), perStockCards);
    EXPECT_EQ(rows(averages), perStockAverages);

    // A rerun over unchanged movements writes no movement row.
    exec(QStringLiteral("CREATE TABLE YAZILAN (N INTEGER)"));
    exec(QStringLiteral("CREATE TRIGGER YAZILAN_AU FOR STOK_HAREKET AFTER UPDATE AS BEGIN "
                        "INSERT INTO YAZILAN VALUES (1); END"));
    runAll(QVariant(QMetaType(QMetaType::QString)), QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM YAZILAN")).toInt(), 0);
}

// A run for one stock writes that stock alone: another workstation holding
// another stock's card and movements does not stop it.
TEST_F(StockCostsTest, ARunForOneStockLocksNoOtherStock)
{
    addStock(QStringLiteral("S1"));
    addStock(QStringLiteral("S2"));
    post(QStringLiteral("S1"), {{"2026-01-01T10:00:00", 1, 1, "5", "10"}, {"2026-01-02T10:00:00", 2, 1, "2", "20"}});
    post(QStringLiteral("S2"), {{"2026-01-01T10:00:00", 1, 1, "5", "10"}, {"2026-01-02T10:00:00", 2, 1, "2", "20"}});

    ConnectionParams p;
    p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    p.lockTimeout = 0;
    const QString other = m_name + QStringLiteral("-other");
    const QString nowait = m_name + QStringLiteral("-nowait");
    QSqlDatabase holder = Connection::open(other, p);
    QSqlDatabase runner = Connection::open(nowait, p);
    ASSERT_TRUE(holder.transaction());
    runQuery(holder, QStringLiteral("UPDATE STOK SET STOKAD = 'Tutulan' WHERE STOKKODU = 'S2'"));
    runQuery(holder, QStringLiteral("UPDATE STOK_HAREKET SET BELGENO = 'B2' WHERE STOKKODU = 'S2'"));

    for (const char* procedure : {"STOK_ORTALAMA_MALIYET_RUN", "STOK_FIFO_MALIYET_RUN", "STOK_SON_MALIYET_RUN",
                                  "STOK_ORTALMA_MIKTAR"}) {
        const QString sql = QStringLiteral("EXECUTE PROCEDURE %1 (?)").arg(QString::fromLatin1(procedure));
        EXPECT_NO_THROW(runQuery(runner, sql, {QStringLiteral("S1")})) << procedure;
        if (std::string(procedure) != "STOK_ORTALMA_MIKTAR") {
            EXPECT_THROW(runQuery(runner, sql, {QStringLiteral("S2")}), DatabaseError)
                << procedure << ": the held stock is locked indeed";
        }
    }
    holder.rollback();
    holder = QSqlDatabase();
    runner = QSqlDatabase();
    Connection::close(other);
    Connection::close(nowait);
}

} // namespace
} // namespace darvo::test
