// The current-account card's movement page on an account with 200,000
// movements (the grid with its running balances, the totals, a filter
// change) and the account list over 100,000 accounts with a filter, each
// beside the bare query that reads the same rows without the page's rules.
//
// The fill runs with forced writes off and one transaction per batch.
// DARVO_BENCH_ACCOUNT_MOVEMENTS and DARVO_BENCH_ACCOUNTS make smaller runs.

#include "BenchSupport.h"

#include "accounts/CariHareketleri.h"
#include "accounts/CariListesi.h"
#include "db/Dataset.h"

#include <QCoreApplication>
#include <QDateTime>
#include <benchmark/benchmark.h>

using namespace darvo;
using bench::must;

namespace {

const int kMovements = bench::envOr("DARVO_BENCH_ACCOUNT_MOVEMENTS", 200000);
const int kAccounts = bench::envOr("DARVO_BENCH_ACCOUNTS", 100000);
constexpr int kBatch = 10000;
const QString kAccount = QStringLiteral("120.00001");

struct Firm : bench::BenchFirm {
    Firm() : BenchFirm(QStringLiteral("bench-account-pages")) { fill(); }

    void fill()
    {
        QSqlDatabase d = db();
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

        const QDateTime start(QDate(2020, 1, 1), QTime(8, 0));
        QSqlQuery m(d);
        for (int i = 0; i < kMovements; ++i) {
            if (i % kBatch == 0) {
                if (i > 0)
                    d.commit();
                d.transaction();
                m = QSqlQuery(d);
                must(m, m.prepare(QStringLiteral(
                            "INSERT INTO CARI_HAREKET (CARIKOD, DOSYANO, TARIHSAAT, ISLEMKODU, TIPI, ISLEMTURU, IADE, "
                            "S_MERKEZI, BORC, ALACAK) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")));
            }
            const int kod = i % 13;
            const bool borc = kod % 2 == 1;
            m.addBindValue(kAccount);
            m.addBindValue(QStringLiteral("B%1").arg(i));
            m.addBindValue(start.addSecs(qint64(i) * 900));
            m.addBindValue(kod);
            m.addBindValue(borc ? 2 : 1);
            m.addBindValue(i % 5);
            m.addBindValue(i % 17 == 0 ? 1 : 0);
            m.addBindValue(i % 3);
            m.addBindValue(borc ? QStringLiteral("%1.%2").arg(10 + i % 900).arg(i % 100) : QStringLiteral("0"));
            m.addBindValue(borc ? QStringLiteral("0") : QStringLiteral("%1.25").arg(5 + i % 700));
            must(m, m.exec());
        }
        d.commit();
        // The balances as the list reads them.
        bench::run(d, QStringLiteral("EXECUTE PROCEDURE CARI_BAKIYE(?)"), {kAccount});
        // That rewrite leaves an old version of every row; one read collects
        // them here instead of in whichever benchmark reads the rows first.
        QSqlQuery sweep(d);
        must(sweep, sweep.prepare(QStringLiteral("SELECT COUNT(*), SUM(BORC) FROM CARI_HAREKET WHERE CARIKOD = ?")));
        sweep.addBindValue(kAccount);
        must(sweep, sweep.exec());
        sweep.next();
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

// The general tab as the page opens it: its first window with the running balances.
void BM_MovementGrid(benchmark::State& state)
{
    Dataset ds(firm().db());
    const CariHareketKriteri k = varsayilan();
    for (auto _ : state)
        CariHareketleri::ac(ds, CariHareketSekmesi::Genel, kAccount, k);
    state.counters["rows"] = ds.recordCount();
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

// The same rows read bare, without balances, names or a dataset.
void BM_MovementGridBare(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery q(firm().db());
        q.setForwardOnly(true);
        must(q, q.prepare(QStringLiteral("SELECT * FROM CARI_HAREKET WHERE CARIKOD = ? "
                                         "ORDER BY CARIKOD, TARIHSAAT, DOSYANO, INDEXNO")));
        q.addBindValue(kAccount);
        must(q, q.exec());
        rows = 0;
        while (q.next())
            ++rows;
    }
    state.counters["rows"] = rows;
}

void BM_MovementTotals(benchmark::State& state)
{
    const CariHareketKriteri k = varsayilan();
    for (auto _ : state)
        benchmark::DoNotOptimize(CariHareketleri::toplam(firm().db(), CariHareketSekmesi::Genel, kAccount, k));
}

void BM_MovementTotalsBare(benchmark::State& state)
{
    for (auto _ : state) {
        QSqlQuery q(firm().db());
        must(q, q.prepare(QStringLiteral("SELECT COUNT(*), SUM(BORC), SUM(ALACAK) FROM CARI_HAREKET WHERE CARIKOD = ?")));
        q.addBindValue(kAccount);
        must(q, q.exec());
        q.next();
    }
}

// A filter change: one month of invoices, grid and totals.
void BM_MovementFilterChange(benchmark::State& state)
{
    CariHareketKriteri k = varsayilan();
    k.tarihSiniri = true;
    k.baslangic = QDate(2024, 3, 1);
    k.bitis = QDate(2024, 3, 31);
    k.turler.fill(false);
    k.turler[CariHareketKriteri::Fatura] = true;
    Dataset ds(firm().db());
    for (auto _ : state) {
        CariHareketleri::ac(ds, CariHareketSekmesi::Genel, kAccount, k);
        benchmark::DoNotOptimize(CariHareketleri::toplam(firm().db(), CariHareketSekmesi::Genel, kAccount, k));
    }
    state.counters["rows"] = ds.recordCount();
}

void BM_MovementFilterChangeBare(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery q(firm().db());
        q.setForwardOnly(true);
        must(q, q.prepare(QStringLiteral("SELECT * FROM CARI_HAREKET WHERE CARIKOD = ? AND TARIHSAAT >= ? "
                                         "AND TARIHSAAT < ? AND ISLEMKODU IN (1, 2) "
                                         "ORDER BY CARIKOD, TARIHSAAT, DOSYANO, INDEXNO")));
        q.addBindValue(kAccount);
        q.addBindValue(QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
        q.addBindValue(QDateTime(QDate(2024, 4, 1), QTime(0, 0)));
        must(q, q.exec());
        rows = 0;
        while (q.next())
            ++rows;
    }
    state.counters["rows"] = rows;
}

// The account list filtered to one special code and the contracts running
// out, with its totals.
CariListeKriteri listeKriteri()
{
    CariListeKriteri k;
    k.ozelKod[0] = QStringLiteral("BAYI");
    k.kod = QStringLiteral("120.0");
    return k;
}

void BM_AccountList(benchmark::State& state)
{
    Dataset ds(firm().db());
    const CariListeKriteri k = listeKriteri();
    for (auto _ : state) {
        CariListesi::ac(ds, k, CariListeSirasi::Bakiye);
        benchmark::DoNotOptimize(CariListesi::toplam(firm().db(), k));
    }
    state.counters["rows"] = ds.recordCount();
}

void BM_AccountListBare(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery q(firm().db());
        q.setForwardOnly(true);
        must(q, q.prepare(QStringLiteral("SELECT * FROM CARI_BASLIK WHERE KOD1 = 'BAYI' AND CARIKOD STARTING WITH '120.0' "
                                         "AND AKTIF = 1 ORDER BY BAKIYE, CARIKOD")));
        must(q, q.exec());
        rows = 0;
        while (q.next())
            ++rows;
    }
    state.counters["rows"] = rows;
}

} // namespace

BENCHMARK(BM_MovementGrid)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MovementGridEnd)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MovementGridNextWindow)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MovementGridLocate)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MovementGridAllRows)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MovementGridBare)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MovementTotals)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MovementTotalsBare)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MovementFilterChange)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MovementFilterChangeBare)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AccountList)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AccountListBare)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
