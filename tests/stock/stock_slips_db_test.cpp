// The stock slips in the firm database, written with plain bound statements
// as the slip forms write them: what an entry or exit slip posts to stock and
// to its account, that every change of a line or a slip keeps the postings
// equal to what the slips say, transfers, waste/consumption/other-entry
// slips, the series-and-number key and the no-negative rule between two
// workstations.

#include "StockFirm.h"

#include "db/Connection.h"
#include "db/EngineErrors.h"
#include "db/Errors.h"

#include <functional>

namespace darvo::test {
namespace {

// Runs the SQL a slip form would send against a firm database and checks what the database itself
// posts in response. slip() saves a header and hands its key to line(), and the movements, account
// rows and totals that appear afterwards come from the database, not from this code.
// expectPostingsMatchTheSlips() then recomputes those postings from the slip tables, so a test can
// make a change and call it again without listing expected numbers. The two workstation tests open
// a second connection to the same database file and pass it to slip() and line(), which otherwise
// use the fixture's own.
class StockSlipsDbTest : public StockFirm {
protected:
    // The base set-up runs first because the later calls write cards and rates through its
    // connection. What is entered here is shared ground for the tests: two warehouses besides 0,
    // two plain stocks, one stock with a floor at zero, two accounts and one foreign currency.
    void SetUp() override
    {
        StockFirm::SetUp();
        addDepo(1, QStringLiteral("ŞUBE"));
        addDepo(2, QStringLiteral("DEPO 2"));
        addStock(QStringLiteral("S1"));
        addStock(QStringLiteral("S2"));
        addStock(QStringLiteral("S3"), 0, 1); // may not go below zero
        for (const char* c : {"C1", "C2"})
            exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES (?, 'Cari')"), {QString::fromLatin1(c)});
        exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD')"));
        // Day 5 is needed when a slip holding a dollar line is moved there, days 10 and 11 when
        // dollar slips and lines are saved. Day 20 is left without a rate on purpose of one check
        // in TheNamedRefusals, so adding it here would make that refusal disappear.
        for (int d : {5, 10, 11})
            exec(QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES (?, 1, '30.5')"), {day(d).date()});
    }

    // An entry/exit slip's header as the form saves it; returns its key.
    qint64 slip(int tip, const QString& seri, int no, const QString& cari = QStringLiteral("C1"),
                const QDateTime& tarih = day(10), int iade = 0, int pb = 0, const QSqlDatabase* db = nullptr) const
    {
        // A null db means the fixture's own connection; the workstation tests pass the address of
        // their second one. RETURNING gives the new key in the same statement, so nothing has to
        // be looked up by number. A refused insert surfaces as a DatabaseError, which those tests
        // catch, and -1 stands only for a statement that returned no row.
        QSqlQuery q = runQuery(db ? *db : m_db,
                               QStringLiteral("INSERT INTO STOK_FIS (TIP, FISSOL, FISSAG, CARIKOD, TARIH, IADE, PARABIRIMI) "
                                              "VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING INDEXNO"),
                               {tip, seri, no, cari, tarih, iade, pb});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    // A line as the form saves it; rate empty lets the database take the day's.
    qint64 line(qint64 fis, const QString& stok, const char* miktar, const char* fiyat, const char* isk1 = "0",
                const char* isk2 = "0", int depo = 0, int pb = 0, const QVariant& kur = {}, const char* masraf = "0",
                const QSqlDatabase* db = nullptr) const
    {
        // The slip's key goes into LINEINDEX, which is how a line refers to its header. Amounts
        // travel as text, so a value such as 12.5 or 7.25 reaches the database as written and not
        // through a binary floating point number. The unit is fixed at 0, and a null kur is bound
        // as NULL.
        QSqlQuery q = runQuery(db ? *db : m_db,
                               QStringLiteral("INSERT INTO STOK_FIS_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, ISK1, "
                                              "ISK2, MASRAF, DEPONO, PARABIRIMI, PARAKUR) "
                                              "VALUES (?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING INDEXNO"),
                               {fis, stok, QString::fromLatin1(miktar), QString::fromLatin1(fiyat), QString::fromLatin1(isk1),
                                QString::fromLatin1(isk2), QString::fromLatin1(masraf), depo, pb, kur});
        return q.next() ? q.value(0).toLongLong() : -1;
    }

    // Every posting of the entry/exit slips compared with what the slips and
    // lines say, each as "what differs" rows; all empty when they agree.
    void expectPostingsMatchTheSlips() const
    {
        // Header totals are the sums of their lines.
        EXPECT_EQ(rows(QStringLiteral(
                      "SELECT F.FISNO FROM STOK_FIS F WHERE F.ARATOPLAM IS DISTINCT FROM "
                      "(SELECT COALESCE(SUM(L.ARATOPLAM), 0) FROM STOK_FIS_HAREKET L WHERE L.LINEINDEX = F.INDEXNO) "
                      "OR F.TOPISK1 <> (SELECT COALESCE(SUM(L.ISK1TUTAR), 0) FROM STOK_FIS_HAREKET L WHERE L.LINEINDEX = F.INDEXNO) "
                      "OR F.TOPISK2 <> (SELECT COALESCE(SUM(L.ISK2TUTAR), 0) FROM STOK_FIS_HAREKET L WHERE L.LINEINDEX = F.INDEXNO) "
                      "OR F.TOPLAMMASRAF <> (SELECT COALESCE(SUM(L.MASRAFTUTAR), 0) FROM STOK_FIS_HAREKET L WHERE L.LINEINDEX = F.INDEXNO) "
                      "OR F.GENELTOPLAM <> (SELECT COALESCE(SUM(L.TOPLAMTUTAR), 0) FROM STOK_FIS_HAREKET L "
                      "                     WHERE L.LINEINDEX = F.INDEXNO) + F.ALTMASRAF - F.DUZLEME_ISKONTO "
                      "OR F.FISNO <> F.FISSOL || F.FISSAG")),
                  std::vector<std::string>{})
            << "slip totals";
        // One stock movement per line, saying what the line and its slip say.
        const QString expected = QStringLiteral(
            "SELECT L.INDEXNO, L.STOKKODU, F.FISNO, F.TARIH, F.CARIKOD, L.DEPONO, L.MIKTAR, L.NETFIYAT, L.PARAKUR, F.IADE, "
            "       CASE WHEN F.TIP = 0 THEN 0 WHEN F.TIP = 1 THEN IIF(F.IADE = 1, 2, 1) ELSE IIF(F.IADE = 1, 1, 2) END "
            "  FROM STOK_FIS_HAREKET L JOIN STOK_FIS F ON F.INDEXNO = L.LINEINDEX ORDER BY 1");
        // ISLEMTURU = 2 keeps out the movements of transfers and of waste, consumption and
        // other-entry slips, which carry other codes. In the direction column 1 is in and 2 is
        // out: an entry gives 1 and an exit 2, and a return swaps them, so a returned exit slip
        // (TIP 2, IADE 1) counts as goods coming in.
        const QString posted = QStringLiteral(
            "SELECT H.LINEINDEX, H.STOKKODU, H.BELGENO, H.TARIH, H.CARIKOD, H.DEPOKODU, H.MIKTAR, H.FIYAT, H.PARAKUR, H.IADE, H.TIPI "
            "  FROM STOK_HAREKET H WHERE H.ISLEMTURU = 2 ORDER BY 1");
        // Both lists are ordered by the line's key, so a missing, doubled or stale movement shows
        // up as a difference. The account query that follows picks its side with F.TIP + F.IADE =
        // 2: that holds for an exit (2 + 0) and a returned entry (1 + 1), which are debits, while
        // an entry (1 + 0) and a returned exit (2 + 1) are credits.
        EXPECT_EQ(rows(posted), rows(expected)) << "stock movements";
        // One general account movement per slip with a total, on the side of its direction.
        EXPECT_EQ(rows(QStringLiteral("SELECT ISLEMKODU, ISLEMNO, CARIKOD, DOSYANO, TARIHSAAT, BORC, ALACAK, TIPI, IADE "
                                      "FROM CARI_HAREKET WHERE ISLEMKODU IN (10, 11) ORDER BY ISLEMNO")),
                  rows(QStringLiteral(
                      "SELECT IIF(F.TIP = 1, 10, 11), F.INDEXNO, F.CARIKOD, F.FISNO, F.TARIH, "
                      "       IIF(F.TIP + F.IADE = 2, F.GENELTOPLAM, 0), IIF(F.TIP + F.IADE = 2, 0, F.GENELTOPLAM), "
                      "       IIF(F.TIP + F.IADE = 2, 2, 1), F.IADE "
                      "  FROM STOK_FIS F WHERE F.TIP > 0 AND F.GENELTOPLAM <> 0 ORDER BY F.INDEXNO")))
            << "account movements";
        // A detail row per line, in the line's currency, and one for the slip's own expense.
        EXPECT_EQ(rows(QStringLiteral("SELECT ISLEMKODU, ISLEMNO, CARIKOD, DOSYANO, BORC + ALACAK, KBORC + KALACAK, "
                                      "PARABIRIMI, PARAKUR, URUNKODU FROM CARI_HAREKET_AYRINTI "
                                      "WHERE ISLEMKODU IN (10, 11) ORDER BY ISLEMNO")),
                  rows(QStringLiteral(
                      "SELECT IIF(F.TIP = 1, 10, 11), L.INDEXNO, F.CARIKOD, F.FISNO, L.TOPLAMTUTAR, L.DOVIZ_TOPLAMTUTAR, "
                      "       L.PARABIRIMI, L.PARAKUR, L.STOKKODU "
                      "  FROM STOK_FIS_HAREKET L JOIN STOK_FIS F ON F.INDEXNO = L.LINEINDEX WHERE F.TIP > 0 "
                      "UNION ALL "
                      "SELECT IIF(F.TIP = 1, 10, 11), F.INDEXNO, F.CARIKOD, F.FISNO, F.ALTMASRAF - F.DUZLEME_ISKONTO, "
                      "       F.ALTMASRAF - F.DUZLEME_ISKONTO, 0, 1, NULL "
                      "  FROM STOK_FIS F WHERE F.TIP > 0 AND F.ALTMASRAF <> F.DUZLEME_ISKONTO ORDER BY 2")))
            << "account detail rows";
        // The detail rows of a slip add up to its general movement.
        EXPECT_EQ(rows(QStringLiteral("SELECT H.ISLEMNO FROM CARI_HAREKET H WHERE H.ISLEMKODU IN (10, 11) "
                                      "AND H.BORC - H.ALACAK <> (SELECT SUM(A.BORC - A.ALACAK) FROM CARI_HAREKET_AYRINTI A "
                                      "  JOIN STOK_FIS F ON F.INDEXNO = H.ISLEMNO "
                                      "  WHERE A.ISLEMKODU = H.ISLEMKODU AND (A.ISLEMNO = F.INDEXNO OR A.ISLEMNO IN "
                                      "  (SELECT L.INDEXNO FROM STOK_FIS_HAREKET L WHERE L.LINEINDEX = F.INDEXNO)))")),
                  std::vector<std::string>{});
        // The cards' totals are the sums of their movements.
        EXPECT_EQ(rows(QStringLiteral("SELECT C.CARIKOD FROM CARI_BASLIK C WHERE C.BAKIYE <> "
                                      "(SELECT COALESCE(SUM(H.BORC - H.ALACAK), 0) FROM CARI_HAREKET H WHERE H.CARIKOD = C.CARIKOD)")),
                  std::vector<std::string>{});
        // These totals are kept per account and currency, so they are compared with KBORC and
        // KALACAK, the amounts in the row's own currency. Summing BORC and ALACAK here would mix
        // lira values into a dollar balance.
        EXPECT_EQ(rows(QStringLiteral("SELECT T.CARIKOD, T.PARABIRIMI FROM CARI_HAREKET_AYRINTI_TOPLAM T WHERE T.BAKIYE <> "
                                      "(SELECT COALESCE(SUM(A.KBORC - A.KALACAK), 0) FROM CARI_HAREKET_AYRINTI A "
                                      " WHERE A.CARIKOD = T.CARIKOD AND A.PARABIRIMI = T.PARABIRIMI)")),
                  std::vector<std::string>{});
        // The three stocks are checked whichever one a test touched, because a line that changes
        // its stock must leave the old card as correctly as it enters the new one.
        for (const char* s : {"S1", "S2", "S3"})
            expectTotalsAreTheSums(QString::fromLatin1(s));
    }
};

// Entry and exit slips in two currencies, with discounts, an expense and a
// return, post exactly these rows and totals.
TEST_F(StockSlipsDbTest, EntryAndExitSlipsPostTheirStockAndAccountMovements)
{
    // The slip itself is in lira while its second line is in dollars, so the header totals have to
    // be built from converted line amounts.
    const qint64 giris = slip(1, QStringLiteral("SG"), 1);
    // 10 x 12.50 less 10 % less 5 %: 125.00 - 12.50 - 5.63 (5.625 rounded up).
    const qint64 l1 = line(giris, QStringLiteral("S1"), "10", "12.5", "10", "5");
    // 3 x 7.25 USD plus 2 % expense at the day's rate 30.5: 21.75 + 0.44 USD.
    const qint64 l2 = line(giris, QStringLiteral("S2"), "3", "7.25", "0", "0", 1, 1, {}, "2");
    // The second discount works on what the first one left: 5 % of 112.50, not of 125.00. The
    // total is 125.00 - 18.13 = 106.87, taken from the rounded parts, while the net price keeps
    // six decimals: 12.5 x 0.90 x 0.95 = 10.6875. For a lira line the rate is 1 and both totals
    // are equal.
    EXPECT_EQ(one(QStringLiteral("SELECT NETFIYAT, ARATOPLAM, ISK1TUTAR, ISK2TUTAR, ISKTOPLAM, MASRAFTUTAR, TOPLAMTUTAR, "
                                 "DOVIZ_TOPLAMTUTAR, PARAKUR FROM STOK_FIS_HAREKET WHERE INDEXNO = ?"),
                  {l1}),
              "10.687500|125.00|12.50|5.63|18.13|0.00|106.87|106.87|1.00000000");
    // Each part is rounded in dollars where needed and then converted: 21.75 x 30.5 = 663.375
    // gives 663.38, and 0.44 x 30.5 = 13.42, together 676.80. The net price includes the expense,
    // 7.25 x 1.02 = 7.395. The stock movement checked further down multiplies that price instead,
    // 3 x 7.395 x 30.5 = 676.6425, which is why it shows 676.64 for the same line.
    EXPECT_EQ(one(QStringLiteral("SELECT NETFIYAT, ARATOPLAM, ISK1TUTAR, ISK2TUTAR, ISKTOPLAM, MASRAFTUTAR, TOPLAMTUTAR, "
                                 "DOVIZ_TOPLAMTUTAR, PARAKUR FROM STOK_FIS_HAREKET WHERE INDEXNO = ?"),
                  {l2}),
              "7.395000|663.38|0.00|0.00|0.00|13.42|676.80|22.19|30.50000000");
    // The header adds up the lira amounts of its lines: 125.00 + 663.38 = 788.38 before and 106.87
    // + 676.80 = 783.67 after discounts and expense. An entry slip credits the account, so the
    // balance stored on it is negative.
    EXPECT_EQ(one(QStringLiteral("SELECT FISNO, ARATOPLAM, TOPISK1, TOPISK2, TOPISKONTO, TOPLAMMASRAF, GENELTOPLAM, "
                                 "DOVIZ_GENELTOPLAM, PARAKUR, CARIBAKIYE FROM STOK_FIS WHERE INDEXNO = ?"),
                  {giris}),
              "SG1|788.38|12.50|5.63|18.13|13.42|783.67|783.67|1.00000000|-783.67");

    // An exit slip in dollars, and a customer's return on an exit slip.
    const qint64 cikis = slip(2, QStringLiteral("SC"), 1, QStringLiteral("C1"), day(11), 0, 1);
    // The header is in dollars but this line is in lira, the reverse of the entry slip. The total
    // stays 4 x 20 = 80.00 lira and the header's foreign total is derived from it by the day's
    // rate, 80 / 30.5 = 2.62. The debit brings the balance from -783.67 to -703.67.
    const qint64 l3 = line(cikis, QStringLiteral("S1"), "4", "20");
    const qint64 iade = slip(2, QStringLiteral("SC"), 2, QStringLiteral("C1"), day(11), 1);
    const qint64 l4 = line(iade, QStringLiteral("S1"), "1", "20");
    EXPECT_EQ(one(QStringLiteral("SELECT GENELTOPLAM, DOVIZ_GENELTOPLAM, PARAKUR, CARIBAKIYE FROM STOK_FIS WHERE INDEXNO = ?"),
                  {cikis}),
              "80.00|2.62|30.50000000|-703.67");
    // The return credits 20.00, so the balance goes from -703.67 to -723.67.
    EXPECT_EQ(one(QStringLiteral("SELECT CARIBAKIYE FROM STOK_FIS WHERE INDEXNO = ?"), {iade}), "-723.67");

    // A movement is valued at the line's net unit price, so its amount is
    // that price times the quantity (106.875 rounds to 106.88 there).
    EXPECT_EQ(rows(QStringLiteral("SELECT LINEINDEX, STOKKODU, TIPI, IADE, BELGENO, DEPOKODU, MIKTAR, FIYAT, PARABIRIMI, "
                                  "PARAKUR, TL_TUTAR, CARIKOD FROM STOK_HAREKET WHERE ISLEMTURU = 2 ORDER BY INDEXNO")),
              (std::vector<std::string>{
                  QStringLiteral("%1|S1|1|0|SG1|0|10.0000|10.687500|0|1.00000000|106.88|C1").arg(l1).toStdString(),
                  QStringLiteral("%1|S2|1|0|SG1|1|3.0000|7.395000|1|30.50000000|676.64|C1").arg(l2).toStdString(),
                  QStringLiteral("%1|S1|2|0|SC1|0|4.0000|20.000000|0|1.00000000|80.00|C1").arg(l3).toStdString(),
                  QStringLiteral("%1|S1|1|1|SC2|0|1.0000|20.000000|0|1.00000000|20.00|C1").arg(l4).toStdString()}));
    // The returned exit slip keeps the exit code 11, but its amount stands on the credit side with
    // TIPI 1. The code tells the kind of slip, the side tells the direction.
    EXPECT_EQ(rows(QStringLiteral("SELECT ISLEMKODU, DOSYANO, BORC, ALACAK, TIPI, IADE FROM CARI_HAREKET ORDER BY INDEXNO")),
              (std::vector<std::string>{"10|SG1|0.00|783.67|1|0", "11|SC1|80.00|0.00|2|0", "11|SC2|0.00|20.00|1|1"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT ISLEMKODU, DOSYANO, ALACAK, KALACAK, BORC, KBORC, PARABIRIMI, MIKTAR, BFIYAT, URUNKODU "
                                  "FROM CARI_HAREKET_AYRINTI ORDER BY INDEXNO")),
              (std::vector<std::string>{"10|SG1|106.87|106.87|0.00|0.00|0|10.0000|10.687500|S1",
                                        "10|SG1|676.80|22.19|0.00|0.00|1|3.0000|7.395000|S2",
                                        "11|SC1|0.00|0.00|80.00|80.00|0|4.0000|20.000000|S1",
                                        "11|SC2|20.00|20.00|0.00|0.00|0|1.0000|20.000000|S1"}));
    // The credits are the entry and the return, 783.67 + 20.00 = 803.67, against a debit of 80.00.
    // The return raises the credit total and does not lower the debit total.
    EXPECT_EQ(one(QStringLiteral("SELECT BAKIYE, TOPLAMBORC, TOPLAMALACAK FROM CARI_BASLIK WHERE CARIKOD = 'C1'")),
              "-723.67|80.00|803.67");
    // In the order quantity, in, out and carried over: 10 bought plus 1 returned is 11 in, 4 are
    // sold, and 7 remain. As on the account, a return is added to the incoming side.
    EXPECT_EQ(cardTotals(QStringLiteral("S1")), "7.00|11.00|4.00|0.00");
    EXPECT_EQ(depoTotals(QStringLiteral("S2")), std::vector<std::string>{"1|3.00"});
    expectPostingsMatchTheSlips();
}

// Every change of a line or a slip, one after another, keeps stock, account
// and totals equal to what the slips say.
TEST_F(StockSlipsDbTest, ChangesAndRemovalsKeepThePostingsEqualToTheSlips)
{
    // The starting state covers a discounted lira line and a dollar line with an expense, in
    // different warehouses. The exit slip belongs to the other account, so changes of account and
    // of slip have somewhere to move to.
    const qint64 fis = slip(1, QStringLiteral("SG"), 1);
    const qint64 l1 = line(fis, QStringLiteral("S1"), "10", "12.5", "10", "5");
    const qint64 l2 = line(fis, QStringLiteral("S2"), "3", "7.25", "0", "0", 1, 1, {}, "2");
    const qint64 diger = slip(2, QStringLiteral("SC"), 1, QStringLiteral("C2"));
    line(diger, QStringLiteral("S2"), "1", "50");
    expectPostingsMatchTheSlips();

    struct Case {
        const char* name;
        QString sql;
        QVariantList values;
    };
    // The steps build on one another and are not reset, so their order matters. Making l1 a dollar
    // line comes before the date change, which therefore has a foreign line to deal with. After l2
    // has moved away and l1 is deleted, the first slip has no lines but still totals 0 + 5 - 1.25
    // = 3.75, so its account movement must survive until the slip itself goes.
    const std::vector<Case> cases = {
        {"quantity", QStringLiteral("UPDATE STOK_FIS_HAREKET SET MIKTAR = 12 WHERE INDEXNO = ?"), {l1}},
        {"price", QStringLiteral("UPDATE STOK_FIS_HAREKET SET FIYAT = '9.99' WHERE INDEXNO = ?"), {l1}},
        {"discounts", QStringLiteral("UPDATE STOK_FIS_HAREKET SET ISK1 = 0, ISK2 = 50 WHERE INDEXNO = ?"), {l1}},
        {"stock", QStringLiteral("UPDATE STOK_FIS_HAREKET SET STOKKODU = 'S2' WHERE INDEXNO = ?"), {l1}},
        {"warehouse", QStringLiteral("UPDATE STOK_FIS_HAREKET SET DEPONO = 2 WHERE INDEXNO = ?"), {l1}},
        {"currency", QStringLiteral("UPDATE STOK_FIS_HAREKET SET PARABIRIMI = 1, PARAKUR = NULL WHERE INDEXNO = ?"), {l1}},
        {"rate", QStringLiteral("UPDATE STOK_FIS_HAREKET SET PARAKUR = '31.25' WHERE INDEXNO = ?"), {l2}},
        {"back to lira", QStringLiteral("UPDATE STOK_FIS_HAREKET SET PARABIRIMI = 0 WHERE INDEXNO = ?"), {l2}},
        {"slip date", QStringLiteral("UPDATE STOK_FIS SET TARIH = ? WHERE INDEXNO = ?"), {day(5), fis}},
        {"slip account", QStringLiteral("UPDATE STOK_FIS SET CARIKOD = 'C2' WHERE INDEXNO = ?"), {fis}},
        {"return", QStringLiteral("UPDATE STOK_FIS SET IADE = 1 WHERE INDEXNO = ?"), {fis}},
        {"number", QStringLiteral("UPDATE STOK_FIS SET FISSOL = 'GR', FISSAG = 7 WHERE INDEXNO = ?"), {fis}},
        {"slip expense and correction",
         QStringLiteral("UPDATE STOK_FIS SET ALTMASRAF = 5, DUZLEME_ISKONTO = '1.25' WHERE INDEXNO = ?"), {fis}},
        {"no return", QStringLiteral("UPDATE STOK_FIS SET IADE = 0 WHERE INDEXNO = ?"), {fis}},
        {"line to the exit slip", QStringLiteral("UPDATE STOK_FIS_HAREKET SET LINEINDEX = ? WHERE INDEXNO = ?"), {diger, l2}},
        {"line removed", QStringLiteral("DELETE FROM STOK_FIS_HAREKET WHERE INDEXNO = ?"), {l1}},
        {"a written totals column is the database's",
         QStringLiteral("UPDATE STOK_FIS SET GENELTOPLAM = 1, ARATOPLAM = 1 WHERE INDEXNO = ?"), {diger}},
        {"slip removed", QStringLiteral("DELETE FROM STOK_FIS WHERE INDEXNO = ?"), {fis}},
        {"other slip removed", QStringLiteral("DELETE FROM STOK_FIS WHERE INDEXNO = ?"), {diger}},
    };
    for (const Case& c : cases) {
        // A failed comparison inside the shared check would otherwise not say which step caused
        // it; the trace adds the step's name to the message.
        SCOPED_TRACE(c.name);
        exec(c.sql, c.values);
        // Checking after each step, and not once at the end, catches a posting that one step
        // leaves wrong and a later step would cover up.
        expectPostingsMatchTheSlips();
    }
    // Nothing of the slips is left anywhere.
    EXPECT_EQ(one(QStringLiteral("SELECT (SELECT COUNT(*) FROM STOK_HAREKET) + (SELECT COUNT(*) FROM CARI_HAREKET) "
                                 "+ (SELECT COUNT(*) FROM CARI_HAREKET_AYRINTI) + (SELECT COUNT(*) FROM CARI_HAREKET_KURLU) "
                                 "FROM RDB$DATABASE")),
              "0");
    // The account cards outlive the slips, so here the check is that their running totals came
    // back to exactly zero. A remainder would mean that some step took off a different amount than
    // had been added.
    EXPECT_EQ(rows(QStringLiteral("SELECT CARIKOD FROM CARI_BASLIK WHERE BAKIYE <> 0 OR TOPLAMBORC <> 0 OR TOPLAMALACAK <> 0")),
              std::vector<std::string>{});
}

// A slip's CARIBAKIYE is the balance when it was written; a back-dated slip
// later does not rewrite it, and the view reads the running balance.
TEST_F(StockSlipsDbTest, AccountBalanceOfASlipIsKeptAndTheRunningBalanceRead)
{
    // This slip is saved first but dated later than the second one, so the order of writing and
    // the order of dates differ. The stored balance and the view each follow one of the two.
    const qint64 a = slip(2, QStringLiteral("SC"), 1, QStringLiteral("C1"), day(10));
    line(a, QStringLiteral("S1"), "1", "100");
    // RDB$RECORD_VERSION changes when a row is updated, even if the new values equal the old ones.
    // Comparing it together with CARIBAKIYE shows that the later slip did not touch this row,
    // which comparing the balance alone could not tell.
    const QString version = QStringLiteral("SELECT RDB$RECORD_VERSION, CARIBAKIYE FROM STOK_FIS WHERE INDEXNO = ?");
    const std::string before = one(version, {a});
    const qint64 b = slip(2, QStringLiteral("SC"), 2, QStringLiteral("C1"), day(5));
    line(b, QStringLiteral("S1"), "1", "30");
    EXPECT_EQ(one(version, {a}), before);
    EXPECT_EQ(one(QStringLiteral("SELECT CARIBAKIYE FROM STOK_FIS WHERE INDEXNO = ?"), {a}), "100.00");
    // The back-dated slip stores 100 + 30 = 130.00, the account's balance at the moment of
    // writing, although by date it comes first.
    EXPECT_EQ(one(QStringLiteral("SELECT CARIBAKIYE FROM STOK_FIS WHERE INDEXNO = ?"), {b}), "130.00");
    // The view goes by date instead: the slip of day 5 runs from 0 to 30 and the slip of day 10
    // from 30 to 130. So SC1 reads 130.00 here while its own CARIBAKIYE stays at 100.00.
    EXPECT_EQ(rows(QStringLiteral("SELECT FISNO, ONCEKI_BAKIYE, BAKIYE, CARIAD FROM VW_STOK_FIS_BASLIK ORDER BY TARIH")),
              (std::vector<std::string>{"SC2|0.00|30.00|Cari", "SC1|30.00|130.00|Cari"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT STOKAD, BIRIMADI, DEPOADI, KDV_ORAN, ILKTUTAR FROM VW_STOK_FIS_HAREKET "
                                  "WHERE LINEINDEX = ?"),
                   {a}),
              std::vector<std::string>{"Stok S1|ADET|MERKEZ|20.0000|100.00"});
}

// The named refusals: a transfer inside one warehouse, an invoiced slip, a
// passive or unknown account, a foreign line without the day's rate.
TEST_F(StockSlipsDbTest, TheNamedRefusals)
{
    const qint64 fis = slip(2, QStringLiteral("SC"), 1);
    const qint64 l = line(fis, QStringLiteral("S1"), "1", "10");
    // The invoice mark is set only after the line exists, because from here on the slip's lines
    // can be neither changed nor removed.
    exec(QStringLiteral("UPDATE STOK_FIS SET FATURANO = 99, FATURALASTIMI = 1 WHERE INDEXNO = ?"), {fis});
    EXPECT_NE(failure(QStringLiteral("UPDATE STOK_FIS_HAREKET SET MIKTAR = 2 WHERE INDEXNO = ?"), {l})
                  .find("Stok Fişi Faturalaşmış Değişiklik Yapılamaz"),
              std::string::npos);
    EXPECT_NE(failure(QStringLiteral("DELETE FROM STOK_FIS_HAREKET WHERE INDEXNO = ?"), {l}).find("Stok Fişi Faturalaşmış Silinemez"),
              std::string::npos);
    EXPECT_NE(failure(QStringLiteral("DELETE FROM STOK_FIS WHERE INDEXNO = ?"), {fis}).find("Stok Fişi Faturalaşmış Silinemez"),
              std::string::npos);

    EXPECT_NE(failure(QStringLiteral("INSERT INTO STOK_FIS (TIP, FISSOL, FISSAG, CARIKOD, TARIH) VALUES (1, 'SG', 1, 'YOK', ?)"),
                      {day(10)})
                  .find("Cari Kart Bulunamadı"),
              std::string::npos);
    // The refused insert just above used this same series and number. That it can be saved now
    // also shows that the refusal left nothing behind to occupy the key.
    const qint64 ikinci = slip(1, QStringLiteral("SG"), 1);
    // Nor does a line leave it for another slip.
    EXPECT_NE(failure(QStringLiteral("UPDATE STOK_FIS_HAREKET SET LINEINDEX = ? WHERE INDEXNO = ?"), {ikinci, l})
                  .find("Stok Fişi Faturalaşmış Değişiklik Yapılamaz"),
              std::string::npos);
    // The slip of day 20 saves without trouble because it is in lira. It is the line, with
    // currency 1 and no rate given, that makes the database look for that day's rate and find
    // none.
    EXPECT_NE(failure(QStringLiteral("INSERT INTO STOK_FIS_HAREKET (LINEINDEX, STOKKODU, MIKTAR, FIYAT, PARABIRIMI) "
                                     "VALUES (?, 'S1', 1, 1, 1)"),
                      {slip(1, QStringLiteral("SG"), 2, QStringLiteral("C1"), day(20))})
                  .find("Geçerli Güne Ait Para Kuru Girilmemiş"),
              std::string::npos);
    // A slip's kind is fixed once it is saved, unlike on the waste and consumption slips, where
    // the last but one group of tests changes TIP and expects the postings to follow.
    EXPECT_NE(failure(QStringLiteral("UPDATE STOK_FIS SET TIP = 2 WHERE INDEXNO = ?"), {ikinci}).find("Degistirilemez"),
              std::string::npos);

    // The header names only a source warehouse and the line brings its own pair, so the refusal of
    // 1 to 1 depends on the line's values. The key is read with a plain SELECT, which works
    // because this is the only transfer slip in the table.
    exec(QStringLiteral("INSERT INTO STOK_DEPO_FIS (FISSOL, FISSAG, TARIH, BASLANGICDEPO) VALUES ('DA', 1, ?, 0)"), {day(10)});
    EXPECT_NE(failure(QStringLiteral("INSERT INTO STOK_DEPO_FIS_HAREKET (LINEINDEX, STOKKODU, BASLANGICDEPO, HEDEFDEPO, MIKTAR) "
                                     "SELECT INDEXNO, 'S1', 1, 1, 1 FROM STOK_DEPO_FIS"))
                  .find("Depo seçimi hatalı lütfen düzeltiniz"),
              std::string::npos);
}

// A transfer moves quantity between warehouses and nothing else.
TEST_F(StockSlipsDbTest, ATransferMovesQuantityBetweenWarehousesOnly)
{
    move(QStringLiteral("S1"), 1, "10");
    // Taken after the ten units came in and before the transfer. Each later step is compared with
    // this value, since moving goods between warehouses must leave the card's quantity and its in
    // and out totals alone.
    const std::string card = cardTotals(QStringLiteral("S1"));
    exec(QStringLiteral("INSERT INTO STOK_DEPO_FIS (FISSOL, FISSAG, TARIH, BASLANGICDEPO, HEDEFDEPO) VALUES ('DA', 1, ?, 0, 1)"),
         {day(10)});
    const qint64 fis = scalar(QStringLiteral("SELECT INDEXNO FROM STOK_DEPO_FIS")).toLongLong();
    QSqlQuery q = run(QStringLiteral("INSERT INTO STOK_DEPO_FIS_HAREKET (LINEINDEX, STOKKODU, BASLANGICDEPO, HEDEFDEPO, "
                                     "MIKTAR, FIYAT, PARABIRIMI) VALUES (?, 'S1', 0, 1, 4, '2.5', 1) RETURNING INDEXNO"),
                      {fis});
    // The key is needed for the expected rows below, so the test stops here if no row came back.
    ASSERT_TRUE(q.next());
    const qint64 l = q.value(0).toLongLong();
    EXPECT_EQ(one(QStringLiteral("SELECT FISNO, TOPLAM_TUTAR FROM STOK_DEPO_FIS")), "DA1|305.00");
    // The line is in dollars and gives no rate, so the day's is filled in: 4 x 2.5 = 10.00, and
    // 10.00 x 30.5 = 305.00 lira. The header total is that lira amount.
    EXPECT_EQ(one(QStringLiteral("SELECT TUTAR, TL_TUTAR, PARAKUR FROM STOK_DEPO_FIS_HAREKET")), "10.00|305.00|30.50000000");
    // One transfer line makes two movements with the same LINEINDEX: in at the target warehouse 1
    // and out at the source warehouse 0. Code that looks up a transfer's movement by line key
    // alone would get both.
    EXPECT_EQ(rows(QStringLiteral("SELECT TIPI, DEPOKODU, MIKTAR, BELGENO, LINEINDEX FROM STOK_HAREKET WHERE ISLEMTURU = 10 "
                                  "ORDER BY TIPI")),
              (std::vector<std::string>{QStringLiteral("1|1|4.0000|DA1|%1").arg(l).toStdString(),
                                        QStringLiteral("2|0|4.0000|DA1|%1").arg(l).toStdString()}));
    EXPECT_EQ(depoTotals(QStringLiteral("S1")), (std::vector<std::string>{"0|6.00", "1|4.00"}));

    struct Case {
        const char* name;
        QString sql;
        std::vector<std::string> depots;
    };
    // Each step starts from the one before. With the quantity at 5 and the target at 2, changing
    // the source to 1 gives warehouse 0 its units back and leaves 1 at -5, which is accepted
    // because S1 has no floor at zero. A warehouse whose quantity returns to zero drops out of the
    // expected list.
    const std::vector<Case> cases = {
        {"quantity", QStringLiteral("UPDATE STOK_DEPO_FIS_HAREKET SET MIKTAR = 5"), {"0|5.00", "1|5.00"}},
        {"target", QStringLiteral("UPDATE STOK_DEPO_FIS_HAREKET SET HEDEFDEPO = 2"), {"0|5.00", "2|5.00"}},
        {"source", QStringLiteral("UPDATE STOK_DEPO_FIS_HAREKET SET BASLANGICDEPO = 1"), {"0|10.00", "1|-5.00", "2|5.00"}},
        {"slip removed", QStringLiteral("DELETE FROM STOK_DEPO_FIS"), {"0|10.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(c.sql);
        EXPECT_EQ(depoTotals(QStringLiteral("S1")), c.depots);
        EXPECT_EQ(cardTotals(QStringLiteral("S1")), card);
        expectTotalsAreTheSums(QStringLiteral("S1"));
    }
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_HAREKET WHERE ISLEMTURU = 10")), "0");
}

// Waste, consumption and other-entry slips post their kinds without an
// account; a slip changing kind moves its lines' movements along.
TEST_F(StockSlipsDbTest, WasteConsumptionAndOtherEntryPostTheirKinds)
{
    struct Case {
        int tip;
        const char* seri;
        int islemTuru;
        int tipi;
        const char* card; // S2 MIKTAR|TOPGIREN|TOPCIKAN|DEVIR after the slip
    };
    // Kinds 2 and 1 take goods out and kind 3 brings them in, each under its own ISLEMTURU. S2
    // starts with no stock, so the outgoing kinds end at -3; a stock that may not go below zero
    // could not be used here.
    const std::vector<Case> cases = {
        {2, "SZ", 7, 2, "-3.00|0.00|3.00|0.00"},
        {1, "SR", 8, 2, "-3.00|0.00|3.00|0.00"},
        {3, "SG", 9, 1, "3.00|3.00|0.00|0.00"},
    };
    // Several statements below have no WHERE and read or change whole tables. That works only
    // because each round deletes its slip at the end, so the next one starts with empty tables and
    // a zero card.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seri);
        QSqlQuery h = run(QStringLiteral("INSERT INTO STOK_ZAI_SARF (TIP, FISSOL, FISSAG, TARIH) VALUES (?, ?, 1, ?) "
                                         "RETURNING INDEXNO"),
                          {c.tip, QString::fromLatin1(c.seri), day(10)});
        ASSERT_TRUE(h.next());
        const qint64 fis = h.value(0).toLongLong();
        exec(QStringLiteral("INSERT INTO STOK_ZAI_SARF_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, DEPONO) "
                            "VALUES (?, 'S2', 0, 3, '1.5', 1)"),
             {fis});
        EXPECT_EQ(one(QStringLiteral("SELECT FISNO, GENELTOPLAM FROM STOK_ZAI_SARF WHERE INDEXNO = ?"), {fis}),
                  QStringLiteral("%1|4.50").arg(QString::fromLatin1(c.seri) + QStringLiteral("1")).toStdString());
        EXPECT_EQ(rows(QStringLiteral("SELECT ISLEMTURU, TIPI, DEPOKODU, MIKTAR, BELGENO FROM STOK_HAREKET")),
                  std::vector<std::string>{QStringLiteral("%1|%2|1|3.0000|%3")
                                               .arg(c.islemTuru)
                                               .arg(c.tipi)
                                               .arg(QString::fromLatin1(c.seri) + QStringLiteral("1"))
                                               .toStdString()});
        EXPECT_EQ(cardTotals(QStringLiteral("S2")), c.card);
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CARI_HAREKET")), "0");
        // The header follows a changed line: 3 x 1.5 = 4.50 becomes 4 x 1.5 = 6.00.
        exec(QStringLiteral("UPDATE STOK_ZAI_SARF_HAREKET SET MIKTAR = 4"));
        EXPECT_EQ(one(QStringLiteral("SELECT GENELTOPLAM FROM STOK_ZAI_SARF WHERE INDEXNO = ?"), {fis}), "6.00");
        expectTotalsAreTheSums(QStringLiteral("S2"));
        // Turned into a waste slip, its line goes out as waste.
        exec(QStringLiteral("UPDATE STOK_ZAI_SARF SET TIP = 2, FISSOL = 'XX' WHERE INDEXNO = ?"), {fis});
        // For the first case the kind was already 2 and only the document number changes. For the
        // third the movement turns from incoming to outgoing, so the card has to drop the 4 units
        // in and take 4 out, which the totals check afterwards confirms.
        EXPECT_EQ(rows(QStringLiteral("SELECT ISLEMTURU, TIPI, BELGENO FROM STOK_HAREKET")),
                  std::vector<std::string>{"7|2|XX1"});
        expectTotalsAreTheSums(QStringLiteral("S2"));
        exec(QStringLiteral("DELETE FROM STOK_ZAI_SARF"));
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_HAREKET")), "0");
        EXPECT_EQ(cardTotals(QStringLiteral("S2")), "0.00|0.00|0.00|0.00");
    }
}

// Two workstations save the same series and number of one kind: the second
// is refused by the key the document machinery restarts on; another kind, or
// a number whose visible text differs, is free.
TEST_F(StockSlipsDbTest, TheSameSeriesAndNumberOfAKindIsRefusedByItsKey)
{
    ConnectionParams p;
    p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    // One thread drives both connections, and the commit that would release the second comes later
    // in this same function. A second connection that waited without limit would therefore hang
    // the test instead of reporting the conflict.
    p.lockTimeout = 0;
    const QString name = m_name + QStringLiteral("-b");
    {
        // The block ends the life of this handle before Connection::close is called below. Qt
        // expects no QSqlDatabase copy to be in use when a named connection is removed.
        QSqlDatabase other = Connection::open(name, p);
        // The explicit transaction holds the first slip uncommitted, so the other connection meets
        // a number that is taken but not yet visible to it.
        ASSERT_TRUE(m_db.transaction());
        slip(1, QStringLiteral("SG"), 5);
        // Not committed yet: the other workstation cannot take the number.
        EXPECT_THROW(slip(1, QStringLiteral("SG"), 5, QStringLiteral("C2"), day(10), 0, 0, &other), DatabaseError);
        ASSERT_TRUE(m_db.commit());
        // The same insert is tried again now that the first slip is committed. Only at this point
        // is the kind of error checked, as a plain duplicate key, whereas during the open
        // transaction it is enough that the insert fails.
        try {
            slip(1, QStringLiteral("SG"), 5, QStringLiteral("C2"), day(10), 0, 0, &other);
            ADD_FAILURE() << "the same number was saved twice";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(classifyEngineError(e), EngineErrorKind::DuplicateKey);
            EXPECT_TRUE(e.message().toUpper().contains(QStringLiteral("UQ_STOK_FIS"))) << e.message().toStdString();
        }
        EXPECT_GT(slip(2, QStringLiteral("SG"), 5, QStringLiteral("C2"), day(10), 0, 0, &other), 0);
        // "S" 15 reads as "S15" like "S1" 5 would: the visible number is unique too.
        slip(1, QStringLiteral("S"), 15);
        // Series and number differ from the slip just saved, so the key on those columns would let
        // this through. The joined text is the same, S15, and a second key on FISNO refuses it.
        EXPECT_NE(failure(QStringLiteral("INSERT INTO STOK_FIS (TIP, FISSOL, FISSAG, CARIKOD, TARIH) VALUES (1, 'S1', 5, 'C1', ?)"),
                          {day(10)})
                      .find("UQ_STOK_FIS_FISNO"),
                  std::string::npos);
        for (const char* sql : {"INSERT INTO STOK_ZAI_SARF (TIP, FISSOL, FISSAG, TARIH) VALUES (2, 'SZ', 1, ?)",
                                "INSERT INTO STOK_DEPO_FIS (FISSOL, FISSAG, TARIH) VALUES ('DA', 1, ?)"}) {
            // The first run of the statement must succeed and the identical second run must fail,
            // which checks the key of the other two slip tables without needing a second
            // connection.
            exec(QString::fromLatin1(sql), {day(10)});
            EXPECT_NE(failure(QString::fromLatin1(sql), {day(10)}).find("UQ_STOK_"), std::string::npos) << sql;
        }
    }
    Connection::close(name);
    // One entry and one exit slip carry SG 5. The two refused attempts left no row.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_FIS WHERE FISSOL = 'SG' AND FISSAG = 5")), "2");
}

// Two workstations sell the last units of a stock that may not go below
// zero: the second waits for the first and is then refused by name.
TEST_F(StockSlipsDbTest, TheLastUnitsOfANoNegativeStockGoOnce)
{
    const qint64 giris = slip(1, QStringLiteral("SG"), 1);
    line(giris, QStringLiteral("S3"), "5", "1");
    ConnectionParams p;
    p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    p.lockTimeout = 0;
    const QString name = m_name + QStringLiteral("-b");
    {
        QSqlDatabase other = Connection::open(name, p);
        // Both headers are saved before the transaction starts and belong to different accounts.
        // What the two workstations then compete for is the stock, not a header or an account
        // card.
        const qint64 a = slip(2, QStringLiteral("SC"), 1);
        const qint64 b = slip(2, QStringLiteral("SC"), 2, QStringLiteral("C2"));
        ASSERT_TRUE(m_db.transaction());
        // This takes the five units without committing, so the other connection cannot yet know
        // whether they are gone.
        line(a, QStringLiteral("S3"), "5", "2");
        try {
            line(b, QStringLiteral("S3"), "5", "2", "0", "0", 0, 0, {}, "0", &other);
            ADD_FAILURE() << "both workstations took the same units";
        } catch (const DatabaseError& e) {
            // The warehouse row is the first workstation's until it commits.
            EXPECT_EQ(classifyEngineError(e), EngineErrorKind::ChangedOrDeleted) << e.message().toStdString();
        }
        ASSERT_TRUE(m_db.commit());
        // After the commit the same line meets a settled quantity of zero, and the refusal changes
        // from a conflict between workstations to the stock rule's own message. A user would retry
        // after the first but has to change the slip after the second.
        try {
            line(b, QStringLiteral("S3"), "5", "2", "0", "0", 0, 0, {}, "0", &other);
            ADD_FAILURE() << "the stock went below zero";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("Depo Miktarı İşlemin Yapilabilmesi İçin Yeterli Değil")))
                << e.message().toStdString();
        }
        // Not one unit is left for it.
        EXPECT_NE(failure(QStringLiteral("INSERT INTO STOK_FIS_HAREKET (LINEINDEX, STOKKODU, MIKTAR, FIYAT) VALUES (?, 'S3', 1, 1)"),
                          {b})
                      .find("Depo Miktarı"),
                  std::string::npos);
    }
    Connection::close(name);
    // 5 in and 5 out leave zero, and a warehouse at zero is not listed.
    EXPECT_EQ(depoTotals(QStringLiteral("S3")), std::vector<std::string>{});
    // The second slip still exists, but its refused lines added nothing to its total. The full
    // check below then confirms that it has no stock or account postings either.
    EXPECT_EQ(one(QStringLiteral("SELECT GENELTOPLAM FROM STOK_FIS WHERE FISSAG = 2 AND TIP = 2")), "0.00");
    expectPostingsMatchTheSlips();
}

} // namespace
} // namespace darvo::test
