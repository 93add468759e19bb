// Cash movements posted to a cash box with a short and with a long history.
//
// BM_Post/<history>/<dated>: one KASA_HAREKET row per iteration, as the
// documents post them (through the table's triggers: key, totals of the
// cash box by difference), on a cash box with 1,000 or 200,000 earlier
// movements (DARVO_BENCH_CASH_SHORT, DARVO_BENCH_CASH_LONG), dated after
// them ("today") or before all of them ("back-dated").
// BM_Raw/<history>/<dated>: the same row into a bare copy of the table with
// the same history and indexes, without triggers.
//
// A stored running balance would make the back-dated row rewrite every later
// row of the box; kept by difference, a row costs the same whatever the
// history and the date. The summary prints the medians in ms and, per case,
// the ratio of posting to raw: it must not grow with the history. Beside
// them the same rows written in turns, one raw, one posted, whose ratio a
// load that comes and goes does not tilt, and a raw row written beside raw
// rows: when it is faster than beside posted ones, part of a posting's
// cost falls on the statement after it.

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <map>
#include <string>

using namespace darvo;
using namespace darvo::bench;

namespace {

const int kShort = envOr("DARVO_BENCH_CASH_SHORT", 1000);
const int kLong = envOr("DARVO_BENCH_CASH_LONG", 200000);
constexpr int kIterations = 300;

const QDateTime kHistoryStart(QDate(2020, 1, 1), QTime(9, 0));
const QDateTime kBackDated(QDate(2019, 12, 1), QTime(0, 0));
const QDateTime kToday(QDate(2031, 1, 1), QTime(0, 0));

struct Firm : BenchFirm {
    Firm() : BenchFirm(QStringLiteral("bench-cash"))
    {
        QElapsedTimer t;
        t.start();
        QSqlDatabase d = db();
        ddl(d, QStringLiteral("CREATE TABLE HAM_KASA_HAREKET (INDEXNO BIGINT NOT NULL PRIMARY KEY, "
                              "KASAKODU VARCHAR(17) NOT NULL, TARIHSAAT TIMESTAMP NOT NULL, ISLEMKODU SMALLINT, "
                              "ISLEMNO BIGINT, TIPI SMALLINT, DOSYANO VARCHAR(30), BORC NUMERIC(18, 2), "
                              "ALACAK NUMERIC(18, 2), ACIKLAMA VARCHAR(40))"));
        ddl(d, QStringLiteral("CREATE INDEX HAM_KASA_HAREKET_1 ON HAM_KASA_HAREKET (KASAKODU, TARIHSAAT, INDEXNO)"));
        ddl(d, QStringLiteral("CREATE INDEX HAM_KASA_HAREKET_2 ON HAM_KASA_HAREKET (ISLEMKODU, ISLEMNO)"));
        ddl(d, QStringLiteral("CREATE DESCENDING INDEX HAM_KASA_HAREKET_3 ON HAM_KASA_HAREKET (TARIHSAAT)"));
        ddl(d, cashHistoryProcedure(QStringLiteral("HAM_KASA_HAREKET")));
        for (const int n : {kShort, kLong})
            run(d, QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES (?, ?, 0, 0)"),
                {QStringLiteral("K%1").arg(n), QStringLiteral("Kasa %1").arg(n)});
        setTriggers(d, {QStringLiteral("KASA_HAREKET")}, false);
        for (const int n : {kShort, kLong})
            run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_KASA_GECMIS (?, ?, ?)"), {QStringLiteral("K%1").arg(n), n, kHistoryStart});
        setTriggers(d, {QStringLiteral("KASA_HAREKET")}, true);
        renewStatistics(d);
        std::fprintf(stderr, "firm built in %.1f s: cash boxes with %d and %d movements\n", double(t.elapsed()) / 1000.0,
                     kShort, kLong);
    }
};

Firm& firm()
{
    static Firm f;
    return f;
}

std::string key(bool raw, int history, bool backDated)
{
    return std::string(raw ? "raw" : "post") + "/" + std::to_string(history) + (backDated ? "/back" : "/today");
}

// The insert of one movement: into the bare table, or posted.
struct Insert {
    QSqlQuery q;
    QString kasa;
    bool backDated;

