// The database side of cash boxes, bank accounts and employees: totals kept
// by difference through every kind of change, the refusals on accounts with
// movements, two workstations on one cash box, the opening balance and the
// account codes.

#include "TreasuryFirm.h"

#include "db/Connection.h"
#include "treasury/DevirYazici.h"
#include "treasury/HesapKodu.h"

#include <QSqlDatabase>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace darvo::test {
namespace {

using treasury::Devir;
using treasury::DevirYazici;
using treasury::HesapKodu;
using treasury::HesapTuru;

// Exercises the database rules behind the three account kinds by writing to the tables with plain
// SQL and through DevirYazici and HesapKodu, then reading back what the database kept. Tests that
// walk kHesaplar run the same steps on cash boxes, banks and employees, its order being cash,
// bank, personnel. The main check compares the totals held on a card with sums taken afresh from
// its movement rows, so a difference applied twice or to the wrong account shows up. Where
// arithmetic is worth pinning, a literal "debit|credit|balance" string is compared as well. Tests
// that repeat within one database use a new code or delete their rows between cases.
class TreasuryDbTest : public TreasuryFirm {};

TEST_F(TreasuryDbTest, TotalsFollowEveryInsertChangeMoveAndDelete)
{
    for (const HesapTablosu& t : kHesaplar) {
        SCOPED_TRACE(t.name);
        const QString a = QStringLiteral("A1"), b = QStringLiteral("B1");
        addCard(t, a);
        addCard(t, b);
        // Both accounts are compared after each step, since a change that takes an amount off one
        // card and fails to add it to the other would look right on the first card alone. The row
        // count is compared too, because amounts cannot reveal a miscounted zero row.
        auto check = [&](const char* step) {
            SCOPED_TRACE(step);
            EXPECT_EQ(totals(t, a), sums(t, a));
            EXPECT_EQ(totals(t, b), sums(t, b));
            EXPECT_EQ(keptCount(t, a), moveCount(t, a));
            EXPECT_EQ(keptCount(t, b), moveCount(t, b));
        };
        const QString table = QLatin1String(t.moves);
        // The trailing 0, 0 makes this an opening row. It counts in the totals like an ordinary
        // movement, which is why the later steps can move it and delete it.
        const qint64 opening = addMove(t, a, at(2026, 1, 1), "1000.50", "0", 0, 0);
        const qint64 in = addMove(t, a, at(2026, 3, 5, 10), "250.25", "0");
        const qint64 out = addMove(t, a, at(2026, 3, 6, 11), "0", "99.99", 2);
        const qint64 other = addMove(t, b, at(2026, 3, 7, 9), "40", "0");
        addMove(t, b, at(2025, 12, 31), "0", "12.34", 0, 0);
        // A row of no amount moves no total but is one more row.
        const qint64 zero = addMove(t, a, at(2026, 3, 6, 12), "0", "0", 1);
        check("inserts");
        // Debit is 1000.50 + 250.25 = 1250.75, credit is 99.99, and the balance is their
        // difference, 1150.76. The literal guards against kept totals and fresh sums being wrong
        // in the same way.
        EXPECT_EQ(totals(t, a), "1250.75|99.99|1150.76");
        // Opening, in, out and the zero row make four.
        EXPECT_EQ(keptCount(t, a), "4");
        // Neither account's amounts change here, so a rule that acts on amount differences alone
        // would leave the row counted on the old account.
        exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE INDEXNO = ?").arg(table, QLatin1String(t.code)), {b, zero});
        check("a row of no amount moved");
        exec(QStringLiteral("DELETE FROM %1 WHERE INDEXNO = ?").arg(table), {zero});
        check("a row of no amount deleted");

        // The debit goes from 250.25 to 300, so the card must gain the difference of 49.75 and not
        // another 300.
        exec(QStringLiteral("UPDATE %1 SET BORC = 300 WHERE INDEXNO = ?").arg(table), {in});
        check("amount raised");
        // An emptied amount has to count as zero: the 99.99 comes off the credit, and the NULL
        // must not spread into the card's total or balance.
        exec(QStringLiteral("UPDATE %1 SET ALACAK = NULL WHERE INDEXNO = ?").arg(table), {out});
        check("amount emptied");
        // The kept totals do not depend on the date, so moving the row to 2020 must leave both
        // cards as they were.
        exec(QStringLiteral("UPDATE %1 SET TARIHSAAT = ? WHERE INDEXNO = ?").arg(table), {at(2020, 1, 1), in});
        check("back-dated");
        // Code and amount change in one statement. The old 300 has to leave the first account
        // while the new 45.50 reaches the second; using the new amount on both sides would leave
        // 254.50 too much behind.
        exec(QStringLiteral("UPDATE %1 SET %2 = ?, BORC = 45.5 WHERE INDEXNO = ?").arg(table, QLatin1String(t.code)),
             {b, in});
        check("moved to the other account with a new amount");
        exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE INDEXNO = ?").arg(table, QLatin1String(t.code)), {b, opening});
        check("opening moved");
        exec(QStringLiteral("DELETE FROM %1 WHERE INDEXNO = ?").arg(table), {opening});
        check("opening deleted");
        // One statement removes rows of two different accounts, so the upkeep has to work row by
        // row and not once per statement.
        exec(QStringLiteral("DELETE FROM %1 WHERE INDEXNO IN (?, ?)").arg(table), {other, out});
        check("deleted");
        // Touches the remaining rows of the second account without changing code or amount; the
        // totals must not be added again.
        exec(QStringLiteral("UPDATE %1 SET ACIKLAMA = 'yalnız metin' WHERE %2 = ?").arg(table, QLatin1String(t.code)),
             {b});
        check("text only");
        // The first account has lost its rows and must read as zeros, not NULL. The second keeps
        // the moved 45.50 debit and the 12.34 credit from 2025, giving 33.16.
        EXPECT_EQ(totals(t, a), "0.00|0.00|0.00");
        EXPECT_EQ(totals(t, b), "45.50|12.34|33.16");

        // The totals belong to the movements: a write from outside is dropped.
        exec(QStringLiteral("UPDATE %1 SET TOPLAMBORC = 1, TOPLAMALACAK = 2, BAKIYE = 3, HAREKET_SAYISI = 9 WHERE %2 = ?")
                 .arg(QLatin1String(t.card), QLatin1String(t.code)),
             {b});
        // The update itself raises no error; the comparison shows that the values 1, 2, 3 and 9
        // did not stay on the card.
        check("totals written from outside");
    }
}

TEST_F(TreasuryDbTest, ACardMadeAfterItsMovementsStartsFromThem)
{
    // A closed invoice may post to a cash box before its card exists.
    for (const HesapTablosu& t : kHesaplar) {
        SCOPED_TRACE(t.name);
        // These inserts must succeed while no card has the code, so the movement tables cannot
        // demand an existing account.
        addMove(t, QStringLiteral("ONCE"), at(2026, 2, 1), "70", "0");
        addMove(t, QStringLiteral("ONCE"), at(2026, 2, 2), "0", "20");
        addCard(t, QStringLiteral("ONCE"));
        // The card takes over 70 debit and 20 credit at the moment it is inserted, with no later
        // movement to trigger the sums.
        EXPECT_EQ(totals(t, QStringLiteral("ONCE")), "70.00|20.00|50.00");
        EXPECT_EQ(keptCount(t, QStringLiteral("ONCE")), "2");
    }
}

// One statement the database must refuse. Several cases share an exception name, so the text is
// checked beside it.
struct Refusal {
    const char* what;
    const char* sql;           // the code 'K1' already has a movement
    const char* exception;     // its name in the engine's message
    const char* text;          // the Turkish text the user reads
};

TEST_F(TreasuryDbTest, AnAccountWithMovementsIsNeitherDeletedNorRecoded)
{
    // The comma operators keep three calls in one loop body. K1 gets a movement and BOS gets none,
    // so BOS can serve both as the account that may change and as the one that asks for a taken
    // code.
    for (const HesapTablosu& t : kHesaplar)
        addCard(t, QStringLiteral("K1")), addCard(t, QStringLiteral("BOS")),
            addMove(t, QStringLiteral("K1"), at(2026, 4, 1), "5", "0");
    const Refusal cases[] = {
        {"cash deleted", "DELETE FROM KASA WHERE KASAKODU = 'K1'", "KASA_SILINEMEZ", "Kasa Hareket Görmüş Silinemez"},
        {"cash recoded", "UPDATE KASA SET KASAKODU = 'K2' WHERE KASAKODU = 'K1'", "KASA_DEGISTIRILEMEZ",
         "Kodu, Tipi ve Para Birimi Değiştirilemez"},
        {"cash kind", "UPDATE KASA SET TIPI = 1 WHERE KASAKODU = 'K1'", "KASA_DEGISTIRILEMEZ", "Kasa Hareket Görmüş"},
        {"cash currency", "UPDATE KASA SET PBIRIMI = 1 WHERE KASAKODU = 'K1'", "KASA_DEGISTIRILEMEZ",
         "Kasa Hareket Görmüş"},
        {"bank deleted", "DELETE FROM BANKA WHERE BANKAKODU = 'K1'", "BANKA_SILINEMEZ", "Banka Hareket Görmüş Silinemez"},
        {"bank recoded", "UPDATE BANKA SET BANKAKODU = 'K2' WHERE BANKAKODU = 'K1'", "BANKA_DEGISTIRILEMEZ",
         "Kodu Değiştirilemez"},
        {"employee deleted", "DELETE FROM PERSONEL WHERE PERSONELKODU = 'K1'", "PERSONEL_SILINEMEZ",
         "Personel Hareket Görmüş Silinemez"},
        {"employee recoded", "UPDATE PERSONEL SET PERSONELKODU = 'K2' WHERE PERSONELKODU = 'K1'",
         "PERSONEL_DEGISTIRILEMEZ", "Kodu Değiştirilemez"},
        {"employee code taken", "UPDATE PERSONEL SET PERSONELKODU = 'K1' WHERE PERSONELKODU = 'BOS'", "PERSONEL_VAR",
         "Önceden Kullanilmis"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        // The engine wraps its own wording around the exception, so name and text are looked for
        // inside the message rather than compared with the whole of it.
        const std::string error = failure(QString::fromUtf8(c.sql));
        EXPECT_NE(error.find(c.exception), std::string::npos) << error;
        EXPECT_NE(error.find(c.text), std::string::npos) << error;
    }
    // Without movements the same changes go through.
    exec(QStringLiteral("UPDATE KASA SET KASAKODU = 'BOS2', TIPI = 1, PBIRIMI = 1 WHERE KASAKODU = 'BOS'"));
    // The bank and the employee are recoded on their own, while the cash box above changes code,
    // kind and currency together, the three fields its refusal covers.
    exec(QStringLiteral("UPDATE BANKA SET BANKAKODU = 'BOS2' WHERE BANKAKODU = 'BOS'"));
    exec(QStringLiteral("UPDATE PERSONEL SET PERSONELKODU = 'BOS2' WHERE PERSONELKODU = 'BOS'"));
    for (const HesapTablosu& t : kHesaplar)
        exec(QStringLiteral("DELETE FROM %1 WHERE %2 = 'BOS2'").arg(QLatin1String(t.card), QLatin1String(t.code)));
    // RDB$DATABASE is the engine's one-row system table, which lets a sum of subqueries be
    // selected once. The count also proves that the refused deletes left the three K1 cards in
    // place.
    EXPECT_EQ(one(QStringLiteral("SELECT (SELECT COUNT(*) FROM KASA) + (SELECT COUNT(*) FROM BANKA) "
                                 "+ (SELECT COUNT(*) FROM PERSONEL) FROM RDB$DATABASE")),
              "6");  // K1 three times, the lira cash box and the two portfolio accounts
}

TEST_F(TreasuryDbTest, NewCardsGetTheirKeysAndDefaults)
{
    // The key is left out here and given as 0 in the next insert. Both must be numbered by the
    // database, giving 1 and 2.
    exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI) VALUES ('BAN-001', 'Birinci')"));
    exec(QStringLiteral("INSERT INTO BANKA (INDEXNO, BANKAKODU, BANKAADI) VALUES (0, 'BAN-002', 'İkinci')"));
    EXPECT_EQ(rows(QStringLiteral("SELECT BANKAKODU, INDEXNO, KREDI, AKTIF, VISA, FIRMA_VIZA FROM BANKA ORDER BY 1")),
              (std::vector<std::string>{"BAN-001|1|0|1|0|0", "BAN-002|2|0|1|0|0"}));
    // The blanks around the first name must not reach the full name, which is expected as "Ayşe
    // Işık". The next employee has no surname, and the full name must then be "Can", neither NULL
    // nor ending in a blank.
    exec(QStringLiteral("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD) VALUES (0, 'PER-001', ' Ayşe ', 'Işık')"));
    exec(QStringLiteral("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD) VALUES (0, 'PER-002', 'Can')"));
    EXPECT_EQ(rows(QStringLiteral("SELECT PERSONELKODU, INDEXNO, ADISOYADI, AKTIF FROM PERSONEL ORDER BY 1")),
              (std::vector<std::string>{"PER-001|1|Ayşe Işık|1", "PER-002|2|Can|1"}));
    // The full name is derived, so a change of surname alone has to rebuild it.
    exec(QStringLiteral("UPDATE PERSONEL SET SOYAD = 'Öztürk' WHERE PERSONELKODU = 'PER-002'"));
    EXPECT_EQ(one(QStringLiteral("SELECT ADISOYADI FROM PERSONEL WHERE PERSONELKODU = 'PER-002'")), "Can Öztürk");
    // The taken code is refused on insert as well; the recoding test covers the same exception on
    // update.
    EXPECT_NE(failure(QStringLiteral("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD) VALUES (0, 'PER-001', 'X')"))
                  .find("PERSONEL_VAR"),
              std::string::npos);
    // Seeded data the slips and pickers rely on: a new firm's lira cash box
    // and its cheque and note portfolios.
    EXPECT_EQ(rows(QStringLiteral("SELECT KASAKODU, KASAADI, TIPI, PBIRIMI, AKTIF FROM KASA ORDER BY 1")),
              (std::vector<std::string>{"0001|Nakit Kasa|0|0|1", "0003|Çek Portföyü|1|0|1", "0005|Senet Portföyü|2|0|1"}));
    // Count, lowest and highest are checked together, so a missing or added type is noticed even
    // when the ends stay the same.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*), MIN(TIP), MAX(TIP) FROM BANKA_HAREKET_TIPLERI")), "8|0|7");
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*), MIN(TIP), MAX(TIP) FROM KASA_HAREKET_TIPLERI")), "7|0|6");
    EXPECT_EQ(one(QStringLiteral("SELECT AYLAR FROM AYLAR WHERE INDEXNO = 8")), "Ağustos");
    // A new cash kind and personnel movement type are numbered by the
    // database, the types after the ones the slips' new lines start with.
    exec(QStringLiteral("INSERT INTO KASA_TIPLERI (TIPI) VALUES ('Döviz Kasası')"));
    EXPECT_EQ(one(QStringLiteral("SELECT INDEXNO FROM KASA_TIPLERI WHERE TIPI = 'Döviz Kasası'")), "6");
    // Leaving the type out gives 4, the next after the seeded 0 to 3. An explicit 0 in the next
    // insert is also taken as "no number yet" and becomes 5, instead of clashing with the existing
    // type 0.
    exec(QStringLiteral("INSERT INTO PERSONEL_HAREKET_TIPLERI (ADI) VALUES ('Prim')"));
    exec(QStringLiteral("INSERT INTO PERSONEL_HAREKET_TIPLERI (TIP, ADI) VALUES (0, 'Mesai')"));
    EXPECT_EQ(rows(QStringLiteral("SELECT TIP, ADI FROM PERSONEL_HAREKET_TIPLERI ORDER BY TIP")),
              (std::vector<std::string>{"0|Genel", "1|Avans İadesi", "2|Maaş Tahakkuku", "3|Maaş", "4|Prim", "5|Mesai"}));
    // The employee exists by now, so the zero rate is what the refusal is about.
    EXPECT_NE(failure(QStringLiteral("INSERT INTO PERSONEL_STOK_GRUP_PIRIM (PERSONELKODU, STOKGRUBU, PIRIM_ORANI) "
                                     "VALUES ('PER-001', 1, 0)"))
                  .find("Oran geçersiz değer"),
              std::string::npos);
}

