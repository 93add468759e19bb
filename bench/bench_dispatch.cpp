// Dispatch notes posted by the firm database, as the note forms write them:
// a header and its lines by bound INSERTs.
//
// BM_Note50: a 50-line sales note (its header and 50 lines in one
// transaction), against the same rows inserted into bare copies of the two
// tables without triggers (BM_Raw50).
//
// BM_BackDatedLine: one line on a sales note dated before the whole
// history, on a stock with a few movements and on one with 100,000 later
// movements (DARVO_BENCH_DISPATCH_STOCK_HISTORY). A line's cost must not
// depend on the history: every lookup of the posting is by a key or an
// index, and nothing later is rewritten.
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

const int kStockHistory = envOr("DARVO_BENCH_DISPATCH_STOCK_HISTORY", 100000);
constexpr int kLines = 50;
constexpr int kNoteIterations = 40;
constexpr int kLineIterations = 200;

const QDateTime kHistoryStart(QDate(2024, 1, 1), QTime(9, 0));
const QDateTime kBackDated(QDate(2023, 12, 1), QTime(0, 0));
const QDateTime kToday(QDate(2030, 1, 1), QTime(0, 0));

struct Firm : bench::BenchFirm {
    Firm() : BenchFirm(QStringLiteral("bench-dispatch"))
    {
        QElapsedTimer t;
        t.start();
        QSqlDatabase d = db();
        run(d, QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('120.M', 'Müşteri')"));
        for (int i = 1; i <= kLines; ++i)
            run(d, QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV) VALUES (?, ?, 0, 4)"),
                {QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Stok %1").arg(i)});
        for (const char* s : {"AZ", "COK"})
            run(d, QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV) VALUES (?, ?, 0, 4)"),
                {QString::fromLatin1(s), QString::fromLatin1(s)});
        fillPostingHistory(d, {{QStringLiteral("AZ"), 10}, {QStringLiteral("COK"), kStockHistory}}, QStringLiteral("120.M"),
                           0, kHistoryStart);

        // Bare copies of the note tables: the same columns, no triggers.
        ddl(d, QStringLiteral("CREATE TABLE HAM_IRSALIYE (INDEXNO BIGINT NOT NULL PRIMARY KEY, TIP SMALLINT, "
                              "CARIKOD VARCHAR(17), TARIH TIMESTAMP, IRSNOSOL VARCHAR(10), IRSNOSAG BIGINT)"));
        ddl(d, QStringLiteral("CREATE TABLE HAM_IRSALIYE_HAREKET (INDEXNO BIGINT NOT NULL PRIMARY KEY, LINEINDEX BIGINT, "
                              "STOKKODU VARCHAR(30), BIRIM SMALLINT, MIKTAR NUMERIC(18, 4), FIYAT NUMERIC(18, 6), "
                              "ISK1 NUMERIC(9, 4), ISK2 NUMERIC(9, 4), DEPONO SMALLINT, PARABIRIMI SMALLINT)"));
        ddl(d, QStringLiteral("CREATE GENERATOR GEN_HAM"));

        renewStatistics(d);
        std::fprintf(stderr, "firm built in %.1f s: stock COK %d movements\n", double(t.elapsed()) / 1000.0,
                     kStockHistory);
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

qint64 header(const QSqlDatabase& d, const QDateTime& when)
{
    QSqlQuery h(d);
    must(h, h.prepare(QStringLiteral("INSERT INTO IRSALIYE (INDEXNO, TIP, IRSNOSOL, IRSNOSAG, CARIKOD, TARIH) "
                                     "VALUES (0, 2, 'BN', ?, '120.M', ?) RETURNING INDEXNO")));
    h.addBindValue(nextNumber());
    h.addBindValue(when);
    must(h, h.exec());
    must(h, h.next());
    return h.value(0).toLongLong();
}

// A 50-line sales note per iteration, or the same rows into the bare tables.
void note50(benchmark::State& state, bool bare, const char* label)
{
    QSqlDatabase d = firm().db();
    QSqlQuery line(d);
    must(line, line.prepare(bare ? QStringLiteral("INSERT INTO HAM_IRSALIYE_HAREKET (INDEXNO, LINEINDEX, STOKKODU, BIRIM, "
                                                  "MIKTAR, FIYAT, ISK1, ISK2, DEPONO, PARABIRIMI) "
                                                  "VALUES (NEXT VALUE FOR GEN_HAM, ?, ?, 0, ?, ?, ?, 0, 0, 0)")
                                 : QStringLiteral("INSERT INTO IRSALIYE_HAREKET (INDEXNO, LINEINDEX, STOKKODU, BIRIM, MIKTAR, "
                                                  "FIYAT, ISK1, ISK2, DEPONO, PARABIRIMI) VALUES (0, ?, ?, 0, ?, ?, ?, 0, 0, 0)")));
    QSqlQuery rawHeader(d);
    must(rawHeader, rawHeader.prepare(QStringLiteral("INSERT INTO HAM_IRSALIYE (INDEXNO, TIP, CARIKOD, TARIH, IRSNOSOL, "
                                                     "IRSNOSAG) VALUES (NEXT VALUE FOR GEN_HAM, 2, '120.M', ?, 'BN', ?) "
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
            key = header(d, kToday);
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

// One line per iteration on a note dated before every movement of the stock.
void backDatedLine(benchmark::State& state, const char* stok, const char* label)
{
    QSqlDatabase d = firm().db();
    const qint64 key = header(d, kBackDated);
    QSqlQuery line(d);
    must(line, line.prepare(QStringLiteral("INSERT INTO IRSALIYE_HAREKET (INDEXNO, LINEINDEX, STOKKODU, BIRIM, MIKTAR, "
                                           "FIYAT, ISK1, DEPONO) VALUES (0, ?, ?, 0, 2, '24.5', 10, 0)")));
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

void BM_Note50(benchmark::State& s) { note50(s, false, "note50"); }
void BM_Raw50(benchmark::State& s) { note50(s, true, "note50 raw"); }
void BM_BackDatedLine_FewStock(benchmark::State& s) { backDatedLine(s, "AZ", "few"); }
void BM_BackDatedLine_ManyStock(benchmark::State& s) { backDatedLine(s, "COK", "many"); }

} // namespace

BENCHMARK(BM_Raw50)->Unit(benchmark::kMillisecond)->Iterations(kNoteIterations);
BENCHMARK(BM_Note50)->Unit(benchmark::kMillisecond)->Iterations(kNoteIterations);
BENCHMARK(BM_BackDatedLine_FewStock)->Unit(benchmark::kMillisecond)->Iterations(kLineIterations);
BENCHMARK(BM_BackDatedLine_ManyStock)->Unit(benchmark::kMillisecond)->Iterations(kLineIterations);

namespace {

void summary()
{
    const auto m = sampleMedian;
    const auto ratio = ratioOf;
    std::printf("\nmedians in ms\n");
    const double note = m("note50"), raw = m("note50 raw");
    std::printf("50-line sales note %.2f, raw rows %.2f; note/raw %.1f\n", note, raw, ratio(note, raw));
    const double few = m("few"), many = m("many");
    std::printf("back-dated line: stock with few movements %.3f, with %d %.3f; many/few %.2f\n", few, kStockHistory,
                many, ratio(many, few));
}

} // namespace

int main(int argc, char** argv)
{
    return darvo::bench::runBenchmarks(argc, argv, summary);
}
