// The maintenance runs on a real firm database: totals that a restore or a
// direct edit left wrong come back to what the movements say, a slip line
// whose account movement went missing is posted again, blank removal that
// would merge two account codes is refused whole, generators only ever move
// up, and the invoice check names what its movements lack.

#include "db/Decimal.h"
#include "db/Transaction.h"
#include "core/Rights.h"
#include "support/FirmTest.h"
#include "HataliIlerleme.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"
#include "yearend/forms/TF_Servis_Islemleri.h"

#include <QAbstractItemModel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include "yearend/BakimIslemleri.h"

namespace darvo::test {
namespace {

using yearend::BakimIslemleri;
using yearend::DevirHatasi;
using yearend::DevirIlerlemesi;

// The helpers enter accounts and slips by plain inserts and let the database work out the totals;
// bozKart and direct deletes then damage what was kept. The tests run BakimIslemleri on that state
// and compare the tables with the values held before the damage, so an expected figure can be
// worked out from the inserts alone.
class BakimTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        // A fatal assertion in the base set-up returns only from that function, so it has to be
        // asked for here; otherwise the insert below would run on a database that may not be open.
        if (HasFatalFailure())
            return;
        // The cash lines written by tahsilat name K1, so the desk has to be there before a test
        // enters a slip.
        exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('K1', 'Merkez Kasa', 0, 0)"));
    }

    // An account; a debit or credit total on a new card is its opening row.
    void cari(const QString& kod, const char* borc = "0", const char* alacak = "0")
    {
        // The amounts are bound as text, so they reach the decimal columns without passing through
        // a floating-point value. The title is built from the code as first given and stays so
        // when the blanks are removed: the card "A 1" becomes "A1" but is still called "Ünvan A
        // 1".
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, TOPLAMBORC, TOPLAMALACAK) VALUES (?, ?, ?, ?)"),
             {kod, QStringLiteral("Ünvan ") + kod, QString::fromLatin1(borc), QString::fromLatin1(alacak)});
    }
    // A collection slip of one cash line, as the slip window saves it; the
    // line's key.
    qint64 tahsilat(const QString& cariKod, int no, const char* tutar)
    {
        // BORNOSOL and BORNOSAG together make the slip number: 'T' and 1 appear as T1 in the
        // account movement's DOSYANO.
        QSqlQuery q = run(QStringLiteral("INSERT INTO CARI_BORDRO (BORDROTIPI, BORNOSOL, BORNOSAG, CARIKOD, TARIH) "
                                         "VALUES (1, 'T', ?, ?, '2026-03-02') RETURNING INDEXNO"),
                          {no, cariKod});
        q.next();
        // LINEINDEX holds the key of the slip's heading, not a position within the slip, so the
        // heading has to be inserted first and its key read back.
        QSqlQuery l = run(QStringLiteral("INSERT INTO CARI_BORDRO_HAREKET (LINEINDEX, ISLEMKODU, KASAKODU, TUTARI, VADE) "
                                         "VALUES (?, 0, 'K1', ?, '2026-03-02') RETURNING INDEXNO"),
                          {q.value(0), QString::fromLatin1(tutar)});
        l.next();
        // This key is what ISLEMNO holds in the line's account movement (with ISLEMKODU 4), so a
        // test can find or delete exactly that movement.
        return l.value(0).toLongLong();
    }
    std::string kart(const QString& kod) const
    {
        // The order is debit, credit, balance, risk, joined by bars: an opening debit of 1250.40,
        // a collection of 310.00 and a 75.25 cheque in the portfolio read
        // "1250.40|310.00|940.40|75.25".
        return one(QStringLiteral("SELECT TOPLAMBORC, TOPLAMALACAK, BAKIYE, RISK FROM CARI_BASLIK WHERE CARIKOD = ?"),
                   {kod});
    }
    // Writes the columns the database keeps, as a restore with the triggers
    // off would leave them.
    void bozKart(const QString& sql, const QVariantList& values = {}, const char* bayrak = "DARVO_CARI_TOPLAM")
    {
        // A USER_TRANSACTION variable lives only as long as its transaction. The flag and the
        // damaging update therefore have to share this one; in separate transactions the update
        // would not see the flag, and after the commit the flag is gone, so later statements run
        // as usual.
        Transaction tr(m_db);
        runQuery(m_db, QStringLiteral("SELECT RDB$SET_CONTEXT('USER_TRANSACTION', '%1', 1) FROM RDB$DATABASE")
                           .arg(QLatin1String(bayrak)));
        // The caller's statement has to touch only columns covered by the flag it passes; the
        // default is for the account cards, and the stock test passes another.
        runQuery(m_db, sql, values);
        tr.commit();
    }

    // Hooks set on this object stay set for later runs in the same test, so a test that uses two
    // of them clears the first. Each test gets a new fixture and with it a new object.
    HataliIlerleme m_ilerleme;
};

