// The bills as the bill window and the table screen write them: numbers by
// series given by the database (also when two workstations save at once),
// one open bill per table, the table states, and the refusals that leave
// nothing written.

#include "support/FirmTest.h"
#include "support/OtherWorkstation.h"

#include "restaurant/Adisyon.h"

#include <chrono>

namespace darvo::test {
namespace {

using namespace restaurant;
using namespace std::chrono_literals;

// Calls the bill functions directly on a firm's database and checks both what they return and the
// rows they leave behind. SetUp adds the single menu item CAY and no bill, so a test creates its
// own bills. The expected numbers build on the earlier calls of the same test: moving or adding a
// yeniAdisyon call shifts the numbers after it. Refusals arrive as exceptions, and row counts or
// listings afterwards show that nothing extra was stored.
class AdisyonTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        // The 2 in ZORUNLUMIKTAR is the quantity a new CAY line starts with;
        // RefusalsLeaveNothingWritten relies on it when it expects 2.0000.
        exec(QStringLiteral("INSERT INTO ADISYON_STOK (STOKKODU, STOK_ADI, FIYAT, ZORUNLUMIKTAR) "
                            "VALUES ('CAY', 'Çay', 12.50, 2)"));
    }
    std::string single(const QString& sql, const QVariantList& v = {}) const
    {
        // A result with no row or several becomes text such as "<0 rows>", so the comparison fails
        // with the count in its message and front() is not called on an empty list.
        const auto r = rows(sql, v);
        return r.size() == 1 ? r.front() : std::string("<") + std::to_string(r.size()) + " rows>";
    }
    const QDateTime now{QDate(2026, 12, 16), QTime(12, 5)};
};

TEST_F(AdisyonTest, SeriesAreNumberedByTheDatabaseAndATakenNumberGivesTheNext)
{
    // Asking for the proposal takes no number: the bill made next still gets 1.
    EXPECT_EQ(onerilenNumara(m_db, QStringLiteral("A")), 1);
    EXPECT_EQ(yeniAdisyon(m_db, QStringLiteral("A"), now).fisNo, QStringLiteral("A1"));
    EXPECT_EQ(yeniAdisyon(m_db, QStringLiteral("A"), now, 2).fisNo, QStringLiteral("A2"));
    // Proposed 2 on another workstation a moment ago: the bill gets 3.
    const YeniAdisyon ucuncu = yeniAdisyon(m_db, QStringLiteral("A"), now, 2);
    EXPECT_EQ(ucuncu.numara, 3);
    EXPECT_EQ(ucuncu.fisNo, QStringLiteral("A3"));
    // Series count separately: B starts at 1 while A stands at 3, and B1 leaves A's next proposal
    // at 4.
    EXPECT_EQ(yeniAdisyon(m_db, QStringLiteral("B"), now).fisNo, QStringLiteral("B1"));
    EXPECT_EQ(onerilenNumara(m_db, QStringLiteral("A")), 4);
}

TEST_F(AdisyonTest, TwoWorkstationsSavingAtOnceGetDistinctNumbersAndOneOpenBillPerTable)
{
    {
        // The other workstation holds its bill A1 of table 5 uncommitted; ours
        // waits for it, meets the keys, and is numbered again.
        OtherWorkstation other(m_db,
                               QStringLiteral("INSERT INTO ADISYON_FIS (FIS_SOL, FIS_SAG, TARIH, MASA, DURUM) "
                                              "VALUES ('A', 1, CURRENT_TIMESTAMP, 5, 1)"),
                               {}, 300ms);
        // The proposed 1 collides with the other workstation's A1, so the bill comes out as A2. No
        // table is passed, which leaves MASA null.
        EXPECT_EQ(yeniAdisyon(m_db, QStringLiteral("A"), now, 1).fisNo, QStringLiteral("A2"));
    }
    {
        // This row gives no FIS_SAG; the listing below shows that it still became A3.
        OtherWorkstation other(m_db,
                               QStringLiteral("INSERT INTO ADISYON_FIS (FIS_SOL, TARIH, MASA, DURUM) "
                                              "VALUES ('A', CURRENT_TIMESTAMP, 6, 1)"),
                               {}, 300ms);
        try {
            // The clash here is over the table, which a new number cannot cure, so the call ends
            // in an exception.
            yeniAdisyon(m_db, QStringLiteral("A"), now, std::nullopt, 6);
            ADD_FAILURE() << "a second open bill for table 6";
        } catch (const MasaDoluHatasi& e) {
            // The exception carries the key of the bill that holds the table. The check against 0
            // rules out a match between two "no bill" answers.
            EXPECT_EQ(e.acikFis(), acikAdisyon(m_db, 6));
            EXPECT_NE(e.acikFis(), 0);
        }
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT FIS_NO, MASA FROM ADISYON_FIS ORDER BY FIS_SAG")),
              (std::vector<std::string>{"A1|5", "A2|<null>", "A3|6"}));
    // The rule of one open bill goes by table across series: a C bill is refused while A1 is open
    // on table 5.
    EXPECT_THROW(yeniAdisyon(m_db, QStringLiteral("C"), now, std::nullopt, 5), MasaDoluHatasi);
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM ADISYON_FIS")), "3");
}

