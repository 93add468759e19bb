// The database side of the bulk salary payment slip: what a line posts to
// the employee and to its cash box, that changes and deletes move and remove
// those movements with the card totals and the slip total, and the refusals
// that keep a wrong line out. Expected figures are worked out by hand.

#include "BulkSalaryFirm.h"

#include "document/BelgeTurleri.h"
#include "personnel/PersonnelDocumentKinds.h"

#include <string>
#include <vector>

namespace darvo::test {
namespace {

// Each test writes to the slip and line tables only and then reads what the database made of it,
// through three readers: moves() for the posted movements, card() for an employee's or box's
// running totals, total() for the slip's number and sum. The readers return the fields of a row
// joined by bars, so one string comparison covers a whole row.
class BulkSalaryDbTest : public BulkSalaryFirm {
protected:
    // The slip's movements: table|account|code|line|direction|document|debit|credit|date|description|related.
    std::vector<std::string> moves() const
    {
        // The query has no slip filter: it returns the movements of every slip in the firm, so the
        // lists compared here hold only while a test has a single slip. Codes 6 and 33 pick out
        // this document's movements in the two tables. The employee half has no related party and
        // fills that column with '-' so that both halves of the union have eleven columns. Sorting
        // by the table literal and then by line key puts the KASA rows before the PERSONEL rows,
        // and each group in the order the lines were entered.
        std::vector<std::string> out;
        for (auto& r : rows(QStringLiteral(
                 "SELECT 'PERSONEL', PERSONELKODU, ISLEMKODU, ISLEMNO, TIPI, DOSYANO, BORC, ALACAK, "
                 "CAST(TARIHSAAT AS DATE), ACIKLAMA, '-' FROM PERSONEL_HAREKET WHERE ISLEMKODU = 6 "
                 "UNION ALL "
                 "SELECT 'KASA', KASAKODU, ISLEMKODU, ISLEMNO, TIPI, DOSYANO, BORC, ALACAK, "
                 "CAST(TARIHSAAT AS DATE), ACIKLAMA, ILGILI FROM KASA_HAREKET WHERE ISLEMKODU = 33 "
                 "ORDER BY 1, 4")))
            out.push_back(r);
        return out;
    }
    // Gives debit, credit and balance of one card. Table and column names cannot be bound as
    // parameters, so they are put into the text with arg(), while the code itself is bound. The
    // balance is debit minus credit: a box that paid out 300.25 reads 0.00|300.25|-300.25.
    std::string card(const char* table, const char* field, const char* code) const
    {
        return one(QStringLiteral("SELECT TOPLAMBORC, TOPLAMALACAK, BAKIYE FROM %1 WHERE %2 = ?")
                       .arg(QLatin1String(table), QLatin1String(field)),
                   {QString::fromLatin1(code)});
    }
    // Both fields are the database's own work: the number is the series and the figure joined, PM
    // and 7 giving PM7, and the sum follows the lines. No test statement writes FISNO.
    std::string total(qint64 slipKey) const
    {
        return one(QStringLiteral("SELECT FISNO, TOPLAMTUTAR FROM PERSONEL_MAAS_FISI WHERE INDEXNO = ?"), {slipKey});
    }
    // Movements refer to their line by its key, which is known only after the insert, so the
    // expected rows are built with it.
    static std::string id(qint64 v) { return std::to_string(v); }
};

TEST_F(BulkSalaryDbTest, ThreeLinesOverTwoBoxesPostToEmployeesAndBoxes)
{
    const qint64 s = slip(QStringLiteral("PM"), 7);
    const qint64 a = line(s, QStringLiteral("P1"), QStringLiteral("K1"), "1500.00", QStringLiteral("Mart maaşı"));
    const qint64 b = line(s, QStringLiteral("P2"), QStringLiteral("K1"), "2250.50");
    const qint64 c = line(s, QStringLiteral("P1"), QStringLiteral("K2"), "300.25");

    // A line without its own description carries the slip's.
    EXPECT_EQ(moves(), (std::vector<std::string>{
                           "KASA|K1|33|" + id(a) + "|2|PM7|0.00|1500.00|2026-03-10|Mart maaşı|Ayşe Öztürk",
                           "KASA|K1|33|" + id(b) + "|2|PM7|0.00|2250.50|2026-03-10|MART MAAŞLARI|Mehmet Işık",
                           "KASA|K2|33|" + id(c) + "|2|PM7|0.00|300.25|2026-03-10|MART MAAŞLARI|Ayşe Öztürk",
                           "PERSONEL|P1|6|" + id(a) + "|1|PM7|1500.00|0.00|2026-03-10|Mart maaşı|-",
                           "PERSONEL|P2|6|" + id(b) + "|1|PM7|2250.50|0.00|2026-03-10|MART MAAŞLARI|-",
                           "PERSONEL|P1|6|" + id(c) + "|1|PM7|300.25|0.00|2026-03-10|MART MAAŞLARI|-",
                       }));
    // 1500.00 + 2250.50 + 300.25
    EXPECT_EQ(total(s), "PM7|4050.75");
    // P1 is on the first and third lines, so the card adds across both boxes: 1500.00 + 300.25 =
    // 1800.25.
    EXPECT_EQ(card("PERSONEL", "PERSONELKODU", "P1"), "1800.25|0.00|1800.25");
    EXPECT_EQ(card("PERSONEL", "PERSONELKODU", "P2"), "2250.50|0.00|2250.50");
    // K1 paid the first two lines, 1500.00 + 2250.50 = 3750.50. Money paid is a debit for the
    // employee and a credit for the box, hence the negative balance.
    EXPECT_EQ(card("KASA", "KASAKODU", "K1"), "0.00|3750.50|-3750.50");
    EXPECT_EQ(card("KASA", "KASAKODU", "K2"), "0.00|300.25|-300.25");

    // The employee's movement opens this slip by its number.
    registerPersonnelDocumentKinds();
    // The lookup below takes the movement's own key, not the line's. ISLEMNO holds the line key,
    // so it leads from line b to its movement.
    const QVariant hareket = scalar(QStringLiteral("SELECT INDEXNO FROM PERSONEL_HAREKET WHERE ISLEMKODU = 6 AND ISLEMNO = ?"), {b});
    const auto hedef = BelgeTurleri::hedef(
        m_db, HareketSatiri{.tablo = QStringLiteral("PERSONEL_HAREKET"), .kod = 6, .tipi = 1,
                            .belgeNo = QStringLiteral("PM7"), .hareketNo = hareket});
    // The checks after this dereference the result, so the test has to stop here when no target is
    // found.
    ASSERT_TRUE(hedef.has_value());
    EXPECT_EQ(hedef->formSinifi, QStringLiteral("TF_Personel_Maas"));
    EXPECT_EQ(hedef->anahtar, QStringLiteral("PM7"));

    // A total written from outside is not the slip's.
    exec(QStringLiteral("UPDATE PERSONEL_MAAS_FISI SET TOPLAMTUTAR = 1 WHERE INDEXNO = ?"), {s});
    // The outside write of 1 leaves no trace: the sum of the three lines still stands.
    EXPECT_EQ(total(s), "PM7|4050.75");
}

TEST_F(BulkSalaryDbTest, ChangesMoveTheMovementsAndDeletesTakeThemBackToZero)
{
    // Neither line gets a description of its own, so both movements must follow when the slip's
    // note changes later.
    const qint64 s = slip(QStringLiteral("PM"), 7);
    const qint64 a = line(s, QStringLiteral("P1"), QStringLiteral("K1"), "1500.00");
    const qint64 b = line(s, QStringLiteral("P2"), QStringLiteral("K1"), "2250.50");

    // The second line: another employee, another box, another amount.
    exec(QStringLiteral("UPDATE PERSONEL_MAAS_FISI_HAREKET SET PERSONELKODU = 'P1', KASAKODU = 'K2', NETTUTAR = 99.99 "
                        "WHERE INDEXNO = ?"),
         {b});
    // The slip's number, date and note.
    exec(QStringLiteral("UPDATE PERSONEL_MAAS_FISI SET FISNOSOL = 'PN', FISNOSAG = 8, TARIH = ?, ACIKLAMA = 'NİSAN' "
                        "WHERE INDEXNO = ?"),
         {QDateTime(QDate(2026, 4, 2), QTime(15, 30)), s});
    // Each line still has exactly one movement per table under its old line key: the change moved
    // the movements and added none. The slip was given the time 15:30, but moves() casts to a
    // date, so only the day is compared.
    EXPECT_EQ(moves(), (std::vector<std::string>{
                           "KASA|K1|33|" + id(a) + "|2|PN8|0.00|1500.00|2026-04-02|NİSAN|Ayşe Öztürk",
                           "KASA|K2|33|" + id(b) + "|2|PN8|0.00|99.99|2026-04-02|NİSAN|Ayşe Öztürk",
                           "PERSONEL|P1|6|" + id(a) + "|1|PN8|1500.00|0.00|2026-04-02|NİSAN|-",
                           "PERSONEL|P1|6|" + id(b) + "|1|PN8|99.99|0.00|2026-04-02|NİSAN|-",
                       }));
    // 1500.00 from the first line and 99.99 from the changed second one.
    EXPECT_EQ(total(s), "PN8|1599.99");
    EXPECT_EQ(card("PERSONEL", "PERSONELKODU", "P1"), "1599.99|0.00|1599.99");
    // P2 and its 2250.50 must be taken back in full when the line goes over to P1, not merely
    // reduced to the new amount.
    EXPECT_EQ(card("PERSONEL", "PERSONELKODU", "P2"), "0.00|0.00|0.00");
    EXPECT_EQ(card("KASA", "KASAKODU", "K1"), "0.00|1500.00|-1500.00");
    EXPECT_EQ(card("KASA", "KASAKODU", "K2"), "0.00|99.99|-99.99");

    // A line that loses its box moves no cash any more.
    exec(QStringLiteral("UPDATE PERSONEL_MAAS_FISI_HAREKET SET KASAKODU = NULL WHERE INDEXNO = ?"), {b});
    EXPECT_EQ(card("KASA", "KASAKODU", "K2"), "0.00|0.00|0.00");
    // The employee keeps the 99.99 although the box lost it, since a line without a box still
    // posts to the employee.
    EXPECT_EQ(card("PERSONEL", "PERSONELKODU", "P1"), "1599.99|0.00|1599.99");

    exec(QStringLiteral("DELETE FROM PERSONEL_MAAS_FISI_HAREKET WHERE INDEXNO = ?"), {a});
    // Only line b is left, so the total falls from 1599.99 to 99.99.
    EXPECT_EQ(total(s), "PN8|99.99");
    EXPECT_EQ(card("KASA", "KASAKODU", "K1"), "0.00|0.00|0.00");

    // Line b is still there at this point. The slip is deleted without deleting its line first, so
    // the checks below also show that the lines and their movements go with it.
    exec(QStringLiteral("DELETE FROM PERSONEL_MAAS_FISI WHERE INDEXNO = ?"), {s});
    EXPECT_TRUE(moves().empty());
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM PERSONEL_MAAS_FISI_HAREKET")), "0");
    for (const char* p : {"P1", "P2"})
        EXPECT_EQ(card("PERSONEL", "PERSONELKODU", p), "0.00|0.00|0.00") << p;
    for (const char* k : {"K1", "K2"})
        EXPECT_EQ(card("KASA", "KASAKODU", k), "0.00|0.00|0.00") << k;
}

TEST_F(BulkSalaryDbTest, WrongLinesAndTakenNumbersAreRefused)
{
    const qint64 s = slip(QStringLiteral("PM"), 7);
    // The one valid line. It is the target of every refused update below and the only amount that
    // may count at the end.
    const qint64 ok = line(s, QStringLiteral("P1"), QStringLiteral("K1"), "10");
    const QString insert = QStringLiteral("INSERT INTO PERSONEL_MAAS_FISI_HAREKET (LINEINDEX, PERSONELKODU, KASAKODU, "
                                          "ISLEMKODU, NETTUTAR) VALUES (?, ?, ?, 3, ?)");
    struct Case {
        const char* what;
        const char* employee;
        const char* box;
        const char* amount;
        const char* message;
    };
    // Each case is wrong in one value only, with the others taken from a valid line, so the
    // expected message can come from nothing else. KD is the box the firm keeps in currency 1,
    // while K1 and K2 are kept in 0.
    const Case cases[] = {
        {"a box kept in dollars", "P1", "KD", "10", "Para Birimleri Uyumsuz"},
        {"an unknown employee", "P9", "K1", "10", "Personel Kodu Tanımsız !"},
        {"an unknown box", "P1", "K9", "10", "Kasa Kodu Tanımsız !"},
        {"a negative amount", "P1", "K1", "-5", "CK_PERSONEL_MAAS_FISI_H_TUTAR"},
    };
    for (const Case& c : cases) {
        const std::string error = failure(insert, {s, QString::fromLatin1(c.employee), QString::fromLatin1(c.box),
                                                   QString::fromLatin1(c.amount)});
        // A statement that went through would leave no message to find, so this also fails when
        // the wrong line is accepted.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        // Nor may a saved line be turned into one.
        const std::string change = failure(
            QStringLiteral("UPDATE PERSONEL_MAAS_FISI_HAREKET SET PERSONELKODU = ?, KASAKODU = ?, NETTUTAR = ? "
                           "WHERE INDEXNO = ?"),
            {QString::fromLatin1(c.employee), QString::fromLatin1(c.box), QString::fromLatin1(c.amount), ok});
        EXPECT_NE(change.find(c.message), std::string::npos) << c.what << " (changed): " << change;
    }
    // Had one of the four inserts or four updates got through with another amount, the sum would
    // differ: an accepted -5 line would give 5.00.
    EXPECT_EQ(total(s), "PM7|10.00");
    EXPECT_EQ(card("KASA", "KASAKODU", "KD"), "0.00|0.00|0.00");

    // A series and number belong to one slip.
    EXPECT_NE(failure(QStringLiteral("INSERT INTO PERSONEL_MAAS_FISI (FISNOSOL, FISNOSAG, TARIH) VALUES ('PM', 7, ?)"),
                      {QDateTime(QDate(2026, 3, 11), QTime(0, 0))}),
              "");
    // slip() returns -1 when the insert gives back no key, so a positive value means the slip was
    // stored.
    EXPECT_GT(slip(QStringLiteral("PN"), 7), 0) << "another series takes the same number";
}

} // namespace
} // namespace darvo::test