// ------------------------------------------------------ two workstations

struct Contention {
    // The cases cross two questions: does the other posting survive, and does our connection wait
    // for the row or get turned away from it.
    const char* name;
    bool otherCommits;  // the other workstation's posting is kept or undone
    int lockTimeout;    // how long our connection waits for a held row
};

TEST_F(TreasuryDbTest, TwoWorkstationsPostingToOneCashBoxAreBothCounted)
{
    const HesapTablosu& kasa = kHesaplar[0];
    addCard(kasa, QStringLiteral("K1"));
    const QString path = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    const Contention cases[] = {
        {"other commits, we wait", true, 10},
        {"other rolls back, we wait", false, 10},
        {"other commits, we do not wait", true, 0},
        {"other rolls back, we do not wait", false, 0},
    };
    int n = 0;
    for (const Contention& c : cases) {
        SCOPED_TRACE(c.name);
        // Qt keeps connections by name for the whole process, so the running number gives both
        // sides a fresh name in each case.
        const QString mineName = m_name + QStringLiteral("-mine%1").arg(n);
        const QString otherName = m_name + QStringLiteral("-other%1").arg(n);
        ++n;
        ConnectionParams p;
        p.databasePath = path;
        p.lockTimeout = c.lockTimeout;
        {
            // The inner block ends the life of this handle before Connection::close is called on
            // its name below.
            QSqlDatabase mine = Connection::open(mineName, p);
            // Set by the other thread and polled by this one, hence atomic. It means that the
            // other side has finished trying to post, whether or not that worked.
            std::atomic<bool> holding{false};
            std::thread other([&] {
                {
                    // Qt allows a connection to be used only in the thread that created it, so the
                    // second workstation opens its own here.
                    QSqlDatabase o = QSqlDatabase::addDatabase(Connection::driverName(), otherName);
                    o.setDatabaseName(path);
                    o.setUserName(QStringLiteral("SYSDBA"));
                    o.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
                    if (o.open() && o.transaction()) {
                        QSqlQuery q(o);
                        // Besides adding the row, this insert makes the database update the totals
                        // of card K1. Until the transaction ends that card row stays held, which
                        // is what our postings run into.
                        q.prepare(QStringLiteral("INSERT INTO KASA_HAREKET (KASAKODU, TARIHSAAT, ISLEMKODU, TIPI, BORC) "
                                                 "VALUES ('K1', ?, 1, 1, 40)"));
                        q.addBindValue(at(2026, 5, 3, 10));
                        const bool posted = q.exec();
                        // Raised even when the insert failed, as in the branch for a failed open;
                        // otherwise the main thread would wait forever.
                        holding = true;
                        if (posted) {
                            // Keeps the card row held long enough for our first posting to meet
                            // it. Ending the transaction at once could let that posting through
                            // without any conflict.
                            std::this_thread::sleep_for(std::chrono::milliseconds(300));
                            c.otherCommits ? o.commit() : o.rollback();
                        } else {
                            o.rollback();
                        }
                    } else {
                        holding = true;
                    }
                    o.close();
                }
                // The block above has already destroyed the query and the handle; Qt warns about
                // removing a connection that is still in use.
                QSqlDatabase::removeDatabase(otherName);
            });
            // Our postings must not start before the other side has posted, or there would be
            // nothing to collide with.
            while (!holding)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // Ours: the opening balance, and a movement as a document posts it.
            EXPECT_NO_THROW(DevirYazici(mine, HesapTuru::Kasa).yaz(QStringLiteral("K1"), {QDate(2026, 1, 1), Decimal(500), Decimal(0)}));
            // A bare insert has to go through cakismadaTekrarla, while yaz above is called
            // directly. Neither may throw, even where our connection does not wait for the row.
            EXPECT_NO_THROW(DevirYazici::cakismadaTekrarla(mine, [&] {
                runQuery(mine, QStringLiteral("INSERT INTO KASA_HAREKET (KASAKODU, TARIHSAAT, ISLEMKODU, TIPI, ALACAK) "
                                              "VALUES ('K1', ?, 2, 2, 15)"),
                         {at(2026, 5, 3, 11)});
            }));
            // Joined before the checks, so the other transaction has ended and its row is
            // certainly there or gone.
            other.join();
        }
        Connection::close(mineName);
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM KASA_HAREKET WHERE KASAKODU = 'K1' AND BORC = 40")),
                  c.otherCommits ? "1" : "0");
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM KASA_HAREKET WHERE KASAKODU = 'K1' AND TIPI = 0")), "1");
        // With the other posting kept this is 500 + 40 debit, 15 credit and 525 balance; without
        // it 500, 15 and 485. A lost or half-undone difference would part the card from its rows.
        EXPECT_EQ(totals(kasa, QStringLiteral("K1")), sums(kasa, QStringLiteral("K1")));
        // The cases share K1, so leftovers would spoil the next count of opening rows.
        exec(QStringLiteral("DELETE FROM KASA_HAREKET WHERE KASAKODU = 'K1'"));
    }
}