TEST_F(BakimTest, DamagedAccountTotalsMissingSlipMovementAndRiskAreRepaired)
{
    // The opening debit gives C1 its first movement; the slip on the next line gives the second,
    // on the credit side.
    cari(QStringLiteral("C1"), "1250.40");
    const qint64 satir = tahsilat(QStringLiteral("C1"), 1, "310.00");
    exec(QStringLiteral("INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKDURUMU, CEKNO, TUTAR, VADE, ALINANKISI) "
                        "VALUES (901, 0, 'Ç-1', 75.25, '2026-05-01', 'C1')"));
    exec(QStringLiteral("INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKDURUMU, CEKNO, TUTAR, VADE, ALINANKISI) "
                        "VALUES (902, 2, 'Ç-2', 40, '2026-05-01', 'C1')")); // collected: no risk
    // The balance is 1250.40 - 310.00 = 940.40, and the risk is cheque 901 alone, 75.25.
    const std::string dogru = "1250.40|310.00|940.40|75.25";

    // The slip line's account movement lost, the card's totals and risk
    // written by hand.
    exec(QStringLiteral("DELETE FROM CARI_HAREKET WHERE ISLEMKODU = 4 AND ISLEMNO = ?"), {satir});
    // Written after the delete, so whatever the delete itself did to the card is covered over and
    // the repair surely starts from 9, 8, 7 and 6.
    bozKart(QStringLiteral("UPDATE CARI_BASLIK SET TOPLAMBORC = 9, TOPLAMALACAK = 8, BAKIYE = 7, RISK = 6 "
                           "WHERE CARIKOD = 'C1'"));
    // Without this check the test would also pass if the damage had not taken hold.
    ASSERT_NE(kart(QStringLiteral("C1")), dogru);

    // The first argument asks for blanks to be removed from account codes; false leaves the codes
    // alone and repairs only movements, totals and risk.
    const auto s = BakimIslemleri(m_db).cariOnar(false, m_ilerleme);
    EXPECT_EQ(s.yenidenIslenen, 1);
    EXPECT_EQ(kart(QStringLiteral("C1")), dogru);
    // The movement has to be rebuilt from the slip line with the same key, slip number and side,
    // not merely counted as restored.
    EXPECT_EQ(one(QStringLiteral("SELECT CARIKOD, DOSYANO, BORC, ALACAK FROM CARI_HAREKET WHERE ISLEMKODU = 4 "
                                 "AND ISLEMNO = ?"),
                  {satir}),
              "C1|T1|0.00|310.00");
    // These totals are kept in a table of their own, so a correct card does not prove that they
    // are correct too.
    EXPECT_EQ(one(QStringLiteral("SELECT SUM(BORC), SUM(ALACAK) FROM CARI_HAREKET_AYRINTI_TOPLAM WHERE CARIKOD = 'C1'")),
              "1250.40|310.00");

    // Repeated on a sound database, nothing changes and nothing is posted twice.
    const auto t = BakimIslemleri(m_db).cariOnar(false, m_ilerleme);
    EXPECT_EQ(t.yenidenIslenen, 0);
    EXPECT_EQ(t.duzeltilenRisk, 0);
    EXPECT_EQ(kart(QStringLiteral("C1")), dogru);
    // The opening movement and the slip's one; a third would mean that the second run had posted
    // the line again.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CARI_HAREKET WHERE CARIKOD = 'C1'")).toInt(), 2);
}

TEST_F(BakimTest, ZeroOpeningRowBesideARealOneIsRemovedAndALoneZeroStays)
{
    // The debit of 100 gives C1 an opening row of its own, while C2, with both totals zero, gets
    // none. After the loop C1 has two opening rows (100 and 0) and C2 has the single zero row.
    cari(QStringLiteral("C1"), "100");
    cari(QStringLiteral("C2"));
    for (const char* kod : {"C1", "C2"})
        exec(QStringLiteral("INSERT INTO CARI_HAREKET_AYRINTI (CARIKOD, TARIHSAAT, ISLEMKODU, TIPI, PARABIRIMI, BORC, "
                            "ALACAK, ACIKLAMA) VALUES (?, '2026-01-01', 0, 0, 0, 0, 0, 'Devir')"),
             {QString::fromLatin1(kod)});
    const auto s = BakimIslemleri(m_db).cariOnar(false, m_ilerleme);
    // Only C1's zero row counts as superfluous. A rule that removed every zero opening would give
    // 2 here and leave C2 without one.
    EXPECT_EQ(s.silinenAcilis, 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT CARIKOD, BORC FROM CARI_HAREKET_AYRINTI WHERE TIPI = 0 ORDER BY CARIKOD")),
              (std::vector<std::string>{"C1|100.00", "C2|0.00"}));
    EXPECT_EQ(kart(QStringLiteral("C1")), "100.00|0.00|100.00|0.00");
}