TEST_F(AdisyonTest, TableStatesMovesAndClosing)
{
    const YeniAdisyon a = yeniAdisyon(m_db, QStringLiteral("A"), now, std::nullopt, 70);
    const YeniAdisyon b = yeniAdisyon(m_db, QStringLiteral("A"), now.addSecs(60), std::nullopt, 3);
    QList<MasaDurumu> m = masaDurumlari(m_db);
    // There is one entry for each of the 70 tables, at index table number minus 1: table 70 is
    // m[69], table 3 is m[2].
    ASSERT_EQ(m.size(), 70);
    EXPECT_EQ(m[69].fisKey, a.indexNo);
    EXPECT_EQ(m[69].acilis, now);
    EXPECT_FALSE(m[59].dolu());
    EXPECT_EQ(m[2].fisNo, QStringLiteral("A2"));

    // 0 and 71 lie just outside the range 1 to 70; the other two are not whole numbers.
    for (const QString& yanlis : {QStringLiteral("0"), QStringLiteral("71"), QStringLiteral("x"), QStringLiteral("2.5")})
        EXPECT_THROW(masaNoOku(yanlis), AdisyonHatasi) << yanlis.toStdString();
    EXPECT_EQ(masaNoOku(QStringLiteral(" 12 ")), 12);
    EXPECT_THROW(masaAktar(m_db, a.indexNo, 3), AdisyonHatasi); // table 3 is taken
    // A move keeps the bill's key and changes its table, so table 70 becomes free and the same key
    // appears at m[11].
    masaAktar(m_db, a.indexNo, 12);
    masaKapat(m_db, b.indexNo);
    m = masaDurumlari(m_db);
    EXPECT_FALSE(m[69].dolu());
    EXPECT_FALSE(m[2].dolu());
    EXPECT_EQ(m[11].fisKey, a.indexNo);
    // Closing sets DURUM to 0 but leaves MASA at 3. Whether a table is taken therefore depends on
    // DURUM too, not on MASA alone.
    EXPECT_EQ(rows(QStringLiteral("SELECT FIS_NO, MASA, DURUM FROM ADISYON_FIS ORDER BY FIS_SAG")),
              (std::vector<std::string>{"A1|12|1", "A2|3|0"}));
    // A closed table opens again with a new bill.
    EXPECT_NE(yeniAdisyon(m_db, QStringLiteral("A"), now, std::nullopt, 3).indexNo, b.indexNo);
}

TEST_F(AdisyonTest, RefusalsLeaveNothingWritten)
{
    EXPECT_THROW(satirEkle(m_db, 0, QStringLiteral("CAY")), AdisyonHatasi);
    const YeniAdisyon a = yeniAdisyon(m_db, QStringLiteral("A"), now);
    EXPECT_THROW(satirEkle(m_db, a.indexNo, QStringLiteral("YOK")), AdisyonHatasi);
    // The last argument ends up as IKRAM 1; the line keeps the item's price of 12.50.
    const qint64 satir = satirEkle(m_db, a.indexNo, QStringLiteral("CAY"), true);
    EXPECT_EQ(single(QStringLiteral("SELECT STOK, FIYAT, MIKTAR, IKRAM FROM ADISYON_FIS_AYRINTI")),
              "CAY|12.50|2.0000|1");
    EXPECT_THROW(miktarYaz(m_db, satir, Decimal(0)), AdisyonHatasi);
    EXPECT_THROW(miktarYaz(m_db, satir, *Decimal::parse("-1")), AdisyonHatasi);
    EXPECT_THROW(fiyatYaz(m_db, satir, *Decimal::parse("-0.01")), AdisyonHatasi);
    // Discounts are whole percentages: 101 and -1 fall just outside 0 to 100, and 7.5 is refused
    // rather than rounded.
    for (const QString& yanlis : {QStringLiteral("101"), QStringLiteral("-1"), QStringLiteral("abc"), QStringLiteral("7.5")})
        EXPECT_THROW(iskontoOku(yanlis), AdisyonHatasi) << yanlis.toStdString();
    EXPECT_EQ(iskontoOku(QStringLiteral("15")), 15);
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM ADISYON_FIS_AYRINTI")), "1");
    EXPECT_EQ(single(QStringLiteral("SELECT ISKONTO FROM ADISYON_FIS")), "0");
}

} // namespace
} // namespace darvo::test