// ----------------------------------------------------------- opening balance

TEST_F(TreasuryDbTest, TheOpeningBalanceReplacesZeroOneOrTwoOpeningRowsByOne)
{
    // Must stay in the order of kHesaplar, because the loop pairs the two by index.
    const HesapTuru kinds[] = {HesapTuru::Kasa, HesapTuru::Banka, HesapTuru::Personel};
    for (int k = 0; k < 3; ++k) {
        const HesapTablosu& t = kHesaplar[k];
        for (int existing = 0; existing <= 2; ++existing) {
            SCOPED_TRACE(std::string(t.name) + ", existing openings " + std::to_string(existing));
            // D0, D1 and D2 are separate accounts, so one count of old openings does not affect
            // the next.
            const QString code = QStringLiteral("D%1").arg(existing);
            addCard(t, code);
            addMove(t, code, at(2026, 2, 1, 9), "30", "0");  // an ordinary movement stays
            for (int i = 0; i < existing; ++i)
                addMove(t, code, at(2025, 1, 1), "100", "0", 0, 0);
            DevirYazici writer(m_db, kinds[k]);
            EXPECT_EQ(writer.satirSayisi(code), existing);
            Devir d{QDate(2026, 1, 1), *Decimal::parse("1234.56"), *Decimal::parse("34.5")};
            d.paraBirimi = 1;
            d.paraKur = *Decimal::parse("32.125");
            writer.yaz(code, d);
            EXPECT_EQ(writer.satirSayisi(code), 1);
            // The result is optional, as an account may have no opening; the ASSERT stops the test
            // before an empty one is read.
            const auto back = writer.oku(code);
            ASSERT_TRUE(back.has_value());
            EXPECT_EQ(back->tarih, QDate(2026, 1, 1));
            EXPECT_EQ(back->borc, d.borc);
            EXPECT_EQ(back->alacak, d.alacak);
            // Currency and rate are set for the three kinds but compared for the bank alone.
            if (kinds[k] == HesapTuru::Banka) {
                // The bank opening keeps the currency and rate it was entered in.
                EXPECT_EQ(back->paraBirimi, 1);
                EXPECT_EQ(back->paraKur, d.paraKur);
            }
            // 1234.56 + 30 gives 1264.56 debit, and less 34.50 leaves 1230.06. Had an old opening
            // survived, the debit would be 100 or 200 higher.
            EXPECT_EQ(totals(t, code), "1264.56|34.50|1230.06");
            EXPECT_EQ(totals(t, code), sums(t, code));
            // Two zero amounts leave no opening.
            writer.yaz(code, {QDate(2026, 1, 1), Decimal(0), Decimal(0)});
            // The opening just written is removed and no zero row takes its place, leaving the
            // ordinary movement of 30.
            EXPECT_EQ(writer.satirSayisi(code), 0);
            EXPECT_EQ(totals(t, code), "30.00|0.00|30.00");
        }
    }
}