TEST_F(BakimTest, BlankRemovalThatWouldMergeTwoCodesIsRefusedWhole)
{
    // Both codes read "A1" once the blank is gone, and they belong to two separate cards.
    cari(QStringLiteral("A 1"));
    cari(QStringLiteral("A1"));
    cari(QStringLiteral("B 2"), "500");
    tahsilat(QStringLiteral("B 2"), 1, "120");
    // The passive state is set after the slip is entered, so the account has movements to move
    // while it is passive.
    exec(QStringLiteral("UPDATE CARI_BASLIK SET AKTIF = 0 WHERE CARIKOD = 'B 2'"));

    // Asking for the clashes changes nothing. "B 2" is not named because no card "B2" exists.
    EXPECT_EQ(BakimIslemleri(m_db).boslukCakismalari(), QStringList{QStringLiteral("\"A 1\" -> \"A1\"")});
    try {
        BakimIslemleri(m_db).cariOnar(true, m_ilerleme);
        ADD_FAILURE() << "the merge must be refused";
    } catch (const DevirHatasi& e) {
        // The error has to name the clashing pair, so the user knows which account to deal with
        // before trying again.
        EXPECT_TRUE(e.neden().contains(QStringLiteral("\"A 1\" -> \"A1\""))) << e.metin().toStdString();
    }
    // "B 2" clashes with nothing and still keeps its blank: one clash stops the removal for all
    // the accounts, not just for the pair.
    EXPECT_EQ(rows(QStringLiteral("SELECT CARIKOD FROM CARI_BASLIK ORDER BY 1")),
              (std::vector<std::string>{"A 1", "A1", "B 2"}));

    // Without the other code the blanks go, every row of the account with
    // them, the card as it was (passive again).
    exec(QStringLiteral("DELETE FROM CARI_BASLIK WHERE CARIKOD = 'A1'"));
    const auto s = BakimIslemleri(m_db).cariOnar(true, m_ilerleme);
    // The count is of accounts, "A 1" and "B 2", not of the rows that moved with them.
    EXPECT_EQ(s.bosluguSilinen, 2);
    EXPECT_EQ(rows(QStringLiteral("SELECT CARIKOD, AKTIF, FIRMAUNVANI1 FROM CARI_BASLIK ORDER BY 1")),
              (std::vector<std::string>{"A1|1|Ünvan A 1", "B2|0|Ünvan B 2"}));
    // The opening of 500 less the slip of 120 leaves 380, so moving the rows to the new code has
    // neither lost nor doubled an amount.
    EXPECT_EQ(kart(QStringLiteral("B2")), "500.00|120.00|380.00|0.00");
    for (const char* tablo : {"CARI_HAREKET", "CARI_HAREKET_AYRINTI", "CARI_BORDRO"})
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CARIKOD = 'B 2'").arg(QLatin1String(tablo))).toInt(),
                  0)
            << tablo;
    // The opening and the slip's movement. Together with the zero counts above, this shows that
    // the rows were moved rather than deleted.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CARI_HAREKET WHERE CARIKOD = 'B2'")).toInt(), 2);
}

