// The portfolio's rules in the firm database and the rule classes over them:
// history rows with every status change, the bank totals of lodged items,
// the refusal to delete an item with history, the generators, and the login
// housekeeping.

#include "PortfolioFirm.h"

#include "portfolio/GirisTemizligi.h"
#include "portfolio/PortfoyKurallari.h"

namespace darvo::test {
namespace {

using portfolio::EvrakTuru;

// Every test here starts from customer C1 and two banks, B1 and B2, in the firm the base class
// prepares. The tests change rows with plain SQL or the base helpers and then read history, totals
// and generators back, so what they check is mostly the database's own behaviour. The banks must
// exist before an item is lodged, because bankTotals reads the sums from their rows.
class PortfolioDb : public PortfolioFirm {
protected:
    void SetUp() override
    {
        // The base part goes first, since the inserts below need its database.
        PortfolioFirm::SetUp();
        addCustomer(QStringLiteral("C1"), QStringLiteral("Ayşe Işık"));
        exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI) VALUES ('B1', 'Ziraat')"));
        exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI) VALUES ('B2', 'Vakıf')"));
    }
    // Folds both banks into one string so a single comparison covers four sums. Each part reads
    // code=cheques/notes, for example "B1=350.50/0.00". The inner ordered SELECT feeds LIST in
    // bank code order; without it the text could come out in another order.
    std::string bankTotals() const
    {
        return one(QStringLiteral("SELECT LIST(BANKAKODU || '=' || CEK_TOPLAM || '/' || SENET_TOPLAM, ' ') "
                                  "FROM (SELECT * FROM BANKA ORDER BY BANKAKODU)"));
    }
};

struct Kind;
QString cekNo(const Kind& k);
QString cekNoValue(const Kind& k);

// One row per kind of received item, so that the same test body runs over cheques and notes. It
// pairs the item table with its history table and its status column, which is named differently in
// each, and with the enum value the rule functions take.
struct Kind {
    const char* table;
    const char* history;
    const char* status;
    EvrakTuru tur;
};
const Kind kKinds[] = {{"CEKLER_ALINAN", "CEKLER_ALINAN_HAREKET", "CEKDURUMU", EvrakTuru::AlinanCek},
                       {"SENETLER_ALINAN", "SENETLER_ALINAN_HAREKET", "SENETDURUMU", EvrakTuru::AlinanSenet}};

// Gives the extra column for an INSERT written by hand. A cheque row without a number is refused
// by a check constraint, while a note needs none. The text starts with a comma because it is
// appended to an existing column list, and it must be used together with cekNoValue or the columns
// and values no longer match in number.
QString cekNo(const Kind& k)
{
    return k.tur == EvrakTuru::AlinanCek ? QStringLiteral(", CEKNO") : QString();
}
// Supplies the value for the column cekNo adds. For a cheque the two turn the lists into
// (PORTFOYNO, ACIKLAMA, CEKNO) and (0, 'x', '1'); for a note both add nothing.
QString cekNoValue(const Kind& k)
{
    return k.tur == EvrakTuru::AlinanCek ? QStringLiteral(", '1'") : QString();
}

