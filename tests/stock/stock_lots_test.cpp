// Lot numbers: which lots each mode lists, a new lot's proposal and checks,
// a number the stock has already, and deleting only empty lots.

#include "StockFirm.h"

#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/EngineErrors.h"
#include "stock/PartiNo.h"
#include "stock/forms/TF_Stok_PartiNo.h"
#include "support/MessageRecorder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>

namespace darvo::test {
namespace {

using stock::PartiListesi;
using stock::PartiModu;
using stock::TF_Stok_PartiNo_Listesi;
using stock::YeniParti;

// Gives each test one lot-tracked stock, S1, with a lot of five units and a lot of none, so that
// listing, choosing, deleting and issuing can each be checked against a full and an empty lot.
class StockLotTest : public StockFirm {
protected:
    void SetUp() override
    {
        StockFirm::SetUp();
        addStock(QStringLiteral("S1"));
        // S1 must require a lot: the first test expects stokPartiLotZorunlumu to say so.
        exec(QStringLiteral("UPDATE STOK SET PARTINO_TAKIP = 1 WHERE STOKKODU = 'S1'"));
        move(QStringLiteral("S1"), 1, "5", 0, 0, 2, QStringLiteral("2026-03-01T10:00:00"), "1", QStringLiteral("DOLU"));
        // BOS is written straight into the lot list with no movement behind it, so it holds
        // nothing. DOLU gets its five units from the receipt above.
        exec(QStringLiteral("INSERT INTO STOK_PARTINO_LISTESI (STOKKODU, PARTINO) VALUES ('S1', 'BOS')"));
    }
    // Walks the list's own cursor and leaves it at the end, so a caller that needs a current row
    // must place it again. The lots come back in list order, which makes the comparisons check the
    // sorting too.
    static std::vector<std::string> lots(PartiListesi& l)
    {
        std::vector<std::string> out;
        for (l.liste().first(); !l.liste().eof(); l.liste().next())
            out.push_back(l.liste().text(QStringLiteral("PARTINO")).toStdString());
        return out;
    }
};

TEST_F(StockLotTest, ReceiptsListEveryLotIssuesOnlyLotsInStock)
{
    EXPECT_TRUE(stock::stokPartiLotZorunlumu(m_db, QStringLiteral("S1")));
    // An empty stock code is answered with false, not with an error.
    EXPECT_FALSE(stock::stokPartiLotZorunlumu(m_db, QString()));
    PartiListesi giris(m_db, QStringLiteral("S1"), PartiModu::Giris);
    // BOS comes before DOLU although DOLU was booked first.
    EXPECT_EQ(lots(giris), (std::vector<std::string>{"BOS", "DOLU"}));
    EXPECT_TRUE(giris.duzenlenebilir());
    PartiListesi cikis(m_db, QStringLiteral("S1"), PartiModu::Cikis);
    EXPECT_EQ(lots(cikis), (std::vector<std::string>{"DOLU"}));
    EXPECT_FALSE(cikis.duzenlenebilir());
}

TEST_F(StockLotTest, ANewLotIsProposedCheckedAndChosenEvenWhenItExists)
{
    // The proposal sets the expiry a year after production, 2026-03-01 giving 2027-03-01, but
    // leaves the lot number empty, which engel() reports.
    const YeniParti p = YeniParti::oneri(QStringLiteral("S1"), QDate(2026, 3, 1));
    EXPECT_EQ(p.sonKullanmaTarihi, QDate(2027, 3, 1));
    EXPECT_EQ(p.engel(), QStringLiteral("Parti & Lot değeri boş bırakılamaz!"));

    QStringList warnings;
    // The sink holds a reference to the local list, so it is reset further down before the test
    // returns. Both windows write to this one list.
    setWarningSink([&](const QString& t) { warnings << t; });
    TF_Stok_PartiNo_Listesi f(m_db, QStringLiteral("S1"), PartiModu::Giris);
    // Stands in for the entry window: yeniKayit() takes the new lot from this callback, so the
    // test runs without anyone typing.
    f.sor = [](const QString& kod) -> std::optional<YeniParti> {
        YeniParti y = YeniParti::oneri(kod, QDate(2026, 3, 1));
        y.partiNo = QStringLiteral("YENİ-1");
        return y;
    };
    f.yeniKayit();
    EXPECT_EQ(f.secilen(), QStringLiteral("YENİ-1"));
    // one() joins the columns with a bar. The new lot starts at a quantity of zero, with the
    // production date and the expiry from the proposal.
    EXPECT_EQ(one(QStringLiteral("SELECT CAST(URETIM_TARIHI AS DATE), CAST(SON_KULLANIM_TARIHI AS DATE), ADET "
                                 "FROM STOK_PARTINO_LISTESI WHERE PARTINO = 'YENİ-1'")),
              "2026-03-01|2027-03-01|0.0000");

    TF_Stok_PartiNo_Listesi g(m_db, QStringLiteral("S1"), PartiModu::Giris);
    g.sor = [](const QString& kod) -> std::optional<YeniParti> {
        YeniParti y = YeniParti::oneri(kod);
        y.partiNo = QStringLiteral("DOLU");
        return y;
    };
    g.yeniKayit();
    EXPECT_EQ(g.secilen(), QStringLiteral("DOLU")) << "an existing number is chosen after the warning";
    // One warning for both windows together, so adding YENİ-1 must have passed silently.
    EXPECT_EQ(warnings.size(), 1) << "the duplicate-key warning";
    setWarningSink({});
    // Choosing the existing number must not write a second row for it.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_PARTINO_LISTESI WHERE PARTINO = 'DOLU'")), "1");
}

TEST_F(StockLotTest, OnlyEmptyLotsAreDeletedAndIssueModeHasNoButtons)
{
    MessageRecorder messages;
    TF_Stok_PartiNo_Listesi f(m_db, QStringLiteral("S1"), PartiModu::Giris);
    // kayitSil() works on the list's current row, so the cursor is placed on the lot first.
    f.liste().liste().locate(QStringLiteral("PARTINO"), QStringLiteral("DOLU"));
    f.kayitSil();
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Warning),
              QStringList{QStringLiteral("Adet Sıfır(0) olan kayıtlar silinebilir!")});
    f.liste().liste().locate(QStringLiteral("PARTINO"), QStringLiteral("BOS"));
    f.kayitSil();
    // LIST joins the remaining numbers into one text, so this one comparison shows both that DOLU
    // survived the refused deletion and that BOS is gone.
    EXPECT_EQ(one(QStringLiteral("SELECT LIST(PARTINO) FROM STOK_PARTINO_LISTESI")), "DOLU");