TEST_F(BakimTest, BlankRemovalMovesTheChequesAndNotesThatNameTheAccount)
{
    // The blank in "C 3" goes, while "D4" has none to lose. The risk expected at the end is 75.25
    // from cheque 911 and 20 from note 913, together 95.25; cheque 912 was given by D4 and adds
    // nothing.
    cari(QStringLiteral("C 3"));
    cari(QStringLiteral("D4"));
    // Given by "C 3" (in the portfolio: its risk), endorsed to "C 3", given
    // to "C 3" by the firm; one of another account stays as it is.
    exec(QStringLiteral("INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKDURUMU, CEKNO, TUTAR, VADE, ALINANKISI) "
                        "VALUES (911, 0, 'Ç-1', 75.25, '2026-05-01', 'C 3')"));
    // Here the account stands only in CIROKISI, so a change that looked at ALINANKISI alone would
    // miss this row.
    exec(QStringLiteral("INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKDURUMU, CEKNO, TUTAR, VADE, ALINANKISI, CIROKISI) "
                        "VALUES (912, 1, 'Ç-2', 40, '2026-05-01', 'D4', 'C 3')"));
    // The same code stands in both columns of one row, and both have to change.
    exec(QStringLiteral("INSERT INTO SENETLER_ALINAN (PORTFOYNO, SENETDURUMU, TUTAR, VADE, ALINANKISI, CIROKISI) "
                        "VALUES (913, 1, 20, '2026-05-01', 'C 3', 'C 3')"));
    exec(QStringLiteral("INSERT INTO CEKLER_VERILEN (CEKNO, CEKDURUMU, TUTAR, VADE, VERILENKISI) "
                        "VALUES ('F-1', 0, 30, '2026-05-01', 'C 3')"));
    exec(QStringLiteral("INSERT INTO SENETLER_VERILEN (INDEXNO, SENETDURUMU, TUTAR, VADE, VERILENKISI) "
                        "VALUES (914, 0, 10, '2026-05-01', 'C 3')"));

    BakimIslemleri(m_db).cariOnar(true, m_ilerleme);
    // The four tables are read as one list: the first column says which table a row is from,
    // numeric keys are cast to text to match CEKNO, and NULL fills the place of CIROKISI for the
    // issued items. The sorting is by table mark and key, which the run does not change.
    EXPECT_EQ(rows(QStringLiteral("SELECT 'CA', CAST(PORTFOYNO AS VARCHAR(20)), ALINANKISI, CIROKISI FROM CEKLER_ALINAN UNION ALL "
                                  "SELECT 'SA', CAST(PORTFOYNO AS VARCHAR(20)), ALINANKISI, CIROKISI FROM SENETLER_ALINAN "
                                  "UNION ALL SELECT 'CV', CEKNO, VERILENKISI, NULL FROM CEKLER_VERILEN UNION ALL "
                                  "SELECT 'SV', CAST(INDEXNO AS VARCHAR(20)), VERILENKISI, NULL FROM SENETLER_VERILEN "
                                  "ORDER BY 1, 2")),
              (std::vector<std::string>{"CA|911|C3|<null>", "CA|912|D4|C3", "CV|F-1|C3|<null>", "SA|913|C3|C3",
                                        "SV|914|C3|<null>"}));
    // The risk follows the items given by the account (the endorsed note
    // still counts: not dropped from the risk).
    EXPECT_EQ(kart(QStringLiteral("C3")), "0.00|0.00|0.00|95.25");
}

TEST_F(BakimTest, BlankRemovalMovesTheOtherAccountOfATransferLine)
{
    cari(QStringLiteral("E5"));
    cari(QStringLiteral("F 6"));
    // A payment slip of E5 carrying 120.50 over to "F 6".
    QSqlQuery q = runQuery(m_db,
                           QStringLiteral("INSERT INTO CARI_BORDRO (BORDROTIPI, CARIKOD, TARIH, BORNOSOL, BORNOSAG) "
                                          "VALUES (2, 'E5', '2026-03-10', 'V', 1) RETURNING INDEXNO"));
    ASSERT_TRUE(q.next());
    // On this transfer line PORTFOYNO holds the code of the other account, so the account's code
    // also sits in a column whose name does not show it.
    exec(QStringLiteral("INSERT INTO CARI_BORDRO_HAREKET (LINEINDEX, ISLEMKODU, VADE, TUTARI, PORTFOYNO) "
                        "VALUES (?, 4, '2026-03-10', 120.50, 'F 6')"),
         {q.value(0)});
    // TRIM takes off any padding, so that the code is followed at once by the bar and the prefix
    // "F 6|" can be matched below.
    const QString hareketler = QStringLiteral("SELECT TRIM(CARIKOD), BORC, ALACAK FROM CARI_HAREKET ORDER BY 1");
    const auto once = rows(hareketler);
    // One movement for each side of the transfer. Checked here, because two empty lists would also
    // compare equal after the run.
    ASSERT_EQ(once.size(), 2u);
    // The card is remembered as it stands rather than written out, since the test asks only that
    // the change of code leaves its figures alone.
    const std::string kartOnce = kart(QStringLiteral("F 6"));

    BakimIslemleri(m_db).cariOnar(true, m_ilerleme);
    EXPECT_EQ(one(QStringLiteral("SELECT PORTFOYNO FROM CARI_BORDRO_HAREKET")), "F6");
    // The same two movements, the other side's under the new code: none
    // lost, none written twice.
    auto sonra = once;
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // row begins with "F 6|". The three characters of the code are then replaced by "F6", and the
    // bar and the amounts stay.
    for (std::string& r : sonra)
        if (r.rfind("F 6|", 0) == 0)
            r.replace(0, 3, "F6");
    // Rewriting a code can change its place, so the expected rows are sorted again before they are
    // compared with the query's order.
    std::sort(sonra.begin(), sonra.end());
    EXPECT_EQ(rows(hareketler), sonra);
    EXPECT_EQ(kart(QStringLiteral("F6")), kartOnce);
    // The old card has to go as well, or the account would be there twice, under both codes.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CARI_BASLIK WHERE CARIKOD = 'F 6'")), "0");
}

