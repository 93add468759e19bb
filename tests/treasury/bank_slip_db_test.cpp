// The database side of the bank entry and exit slips: what each line kind
// posts, that every change to lines and slips keeps the movements, the
// items' statuses and the totals equal to what the slips say (worked out
// here from the lines), the header's average maturity, the refusals that
// keep a wrong line out, and two workstations at once.

#include "BankSlipFirm.h"

#include "db/Connection.h"
#include "db/Decimal.h"
#include "db/EngineErrors.h"
#include "db/Errors.h"
#include "db/Transaction.h"
#include "support/LedgerChecks.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace darvo::test {
namespace {

// Checks the posted state of bank slips against a second calculation made from the slip and line
// rows. The fixture has three pairs of readers: movements, item statuses and slip figures. In each
// pair one method reads what is stored and the other derives it from BANKA_BORDRO and
// BANKA_BORDRO_HAREKET, both giving the same text format so that plain vector equality is enough.
// expectConsistent runs the three comparisons and adds the totals check. The tests create slips
// and lines, change or delete them, and call it after a change, with literal spot checks where a
// direction or code should be pinned independently.
class BankSlipDbTest : public BankSlipFirm {
protected:
    // Every movement the bank slips can have made, one text each:
    // table|account|code|number|direction|payment form|document|debit|credit|date.
    std::vector<std::string> actualMoves() const
    {
        // The inner cast drops the time and the outer one gives the date as ISO text. The template
        // is filled with a column name first and the result then goes into the %1 of each query
        // below, because GIDER_HAREKET names its date column differently from the other tables.
        const QString day = QStringLiteral("CAST(CAST(%1 AS DATE) AS VARCHAR(10))");
        std::vector<std::string> out;
        auto add = [&](const QString& sql) {
            for (auto& r : rows(sql))
                out.push_back(r);
        };
        // Codes 1 and 2 are the slip's own bank on an entry and an exit, and 4 is the other bank
        // of a transfer. This is the one table whose payment form is compared; the others put '-'
        // there so that a row has ten fields whatever its table.
        add(QStringLiteral("SELECT 'BANKA', BANKAKODU, ISLEMKODU, ISLEMNO, TIPI, ISLEMTURU, DOSYANO, BORC, ALACAK, %1 "
                           "FROM BANKA_HAREKET WHERE ISLEMKODU IN (1, 2, 4)")
                .arg(day.arg(QStringLiteral("TARIHSAAT"))));
        // 16 and 17 are the cash lines of an entry and an exit, 27 and 28 the cheque and note
        // lines. expectedMoves builds the same codes as 15 + k and 26 + k.
        add(QStringLiteral("SELECT 'KASA', KASAKODU, ISLEMKODU, ISLEMNO, TIPI, '-', DOSYANO, BORC, ALACAK, %1 "
                           "FROM KASA_HAREKET WHERE ISLEMKODU IN (16, 17, 27, 28)")
                .arg(day.arg(QStringLiteral("TARIHSAAT"))));
        add(QStringLiteral("SELECT 'CARI', CARIKOD, ISLEMKODU, ISLEMNO, TIPI, '-', DOSYANO, BORC, ALACAK, %1 "
                           "FROM CARI_HAREKET WHERE ISLEMKODU = 6")
                .arg(day.arg(QStringLiteral("TARIHSAAT"))));
        add(QStringLiteral("SELECT 'AYRINTI', CARIKOD, ISLEMKODU, ISLEMNO, TIPI, '-', DOSYANO, BORC, ALACAK, %1 "
                           "FROM CARI_HAREKET_AYRINTI WHERE ISLEMKODU = 6")
                .arg(day.arg(QStringLiteral("TARIHSAAT"))));
        add(QStringLiteral("SELECT 'PERSONEL', PERSONELKODU, ISLEMKODU, ISLEMNO, TIPI, '-', DOSYANO, BORC, ALACAK, %1 "
                           "FROM PERSONEL_HAREKET WHERE ISLEMKODU = 11")
                .arg(day.arg(QStringLiteral("TARIHSAAT"))));
        // Expense movements are read without a direction or a credit side, so TUTAR stands in the
        // debit field and dashes fill the gaps. The expected row for kind 7 must use the same
        // dashes.
        add(QStringLiteral("SELECT 'GIDER', GIDERKODU, ISLEMKODU, ISLEMNO, '-', '-', DOSYANO, TUTAR, '-', %1 "
                           "FROM GIDER_HAREKET WHERE ISLEMKODU = 4")
                .arg(day.arg(QStringLiteral("TARIH"))));
        // Both lists are sorted before they are compared, so the order of posting does not matter.
        // Duplicates stay in, which makes a movement posted twice show up as a difference.
        std::sort(out.begin(), out.end());
        return out;
    }

