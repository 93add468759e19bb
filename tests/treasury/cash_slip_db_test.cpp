// The database side of the cash receipt and payment slips: what each line
// kind posts, that every change to lines and slips keeps the movements and
// totals equal to what the slips say (computed here from the lines), and the
// refusals that keep a wrong line out.

#include "CashSlipFirm.h"

#include "db/Decimal.h"
#include "support/LedgerChecks.h"

#include <algorithm>
#include <string>
#include <vector>

namespace darvo::test {
namespace {

// Checks that writing cash slips and their lines is enough for the database to keep every
// dependent movement and total right. The tests change only slips and lines, through the helpers
// or plain SQL, and never write a movement themselves. actualMoves() reads what was posted,
// expectedMoves() works the same list out from the stored slips and lines, and expectConsistent()
// compares the two and then the account totals. Both lists are sorted text with the same nine
// fields, so a missing, extra, doubled or altered movement makes them differ. Refused statements
// are checked for their message and for leaving the movements as they were.
class CashSlipDbTest : public CashSlipFirm {
protected:
    // Every movement the cash slips can have made, one text each:
    // table|account|code|number|direction|document|debit|credit|date.
    std::vector<std::string> actualMoves() const
    {
        // Casting to DATE first drops the time of day, so movements are compared by day alone. The
        // column name is filled in for each table, since expenses and income use TARIH and the
        // others TARIHSAAT.
        const QString day = QStringLiteral("CAST(CAST(%1 AS DATE) AS VARCHAR(10))");
        std::vector<std::string> out;
        auto add = [&](const QString& sql) {
            for (auto& r : rows(sql))
                out.push_back(r);
        };
        // The operation codes pick out the movements that cash slips post; each table has its own
        // pair, one for receipts and one for payments.
        add(QStringLiteral("SELECT 'KASA', KASAKODU, ISLEMKODU, ISLEMNO, TIPI, DOSYANO, BORC, ALACAK, %1 "
                           "FROM KASA_HAREKET WHERE ISLEMKODU IN (1, 2)")
                .arg(day.arg(QStringLiteral("TARIHSAAT"))));
        add(QStringLiteral("SELECT 'CARI', CARIKOD, ISLEMKODU, ISLEMNO, TIPI, DOSYANO, BORC, ALACAK, %1 "
                           "FROM CARI_HAREKET WHERE ISLEMKODU IN (12, 13)")
                .arg(day.arg(QStringLiteral("TARIHSAAT"))));
        add(QStringLiteral("SELECT 'AYRINTI', CARIKOD, ISLEMKODU, ISLEMNO, TIPI, DOSYANO, BORC, ALACAK, %1 "
                           "FROM CARI_HAREKET_AYRINTI WHERE ISLEMKODU IN (12, 13)")
                .arg(day.arg(QStringLiteral("TARIHSAAT"))));
        add(QStringLiteral("SELECT 'BANKA', BANKAKODU, ISLEMKODU, ISLEMNO, TIPI, DOSYANO, BORC, ALACAK, %1 "
                           "FROM BANKA_HAREKET WHERE ISLEMKODU IN (8, 9)")
                .arg(day.arg(QStringLiteral("TARIHSAAT"))));
        add(QStringLiteral("SELECT 'PERSONEL', PERSONELKODU, ISLEMKODU, ISLEMNO, TIPI, DOSYANO, BORC, ALACAK, %1 "
                           "FROM PERSONEL_HAREKET WHERE ISLEMKODU IN (3, 4)")
                .arg(day.arg(QStringLiteral("TARIHSAAT"))));
        // Expense and income rows are compared by one amount, without direction or credit. The
        // dashes fill those places so that every text keeps nine fields.
        add(QStringLiteral("SELECT 'GIDER', GIDERKODU, ISLEMKODU, ISLEMNO, '-', DOSYANO, TUTAR, '-', %1 "
                           "FROM GIDER_HAREKET WHERE ISLEMKODU = 2")
                .arg(day.arg(QStringLiteral("TARIH"))));
        add(QStringLiteral("SELECT 'GELIR', GELIRKODU, ISLEMKODU, ISLEMNO, '-', DOSYANO, TUTAR, '-', %1 "
                           "FROM GELIR_HAREKET WHERE ISLEMKODU = 2")
                .arg(day.arg(QStringLiteral("TARIH"))));
        // The tables are read one after the other and without an ORDER BY, so the list is sorted
        // before comparing. Duplicates stay in, which makes a movement posted twice show up.
        std::sort(out.begin(), out.end());
        return out;
    }