TEST_F(BakimTest, StockQuantitiesWarehousesAndLotsComeBackFromTheMovements)
{
    exec(QStringLiteral("INSERT INTO STOK_DEPO (DEPONO, DEPOADI) VALUES (2, 'İKİ')"));
    exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD) VALUES ('S1', 'Kalem')"));
    // TIPI tells opening (0), in (1) and out (2) apart. The quantity is always given as a positive
    // number, and a null lot is bound as SQL NULL.
    const auto hareket = [this](int tipi, int islem, int depo, const char* miktar, const char* parti) {
        exec(QStringLiteral("INSERT INTO STOK_HAREKET (STOKKODU, TIPI, ISLEMTURU, TARIH, MIKTAR, FIYAT, DEPOKODU, "
                            "PARTINO) VALUES ('S1', ?, ?, '2026-01-01', ?, 100, ?, ?)"),
             {tipi, islem, QString::fromLatin1(miktar), depo, parti ? QVariant(QString::fromLatin1(parti)) : QVariant()});
    };
    hareket(0, 3, 0, "10", "P1");   // opening
    hareket(1, 2, 2, "4.5", "P2");  // in
    hareket(2, 2, 0, "3", "P1");    // out
    // Reads the three places where quantities are kept: the card, the totals by warehouse and the
    // list of lots. LIST has no sorting of its own, so the inner queries sort the rows to make the
    // joined text the same from run to run.
    const auto durum = [this] {
        return std::vector<std::string>{
            one(QStringLiteral("SELECT MIKTAR, TOPGIREN, TOPCIKAN, DEVIR_MIKTAR FROM STOK WHERE STOKKODU = 'S1'")),
            one(QStringLiteral("SELECT LIST(DEPONO || ':' || MIKTAR, ' ') FROM (SELECT DEPONO, MIKTAR FROM "
                               "STOK_DEPO_TOPLAM WHERE STOKKODU = 'S1' ORDER BY DEPONO)")),
            one(QStringLiteral("SELECT LIST(TRIM(PARTINO) || ':' || ADET, ' ') FROM (SELECT PARTINO, ADET FROM "
                               "STOK_PARTINO_LISTESI WHERE STOKKODU = 'S1' ORDER BY PARTINO)"))};
    };
    // In stock 10 + 4.5 - 3 = 11.5. The opening counts as received, so TOPGIREN is 14.5, and it
    // stands again by itself in DEVIR_MIKTAR. Warehouse 0 and lot P1 hold 10 - 3 = 7; warehouse 2
    // and lot P2 hold 4.5.
    const std::vector<std::string> dogru{"11.5000|14.5000|3.0000|10.0000", "0:7.0000 2:4.5000", "P1:7.0000 P2:4.5000"};
    // The figures have to be right before the damage, or the comparison after the repair would
    // prove nothing about it.
    ASSERT_EQ(durum(), dogru);

    bozKart(QStringLiteral("UPDATE STOK SET MIKTAR = 1, TOPGIREN = 2, TOPCIKAN = 3, DEVIR_MIKTAR = 4 "
                           "WHERE STOKKODU = 'S1'"),
            {}, "DARVO_STOK_TOPLAM");
    // A wrong warehouse total, a missing one and lots set to zero: the repair has to update rows
    // that exist and also put back the row that is gone.
    exec(QStringLiteral("UPDATE STOK_DEPO_TOPLAM SET MIKTAR = 99 WHERE STOKKODU = 'S1' AND DEPONO = 0"));
    exec(QStringLiteral("DELETE FROM STOK_DEPO_TOPLAM WHERE STOKKODU = 'S1' AND DEPONO = 2"));
    exec(QStringLiteral("UPDATE STOK_PARTINO_LISTESI SET ADET = 0 WHERE STOKKODU = 'S1'"));
    ASSERT_NE(durum(), dogru);

    BakimIslemleri(m_db).stokOnar(m_ilerleme);
    EXPECT_EQ(durum(), dogru);
}

