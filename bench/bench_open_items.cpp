// The open-items collection analysis (summed per account) over 1,000,000
// movements of 10,000 accounts, against a bare read of the movements the
// analysis walks.
//
// Each account has a hundred movements three days apart: two invoices of
// 100 and a collection slip in turn (none of them closed, so each invoice
// read is looked up among the closed ones). Nine accounts in ten pay 195 a time and owe 265
// at the end, which the newest four movements make up; every tenth pays 215
// and is owed money, so the analysis leaves it out. The bare side reads the
// debtors and, through the account's index, their movements of those last
// days (the rows the walk reads), as a hand-written program would.
//
// The fill writes the movements with their triggers off and the card totals
// once per account through the database's own routine, forced writes off.
// DARVO_BENCH_ACCOUNTS and DARVO_BENCH_PER_ACCOUNT make smaller runs;
// DARVO_BENCH_ROUNDS sets the rounds.

#include "BenchSupport.h"

#include "accounts/AcikKalemler.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>

#include <cstdio>

using namespace darvo;
using bench::must;

namespace {

const int kAccounts = bench::envOr("DARVO_BENCH_ACCOUNTS", 10000);
const int kPerAccount = bench::envOr("DARVO_BENCH_PER_ACCOUNT", 100);
const int kRounds = bench::envOr("DARVO_BENCH_ROUNDS", 7);
constexpr int kBatch = 100000;
const QDateTime kStart(QDate(2024, 1, 1), QTime(10, 0));

struct Firm : bench::BenchFirm {
    Firm() : BenchFirm(QStringLiteral("bench-open-items")) { fill(); }

    void fill()
    {
        QSqlDatabase d = db();
        QElapsedTimer t;
        t.start();
        d.transaction();
        QSqlQuery a(d);
        must(a, a.prepare(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, ISTEL) VALUES (?, ?, ?)")));
        for (int i = 0; i < kAccounts; ++i) {
            a.addBindValue(QStringLiteral("120.%1").arg(i + 1, 5, 10, QLatin1Char('0')));
            a.addBindValue(QStringLiteral("Işık Ticaret %1").arg(i));
            a.addBindValue(QStringLiteral("0212 %1").arg(i));
            must(a, a.exec());
        }
        d.commit();

        bench::setTriggers(d, {QStringLiteral("CARI_HAREKET")}, false);
        const int accountsPerBatch = std::max(1, kBatch / std::max(1, kPerAccount));
        for (int i = 1; i <= kAccounts; i += accountsPerBatch) {
            d.transaction();
            bench::run(d, QStringLiteral(
                              "INSERT INTO CARI_HAREKET (INDEXNO, CARIKOD, DOSYANO, TARIHSAAT, ISLEMKODU, ISLEMNO, TIPI, BORC, "
                              "ALACAK) SELECT NEXT VALUE FOR CARIHAREKET, C.CARIKOD, 'D' || C.INDEXNO || '.' || N.J, "
                              "DATEADD(N.J * 3 DAY TO CAST(? AS TIMESTAMP)), IIF(MOD(N.J, 3) = 2, 4, 1), C.INDEXNO * 1000 + N.J, "
                              "IIF(MOD(N.J, 3) = 2, 1, 2), IIF(MOD(N.J, 3) = 2, 0, 100), "
                              "IIF(MOD(N.J, 3) = 2, IIF(MOD(C.INDEXNO, 10) = 0, 215, 195), 0) "
                              "FROM CARI_BASLIK C CROSS JOIN (SELECT FIRST (?) ROW_NUMBER() OVER () - 1 AS J "
                              "FROM RDB$TYPES) N WHERE C.CARIKOD >= ? AND C.CARIKOD < ?"),
                       {kStart, kPerAccount, QStringLiteral("120.%1").arg(i, 5, 10, QLatin1Char('0')),
                        i + accountsPerBatch > kAccounts
                            ? QStringLiteral("120.Z")
                            : QStringLiteral("120.%1").arg(i + accountsPerBatch, 5, 10, QLatin1Char('0'))});
            d.commit();
        }
        bench::setTriggers(d, {QStringLiteral("CARI_HAREKET")}, true);
        d.transaction();
        bench::ddl(d, QStringLiteral("EXECUTE BLOCK AS DECLARE K VARCHAR(17); DECLARE TB NUMERIC(18, 2); "
                                     "DECLARE TA NUMERIC(18, 2); DECLARE N INTEGER; BEGIN "
                                     "FOR SELECT CARIKOD, SUM(BORC), SUM(ALACAK), COUNT(*) FROM CARI_HAREKET "
                                     "GROUP BY CARIKOD INTO :K, :TB, :TA, :N DO "
                                     "EXECUTE PROCEDURE CARI_TOPLAM_YAZ (:K, :TB, :TA, :N); END"));
        d.commit();
        bench::renewStatistics(d);
        QSqlQuery count(d);
        must(count, count.exec(QStringLiteral("SELECT COUNT(*) FROM CARI_HAREKET")));
        count.next();
        std::printf("filled %d accounts and %lld movements in %.0f ms\n", kAccounts, count.value(0).toLongLong(),
                    double(t.nsecsElapsed()) / 1e6);
        std::fflush(stdout);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Firm firm;
    const QSqlDatabase d = firm.db();

    AcikKalemKriteri k;
    k.cari.durum = CariListeKriteri::Durum::Hepsi;
    k.cari.bakiyeUstu = QStringLiteral("1");
    k.bugun = kStart.date().addDays(3 * kPerAccount);
    // The walk reads each debtor's last four movements.
    const QDateTime son = kStart.addDays(3 * qint64(kPerAccount - 4));
    int bareRows = 0;
    int reportRows = 0;
    const bench::Paired p = bench::paired(
        d, kRounds,
        [&] {
            bareRows = bench::readAll(d,
                                      QStringLiteral("SELECT C.CARIKOD, C.ADISOYADI, C.ISTEL, C.ISTEL_2, H.BORC, "
                                                     "H.DOSYANO, H.TARIHSAAT, H.VADE FROM CARI_BASLIK C "
                                                     "JOIN CARI_HAREKET H ON H.CARIKOD = C.CARIKOD AND H.TARIHSAAT >= ? "
                                                     "WHERE C.BAKIYE > 1 ORDER BY C.CARIKOD"),
                                      {son});
        },
        [&] { reportRows = acikKalemRaporu(d, AcikKalemRaporu::Tahsilat, k).main.source->rowCount(); });
    std::printf("rows: bare %d movements, report %d accounts\n", bareRows, reportRows);
    bench::report("open items, summed (kind 8)", p);
    return reportRows > 0 ? 0 : 1;
}