    // The same list worked out here from the slips and lines as stored.
    std::vector<std::string> expectedMoves() const
    {
        std::vector<std::string> out;
        // PORTFOYNO on a line is text and holds an item number only for kinds 1 and 2; elsewhere
        // it may be a code such as 'C1', which cannot be cast to BIGINT. The IIF gives NULL for
        // those kinds, so the join matches nothing and the cast is not attempted. COALESCE then
        // yields the KASA of whichever item matched.
        QSqlQuery q = run(QStringLiteral(
            "SELECT H.BORDROTIPI, H.BANKAKOD, H.BORNOSOL, H.BORNOSAG, CAST(CAST(H.TARIH AS DATE) AS VARCHAR(10)), "
            "L.INDEXNO, L.ISLEMKODU, L.PORTFOYNO, L.KASAKODU, L.TUTARI, "
            "COALESCE(C.KASA, S.KASA) "
            "FROM BANKA_BORDRO_HAREKET L JOIN BANKA_BORDRO H ON H.INDEXNO = L.LINEINDEX "
            "LEFT JOIN CEKLER_ALINAN C ON C.PORTFOYNO = IIF(L.ISLEMKODU = 1, CAST(L.PORTFOYNO AS BIGINT), NULL) "
            "LEFT JOIN SENETLER_ALINAN S ON S.PORTFOYNO = IIF(L.ISLEMKODU = 2, CAST(L.PORTFOYNO AS BIGINT), NULL)"));
        while (q.next()) {
            const int k = q.value(0).toInt();
            const QString bank = q.value(1).toString().trimmed();
            // The document number is the series and the number run together: 'BG' and 1 give
            // "BG1", the text expected in DOSYANO.
            const QString no = q.value(2).toString().trimmed() + q.value(3).toString();
            // Movements carry the slip's date, not the line's due date, so changing TARIH on a
            // slip has to redate the movements of its lines.
            const QString date = q.value(4).toString();
            // The line's key is the ISLEMNO of each movement it posts, which ties both sides of a
            // posting to one line.
            const qint64 key = q.value(5).toLongLong();
            const int kind = q.value(6).toInt();
            const QString other = q.value(7).toString().trimmed();
            const QString box = q.value(8).toString().trimmed();
            const QString a = Decimal::parse(q.value(9).toString())->toString(2);
            const QString portfolio = q.value(10).toString().trimmed();
            const QString zero = QStringLiteral("0.00");
            const bool in = k == 1;
            // Builds one row in the field order of actualMoves. The line's key, the document
            // number and the date are captured, so the calls below give only what differs between
            // kinds.
            auto move = [&](const char* table, const QString& account, int code, const QString& dir,
                            const QString& form, const QString& debit, const QString& credit) {
                out.push_back(QStringList{QString::fromLatin1(table), account, QString::number(code),
                                          QString::number(key), dir, form, no, debit, credit, date}
                                  .join(QLatin1Char('|'))
                                  .toStdString());
            };
            // Kinds 6 and 7 have no payment form of their own on the bank's row: an employee line
            // is stored as form 5 and an expense line as form 3, the forms that kinds 5 and 3 use
            // as well. The form alone therefore does not tell the kind.
            const int form = kind == 6 ? 5 : kind == 7 ? 3 : kind;
            const QString dash = QStringLiteral("-");
            // A cheque or note is on the bank's list without an amount: the
            // bank's balance takes it when it is collected.
            const QString money = kind == 1 || kind == 2 ? zero : a;
            // The slip's own bank gets one row for each line of any kind. Code and direction both
            // equal the slip type; an entry debits the bank and an exit credits it.
            move("BANKA", bank, k, QString::number(k), QString::number(form), in ? money : zero, in ? zero : money);
            switch (kind) {
            case 0:
                // The cash box mirrors the bank. 3 - k swaps the direction (1 becomes 2, 2 becomes
                // 1) and the amount goes to the opposite side, so 100 paid in on an entry is code
                // 16, direction 2, credit 100.00.
                move("KASA", box, 15 + k, QString::number(3 - k), dash, in ? zero : a, in ? a : zero);
                break;
            case 1:
            case 2:
                // The box here is the one the item belongs to, not the line's KASAKODU, and it
                // moves by the full amount although the bank's row shows 0.00. Lodging cheque 101
                // credits box 0003 with 100.00.
                move("KASA", portfolio, 26 + k, QString::number(3 - k), dash, in ? zero : a, in ? a : zero);
                break;
            case 4:
                // The other bank keeps code 4 on entries and exits alike; only the direction and
                // the side of the amount tell them apart.
                move("BANKA", other, 4, QString::number(3 - k), QStringLiteral("4"), in ? zero : a, in ? a : zero);
                break;
            case 5:
                // Unlike the boxes and the other bank, the current account keeps the slip's own
                // direction k while its amount is mirrored: 70 on an entry is direction 1 with
                // credit 70.00. The detail table must hold an identical row.
                move("CARI", other, 6, QString::number(k), dash, in ? zero : a, in ? a : zero);
                move("AYRINTI", other, 6, QString::number(k), dash, in ? zero : a, in ? a : zero);
                break;
            case 6:
                // Direction 1 and the debit side are fixed here, as in the expense row below,
                // because an entry slip refuses kinds 6 and 7.
                move("PERSONEL", other, 11, QStringLiteral("1"), dash, a, zero);
                break;
            case 7:
                move("GIDER", other, 4, dash, dash, a, dash);
                break;
            default:
                break;
            }
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    // Each item as "C101|status|bank" (bank only while lodged).
    std::vector<std::string> itemStates() const
    {
        // Status 3 means lodged at a bank. The bank code is blanked for any other status, so a
        // code left on an item that has come back does not count as a difference.
        return rows(QStringLiteral(
            "SELECT 'C' || PORTFOYNO, CEKDURUMU, IIF(CEKDURUMU = 3, VERILENBANKAKODU, '') FROM CEKLER_ALINAN "
            "UNION ALL SELECT 'S' || PORTFOYNO, SENETDURUMU, IIF(SENETDURUMU = 3, VERILENBANKAKODU, '') "
            "FROM SENETLER_ALINAN ORDER BY 1"));
    }
    // The same worked out from the lines: lodged by an entry line and not
    // taken back by an exit line, at that entry slip's bank.
    std::vector<std::string> expectedItemStates() const
    {
        std::map<std::string, std::pair<int, std::string>> state;
        // Starts with each item in the portfolio, so items that no line mentions are compared too.
        // An item created with another status would not match this starting point.
        for (const auto& r : rows(QStringLiteral("SELECT 'C' || PORTFOYNO FROM CEKLER_ALINAN UNION ALL "
                                                 "SELECT 'S' || PORTFOYNO FROM SENETLER_ALINAN")))
            state[r] = {0, ""};
        // Sorting by slip type puts entries before exits, so the exit's result overwrites the
        // entry's in the loop. This suits items lodged and taken back at most once; one lodged
        // again after an exit would still come out as status 0 here.
        QSqlQuery q = run(QStringLiteral(
            "SELECT IIF(L.ISLEMKODU = 1, 'C', 'S') || TRIM(L.PORTFOYNO), H.BORDROTIPI, H.BANKAKOD "
            "FROM BANKA_BORDRO_HAREKET L JOIN BANKA_BORDRO H ON H.INDEXNO = L.LINEINDEX "
            "WHERE L.ISLEMKODU IN (1, 2) ORDER BY H.BORDROTIPI"));
        while (q.next()) {
            auto& s = state[q.value(0).toString().toStdString()];
            if (q.value(1).toInt() == 1)
                s = {3, q.value(2).toString().trimmed().toStdString()};
            else
                s = {0, ""};
        }
        std::vector<std::string> out;
        // The map iterates in key order, cheques before notes, which lines up with the ORDER BY of
        // itemStates.
        for (const auto& [item, s] : state)
            out.push_back(item + "|" + std::to_string(s.first) + "|" + s.second);
        return out;
    }

    // "TOPLAMTUTAR|ORT_GUN|ORT_VADE" of each slip, and the same worked out
    // from its lines: the amount-weighted mean of the days from the slip's
    // date to each due date, rounded half away from zero.
    std::vector<std::string> slipFigures() const
    {
        return rows(QStringLiteral("SELECT INDEXNO, TOPLAMTUTAR, ORT_GUN, CAST(CAST(ORT_VADE AS DATE) AS VARCHAR(10)) "
                                   "FROM BANKA_BORDRO ORDER BY INDEXNO"));
    }
    std::vector<std::string> expectedSlipFigures() const
    {
        std::vector<std::string> out;
        QSqlQuery h = run(QStringLiteral("SELECT INDEXNO, TARIH FROM BANKA_BORDRO ORDER BY INDEXNO"));
        while (h.next()) {
            const qint64 key = h.value(0).toLongLong();
            const QDate date = h.value(1).toDateTime().date();
            // Whole cents and cents times days keep the sums exact, so the rounding below depends
            // on no floating-point error.
            qint64 cents = 0, weighted = 0;
            QSqlQuery l = run(QStringLiteral("SELECT TUTARI, VADE FROM BANKA_BORDRO_HAREKET WHERE LINEINDEX = ?"), {key});
            while (l.next()) {
                const qint64 c = Decimal::parse(l.value(0).toString())->round(2).mantissa64();
                cents += c;
                weighted += c * date.daysTo(l.value(1).toDateTime().date());
            }
            std::string days = "<null>", due = "<null>";
            // A slip whose lines add up to zero has no average. The figures stay "<null>", which
            // also avoids dividing by zero.
            if (cents != 0) {
                // Adding half the divisor before an integer division rounds to the nearest day.
                // With 63500 cents and a weighted sum of 3517000 this is 7097500 / 127000, giving
                // 55. Division truncates toward zero, so a negative sum (due dates before the
                // slip's date) is turned positive first and negated afterwards: -2.5 days becomes
                // -3.
                const qint64 n = weighted >= 0 ? (2 * weighted + cents) / (2 * cents)
                                               : -((-2 * weighted + cents) / (2 * cents));
                days = std::to_string(n);
                due = date.addDays(n).toString(Qt::ISODate).toStdString();
            }
            out.push_back(std::to_string(key) + "|" + Decimal::fromMantissa(cents, 2).toString(2).toStdString()
                          + "|" + days + "|" + due);
        }
        return out;
    }

    void expectConsistent(const char* step) const
    {
        // The trace adds the step's name to any failure below. The checks are EXPECT and not
        // ASSERT, so one run shows which of the four views disagree.
        SCOPED_TRACE(step);
        EXPECT_EQ(actualMoves(), expectedMoves());
        EXPECT_EQ(itemStates(), expectedItemStates());
        EXPECT_EQ(slipFigures(), expectedSlipFigures());
        // The result is a list of disagreements between stored totals and movements, so an empty
        // list is the passing case.
        EXPECT_EQ(totalsAgainstMovements(m_db), QStringList());
    }
};

// Posts one entry slip and then an exit slip that takes the same cheque and note back, so the
// second half also shows how the first is undone. Selected rows are compared with literal text,
// which catches an error that the posting and expectedMoves might share.
TEST_F(BankSlipDbTest, AnEntryAndAnExitSlipPostExactlyTheirMovements)
{
    const qint64 g = slip(1, QStringLiteral("BG"), 1);
    const qint64 g0 = line(g, 0, QStringLiteral("K1"), "100");
    // The amount is given as 0 on purpose: for a cheque or note the stored line takes it from the
    // item, as the check on TUTARI further down shows.
    const qint64 g1 = line(g, 1, QStringLiteral("101"), "0");
    const qint64 g2 = line(g, 2, QStringLiteral("201"), "0");
    // Kind 3 names no other account, so this line posts only the bank's own row. Its key is not
    // kept because just the full comparison looks at it.
    line(g, 3, QString(), "5");
    const qint64 g4 = line(g, 4, QStringLiteral("B2"), "60");
    const qint64 g5 = line(g, 5, QStringLiteral("C1"), "70");
    const auto n = [](qint64 v) { return std::to_string(v); };
    const std::string d = "|2026-03-10";

    // Spot checks of the directions and codes the drill-downs and the bank
    // card's filters read (a cheque or note lodged or taken back moves no
    // money: the bank's balance takes it when collected); the whole list is
    // compared below.
    const auto moves = actualMoves();
    for (const std::string& want : {
             "BANKA|B1|1|" + n(g0) + "|1|0|BG1|100.00|0.00" + d, "KASA|K1|16|" + n(g0) + "|2|-|BG1|0.00|100.00" + d,
             "BANKA|B1|1|" + n(g1) + "|1|1|BG1|0.00|0.00" + d, "KASA|0003|27|" + n(g1) + "|2|-|BG1|0.00|100.00" + d,
             "BANKA|B1|1|" + n(g2) + "|1|2|BG1|0.00|0.00" + d, "KASA|0005|27|" + n(g2) + "|2|-|BG1|0.00|300.00" + d,
             "BANKA|B2|4|" + n(g4) + "|2|4|BG1|0.00|60.00" + d, "CARI|C1|6|" + n(g5) + "|1|-|BG1|0.00|70.00" + d})
        EXPECT_NE(std::find(moves.begin(), moves.end(), want), moves.end()) << want;
    // The spot checks only prove that certain rows exist. This full comparison also fails on a row
    // too many.
    expectConsistent("entry slip");

    // The items came from the lines: amount, due date and description.
    EXPECT_EQ(rows(QStringLiteral("SELECT TUTARI, CAST(VADE AS DATE), ACIKLAMA, ONCEKI_DURUM FROM BANKA_BORDRO_HAREKET "
                                  "WHERE INDEXNO IN (?, ?) ORDER BY INDEXNO"),
                   {g1, g2}),
              (std::vector<std::string>{"100.00|2026-04-09|Çek 101|0", "300.00|2026-06-08|Senet 201|0"}));
    EXPECT_EQ(one(QStringLiteral("SELECT CEKDURUMU, VERILENBANKAKODU, VERILENBANKATARIHI FROM CEKLER_ALINAN "
                                 "WHERE PORTFOYNO = 101")),
              "3|B1|2026-03-10");
    // Lodging writes one history row with the slip's date and number. Its ISLEMNO is the key of
    // the line, the same link the movements use.
    EXPECT_EQ(rows(QStringLiteral("SELECT PORTFOYNO, CEKDURUMU, HARAKET, TARIH, DOSYANO, ISLEMNO FROM CEKLER_ALINAN_HAREKET")),
              std::vector<std::string>{"101|3|3|2026-03-10|BG1|" + n(g1)});
    EXPECT_EQ(rows(QStringLiteral("SELECT PORTFOYNO, SENETDURUMU, DOSYANO, ISLEMNO FROM SENETLER_ALINAN_HAREKET")),
              std::vector<std::string>{"201|3|BG1|" + n(g2)});
    // The lodged items count in these two totals of the bank at their full amount, although its
    // movements for them are 0.00. Taking them back must bring both to zero, which is checked
    // after the exit slip.
    EXPECT_EQ(one(QStringLiteral("SELECT CEK_TOPLAM, SENET_TOPLAM FROM BANKA WHERE BANKAKODU = 'B1'")), "100.00|300.00");
    // 635.00 over days 22, 30, 90, 22, 22, 22: 35170 / 635 = 55.4.
    EXPECT_EQ(one(QStringLiteral("SELECT BORDRONO, TOPLAMTUTAR, ORT_GUN, CAST(ORT_VADE AS DATE) FROM BANKA_BORDRO "
                                 "WHERE INDEXNO = ?"),
                  {g}),
              "BG1|635.00|55|2026-05-04");

    // The exit slip must be on B1, where the items were lodged; at another bank they would be
    // refused. Its later date lets the two sets of movements and history rows be told apart.
    const qint64 c = slip(2, QStringLiteral("BÇ"), 1, QStringLiteral("B1"), QDate(2026, 3, 12));
    line(c, 0, QStringLiteral("K1"), "20");
    const qint64 c1 = line(c, 1, QStringLiteral("101"), "0");
    line(c, 2, QStringLiteral("201"), "0");
    line(c, 3, QString(), "7");
    const qint64 c4 = line(c, 4, QStringLiteral("B2"), "8");
    const qint64 c5 = line(c, 5, QStringLiteral("C1"), "9");
    const qint64 c6 = line(c, 6, QStringLiteral("P1"), "10");
    const qint64 c7 = line(c, 7, QStringLiteral("G1"), "11");
    const std::string e = "|2026-03-12";
    const auto moves2 = actualMoves();
    for (const std::string& want : {
             "BANKA|B1|2|" + n(c1) + "|2|1|BÇ1|0.00|0.00" + e, "KASA|0003|28|" + n(c1) + "|1|-|BÇ1|100.00|0.00" + e,
             "BANKA|B2|4|" + n(c4) + "|1|4|BÇ1|8.00|0.00" + e, "CARI|C1|6|" + n(c5) + "|2|-|BÇ1|9.00|0.00" + e,
             "BANKA|B1|2|" + n(c6) + "|2|5|BÇ1|0.00|10.00" + e, "PERSONEL|P1|11|" + n(c6) + "|1|-|BÇ1|10.00|0.00" + e,
             "BANKA|B1|2|" + n(c7) + "|2|3|BÇ1|0.00|11.00" + e, "GIDER|G1|4|" + n(c7) + "|-|-|BÇ1|11.00|-" + e})
        EXPECT_NE(std::find(moves2.begin(), moves2.end(), want), moves2.end()) << want;
    expectConsistent("exit slip");
    // Taking the cheque back adds a second history row and leaves the first in place, so the order
    // by INDEXNO tells the item's path: lodged, then back with status 0.
    EXPECT_EQ(rows(QStringLiteral("SELECT CEKDURUMU, DOSYANO, TARIH FROM CEKLER_ALINAN_HAREKET WHERE PORTFOYNO = 101 "
                                  "ORDER BY INDEXNO")),
              (std::vector<std::string>{"3|BG1|2026-03-10", "0|BÇ1|2026-03-12"}));
    EXPECT_EQ(one(QStringLiteral("SELECT CEK_TOPLAM, SENET_TOPLAM FROM BANKA WHERE BANKAKODU = 'B1'")), "0.00|0.00");
    EXPECT_EQ(one(QStringLiteral("SELECT CEKDURUMU FROM CEKLER_ALINAN WHERE PORTFOYNO = 101")), "0");
}

// Runs a chain of updates and deletions over three slips and compares everything after each one.
// The last steps delete the slips, so the end state must be an empty register with the items back
// in the portfolio.
TEST_F(BankSlipDbTest, ChangesAndDeletionsKeepMovementsItemsAndTotalsRight)
{
    const qint64 g = slip(1, QStringLiteral("BG"), 1);
    const qint64 a = line(g, 0, QStringLiteral("K1"), "100");
    const qint64 b = line(g, 1, QStringLiteral("101"), "0");
    const qint64 c = line(g, 2, QStringLiteral("201"), "0");
    const qint64 h = slip(1, QStringLiteral("BG"), 2, QStringLiteral("B2"));
    line(h, 1, QStringLiteral("103"), "0");
    line(h, 5, QStringLiteral("C1"), "12.34");
    // This exit slip takes cheque 103 back from B2, where the slip before it lodged it. Deleting
    // line y later must therefore put 103 back at B2 and not in the portfolio.
    const qint64 x = slip(2, QStringLiteral("BÇ"), 1, QStringLiteral("B2"));
    const qint64 y = line(x, 1, QStringLiteral("103"), "0");
    const qint64 z = line(x, 7, QStringLiteral("G1"), "5");
    expectConsistent("start");

    // Each statement has a single placeholder, bound to the key of the line or slip it changes.
    // The text in what names the step in a failure.
    struct Step {
        const char* what;
        const char* sql;
        QVariantList values;
    };
    // The steps build on each other, so their order matters. Line c turns from note 201 into a
    // current-account line and then into note 202. The exit line for 103 is deleted before the
    // entry slip that lodged the cheque, since an entry line cannot go while a later exit has
    // taken its item back.
    const Step steps[] = {
        {"amount", "UPDATE BANKA_BORDRO_HAREKET SET TUTARI = 123.45 WHERE INDEXNO = ?", {a}},
        {"due date", "UPDATE BANKA_BORDRO_HAREKET SET VADE = '2026-12-31' WHERE INDEXNO = ?", {a}},
        {"cash to transfer", "UPDATE BANKA_BORDRO_HAREKET SET ISLEMKODU = 4, PORTFOYNO = 'B2' WHERE INDEXNO = ?", {a}},
        {"another cheque", "UPDATE BANKA_BORDRO_HAREKET SET PORTFOYNO = '102' WHERE INDEXNO = ?", {b}},
        {"cheque typed over", "UPDATE BANKA_BORDRO_HAREKET SET TUTARI = 1, VADE = '2030-01-01' WHERE INDEXNO = ?", {b}},
        {"note to current account",
         "UPDATE BANKA_BORDRO_HAREKET SET ISLEMKODU = 5, PORTFOYNO = 'C1', TUTARI = 9.99 WHERE INDEXNO = ?",
         {c}},
        {"current account to note", "UPDATE BANKA_BORDRO_HAREKET SET ISLEMKODU = 2, PORTFOYNO = '202' WHERE INDEXNO = ?",
         {c}},
        {"expense to personnel", "UPDATE BANKA_BORDRO_HAREKET SET ISLEMKODU = 6, PORTFOYNO = 'P1' WHERE INDEXNO = ?", {z}},
        {"slip date", "UPDATE BANKA_BORDRO SET TARIH = '2026-02-01' WHERE INDEXNO = ?", {g}},
        {"slip number", "UPDATE BANKA_BORDRO SET BORNOSAG = 9 WHERE INDEXNO = ?", {g}},
        {"slip note", "UPDATE BANKA_BORDRO SET ACIKLAMA = 'yeni not' WHERE INDEXNO = ?", {x}},
        {"taken-back line deleted", "DELETE FROM BANKA_BORDRO_HAREKET WHERE INDEXNO = ?", {y}},
        {"exit slip deleted", "DELETE FROM BANKA_BORDRO WHERE INDEXNO = ?", {x}},
        {"note line deleted", "DELETE FROM BANKA_BORDRO_HAREKET WHERE INDEXNO = ?", {c}},
        {"entry slip deleted", "DELETE FROM BANKA_BORDRO WHERE INDEXNO = ?", {g}},
        {"other entry slip deleted", "DELETE FROM BANKA_BORDRO WHERE INDEXNO = ?", {h}},
    };
    for (const Step& s : steps) {
        exec(QString::fromLatin1(s.sql), s.values);
        // Checking inside the loop shows the step that broke the books. At the end, with the slips
        // gone, an error in between could have cancelled itself out.
        expectConsistent(s.what);
    }
    // A cheque line cannot be typed over: its amount and due date are the item's.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM BANKA_BORDRO")), "0");
    // Each item is back at status 0 with no bank, including 102 and 202, which came in only when a
    // line was switched to them.
    EXPECT_EQ(itemStates(), (std::vector<std::string>{"C101|0|", "C102|0|", "C103|0|", "S201|0|", "S202|0|"}));
    // Every move there and back left its history row, none of them lost.
    EXPECT_EQ(rows(QStringLiteral("SELECT PORTFOYNO, CEKDURUMU FROM CEKLER_ALINAN_HAREKET ORDER BY INDEXNO")),
              (std::vector<std::string>{"101|3", "103|3", "103|0", "101|0", "102|3", "103|3", "102|0", "103|0"}));
}

// Tries wrong lines one at a time and expects a refusal with a recognisable text and no trace in
// movements or item statuses. The second part covers a bounced cheque and entry lines whose item
// has moved on.
TEST_F(BankSlipDbTest, WrongLinesAreRefusedInTurkishAndNothingIsHalfPosted)
{
    const qint64 g = slip(1, QStringLiteral("BG"), 1);
    const qint64 lodged = line(g, 1, QStringLiteral("101"), "0");
    const qint64 c = slip(2, QStringLiteral("BÇ"), 1);
    // These three items are created with a status other than 0: note 203 already lodged at B2,
    // cheque 104 collected and cheque 105 bounced. Each makes a case that ordinary lines on these
    // slips could not set up.
    note(203, "10", QDate(2026, 5, 1), 3, QStringLiteral("B2"));
    cheque(104, "10", QDate(2026, 5, 1), 2);
    cheque(105, "10", QDate(2026, 5, 1), 5);

    // The action is a callable because the cases mix added lines with a plain UPDATE. The message
    // is only a fragment, searched for within the whole error text.
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* message;
    };
    const Case cases[] = {
        {"employee on an entry", [&] { line(g, 6, QStringLiteral("P1"), "1"); }, "Banka Giriş Fişi ile Personel"},
        {"expense on an entry", [&] { line(g, 7, QStringLiteral("G1"), "1"); }, "Banka Giriş Fişi ile Personel"},
        {"transfer to its own bank", [&] { line(g, 4, QStringLiteral("B1"), "1"); }, "Aynı Bankaya Virman"},
        {"unknown current account", [&] { line(g, 5, QStringLiteral("YOK"), "1"); }, "İlgili Kodu Tanımsız"},
        {"unknown cheque", [&] { line(g, 1, QStringLiteral("999"), "0"); }, "İlgili Kodu Tanımsız"},
        {"cheque lodged already", [&] { line(g, 1, QStringLiteral("101"), "0"); }, "Listelendiği Yerde Değil"},
        {"collected cheque", [&] { line(g, 1, QStringLiteral("104"), "0"); }, "Listelendiği Yerde Değil"},
        {"note in the portfolio taken back", [&] { line(c, 2, QStringLiteral("201"), "0"); }, "Listelendiği Yerde Değil"},
        {"note lodged at another bank", [&] { line(c, 2, QStringLiteral("203"), "0"); }, "Listelendiği Yerde Değil"},
        {"bank of a slip with a cheque",
         [&] { run(QStringLiteral("UPDATE BANKA_BORDRO SET BANKAKOD = 'B2' WHERE INDEXNO = ?"), {g}); },
         "Bankası Değiştirilemez"},
    };
    // Taken once before the loop: as no case may change anything, each one is compared with the
    // same snapshot, and whatever a refused line left behind would show.
    const auto moves = actualMoves();
    const auto items = itemStates();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        try {
            k.act();
            ADD_FAILURE() << "accepted";
        } catch (const DatabaseError& e) {
            // The fragments contain Turkish letters outside Latin-1, so they have to be decoded as
            // UTF-8 to be found in the message.
            EXPECT_NE(e.message().indexOf(QString::fromUtf8(k.message)), -1) << e.message().toStdString();
        }
        EXPECT_EQ(actualMoves(), moves);
        EXPECT_EQ(itemStates(), items);
    }
    // A bounced cheque may be lodged; taken back, it is bounced again.
    const qint64 bounced = line(g, 1, QStringLiteral("105"), "0");
    exec(QStringLiteral("DELETE FROM BANKA_BORDRO_HAREKET WHERE INDEXNO = ?"), {bounced});
    EXPECT_EQ(one(QStringLiteral("SELECT CEKDURUMU FROM CEKLER_ALINAN WHERE PORTFOYNO = 105")), "5");

