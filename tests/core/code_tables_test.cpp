// The session's copy of the small code tables: read once, served from
// memory, and following the changes of this workstation at once and of
// another one at the next page open.

#include "accounts/AccountLookups.h"
#include "core/CodeTables.h"
#include "db/Dataset.h"
#include "shell/ShellLookups.h"
#include "stock/StockLookups.h"

#include "support/FirmTest.h"

#include <gtest/gtest.h>

namespace darvo::test {
namespace {

class CodeTablesTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        m_other = Connection::open(m_name + QStringLiteral("-other"), p);
    }
    void TearDown() override
    {
        m_other = QSqlDatabase();
        Connection::close(m_name + QStringLiteral("-other"));
        FirmTest::TearDown();
    }
    QString currency(const QVariant& kurNo) const { return CodeTables::name(m_db, Lookup::Currencies, kurNo); }
    int listReads() const { return CodeTables::reads(m_db).lists; }

    QSqlDatabase m_other;
};

TEST_F(CodeTablesTest, AKeptListIsReadOnceAndItsNamesComeFromMemory)
{
    exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD')"));
    const int before = listReads();
    EXPECT_EQ(currency(1), QStringLiteral("USD"));
    EXPECT_EQ(currency(0), QStringLiteral("TL"));
    EXPECT_EQ(lookup(m_db, Lookup::Currencies).size(), 2);
    EXPECT_EQ(currency(9), QString()) << "a key the table has not got has no name";
    EXPECT_EQ(currency(QVariant()), QString());
    EXPECT_EQ(listReads(), before + 1) << "one read of the list for all of it";
    // Each list is kept on its own; a list of cards never is.
    (void)lookup(m_db, Lookup::Units);
    (void)lookup(m_db, Lookup::Units);
    EXPECT_EQ(listReads(), before + 2);
    EXPECT_FALSE(Lookups::definition(Lookup::AllPersonnel).kept);
    EXPECT_THROW(Lookups::define(LookupKey{"KeptWithValues"}, {.statement = QStringLiteral("SELECT 1, 2 FROM RDB$DATABASE WHERE 1 = ?"),
                                                                 .values = 1, .kept = true}),
                 std::invalid_argument);
}

TEST_F(CodeTablesTest, ThisWorkstationsChangeShowsAtOnce)
{
    EXPECT_EQ(CodeTables::name(m_db, Lookup::Centres, 4), QString());
    // Every way this connection writes: a statement of the rules, a
    // procedure's, a row of a window's dataset.
    exec(QStringLiteral("INSERT INTO SORUMLULUK_MERKEZI (INDEXNO, ACIKLAMA, AKTIF) VALUES (4, 'Depo', 1)"));
    EXPECT_EQ(CodeTables::name(m_db, Lookup::Centres, 4), QStringLiteral("Depo"));
    Dataset ds(m_db);
    ds.setTable(QStringLiteral("SORUMLULUK_MERKEZI"));
    ds.open();
    ASSERT_TRUE(ds.locate(QStringLiteral("INDEXNO"), 4));
    ds.edit();
    ds.setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("Şube"));
    ds.post();
    EXPECT_EQ(CodeTables::name(m_db, Lookup::Centres, 4), QStringLiteral("Şube"));
    ds.remove();
    EXPECT_EQ(CodeTables::name(m_db, Lookup::Centres, 4), QString());
}

TEST_F(CodeTablesTest, AnotherWorkstationsChangeShowsAtTheNextPageOpen)
{
    EXPECT_EQ(currency(0), QStringLiteral("TL"));
    runQuery(m_other, QStringLiteral("UPDATE KUR_BASLIK SET KURADI = 'TRY' WHERE KURNO = 0"));
    // Unchanged until a page opens: that is the read the cache saves.
    EXPECT_EQ(currency(0), QStringLiteral("TL"));
    const int counterReads = CodeTables::reads(m_db).counter;
    CodeTables::checkForChanges(m_db);
    EXPECT_EQ(CodeTables::reads(m_db).counter, counterReads + 1);
    EXPECT_EQ(currency(0), QStringLiteral("TRY"));
    // A page that opens with nothing changed reads the counter and no list.
    const int lists = listReads();
    CodeTables::checkForChanges(m_db);
    EXPECT_EQ(currency(0), QStringLiteral("TRY"));
    EXPECT_EQ(listReads(), lists);
    // Each table counts its own changes; every kept list follows them.
    EXPECT_EQ(CodeTables::name(m_db, Lookup::AccountMovementTypes, 1), QStringLiteral("Alacak"));
    runQuery(m_other, QStringLiteral("UPDATE CARI_HAREKET_TIPLERI SET KART_ADI = 'B' WHERE TIPI = 1"));
    CodeTables::checkForChanges(m_db);
    EXPECT_EQ(CodeTables::name(m_db, Lookup::AccountMovementTypes, 1), QStringLiteral("B"));
}

TEST_F(CodeTablesTest, NothingIsKeptFromInsideATransactionThatMayBeUndone)
{
    EXPECT_EQ(currency(0), QStringLiteral("TL"));
    ASSERT_TRUE(m_db.transaction());
    runQuery(m_db, QStringLiteral("UPDATE KUR_BASLIK SET KURADI = 'YTL' WHERE KURNO = 0"));
    EXPECT_EQ(currency(0), QStringLiteral("YTL")) << "the transaction sees its own change";
    ASSERT_TRUE(m_db.rollback());
    EXPECT_EQ(currency(0), QStringLiteral("TL"));
}

} // namespace
} // namespace darvo::test
