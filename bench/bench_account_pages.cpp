// The current-account card's movement page on an account with 100,000
// movements among 1,000,000 of 100,000 accounts, and the account list over
// those accounts. Each figure runs the page's path in turns with the bare
// query a hand-written program would send for the same rows:
//   - the card's first rows: the grid's first window with its running
//     balances and the totals under it, against a bare FIRST 200 on the same
//     index and the card's stored totals;
//   - totals under a filter against the bare aggregate of the same rows;
//   - a filter change (grid and totals) and the account list under a filter.
// Scrolling, Ctrl+End, locating and a print's read of every row follow as
// plain timings.
//
// The fill writes the movements with their triggers off and the card totals
// once per account through the database's own routine, forced writes off,
// one transaction per batch. DARVO_BENCH_ACCOUNT_MOVEMENTS (the card's
// account), DARVO_BENCH_MOVEMENTS (all) and DARVO_BENCH_ACCOUNTS make smaller
// runs; DARVO_BENCH_ROUNDS sets the rounds of each figure. The program
// returns 1 when a figure with a goal is over it.

#include "BenchSupport.h"

#include "accounts/CariHareketleri.h"
#include "accounts/CariListesi.h"
#include "app/Areas.h"
#include "db/Dataset.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <utility>

using namespace darvo;
using bench::must;
using bench::readAll;

namespace {

const int kMovements = bench::envOr("DARVO_BENCH_ACCOUNT_MOVEMENTS", 100000);
const int kAllMovements = bench::envOr("DARVO_BENCH_MOVEMENTS", 1000000);
const int kAccounts = bench::envOr("DARVO_BENCH_ACCOUNTS", 100000);
const int kRounds = bench::envOr("DARVO_BENCH_ROUNDS", 9);
constexpr int kBatch = 10000;
const QString kAccount = QStringLiteral("120.00001");
// An account with little history: 1,000 movements a quarter of an hour
// apart, the last 600 in the month the filtered figures read.
const QString kSmallAccount = QStringLiteral("120.00002");
constexpr int kSmallMovements = 1000;

// The card's account: every kind, type, return flag and centre in turn, a
// quarter of an hour apart, from 2020 on.
const char* const kAccountProcedure = R"(
CREATE PROCEDURE BENCH_KART_HAREKETLERI (CARI VARCHAR(17), ILK INTEGER, SON INTEGER, BASLANGIC TIMESTAMP)
AS
  DECLARE I INTEGER;
  DECLARE KOD INTEGER;
BEGIN
  I = ILK;
  WHILE (I < SON) DO
  BEGIN
    KOD = MOD(I, 13);
    INSERT INTO CARI_HAREKET (INDEXNO, CARIKOD, DOSYANO, TARIHSAAT, ISLEMKODU, TIPI, ISLEMTURU, IADE, S_MERKEZI,
                              BORC, ALACAK)
    VALUES (NEXT VALUE FOR CARIHAREKET, :CARI, 'B' || :I, DATEADD(:I * 15 MINUTE TO :BASLANGIC), :KOD,
            IIF(MOD(:KOD, 2) = 1, 2, 1), MOD(:I, 5), IIF(MOD(:I, 17) = 0, 1, 0), MOD(:I, 3),
            IIF(MOD(:KOD, 2) = 1, 10 + MOD(:I, 900) + MOD(:I, 100) / 100.00, 0),
            IIF(MOD(:KOD, 2) = 1, 0, 5.25 + MOD(:I, 700)));
    I = I + 1;
  END
END)";

struct Firm : bench::BenchFirm {
    Firm() : BenchFirm(QStringLiteral("bench-account-pages")) { fill(); }

