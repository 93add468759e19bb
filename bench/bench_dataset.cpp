// What the dataset component costs over a bare prepared-statement loop on
// the same table: inserting 100,000 rows one post at a time, and reading
// them all back. The goal for reading is at most 1.2 times the bare loop,
// with fields resolved once (Dataset::field).

#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/Decimal.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

using namespace darvo;

namespace {

// DARVO_BENCH_ROWS makes a smaller run for instruction counting under valgrind.
const int kRows = qEnvironmentVariableIsSet("DARVO_BENCH_ROWS") ? qEnvironmentVariableIntValue("DARVO_BENCH_ROWS") : 100000;

struct BenchDb {
    QTemporaryDir dir;
    QString name = QStringLiteral("bench");
    BenchDb()
    {
        ConnectionParams p;
        p.databasePath = dir.filePath(QStringLiteral("bench.fdb"));
        Connection::createDatabase(p);
        Connection::open(name, p);
        run("CREATE TABLE BENCH (ID INTEGER NOT NULL PRIMARY KEY, KOD VARCHAR(20), ADI VARCHAR(60), "
            "TUTAR NUMERIC(18,2), TARIH DATE)");
    }
    ~BenchDb() { Connection::close(name); }
    QSqlDatabase db() const { return Connection::database(name); }
    void run(const char* sql) const
    {
        QSqlQuery q(db());
        if (!q.exec(QString::fromLatin1(sql)))
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
    }
};

BenchDb& bench()
{
    static BenchDb b;
    return b;
}

// The values of row i, the same for both contenders.
struct RowValues {
    QString kod;
    QString adi;
    Decimal tutar;
    QDate tarih;
};

RowValues valuesOf(int i)
{
    return {QStringLiteral("K%1").arg(i), QStringLiteral("Cari hesap adı %1").arg(i),
            Decimal::fromMantissa(i * 7 + 13, 2), QDate(2026, 1, 1).addDays(i % 365)};
}

// The bare contender: one prepared statement, values bound by position.
bool insertBare()
{
    QSqlQuery q(bench().db());
    q.prepare(QStringLiteral("INSERT INTO BENCH (ID, KOD, ADI, TUTAR, TARIH) VALUES (?,?,?,?,?)"));
    for (int i = 0; i < kRows; ++i) {
        const RowValues v = valuesOf(i);
        q.bindValue(0, i);
        q.bindValue(1, v.kod);
        q.bindValue(2, v.adi);
        q.bindValue(3, v.tutar.toString());
        q.bindValue(4, v.tarih);
        if (!q.exec()) {
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            return false;
        }
    }
    return true;
}

void BM_InsertBare(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        bench().run("DELETE FROM BENCH");
        state.ResumeTiming();
        if (!insertBare())
            state.SkipWithError("insert failed");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_InsertDataset(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        bench().run("DELETE FROM BENCH");
        state.ResumeTiming();
        Dataset ds(bench().db());
        ds.setTable(QStringLiteral("BENCH"));
        ds.open();
        for (int i = 0; i < kRows; ++i) {
            const RowValues v = valuesOf(i);
            ds.append();
            ds.setValue(QStringLiteral("ID"), i);
            ds.setValue(QStringLiteral("KOD"), v.kod);
            ds.setValue(QStringLiteral("ADI"), v.adi);
            ds.setValue(QStringLiteral("TUTAR"), v.tutar);
            ds.setValue(QStringLiteral("TARIH"), v.tarih);
            ds.post();
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void fillOnce()
{
    static bool filled = false;
    if (filled)
        return;
    bench().run("DELETE FROM BENCH");
    // The reads need the rows, not 100,000 commits: one transaction fills
    // the table in seconds instead of minutes of flushes.
    QSqlDatabase db = bench().db();
    db.transaction();
    filled = insertBare();
    if (!(filled ? db.commit() : db.rollback()))
        std::fprintf(stderr, "%s\n", qPrintable(db.lastError().text()));
}

// The measured reads, each a function of its own so that an instruction
// count (valgrind --tool=callgrind --toggle-collect='*readBare*') takes in
// the read and nothing of filling the table.
[[gnu::noinline]] void readBare()
{
    QSqlQuery q(bench().db());
    q.setForwardOnly(true);
    q.exec(QStringLiteral("SELECT * FROM BENCH"));
    Decimal total;
    qsizetype chars = 0;
    while (q.next()) {
        chars += q.value(1).toString().size() + q.value(2).toString().size();
        total += Decimal::fromVariant(q.value(3));
        benchmark::DoNotOptimize(q.value(4).toDate());
    }
    benchmark::DoNotOptimize(chars);
    benchmark::DoNotOptimize(total);
}

[[gnu::noinline]] void readDataset()
{
    Dataset ds(bench().db());
    ds.setTable(QStringLiteral("BENCH"));
    ds.open();
    // Names resolved once, as the models, documents and reports do.
    const Field kod = ds.field(QStringLiteral("KOD"));
    const Field adi = ds.field(QStringLiteral("ADI"));
    const Field tutar = ds.field(QStringLiteral("TUTAR"));
    const Field tarih = ds.field(QStringLiteral("TARIH"));
    Decimal total;
    qsizetype chars = 0;
    for (ds.first(); !ds.eof(); ds.next()) {
        chars += ds.text(kod).size() + ds.text(adi).size();
        total += ds.decimal(tutar);
        benchmark::DoNotOptimize(ds.date(tarih));
    }
    benchmark::DoNotOptimize(chars);
    benchmark::DoNotOptimize(total);
}

[[gnu::noinline]] void readDatasetByName()
{
    Dataset ds(bench().db());
    ds.setTable(QStringLiteral("BENCH"));
    ds.open();
    Decimal total;
    qsizetype chars = 0;
    for (ds.first(); !ds.eof(); ds.next()) {
        chars += ds.text(QStringLiteral("KOD")).size() + ds.text(QStringLiteral("ADI")).size();
        total += ds.decimal(QStringLiteral("TUTAR"));
        benchmark::DoNotOptimize(ds.date(QStringLiteral("TARIH")));
    }
    benchmark::DoNotOptimize(chars);
    benchmark::DoNotOptimize(total);
}

void BM_ReadBare(benchmark::State& state)
{
    fillOnce();
    for (auto _ : state)
        readBare();
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ReadDataset(benchmark::State& state)
{
    fillOnce();
    for (auto _ : state)
        readDataset();
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The convenience accessors by name, for comparison.
void BM_ReadDatasetByName(benchmark::State& state)
{
    fillOnce();
    for (auto _ : state)
        readDatasetByName();
    state.SetItemsProcessed(state.iterations() * kRows);
}

// Every insert commits by itself, so the disk's flush dominates the wall
// time; the CPU column shows what the component itself costs.
BENCHMARK(BM_InsertBare)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_InsertDataset)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReadBare)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReadDataset)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReadDatasetByName)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    QCoreApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
