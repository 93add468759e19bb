// The bulk salary payment slip: saving a slip of 200 lines.
//
// BM_SaveSlip: a slip of 200 lines (40 employees, two cash boxes) written
// as the form writes it, header and each line in its own autocommit
// statement; the database posts each line to the employee's account and to
// its cash box and keeps the slip's, the employees' and the boxes' totals.
// BM_SaveRaw: the same header and 200 rows into bare copies of the two
// tables, without triggers.
//
// The summary prints the medians in ms and the ratio.

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <string>

using namespace darvo;
using namespace darvo::bench;

namespace {

// With 40 employees, each one gets 200 / 40 = 5 lines of a slip.
constexpr int kLines = 200;
constexpr int kEmployees = 40;
constexpr int kIterations = 10;

// The firm both benchmarks share: the master rows a slip refers to, and bare copies of the header
// and line tables for the raw case.
struct Firm : BenchFirm {
    Firm() : BenchFirm(QStringLiteral("bench-bulk-salary"))
    {
        QSqlDatabase d = db();
        ddl(d, QStringLiteral("CREATE TABLE HAM_MAAS (INDEXNO BIGINT NOT NULL PRIMARY KEY, FISNOSOL VARCHAR(2), "
                              "FISNOSAG INTEGER, FISNO VARCHAR(10), TARIH TIMESTAMP, ACIKLAMA VARCHAR(100), "
                              "TOPLAMTUTAR NUMERIC(18, 2))"));
        ddl(d, QStringLiteral("CREATE TABLE HAM_MAAS_H (INDEXNO BIGINT NOT NULL PRIMARY KEY, LINEINDEX BIGINT NOT NULL, "
                              "PERSONELKODU VARCHAR(20), KASAKODU VARCHAR(15), ISLEMKODU SMALLINT, "
                              "ACIKLAMA VARCHAR(40), DONEM SMALLINT, GUN SMALLINT, MAAS NUMERIC(18, 2), "
                              "NETTUTAR NUMERIC(18, 2))"));
        // The raw lines pay for an index on their header's key too, not only for the primary key.
        ddl(d, QStringLiteral("CREATE INDEX HAM_MAAS_H_1 ON HAM_MAAS_H (LINEINDEX)"));
        // One generator feeds the keys of both bare tables. A header and its 200 lines draw 201
        // values, so the next header's key lies 201 further on; each table's keys are unique but
        // have gaps.
        ddl(d, QStringLiteral("CREATE GENERATOR HAM_MAAS"));
        // save() binds these two codes as literals, so a renamed box must change in both places.
        for (const char* k : {"K1", "K2"})
            run(d, QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES (?, 'Kasa', 0, 0)"),
                {QString::fromLatin1(k)});
        // Type 3 is the ISLEMKODU both line statements write.
        run(d, QStringLiteral("INSERT INTO PERSONEL_HAREKET_TIPLERI (TIP, ADI) VALUES (3, 'Maaş')"));
        // Codes run from P000 to P039. save() builds them again with the same three-digit padding,
        // and the two formats must stay alike for a line to find its employee.
        for (int p = 0; p < kEmployees; ++p)
            run(d, QStringLiteral("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD, MAAS) "
                                  "VALUES (0, ?, 'Ad', 'Soyad', 25000)"),
                {QStringLiteral("P%1").arg(p, 3, 10, QLatin1Char('0'))});
        renewStatistics(d);
    }
};

// Built on the first call and kept for the rest of the run. save() calls it ahead of its loop, so
// building the firm never counts in a sample.
Firm& firm()
{
    static Firm f;
    return f;
}

// Both statements are prepared once, before the loop. A sample therefore holds binding, execution
// and fetching the key, but no preparing, in the raw and the posted case alike.
void save(benchmark::State& state, bool raw)
{
    QSqlDatabase d = firm().db();
    QSqlQuery h(d), l(d);
    // Static, so the count goes on from one benchmark to the next: when both run once, raw takes 1
    // to 10 and the posted slips 11 to 20.
    static int number = 0;
    // The raw header must supply its own key, its FISNO and a zero total. It has two placeholders
    // for the number, one for the integer and one for the text: 7 gives FISNO 'PM7'. The posted
    // header has one.
    must(h, h.prepare(raw ? QStringLiteral("INSERT INTO HAM_MAAS (INDEXNO, FISNOSOL, FISNOSAG, FISNO, TARIH, ACIKLAMA, "
                                           "TOPLAMTUTAR) VALUES (NEXT VALUE FOR HAM_MAAS, 'PM', ?, 'PM' || ?, "
                                           "'2026-03-10', 'Mart', 0) RETURNING INDEXNO")
                          : QStringLiteral("INSERT INTO PERSONEL_MAAS_FISI (FISNOSOL, FISNOSAG, TARIH, ACIKLAMA) "
                                           "VALUES ('PM', ?, '2026-03-10', 'Mart') RETURNING INDEXNO")));
    // Both variants have the same four placeholders in the same order (header key, employee, box,
    // net amount), which lets a single binding loop serve them.
    must(l, l.prepare(raw ? QStringLiteral("INSERT INTO HAM_MAAS_H (INDEXNO, LINEINDEX, PERSONELKODU, KASAKODU, "
                                           "ISLEMKODU, ACIKLAMA, DONEM, GUN, MAAS, NETTUTAR) VALUES "
                                           "(NEXT VALUE FOR HAM_MAAS, ?, ?, ?, 3, 'Maaş Ödemesi', 3, 30, 25000, ?)")
                          : QStringLiteral("INSERT INTO PERSONEL_MAAS_FISI_HAREKET (LINEINDEX, PERSONELKODU, "
                                           "KASAKODU, ISLEMKODU, ACIKLAMA, DONEM, GUN, MAAS, NETTUTAR) VALUES "
                                           "(?, ?, ?, 3, 'Maaş Ödemesi', 3, 30, 25000, ?)")));
    std::vector<double> ms;
    for (auto _ : state) {
        ++number;
        QElapsedTimer t;
        t.start();
        h.bindValue(0, number);
        if (raw)
            h.bindValue(1, number);
        must(h, h.exec());
        // The RETURNING row has to be fetched to learn the key that the lines store in LINEINDEX.
        must(h, h.next());
        const qint64 key = h.value(0).toLongLong();
        h.finish();
        for (int i = 0; i < kLines; ++i) {
            l.bindValue(0, key);
            l.bindValue(1, QStringLiteral("P%1").arg(i % kEmployees, 3, 10, QLatin1Char('0')));
            // Each box gets 100 lines. As 40 is even, an employee stays with one box: P000 is paid
            // from K1, P001 from K2.
            l.bindValue(2, i % 2 ? QStringLiteral("K2") : QStringLiteral("K1"));
            l.bindValue(3, QStringLiteral("%1.%2").arg(20000 + i).arg(i % 100, 2, 10, QLatin1Char('0')));
            must(l, l.exec());
        }
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    samples()[raw ? "raw" : "save"] = ms;
}

void BM_SaveRaw(benchmark::State& s) { save(s, true); }
void BM_SaveSlip(benchmark::State& s) { save(s, false); }

} // namespace

// Registered first, so it runs first, and its call is the one that builds the firm.
BENCHMARK(BM_SaveRaw)->Unit(benchmark::kMillisecond)->Iterations(kIterations);
BENCHMARK(BM_SaveSlip)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    const auto m = sampleMedian;
    std::printf("\nmedians in ms\n");
    // A raw median of 0 prints the ratio as 0.0 instead of dividing by it.
    std::printf("bulk salary slip of %d lines: saved %.2f, raw %.2f, ratio %.1f\n", kLines, m("save"), m("raw"),
                m("raw") > 0 ? m("save") / m("raw") : 0.0);
    // The slips' totals against their employees' debits, as a check that
    // the slips did their work.
    QSqlQuery q(firm().db());
    // The raw rows lie in the HAM_ tables and do not enter these sums. The boxes' balance is
    // negated because payments lower it. Ten slips of 4,019,999.00 come to 40,199,990.00. The
    // figures are only printed, so comparing them is left to the reader.
    must(q, q.exec(QStringLiteral("SELECT (SELECT SUM(TOPLAMTUTAR) FROM PERSONEL_MAAS_FISI), "
                                  "(SELECT SUM(TOPLAMBORC) FROM PERSONEL), "
                                  "(SELECT -SUM(BAKIYE) FROM KASA) FROM RDB$DATABASE")));
    must(q, q.next());
    std::printf("slips %s, employees %s, cash boxes %s\n", qPrintable(q.value(0).toString()),
                qPrintable(q.value(1).toString()), qPrintable(q.value(2).toString()));
    return 0;
}
