// The RAII transaction: work is kept only by commit(), a dataset's post
// inside it stays in it, and a second one on the same connection is refused.

#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/Errors.h"
#include "db/Transaction.h"

#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace darvo;
using darvo::test::TestDatabase;

namespace {

class TransactionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.exec(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, AD VARCHAR(20))"));
    }
    int rows() const { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(); }
    void postRow(int id)
    {
        Dataset ds(db.db());
        ds.setTable(QStringLiteral("T"));
        ds.open();
        ds.append();
        ds.setValue(QStringLiteral("ID"), id);
        ds.setValue(QStringLiteral("AD"), QStringLiteral("satır"));
        ds.post();
    }
    TestDatabase db;
};

TEST_F(TransactionTest, WorkStaysOnlyWhenCommitted)
{
    // Each case posts a row through a dataset and a second one by a plain
    // statement, then leaves the scope the way the case says.
    enum class End { Commit, Return, Throw };
    const struct {
        End end;
        int kept;
    } cases[] = {{End::Commit, 2}, {End::Return, 0}, {End::Throw, 0}};
    int id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.end));
        const int before = rows();
        try {
            Transaction tr(db.db());
            postRow(++id);
            db.exec(QStringLiteral("INSERT INTO T (ID) VALUES (?)"), {++id});
            // Another connection does not see the work before the commit.
            QSqlDatabase other = db.openSecond(QStringLiteral("o%1").arg(id));
            QSqlQuery q = runQuery(other, QStringLiteral("SELECT COUNT(*) FROM T"));
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toInt(), before);
            if (c.end == End::Throw)
                throw std::runtime_error("refused");
            if (c.end == End::Commit) {
                tr.commit();
                EXPECT_TRUE(tr.committed());
            }
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(rows(), before + c.kept);
    }
}

TEST_F(TransactionTest, ASecondOneOnTheSameConnectionIsRefused)
{
    Transaction tr(db.db());
    EXPECT_THROW(Transaction{db.db()}, DatabaseError);
    db.exec(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
    tr.commit();
    EXPECT_EQ(rows(), 1);
    // After the commit the connection takes a new one.
    EXPECT_NO_THROW(Transaction{db.db()});
}

} // namespace