TEST_F(PortfolioDb, EveryStatusChangeWritesItsHistoryRowWithTheDocument)
{
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.table);
        const qint64 no = addItem(k.table, 0, "100.00", QDate(2026, 3, 1));
        // Creating an item is not a movement, so the history starts empty.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(k.history)), 0);
        // A change that keeps the status (a description) writes nothing.
        exec(QStringLiteral("UPDATE %1 SET ACIKLAMA = 'düzeltildi' WHERE PORTFOYNO = ?").arg(k.table), {no});
        // The document number and the operation number given here are expected back in DOSYANO and
        // ISLEMNO, while the last argument sets a further column in the same change.
        changeStatus(k.table, no, 1, QStringLiteral("T-12"), 77, QStringLiteral("CIROKISI = 'S1'"));
        // Going back to status 0 is a change like the others and gets its own row.
        changeStatus(k.table, no, 0, QStringLiteral("T-13"), 78);
        // A document declaring a movement that keeps the status.
        exec(QStringLiteral("EXECUTE BLOCK AS DECLARE X INTEGER; BEGIN "
                            "X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_EVRAK_HARAKET', '0'); "
                            "X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_EVRAK_DOSYANO', 'G-1'); "
                            "X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_EVRAK_TARIH', '2026-02-01'); "
                            "UPDATE %1 SET TUTAR = 120 WHERE PORTFOYNO = %2; END")
                 .arg(k.table)
                 .arg(no));
        // Three rows are expected from four updates, in the order they were written, because the
        // change of description left none. The date is compared inside the query so the expected
        // text needs no current date: the first two rows take today, the third takes the date its
        // document declared.
        EXPECT_EQ(rows(QStringLiteral("SELECT %1, HARAKET, DOSYANO, ISLEMNO, TARIH = CURRENT_DATE, ACIKLAMA FROM %2 "
                                      "WHERE PORTFOYNO = ? ORDER BY INDEXNO")
                           .arg(k.status, k.history),
                       {no}),
                  (std::vector<std::string>{"1|1|T-12|77|true|düzeltildi", "0|0|T-13|78|true|düzeltildi",
                                            "0|0|G-1|<null>|false|düzeltildi"}));
        EXPECT_EQ(one(QStringLiteral("SELECT TARIH FROM %1 WHERE DOSYANO = 'G-1'").arg(k.history)), "2026-02-01");
    }
}

TEST_F(PortfolioDb, BankTotalsFollowTheItemsLodgedForCollection)
{
    const qint64 c1 = addItem("CEKLER_ALINAN", 0, "100.00", QDate(2026, 3, 1));
    const qint64 c2 = addItem("CEKLER_ALINAN", 0, "250.50", QDate(2026, 3, 1));
    const qint64 s1 = addItem("SENETLER_ALINAN", 0, "40.25", QDate(2026, 3, 1));
    // Items in status 0 count for no bank, whatever their amount.
    EXPECT_EQ(bankTotals(), "B1=0.00/0.00 B2=0.00/0.00");
    // Status and bank code are set in one change, so the item enters the total of the bank it
    // names.
    changeStatus("CEKLER_ALINAN", c1, 3, "B-1", 1, QStringLiteral("VERILENBANKAKODU = 'B1'"));
    changeStatus("CEKLER_ALINAN", c2, 3, "B-1", 2, QStringLiteral("VERILENBANKAKODU = 'B1'"));
    changeStatus("SENETLER_ALINAN", s1, 3, "B-1", 3, QStringLiteral("VERILENBANKAKODU = 'B2'"));
    // The two cheques add up at B1, 100.00 + 250.50 = 350.50. The note goes to B2 and into the
    // second sum, after the slash.
    EXPECT_EQ(bankTotals(), "B1=350.50/0.00 B2=0.00/40.25");
    // Collateral (4) is not for collection; an amount changed at the bank
    // moves its total; moved to another bank, it moves with it.
    changeStatus("CEKLER_ALINAN", c2, 4, "B-2", 4);
    // The cheque given as collateral takes its amount out again, 350.50 - 250.50 = 100.00,
    // although its bank code was not touched.
    EXPECT_EQ(bankTotals(), "B1=100.00/0.00 B2=0.00/40.25");
    // Neither this statement nor the next changes a status, so the totals must follow the amount
    // and the bank code as well. B1 drops from 100.00 to 90.00, then the 40.25 leaves B2 and
    // arrives at B1.
    exec(QStringLiteral("UPDATE CEKLER_ALINAN SET TUTAR = 90 WHERE PORTFOYNO = ?"), {c1});
    exec(QStringLiteral("UPDATE SENETLER_ALINAN SET VERILENBANKAKODU = 'B1' WHERE PORTFOYNO = ?"), {s1});
    EXPECT_EQ(bankTotals(), "B1=90.00/40.25 B2=0.00/0.00");
    // Collected through the bank.
    changeStatus("CEKLER_ALINAN", c1, 8, "B-3", 5);
    changeStatus("SENETLER_ALINAN", s1, 8, "B-3", 6);
    // Each item leaves with its current amount, 90.00 and not the original 100.00; otherwise B1
    // would end below zero.
    EXPECT_EQ(bankTotals(), "B1=0.00/0.00 B2=0.00/0.00");
}