    void fill()
    {
        QSqlDatabase d = db();
        QElapsedTimer t;
        t.start();
        QSqlQuery a(d);
        for (int i = 0; i < kAccounts; ++i) {
            if (i % kBatch == 0) {
                if (i > 0)
                    d.commit();
                d.transaction();
                a = QSqlQuery(d);
                must(a, a.prepare(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, ISILGOS, RISK, "
                                                 "SOZ_BIT_TAR, KOD1) VALUES (?, ?, ?, ?, ?, ?)")));
            }
            a.addBindValue(QStringLiteral("120.%1").arg(i + 1, 5, 10, QLatin1Char('0')));
            a.addBindValue(QStringLiteral("Işık Ticaret %1").arg(i));
            a.addBindValue(i % 3 == 0 ? QStringLiteral("İZMİR") : QStringLiteral("ANKARA"));
            a.addBindValue(i % 50);
            a.addBindValue(QDateTime(QDate(2026, 1, 1).addDays(i % 700), QTime(0, 0)));
            a.addBindValue(i % 4 == 0 ? QStringLiteral("BAYI") : QStringLiteral("PERAKENDE"));
            must(a, a.exec());
        }
        d.commit();

        bench::ddl(d, QString::fromLatin1(kAccountProcedure));
        bench::setTriggers(d, {QStringLiteral("CARI_HAREKET")}, false);
        const QDateTime start(QDate(2020, 1, 1), QTime(8, 0));
        for (int i = 0; i < kMovements; i += kBatch) {
            d.transaction();
            bench::run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_KART_HAREKETLERI (?, ?, ?, ?)"),
                       {kAccount, i, std::min(kMovements, i + kBatch), start});
            d.commit();
        }
        d.transaction();
        bench::run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_KART_HAREKETLERI (?, ?, ?, ?)"),
                   {kSmallAccount, 0, kSmallMovements,
                    QDateTime(QDate(2021, 3, 1), QTime(0, 0)).addSecs(-400 * 15 * 60)});
        d.commit();
        // The rest of the movements spread over the other accounts, a few
        // each, a month apart.
        const int others = std::max(0, kAllMovements - kMovements);
        const int perAccount = kAccounts > 1 ? others / (kAccounts - 1) : 0;
        const int accountsPerBatch = std::max(1, kBatch / std::max(1, perAccount));
        for (int i = 2; perAccount > 0 && i <= kAccounts; i += accountsPerBatch) {
            d.transaction();
            bench::run(d, QStringLiteral(
                              "INSERT INTO CARI_HAREKET (INDEXNO, CARIKOD, DOSYANO, TARIHSAAT, ISLEMKODU, TIPI, BORC, ALACAK) "
                              "SELECT NEXT VALUE FOR CARIHAREKET, C.CARIKOD, 'D' || C.INDEXNO || '.' || N.J, "
                              "DATEADD(N.J * 30 DAY TO CAST(? AS TIMESTAMP)), IIF(MOD(N.J, 3) = 2, 4, 1), "
                              "IIF(MOD(N.J, 3) = 2, 1, 2), IIF(MOD(N.J, 3) = 2, 0, 100 + MOD(C.INDEXNO, 900)), "
                              "IIF(MOD(N.J, 3) = 2, 50 + MOD(C.INDEXNO, 300), 0) "
                              "FROM CARI_BASLIK C CROSS JOIN (SELECT FIRST (?) ROW_NUMBER() OVER () - 1 AS J "
                              "FROM RDB$TYPES) N WHERE C.CARIKOD >= ? AND C.CARIKOD < ?"),
                       {start, perAccount,
                        QStringLiteral("120.%1").arg(i, 5, 10, QLatin1Char('0')),
                        i + accountsPerBatch > kAccounts
                            ? QStringLiteral("120.Z")
                            : QStringLiteral("120.%1").arg(i + accountsPerBatch, 5, 10, QLatin1Char('0'))});
            d.commit();
        }
        bench::setTriggers(d, {QStringLiteral("CARI_HAREKET")}, true);
        // The cards' totals and counts once, through the database's own routine.
        d.transaction();
        bench::ddl(d, QStringLiteral("EXECUTE BLOCK AS DECLARE K VARCHAR(17); DECLARE TB NUMERIC(18, 2); "
                                     "DECLARE TA NUMERIC(18, 2); DECLARE N INTEGER; BEGIN "
                                     "FOR SELECT CARIKOD, SUM(BORC), SUM(ALACAK), COUNT(*) FROM CARI_HAREKET "
                                     "GROUP BY CARIKOD INTO :K, :TB, :TA, :N DO "
                                     "EXECUTE PROCEDURE CARI_TOPLAM_YAZ (:K, :TB, :TA, :N); END"));
        bench::ddl(d, QStringLiteral("EXECUTE PROCEDURE CARI_AY_TOPLAMLARI_YAZ ('')"));
        d.commit();
        bench::renewStatistics(d);
        QSqlQuery count(d);
        must(count, count.exec(QStringLiteral("SELECT COUNT(*) FROM CARI_HAREKET")));
        count.next();
        std::printf("filled %d accounts and %lld movements (%d on %s) in %.0f ms\n", kAccounts,
                    count.value(0).toLongLong(), kMovements, qPrintable(kAccount), double(t.nsecsElapsed()) / 1e6);
        std::fflush(stdout);
    }
};