TEST_F(BakimTest, AFailingRowOrAStopLeavesEverythingAsItWas)
{
    cari(QStringLiteral("C1"), "10");
    cari(QStringLiteral("C2"), "20");
    // No WHERE, so both cards are damaged. Their true debits are 10 and 20, and a repair kept
    // halfway would show in one of them.
    bozKart(QStringLiteral("UPDATE CARI_BASLIK SET TOPLAMBORC = 0, BAKIYE = 0"));
    // The hook makes the step fail at its second row, when the first has already gone through. C1
    // still at zero afterwards therefore shows that work already done in the run was taken back.
    m_ilerleme.hataKancasi = [](const QString& adim, qint64 satir) {
        return adim == QStringLiteral("Cari Toplamları") && satir == 2;
    };
    EXPECT_THROW(BakimIslemleri(m_db).cariOnar(false, m_ilerleme), DevirHatasi);
    EXPECT_EQ(kart(QStringLiteral("C1")), "0.00|0.00|0.00|0.00");

    // Both a failure and a stop arrive as DevirHatasi, so the failing hook is cleared to make sure
    // that the next error comes from the stop.
    m_ilerleme.hataKancasi = nullptr;
    m_ilerleme.iptalMi = [] { return true; };
    try {
        BakimIslemleri(m_db).cariOnar(false, m_ilerleme);
        ADD_FAILURE() << "İptal must stop the run";
    } catch (const DevirHatasi& e) {
        // This is how a caller tells a stop asked for by the user from a real failure.
        EXPECT_TRUE(e.iptalMi());
    }
    EXPECT_EQ(kart(QStringLiteral("C1")), "0.00|0.00|0.00|0.00");
}

TEST_F(BakimTest, GeneratorsMoveUpToTheirTablesAndNeverDown)
{
    BakimIslemleri bakim(m_db);
    // The generator's name is looked up through the pairs the maintenance itself works with. An
    // empty name means that the table has no such pair, and the callers assert against it before
    // using the name in SQL.
    const auto uretecOf = [&](const QString& tablo) {
        for (const auto& a : bakim.artirimlar())
            if (a.tablo == tablo && a.kolon == QStringLiteral("INDEXNO"))
                return a.uretec;
        return QString();
    };
    // A step of 0 reads the generator without moving it.
    const auto deger = [&](const QString& u) {
        return scalar(QStringLiteral("SELECT GEN_ID(\"%1\", 0) FROM RDB$DATABASE").arg(u)).toLongLong();
    };
    // A negative step moves the generator back. Generators stand outside transactions, so the
    // shift holds whatever becomes of the transaction it was made in.
    const auto kaydir = [&](const QString& u, qint64 fark) {
        scalar(QStringLiteral("SELECT GEN_ID(\"%1\", %2) FROM RDB$DATABASE").arg(u).arg(fark));
    };

    // Behind its table: the account movements' generator taken back.
    cari(QStringLiteral("C1"), "10");
    // With the account's opening this gives CARI_HAREKET two rows, so the largest key below is a
    // real number and not NULL.
    tahsilat(QStringLiteral("C1"), 1, "5");
    const QString hareket = uretecOf(QStringLiteral("CARI_HAREKET"));
    ASSERT_FALSE(hareket.isEmpty());
    const qint64 enBuyuk = scalar(QStringLiteral("SELECT MAX(INDEXNO) FROM CARI_HAREKET")).toLongLong();
    // Moving it by minus its own value puts the generator at exactly 0, behind the keys in use.
    kaydir(hareket, -deger(hareket));
    // Ahead of its table: the invoices' generator, and that of an empty table.
    const QString fatura = uretecOf(QStringLiteral("FATURA"));
    ASSERT_FALSE(fatura.isEmpty());
    // The invoice table has no rows in this test, so its generator is now far ahead of anything
    // the table could ask for.
    kaydir(fatura, 1000);
    const qint64 faturaOnce = deger(fatura);

    const auto sonuc = bakim.artirimlariDuzelt(m_ilerleme);
    // The generator goes to the largest key itself, not one past it, because an insert steps it
    // first and then uses the result; the next movement is checked below to get enBuyuk + 1.
    EXPECT_EQ(deger(hareket), enBuyuk);
    // Neither the gap of 1000 nor the empty table may draw the generator back, since keys once
    // given out could then be given again.
    EXPECT_EQ(deger(fatura), faturaOnce);
    // The report has to show the same rule for each generator it names: the value after is not
    // below the value before.
    for (const auto& s : sonuc)
        EXPECT_GE(s.sonraki, s.onceki) << s.uretec.toStdString();
    // A new movement takes the next key, not one in use.
    tahsilat(QStringLiteral("C1"), 2, "5");
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAX(INDEXNO) FROM CARI_HAREKET")).toLongLong(), enBuyuk + 1);

    // Generators shared by several tables are moved past the largest key of
    // them all; every pair names a real table, integer column and generator.
    for (const auto& a : bakim.artirimlar())
        EXPECT_NO_THROW(scalar(QStringLiteral("SELECT MAX(\"%1\"), GEN_ID(\"%2\", 0) FROM \"%3\"")
                                   .arg(a.kolon, a.uretec, a.tablo)))
            << a.tablo.toStdString();
}

