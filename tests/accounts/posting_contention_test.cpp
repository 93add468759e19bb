// Two workstations posting to one current account at the same moment. Every
// movement of an account updates the account's one CARI_BASLIK row, so a line
// saved while another workstation's posting is still open meets that row
// held. The line must land all the same, without a warning, and the
// account's totals must stay the sums of its movements.

#include "AccountsFirm.h"

#include "accounts/GiderGelir.h"
#include "db/Connection.h"
#include "db/EngineErrors.h"
#include "document/Document.h"

#include <QDateTime>
#include <QSqlQuery>

#include <atomic>
#include <chrono>
#include <thread>

namespace darvo::test {
namespace {

class PostingContentionTest : public AccountsFirm {
protected:
    void SetUp() override
    {
        AccountsFirm::SetUp();
        setWarningSink([this](const QString& t) { warnings << t; });
        addAccount(QStringLiteral("C1"), QStringLiteral("Tedarikçi"));
        exec(QStringLiteral("INSERT INTO GIDER_BASLIK (GIDERKODU, GIDERAD) VALUES ('G001', 'Kira')"));
    }
    void TearDown() override
    {
        setWarningSink({});
        AccountsFirm::TearDown();
    }

    QString path() const { return m_dir.filePath(QStringLiteral("FIRMA.GDB")); }

    // The totals row of C1 against the sums of its movements.
    void expectTotalsAreTheSums()
    {
        EXPECT_EQ(one(QStringLiteral("SELECT TOPLAMBORC, TOPLAMALACAK, BAKIYE FROM CARI_BASLIK WHERE CARIKOD = 'C1'")),
                  one(QStringLiteral("SELECT COALESCE(SUM(BORC), 0), COALESCE(SUM(ALACAK), 0), "
                                     "COALESCE(SUM(BORC), 0) - COALESCE(SUM(ALACAK), 0) "
                                     "FROM CARI_HAREKET WHERE CARIKOD = 'C1'")));
    }

    QStringList warnings;
};

struct Contention {
    const char* name;
    bool otherCommits;  // the other workstation's posting is kept or undone
    int lockTimeout;    // how long our connection waits for a held row
};

TEST_F(PostingContentionTest, ALineSavedWhileAnotherPostingHoldsTheAccountLands)
{
    const Contention cases[] = {
        {"other commits, we wait for the row", true, 10},
        {"other rolls back, we wait for the row", false, 10},
        {"other commits, we do not wait", true, 0},
        {"other rolls back, we do not wait", false, 0},
    };
    int n = 0;
    for (const Contention& c : cases) {
        SCOPED_TRACE(c.name);
        warnings.clear();
        const QString mineName = m_name + QStringLiteral("-mine%1").arg(n);
        const QString otherName = m_name + QStringLiteral("-other%1").arg(n);
        ++n;
        ConnectionParams p;
        p.databasePath = path();
        p.lockTimeout = c.lockTimeout;
        QSqlDatabase mine = Connection::open(mineName, p);
        {
            Document doc(mine, fisTanimi(GGTur::Gider));
            doc.rights = [](const QString&, QChar) { return true; };
            doc.open();
            doc.activate(true);
            doc.header().setValue(QStringLiteral("CARIKOD"), QStringLiteral("C1"));
            doc.header().setValue(QStringLiteral("TARIH"), QDateTime(QDate(2026, 5, 4), QTime(0, 0)));
            doc.proposeNumber();
            doc.enterLines();
            const qint64 key = doc.header().value(QStringLiteral("INDEXNO")).toLongLong();

            // The other workstation posts a movement to C1 and keeps its
            // transaction open for a while: the totals row stays held.
            std::atomic<bool> holding{false};
            std::thread other([&] {
                {
                    QSqlDatabase o = QSqlDatabase::addDatabase(Connection::driverName(), otherName);
                    o.setDatabaseName(path());
                    o.setUserName(QStringLiteral("SYSDBA"));
                    o.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
                    if (o.open() && o.transaction()) {
                        QSqlQuery q(o);
                        q.prepare(QStringLiteral("INSERT INTO CARI_HAREKET (CARIKOD, TARIHSAAT, ISLEMKODU, BORC, ALACAK, TIPI) "
                                                 "VALUES ('C1', ?, 1, 40, 0, 2)"));
                        q.addBindValue(QDateTime(QDate(2026, 5, 3), QTime(10, 0)));
                        const bool posted = q.exec();
                        holding = true;
                        if (posted) {
                            std::this_thread::sleep_for(std::chrono::milliseconds(300));
                            if (c.otherCommits)
                                o.commit();
                            else
                                o.rollback();
                        } else {
                            o.rollback();
                        }
                    } else {
                        holding = true;
                    }
                    o.close();
                }
                QSqlDatabase::removeDatabase(otherName);
            });
            while (!holding)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            try {
                doc.lines().setValue(QStringLiteral("GIDERKODU"), QStringLiteral("G001"));
                doc.lines().setValue(QStringLiteral("TUTARI"), Decimal(125));
                doc.lines().post();
            } catch (const SilentAbort&) {
                ADD_FAILURE() << "the line was refused";
            }
            other.join();

            EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(doc.lines().state(), Dataset::State::Browse);
            EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*), SUM(TUTARI) FROM GIDER_BORDRO_HAREKET WHERE LINEINDEX = ?"), {key}),
                      "1|125.00");
            EXPECT_EQ(doc.header().decimal(QStringLiteral("TOPLAMTUTAR")), Decimal(125));
            EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CARI_HAREKET WHERE CARIKOD = 'C1' AND BORC = 40")),
                      c.otherCommits ? "1" : "0");
            expectTotalsAreTheSums();
            // Next case starts from a clean account.
            exec(QStringLiteral("DELETE FROM GIDER_BORDRO WHERE INDEXNO = ?"), {key});
            exec(QStringLiteral("DELETE FROM CARI_HAREKET WHERE CARIKOD = 'C1' AND ISLEMKODU = 1"));
            expectTotalsAreTheSums();
        }
        mine = QSqlDatabase();
        Connection::close(mineName);
    }
}

} // namespace
} // namespace darvo::test
