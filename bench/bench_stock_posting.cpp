// Stock posting as history grows, the movements page's totals and a cost run.
//
// Two firms: a little one whose one stock has 1,000 movements, and a big
// one with 100,000 stocks and 1,000,000 movements, 100,000 of them of one
// stock (DARVO_BENCH_STOCKS, DARVO_BENCH_MOVEMENTS, DARVO_BENCH_BIG_STOCK).
// A sales line is posted through STOK_HAREKET_YAZ, as a document posts it,
// with the movement triggers on (the row's amounts, the stock's totals and
// its warehouse total by difference), dated after every movement ("today")
// and before all of them ("backdated"). Beside it the same row, amounts
// filled in, is inserted bare into a copy of the database whose movement
// triggers are off. The two alternate line by line; the summary prints both
// per line, wall and thread CPU, and their ratio, which must not grow from
// the little firm to the big one.
//
// BM_Totals runs the three sums of the movements page (entries, transfers,
// exits with their profit figures) for the little stock and the big one;
// BM_CostRun the average, FIFO and last-purchase cost runs over the big
// stock's 100,000 movements, each in a transaction rolled back afterwards
// (a first run: every row gets its costs).
//
// The firms are StockBenchFirm.h's, shared with the valuation bench.

#include "BenchSupport.h"
#include "StockBenchFirm.h"

#include "db/Connection.h"
#include "db/Schema.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

using namespace darvo;
using namespace darvo::bench;
using namespace darvo::bench::stockfirm;