    TF_Stok_PartiNo_Listesi c(m_db, QStringLiteral("S1"), PartiModu::Cikis);
    // isVisibleTo answers for the state the button would have once the window is shown, so it can
    // be asked before show().
    EXPECT_FALSE(c.BtnYeni->isVisibleTo(&c));
    EXPECT_FALSE(c.BtnSil->isVisibleTo(&c));
    c.show();
    c.Grid->setFocus();
    // No row is picked first: issue mode lists DOLU alone, so Return in the grid can choose
    // nothing else.
    QTest::keyClick(c.Grid, Qt::Key_Return);
    EXPECT_EQ(c.secilen(), QStringLiteral("DOLU"));
}

// Two workstations issue the last units of one lot at the same moment: the
// first holds the lot's row until it commits; the second's line, posted as
// any document line is, must not take the lot below zero. It is refused with
// the lot's message whether it waits for the row or retries.
TEST_F(StockLotTest, TwoWorkstationsCannotIssueTheLastUnitsOfALotTwice)
{
    struct Case {
        const char* name;
        int lockTimeout;
    };
    const Case cases[] = {{"waiting for the held row", 10}, {"not waiting, retrying", 0}};
    const QString path = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes back the issue of the round before, which must return the lot to five units. In
        // the first round there is nothing to delete.
        exec(QStringLiteral("DELETE FROM STOK_HAREKET WHERE TIPI = 2"));
        ASSERT_EQ(one(QStringLiteral("SELECT CAST(ADET AS INTEGER) FROM STOK_PARTINO_LISTESI WHERE PARTINO = 'DOLU'")),
                  "5");
        // Qt keeps connections by name for the whole process, so each round gets its own pair,
        // such as -mine0 and -other0.
        const QString mineName = m_name + QStringLiteral("-mine%1").arg(n);
        const QString otherName = m_name + QStringLiteral("-other%1").arg(n);
        ++n;
        ConnectionParams p;
        p.databasePath = path;
        p.lockTimeout = c.lockTimeout;
        QSqlDatabase mine = Connection::open(mineName, p);

        // The other workstation issues all five and keeps its transaction
        // open for a while.
        std::atomic<bool> holding{false};
        // Written before holding is set, so once the main thread sees holding the insert has
        // already succeeded or failed.
        std::atomic<bool> otherPosted{false};
        // A Qt connection may be used only in the thread that created it, so this one is added,
        // used and removed here. The inner block destroys the query and the handle before
        // removeDatabase.
        std::thread other([&] {
            {
                QSqlDatabase o = QSqlDatabase::addDatabase(Connection::driverName(), otherName);
                o.setDatabaseName(path);
                o.setUserName(QStringLiteral("SYSDBA"));
                o.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
                if (o.open() && o.transaction()) {
                    QSqlQuery q(o);
                    q.prepare(QStringLiteral("INSERT INTO STOK_HAREKET (STOKKODU, BELGENO, LINEINDEX, ISLEMTURU, TIPI, "
                                             "TARIH, DEPOKODU, BIRIM, MIKTAR, FIYAT, PARTINO) "
                                             "VALUES ('S1', 'B2', 0, 2, 2, ?, 0, 0, 5, 10, 'DOLU')"));
                    q.addBindValue(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
                    otherPosted = q.exec();
                    holding = true;
                    // The row stays locked for 300 ms, long enough for the other line to be posted
                    // against the uncommitted issue.
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
                    o.commit();
                } else {
                    // Set on failure as well, or the main thread would wait forever.
                    holding = true;
                }
                o.close();
            }
            QSqlDatabase::removeDatabase(otherName);
        });
        while (!holding)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));

        QString refusal;
        {
            Dataset line(mine);
            line.setTable(QStringLiteral("STOK_HAREKET"), {QStringLiteral("INDEXNO")});
            // Matches no row: the dataset is opened just to append to it.
            line.setWhere(QStringLiteral("1 = 0"));
            line.open();
            line.append();
            line.setValue(QStringLiteral("STOKKODU"), QStringLiteral("S1"));
            line.setValue(QStringLiteral("BELGENO"), QStringLiteral("B3"));
            line.setValue(QStringLiteral("LINEINDEX"), 0);
            line.setValue(QStringLiteral("ISLEMTURU"), 2);
            line.setValue(QStringLiteral("TIPI"), 2);
            line.setValue(QStringLiteral("TARIH"), QDateTime(QDate(2026, 3, 2), QTime(9, 5)));
            line.setValue(QStringLiteral("DEPOKODU"), 0);
            line.setValue(QStringLiteral("BIRIM"), 0);
            // Three units fit the five in stock, but not after the other issue: 5 - 5 - 3 = -3.
            line.setValue(QStringLiteral("MIKTAR"), Decimal(3));
            line.setValue(QStringLiteral("FIYAT"), Decimal(10));
            line.setValue(QStringLiteral("PARTINO"), QStringLiteral("DOLU"));
            // Both exceptions are turned into text, because leaving the block with the thread
            // unjoined would end the program. If the post goes through, refusal stays empty and
            // the check below fails.
            try {
                line.post();
            } catch (const DatabaseError& e) {
                refusal = e.message();
            } catch (const SilentAbort&) {
                refusal = QStringLiteral("silent abort");
            }
        }
        // Joined before the first ASSERT, which may return from the test, and before the
        // quantities are read, so the other issue is committed by then.
        other.join();
        // Drops the last handle to the connection, which Qt wants gone before the connection is
        // removed. The dataset has already ended with its block.
        mine = QSqlDatabase();
        Connection::close(mineName);

        ASSERT_TRUE(otherPosted);
        EXPECT_TRUE(refusal.contains(QStringLiteral("Seçilen Parti - Lot Adet Sayısı EKSİ ye düşüyor !..")))
            << refusal.toStdString();
        EXPECT_EQ(one(QStringLiteral("SELECT CAST(ADET AS INTEGER) FROM STOK_PARTINO_LISTESI WHERE PARTINO = 'DOLU'")),
                  "0");
        // The refused B3 must leave no movement behind.
        EXPECT_EQ(one(QStringLiteral("SELECT LIST(BELGENO) FROM STOK_HAREKET WHERE TIPI = 2")), "B2");
        expectTotalsAreTheSums(QStringLiteral("S1"));
    }
}

} // namespace
} // namespace darvo::test