TEST_F(PortfolioDb, AnItemWithHistoryIsNotDeletedAndAnUntouchedOneIsAfterTheQuestion)
{
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.table);
        const qint64 used = addItem(k.table, 0, "10", QDate(2026, 3, 1));
        // No change is made to this one, so it has no history and stands for an entry that may
        // still be removed.
        const qint64 fresh = addItem(k.table, 0, "0", QDate(2026, 3, 1));
        // Any status change would do here; it is the history row it writes that blocks the delete.
        changeStatus(k.table, used, 5, QStringLiteral("T-1"), 1);
        // A bare DELETE bypasses the rule function, which shows that the database itself holds the
        // refusal.
        const std::string refused = failure(QStringLiteral("DELETE FROM %1 WHERE PORTFOYNO = ?").arg(k.table), {used});
        EXPECT_NE(refused.find("İşlem Görmüş Evrak Silinemez..!"), std::string::npos) << refused;

        // The port stands in for the user: it answers the right check with hak and the question
        // with evet, and logs each call in kayit in the order it came.
        RecordingPort port;
        EXPECT_FALSE(portfolio::islemGormemisiSil(m_db, port, k.tur, used));
        // The right is asked for first, then comes the warning. No question appears in the log,
        // since there is nothing to confirm for an item that cannot go.
        EXPECT_EQ(port.kayit.join(" / ").toStdString(), "hak a062S / uyarı Uyarı|İşlem Görmüş Evrak Silinemez..!");

        port.kayit.clear();
        // An answer of no ends in a plain false, whereas a missing right, tried next, ends in a
        // SilentAbort. Callers have to deal with both.
        port.evet = false;
        EXPECT_FALSE(portfolio::islemGormemisiSil(m_db, port, k.tur, fresh));
        port.hak = false;
        EXPECT_THROW(portfolio::islemGormemisiSil(m_db, port, k.tur, fresh), SilentAbort);
        // Both rows are still there after three failed attempts through the function and one
        // direct DELETE.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(k.table)), 2);
        port.hak = true;
        port.evet = true;
        // The log is emptied so that the comparison below sees just the successful attempt.
        port.kayit.clear();
        EXPECT_TRUE(portfolio::islemGormemisiSil(m_db, port, k.tur, fresh));
        // With no history the same right check is followed by the question, and no warning comes.
        EXPECT_EQ(port.kayit.join(" / ").toStdString(), "hak a062S / soru Kayıt Silmek Üzersiniz Onaylıyormusunuz?");
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(k.table)), 1);
    }
}