TEST_F(TreasuryDbTest, AFailedOpeningInsertKeepsTheOldOpening)
{
    const HesapTuru kinds[] = {HesapTuru::Kasa, HesapTuru::Banka, HesapTuru::Personel};
    for (int k = 0; k < 3; ++k) {
        const HesapTablosu& t = kHesaplar[k];
        SCOPED_TRACE(t.name);
        addCard(t, QStringLiteral("F1"));
        addMove(t, QStringLiteral("F1"), at(2025, 1, 1), "100", "0", 0, 0);
        // One debit and one credit opening, so restoring just one of them would show in the
        // totals.
        addMove(t, QStringLiteral("F1"), at(2025, 1, 1), "0", "25", 0, 0);
        // The new row is refused after the old ones were deleted.
        exec(QStringLiteral("CREATE TRIGGER TEST_RET_%1 FOR %1 ACTIVE BEFORE INSERT POSITION 99 AS BEGIN "
                            "IF (NEW.BORC = 666) THEN EXCEPTION KAYIT_TEKRARI; END")
                 .arg(QLatin1String(t.moves)));
        // The trigger above refuses a debit of 666, which the rows already present do not have.
        // Position 99 places it behind triggers with lower positions.
        DevirYazici writer(m_db, kinds[k]);
        // The error must reach the caller, and the deletes made before it must be undone: two rows
        // and 100, 25 and 75 are expected again.
        EXPECT_THROW(writer.yaz(QStringLiteral("F1"), {QDate(2026, 1, 1), Decimal(666), Decimal(0)}), DatabaseError);
        EXPECT_EQ(writer.satirSayisi(QStringLiteral("F1")), 2);
        EXPECT_EQ(totals(t, QStringLiteral("F1")), "100.00|25.00|75.00");
        EXPECT_EQ(totals(t, QStringLiteral("F1")), sums(t, QStringLiteral("F1")));
    }
}