    // The same list worked out here from the slips and lines as stored.
    std::vector<std::string> expectedMoves() const
    {
        std::vector<std::string> out;
        // The inner join gives one row for each line; a slip without lines is expected to have
        // posted nothing.
        QSqlQuery q = run(QStringLiteral(
            "SELECT H.FISTIPI, H.KASAKODU, H.FISNOSOL, H.FISNOSAG, CAST(CAST(H.TARIH AS DATE) AS VARCHAR(10)), "
            "L.INDEXNO, L.ISLEMKODU, L.CARI, L.TUTARI, L.PARAKUR "
            "FROM KASA_FISI_HAREKET L JOIN KASA_FISI H ON H.INDEXNO = L.LINEINDEX"));
        while (q.next()) {
            const int k = q.value(0).toInt();
            const QString box = q.value(1).toString().trimmed();
            // The number is put together from series and number instead of being read from FISNO,
            // so a movement still carrying an old number after a change does not match.
            const QString fisno = q.value(2).toString().trimmed() + q.value(3).toString();
            const QString date = q.value(4).toString();
            const qint64 lineKey = q.value(5).toLongLong();
            const int kind = q.value(6).toInt();
            const QString other = q.value(7).toString().trimmed();
            // The parsed value is dereferenced at once, here and for the rate below, so both
            // columns must hold a number for every stored line.
            const Decimal amount = *Decimal::parse(q.value(8).toString());
            // The line's amount is in the currency of the box. Counterparts outside the cash boxes
            // are posted in the firm's currency, rounded to two places: 3 x 32.4567 = 97.3701
            // becomes 97.37.
            const Decimal firm = (amount * *Decimal::parse(q.value(9).toString())).round(2);
            const QString a = amount.toString(2), f = firm.toString(2), zero = QStringLiteral("0.00");
            // Writes the fields in the order the queries of actualMoves() select them; a change to
            // one side needs the same change on the other.
            auto move = [&](const char* table, const QString& account, int code, qint64 number, const QString& dir,
                            const QString& debit, const QString& credit) {
                out.push_back(QStringList{QString::fromLatin1(table), account, QString::number(code),
                                          QString::number(number), dir, fisno, debit, credit, date}
                                  .join(QLatin1Char('|'))
                                  .toStdString());
            };
            // A receipt debits the box and credits the counterpart; a payment does the reverse.
            const bool in = k == 1;
            // Every line posts on its slip's own box, whatever its kind, with the slip's kind as
            // both code and direction.
            move("KASA", box, k, lineKey, QString::number(k), in ? a : zero, in ? zero : a);
            switch (kind) {
            case 0:
                // A current account line posts twice, in the summary and in the detail table, with
                // code 12 for a receipt and 13 for a payment. Its direction equals the slip's
                // kind, unlike that of a bank or employee line.
                move("CARI", other, 11 + k, lineKey, QString::number(k), in ? zero : f, in ? f : zero);
                move("AYRINTI", other, 11 + k, lineKey, QString::number(k), in ? zero : f, in ? f : zero);
                break;
            case 1:
                // 3 - k turns the direction round: a receipt (1) is an outgoing bank movement (2),
                // and a payment (2) an incoming one (1). The code is 8 or 9.
                move("BANKA", other, 7 + k, lineKey, QString::number(3 - k), in ? zero : f, in ? f : zero);
                break;
            case 2:
                move("PERSONEL", other, 2 + k, lineKey, QString::number(3 - k), in ? zero : f, in ? f : zero);
                break;
            case 3:
                move("GIDER", other, 2, lineKey, QStringLiteral("-"), f, QStringLiteral("-"));
                break;
            case 4:
                move("KASA", other, k, -lineKey, QString::number(3 - k), in ? zero : a, in ? a : zero);
                break;
            case 6:
                move("GELIR", other, 2, lineKey, QStringLiteral("-"), f, QStringLiteral("-"));
                break;
            // A voucher line, kind 5, has no counterpart account and posts on the box alone.
            default:
                break;
            }
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    void expectConsistent(const char* step) const
    {
        SCOPED_TRACE(step);
        EXPECT_EQ(actualMoves(), expectedMoves());
        // The movements can be right while a stored total is not, so the totals are compared with
        // them separately; an empty list means no difference.
        EXPECT_EQ(totalsAgainstMovements(m_db), QStringList());
    }
};

TEST_F(CashSlipDbTest, AReceiptAndAPaymentPostExactlyTheirMovements)
{
    // Each kind a slip accepts is used once: a receipt takes no expense (3) and a payment no
    // income (6).
    const qint64 r = slip(1, QStringLiteral("KT"), 7);
    const qint64 r0 = line(r, 0, QStringLiteral("C1"), "100.10");
    const qint64 r1 = line(r, 1, QStringLiteral("B1"), "200");
    const qint64 r2 = line(r, 2, QStringLiteral("P1"), "30");
    const qint64 r4 = line(r, 4, QStringLiteral("K2"), "40");
    const qint64 r5 = line(r, 5, QString(), "5");
    const qint64 r6 = line(r, 6, QStringLiteral("S1"), "60");
    const qint64 p = slip(2, QStringLiteral("KÖ"), 1);
    const qint64 p0 = line(p, 0, QStringLiteral("C1"), "11");
    const qint64 p1 = line(p, 1, QStringLiteral("B1"), "12");
    const qint64 p2 = line(p, 2, QStringLiteral("P1"), "13");
    const qint64 p3 = line(p, 3, QStringLiteral("G1"), "14");
    const qint64 p4 = line(p, 4, QStringLiteral("K2"), "15");
    // This key is not kept; the list below takes it as p4 + 1, so the line has to be inserted
    // straight after p4 with no other line between them.
    line(p, 5, QStringLiteral("x"), "16");

    const auto n = [](qint64 v) { return std::to_string(v); };
    const std::string d = "|2026-03-10";
    // Written out by hand, so that the rules in expectedMoves() are themselves checked against
    // fixed values. The eleven receipt movements come first, then the payment's.
    std::vector<std::string> want = {
        "KASA|K1|1|" + n(r0) + "|1|KT7|100.10|0.00" + d,   "CARI|C1|12|" + n(r0) + "|1|KT7|0.00|100.10" + d,
        "AYRINTI|C1|12|" + n(r0) + "|1|KT7|0.00|100.10" + d, "KASA|K1|1|" + n(r1) + "|1|KT7|200.00|0.00" + d,
        "BANKA|B1|8|" + n(r1) + "|2|KT7|0.00|200.00" + d,   "KASA|K1|1|" + n(r2) + "|1|KT7|30.00|0.00" + d,
        "PERSONEL|P1|3|" + n(r2) + "|2|KT7|0.00|30.00" + d, "KASA|K1|1|" + n(r4) + "|1|KT7|40.00|0.00" + d,
        "KASA|K2|1|-" + n(r4) + "|2|KT7|0.00|40.00" + d,    "KASA|K1|1|" + n(r5) + "|1|KT7|5.00|0.00" + d,
        "KASA|K1|1|" + n(r6) + "|1|KT7|60.00|0.00" + d,     "GELIR|S1|2|" + n(r6) + "|-|KT7|60.00|-" + d,
        "KASA|K1|2|" + n(p0) + "|2|KÖ1|0.00|11.00" + d,     "CARI|C1|13|" + n(p0) + "|2|KÖ1|11.00|0.00" + d,
        "AYRINTI|C1|13|" + n(p0) + "|2|KÖ1|11.00|0.00" + d, "KASA|K1|2|" + n(p1) + "|2|KÖ1|0.00|12.00" + d,
        "BANKA|B1|9|" + n(p1) + "|1|KÖ1|12.00|0.00" + d,    "KASA|K1|2|" + n(p2) + "|2|KÖ1|0.00|13.00" + d,
        "PERSONEL|P1|4|" + n(p2) + "|1|KÖ1|13.00|0.00" + d, "KASA|K1|2|" + n(p3) + "|2|KÖ1|0.00|14.00" + d,
        "GIDER|G1|2|" + n(p3) + "|-|KÖ1|14.00|-" + d,       "KASA|K1|2|" + n(p4) + "|2|KÖ1|0.00|15.00" + d,
        "KASA|K2|2|-" + n(p4) + "|1|KÖ1|15.00|0.00" + d,    "KASA|K1|2|" + n(p4 + 1) + "|2|KÖ1|0.00|16.00" + d,
    };
    std::sort(want.begin(), want.end());
    EXPECT_EQ(actualMoves(), want);
    expectConsistent("both slips");

    // The slip total is the sum of its lines: 100.10 + 200 + 30 + 40 + 5 + 60 = 435.10 for the
    // receipt, and 11 to 16 add up to 81.00 for the payment.
    EXPECT_EQ(one(QStringLiteral("SELECT FISNO, TOPLAMTUTAR FROM KASA_FISI WHERE INDEXNO = ?"), {r}), "KT7|435.10");
    EXPECT_EQ(one(QStringLiteral("SELECT FISNO, TOPLAMTUTAR FROM KASA_FISI WHERE INDEXNO = ?"), {p}), "KÖ1|81.00");
    // The names, and the voucher's own text.
    EXPECT_EQ(rows(QStringLiteral("SELECT CARI, ILGILI FROM KASA_FISI_HAREKET WHERE LINEINDEX = ? ORDER BY INDEXNO"),
                   {p}),
              (std::vector<std::string>{"C1|Işık Ticaret", "B1|Ziraat", "P1|Ayşe Öztürk", "G1|Kira",
                                        "K2|Şube Kasası", "Dekont|Dekont"}));
    // The negated key finds the transfer's row on K2, which must name the box at the other end,
    // K1's "Merkez Kasa".
    EXPECT_EQ(one(QStringLiteral("SELECT ILGILI FROM KASA_HAREKET WHERE ISLEMKODU = 1 AND ISLEMNO = ?"), {-r4}),
              "Merkez Kasa");
    // K1 is debited by the receipt and credited by the payment: 435.10 - 81.00 = 354.10.
    EXPECT_EQ(totals(kHesaplar[0], QStringLiteral("K1")), "435.10|81.00|354.10");
    // K2 moves only through the two transfers, each time opposite to K1: 15 in and 40 out leave
    // -25.00.
    EXPECT_EQ(totals(kHesaplar[0], QStringLiteral("K2")), "15.00|40.00|-25.00");
    EXPECT_EQ(one(QStringLiteral("SELECT TOPLAMBORC, TOPLAMALACAK FROM CARI_BASLIK WHERE CARIKOD = 'C1'")),
              "11.00|100.10");
}

TEST_F(CashSlipDbTest, ChangesToLinesAndSlipsMoveEveryMovementWithThem)
{
    // Receipt and payment are both KT1 on purpose, so a change that found its movements by number
    // instead of by key would touch the other slip as well.
    const qint64 r = slip(1, QStringLiteral("KT"), 1);
    const qint64 a = line(r, 0, QStringLiteral("C1"), "100");
    const qint64 b = line(r, 4, QStringLiteral("K2"), "50");
    const qint64 c = line(r, 2, QStringLiteral("P1"), "25");
    const qint64 p = slip(2, QStringLiteral("KT"), 1);
    const qint64 e = line(p, 3, QStringLiteral("G1"), "70");
    line(p, 1, QStringLiteral("B1"), "80");
    expectConsistent("start");

    struct Step {
        const char* what;
        const char* sql;
        QVariantList values;
    };
    // The steps build on one another and their order matters. The transfer line b has to become a
    // bank line before the slip moves to K2, because a slip may not move onto the box that its own
    // transfer names. Line c passes through voucher, which has no counterpart movement, so one
    // step only removes a movement and the next only adds one.
    const Step steps[] = {
        {"amount", "UPDATE KASA_FISI_HAREKET SET TUTARI = 123.45 WHERE INDEXNO = ?", {a}},
        {"kind and counterpart", "UPDATE KASA_FISI_HAREKET SET ISLEMKODU = 1, CARI = 'B1' WHERE INDEXNO = ?", {a}},
        {"transfer to a bank line", "UPDATE KASA_FISI_HAREKET SET ISLEMKODU = 1, CARI = 'B1' WHERE INDEXNO = ?", {b}},
        {"employee to voucher", "UPDATE KASA_FISI_HAREKET SET ISLEMKODU = 5 WHERE INDEXNO = ?", {c}},
        {"voucher to current account",
         "UPDATE KASA_FISI_HAREKET SET ISLEMKODU = 0, CARI = 'C1', TUTARI = 9.99 WHERE INDEXNO = ?",
         {c}},
        {"expense to transfer", "UPDATE KASA_FISI_HAREKET SET ISLEMKODU = 4, CARI = 'K2' WHERE INDEXNO = ?", {e}},
        {"slip date", "UPDATE KASA_FISI SET TARIH = '2026-02-01' WHERE INDEXNO = ?", {r}},
        {"slip box", "UPDATE KASA_FISI SET KASAKODU = 'K2' WHERE INDEXNO = ?", {r}},
        {"slip number", "UPDATE KASA_FISI SET FISNOSAG = 9 WHERE INDEXNO = ?", {p}},
        {"line deleted", "DELETE FROM KASA_FISI_HAREKET WHERE INDEXNO = ?", {a}},
        {"slip deleted", "DELETE FROM KASA_FISI WHERE INDEXNO = ?", {r}},
    };
    for (const Step& s : steps) {
        exec(QString::fromLatin1(s.sql), s.values);
        // Checked after every step, so a failure names the change that caused it instead of
        // surfacing at the end.
        expectConsistent(s.what);
    }
    // Deleting the slip must take its remaining lines with it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KASA_FISI_HAREKET WHERE LINEINDEX = ?"), {r}).toInt(), 0);
    // The payment keeps its two lines through all of this: 70 + 80 = 150.00, under the new number
    // 9.
    EXPECT_EQ(one(QStringLiteral("SELECT FISNO, TOPLAMTUTAR FROM KASA_FISI WHERE INDEXNO = ?"), {p}), "KT9|150.00");
    exec(QStringLiteral("DELETE FROM KASA_FISI WHERE INDEXNO = ?"), {p});
    EXPECT_TRUE(actualMoves().empty());
    // With both slips gone the totals must come back to zero, which shows that each posting was
    // undone in full.
    EXPECT_EQ(totals(kHesaplar[0], QStringLiteral("K1")), "0.00|0.00|0.00");
    EXPECT_EQ(totals(kHesaplar[0], QStringLiteral("K2")), "0.00|0.00|0.00");
}

TEST_F(CashSlipDbTest, AForeignCurrencyBoxPostsItsCounterpartsInTheFirmsCurrency)
{
    const qint64 r = slip(1, QStringLiteral("KT"), 1, QStringLiteral("KD"));
    line(r, 0, QStringLiteral("C1"), "10.01", 1, "32.4567");
    line(r, 6, QStringLiteral("S1"), "3", 1, "32.4567");
    expectConsistent("foreign box");
    // 10.01 x 32.4567 = 324.891567: the account gets 324.89 in lira and the
    // detail row keeps the 10.01 dollars.
    EXPECT_EQ(one(QStringLiteral("SELECT ALACAK, KALACAK, PARABIRIMI FROM CARI_HAREKET_AYRINTI WHERE ISLEMKODU = 12")),
              "324.89|10.01|1");
    // The box's own total stays in its currency: 10.01 + 3 = 13.01, with no rate applied.
    EXPECT_EQ(totals(kHesaplar[0], QStringLiteral("KD")), "13.01|0.00|13.01");
}

TEST_F(CashSlipDbTest, WrongLinesAreRefusedAndNothingElseIsLost)
{
    const qint64 r = slip(1, QStringLiteral("KT"), 1);
    const qint64 p = slip(2, QStringLiteral("KÖ"), 1);
    // One valid line on each slip gives the list taken below something to lose, so a refusal that
    // also removed earlier postings would be noticed.
    line(r, 0, QStringLiteral("C1"), "10");
    line(p, 0, QStringLiteral("C1"), "20");
    struct Case {
        const char* what;
        qint64 slipKey;
        int kind;
        const char* counterpart;
        int currency;
        const char* rate;
        const char* refusal;
    };
    // Each row breaks one rule. The expense and income accounts used here are accepted on the
    // opposite kind of slip in the posting test, so the refusal comes from the kind and not from
    // the account.
    const Case cases[] = {
        {"receipt from its own box", r, 4, "K1", 0, nullptr, "Ayın Kasaya Virman Yapılamaz!"},
        {"payment to its own box", p, 4, "K1", 0, nullptr, "Ayın Kasaya Virman Yapılamaz!"},
        {"another currency", r, 0, "C1", 1, "30", "Para Birimleri Uyumsuz"},
        {"expense on a receipt", r, 3, "G1", 0, nullptr, "Genel Gider İşlemi Yapılamaz"},
        {"income on a payment", p, 6, "S1", 0, nullptr, "Gelir İşlemi Yapılamaz"},
        {"an unknown account", p, 1, "B9", 0, nullptr, "İlgili Kodu Tanımsız"},
        {"an unknown kind", p, 7, "B1", 0, nullptr, "Tanımsız İşlem Türü"},
    };
    const auto before = actualMoves();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string refused = failure(
            QStringLiteral("INSERT INTO KASA_FISI_HAREKET (LINEINDEX, ISLEMKODU, CARI, TUTARI, PARABIRIMI, PARAKUR) "
                           "VALUES (?, ?, ?, 5, ?, ?)"),
            {c.slipKey, c.kind, QString::fromLatin1(c.counterpart), c.currency,
             c.rate ? QVariant(QString::fromLatin1(c.rate)) : QVariant()});
        EXPECT_NE(refused.find(c.refusal), std::string::npos) << refused;
        // The list was taken once before the loop, so each refusal is measured against the same
        // starting state.
        EXPECT_EQ(actualMoves(), before);
    }
    // A slip moved onto the box its transfer line names, or onto a box of
    // another currency, is refused too.
    const qint64 t = line(r, 4, QStringLiteral("K2"), "1");
    EXPECT_NE(failure(QStringLiteral("UPDATE KASA_FISI SET KASAKODU = 'K2' WHERE INDEXNO = ?"), {r}).find("Virman"),
              std::string::npos);
    EXPECT_NE(failure(QStringLiteral("UPDATE KASA_FISI SET KASAKODU = 'KD' WHERE INDEXNO = ?"), {p})
                  .find("Para Birimleri Uyumsuz"),
              std::string::npos);
    // A slip's kind cannot be changed once it has lines like these; any refusal will do, so only a
    // non-empty text is asked for.
    EXPECT_NE(failure(QStringLiteral("UPDATE KASA_FISI SET FISTIPI = 2 WHERE INDEXNO = ?"), {r}), "");
    EXPECT_NE(failure(QStringLiteral("INSERT INTO KASA_FISI (FISTIPI, KASAKODU, TARIH, FISNOSOL, FISNOSAG) "
                                     "VALUES (1, 'YOK', CURRENT_DATE, 'X', 1)")),
              "");
    EXPECT_GT(t, 0);
    // The refused updates must have left no half-made change behind: the movements still agree
    // with the slips as stored.
    expectConsistent("after the refusals");
}

TEST_F(CashSlipDbTest, ANumberIsUniqueWithinAKindOnly)
{
    slip(1, QStringLiteral("KT"), 5);
    // The payment may carry the receipt's series and number.
    EXPECT_GT(slip(2, QStringLiteral("KT"), 5), 0);
    // Same kind, series and number as the first receipt, which is the repetition the constraint
    // has to stop.
    const std::string twice = failure(QStringLiteral("INSERT INTO KASA_FISI (FISTIPI, KASAKODU, TARIH, FISNOSOL, "
                                                     "FISNOSAG) VALUES (1, 'K1', CURRENT_DATE, 'KT', 5)"));
    EXPECT_NE(twice.find("UQ_KASA_FISI"), std::string::npos) << twice;
    // "K" 15 and "K1" 5 read alike as "K15": one per kind as well.
    slip(1, QStringLiteral("K"), 15);
    // Series and number differ from the slip above when taken as a pair, so only the joined text
    // can clash. That is why another constraint is named here.
    EXPECT_NE(failure(QStringLiteral("INSERT INTO KASA_FISI (FISTIPI, KASAKODU, TARIH, FISNOSOL, FISNOSAG) "
                                     "VALUES (1, 'K1', CURRENT_DATE, 'K1', 5)"))
                  .find("UQ_KASA_FISI_FISNO"),
              std::string::npos);
    // The date loses its time of day.
    exec(QStringLiteral("INSERT INTO KASA_FISI (FISTIPI, KASAKODU, TARIH, FISNOSOL, FISNOSAG) "
                        "VALUES (2, 'K1', '2026-03-10 14:30', 'ZZ', 1)"));
    // The whole timestamp is read because the movement lists compare days only and would not show
    // a leftover 14:30.
    EXPECT_EQ(one(QStringLiteral("SELECT CAST(TARIH AS VARCHAR(30)) FROM KASA_FISI WHERE FISNO = 'ZZ1'")),
              "2026-03-10 00:00:00.0000");
}

} // namespace
} // namespace darvo::test
