// Posting a count sheet of 10,000 counted rows (DARVO_BENCH_COUNT_ROWS),
// half surpluses and half shortages, through the count rules as the window
// runs them (StokSayimAktarimi: the checks, the mark, the ISLEM update and
// one other-entry and one waste slip of 5,000 lines each, all in one
// transaction), against the same slip lines inserted into the slip tables
// with their posting (BM_Lines) and into bare copies of the two tables
// without triggers (BM_Raw).
//
// The summary prints the medians in ms and their ratios.

#include "BenchSupport.h"

#include "core/UserPort.h"
#include "db/Connection.h"
#include "stock/StokSayimAktarimi.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

using namespace darvo;
using namespace darvo::bench;

namespace {

// Read once, before main runs, and shared by the fill, the sheet and both slip runs, so that every
// figure covers the same number of rows. With an odd count the two slips in lines() differ by one:
// 7 rows give 4 and 3.
const int kRows = envOr("DARVO_BENCH_COUNT_ROWS", 10000);
constexpr int kIterations = 3;

// Answers for the user so the posting runs without a window: every right is granted and every
// question gets yes.
struct YesPort : UserPort {
    bool allowed(const QString&, QChar) override { return true; }
    void warn(const QString& title, const QString& text) override
    {
        // Warnings go to stderr, where the reason for a refused posting can be read before BM_Post
        // ends the run.
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
    }
    bool ask(const QString&) override { return true; }
    std::optional<QString> prompt(const QString&, const QString&, const QString& preset, int) override
    {
        // Handing back the preset counts as accepting it; an empty optional would mean no answer.
        return preset;
    }
    void focus(const QString&) override {}
};

// Stock code of row i, padded to six digits: 42 gives S000042. The padding keeps code order equal
// to number order up to 999999.
QString kod(int i)
{
    return QStringLiteral("S%1").arg(i, 6, 10, QLatin1Char('0'));
}

// The test data: kRows stocks holding 10 each, plus the two bare tables. The stocks go in under
// one transaction, committed before the tables are created.
struct Firm : bench::BenchFirm {
    Firm() : BenchFirm(QStringLiteral("bench-stock-count"))
    {
        QElapsedTimer t;
        t.start();
        QSqlDatabase d = db();
        d.transaction();
        QSqlQuery s(d);
        must(s, s.prepare(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, MIKTAR) VALUES (?, ?, 0, 4, 10)")));
        for (int i = 1; i <= kRows; ++i) {
            s.bindValue(0, kod(i));
            s.bindValue(1, QStringLiteral("Stok %1").arg(i));
            must(s, s.exec());
        }
        d.commit();
        ddl(d, QStringLiteral("CREATE TABLE HAM_FIS (INDEXNO BIGINT NOT NULL PRIMARY KEY, TIP SMALLINT, TARIH TIMESTAMP, "
                              "FISSOL VARCHAR(2), FISSAG INTEGER, ACIKLAMA VARCHAR(40), S_MERKEZI SMALLINT)"));
        ddl(d, QStringLiteral("CREATE TABLE HAM_FIS_HAREKET (INDEXNO BIGINT NOT NULL PRIMARY KEY, LINEINDEX BIGINT, "
                              "STOKKODU VARCHAR(30), FIYAT NUMERIC(18, 6), BIRIM SMALLINT, MIKTAR NUMERIC(18, 4), "
                              "DEPONO SMALLINT, PARABIRIMI SMALLINT, PARAKUR NUMERIC(18, 8), PARTINO VARCHAR(30))"));
        // One generator numbers both bare tables, as they have no trigger to fill their keys.
        ddl(d, QStringLiteral("CREATE GENERATOR GEN_HAM"));
        renewStatistics(d);
        std::fprintf(stderr, "firm built in %.1f s: %d stocks\n", double(t.elapsed()) / 1000.0, kRows);
    }
};

// Built on the first call and shared by all three benchmarks. Each benchmark calls it ahead of its
// loop, so the fill is in no sample, but rows written by one run are still there for the next.
Firm& firm()
{
    static Firm f;
    return f;
}

// A sheet over every stock, each counted 1 above or below what it holds.
qint64 countedSheet(const QSqlDatabase& d)
{
    QSqlQuery h(d);
    must(h, h.prepare(QStringLiteral("INSERT INTO STOK_SAYIM_BASLIK (INDEXNO, TARIH, AKTIF) VALUES (0, ?, 1) "
                                     "RETURNING INDEXNO")));
    h.addBindValue(QDateTime::currentDateTime());
    must(h, h.exec());
    must(h, h.next());
    // The key is read back from RETURNING, since the 0 passed in is only a placeholder; the
    // sheet's lines hang on this value.
    const qint64 fis = h.value(0).toLongLong();
    run(d, QStringLiteral("INSERT INTO STOK_SAYIM_AYRINTI (LINEINDEX, MIKTAR, STOKKODU, STOKAD) "
                          "SELECT ?, S.MIKTAR, S.STOKKODU, S.STOKAD FROM STOK S ORDER BY S.STOKKODU"),
        {fis});
    // The line's own key decides the direction: for a stock holding 10, an even INDEXNO is counted
    // as 11 and an odd one as 9. Consecutive keys therefore give an even split.
    run(d, QStringLiteral("UPDATE STOK_SAYIM_AYRINTI SET SAYIM1 = MIKTAR + IIF(MOD(INDEXNO, 2) = 0, 1, -1) "
                          "WHERE LINEINDEX = ?"),
        {fis});
    return fis;
}

void BM_Post(benchmark::State& state)
{
    QSqlDatabase d = firm().db();
    YesPort port;
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration needs a new sheet. It starts from the quantities held now, so the
        // differences stay at 1 even after earlier postings have changed the stock.
        const qint64 fis = countedSheet(d);
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        stock::StokSayimAktarimi a(d, port);
        const auto r = a.aktar(fis);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        // A refused or partial posting would give a time for less work, so the run stops instead
        // of reporting it.
        if (!r || r->satirSayisi != kRows) {
            std::fprintf(stderr, "the sheet was not posted whole\n");
            std::exit(1);
        }
    }
    samples()["post"] = ms;
}

// The same lines: 2 headers, kRows lines, into the slip tables or bare copies.
void lines(benchmark::State& state, bool bare, const char* label)
{
    QSqlDatabase d = firm().db();
    // Static, so slip numbers keep rising across iterations and across both callers: with 3
    // iterations the first run takes 100001 to 100006 and the next starts at 100007.
    static int numara = 100000;
    QSqlQuery header(d), line(d);
    // Both forms take the same three values and return the key as column 0, so one loop serves
    // either. Preparing here keeps that cost out of the samples.
    must(header, header.prepare(
                     bare ? QStringLiteral("INSERT INTO HAM_FIS (INDEXNO, TIP, TARIH, FISSOL, FISSAG, ACIKLAMA) VALUES "
                                           "(NEXT VALUE FOR GEN_HAM, ?, CURRENT_DATE, ?, ?, 'Stok Sayım') RETURNING INDEXNO")
                          : QStringLiteral("INSERT INTO STOK_ZAI_SARF (TIP, TARIH, FISSOL, FISSAG, ACIKLAMA) VALUES "
                                           "(?, CURRENT_DATE, ?, ?, 'Stok Sayım') RETURNING INDEXNO")));
    must(line, line.prepare(
                   bare ? QStringLiteral("INSERT INTO HAM_FIS_HAREKET (INDEXNO, LINEINDEX, STOKKODU, FIYAT, BIRIM, MIKTAR, "
                                         "DEPONO, PARABIRIMI, PARAKUR, PARTINO) VALUES (NEXT VALUE FOR GEN_HAM, ?, ?, 0, 0, "
                                         "1, 0, 0, 1, NULL)")
                        : QStringLiteral("INSERT INTO STOK_ZAI_SARF_HAREKET (LINEINDEX, STOKKODU, FIYAT, BIRIM, MIKTAR, "
                                         "DEPONO, PARABIRIMI, PARAKUR, PARTINO) VALUES (?, ?, 0, 0, 1, 0, 0, 1, NULL)")));
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        d.transaction();
        qint64 keys[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            header.bindValue(0, k == 0 ? 3 : 2);
            header.bindValue(1, k == 0 ? QStringLiteral("BG") : QStringLiteral("BZ"));
            header.bindValue(2, ++numara);
            must(header, header.exec());
            must(header, header.next());
            keys[k] = header.value(0).toLongLong();
        }
        for (int i = 1; i <= kRows; ++i) {
            // Odd rows go to the second slip and even rows to the first: 10,000 rows make 5,000
            // lines on each.
            line.bindValue(0, keys[i % 2]);
            line.bindValue(1, kod(i));
            must(line, line.exec());
        }
        // The commit lies inside the timed span, so the cost of making the rows permanent is
        // counted.
        d.commit();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    samples()[label] = ms;
}

void BM_Lines(benchmark::State& s) { lines(s, false, "lines"); }
void BM_Raw(benchmark::State& s) { lines(s, true, "raw"); }

} // namespace

// Benchmarks run in the order registered, so BM_Raw is the one that triggers the fill in an
// unfiltered run.
BENCHMARK(BM_Raw)->Unit(benchmark::kMillisecond)->Iterations(kIterations);
BENCHMARK(BM_Lines)->Unit(benchmark::kMillisecond)->Iterations(kIterations);
BENCHMARK(BM_Post)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    // The medians come from the samples the benchmarks stored under these same names, so they can
    // be read only after the run.
    const double post = sampleMedian("post"), lin = sampleMedian("lines"), raw = sampleMedian("raw");
    std::printf("\nmedians in ms for %d rows\n", kRows);
    std::printf("posting the sheet %.0f, the same slip lines posted %.0f, bare rows %.0f\n", post, lin, raw);
    std::printf("posting / slip lines %.2f, posting / bare %.1f, slip lines / bare %.1f\n", ratioOf(post, lin),
                ratioOf(post, raw), ratioOf(lin, raw));
    return 0;
}
