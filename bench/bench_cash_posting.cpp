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
// the ratio of posting to raw: it must not grow with the history.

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

std::map<std::string, std::vector<double>>& samples()
{
    static std::map<std::string, std::vector<double>> s;
    return s;
}

std::string key(bool raw, int history, bool backDated)
{
    return std::string(raw ? "raw" : "post") + "/" + std::to_string(history) + (backDated ? "/back" : "/today");
}

void post(benchmark::State& state, bool raw, int history, bool backDated)
{
    QSqlDatabase d = firm().db();
    QSqlQuery q(d);
    must(q, q.prepare(raw ? QStringLiteral("INSERT INTO HAM_KASA_HAREKET (INDEXNO, KASAKODU, TARIHSAAT, ISLEMKODU, "
                                           "ISLEMNO, TIPI, DOSYANO, BORC, ALACAK, ACIKLAMA) VALUES (NEXT VALUE FOR "
                                           "KASA_HAREKET, ?, ?, 1, ?, 1, 'B', 12.5, 0, 'Tahsilat')")
                          : QStringLiteral("INSERT INTO KASA_HAREKET (KASAKODU, TARIHSAAT, ISLEMKODU, ISLEMNO, TIPI, "
                                           "DOSYANO, BORC, ALACAK, ACIKLAMA) VALUES (?, ?, 1, ?, 1, 'B', 12.5, 0, "
                                           "'Tahsilat')")));
    const QString kasa = QStringLiteral("K%1").arg(history);
    static qint64 number = 10'000'000;
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        q.bindValue(0, kasa);
        q.bindValue(1, backDated ? kBackDated : kToday);
        q.bindValue(2, ++number);
        must(q, q.exec());
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    samples()[key(raw, history, backDated)] = ms;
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
    auto m = [](const std::string& k) {
        const auto it = samples().find(k);
        return it == samples().end() ? 0.0 : median(it->second);
    };
    std::printf("\nmedians in ms of one cash movement (autocommit)\n");
    std::printf("%-10s %-10s %10s %10s %8s\n", "history", "dated", "posted", "raw", "ratio");
    for (const int h : {kShort, kLong}) {
        for (const bool back : {false, true}) {
            const double p = m(key(false, h, back)), r = m(key(true, h, back));
            std::printf("%-10d %-10s %10.3f %10.3f %8.2f\n", h, back ? "back" : "today", p, r, r > 0 ? p / r : 0.0);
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
    summary();
    return 0;
}