// ----------------------------------------------------------- account codes

struct KodDurumu {
    // One set of codes already in use and the suffix that must follow. The same table of cases is
    // run behind each group prefix.
    const char* name;
    std::vector<const char*> existing;  // suffixes behind the group
    const char* expected;               // suffix proposed
};

TEST_F(TreasuryDbTest, TheCodeGeneratorCountsSuffixesOfAnyLengthAndNeverProposesATakenCode)
{
    // Suffixes compare as numbers: as text "999" would sort above "1000", and 1000 would be
    // proposed again. In a three-character suffix a letter reads as 0, so 0A7 is 7 and gives 008;
    // the longer 10X0 is passed over, so 005 leads to 006.
    const KodDurumu cases[] = {
        {"none", {}, "001"},
        {"009", {"001", "009"}, "010"},
        {"099", {"099"}, "100"},
        {"letters read as 0", {"0A7"}, "008"},
        {"999", {"998", "999"}, "1000"},
        {"1000", {"999", "1000"}, "1001"},
        {"longer with letters is not a number", {"005", "10X0"}, "006"},
        {"two characters do not count", {"77"}, "001"},
    };
    // Holds the factory function of each kind as a pointer, so one loop can ask the three
    // generators the same questions.
    struct Grup {
        const char* name;
        HesapKodu (*make)(const QSqlDatabase&);
        const HesapTablosu& table;
        const char* group;
    };
    const Grup groups[] = {{"cash", &HesapKodu::kasa, kHesaplar[0], "K"},
                           {"bank", &HesapKodu::banka, kHesaplar[1], "BAN-"},
                           {"personnel", &HesapKodu::personel, kHesaplar[2], "PER-"}};
    for (const Grup& g : groups) {
        for (const KodDurumu& c : cases) {
            SCOPED_TRACE(std::string(g.name) + ": " + c.name);
            // Clears the cards of the previous case, including the proposal it saved, so that the
            // next case starts from its own suffixes.
            exec(QStringLiteral("DELETE FROM %1 WHERE %2 STARTING WITH ?").arg(QLatin1String(g.table.card),
                                                                              QLatin1String(g.table.code)),
                 {QString::fromLatin1(g.group)});
            for (const char* s : c.existing)
                addCard(g.table, QString::fromLatin1(g.group) + QString::fromLatin1(s));
            // The group is passed with blanks around it, and the proposal must come back without
            // them.
            const QString proposed = g.make(m_db).oner(QStringLiteral(" %1 ").arg(QString::fromLatin1(g.group)));
            EXPECT_EQ(proposed.toStdString(), std::string(g.group) + c.expected);
            // Saved, it is taken; the next proposal moves on.
            addCard(g.table, proposed);
            // Saving the proposal must change the answer, so the generator has to look at the
            // stored cards each time it is asked.
            EXPECT_NE(g.make(m_db).oner(QString::fromLatin1(g.group)), proposed);
        }
    }
    // A group too long for the column has no code left.
    EXPECT_TRUE(HesapKodu::kasa(m_db).oner(QStringLiteral("ABCDEFGHIJKLM")).isEmpty());
}

