// What the firm database keeps of a dispatch note: its number, unique per
// series for sales and per supplier and series for purchases; its line
// amounts and totals to the kuruş; one stock movement per line; the lock
// of an invoiced note; its special code in the list.

#include "DispatchFirm.h"

#include "document/Document.h"

namespace darvo::test {
namespace {

// Writes sales and purchase notes straight into the firm database with SQL and reads back what the
// database itself made of them. The fixture adds three stocks at 18, 20 and 10 % VAT to the
// accounts, VAT group and dollar rate it inherits, and its readers turn stored rows into text
// joined by bars, so an expectation is one string. The tests write notes and lines through the
// inherited helpers, change them, then compare header totals with the lines and stock movements
// with the note. Refused statements go through a helper that returns the error text, where an
// empty text means the statement was accepted.
class DispatchDb : public DispatchFirm {
protected:
    // The base set-up must come first, because it writes VAT group 9, which S18 uses.
    void SetUp() override
    {
        DispatchFirm::SetUp();
        addStockAt(QStringLiteral("S18"), 9);
        addStockAt(QStringLiteral("S20"), 4);
        // This is an UPDATE, so it relies on VAT group 3 being in the table already; without that
        // row S10 would not carry the 10 % that the amounts below are worked out with.
        exec(QStringLiteral("UPDATE KDVTIPLERI SET KDVORAN = 10 WHERE KDVGRUP = 3"));
        addStockAt(QStringLiteral("S10"), 3);
    }
    // Reads the figures the database stored on the line. The column order is the order of the
    // expected strings in the line amount test, so a column moved here must move there too.
    std::string lineAmounts(qint64 line) const
    {
        return one(QStringLiteral("SELECT KDV, TUTAR, ISK1_TUTAR, ISK2_TUTAR, NETFIYAT, KDVMATRAHI, KDVTUTARI, "
                                  "TOPLAMFIYAT FROM IRSALIYE_HAREKET WHERE INDEXNO = ?"),
                   {line});
    }
    // TOPLAMTUTAR|KALEMISKONTOSU|KDVMATRAHI|KDVTUTARI|ARATOPLAM|GENELTOPLAM
    std::string noteTotals(qint64 note) const
    {
        // Reads the header's stored figures as they stand, with no sum taken here, so that
        // comparing them with summedTotals tests the database and not this query.
        return one(QStringLiteral("SELECT TOPLAMTUTAR, KALEMISKONTOSU, KDVMATRAHI, KDVTUTARI, ARATOPLAM, GENELTOPLAM "
                                  "FROM IRSALIYE WHERE INDEXNO = ?"),
                   {note});
    }
    // The same six figures summed from the lines, with the correction.
    std::string summedTotals(qint64 note) const
    {
        // The LEFT JOIN keeps the header row of a note without lines, and COALESCE turns its empty
        // sums into 0. MAX around DUZLEME_ISKONTO merely lets a header column stand beside the
        // sums, as there is one header. The casts give two decimals, so the text can be compared
        // with noteTotals character by character. With bases of 123.33, discounts of 10.00 and VAT
        // of 19.53, the subtotal is 133.33 and the total 142.86 before the correction.
        return one(QStringLiteral(
                       "SELECT CAST(COALESCE(SUM(L.TUTAR), 0) AS NUMERIC(18,2)), "
                       "CAST(COALESCE(SUM(L.ISKTOPLAM), 0) AS NUMERIC(18,2)), "
                       "CAST(COALESCE(SUM(L.KDVMATRAHI), 0) AS NUMERIC(18,2)), "
                       "CAST(COALESCE(SUM(L.KDVTUTARI), 0) AS NUMERIC(18,2)), "
                       "CAST(COALESCE(SUM(L.KDVMATRAHI + L.ISKTOPLAM), 0) AS NUMERIC(18,2)), "
                       "CAST(COALESCE(SUM(L.KDVMATRAHI + L.KDVTUTARI), 0) - MAX(H.DUZLEME_ISKONTO) AS NUMERIC(18,2)) "
                       "FROM IRSALIYE H LEFT JOIN IRSALIYE_HAREKET L ON L.LINEINDEX = H.INDEXNO "
                       "WHERE H.INDEXNO = ?"),
                   {note});
    }
    // The note's stock movements: LINEINDEX|TIPI|BELGENO|MIKTAR|DEPOKODU|PARTINO|IADE, by line.
    std::vector<std::string> movements(qint64 note) const
    {
        // LINEINDEX means two things here: on a movement it holds the key of the note's line, on a
        // line the key of the note. Movements share their table with other kinds of documents, so
        // ISLEMTURU = 0 has to be part of the join, or another document's line with the same key
        // would match.
        return rows(QStringLiteral("SELECT M.LINEINDEX, M.TIPI, M.BELGENO, CAST(M.MIKTAR AS NUMERIC(18,2)), M.DEPOKODU, "
                                   "M.PARTINO, M.IADE FROM STOK_HAREKET M JOIN IRSALIYE_HAREKET L "
                                   "ON M.ISLEMTURU = 0 AND M.LINEINDEX = L.INDEXNO WHERE L.LINEINDEX = ? "
                                   "ORDER BY M.LINEINDEX, M.TIPI"),
                    {note});
    }
    int movementCount() const
    {
        // Counts without joining the lines, so a movement left behind after its line was deleted
        // still shows up here, while movements() would miss it.
        return scalar(QStringLiteral("SELECT COUNT(*) FROM STOK_HAREKET WHERE ISLEMTURU = 0")).toInt();
    }
};

// Covers the three rules on a note's number and account: sales numbers are unique across
// customers, purchase numbers per supplier, and the account must exist.
TEST_F(DispatchDb, NumbersAreUniquePerSeriesAndSupplier)
{
    const qint64 sale = addNote(2, QStringLiteral("M1"), QStringLiteral("A"), 115);
    // The helper writes the series and the number but not IRSNO, so "A115" is the database's own
    // joining of the two.
    EXPECT_EQ(one(QStringLiteral("SELECT IRSNO FROM IRSALIYE WHERE INDEXNO = ?"), {sale}), "A115");

    // The same insert serves the refused cases below, with type, account, series and number as
    // parameters. INDEXNO is written as 0, as the helpers do, so the key is not what makes a row
    // collide.
    const QString insert = QStringLiteral("INSERT INTO IRSALIYE (INDEXNO, TIP, CARIKOD, TARIH, IRSNOSOL, IRSNOSAG) "
                                          "VALUES (0, ?, ?, CURRENT_DATE, ?, ?)");
    // A sales number belongs to one sales note, whoever the customer; "A1"
    // 15 would read "A115" as well.
    EXPECT_NE(failure(insert, {2, QStringLiteral("T1"), QStringLiteral("A"), 115}), "");
    // Series and number differ from the first note, yet "A1" followed by 15 gives the same joined
    // text as "A" followed by 115, so the rule has to hold on the joined number.
    EXPECT_NE(failure(insert, {2, QStringLiteral("M1"), QStringLiteral("A1"), 15}), "");
    // A supplier's number is the supplier's own: two suppliers may send the
    // same one, the same supplier not twice.
    addNote(1, QStringLiteral("T1"), QStringLiteral("A"), 115);
    // The same number from another supplier is accepted, and both purchases stand beside the sales
    // note A115.
    addNote(1, QStringLiteral("T2"), QStringLiteral("A"), 115);
    EXPECT_NE(failure(insert, {1, QStringLiteral("T1"), QStringLiteral("A"), 115}), "");
    // One sale and two purchases: the refused inserts left no row behind.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM IRSALIYE")).toInt(), 3);
    // An unknown account is refused.
    EXPECT_NE(failure(insert, {2, QStringLiteral("YOK"), QStringLiteral("A"), 116}), "");
}

// Line amounts by hand: KDV|TUTAR|ISK1|ISK2|NETFIYAT|KDVMATRAHI|KDVTUTARI|TOPLAMFIYAT.
TEST_F(DispatchDb, LineAmountsToTheKurus)
{
    // One line to enter and the text lineAmounts should return for it. The figures are decimal
    // text, so no binary rounding gets in before the database calculates.
    struct Case {
        int kdvDahil;
        const char* stok;
        const char *miktar, *fiyat, *isk1, *isk2;
        const char* expected;
    };
    // In the third case 3 x 9.99 is 29.97 with VAT inside; 29.97 / 1.18 rounds to 25.40 and the
    // VAT is the remainder, 4.57. In the last case the cascade leaves 85.50 with VAT inside, and
    // 85.50 / 1.20 gives 71.25 and 14.25. NETFIYAT is the unit price after both discounts: 50 x
    // 0.90 x 0.95 = 42.75.
    const Case cases[] = {
        // 118 with 18 % inside is 100 + 18.
        {1, "S18", "1", "118", "0", "0", "18.0000|118.00|0.00|0.00|118.000000|100.00|18.00|118.00"},
        {0, "S18", "1", "100", "0", "0", "18.0000|100.00|0.00|0.00|100.000000|100.00|18.00|118.00"},
        {1, "S18", "3", "9.99", "0", "0", "18.0000|29.97|0.00|0.00|9.990000|25.40|4.57|29.97"},
        // Discounts in cascade: 10 % of 100, then 5 % of 90.
        {0, "S10", "2", "50", "10", "5", "10.0000|100.00|10.00|4.50|42.750000|85.50|8.55|94.05"},
        {1, "S20", "2", "50", "10", "5", "20.0000|100.00|10.00|4.50|42.750000|71.25|14.25|85.50"},
    };
    // Raised for each case, because the notes share series T and a sales number may not come
    // twice.
    int no = 0;
    for (const Case& c : cases) {
        const qint64 note = addNote(2, QStringLiteral("M1"), QStringLiteral("T"), ++no, c.kdvDahil);
        const qint64 line = addLine(note, QString::fromLatin1(c.stok), c.miktar, c.fiyat, c.isk1, c.isk2);
        EXPECT_EQ(lineAmounts(line), c.expected) << c.stok << " " << c.miktar << " x " << c.fiyat;
        // With one line per note, the header has to repeat that line's amounts.
        EXPECT_EQ(noteTotals(note), summedTotals(note));
    }
}

// Follows PARAKUR through its three sources: the day's rate when none is given, the typed rate on
// a dollar line, and 1 on a lira line.
TEST_F(DispatchDb, DollarLinesTakeTheRateOfTheNotesDay)
{
    const qint64 note = addNote(2, QStringLiteral("M1"), QStringLiteral("A"), 1);
    // 3 x 10 USD at 32.4567: 973.70 lira, VAT 18 % 175.27.
    const qint64 line = addLine(note, QStringLiteral("S18"), "3", "10", "0", "0", 1);
    // The line was sent with a null PARAKUR, so 32.4567 comes from the rate stored for the note's
    // date. 3 x 10 x 32.4567 is 973.701, rounded to 973.70; 18 % of that is 175.266, rounded to
    // 175.27.
    EXPECT_EQ(one(QStringLiteral("SELECT PARAKUR, TUTAR, KDVMATRAHI, KDVTUTARI, TOPLAMFIYAT FROM IRSALIYE_HAREKET "
                                 "WHERE INDEXNO = ?"),
                  {line}),
              "32.45670000|973.70|973.70|175.27|1148.97");
    // A rate typed on the line stays; a lira line is at 1 whatever is typed.
    const qint64 typed = addLine(note, QStringLiteral("S18"), "1", "10", "0", "0", 1, QStringLiteral("30"));
    const qint64 lira = addLine(note, QStringLiteral("S18"), "1", "10", "0", "0", 0, QStringLiteral("5"));
    EXPECT_EQ(one(QStringLiteral("SELECT PARAKUR, TUTAR FROM IRSALIYE_HAREKET WHERE INDEXNO = ?"), {typed}),
              "30.00000000|300.00");
    EXPECT_EQ(one(QStringLiteral("SELECT PARAKUR, TUTAR FROM IRSALIYE_HAREKET WHERE INDEXNO = ?"), {lira}),
              "1.00000000|10.00");
    // A day without a rate is refused, and leaves no line.
    const qint64 other = addNote(2, QStringLiteral("M1"), QStringLiteral("A"), 2, 0, day(3));
    // The 3rd of March has no rate of its own, and the rate of the day before is not carried over.
    // The insert goes through the failure helper, which hands back the error text.
    EXPECT_NE(failure(QStringLiteral("INSERT INTO IRSALIYE_HAREKET (INDEXNO, LINEINDEX, STOKKODU, MIKTAR, FIYAT, "
                                     "PARABIRIMI) VALUES (0, ?, 'S18', 1, 1, 1)"),
                      {other}),
              "");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM IRSALIYE_HAREKET WHERE LINEINDEX = ?"), {other}).toInt(), 0);
}

// The totals follow every change of a line and of the note: a line written,
// changed, moved, removed; the correction; the prices' VAT inclusion.
TEST_F(DispatchDb, TotalsFollowTheLines)
{
    // Two notes are needed because a line is later moved from one to the other, which must change
    // the totals of both.
    const qint64 note = addNote(2, QStringLiteral("M1"), QStringLiteral("A"), 1);
    const qint64 other = addNote(2, QStringLiteral("M1"), QStringLiteral("A"), 2);
    const qint64 a = addLine(note, QStringLiteral("S18"), "2", "50", "10");
    const qint64 b = addLine(note, QStringLiteral("S10"), "1", "33.33");
    // 100 - 10 = 90 at 18 %: 16.20; 33.33 at 10 %: 3.33.
    EXPECT_EQ(noteTotals(note), "133.33|10.00|123.33|19.53|133.33|142.86");

    // GENELTOPLAM = 1 is written on purpose: the database overrides it with its own result, 142.86
    // - 2.86 = 140.00.
    exec(QStringLiteral("UPDATE IRSALIYE SET DUZLEME_ISKONTO = '2.86', GENELTOPLAM = 1 WHERE INDEXNO = ?"), {note});
    EXPECT_EQ(noteTotals(note), "133.33|10.00|123.33|19.53|133.33|140.00");

    exec(QStringLiteral("UPDATE IRSALIYE_HAREKET SET MIKTAR = 3 WHERE INDEXNO = ?"), {a});
    EXPECT_EQ(noteTotals(note), summedTotals(note));
    // Switching the note to prices with VAT inside recalculates lines that were not touched
    // themselves: 33.33 / 1.10 gives line b a base of 30.30.
    exec(QStringLiteral("UPDATE IRSALIYE SET KDVDAHIL = 1 WHERE INDEXNO = ?"), {note});
    EXPECT_EQ(one(QStringLiteral("SELECT KDVMATRAHI FROM IRSALIYE_HAREKET WHERE INDEXNO = ?"), {b}), "30.30");
    EXPECT_EQ(noteTotals(note), summedTotals(note));
    // Moving line b must take its amounts off the first note and add them to the second, so both
    // headers are checked.
    exec(QStringLiteral("UPDATE IRSALIYE_HAREKET SET LINEINDEX = ? WHERE INDEXNO = ?"), {other, b});
    EXPECT_EQ(noteTotals(note), summedTotals(note));
    EXPECT_EQ(noteTotals(other), summedTotals(other));
    exec(QStringLiteral("DELETE FROM IRSALIYE_HAREKET WHERE INDEXNO = ?"), {a});
    // With its last line gone the note's sums fall to 0, but the correction of 2.86 stays on the
    // header and leaves a negative total.
    EXPECT_EQ(noteTotals(note), "0.00|0.00|0.00|0.00|0.00|-2.86");
}

TEST_F(DispatchDb, EachLineIsOneStockMovement)
{
    // Warehouse 2 is added for the purchase line below, so that a movement outside warehouse 0 is
    // tested as well.
    exec(QStringLiteral("INSERT INTO STOK_DEPO (DEPONO, DEPOADI) VALUES (2, 'Şube')"));
    const qint64 sale = addNote(2, QStringLiteral("M1"), QStringLiteral("A"), 7);
    const qint64 buy = addNote(1, QStringLiteral("T1"), QStringLiteral("X"), 7);
    const qint64 s1 = addLine(sale, QStringLiteral("S18"), "4", "10");
    const qint64 b1 = addLine(buy, QStringLiteral("S18"), "10", "8", "0", "0", 0, {}, 2, QStringLiteral("LOT1"));
    const auto id = [](qint64 k) { return std::to_string(k); };
    // TIPI 2 is the exit of the sale and 1 the entry of the purchase. The sales line gave no lot,
    // so its movement shows a null one.
    EXPECT_EQ(movements(sale), (std::vector<std::string>{id(s1) + "|2|A7|4.00|0|<null>|0"}));
    EXPECT_EQ(movements(buy), (std::vector<std::string>{id(b1) + "|1|X7|10.00|2|LOT1|0"}));
    expectTotalsAreTheSums(QStringLiteral("S18"));
    // 10 in and 4 out leave 6 on the card.
    EXPECT_EQ(cardTotals(QStringLiteral("S18")), "6.00|10.00|4.00|0.00");

    // A change rewrites the movement; a return turns it round; a new number
    // follows.
    exec(QStringLiteral("UPDATE IRSALIYE_HAREKET SET MIKTAR = 5 WHERE INDEXNO = ?"), {s1});
    // As a return the sale becomes an entry, so the card now holds 10 + 5 = 15 in and nothing out.
    // The number changes in the same statement, and the movement takes it over as A8.
    exec(QStringLiteral("UPDATE IRSALIYE SET IADE = 1, IRSNOSAG = 8 WHERE INDEXNO = ?"), {sale});
    EXPECT_EQ(movements(sale), (std::vector<std::string>{id(s1) + "|1|A8|5.00|0|<null>|1"}));
    expectTotalsAreTheSums(QStringLiteral("S18"));
    EXPECT_EQ(cardTotals(QStringLiteral("S18")), "15.00|15.00|0.00|0.00");

    // A line removed, then a note removed, take their movements.
    exec(QStringLiteral("DELETE FROM IRSALIYE_HAREKET WHERE INDEXNO = ?"), {s1});
    // The movement left is the purchase's.
    EXPECT_EQ(movementCount(), 1);
    // Deleting the header alone must also take its line and that line's movement away.
    exec(QStringLiteral("DELETE FROM IRSALIYE WHERE INDEXNO = ?"), {buy});
    EXPECT_EQ(movementCount(), 0);
    expectTotalsAreTheSums(QStringLiteral("S18"));
    EXPECT_EQ(cardTotals(QStringLiteral("S18")), "0.00|0.00|0.00|0.00");
}

// Sets the invoiced flag directly, then tries the forbidden changes on the header and on the
// lines, the permitted ones, and a deletion once the flag is taken back.
TEST_F(DispatchDb, AnInvoicedNoteKeepsWhatItSays)
{
    const qint64 note = addNote(2, QStringLiteral("M1"), QStringLiteral("A"), 1);
    const qint64 line = addLine(note, QStringLiteral("S18"), "1", "10");
    exec(QStringLiteral("UPDATE IRSALIYE SET FATURALASTIMI = 1 WHERE INDEXNO = ?"), {note});

    const std::string changed = "İrsaliye Faturalaşmış Değişiklik Yapılamaz";
    const std::string deleted = "İrsaliye Faturalaşmış Silinemez";
    // These statements take the note's key as their single parameter, so one loop can run them;
    // the two that need the line's key follow separately.
    const struct {
        QString sql;
        std::string message;
    } refused[] = {
        {QStringLiteral("UPDATE IRSALIYE SET ACIKLAMA = 'x' WHERE INDEXNO = ?"), changed},
        {QStringLiteral("UPDATE IRSALIYE SET IRSNOSAG = 5 WHERE INDEXNO = ?"), changed},
        {QStringLiteral("DELETE FROM IRSALIYE WHERE INDEXNO = ?"), deleted},
        {QStringLiteral("INSERT INTO IRSALIYE_HAREKET (INDEXNO, LINEINDEX, STOKKODU, MIKTAR) VALUES (0, ?, 'S18', 1)"),
         changed},
    };
    // The message is searched for inside the error text, so whatever else surrounds it does not
    // matter.
    for (const auto& r : refused)
        EXPECT_NE(failure(r.sql, {note}).find(r.message), std::string::npos) << r.sql.toStdString();
    EXPECT_NE(failure(QStringLiteral("UPDATE IRSALIYE_HAREKET SET MIKTAR = 2 WHERE INDEXNO = ?"), {line}).find(changed),
              std::string::npos);
    EXPECT_NE(failure(QStringLiteral("DELETE FROM IRSALIYE_HAREKET WHERE INDEXNO = ?"), {line}).find(deleted),
              std::string::npos);
    // The refused deletions left the line's stock movement in place.
    EXPECT_EQ(movementCount(), 1);

    // Its e-dispatch state and words still move; given back, it changes again.
    exec(QStringLiteral("UPDATE IRSALIYE SET E_IRSALIYE_DURUM = 'x', YAZIILE = 'y' WHERE INDEXNO = ?"), {note});
    // Clearing the flag lifts the lock; the deletion that follows was refused with the same
    // statement while the flag stood.
    exec(QStringLiteral("UPDATE IRSALIYE SET FATURALASTIMI = 0, FATURANO = NULL WHERE INDEXNO = ?"), {note});
    exec(QStringLiteral("DELETE FROM IRSALIYE WHERE INDEXNO = ?"), {note});
    EXPECT_EQ(movementCount(), 0);
}

TEST_F(DispatchDb, TypedSpecialCodesJoinTheList)
{
    const qint64 note = addNote(2, QStringLiteral("M1"), QStringLiteral("A"), 1);
    // The blanks around the code must not reach the list, or the second note's plain code would
    // make a second entry.
    exec(QStringLiteral("UPDATE IRSALIYE SET OZELKOD = ' Şubat ' WHERE INDEXNO = ?"), {note});
    addNote(1, QStringLiteral("T1"), QStringLiteral("A"), 1);
    exec(QStringLiteral("UPDATE IRSALIYE SET OZELKOD = 'Şubat' WHERE TIP = 1"));
    // Emptying the code on this note adds no blank entry, and the code already in the list stays.
    exec(QStringLiteral("UPDATE IRSALIYE SET OZELKOD = '' WHERE INDEXNO = ?"), {note});
    EXPECT_EQ(rows(QStringLiteral("SELECT OZELKOD FROM IRSALIYE_OZELKOD")), (std::vector<std::string>{"Şubat"}));
}

// New notes are recorded in BELGE_YENI under the connection that wrote them; the clean-up uses
// this to find the ones left without lines.
TEST_F(DispatchDb, NotesLeftWithoutLinesGoWhenTheSessionEnds)
{
    // A new note waits for its first line like any document; one with
    // only its driver and plate rows is still empty.
    const qint64 bos = addNote(2, QStringLiteral("M1"), QStringLiteral("A"), 1);
    exec(QStringLiteral("INSERT INTO IRSALIYE_SOFOR_BILGILERI (IRSALIYE_INDEXNO, AD) VALUES (?, 'Ali')"), {bos});
    exec(QStringLiteral("INSERT INTO IRSALIYE_PLAKA (IRSALIYE_INDEXNO, PLAKA_NO) VALUES (?, '35 ABC 12')"), {bos});
    const qint64 dolu = addNote(2, QStringLiteral("M1"), QStringLiteral("A"), 2);
    addLine(dolu, QStringLiteral("S20"), "1", "10");
    addNote(1, QStringLiteral("T1"), QStringLiteral("X"), 7);
    // The count is 3 because the note with a line is recorded too; having been listed as new is
    // not what gets a note removed.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM BELGE_YENI WHERE TABLO = 'IRSALIYE' "
                                 "AND BAGLANTI = CURRENT_CONNECTION")),
              "3");

    // Two go: the sales note with just driver and plate rows, and the purchase note X7. A2 stays
    // because it has a line.
    EXPECT_EQ(Document::removeEmptyNewSlips(m_db, Document::LeftBy::ThisAttachment), 2);
    EXPECT_EQ(rows(QStringLiteral("SELECT IRSNO FROM IRSALIYE ORDER BY INDEXNO")), (std::vector<std::string>{"A2"}));
    // The driver and plate rows must go with their note. RDB$DATABASE is Firebird's one-row system
    // table, used here to return a single sum.
    EXPECT_EQ(one(QStringLiteral("SELECT (SELECT COUNT(*) FROM IRSALIYE_SOFOR_BILGILERI) + "
                                 "(SELECT COUNT(*) FROM IRSALIYE_PLAKA) FROM RDB$DATABASE")),
              "0");
    // The clean-up left the stock movement of the kept note alone.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_HAREKET WHERE ISLEMTURU = 0 AND BELGENO = 'A2'")), "1");
}

} // namespace
} // namespace darvo::test
