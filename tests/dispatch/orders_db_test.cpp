// What the firm database keeps of an order: its number, unique per kind and
// series; its line amounts and totals to the kuruş; the deliveries its lines
// receive from invoices, stock slips and dispatch notes (ONAY, DURUM, the
// newest delivery), by difference; the refusal to delete what was delivered.

#include "OrdersFirm.h"

#include <functional>
#include <random>

namespace darvo::test {
namespace {

class OrdersDb : public OrdersFirm {
protected:
    // ARATOPLAM|ISK1TUTAR|ISK2TUTAR|MASRAFTUTAR|NETFIYAT|TOPLAMTUTAR|KDV|KDVMATRAHI|KDVTUTARI|GENELTOPLAM
    std::string lineAmounts(qint64 line) const
    {
        return one(QStringLiteral("SELECT ARATOPLAM, ISK1TUTAR, ISK2TUTAR, MASRAFTUTAR, NETFIYAT, TOPLAMTUTAR, KDV, "
                                  "KDVMATRAHI, KDVTUTARI, GENELTOPLAM FROM SIPARIS_FIS_HAREKET WHERE INDEXNO = ?"),
                   {line});
    }
    // ARATOPLAM|ISK1TOP|ISK2TOP|ISKTOPLAM|MASRAFTUTARI|TOPLAMTUTAR|KDVMATRAHI|KDVTUTARI|GENELTOPLAM
    std::string orderTotals(qint64 order) const
    {
        return one(QStringLiteral("SELECT ARATOPLAM, ISK1TOP, ISK2TOP, ISKTOPLAM, MASRAFTUTARI, TOPLAMTUTAR, KDVMATRAHI, "
                                  "KDVTUTARI, GENELTOPLAM FROM SIPARIS_FIS WHERE INDEXNO = ?"),
                   {order});
    }
    // The same figures summed from the stored lines, less the correction.
    std::string summedTotals(qint64 order) const
    {
        return one(QStringLiteral(
                       "SELECT CAST(COALESCE(SUM(L.ARATOPLAM), 0) AS NUMERIC(18,2)), "
                       "CAST(COALESCE(SUM(L.ISK1TUTAR), 0) AS NUMERIC(18,2)), "
                       "CAST(COALESCE(SUM(L.ISK2TUTAR), 0) AS NUMERIC(18,2)), "
                       "CAST(COALESCE(SUM(L.ISKTOPLAM), 0) AS NUMERIC(18,2)), "
                       "CAST(COALESCE(SUM(L.MASRAFTUTAR), 0) AS NUMERIC(18,2)), "
                       "CAST(COALESCE(SUM(L.KDVMATRAHI), 0) AS NUMERIC(18,2)), "
                       "CAST(COALESCE(SUM(L.KDVMATRAHI), 0) AS NUMERIC(18,2)), "
                       "CAST(COALESCE(SUM(L.KDVTUTARI), 0) AS NUMERIC(18,2)), "
                       "CAST(COALESCE(SUM(L.GENELTOPLAM), 0) - MAX(H.DUZLEME_ISKONTO) AS NUMERIC(18,2)) "
                       "FROM SIPARIS_FIS H LEFT JOIN SIPARIS_FIS_HAREKET L ON L.LINEINDEX = H.INDEXNO "
                       "WHERE H.INDEXNO = ?"),
                   {order});
    }
    // TESLIM_TURU|TESLIM_BELGENO|TESLIM_TARIHI (date) of an order line.
    std::string newest(qint64 line) const
    {
        return one(QStringLiteral("SELECT TESLIM_TURU, TESLIM_BELGENO, CAST(TESLIM_TARIHI AS DATE) "
                                  "FROM SIPARIS_FIS_HAREKET WHERE INDEXNO = ?"),
                   {line});
    }
};

TEST_F(OrdersDb, NumbersAreUniquePerKindAndSeries)
{
    const qint64 sale = addOrder(2, QStringLiteral("M1"), QStringLiteral("AS"), 5);
    const qint64 bare = addOrder(2, QStringLiteral("M1"), QString(), 7);
    EXPECT_EQ(one(QStringLiteral("SELECT SIPARISNO, SIPNOSOL FROM SIPARIS_FIS WHERE INDEXNO = ?"), {sale}), "AS5|AS");
    // An empty series is '', never NULL, so the unique key holds for it too.
    EXPECT_EQ(one(QStringLiteral("SELECT SIPARISNO, CHAR_LENGTH(SIPNOSOL) FROM SIPARIS_FIS WHERE INDEXNO = ?"), {bare}),
              "7|0");
    const QString insert = QStringLiteral("INSERT INTO SIPARIS_FIS (TIP, CARIKOD, TARIH, SIPNOSOL, SIPNOSAG) "
                                          "VALUES (?, 'M1', CURRENT_DATE, ?, ?)");
    EXPECT_NE(failure(insert, {2, QStringLiteral("AS"), 5}), "");
    EXPECT_NE(failure(insert, {2, QVariant(), 7}), "");
    // A purchase order may share a sales order's series and number.
    EXPECT_EQ(failure(insert, {1, QStringLiteral("AS"), 5}), "");
    // An unknown account is refused; the kind is 1 or 2 and never changes.
    EXPECT_NE(failure(QStringLiteral("INSERT INTO SIPARIS_FIS (TIP, CARIKOD, TARIH, SIPNOSOL, SIPNOSAG) "
                                     "VALUES (2, 'YOK', CURRENT_DATE, 'X', 1)")),
              "");
    EXPECT_NE(failure(insert, {3, QStringLiteral("X"), 1}), "");
    EXPECT_NE(failure(QStringLiteral("UPDATE SIPARIS_FIS SET TIP = 1 WHERE INDEXNO = ?"), {sale}), "");
    // A number the program proposed is the series' largest over both kinds
    // plus one at commit: after a purchase "AS"/8 a sales proposal of 6 is 9.
    exec(QStringLiteral("INSERT INTO SIPARIS_FIS (TIP, CARIKOD, TARIH, SIPNOSOL, SIPNOSAG) "
                        "VALUES (1, 'T1', CURRENT_DATE, 'AS', 8)"));
    scalar(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', 'DARVO_ONERILEN_NUMARA', 'SIPARIS_FIS|6') "
                          "FROM RDB$DATABASE"));
    const qint64 proposed = addOrder(2, QStringLiteral("M1"), QStringLiteral("AS"), 6);
    scalar(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', 'DARVO_ONERILEN_NUMARA', NULL) FROM RDB$DATABASE"));
    EXPECT_EQ(one(QStringLiteral("SELECT SIPARISNO FROM SIPARIS_FIS WHERE INDEXNO = ?"), {proposed}), "AS9");
    // Keys come from the generator, a given key pulls it up.
    exec(QStringLiteral("INSERT INTO SIPARIS_FIS (INDEXNO, TIP, CARIKOD, TARIH, SIPNOSOL, SIPNOSAG) "
                        "VALUES (500, 2, 'M1', CURRENT_DATE, 'K', 1)"));
    EXPECT_GT(addOrder(2, QStringLiteral("M1"), QStringLiteral("K"), 2), 500);
}

TEST_F(OrdersDb, SpecialCodeJoinsTheList)
{
    const qint64 order = addOrder(2, QStringLiteral("M1"), QStringLiteral("A"), 1);
    exec(QStringLiteral("UPDATE SIPARIS_FIS SET OZELKOD = ' BAYİ ' WHERE INDEXNO = ?"), {order});
    exec(QStringLiteral("UPDATE SIPARIS_FIS SET OZELKOD = '' WHERE INDEXNO = ?"), {order});
    EXPECT_EQ(rows(QStringLiteral("SELECT OZELKOD FROM SIPARIS_OZELKOD")), std::vector<std::string>{"BAYİ"});
    EXPECT_EQ(one(QStringLiteral("SELECT OZELKOD FROM SIPARIS_FIS WHERE INDEXNO = ?"), {order}), "<null>");
}

TEST_F(OrdersDb, LineAmountsToTheKurus)
{
    struct Case {
        int kdv; // the header's "KDV Ekle"
        OrdersFirm::OrderLine line;
        const char* expected;
    };
    const Case cases[] = {
        // A surcharge of 10 % on 100: 10, and the discounted price 110.
        {1, {.miktar = "1", .fiyat = "100", .masraf = "10"},
         "100.00|0.00|0.00|10.00|110.000000|110.00|18.0000|110.00|19.80|129.80"},
        // 10 % of 1,000, then 5 % of the 900 left.
        {1, {.miktar = "10", .fiyat = "100", .isk1 = "10", .isk2 = "5"},
         "1000.00|100.00|45.00|0.00|85.500000|855.00|18.0000|855.00|153.90|1008.90"},
        {1, {.stok = "S20", .miktar = "3", .fiyat = "9.99"},
         "29.97|0.00|0.00|0.00|9.990000|29.97|20.0000|29.97|5.99|35.96"},
        // 2 x 10 USD at the order day's 32.4567: 649.13 lira; TOPLAMTUTAR stays in dollars.
        {1, {.miktar = "2", .fiyat = "10", .parabirimi = 1},
         "649.13|0.00|0.00|0.00|10.000000|20.00|18.0000|649.13|116.84|765.97"},
        // A rate typed on the line stays.
        {1, {.miktar = "1", .fiyat = "10", .parabirimi = 1, .parakur = QStringLiteral("30")},
         "300.00|0.00|0.00|0.00|10.000000|10.00|18.0000|300.00|54.00|354.00"},
        // Without "KDV Ekle" the rate is shown, no VAT is added.
        {0, {.miktar = "1", .fiyat = "100"}, "100.00|0.00|0.00|0.00|100.000000|100.00|18.0000|100.00|0.00|100.00"},
    };
    int no = 0;
    for (const Case& c : cases) {
        const qint64 order = addOrder(2, QStringLiteral("M1"), QStringLiteral("T"), ++no, c.kdv);
        const qint64 line = addOrderLine(order, c.line);
        EXPECT_EQ(lineAmounts(line), c.expected) << c.line.miktar << " x " << c.line.fiyat;
        EXPECT_EQ(orderTotals(order), summedTotals(order));
    }
    // A lira line is at rate 1 whatever is typed; a foreign line on a day
    // without a rate is refused and leaves nothing.
    const qint64 order = addOrder(2, QStringLiteral("M1"), QStringLiteral("R"), 1, 1, day(3));
    const qint64 lira = addOrderLine(order, {.fiyat = "10", .parakur = QStringLiteral("5")});
    EXPECT_EQ(one(QStringLiteral("SELECT PARAKUR, GENELTOPLAM FROM SIPARIS_FIS_HAREKET WHERE INDEXNO = ?"), {lira}),
              "1.00000000|11.80");
    EXPECT_NE(failure(QStringLiteral("INSERT INTO SIPARIS_FIS_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, "
                                     "PARABIRIMI) VALUES (?, 'S18', 0, 1, 1, 1)"),
                      {order}),
              "");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SIPARIS_FIS_HAREKET WHERE LINEINDEX = ?"), {order}).toInt(), 1);
    // A unit the stock does not have is refused; none given is its main unit.
    EXPECT_NE(failure(QStringLiteral("INSERT INTO SIPARIS_FIS_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR) "
                                     "VALUES (?, 'S18', 7, 1)"),
                      {order}),
              "");
}

// The totals follow every change: a line written, changed, moved to another
// order, removed; the correction; "KDV Ekle"; the order's currency.
TEST_F(OrdersDb, TotalsFollowTheLines)
{
    const qint64 order = addOrder(2, QStringLiteral("M1"), QStringLiteral("A"), 1, 1, day(2), "5");
    const qint64 other = addOrder(2, QStringLiteral("M1"), QStringLiteral("A"), 2);
    const qint64 a = addOrderLine(order, {.miktar = "10", .fiyat = "100", .isk1 = "10", .isk2 = "5"});
    const qint64 b = addOrderLine(order, {.stok = "S20", .miktar = "1", .fiyat = "50", .masraf = "10"});
    addOrderLine(order, {.miktar = "2", .fiyat = "10", .parabirimi = 1});
    // 855 + 55 + 649.13 = 1559.13; VAT 153.90 + 11 + 116.84; less 5.
    EXPECT_EQ(orderTotals(order), "1699.13|100.00|45.00|145.00|5.00|1559.13|1559.13|281.74|1835.87");
    EXPECT_EQ(orderTotals(order), summedTotals(order));

    const auto step = [&](const char* what, const QString& sql, const QVariantList& values) {
        exec(sql, values);
        EXPECT_EQ(orderTotals(order), summedTotals(order)) << what;
        EXPECT_EQ(orderTotals(other), summedTotals(other)) << what;
    };
    step("quantity", QStringLiteral("UPDATE SIPARIS_FIS_HAREKET SET MIKTAR = 4 WHERE INDEXNO = ?"), {a});
    step("discount", QStringLiteral("UPDATE SIPARIS_FIS_HAREKET SET ISK2 = 0 WHERE INDEXNO = ?"), {a});
    step("moved", QStringLiteral("UPDATE SIPARIS_FIS_HAREKET SET LINEINDEX = ? WHERE INDEXNO = ?"), {other, b});
    step("no VAT", QStringLiteral("UPDATE SIPARIS_FIS SET KDV = 0 WHERE INDEXNO = ?"), {order});
    step("correction", QStringLiteral("UPDATE SIPARIS_FIS SET DUZLEME_ISKONTO = 1.25 WHERE INDEXNO = ?"), {order});
    step("removed", QStringLiteral("DELETE FROM SIPARIS_FIS_HAREKET WHERE INDEXNO = ?"), {a});
    EXPECT_EQ(scalar(QStringLiteral("SELECT KDVTUTARI FROM SIPARIS_FIS WHERE INDEXNO = ?"), {order}).toString(), "0.00");

    // A total written from outside stays the database's.
    exec(QStringLiteral("UPDATE SIPARIS_FIS SET GENELTOPLAM = 1, KDVMATRAHI = 1 WHERE INDEXNO = ?"), {order});
    EXPECT_EQ(orderTotals(order), summedTotals(order));

    // An order in dollars shows its total at its own rate: 649.13 - 1.25 = 647.88 lira / 32.4567.
    exec(QStringLiteral("UPDATE SIPARIS_FIS SET PARABIRIMI = 1 WHERE INDEXNO = ?"), {order});
    EXPECT_EQ(one(QStringLiteral("SELECT PARAKUR, GENELTOPLAM, DOVIZ_GENELTOPLAM FROM SIPARIS_FIS WHERE INDEXNO = ?"),
                  {order}),
              "32.45670000|647.88|19.96");
    // The views read the same rows.
    EXPECT_EQ(one(QStringLiteral("SELECT S_INDEXNO, CARIAD, PARABIRIMIADI, GENELTOPLAM FROM VW_SIPARIS_BASLIK "
                                 "WHERE S_INDEXNO = ?"),
                  {order}),
              std::to_string(order) + "|Müşteri Bir|USD|647.88");
    EXPECT_EQ(rows(QStringLiteral("SELECT STOKAD, PARABIRIMIADI, KALAN, GENELTOPLAM FROM VW_SIPARIS_HAREKET "
                                  "WHERE LINEINDEX = ? ORDER BY INDEXNO"),
                   {other}),
              std::vector<std::string>{"Stok S20|TL|1.0000|66.00"});
}

// Lines written at once (a carry, a copy) leave the order's totals alone
// until the batch ends, and then they are the lines' sums, as typed lines'
// would be; another order's typed lines move its totals at once meanwhile.
// No way through leaves an order behind its lines: a batch the transaction
// commits with still open is ended then, one rolled back leaves nothing.
TEST_F(OrdersDb, LinesWrittenAtOnceMoveTheTotalsOnce)
{
    const qint64 order = addOrder(2, QStringLiteral("M1"), QStringLiteral("A"), 1, 1, day(2), "5");
    const qint64 other = addOrder(2, QStringLiteral("M1"), QStringLiteral("A"), 2);
    addOrderLine(order, {.miktar = "10", .fiyat = "100", .isk1 = "10", .isk2 = "5"});
    const std::string typed = orderTotals(order);
    ASSERT_EQ(typed, summedTotals(order));
    const auto durum = [&](qint64 o) {
        return one(QStringLiteral("SELECT ACIK_SATIR, TESLIMLI_SATIR, DURUM FROM SIPARIS_FIS WHERE INDEXNO = ?"), {o});
    };

    // The batch lives in its transaction.
    m_db.transaction();
    exec(QStringLiteral("EXECUTE PROCEDURE SIPARIS_FIS_TOPLU_BASLA (?)"), {order});
    const qint64 b = addOrderLine(order, {.stok = "S20", .miktar = "1", .fiyat = "50", .masraf = "10"});
    const qint64 c = addOrderLine(order, {.miktar = "2", .fiyat = "10", .parabirimi = 1});
    const qint64 d = addOrderLine(order, {.miktar = "3", .fiyat = "7.25"});
    exec(QStringLiteral("UPDATE SIPARIS_FIS_HAREKET SET MIKTAR = 4 WHERE INDEXNO = ?"), {c});
    exec(QStringLiteral("DELETE FROM SIPARIS_FIS_HAREKET WHERE INDEXNO = ?"), {d});
    // Moved out of the batch: the order it joins counts it at once.
    exec(QStringLiteral("UPDATE SIPARIS_FIS_HAREKET SET LINEINDEX = ? WHERE INDEXNO = ?"), {other, b});
    EXPECT_EQ(orderTotals(order), typed) << "the batch moved the header per line";
    EXPECT_EQ(orderTotals(other), summedTotals(other));
    addOrderLine(other, {.miktar = "1", .fiyat = "3"});
    EXPECT_EQ(orderTotals(other), summedTotals(other));
    exec(QStringLiteral("EXECUTE PROCEDURE SIPARIS_FIS_TOPLU_BITIR (?)"), {order});
    EXPECT_NE(orderTotals(order), typed);
    EXPECT_EQ(orderTotals(order), summedTotals(order));
    EXPECT_EQ(durum(order), "2|0|0");
    // Ended, the batch holds no more: a typed line moves the totals again.
    addOrderLine(order, {.miktar = "1", .fiyat = "1"});
    EXPECT_EQ(orderTotals(order), summedTotals(order));
    ASSERT_TRUE(m_db.commit());

    // Committed with the batch open: the commit ends it.
    m_db.transaction();
    exec(QStringLiteral("EXECUTE PROCEDURE SIPARIS_FIS_TOPLU_BASLA (?)"), {order});
    addOrderLine(order, {.stok = "S20", .miktar = "2", .fiyat = "11"});
    addOrderLine(order, {.miktar = "5", .fiyat = "1.5"});
    ASSERT_TRUE(m_db.commit());
    EXPECT_EQ(orderTotals(order), summedTotals(order));
    EXPECT_EQ(durum(order), "5|0|0");

    // A batch that fails midway is rolled back whole, and its mark with it.
    const std::string before = orderTotals(order);
    const int lines = scalar(QStringLiteral("SELECT COUNT(*) FROM SIPARIS_FIS_HAREKET")).toInt();
    m_db.transaction();
    exec(QStringLiteral("EXECUTE PROCEDURE SIPARIS_FIS_TOPLU_BASLA (?)"), {order});
    addOrderLine(order, {.miktar = "9", .fiyat = "9"});
    EXPECT_NE(failure(QStringLiteral("INSERT INTO SIPARIS_FIS_HAREKET (LINEINDEX, STOKKODU, MIKTAR, FIYAT) "
                                     "VALUES (?, 'YOK', 1, 1)"),
                      {order}),
              "");
    ASSERT_TRUE(m_db.rollback());
    EXPECT_EQ(orderTotals(order), before);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SIPARIS_FIS_HAREKET")).toInt(), lines);
    addOrderLine(order, {.miktar = "1", .fiyat = "2"});
    EXPECT_EQ(orderTotals(order), summedTotals(order));

    // A second batch ends the first; ending none, or an order gone, is harmless.
    m_db.transaction();
    exec(QStringLiteral("EXECUTE PROCEDURE SIPARIS_FIS_TOPLU_BASLA (?)"), {order});
    addOrderLine(order, {.miktar = "2", .fiyat = "2"});
    exec(QStringLiteral("EXECUTE PROCEDURE SIPARIS_FIS_TOPLU_BASLA (?)"), {other});
    EXPECT_EQ(orderTotals(order), summedTotals(order));
    addOrderLine(other, {.miktar = "2", .fiyat = "2"});
    exec(QStringLiteral("EXECUTE PROCEDURE SIPARIS_FIS_TOPLU_BITIR (NULL)"));
    EXPECT_EQ(orderTotals(other), summedTotals(other));
    exec(QStringLiteral("EXECUTE PROCEDURE SIPARIS_FIS_TOPLU_BITIR (NULL)"));
    exec(QStringLiteral("EXECUTE PROCEDURE SIPARIS_FIS_TOPLU_BITIR (?)"), {999999});
    ASSERT_TRUE(m_db.commit());
}

// The deliveries of one order line of 10, step by step: ONAY, DURUM and the
// newest delivery after each.
TEST_F(OrdersDb, DeliveriesMoveOnayByTheirDifference)
{
    const qint64 order = addOrder(2, QStringLiteral("M1"), QStringLiteral("A"), 1);
    const qint64 line = addOrderLine(order, {.miktar = "10", .fiyat = "5"});
    EXPECT_EQ(delivered(line), "0.00|0");

    const qint64 slip = addSlip(2, QStringLiteral("M1"), QStringLiteral("SF"), 3, day(3));
    const qint64 invoice = addInvoice(2, QStringLiteral("M1"), QStringLiteral("A"), 8, day(5));
    qint64 invoiceLine = 0;
    const struct {
        const char* what;
        std::function<void()> act;
        const char* onay;
        const char* newest;
    } steps[] = {
        {"a slip delivers 4",
         [&] { addDelivery(QStringLiteral("STOK_FIS_HAREKET"), slip, QStringLiteral("S18"), "4", line); }, "4.00|1",
         "2|SF3|2026-03-03"},
        {"an invoice delivers 6",
         [&] { invoiceLine = addDelivery(QStringLiteral("FATURA_HAREKET"), invoice, QStringLiteral("S18"), "6", line); },
         "10.00|2", "1|A8|2026-03-05"},
        {"the invoice line changed to 5",
         [&] { exec(QStringLiteral("UPDATE FATURA_HAREKET SET MIKTAR = 5 WHERE INDEXNO = ?"), {invoiceLine}); },
         "9.00|1", "1|A8|2026-03-05"},
        {"the invoice's date and number changed",
         [&] {
             exec(QStringLiteral("UPDATE FATURA SET TARIH = ?, FATNOSAG = 9 WHERE INDEXNO = ?"), {day(6), invoice});
         },
         "9.00|1", "1|A9|2026-03-06"},
        {"the invoice line deleted",
         [&] { exec(QStringLiteral("DELETE FROM FATURA_HAREKET WHERE INDEXNO = ?"), {invoiceLine}); }, "4.00|1",
         "2|SF3|2026-03-03"},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(delivered(line), s.onay) << s.what;
        EXPECT_EQ(newest(line), s.newest) << s.what;
    }
    // ONAY and the delivery columns written from outside stay the deliveries'.
    exec(QStringLiteral("UPDATE SIPARIS_FIS_HAREKET SET ONAY = 0, TESLIM_BELGENO = 'X', ACIKLAMA = 'not' "
                        "WHERE INDEXNO = ?"),
         {line});
    EXPECT_EQ(delivered(line), "4.00|1");
    EXPECT_EQ(newest(line), "2|SF3|2026-03-03");
    // A delivered line keeps its stock and unit; its quantity may change.
    EXPECT_NE(failure(QStringLiteral("UPDATE SIPARIS_FIS_HAREKET SET BIRIM = 4 WHERE INDEXNO = ?"), {line}), "");
    exec(QStringLiteral("UPDATE SIPARIS_FIS_HAREKET SET MIKTAR = 4 WHERE INDEXNO = ?"), {line});
    EXPECT_EQ(delivered(line), "4.00|2");
}

// A delivering line counts in the order line's unit, through the stock's factors.
TEST_F(OrdersDb, DeliveriesCountInTheOrderLinesUnit)
{
    const struct {
        int orderUnit;
        const char* ordered;
        int deliveryUnit;
        const char* quantity;
        const char* onay;
    } cases[] = {
        {0, "24", 4, "1", "12.00|1"},  // a box of 12 against pieces
        {4, "2", 0, "6", "0.50|1"},    // 6 pieces against boxes
        {4, "2", 4, "2", "2.00|2"},    // the same unit counts as it is
        {0, "10", 5, "4", "10.00|2"},  // 4 of 2.5
        {5, "1", 4, "1", "4.80|2"},    // a box of 12 against units of 2.5
    };
    int no = 0;
    for (const auto& c : cases) {
        const qint64 order = addOrder(2, QStringLiteral("M1"), QStringLiteral("U"), ++no);
        const qint64 line = addOrderLine(order, {.miktar = c.ordered, .birim = c.orderUnit});
        const qint64 note = addNote(2, QStringLiteral("M1"), QStringLiteral("U"), no);
        addDelivery(QStringLiteral("IRSALIYE_HAREKET"), note, QStringLiteral("S18"), c.quantity, line, c.deliveryUnit);
        EXPECT_EQ(delivered(line), c.onay) << c.quantity << " in unit " << c.deliveryUnit;
        EXPECT_EQ(one(QStringLiteral("SELECT TESLIM_TURU FROM SIPARIS_FIS_HAREKET WHERE INDEXNO = ?"), {line}), "3");
    }
}

// A dispatch note delivers; the invoice made of it carries the note's line
// (IRS_NO) and must not count the goods a second time. A delivering line of
// another stock or kind than the order's is refused, as is an unknown order line.
TEST_F(OrdersDb, AnInvoicedNoteCountsOnce)
{
    const qint64 order = addOrder(2, QStringLiteral("M1"), QStringLiteral("A"), 1);
    const qint64 line = addOrderLine(order, {.miktar = "10"});
    const qint64 note = addNote(2, QStringLiteral("M1"), QStringLiteral("I"), 1);
    const qint64 noteLine = addDelivery(QStringLiteral("IRSALIYE_HAREKET"), note, QStringLiteral("S18"), "4", line);
    const qint64 invoice = addInvoice(2, QStringLiteral("M1"), QStringLiteral("A"), 1);
    exec(QStringLiteral("INSERT INTO FATURA_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, DEPONO, PARABIRIMI, "
                        "SIP_NO, IRS_NO) VALUES (?, 'S18', 0, 4, 10, 0, 0, ?, ?)"),
         {invoice, line, noteLine});
    exec(QStringLiteral("UPDATE IRSALIYE SET FATURALASTIMI = 1, FATURANO = ? WHERE INDEXNO = ?"), {invoice, note});
    EXPECT_EQ(delivered(line), "4.00|1");
    EXPECT_EQ(one(QStringLiteral("SELECT TESLIM_TURU FROM SIPARIS_FIS_HAREKET WHERE INDEXNO = ?"), {line}), "3");

    // Refused: another stock, an unknown order line, a purchase invoice or
    // an entry slip delivering a sales order.
    const qint64 other = addInvoice(2, QStringLiteral("M1"), QStringLiteral("A"), 2);
    const qint64 purchase = addInvoice(1, QStringLiteral("T1"), QStringLiteral("P"), 1);
    const qint64 entry = addSlip(1, QStringLiteral("M1"), QStringLiteral("G"), 1);
    const struct {
        const char* what;
        const char* table;
        qint64 document;
        const char* stok;
        QVariant sip;
        const char* message;
    } refused[] = {
        {"another stock", "FATURA_HAREKET", other, "S20", line, "Sipariş Satırının Stoku Değil"},
        {"an unknown order line", "FATURA_HAREKET", other, "S18", 999999, "Sipariş Satırı Bulunamadı"},
        {"a purchase invoice", "FATURA_HAREKET", purchase, "S18", line, "Alış Belgesiyle Teslim Edilir"},
        {"an entry slip", "STOK_FIS_HAREKET", entry, "S18", line, "Alış Belgesiyle Teslim Edilir"},
    };
    for (const auto& r : refused) {
        const std::string message =
            failure(QStringLiteral("INSERT INTO %1 (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, DEPONO, PARABIRIMI, "
                                   "SIP_NO) VALUES (?, ?, 0, 1, 10, 0, 0, ?)")
                        .arg(QString::fromLatin1(r.table)),
                    {r.document, QString::fromLatin1(r.stok), r.sip});
        EXPECT_NE(message.find(r.message), std::string::npos) << r.what << ": " << message;
    }
    EXPECT_EQ(delivered(line), "4.00|1");
}

// An order or line with deliveries is not deleted; the refusal names the
// delivering document. Without deliveries both go.
TEST_F(OrdersDb, DeliveredOrdersAreNotDeleted)
{
    const qint64 order = addOrder(2, QStringLiteral("M1"), QStringLiteral("A"), 1);
    const qint64 line = addOrderLine(order, {.miktar = "10"});
    const qint64 free = addOrderLine(order, {.miktar = "3"});
    const qint64 slip = addSlip(2, QStringLiteral("M1"), QStringLiteral("SF"), 12);
    const qint64 slipLine = addDelivery(QStringLiteral("STOK_FIS_HAREKET"), slip, QStringLiteral("S18"), "2", line);

    const QString byLine = QStringLiteral("DELETE FROM SIPARIS_FIS_HAREKET WHERE INDEXNO = ?");
    const QString byOrder = QStringLiteral("DELETE FROM SIPARIS_FIS WHERE INDEXNO = ?");
    for (const auto& [sql, key] : {std::pair{byLine, line}, std::pair{byOrder, order}}) {
        const std::string refused = failure(sql, {key});
        EXPECT_NE(refused.find("Stok Fişi SF12"), std::string::npos) << refused;
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SIPARIS_FIS_HAREKET WHERE LINEINDEX = ?"), {order}).toInt(), 2);
    exec(byLine, {free});

    exec(QStringLiteral("DELETE FROM STOK_FIS_HAREKET WHERE INDEXNO = ?"), {slipLine});
    EXPECT_EQ(delivered(line), "0.00|0");
    exec(byOrder, {order});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SIPARIS_FIS_HAREKET")).toInt(), 0);
}

// A seeded random run of deliveries written, changed, moved between order
// lines and removed through all three kinds of document: at the end each
// order line's ONAY is what its delivering lines hold, counted here from
// those lines alone, and DURUM follows.
TEST_F(OrdersDb, OnayIsTheSumOfTheDeliveringLinesAfterARandomRun)
{
    const qint64 order = addOrder(2, QStringLiteral("M1"), QStringLiteral("A"), 1);
    const std::vector<qint64> lines{addOrderLine(order, {.miktar = "40"}), addOrderLine(order, {.miktar = "30"}),
                                    addOrderLine(order, {.miktar = "500"})};
    const std::vector<QString> tables{QStringLiteral("FATURA_HAREKET"), QStringLiteral("STOK_FIS_HAREKET"),
                                      QStringLiteral("IRSALIYE_HAREKET")};
    const std::vector<qint64> documents{addInvoice(2, QStringLiteral("M1"), QStringLiteral("R"), 1),
                                        addSlip(2, QStringLiteral("M1"), QStringLiteral("R"), 1),
                                        addNote(2, QStringLiteral("M1"), QStringLiteral("R"), 1)};
    std::mt19937 random(20261216);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::vector<std::pair<int, qint64>> written; // (table, line key)
    for (int i = 0; i < 300; ++i) {
        const int action = written.empty() ? 0 : pick(5);
        if (action <= 1) {
            const int t = pick(3);
            const QByteArray miktar = QByteArray::number(1 + pick(5));
            const QVariant sip = pick(6) == 0 ? QVariant() : QVariant(lines[pick(3)]);
            written.emplace_back(t, addDelivery(tables[t], documents[t], QStringLiteral("S18"), miktar.constData(), sip,
                                                pick(4) == 0 ? 4 : 0));
            continue;
        }
        const int at = pick(static_cast<int>(written.size()));
        const auto [t, key] = written[at];
        if (action == 2)
            exec(QStringLiteral("UPDATE %1 SET MIKTAR = ? WHERE INDEXNO = ?").arg(tables[t]), {1 + pick(9), key});
        else if (action == 3)
            exec(QStringLiteral("UPDATE %1 SET SIP_NO = ?, BIRIM = ? WHERE INDEXNO = ?").arg(tables[t]),
                 {pick(6) == 0 ? QVariant() : QVariant(lines[pick(3)]), pick(3) == 0 ? 4 : 0, key});
        else {
            exec(QStringLiteral("DELETE FROM %1 WHERE INDEXNO = ?").arg(tables[t]), {key});
            written.erase(written.begin() + at);
        }
    }
    int open = 0, touched = 0;
    for (const qint64 line : lines) {
        const std::string summed = one(
            QStringLiteral("SELECT CAST(COALESCE(SUM(D.MIKTAR * IIF(D.BIRIM = 4, 12, 1)), 0) AS NUMERIC(18,2)) FROM ("
                           "SELECT MIKTAR, BIRIM FROM FATURA_HAREKET WHERE SIP_NO = ? UNION ALL "
                           "SELECT MIKTAR, BIRIM FROM STOK_FIS_HAREKET WHERE SIP_NO = ? UNION ALL "
                           "SELECT MIKTAR, BIRIM FROM IRSALIYE_HAREKET WHERE SIP_NO = ?) D"),
            {line, line, line});
        const QStringList stored = QString::fromStdString(delivered(line)).split(QLatin1Char('|'));
        EXPECT_EQ(stored.value(0).toStdString(), summed) << "line " << line;
        const double ordered = scalar(QStringLiteral("SELECT MIKTAR FROM SIPARIS_FIS_HAREKET WHERE INDEXNO = ?"), {line})
                                   .toString()
                                   .toDouble();
        open += QString::fromStdString(summed).toDouble() < ordered ? 1 : 0;
        touched += summed != "0.00" ? 1 : 0;
    }
    const int durum = touched == 0 ? 0 : (open == 0 ? 2 : 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DURUM FROM SIPARIS_FIS WHERE INDEXNO = ?"), {order}).toInt(), durum);
    EXPECT_GT(touched, 0); // the run did deliver
}

} // namespace
} // namespace darvo::test
