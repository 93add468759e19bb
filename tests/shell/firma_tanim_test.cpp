/*
 * Checks the rules that FirmaKurallari ties to a dataset on the FIRMA table: defaults for a new
 * row, a trimmed currency, a code taken from the time of the first save, and a single row that can
 * be neither doubled nor removed. The fixture supplies the working year and the clock as
 * callbacks, so the expected codes are fixed numbers. Each test attaches the rules before the
 * dataset is opened, changes the row through the dataset and reads the result back by SQL.
 */
#include "db/Dataset.h"
#include "shell/FirmaTanim.h"

#include "support/FirmTest.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace darvo;

namespace {

class FirmaTanimTest : public test::FirmTest {
protected:
    // With this time a first save gives 2402039507: 240203 for the date, 9 for the hour, 5 for the
    // minute, 07 for the second.
    QDateTime now{QDate(2024, 2, 3), QTime(9, 5, 7)};

    void attach(Dataset& ds)
    {
        FirmaKurallari k;
        k.calismaYili = [] { return QStringLiteral("2026"); };
        // Reads the member at the time of the call, so a test can move the clock after attaching.
        k.saat = [this] { return now; };
        ds.setTable(QStringLiteral("FIRMA"));
        k.bagla(ds);
        ds.open();
    }
};

} // namespace

// Date and seconds keep two digits each, while hour and minute lose a leading zero, so the length
// varies: midnight gives 250101, 0, 0, 00, or 2501010000, and 10:10:05 gives the full twelve
// digits.
TEST(KurumKodu, IsTheFirstSaveWrittenWithoutLeadingZerosOnHourAndMinute)
{
    const struct {
        QDateTime at;
        qint64 code;
    } cases[] = {
        {{QDate(2024, 2, 3), QTime(9, 5, 7)}, 2402039507LL},
        {{QDate(2024, 12, 31), QTime(23, 59, 59)}, 241231235959LL},
        {{QDate(2025, 1, 1), QTime(0, 0, 0)}, 2501010000LL},
        {{QDate(2025, 1, 1), QTime(10, 10, 5)}, 250101101005LL},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kurumKodu(c.at), c.code) << c.at.toString().toStdString();
}

TEST_F(FirmaTanimTest, ANewFirmRowStartsWithTheFirmDefaults)
{
    // The row every new firm database brings along.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM FIRMA").toInt(), 1);
    // In SQL, joining with NULL gives NULL, so a match also proves that no column is NULL; the
    // closing "||" shows FIRMAADI as an empty string.
    EXPECT_EQ(scalar("SELECT WEB_SITE || '|' || TELKOD || '|' || STOKKODUZUNLUK || '|' || CARIKODUZUNLUK"
                           " || '|' || CARIGRUPKODU || '|' || PBIRIMI || '|' || FIRMAADI || '|' FROM FIRMA")
                  .toString(),
              QStringLiteral("www.|312|4|4|4|TL||"));

    // A database that lost its row gets one through the form's dataset.
    ASSERT_TRUE(QSqlQuery(m_db).exec(QStringLiteral("DELETE FROM FIRMA")));
    Dataset ds(m_db);
    attach(ds);
    ASSERT_TRUE(ds.isEmpty());
    ds.append();
    EXPECT_EQ(ds.text("WEB_SITE"), QStringLiteral("www."));
    EXPECT_EQ(ds.text("TELKOD"), QStringLiteral("312"));
    EXPECT_EQ(ds.toInt("STOKKODUZUNLUK"), 4);
    EXPECT_EQ(ds.toInt("CARIKODUZUNLUK"), 4);
    EXPECT_EQ(ds.text("CARIGRUPKODU"), QStringLiteral("4"));
    // The year comes from the calismaYili callback, not from the clock, which stands in 2024.
    EXPECT_EQ(ds.toInt("CARIYIL"), 2026);
    EXPECT_EQ(ds.text("PBIRIMI"), QStringLiteral("TL"));
    ds.setValue("FIRMAADI", QStringLiteral("Çağrı Gıda Ltd. Şti."));
    ds.post();

    // Neither INDEXNO nor KURUMKODU was set by the test; both are filled in by the time the row is
    // posted.
    EXPECT_EQ(scalar("SELECT INDEXNO FROM FIRMA").toInt(), 1);
    EXPECT_EQ(scalar("SELECT CAST(KURUMKODU AS BIGINT) FROM FIRMA").toLongLong(), 2402039507LL);
    EXPECT_EQ(scalar("SELECT CARIYIL FROM FIRMA").toInt(), 2026);
    EXPECT_EQ(scalar("SELECT FIRMAADI FROM FIRMA").toString(), QStringLiteral("Çağrı Gıda Ltd. Şti."));
}

TEST_F(FirmaTanimTest, SavingTrimsTheCurrencyAndGivesTheCodeOnlyOnce)
{
    Dataset ds(m_db);
    attach(ds);
    ASSERT_EQ(ds.recordCount(), 1);
    ds.edit();
    ds.setValue("PBIRIMI", QStringLiteral(" USD "));
    ds.post();
    EXPECT_EQ(scalar("SELECT PBIRIMI FROM FIRMA").toString(), QStringLiteral("USD"));
    EXPECT_EQ(scalar("SELECT CAST(KURUMKODU AS BIGINT) FROM FIRMA").toLongLong(), 2402039507LL);

    // The row stays the only one and stays.
    EXPECT_THROW(ds.append(), std::runtime_error);
    // Both refusals must leave the dataset in Browse, or the edit further down would start from a
    // half-open insert.
    EXPECT_THROW(ds.remove(), std::runtime_error);
    EXPECT_EQ(ds.state(), Dataset::State::Browse);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM FIRMA").toInt(), 1);

    // A later save keeps the code the firm's backups are named with.
    now = now.addDays(40);
    ds.edit();
    ds.setValue("KISAADI", QStringLiteral("Çağrı"));
    ds.post();
    EXPECT_EQ(scalar("SELECT CAST(KURUMKODU AS BIGINT) FROM FIRMA").toLongLong(), 2402039507LL);
}