TEST_F(BakimTest, InvoiceCheckNamesWhatTheMovementsLack)
{
    cari(QStringLiteral("C1"));
    exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, EKSIYE_DUSMESIN) VALUES ('S1', 'Kalem', 0, 1, 0)"));
    // Enters an invoice with one line of 3 pieces at 50 and returns the invoice's key. The line's
    // LINEINDEX holds that key, which is how the deletes below get from an invoice to its lines.
    const auto fatura = [this](int no) {
        QSqlQuery q = run(QStringLiteral("INSERT INTO FATURA (TIP, FATNOSOL, FATNOSAG, CARIKOD, TARIH) "
                                         "VALUES (2, 'F', ?, 'C1', '2026-03-02') RETURNING INDEXNO"),
                          {no});
        q.next();
        const qint64 f = q.value(0).toLongLong();
        exec(QStringLiteral("INSERT INTO FATURA_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, DEPONO, PARABIRIMI) "
                            "VALUES (?, 'S1', 0, 3, 50, 0, 0)"),
             {f});
        return f;
    };
    const qint64 saglam = fatura(1);
    const qint64 stoksuz = fatura(2);
    const qint64 carisiz = fatura(3);
    const Decimal genel = Decimal::fromVariant(scalar(QStringLiteral("SELECT GENELTOPLAM FROM FATURA WHERE INDEXNO = ?"),
                                                      {saglam}));
    // 3 x 50 = 150. The differences expected below quote this amount, so a total worked out
    // otherwise should stop the test here.
    ASSERT_TRUE(genel == Decimal(150)) << genel.toString().toStdString();
    // Three whole invoices give no message, so what is reported later comes from the deletes.
    EXPECT_TRUE(BakimIslemleri(m_db).faturaKontrol(m_ilerleme).isEmpty());

    // Stock movements point to the invoice line and not to the invoice, so the line's key has to
    // be looked up first.
    exec(QStringLiteral("DELETE FROM STOK_HAREKET WHERE ISLEMTURU = 1 AND LINEINDEX IN "
                        "(SELECT INDEXNO FROM FATURA_HAREKET WHERE LINEINDEX = ?)"),
         {stoksuz});
    // The detailed account movements also hang on the invoice line, while the plain one deleted
    // next carries the invoice's own key. Both are removed, so that F3 has no trace left in the
    // account.
    exec(QStringLiteral("DELETE FROM CARI_HAREKET_AYRINTI WHERE ISLEMKODU = 1 AND ISLEMNO IN "
                        "(SELECT INDEXNO FROM FATURA_HAREKET WHERE LINEINDEX = ?)"),
         {carisiz});
    exec(QStringLiteral("DELETE FROM CARI_HAREKET WHERE ISLEMKODU = 1 AND ISLEMNO = ?"), {carisiz});
    (void)saglam;
    // The lists are compared in order and with repeats. F2 lacks its stock movement, so 0 stands
    // against 3 pieces; F3 lacks its account movements, so 0 stands against 150. The untouched F1
    // must not appear.
    EXPECT_EQ(BakimIslemleri(m_db).faturaKontrol(m_ilerleme),
              (QStringList{QStringLiteral("Hareket Farkı S>F FatNo = F2"),
                           QStringLiteral("Miktar Farkı S>F FatNo = F2  0<>3"),
                           QStringLiteral("Hareket Farkı C>F FatNo = F3"),
                           QStringLiteral("Tutar Farkı C>F FatNo = F3  0<>150"),
                           QStringLiteral("Tutar Farkı C>F FatNo = F3  0<>150")}));
}

