// A workstation killed with `kill -9` in the middle of saving slips: what
// it had committed is there, what it had not is not, the database is sound
// with every total equal to the sum of its movements, a slip left without
// its line goes at the next start, and no slip number is skipped.

#include "db/Connection.h"
#include "document/Document.h"

#include "support/FirmFolder.h"
#include "support/LedgerChecks.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/types.h>

using namespace darvo;
using darvo::test::FirmFolder;

namespace {

int scalarInt(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q = runQuery(db, sql);
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace

TEST(CrashWhileSaving, AKilledWorkstationLeavesASoundLedger)
{
    FirmFolder folder;
    const QString path = folder.firmPath();
    ConnectionParams p;
    p.databasePath = path;
    test::addSlipWorkerCards(path);

    // Killed at different points: after a few slips, with a random delay so
    // the signal lands anywhere in the next save.
    int savedBefore = 0;
    for (const int killAfter : {3, 11, 24}) {
        QProcess worker;
        worker.setProcessChannelMode(QProcess::SeparateChannels);
        worker.start(QStringLiteral(DARVO_SLIP_WORKER),
                     {QStringLiteral("-"), path, QStringLiteral("SYSDBA"), QString(), QStringLiteral("C1"), QStringLiteral("K001"),
                      QStringLiteral("100000"), QString::number(killAfter)});
        ASSERT_TRUE(worker.waitForStarted(20000));
        int posted = 0;
        QByteArray pending;
        while (posted < killAfter && worker.state() == QProcess::Running) {
            worker.waitForReadyRead(1000);
            pending += worker.readAllStandardOutput();
            posted = int(pending.count("POSTED"));
        }
        ASSERT_GE(posted, killAfter) << worker.readAllStandardError().toStdString();
        QThread::usleep(QRandomGenerator::global()->bounded(30000));
        ASSERT_EQ(::kill(pid_t(worker.processId()), SIGKILL), 0);
        ASSERT_TRUE(worker.waitForFinished(20000));
        EXPECT_EQ(worker.exitStatus(), QProcess::CrashExit);
        pending += worker.readAllStandardOutput();
        posted = int(pending.count("POSTED"));

        const QString gecerlilik = test::gfixFullValidation(path);
        EXPECT_EQ(gecerlilik, QString()) << "after kill at " << killAfter << ": " << gecerlilik.toStdString();
        {
            const QSqlDatabase db = Connection::open(QStringLiteral("crash-check"), p);
            EXPECT_EQ(test::totalsAgainstMovements(db), QStringList()) << "after kill at " << killAfter;
            // Every slip it reported is there; at most the one under way besides.
            const int slips = scalarInt(db, QStringLiteral("SELECT COUNT(*) FROM GIDER_BORDRO WHERE TOPLAMTUTAR > 0"));
            EXPECT_GE(slips - savedBefore, posted) << killAfter;
            EXPECT_LE(slips - savedBefore, posted + 1) << killAfter;
            EXPECT_EQ(scalarInt(db, QStringLiteral("SELECT COUNT(*) FROM CARI_HAREKET WHERE CARIKOD = 'C1' AND ISLEMKODU = 14")),
                      slips);
            savedBefore = scalarInt(db, QStringLiteral("SELECT COUNT(*) FROM GIDER_BORDRO WHERE TOPLAMTUTAR > 0"));
            // A slip the kill caught before its line is gone after the
            // next start's clean-up, and every slip with its line stays.
            Document::removeEmptyNewSlips(db, Document::LeftBy::GoneAttachments);
            EXPECT_EQ(scalarInt(db, QStringLiteral("SELECT COUNT(*) FROM GIDER_BORDRO B WHERE NOT EXISTS "
                                                   "(SELECT 1 FROM GIDER_BORDRO_HAREKET H WHERE H.LINEINDEX = B.INDEXNO)")),
                      0)
                << killAfter;
            EXPECT_EQ(scalarInt(db, QStringLiteral("SELECT COUNT(*) FROM GIDER_BORDRO")), savedBefore) << killAfter;
        }
        Connection::close(QStringLiteral("crash-check"));
    }
}

// The cheque operation slips take their numbers when they are saved, as the
// other slips do: a save the kill caught leaves no number skipped, whether
// its header was committed (then removed at the next start, or kept empty)
// or not.
TEST(CrashWhileSaving, AKilledChequeSlipLeavesNoSkippedNumber)
{
    FirmFolder folder;
    const QString path = folder.firmPath();
    ConnectionParams p;
    p.databasePath = path;
    {
        const QSqlDatabase db = Connection::open(QStringLiteral("crash-setup"), p);
        runQuery(db, QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('C1', 'Hedef')"));
        runQuery(db, QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI, AKTIF) VALUES ('KS1', 'Merkez', 0, 0, 1)"));
        runQuery(db, QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI, AKTIF) VALUES ('PC1', 'Çekler', 1, 0, 1)"));
        for (int i = 1; i <= 200; ++i)
            runQuery(db, QStringLiteral("INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKNO, TUTAR, VADE, ALINANKISI, KASA) "
                                        "VALUES (0, ?, ?, '2026-06-01', 'C1', 'PC1')"),
                     {QStringLiteral("N-%1").arg(i), 10 + i});
    }
    Connection::close(QStringLiteral("crash-setup"));

    for (const int killAfter : {2, 7, 15}) {
        QProcess worker;
        worker.setProcessChannelMode(QProcess::SeparateChannels);
        worker.start(QStringLiteral(DARVO_SLIP_WORKER),
                     {QStringLiteral("-"), path, QStringLiteral("SYSDBA"), QString(), QStringLiteral("C1"),
                      QStringLiteral("KS1"), QStringLiteral("150"), QString::number(killAfter), QStringLiteral("cek")});
        ASSERT_TRUE(worker.waitForStarted(20000));
        QByteArray pending;
        while (pending.count("POSTED") < killAfter && worker.state() == QProcess::Running) {
            worker.waitForReadyRead(1000);
            pending += worker.readAllStandardOutput();
        }
        ASSERT_GE(pending.count("POSTED"), killAfter) << worker.readAllStandardError().toStdString();
        QThread::usleep(QRandomGenerator::global()->bounded(30000));
        ASSERT_EQ(::kill(pid_t(worker.processId()), SIGKILL), 0);
        ASSERT_TRUE(worker.waitForFinished(20000));

        EXPECT_EQ(test::gfixFullValidation(path), QString()) << "after kill at " << killAfter;
        {
            const QSqlDatabase db = Connection::open(QStringLiteral("crash-check"), p);
            Document::removeEmptyNewSlips(db, Document::LeftBy::GoneAttachments);
            EXPECT_EQ(scalarInt(db, QStringLiteral("SELECT MAX(DOSYANO) - COUNT(*) FROM CEKSENET_ISLEMLERI")), 0)
                << "numbers skipped after kill at " << killAfter;
            EXPECT_EQ(scalarInt(db, QStringLiteral("SELECT COUNT(*) FROM CEKLER_ALINAN WHERE CEKDURUMU = 2")),
                      scalarInt(db, QStringLiteral("SELECT COUNT(*) FROM CEKSENET_ISLEMLERI_HAREKET")))
                << killAfter;
            EXPECT_EQ(test::totalsAgainstMovements(db), QStringList()) << "after kill at " << killAfter;
            EXPECT_EQ(test::riskAgainstItems(db), QStringList()) << "after kill at " << killAfter;
        }
        Connection::close(QStringLiteral("crash-check"));
    }
}