    // Once an exit slip took the cheque back, the entry line that lodged it
    // cannot go: the item is no longer where that line put it.
    const qint64 c2 = slip(2, QStringLiteral("BÇ"), 2);
    line(c2, 1, QStringLiteral("101"), "0");
    EXPECT_NE(failure(QStringLiteral("DELETE FROM BANKA_BORDRO_HAREKET WHERE INDEXNO = ?"), {lodged})
                  .find("Bu Fişten Sonra İşlem Görmüş"),
              std::string::npos);
    // Deleting the whole slip must meet the same refusal as deleting its line; otherwise the slip
    // would be a way round the rule.
    EXPECT_NE(failure(QStringLiteral("DELETE FROM BANKA_BORDRO WHERE INDEXNO = ?"), {g}).find("İşlem Görmüş"),
              std::string::npos);
    // (Items made here with a status of their own are outside what the
    // lines alone can tell.)
    EXPECT_EQ(actualMoves(), expectedMoves());
    EXPECT_EQ(slipFigures(), expectedSlipFigures());
    EXPECT_EQ(totalsAgainstMovements(m_db), QStringList());
}

TEST_F(BankSlipDbTest, TwoConnectionsLodgingOneChequeAtOnce)
{
    ConnectionParams cp;
    cp.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    // Qt tells connections apart by name, so the second one needs a name of its own although it
    // opens the same database file.
    const QString second = m_name + QStringLiteral("-b");
    // The second workstation does not wait for locks: what it meets is told at once.
    cp.lockTimeout = 0;
    QSqlDatabase db2 = Connection::open(second, cp);
    // Both slips are made before the transaction starts, so the cheque is what the two
    // workstations compete for and the second one can see its own slip.
    const qint64 a = slip(1, QStringLiteral("BG"), 1);
    const qint64 b = slip(1, QStringLiteral("BG"), 2, QStringLiteral("B2"));
    {
        Transaction first(m_db);
        line(a, 1, QStringLiteral("101"), "0");
        // The second workstation tries while the first has not committed:
        // the item is held, a write conflict the program tries again, not
        // the item's place; once the first has committed, refused in Turkish.
        try {
            line(b, 1, QStringLiteral("101"), "0", QDate(2026, 4, 1), &db2);
            ADD_FAILURE() << "a held cheque was lodged twice";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(isWriteConflict(e)) << e.message().toStdString();
            EXPECT_EQ(e.message().indexOf(QStringLiteral("Listelendiği")), -1) << e.message().toStdString();
        }
        // From here the lodging is visible to others, so the next attempt meets an item with
        // status 3 instead of a lock and gets the ordinary refusal.
        first.commit();
    }
    EXPECT_NE(failure(QStringLiteral("INSERT INTO BANKA_BORDRO_HAREKET (LINEINDEX, ISLEMKODU, PORTFOYNO, VADE) "
                                     "VALUES (?, 1, '101', '2026-04-01')"),
                      {b})
                  .find("Listelendiği Yerde Değil"),
              std::string::npos);
    EXPECT_EQ(rows(QStringLiteral("SELECT LINEINDEX FROM BANKA_BORDRO_HAREKET")), std::vector<std::string>{std::to_string(a)});
    // The refused attempts were for a slip on B2, so its cheque total must still be zero.
    EXPECT_EQ(one(QStringLiteral("SELECT CEK_TOPLAM FROM BANKA WHERE BANKAKODU = 'B2'")), "0.00");
    expectConsistent("one lodged");
    // Qt expects no handle to a connection to be in use when it is removed, so the local copy is
    // dropped before the close.
    db2 = QSqlDatabase();
    Connection::close(second);
}

// Takes keys in two overlapping transactions, then checks the unique visible number and a key
// supplied by the caller.
TEST_F(BankSlipDbTest, KeysComeFromGeneratorsAndTheVisibleNumberIsUniqueOverBothKinds)
{
    ConnectionParams cp;
    cp.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    const QString second = m_name + QStringLiteral("-b");
    QSqlDatabase db2 = Connection::open(second, cp);
    qint64 k1 = 0, k2 = 0, l1 = 0, l2 = 0;
    {
        // Two open transactions take their keys before either commits.
        Transaction t1(m_db);
        Transaction t2(db2);
        k1 = slip(1, QStringLiteral("BG"), 1);
        // (Different banks: two open slips on one bank wait for each other's
        // totals; another series: two open saves in one series queue.)
        k2 = slip(1, QStringLiteral("BH"), 2, QStringLiteral("B2"), QDate(2026, 3, 10), &db2);
        // Kind 3 touches no item and no other account, so the two open transactions have nothing
        // more in common to wait for.
        l1 = line(k1, 3, QString(), "1");
        l2 = line(k2, 3, QString(), "1", QDate(2026, 4, 1), &db2);
        t1.commit();
        t2.commit();
    }
    // Neither transaction could see the other's row, so a key worked out as the highest one plus
    // one would have come out the same in both.
    EXPECT_NE(k1, k2);
    EXPECT_NE(l1, l2);
    EXPECT_GT(k1, 0);
    EXPECT_GT(l2, 0);
    // An exit slip numbered as an entry slip of the same series is refused
    // by the unique visible number the slip forms restart on.
    EXPECT_NE(failure(QStringLiteral("INSERT INTO BANKA_BORDRO (BORDROTIPI, BANKAKOD, TARIH, BORNOSOL, BORNOSAG) "
                                     "VALUES (2, 'B1', '2026-03-10', 'BG', 1)"))
                  .find("UQ_BANKA_BORDRO"),
              std::string::npos);
    // A key brought along pulls the generator past it.
    exec(QStringLiteral("INSERT INTO BANKA_BORDRO (INDEXNO, BORDROTIPI, BANKAKOD, TARIH, BORNOSOL, BORNOSAG) "
                        "VALUES (500, 2, 'B1', '2026-03-10', 'BÇ', 1)"));
    // The number is 2 because BÇ 1 was just used with key 500. The key expected is 501, the next
    // after the one supplied, so a generator that had not moved on would fail here.
    EXPECT_EQ(slip(2, QStringLiteral("BÇ"), 2), 501);
    db2 = QSqlDatabase();
    Connection::close(second);
}

} // namespace
} // namespace darvo::test
