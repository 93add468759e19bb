// A current-account collection slip of 50 lines saved against an account
// with a long history.
//
// BM_Slip/<dated>: one slip per iteration as the slip window saves it: the
// header, then its 50 cash lines one statement each (autocommit), through
// the tables' triggers: each line posts the account's movement and detail
// row, the cash box's movement, the slip's totals and averages, and the
// matching against open documents. The account has 20,000 earlier
// movements (DARVO_BENCH_SLIP_HISTORY); the slip is dated after them
// ("today") or before all of them ("back").
// BM_Raw/<dated>: the same header and lines into bare copies of the two
// tables with the same indexes, without triggers.
//
// Balances are computed when read and totals kept by difference, so a
// back-dated slip costs what one of today costs. The summary prints the
// medians in ms of a whole slip and the ratio of posting to raw.

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <map>
#include <string>

using namespace darvo;
using namespace darvo::bench;

namespace {

const int kHistory = envOr("DARVO_BENCH_SLIP_HISTORY", 20000);
constexpr int kLines = 50;
constexpr int kIterations = 10;

const QDateTime kHistoryStart(QDate(2020, 1, 1), QTime(9, 0));
const QDateTime kBackDated(QDate(2019, 12, 1), QTime(0, 0));
const QDateTime kToday(QDate(2031, 1, 1), QTime(0, 0));

struct Firm : BenchFirm {
    Firm() : BenchFirm(QStringLiteral("bench-account-slip"))
    {
        QElapsedTimer t;
        t.start();
        QSqlDatabase d = db();
        ddl(d, QStringLiteral("CREATE TABLE HAM_CARI_BORDRO (INDEXNO BIGINT NOT NULL PRIMARY KEY, "
                              "BORDROTIPI SMALLINT NOT NULL, CARIKOD VARCHAR(17) NOT NULL, TARIH TIMESTAMP, "
                              "ACIKLAMA VARCHAR(40), BORNOSOL VARCHAR(2), BORNOSAG BIGINT, RESMI SMALLINT, "
                              "CONSTRAINT UQ_HAM_CARI_BORDRO UNIQUE (BORDROTIPI, BORNOSOL, BORNOSAG))"));
        ddl(d, QStringLiteral("CREATE INDEX HAM_CARI_BORDRO_CARIKOD ON HAM_CARI_BORDRO (CARIKOD)"));
        ddl(d, QStringLiteral("CREATE TABLE HAM_CARI_BORDRO_HAREKET (INDEXNO BIGINT NOT NULL PRIMARY KEY, "
                              "LINEINDEX BIGINT NOT NULL, ISLEMKODU SMALLINT NOT NULL, ACIKLAMA VARCHAR(40), "
                              "VADE TIMESTAMP NOT NULL, TUTARI NUMERIC(18, 2) NOT NULL, PORTFOYNO VARCHAR(17), "
                              "PARABIRIMI SMALLINT, PARAKUR NUMERIC(18, 6), KASAKODU VARCHAR(15))"));
        ddl(d, QStringLiteral("CREATE INDEX HAM_CARI_BORDRO_HAREKET_LINE ON HAM_CARI_BORDRO_HAREKET (LINEINDEX, INDEXNO)"));
        ddl(d, QStringLiteral("CREATE INDEX HAM_CARI_BORDRO_HAREKET_PORTFOY ON HAM_CARI_BORDRO_HAREKET (ISLEMKODU, PORTFOYNO)"));
        run(d, QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('C1', 'Müşteri')"));
        run(d, QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('K01', 'Kasa', 0, 0)"));
        ddl(d, QString::fromLatin1(kAccountHistoryProcedure));
        run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_CARI_GECMIS (?, ?, ?)"), {QStringLiteral("C1"), kHistory, kHistoryStart});
        renewStatistics(d);
        std::fprintf(stderr, "firm built in %.1f s: an account with %d movements\n", double(t.elapsed()) / 1000.0,
                     kHistory);
    }
};

Firm& firm()
{
    static Firm f;
    return f;
}

std::string key(bool raw, bool backDated)
{
    return std::string(raw ? "raw" : "post") + (backDated ? "/back" : "/today");
}

void save(benchmark::State& state, bool raw, bool backDated)
{
    QSqlDatabase d = firm().db();
    const QString h = raw ? QStringLiteral("HAM_CARI_BORDRO") : QStringLiteral("CARI_BORDRO");
    const QString l = raw ? QStringLiteral("HAM_CARI_BORDRO_HAREKET") : QStringLiteral("CARI_BORDRO_HAREKET");
    QSqlQuery header(d);
    must(header, header.prepare(QStringLiteral("INSERT INTO %1 (INDEXNO, BORDROTIPI, CARIKOD, TARIH, ACIKLAMA, "
                                               "BORNOSOL, BORNOSAG, RESMI) VALUES (NEXT VALUE FOR Cari_Bordro, 1, "
                                               "'C1', ?, 'TAHSİLAT MAKBUZU', 'B', ?, 1) RETURNING INDEXNO")
                                    .arg(h)));
    QSqlQuery line(d);
    must(line, line.prepare(QStringLiteral("INSERT INTO %1 (INDEXNO, LINEINDEX, ISLEMKODU, ACIKLAMA, VADE, TUTARI, "
                                           "PARABIRIMI, PARAKUR, KASAKODU) VALUES (NEXT VALUE FOR CARI_BORDRO_HAREKET, "
                                           "?, 0, 'NAKİT TAHSİLAT', ?, ?, 0, 1, 'K01')")
                                .arg(l)));
    static qint64 number = 0;
    const QDateTime date = backDated ? kBackDated : kToday;
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        header.bindValue(0, date);
        header.bindValue(1, ++number);
        must(header, header.exec());
        must(header, header.next());
        const qint64 slip = header.value(0).toLongLong();
        header.finish();
        for (int i = 0; i < kLines; ++i) {
            line.bindValue(0, slip);
            line.bindValue(1, date.addDays(i));
            line.bindValue(2, QStringLiteral("%1.25").arg(10 + i));
            must(line, line.exec());
        }
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    samples()[key(raw, backDated)] = ms;
}

void BM_Slip(benchmark::State& s)
{
    save(s, false, s.range(0) != 0);
}
void BM_Raw(benchmark::State& s)
{
    save(s, true, s.range(0) != 0);
}

} // namespace

// range(0): 0 dated today, 1 back-dated before the whole history.
BENCHMARK(BM_Raw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(kIterations);
BENCHMARK(BM_Slip)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

namespace {

void summary()
{
    const auto m = sampleMedian;
    std::printf("\nmedians in ms of one %d-line collection slip (autocommit), account with %d movements\n", kLines,
                kHistory);
    std::printf("%-10s %10s %10s %8s\n", "dated", "posted", "raw", "ratio");
    for (const bool back : {false, true}) {
        const double p = m(key(false, back)), r = m(key(true, back));
        std::printf("%-10s %10.3f %10.3f %8.2f\n", back ? "back" : "today", p, r, r > 0 ? p / r : 0.0);
    }
}

} // namespace

int main(int argc, char** argv)
{
    return darvo::bench::runBenchmarks(argc, argv, summary);
}