TEST_F(PortfolioDb, GeneratorsGiveTheKeysAndAreOnlyEverRaised)
{
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.table);
        const qint64 first = addItem(k.table, 0, "0", QDate(2026, 3, 1));
        const qint64 second = addItem(k.table, 0, "0", QDate(2026, 3, 1));
        EXPECT_EQ(second, first + 1);
        // The generator's name comes from the rule class's own table description, so the test
        // follows whichever one the code uses.
        const QString gen = QString::fromLatin1(portfolio::tablo(k.tur).ureteci);
        // Numbers handed out to entries not saved yet stand above the table's largest.
        run(QStringLiteral("SELECT GEN_ID(%1, 10) FROM RDB$DATABASE").arg(gen));
        // A step of 0 reads the generator without moving it. If second is 2, the jump by 10 leaves
        // it at 12; the row at 9 then lies above every stored key but below the generator, and the
        // row at 112 lies above both.
        const qint64 handedOut = scalar(QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(gen)).toLongLong();
        // A row brought in below the generator leaves it; one above pulls it
        // up at once.
        addItem(k.table, 0, "0", QDate(2026, 3, 1), QStringLiteral("C1"), handedOut - 3);
        // Lowering it to 9 here would hand out the numbers 10 to 12 a second time.
        EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(gen)).toLongLong(), handedOut);
        addItem(k.table, 0, "0", QDate(2026, 3, 1), QStringLiteral("C1"), handedOut + 100);
        EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(gen)).toLongLong(),
                  handedOut + 100);
        // A number in use is refused by the table's key, whoever writes it.
        EXPECT_THROW(addItem(k.table, 0, "0", QDate(2026, 3, 1), QStringLiteral("C1"), first), DatabaseError);
    }
    // Issued notes take their keys from SenetFirma.
    QSqlQuery a = run(QStringLiteral("INSERT INTO SENETLER_VERILEN (INDEXNO, VERILENKISI) VALUES (0, 'S1') RETURNING INDEXNO"));
    // This one leaves the key out, the one before writes 0; both must draw the next number from
    // the same generator.
    QSqlQuery b = run(QStringLiteral("INSERT INTO SENETLER_VERILEN (VERILENKISI) VALUES ('S1') RETURNING INDEXNO"));
    // A value can be read from a query only once it stands on a row, so a failed insert has to
    // stop the test here.
    ASSERT_TRUE(a.next() && b.next());
    EXPECT_EQ(b.value(0).toLongLong(), a.value(0).toLongLong() + 1);
    // Slip headers and lines too, also when a statement writes 0.
    exec(QStringLiteral("INSERT INTO CARI_BORDRO (INDEXNO, BORDROTIPI, CARIKOD) VALUES (0, 1, 'C1')"));
    exec(QStringLiteral("INSERT INTO CARI_BORDRO_HAREKET (INDEXNO, LINEINDEX, ISLEMKODU, VADE, TUTARI) "
                        "VALUES (0, 1, 0, CURRENT_DATE, 5)"));
    // The line was written with key 0 and comes back with 1, the first number given out.
    EXPECT_EQ(rows("SELECT INDEXNO FROM CARI_BORDRO_HAREKET"), std::vector<std::string>{"1"});
}

TEST_F(PortfolioDb, IssuedItemsKeepTheirHistoryToo)
{
    exec(QStringLiteral("INSERT INTO CEKLER_VERILEN (CEKNO, CEKBANKA, TUTAR) VALUES ('F-1', 'B1', 50)"));
    // Writing 0 asks for a generated key, which is why the history below carries INDEXNO 1.
    exec(QStringLiteral("INSERT INTO SENETLER_VERILEN (INDEXNO, TUTAR) VALUES (0, 60)"));
    // Each table holds a single row in this test, so the updates and the deletes further down need
    // no WHERE.
    exec(QStringLiteral("UPDATE CEKLER_VERILEN SET CEKDURUMU = 1"));
    exec(QStringLiteral("UPDATE SENETLER_VERILEN SET SENETDURUMU = 4"));
    // An issued cheque's history names it by CEKNO, an issued note's by INDEXNO. Status and
    // HARAKET agree because no movement was declared separately.
    EXPECT_EQ(one("SELECT CEKNO, CEKDURUMU, HARAKET FROM CEKLER_VERILEN_HAREKET"), "F-1|1|1");
    EXPECT_EQ(one("SELECT INDEXNO, SENETDURUMU, HARAKET FROM SENETLER_VERILEN_HAREKET"), "1|4|4");
    EXPECT_NE(failure("DELETE FROM CEKLER_VERILEN").find("İşlem Görmüş Evrak Silinemez..!"), std::string::npos);
    EXPECT_NE(failure("DELETE FROM SENETLER_VERILEN").find("İşlem Görmüş Evrak Silinemez..!"), std::string::npos);
}

TEST_F(PortfolioDb, AReceivedChequeWithoutANumberIsRefused)
{
    // A valid cheque is needed first, so that the UPDATE below has a row on which to fail.
    const qint64 no = addItem("CEKLER_ALINAN", 0, "10.00", QDate(2026, 3, 1));
    // A number of blanks alone counts as no number, the same as an empty one.
    for (const QString& bos : {QStringLiteral(""), QStringLiteral("   ")}) {
        SCOPED_TRACE(bos.size());
        // The constraint's name is looked for in the error, so a failure for another reason does
        // not pass as this refusal.
        EXPECT_NE(failure(QStringLiteral("INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKNO) VALUES (0, ?)"), {bos})
                      .find("CHK_CEKLER_ALINAN_CEKNO"),
                  std::string::npos);
        EXPECT_NE(failure(QStringLiteral("UPDATE CEKLER_ALINAN SET CEKNO = ? WHERE PORTFOYNO = ?"), {bos, no})
                      .find("CHK_CEKLER_ALINAN_CEKNO"),
                  std::string::npos);
    }
    // The number addItem gave is still in place after both refused updates.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CEKLER_ALINAN WHERE PORTFOYNO = %1 AND CEKNO = 'A-1'").arg(no)),
              1);
}