namespace {

constexpr int kIterations = 300;
const QDateTime kToday(QDate(2031, 1, 1), QTime(0, 0));
const QDateTime kBackDated(QDate(2021, 12, 1), QTime(0, 0));

// One sales line as a document posts it, and the same row as it is stored,
// inserted bare.
const QString kPost = QStringLiteral(
    "EXECUTE PROCEDURE STOK_HAREKET_YAZ (1, ?, 2, ?, ?, ?, NULL, 0, 0, NULL, 2, 24, 20, 0, 1, 0, 1)");
const QString kRaw = QStringLiteral(
    "INSERT INTO STOK_HAREKET (INDEXNO, STOKKODU, BELGENO, LINEINDEX, ISLEMTURU, TIPI, TARIH, DEPOKODU, BIRIM, MIKTAR, "
    "FIYAT, PARABIRIMI, PARAKUR, KUR_FIYAT, TL_FIYAT, TUTAR, DOVIZ_TUTAR, TL_TUTAR, STOKMIKTAR, IADE, KAR) "
    "VALUES (NEXT VALUE FOR STOKHAREKET, ?, ?, ?, 1, 2, ?, 0, 0, 2, 24, 0, 1, 20, 20, 48, 40, 40, 2, 0, 1)");

// The movements page's three sums for a stock: entries (openings and
// purchases), transfers, and the exits that count for profit with their
// profit figures; amounts exact in lira and in the row's currency.
const QString kTotalsEntries = QStringLiteral(
    "SELECT SUM(TUTAR_CARP_KUR(H.TUTAR, H.PARAKUR)), SUM(H.MIKTAR), SUM(H.DOVIZ_TUTAR) FROM STOK_HAREKET H "
    "WHERE H.STOKKODU = ? AND H.ISLEMTURU <> 10 AND (H.TIPI = 0 OR H.TIPI = 1)");
const QString kTotalsTransfers = QStringLiteral(
    "SELECT SUM(TUTAR_CARP_KUR(H.TUTAR, H.PARAKUR)), SUM(H.MIKTAR), SUM(H.DOVIZ_TUTAR) FROM STOK_HAREKET H "
    "WHERE H.STOKKODU = ? AND H.ISLEMTURU = 10");
const QString kTotalsExits = QStringLiteral(
    "SELECT SUM(TUTAR_CARP_KUR(H.TUTAR, H.PARAKUR)), SUM(H.MIKTAR), SUM(H.DOVIZ_TUTAR), "
    "SUM(H.TL_TUTAR - MIKTAR_CARP_FIYAT(H.MIKTAR, H.MALIYETORT)), "
    "SUM(H.TL_TUTAR - MIKTAR_CARP_FIYAT(H.MIKTAR, H.SONMALIYET)), "
    "SUM(H.DOVIZ_TUTAR - MIKTAR_CARP_FIYAT(H.MIKTAR, H.DOVIZ_MALIYETORT)), "
    "SUM(H.DOVIZ_TUTAR - MIKTAR_CARP_FIYAT(H.MIKTAR, H.DOVIZ_SONMALIYET)), "
    "SUM(H.TL_TUTAR - MIKTAR_CARP_FIYAT(H.MIKTAR, H.MALIYETFIFO)) FROM STOK_HAREKET H "
    "WHERE H.STOKKODU = ? AND H.TIPI = 2 AND H.ISLEMTURU IN (1, 2) AND H.KAR = 1");

struct Sample {
    double postWall = 0;
    double postCpu = 0;
    double rawWall = 0;
    double rawCpu = 0;
};
std::map<std::string, std::vector<Sample>>& results()
{
    static std::map<std::string, std::vector<Sample>> r;
    return r;
}

void timed(QSqlQuery& q, double& wall, double& cpu)
{
    const auto begin = std::chrono::steady_clock::now();
    const double cpuBegin = threadCpuSeconds();
    must(q, q.exec());
    cpu += threadCpuSeconds() - cpuBegin;
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// One sales line per iteration, posted in the firm and inserted bare in its
// copy, in turns which goes first. The benchmark's own time is the posting's.
void line(benchmark::State& state, Firm& f, const QString& stock, const QDateTime& day, const std::string& label)
{
    QSqlQuery post(f.db());
    must(post, post.prepare(kPost));
    QSqlQuery raw(f.rawDb());
    must(raw, raw.prepare(kRaw));
    Sample total;
    bool rawFirst = false;
    for (auto _ : state) {
        ++f.lines;
        const qint64 lineKey = 1000000000000LL + f.lines;
        const QString belge = QStringLiteral("BN%1").arg(f.lines);
        post.bindValue(0, lineKey);
        post.bindValue(1, stock);
        post.bindValue(2, belge);
        post.bindValue(3, day);
        raw.bindValue(0, stock);
        raw.bindValue(1, belge);
        raw.bindValue(2, lineKey);
        raw.bindValue(3, day);
        double postWall = 0;
        if (rawFirst)
            timed(raw, total.rawWall, total.rawCpu);
        timed(post, postWall, total.postCpu);
        if (!rawFirst)
            timed(raw, total.rawWall, total.rawCpu);
        rawFirst = !rawFirst;
        total.postWall += postWall;
        state.SetIterationTime(postWall);
    }
    const double n = double(state.iterations());
    const Sample perLine{total.postWall * 1000 / n, total.postCpu * 1000 / n, total.rawWall * 1000 / n,
                         total.rawCpu * 1000 / n};
    results()[label].push_back(perLine);
    state.counters["raw_ms"] = perLine.rawWall;
    state.counters["ratio"] = perLine.postWall / perLine.rawWall;
}

void totals(benchmark::State& state, Firm& f, const QString& stock)
{
    QSqlQuery entries(f.db()), transfers(f.db()), exits(f.db());
    must(entries, entries.prepare(kTotalsEntries));
    must(transfers, transfers.prepare(kTotalsTransfers));
    must(exits, exits.prepare(kTotalsExits));
    for (auto _ : state) {
        for (QSqlQuery* q : {&entries, &transfers, &exits}) {
            q->bindValue(0, stock);
            must(*q, q->exec());
            q->next();
        }
    }
    state.counters["exit_qty"] = exits.value(1).toDouble();
}

// A cost run over the big stock, rolled back after each iteration; beside
// it (counter raw_s) the same run in the copy whose movement triggers are
// off: what re-saving the movements through their triggers costs.
void costRun(benchmark::State& state, const char* procedure)
{
    const QString sql = QStringLiteral("EXECUTE PROCEDURE %1 (?)").arg(QString::fromLatin1(procedure));
    const auto once = [&](QSqlDatabase d) {
        d.transaction();
        QSqlQuery q(d);
        must(q, q.prepare(sql));
        q.addBindValue(kBigStockCode);
        const auto begin = std::chrono::steady_clock::now();
        must(q, q.exec());
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        q.finish();
        d.rollback();
        return s;
    };
    double raw = 0;
    for (auto _ : state) {
        state.SetIterationTime(once(big().db()));
        raw += once(big().rawDb());
    }
    state.counters["movements"] = kBigStock;
    state.counters["raw_s"] = raw / double(state.iterations());
}

struct Case {
    const char* name;
    Firm& (*firm)();
    const QString* stock;
    const QDateTime* day;
};

const Case kCases[] = {{"little/today", little, &kSmallStock, &kToday},
                       {"little/backdated", little, &kSmallStock, &kBackDated},
                       {"big/today", big, &kBigStockCode, &kToday},
                       {"big/backdated", big, &kBigStockCode, &kBackDated}};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    for (const Case& c : kCases) {
        const std::string label = c.name;
        benchmark::RegisterBenchmark(("BM_Post/" + label).c_str(),
                                     [=](benchmark::State& s) { line(s, c.firm(), *c.stock, *c.day, label); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(kIterations);
    }
    benchmark::RegisterBenchmark("BM_Totals/little", [](benchmark::State& s) { totals(s, little(), kSmallStock); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20);
    benchmark::RegisterBenchmark("BM_Totals/big", [](benchmark::State& s) { totals(s, big(), kBigStockCode); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    for (const char* procedure : {"STOK_ORTALAMA_MALIYET_RUN", "STOK_FIFO_MALIYET_RUN", "STOK_SON_MALIYET_RUN"}) {
        benchmark::RegisterBenchmark((std::string("BM_CostRun/") + procedure).c_str(),
                                     [=](benchmark::State& s) { costRun(s, procedure); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
    }
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();

    std::printf("\nms per movement, median of %zu run(s); history: little %d, big %d (%d of the stock posted to)\n",
                results().empty() ? size_t(0) : results().begin()->second.size(), kSmall, kMovements, kBigStock);
    std::printf("%-18s %9s %9s %7s   %9s %9s %7s\n", "case", "posting", "raw", "ratio", "cpu post", "cpu raw", "ratio");
    for (const Case& c : kCases) {
        const auto it = results().find(c.name);
        if (it == results().end())
            continue;
        const auto pick = [&](double Sample::*m) {
            std::vector<double> x;
            for (const Sample& s : it->second)
                x.push_back(s.*m);
            return median(x);
        };
        const double pw = pick(&Sample::postWall), rw = pick(&Sample::rawWall);
        const double pc = pick(&Sample::postCpu), rc = pick(&Sample::rawCpu);
        std::printf("%-18s %9.3f %9.3f %7.2f   %9.3f %9.3f %7.2f\n", c.name, pw, rw, pw / rw, pc, rc, pc / rc);
    }
    return 0;
}