    Insert(const QSqlDatabase& d, bool raw, int history, bool back)
        : q(d), kasa(QStringLiteral("K%1").arg(history)), backDated(back)
    {
        must(q, q.prepare(raw ? QStringLiteral("INSERT INTO HAM_KASA_HAREKET (INDEXNO, KASAKODU, TARIHSAAT, ISLEMKODU, "
                                               "ISLEMNO, TIPI, DOSYANO, BORC, ALACAK, ACIKLAMA) VALUES (NEXT VALUE FOR "
                                               "KASA_HAREKET, ?, ?, 1, ?, 1, 'B', 12.5, 0, 'Tahsilat')")
                              : QStringLiteral("INSERT INTO KASA_HAREKET (KASAKODU, TARIHSAAT, ISLEMKODU, ISLEMNO, TIPI, "
                                               "DOSYANO, BORC, ALACAK, ACIKLAMA) VALUES (?, ?, 1, ?, 1, 'B', 12.5, 0, "
                                               "'Tahsilat')")));
    }
    // One row, autocommitted; its time in ms.
    double once()
    {
        static qint64 number = 10'000'000;
        QElapsedTimer t;
        t.start();
        q.bindValue(0, kasa);
        q.bindValue(1, backDated ? kBackDated : kToday);
        q.bindValue(2, ++number);
        must(q, q.exec());
        return double(t.nsecsElapsed()) / 1e6;
    }
};

void post(benchmark::State& state, bool raw, int history, bool backDated)
{
    Insert insert(firm().db(), raw, history, backDated);
    std::vector<double> ms;
    for (auto _ : state)
        ms.push_back(insert.once());
    samples()[key(raw, history, backDated)] = ms;
}

// The ratio the summary holds: raw and posted rows in turns, so a load
// that comes and goes on a shared machine weighs on both alike.
struct InTurns {
    double posted = 0;
    double raw = 0;         // beside the posted rows
    double rawBesideRaw = 0;
};
std::map<std::string, InTurns>& inTurns()
{
    static std::map<std::string, InTurns> m;
    return m;
}

void measureInTurns()
{
    for (const int h : {kShort, kLong}) {
        for (const bool back : {false, true}) {
            Insert raw(firm().db(), true, h, back), posted(firm().db(), false, h, back);
            std::vector<double> r, p, rr;
            for (int i = 0; i < kIterations; ++i) {
                r.push_back(raw.once());
                p.push_back(posted.once());
            }
            for (int i = 0; i < kIterations; ++i) {
                (void)raw.once();
                rr.push_back(raw.once());
            }
            inTurns()[key(false, h, back)] = {median(p), median(r), median(rr)};
        }
    }
}

void BM_Post(benchmark::State& s)
{
    post(s, false, s.range(0) == 0 ? kShort : kLong, s.range(1) != 0);
}
void BM_Raw(benchmark::State& s)
{
    post(s, true, s.range(0) == 0 ? kShort : kLong, s.range(1) != 0);
}

} // namespace

// range(0): 0 the short history, 1 the long one; range(1): 0 today, 1 back-dated.
BENCHMARK(BM_Raw)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(kIterations);
BENCHMARK(BM_Post)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(kIterations);

namespace {

void summary()
{
    const auto m = sampleMedian;
    std::printf("\nmedians in ms of one cash movement (autocommit)\n");
    std::printf("%-10s %-10s %10s %10s %8s   %10s %10s %8s %12s\n", "history", "dated", "posted", "raw", "ratio",
                "in turns:", "raw", "ratio", "raw by raw");
    for (const int h : {kShort, kLong}) {
        for (const bool back : {false, true}) {
            const double p = m(key(false, h, back)), r = m(key(true, h, back));
            const InTurns t = inTurns()[key(false, h, back)];
            std::printf("%-10d %-10s %10.3f %10.3f %8.2f   %10.3f %10.3f %8.2f %12.3f\n", h, back ? "back" : "today",
                        p, r, r > 0 ? p / r : 0.0, t.posted, t.raw, t.raw > 0 ? t.posted / t.raw : 0.0,
                        t.rawBesideRaw);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    measureInTurns();
    summary();
    return 0;
}