TEST_F(PortfolioDb, TheOperationTypesAreSeeded)
{
    // The codes 0 to 11 make twelve rows. A row whose name is null drops out too, because
    // comparing null with <> is not true.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CEKSENET_HAREKET_TIPLERI WHERE TIP BETWEEN 0 AND 11 AND ADI <> ''"), 12);
}

// ---------------------------------------------------------- login housekeeping

class Housekeeping : public PortfolioDb {};

TEST_F(Housekeeping, DayCountsOfZeroTakeFifteenAndThirty)
{
    // Due dates are counted back from today, so the limits hold on whatever day the test runs.
    const QDate today = QDate::currentDate();
    // Each limit is tried one day past, on the day and one day short. Day 15 for cheques and day
    // 30 for notes are already flagged.
    struct Case {
        const char* table;
        int daysAgo;
        bool flagged;
    } cases[] = {
        {"CEKLER_ALINAN", 16, true},  {"CEKLER_ALINAN", 15, true},  {"CEKLER_ALINAN", 14, false},
        {"SENETLER_ALINAN", 31, true}, {"SENETLER_ALINAN", 30, true}, {"SENETLER_ALINAN", 29, false},
    };
    // Kept in the order of cases, so that index i names the same item in both.
    std::vector<qint64> numbers;
    for (const Case& c : cases)
        numbers.push_back(addItem(c.table, 1, "100", today.addDays(-c.daysAgo)));
    // Items in the portfolio are not endorsed: never flagged.
    const qint64 inPortfolio = addItem("CEKLER_ALINAN", 0, "100", today.addDays(-40));
    // The second pass shows that the run can be repeated: the counters report newly flagged items,
    // so they fall from 2 to 0, while the flags set before stay.
    for (int pass = 0; pass < 2; ++pass) {
        // A new object for each pass keeps the counters of the first out of the second.
        portfolio::GirisTemizligi g(m_db);
        g.calistir(0, 0);
        EXPECT_EQ(g.riskdenDusenCek, pass == 0 ? 2 : 0);
        EXPECT_EQ(g.riskdenDusenSenet, pass == 0 ? 2 : 0);
        for (size_t i = 0; i < std::size(cases); ++i)
            EXPECT_EQ(scalar(QStringLiteral("SELECT RISKDENDUS FROM %1 WHERE PORTFOYNO = ?").arg(cases[i].table),
                             {numbers[i]})
                          .toInt(),
                      cases[i].flagged ? 1 : 0)
                << cases[i].table << " " << cases[i].daysAgo;
        EXPECT_EQ(scalar("SELECT RISKDENDUS FROM CEKLER_ALINAN WHERE PORTFOYNO = ?", {inPortfolio}).toInt(), 0);
    }
    // The firm's own counts when set.
    portfolio::GirisTemizligi(m_db).calistir(14, 29);
    // With the limits one day lower, the items 14 and 29 days old join the two flagged before, 2 +
    // 1 = 3 in each table.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CEKLER_ALINAN WHERE RISKDENDUS = 1"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SENETLER_ALINAN WHERE RISKDENDUS = 1"), 3);
}