Firm& firm()
{
    static Firm f;
    return f;
}

CariHareketKriteri varsayilan()
{
    return CariHareketKriteri::varsayilan(QDate(2026, 6, 30), true);
}

// Ctrl+End on the opened page: the last window, its edge balance summed.
void BM_MovementGridEnd(benchmark::State& state)
{
    Dataset ds(firm().db());
    const CariHareketKriteri k = varsayilan();
    for (auto _ : state) {
        state.PauseTiming();
        CariHareketleri::ac(ds, CariHareketSekmesi::Genel, kAccount, k);
        state.ResumeTiming();
        ds.last();
    }
    state.counters["rows"] = ds.recordCount();
}

// Scrolling on: the next window, carried on from the last row read.
void BM_MovementGridNextWindow(benchmark::State& state)
{
    Dataset ds(firm().db());
    const CariHareketKriteri k = varsayilan();
    for (auto _ : state) {
        state.PauseTiming();
        CariHareketleri::ac(ds, CariHareketSekmesi::Genel, kAccount, k);
        ds.setRecNo(ds.recordCount() - 1);
        state.ResumeTiming();
        ds.next();
    }
    state.counters["rows"] = ds.recordCount();
}

// Locating a row in the middle of the history, not read yet.
void BM_MovementGridLocate(benchmark::State& state)
{
    Dataset ds(firm().db());
    const CariHareketKriteri k = varsayilan();
    const QString belge = QStringLiteral("B%1").arg(kMovements / 2);
    for (auto _ : state) {
        state.PauseTiming();
        CariHareketleri::ac(ds, CariHareketSekmesi::Genel, kAccount, k);
        state.ResumeTiming();
        if (!ds.locate(QStringLiteral("DOSYANO"), belge))
            state.SkipWithError("row not found");
    }
}

// Every row at once, as a print reads them.
void BM_MovementGridAllRows(benchmark::State& state)
{
    Dataset ds(firm().db());
    const CariHareketKriteri k = varsayilan();
    for (auto _ : state)
        CariHareketleri::ac(ds, CariHareketSekmesi::Genel, kAccount, k, 0);
    state.counters["rows"] = ds.recordCount();
}

const QString kBareWindow = QStringLiteral(
    "SELECT FIRST 200 H.* FROM CARI_HAREKET H WHERE H.CARIKOD = ? ORDER BY H.CARIKOD, H.TARIHSAAT, H.DOSYANO, H.INDEXNO");
const QString kBareCardTotals =
    QStringLiteral("SELECT TOPLAMBORC, TOPLAMALACAK, HAREKET_SAYISI FROM CARI_BASLIK WHERE CARIKOD = ?");

// One month of invoices, and invoices over the whole history.
CariHareketKriteri faturalar(bool birAy)
{
    CariHareketKriteri k = varsayilan();
    if (birAy) {
        k.tarihSiniri = true;
        k.baslangic = QDate(2021, 3, 1);
        k.bitis = QDate(2021, 3, 31);
    }
    k.turler.fill(false);
    k.turler[CariHareketKriteri::Fatura] = true;
    return k;
}

QString bareFiltered(bool birAy, const QString& select)
{
    return select + QStringLiteral(" FROM CARI_HAREKET H WHERE H.CARIKOD = ?")
           + (birAy ? QStringLiteral(" AND H.TARIHSAAT >= ? AND H.TARIHSAAT < ?") : QString())
           + QStringLiteral(" AND H.ISLEMKODU IN (1, 2)");
}

QVariantList filteredValues(bool birAy, const QString& account = kAccount)
{
    if (!birAy)
        return {account};
    return {account, QDateTime(QDate(2021, 3, 1), QTime(0, 0)), QDateTime(QDate(2021, 4, 1), QTime(0, 0))};
}

