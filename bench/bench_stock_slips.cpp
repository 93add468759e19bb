// Stock slips posted by the firm database, as the slip forms write them: a
// header and its lines by bound INSERTs.
//
// BM_Slip50: a 50-line exit slip (its header and 50 lines in one
// transaction), against the same rows inserted into bare copies of the two
// tables without triggers (BM_Raw50), and against the same 50 lines on an
// opening slip (TIP 0), which posts the same stock movements and amounts
// but nothing to an account: the exit slip's excess over it is the account
// side's share (general movement, detail rows, card totals, CARIBAKIYE).
//
// BM_BackDatedLine: one line on an exit slip dated before the whole history,
// on a stock with a few movements and on one with 100,000 later movements
// (DARVO_BENCH_SLIP_STOCK_HISTORY), for an account without history and for
// one with 20,000 later movements (DARVO_BENCH_SLIP_ACCOUNT_HISTORY), each
// also on an opening slip for the account side's share. A line's cost must
// not depend on either history: every lookup of the posting is by a key or
// an index, and nothing later is rewritten.
//
// The summary prints the medians in ms and their ratios.

#include "BenchSupport.h"

#include "db/Connection.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <map>
#include <string>

using namespace darvo;
using namespace darvo::bench;

namespace {

const int kStockHistory = envOr("DARVO_BENCH_SLIP_STOCK_HISTORY", 100000);
const int kAccountHistory = envOr("DARVO_BENCH_SLIP_ACCOUNT_HISTORY", 20000);
constexpr int kLines = 50;
constexpr int kSlipIterations = 40;
constexpr int kLineIterations = 200;

const QDateTime kHistoryStart(QDate(2024, 1, 1), QTime(9, 0));
const QDateTime kBackDated(QDate(2023, 12, 1), QTime(0, 0));
const QDateTime kToday(QDate(2030, 1, 1), QTime(0, 0));

struct Firm : bench::BenchFirm {
    Firm() : BenchFirm(QStringLiteral("bench-stock-slips"))
    {
        QElapsedTimer t;
        t.start();
        QSqlDatabase d = db();

        run(d, QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('120.BOS', 'Yeni Müşteri')"));
        run(d, QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('120.COK', 'Eski Müşteri')"));
        for (int i = 1; i <= kLines; ++i)
            run(d, QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV) VALUES (?, ?, 0, 4)"),
                {QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Stok %1").arg(i)});
        for (const char* s : {"AZ", "COK"})
            run(d, QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV) VALUES (?, ?, 0, 4)"),
                {QString::fromLatin1(s), QString::fromLatin1(s)});

        fillPostingHistory(d, {{QStringLiteral("AZ"), 10}, {QStringLiteral("COK"), kStockHistory}}, QStringLiteral("120.COK"),
                           kAccountHistory, kHistoryStart);

        // Bare copies of the slip tables: the same columns, no triggers.
        ddl(d, QStringLiteral("CREATE TABLE HAM_FIS (INDEXNO BIGINT NOT NULL PRIMARY KEY, TIP SMALLINT, CARIKOD VARCHAR(17), "
                              "TARIH TIMESTAMP, FISSOL VARCHAR(2), FISSAG INTEGER)"));
        ddl(d, QStringLiteral("CREATE TABLE HAM_FIS_HAREKET (INDEXNO BIGINT NOT NULL PRIMARY KEY, LINEINDEX BIGINT, "
                              "STOKKODU VARCHAR(30), BIRIM SMALLINT, MIKTAR NUMERIC(18, 4), FIYAT NUMERIC(18, 6), "
                              "ISK1 NUMERIC(9, 4), ISK2 NUMERIC(9, 4), DEPONO SMALLINT, PARABIRIMI SMALLINT)"));
        ddl(d, QStringLiteral("CREATE GENERATOR GEN_HAM"));

        renewStatistics(d);
        std::fprintf(stderr, "firm built in %.1f s: stock COK %d movements, account 120.COK %d movements\n",
                     double(t.elapsed()) / 1000.0, kStockHistory, kAccountHistory);
    }
};

Firm& firm()
{
    static Firm f;
    return f;
}

int nextNumber()
{
    static int n = 0;
    return ++n;
}

qint64 header(const QSqlDatabase& d, int tip, const QString& cari, const QDateTime& when)
{
    QSqlQuery h(d);
    must(h, h.prepare(QStringLiteral("INSERT INTO STOK_FIS (TIP, FISSOL, FISSAG, CARIKOD, TARIH) VALUES (?, 'BN', ?, ?, ?) "
                                     "RETURNING INDEXNO")));
    h.addBindValue(tip);
    h.addBindValue(nextNumber());
    h.addBindValue(cari);
    h.addBindValue(when);
    must(h, h.exec());
    must(h, h.next());
    return h.value(0).toLongLong();
}

// A 50-line slip of kind `tip` (2 exit, 0 opening) per iteration, or the
// same rows into the bare tables (`tip` -1).
void slip50(benchmark::State& state, int tip, const char* label)
{
    QSqlDatabase d = firm().db();
    QSqlQuery line(d);
    const bool bare = tip < 0;
    must(line, line.prepare(bare ? QStringLiteral("INSERT INTO HAM_FIS_HAREKET (INDEXNO, LINEINDEX, STOKKODU, BIRIM, MIKTAR, "
                                                  "FIYAT, ISK1, ISK2, DEPONO, PARABIRIMI) "
                                                  "VALUES (NEXT VALUE FOR GEN_HAM, ?, ?, 0, ?, ?, ?, 0, 0, 0)")
                                 : QStringLiteral("INSERT INTO STOK_FIS_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, ISK1, "
                                                  "ISK2, DEPONO, PARABIRIMI) VALUES (?, ?, 0, ?, ?, ?, 0, 0, 0)")));
    QSqlQuery rawHeader(d);
    must(rawHeader, rawHeader.prepare(QStringLiteral("INSERT INTO HAM_FIS (INDEXNO, TIP, CARIKOD, TARIH, FISSOL, FISSAG) "
                                                     "VALUES (NEXT VALUE FOR GEN_HAM, 2, '120.BOS', ?, 'BN', ?) "
                                                     "RETURNING INDEXNO")));
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        d.transaction();
        qint64 key = 0;
        if (bare) {
            rawHeader.bindValue(0, kToday);
            rawHeader.bindValue(1, nextNumber());
            must(rawHeader, rawHeader.exec());
            must(rawHeader, rawHeader.next());
            key = rawHeader.value(0).toLongLong();
        } else {
            key = header(d, tip, QStringLiteral("120.BOS"), kToday);
        }
        for (int i = 1; i <= kLines; ++i) {
            line.bindValue(0, key);
            line.bindValue(1, QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')));
            line.bindValue(2, QStringLiteral("%1").arg(1 + i % 7));
            line.bindValue(3, QStringLiteral("%1.75").arg(10 + i));
            line.bindValue(4, QStringLiteral("%1").arg(i % 3 * 5));
            must(line, line.exec());
        }
        d.commit();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    samples()[label] = ms;
}

// One line per iteration on a slip dated before every movement of the stock
// and the account.
void backDatedLine(benchmark::State& state, int tip, const char* stok, const char* cari, const char* label)
{
    QSqlDatabase d = firm().db();
    const qint64 key = header(d, tip, QString::fromLatin1(cari), kBackDated);
    QSqlQuery line(d);
    must(line, line.prepare(QStringLiteral("INSERT INTO STOK_FIS_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, ISK1, "
                                           "DEPONO) VALUES (?, ?, 0, 2, '24.5', 10, 0)")));
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        line.bindValue(0, key);
        line.bindValue(1, QString::fromLatin1(stok));
        must(line, line.exec());
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    samples()[label] = ms;
}

void BM_Slip50_Exit(benchmark::State& s) { slip50(s, 2, "slip50 exit"); }
void BM_Slip50_Opening(benchmark::State& s) { slip50(s, 0, "slip50 opening"); }
void BM_Raw50(benchmark::State& s) { slip50(s, -1, "slip50 raw"); }

void BM_BackDatedLine_FewStock_NewAccount(benchmark::State& s) { backDatedLine(s, 2, "AZ", "120.BOS", "few/new exit"); }
void BM_BackDatedLine_ManyStock_NewAccount(benchmark::State& s) { backDatedLine(s, 2, "COK", "120.BOS", "many/new exit"); }
void BM_BackDatedLine_FewStock_OldAccount(benchmark::State& s) { backDatedLine(s, 2, "AZ", "120.COK", "few/old exit"); }
void BM_BackDatedLine_ManyStock_OldAccount(benchmark::State& s) { backDatedLine(s, 2, "COK", "120.COK", "many/old exit"); }
void BM_BackDatedLine_FewStock_Opening(benchmark::State& s) { backDatedLine(s, 0, "AZ", "120.COK", "few opening"); }
void BM_BackDatedLine_ManyStock_Opening(benchmark::State& s) { backDatedLine(s, 0, "COK", "120.COK", "many opening"); }

} // namespace

BENCHMARK(BM_Raw50)->Unit(benchmark::kMillisecond)->Iterations(kSlipIterations);
BENCHMARK(BM_Slip50_Exit)->Unit(benchmark::kMillisecond)->Iterations(kSlipIterations);
BENCHMARK(BM_Slip50_Opening)->Unit(benchmark::kMillisecond)->Iterations(kSlipIterations);
BENCHMARK(BM_BackDatedLine_FewStock_NewAccount)->Unit(benchmark::kMillisecond)->Iterations(kLineIterations);
BENCHMARK(BM_BackDatedLine_ManyStock_NewAccount)->Unit(benchmark::kMillisecond)->Iterations(kLineIterations);
BENCHMARK(BM_BackDatedLine_FewStock_OldAccount)->Unit(benchmark::kMillisecond)->Iterations(kLineIterations);
BENCHMARK(BM_BackDatedLine_ManyStock_OldAccount)->Unit(benchmark::kMillisecond)->Iterations(kLineIterations);
BENCHMARK(BM_BackDatedLine_FewStock_Opening)->Unit(benchmark::kMillisecond)->Iterations(kLineIterations);
BENCHMARK(BM_BackDatedLine_ManyStock_Opening)->Unit(benchmark::kMillisecond)->Iterations(kLineIterations);

namespace {

void summary()
{
    const auto m = sampleMedian;
    const auto ratio = ratioOf;
    std::printf("\nmedians in ms\n");
    const double exit = m("slip50 exit"), opening = m("slip50 opening"), raw = m("slip50 raw");
    std::printf("50-line slip: exit %.2f, opening (no account) %.2f, raw rows %.2f; exit/raw %.1f, "
                "account side %.0f %% of the exit slip\n",
                exit, opening, raw, ratio(exit, raw), exit > 0 ? 100.0 * (exit - opening) / exit : 0.0);
    const double fn = m("few/new exit"), mn = m("many/new exit"), fo = m("few/old exit"), mo = m("many/old exit");
    const double fop = m("few opening"), mop = m("many opening");
    std::printf("back-dated line, exit slip: stock few/many x account new/old: %.3f %.3f %.3f %.3f\n", fn, mn, fo, mo);
    std::printf("  many/few stock history: %.2f (new account), %.2f (old account); old/new account: %.2f\n",
                ratio(mn, fn), ratio(mo, fo), ratio(fo, fn));
    std::printf("back-dated line, opening slip: few %.3f, many %.3f (many/few %.2f); account side %.0f %% of an exit line\n",
                fop, mop, ratio(mop, fop), mo > 0 ? 100.0 * (mo - mop) / mo : 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    return darvo::bench::runBenchmarks(argc, argv, summary);
}