TEST_F(Housekeeping, OnlyAbandonedZeroItemsGo)
{
    const QDate due(2026, 3, 1);
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.table);
        // Entered on a workstation that has since logged off.
        qint64 closed = 0;
        {
            // The handle and the query live in this inner block because Qt wants neither in use
            // when their connection is removed. The key is copied out to closed, which outlives
            // them.
            QSqlDatabase gone = secondWorkstation(QStringLiteral("gone"));
            QSqlQuery q = runQuery(gone, QStringLiteral("INSERT INTO %1 (PORTFOYNO, ACIKLAMA%2) VALUES (0, 'x'%3) "
                                                        "RETURNING PORTFOYNO").arg(k.table, cekNo(k), cekNoValue(k)));
            ASSERT_TRUE(q.next());
            closed = q.value(0).toLongLong();
        }
        Connection::close(QStringLiteral("gone"));
        // Being entered right now on a second workstation.
        QSqlDatabase live = secondWorkstation(QStringLiteral("live"));
        QSqlQuery q = runQuery(live, QStringLiteral("INSERT INTO %1 (PORTFOYNO, ACIKLAMA%2) VALUES (0, 'x'%3) "
                                                    "RETURNING PORTFOYNO").arg(k.table, cekNo(k), cekNoValue(k)));
        ASSERT_TRUE(q.next());
        const qint64 entering = q.value(0).toLongLong();
        // Lets go of the statement on the second connection, so that nothing but the open
        // connection itself keeps the entry.
        q = QSqlQuery();
        // Named by a slip line already (whose posting will complete it), from
        // a closed attachment too: kept.
        const qint64 named = addItem(k.table, 0, "0", due, QStringLiteral("C1"));
        // No open attachment has the number -1, so the row looks as if its workstation had gone.
        // Left with this test's live attachment, it would be kept for that reason and the slip
        // line would prove nothing.
        exec(QStringLiteral("UPDATE %1 SET OLUSTURAN_BAGLANTI = -1 WHERE PORTFOYNO = ?").arg(k.table), {named});
        exec(QStringLiteral("INSERT INTO CARI_BORDRO_HAREKET (LINEINDEX, ISLEMKODU, VADE, TUTARI, PORTFOYNO) "
                            "VALUES (1, ?, CURRENT_DATE, 0, ?)"),
             {k.tur == EvrakTuru::AlinanCek ? 1 : 2, QString::number(named)});
        // With an amount, or with history, or collected: kept.
        const qint64 withAmount = addItem(k.table, 0, "5", due);
        // Status 2 has no amount and no history here, so the status alone must keep it.
        const qint64 collected = addItem(k.table, 2, "0", due);
        const qint64 withHistory = addItem(k.table, 0, "0", due);
        changeStatus(k.table, withHistory, 0, QStringLiteral("X"), 1);
        // The declared movement makes sure a history row exists although the status stays 0; the
        // rule on history is then what protects this item.
        exec(QStringLiteral("EXECUTE BLOCK AS DECLARE X INTEGER; BEGIN "
                            "X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_EVRAK_HARAKET', '0'); "
                            "UPDATE %1 SET ACIKLAMA = 'giriş' WHERE PORTFOYNO = %2; END")
                 .arg(k.table)
                 .arg(withHistory));
        // As with the slip's item, the creating attachment is made to look closed, so each row is
        // kept for its own reason.
        for (qint64 n : {withAmount, collected, withHistory})
            exec(QStringLiteral("UPDATE %1 SET OLUSTURAN_BAGLANTI = -1 WHERE PORTFOYNO = ?").arg(k.table), {n});

        portfolio::GirisTemizligi g(m_db);
        g.calistir(15, 30);
        // Of the six zero or special items one qualifies, the entry from the closed workstation.
        EXPECT_EQ(k.tur == EvrakTuru::AlinanCek ? g.silinenCek : g.silinenSenet, 1);
        const auto left = rows(QStringLiteral("SELECT PORTFOYNO FROM %1 ORDER BY PORTFOYNO").arg(k.table));
        std::vector<std::string> expected;
        // The order of creation is also the order of the keys, since the generator rises, so this
        // list matches the sorted query.
        for (qint64 n : {entering, named, withAmount, collected, withHistory})
            expected.push_back(std::to_string(n));
        EXPECT_EQ(left, expected);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PORTFOYNO = ?").arg(k.table), {closed}), 0);

        // Once the second workstation logs off, its abandoned entry goes too.
        live = QSqlDatabase();
        // The close also frees the connection name, which the next kind opens again.
        Connection::close(QStringLiteral("live"));
        // Nothing about the row changed since the last run; the end of its attachment is enough to
        // make it abandoned.
        g.calistir(15, 30);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PORTFOYNO = ?").arg(k.table), {entering}), 0);
    }
}

} // namespace
} // namespace darvo::test