// ------------------------------------------------------- running balances

TEST_F(TreasuryDbTest, AStatementRunsItsBalanceOnFromTheCarriedBalance)
{
    for (const HesapTablosu& t : kHesaplar) {
        SCOPED_TRACE(t.name);
        const QString code = QStringLiteral("E1");
        addCard(t, code);
        addMove(t, code, at(2026, 1, 1), "1000", "0", 0, 0);
        addMove(t, code, at(2026, 2, 10, 9), "0", "300");
        addMove(t, code, at(2026, 3, 1, 8), "50", "0");
        addMove(t, code, at(2026, 3, 1, 8), "0", "20");  // same moment: key order
        addMove(t, code, at(2026, 3, 15, 12), "0", "5.5");
        // The procedure's name is the movement table's name with a fixed ending, so the three
        // kinds can share these queries.
        const QString proc = QString::fromLatin1(t.moves) + QStringLiteral("_BAKIYELI");
        // Starting on 1 March, the earlier rows are not listed but carried: 1000 - 300 = 700. From
        // there 50 gives 750, 20 off gives 730 and 5.50 off gives 724.50. The query has no ORDER
        // BY, so the rows are expected in the order the procedure returns them.
        EXPECT_EQ(rows(QStringLiteral("SELECT H.BORC, H.ALACAK, Y.BAKIYE FROM %1(?, ?) Y JOIN %2 H ON H.INDEXNO = Y.INDEXNO")
                           .arg(proc, QLatin1String(t.moves)),
                       {code, at(2026, 3, 1)}),
                  (std::vector<std::string>{"50.00|0.00|750.00", "0.00|20.00|730.00", "0.00|5.50|724.50"}));
        // Without a start date nothing is carried, and the balance runs from the opening row
        // itself.
        EXPECT_EQ(rows(QStringLiteral("SELECT BAKIYE FROM %1(?)").arg(proc), {code}),
                  (std::vector<std::string>{"1000.00", "700.00", "750.00", "730.00", "724.50"}));
    }
}

} // namespace
} // namespace darvo::test