TEST_F(BakimTest, EmptyChequesAndNotesGoUnlessAHistoryOrASlipLineNamesThem)
{
    // The tables get items with an amount of 0 or none at all, and both kinds count as empty.
    // Cheques C12 and V2, with 5 and 7, are there to show that an item with an amount is kept.
    exec(QStringLiteral("INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKDURUMU, CEKNO, TUTAR) VALUES (11, 0, 'C11', 0)"));
    exec(QStringLiteral("INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKDURUMU, CEKNO, TUTAR) VALUES (12, 0, 'C12', 5)"));
    exec(QStringLiteral("INSERT INTO SENETLER_ALINAN (PORTFOYNO, SENETDURUMU, TUTAR) VALUES (21, 0, NULL)"));
    // Entered by a workstation that has left since (this connection's own
    // items would count as being entered right now).
    exec(QStringLiteral("UPDATE CEKLER_ALINAN SET OLUSTURAN_BAGLANTI = NULL"));
    exec(QStringLiteral("UPDATE SENETLER_ALINAN SET OLUSTURAN_BAGLANTI = NULL"));
    // Issued ones are keyed by their cheque number (text) and note number.
    exec(QStringLiteral("INSERT INTO CEKLER_VERILEN (CEKNO, CEKDURUMU, TUTAR) VALUES ('V-000000000000000001', 0, 0)"));
    exec(QStringLiteral("INSERT INTO CEKLER_VERILEN (CEKNO, CEKDURUMU, TUTAR) VALUES ('V2', 0, 7)"));
    exec(QStringLiteral("INSERT INTO SENETLER_VERILEN (INDEXNO, SENETDURUMU, TUTAR) VALUES (31, 0, 0)"));
    const auto s = BakimIslemleri(m_db).bosEvrakSil(m_ilerleme);
    // One from each of the four tables, counted separately; the queries below then check that the
    // right rows went.
    EXPECT_EQ(s.cekAlinan, 1);
    EXPECT_EQ(s.senetAlinan, 1);
    EXPECT_EQ(s.cekVerilen, 1);
    EXPECT_EQ(s.senetVerilen, 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT PORTFOYNO FROM CEKLER_ALINAN")), (std::vector<std::string>{"12"}));
    EXPECT_TRUE(rows(QStringLiteral("SELECT PORTFOYNO FROM SENETLER_ALINAN")).empty());
    EXPECT_EQ(rows(QStringLiteral("SELECT CEKNO FROM CEKLER_VERILEN")), (std::vector<std::string>{"V2"}));
    EXPECT_TRUE(rows(QStringLiteral("SELECT INDEXNO FROM SENETLER_VERILEN")).empty());
}

} // namespace
} // namespace darvo::test

namespace darvo::test {
namespace {

// The window: a run refused by the rights changes nothing; the invoice
// check needs none and fills its memo.
TEST_F(BakimTest, WindowAsksTheRightsAndShowsTheInvoiceCheck)
{
    MessageRecorder mesajlar;
    cari(QStringLiteral("C1"), "10");
    bozKart(QStringLiteral("UPDATE CARI_BASLIK SET TOPLAMBORC = 0, BAKIYE = 0"));
    // An invoice with no lines and a total of 0, so nothing is missing from its movements and the
    // check has nothing to say about it.
    exec(QStringLiteral("INSERT INTO FATURA (TIP, FATNOSOL, FATNOSAG, CARIKOD, TARIH, GENELTOPLAM) "
                        "VALUES (2, 'B', 1, 'C1', '2026-03-02', 0)"));
    QStringList sorulan;
    // Notes each right asked for as its code followed by the letter, then refuses it.
    setRightsCheck([&](const QString& kod, QChar harf) {
        sorulan << kod + harf;
        return false;
    });
    // The check set above holds a reference to sorulan, so it must not outlive this test. Being
    // declared after sorulan, this object is destroyed before it and clears the check on any way
    // out, a failed assertion included.
    struct Geri {
        ~Geri() { setRightsCheck({}); }
    } geri;

    TF_Servis_Islemleri w(m_db);
    w.resize(1366, 768);
    w.show();
    EXPECT_EQ(w.PageControl1->count(), 7);
    EXPECT_EQ(w.liste(0)->model()->rowCount(), 1);
    w.BtnCari->click();
    // One click asks for one right, code s008 with the letter D, and asks only once.
    EXPECT_EQ(sorulan, QStringList{QStringLiteral("s008D")});
    // The card is still damaged, so the refusal came before any repair was kept.
    EXPECT_EQ(kart(QStringLiteral("C1")), "0.00|0.00|0.00|0.00");

    // With no check set nothing is refused, and the same button now carries out the repair.
    setRightsCheck({});
    w.PageControl1->setCurrentIndex(2);
    w.BtnFatura->click();
    EXPECT_EQ(w.Memo7->toPlainText(), QString()) << "an empty invoice of total 0 is no fault";
    w.BtnCari->click();
    EXPECT_EQ(kart(QStringLiteral("C1")), "10.00|0.00|10.00|0.00");
    // Only the debit and the balance were damaged and the account has no cheques or notes, so the
    // run corrects the card but finds no risk to correct.
    EXPECT_TRUE(w.MemoCari->toPlainText().contains(QStringLiteral("Riski düzeltilen cari: 0")));
    EXPECT_EQ(w.Gauge1->value(), 100);
    w.PageControl1->setCurrentIndex(0);
    saveShot(&w, QStringLiteral("servis_islemleri.png"));
}

} // namespace
} // namespace darvo::test