bool pairedFigures()
{
    QSqlDatabase d = firm().db();
    bool ok = true;
    const CariHareketKriteri k = varsayilan();
    Dataset ds(d);
    auto bareFirstRows = [&] {
        readAll(d, kBareWindow, {kAccount});
        readAll(d, kBareCardTotals, {kAccount});
    };
    ok &= bench::report("card first rows (window + totals)",
                        bench::paired(d, kRounds, bareFirstRows,
                                      [&] {
                                          CariHareketleri::ac(ds, CariHareketSekmesi::Genel, kAccount, k);
                                          CariHareketleri::toplam(d, CariHareketSekmesi::Genel, kAccount, k);
                                      }),
                        2.0);
    // The share of the grid's names: the first window's statement alone,
    // against the page's own read of it with the four code names (kind,
    // type, payment form, centre) taken from the session's code tables,
    // after the one read of their change counter a page open makes.
    {
        const QString sql = CariHareketleri::gridSql(CariHareketSekmesi::Genel,
                                                     CariHareketleri::kosul(k, CariHareketSekmesi::Genel));
        auto pencere = [&](Dataset& p) {
            p.close();
            p.setReadOnly(true);
            p.setSql(sql);
            p.setParam(QStringLiteral("PENCERE"), CariHareketleri::kPencere);
            p.setParam(QStringLiteral("CARIKOD"), kAccount);
            for (const char* ad : {"BASLANGIC", "BITIS", "KT"})
                p.setParam(QLatin1String(ad), QVariant(QMetaType::fromType<QDateTime>()));
            p.setParam(QStringLiteral("KI"), QVariant(QMetaType::fromType<qlonglong>()));
            p.setParam(QStringLiteral("KD"), QVariant(QMetaType::fromType<QString>()));
            p.setParam(QStringLiteral("SINIR"), QVariant(QMetaType::fromType<QString>()));
            p.setParam(QStringLiteral("KODLAR"), QVariant(QMetaType::fromType<qlonglong>()));
            p.setParam(QStringLiteral("GERI"), 0);
            p.setParam(QStringLiteral("DAHIL"), 0);
            p.open();
        };
        Dataset isimli(d), isimsiz(d);
        bench::report("  grid statement alone / the page's window with its names",
                      bench::paired(d, kRounds, [&] { pencere(isimsiz); },
                                    [&] { CariHareketleri::ac(isimli, CariHareketSekmesi::Genel, kAccount, k); }));
        std::printf("  (rows %d / %d, centre of the first row \"%s\")\n", isimli.recordCount(), isimsiz.recordCount(),
                    qPrintable(isimli.text("MERKEZ_ADI")));
    }
    // What the page read before it took the card's totals: the window and a
    // count and sums over every row of the account.
    bench::report("  the same with the rows' aggregate",
                  bench::paired(d, kRounds, bareFirstRows,
                                [&] {
                                    CariHareketleri::ac(ds, CariHareketSekmesi::Genel, kAccount, k);
                                    readAll(d, QStringLiteral("SELECT COUNT(*), SUM(H.BORC), SUM(H.ALACAK) "
                                                              "FROM CARI_HAREKET H WHERE H.CARIKOD = ?"), {kAccount});
                                }));
    for (const bool birAy : {true, false}) {
        const CariHareketKriteri f = faturalar(birAy);
        ok &= bench::report(birAy ? "filtered totals: a month of invoices" : "filtered totals: every invoice",
                            bench::paired(d, kRounds,
                                          [&] {
                                              readAll(d, bareFiltered(birAy, QStringLiteral(
                                                                                 "SELECT COUNT(*), SUM(H.BORC), SUM(H.ALACAK)")),
                                                      filteredValues(birAy));
                                          },
                                          [&] { CariHareketleri::toplam(d, CariHareketSekmesi::Genel, kAccount, f); }),
                            1.5);
        bench::report(birAy ? "filter change: a month of invoices" : "filter change: every invoice",
                      bench::paired(d, kRounds,
                                    [&] {
                                        readAll(d, bareFiltered(birAy, QStringLiteral("SELECT FIRST 200 H.*"))
                                                       + QStringLiteral(" ORDER BY H.CARIKOD, H.TARIHSAAT, H.DOSYANO, H.INDEXNO"),
                                                filteredValues(birAy));
                                        readAll(d, bareFiltered(birAy, QStringLiteral(
                                                                           "SELECT COUNT(*), SUM(H.BORC), SUM(H.ALACAK)")),
                                                filteredValues(birAy));
                                    },
                                    [&] {
                                        CariHareketleri::ac(ds, CariHareketSekmesi::Genel, kAccount, f);
                                        CariHareketleri::toplam(d, CariHareketSekmesi::Genel, kAccount, f);
                                    }));
    }
    // A month of invoices on the grid with its running balances, with little
    // and with much history: the page's first window and totals against
    // the bare window of the same rows and their aggregate (a bare window
    // has no balances; the project's opening balance is the price of them).
    for (const auto& [hesap, ad] : {std::pair{kSmallAccount, "a month of invoices, 1,000 rows"},
                                    std::pair{kAccount, "a month of invoices, 100,000 rows"}}) {
        const CariHareketKriteri f = faturalar(true);
        ok &= bench::report(ad,
                            bench::paired(d, kRounds,
                                          [&, hesap = hesap] {
                                              readAll(d, bareFiltered(true, QStringLiteral("SELECT FIRST 200 H.*"))
                                                             + QStringLiteral(" ORDER BY H.CARIKOD, H.TARIHSAAT, "
                                                                              "H.DOSYANO, H.INDEXNO"),
                                                      filteredValues(true, hesap));
                                              readAll(d, bareFiltered(true, QStringLiteral(
                                                                                "SELECT COUNT(*), SUM(H.BORC), SUM(H.ALACAK)")),
                                                      filteredValues(true, hesap));
                                          },
                                          [&, hesap = hesap] {
                                              CariHareketleri::ac(ds, CariHareketSekmesi::Genel, hesap, f);
                                              CariHareketleri::toplam(d, CariHareketSekmesi::Genel, hesap, f);
                                          }),
                            2.0);
        std::printf("  (rows %d)\n", ds.recordCount());
    }
    // The account list filtered to one special code and a code prefix, with
    // its totals: the list's first window in its order (the columns the grid
    // reads) and the totals over every card of the filter.
    CariListeKriteri lk;
    lk.ozelKod[0] = QStringLiteral("BAYI");
    lk.kod = QStringLiteral("120.0");
    Dataset liste(d);
    const QString bareList = QStringLiteral("SELECT %1 FROM CARI_BASLIK WHERE KOD1 = ? AND ARA_KOD STARTING WITH ? "
                                            "AND AKTIF = 1");
    ok &= bench::report("account list: special code and code prefix",
                  bench::paired(d, kRounds,
                                [&] {
                                    readAll(d, bareList.arg(QStringLiteral(
                                                   "FIRST 200 INDEXNO, CARIKOD, ADISOYADI, MUHATAPADI, ISTEL, EVTEL, MOBIL, "
                                                   "ISTEL_2, EVTEL2, ISFAX, ISFAX2, ISILGOS, RISK, BAKIYE, ORTGUN, "
                                                   "BORC_ORTGUN, BORC_ORTVADE, SOZ_TUTAR, SOZ_BAS_TAR, SOZ_BIT_TAR, "
                                                   "SOZLESME_DURUM, TOPLAMBORC, TOPLAMALACAK")) + QStringLiteral(" ORDER BY BAKIYE, CARIKOD"),
                                            {lk.ozelKod[0], lk.kod});
                                    readAll(d, bareList.arg(QStringLiteral("COUNT(*), SUM(TOPLAMBORC), SUM(TOPLAMALACAK), SUM(RISK)")),
                                            {lk.ozelKod[0], lk.kod});
                                },
                                [&] {
                                    CariListesi::ac(liste, lk, CariListeSirasi::Bakiye);
                                    CariListesi::toplam(d, lk);
                                }),
                        2.0);
    return ok;
}

} // namespace

BENCHMARK(BM_MovementGridEnd)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MovementGridNextWindow)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MovementGridLocate)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MovementGridAllRows)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The grid's code names come from the lookups the areas register.
    registerLookups();
    const bool ok = pairedFigures();
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return ok ? 0 : 1;
}
