// Saving cash receipt slips on a cash box with a long history.
//
// BM_Slip/<kind>: a new receipt of 50 lines per iteration, header and lines
// as the slip window writes them (the triggers number the slip, keep its
// total and post each line's cash movement and counterpart); kind 5 lines
// are vouchers (the cash movement alone), kind 0 lines name a current
// account (its movement, detail rows and balance besides).
// BM_RawSlip: the same header and 50 lines into bare copies of the two
// tables with the same keys and indexes, without triggers.
// BM_Line/<kind>/<dated>: one line added to a slip dated after the box's
// 100,000 movements (DARVO_BENCH_CASHSLIP_HISTORY) or before all of them.
//
// The cash box's totals move by difference and its running balance is read,
// not stored, so a back-dated line costs what a line of today does. The
// current account carries DARVO_BENCH_CASHSLIP_ACCOUNT earlier movements;
// its own posting cost is reported apart, under kind 0.

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <map>
#include <string>

using namespace darvo;
using namespace darvo::bench;

namespace {

const int kHistory = envOr("DARVO_BENCH_CASHSLIP_HISTORY", 100000);
const int kAccountHistory = envOr("DARVO_BENCH_CASHSLIP_ACCOUNT", 2000);
constexpr int kLines = 50;

const QDateTime kHistoryStart(QDate(2020, 1, 1), QTime(9, 0));
const QDateTime kBackDated(QDate(2019, 12, 1), QTime(0, 0));
const QDateTime kToday(QDate(2031, 1, 1), QTime(0, 0));

struct Firm : BenchFirm {
    qint64 todaySlip = 0;
    qint64 backSlip = 0;

    Firm() : BenchFirm(QStringLiteral("bench-cash-slip"))
    {
        QElapsedTimer t;
        t.start();
        QSqlDatabase d = db();
        ddl(d, QStringLiteral("CREATE TABLE HAM_KASA_FISI (INDEXNO BIGINT NOT NULL PRIMARY KEY, FISTIPI SMALLINT NOT NULL, "
                              "KASAKODU VARCHAR(17) NOT NULL, TARIH TIMESTAMP NOT NULL, FISNOSOL VARCHAR(2) NOT NULL, "
                              "FISNOSAG INTEGER NOT NULL, FISNO VARCHAR(10), ACIKLAMA VARCHAR(40), OZELKOD VARCHAR(10), "
                              "S_MERKEZI SMALLINT, TOPLAMTUTAR NUMERIC(18, 2), "
                              "CONSTRAINT UQ_HAM_KASA_FISI UNIQUE (FISTIPI, FISNOSOL, FISNOSAG))"));
        ddl(d, QStringLiteral("CREATE TABLE HAM_KASA_FISI_HAREKET (INDEXNO BIGINT NOT NULL PRIMARY KEY, "
                              "LINEINDEX BIGINT NOT NULL REFERENCES HAM_KASA_FISI (INDEXNO), ISLEMKODU SMALLINT NOT NULL, "
                              "CARI VARCHAR(40) NOT NULL, ILGILI VARCHAR(50), ACIKLAMA VARCHAR(40), VADE TIMESTAMP, "
                              "TUTARI NUMERIC(18, 2), PARABIRIMI SMALLINT, PARAKUR NUMERIC(18, 8))"));
        ddl(d, cashHistoryProcedure());
        run(d, QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('K1', 'Merkez Kasa', 0, 0)"));
        run(d, QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('C1', 'Müşteri')"));
        setTriggers(d, {QStringLiteral("KASA_HAREKET")}, false);
        run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_KASA_GECMIS ('K1', ?, ?)"), {kHistory, kHistoryStart});
        setTriggers(d, {QStringLiteral("KASA_HAREKET")}, true);
        // The current account's history through its own posting, so its
        // detail rows and balances are what the program leaves.
        for (int i = 0; i < kAccountHistory; ++i)
            run(d, QStringLiteral("INSERT INTO CARI_HAREKET (CARIKOD, TARIHSAAT, ISLEMKODU, ISLEMNO, TIPI, BORC, ALACAK) "
                                  "VALUES ('C1', ?, 99, ?, 1, 10, 0)"),
                {kHistoryStart.addSecs(qint64(i) * 600), i + 1});
        todaySlip = header(d, false, 900001, kToday);
        backSlip = header(d, false, 900002, kBackDated);
        renewStatistics(d);
        std::fprintf(stderr, "firm built in %.1f s: a cash box with %d movements, an account with %d\n",
                     double(t.elapsed()) / 1000.0, kHistory, kAccountHistory);
    }

    static qint64 header(QSqlDatabase d, bool raw, qint64 number, const QDateTime& date)
    {
        QSqlQuery q = runQuery(d,
                          raw ? QStringLiteral("INSERT INTO HAM_KASA_FISI (INDEXNO, FISTIPI, KASAKODU, TARIH, FISNOSOL, "
                                               "FISNOSAG, FISNO, ACIKLAMA) VALUES (NEXT VALUE FOR GEN_KASA_FISI, 1, 'K1', "
                                               "?, 'BN', ?, 'BN' || ?, 'KASA TAHSİLAT FİŞİ') RETURNING INDEXNO")
                              : QStringLiteral("INSERT INTO KASA_FISI (FISTIPI, KASAKODU, TARIH, FISNOSOL, FISNOSAG, "
                                               "ACIKLAMA) VALUES (1, 'K1', ?, 'BN', ?, 'KASA TAHSİLAT FİŞİ') "
                                               "RETURNING INDEXNO"),
                          raw ? QVariantList{date, number, number} : QVariantList{date, number});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
};

Firm& firm()
{
    static Firm f;
    return f;
}

QString lineSql(bool raw)
{
    return raw ? QStringLiteral("INSERT INTO HAM_KASA_FISI_HAREKET (INDEXNO, LINEINDEX, ISLEMKODU, CARI, ACIKLAMA, VADE, "
                                "TUTARI, PARABIRIMI) VALUES (NEXT VALUE FOR GEN_KASA_FISI_HAREKET, ?, ?, ?, 'Satır', ?, "
                                "12.5, 0)")
               : QStringLiteral("INSERT INTO KASA_FISI_HAREKET (LINEINDEX, ISLEMKODU, CARI, ACIKLAMA, VADE, TUTARI, "
                                "PARABIRIMI) VALUES (?, ?, ?, 'Satır', ?, 12.5, 0)");
}

void bindLine(QSqlQuery& q, qint64 slip, int kind, const QDateTime& date)
{
    q.bindValue(0, slip);
    q.bindValue(1, kind);
    q.bindValue(2, kind == 0 ? QStringLiteral("C1") : QStringLiteral("Dekont"));
    q.bindValue(3, date);
}

void slip(benchmark::State& state, bool raw, int kind)
{
    QSqlDatabase d = firm().db();
    QSqlQuery q(d);
    must(q, q.prepare(lineSql(raw)));
    static qint64 number = 0;
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const qint64 key = Firm::header(d, raw, ++number, kToday);
        for (int i = 0; i < kLines; ++i) {
            bindLine(q, key, kind, kToday);
            must(q, q.exec());
        }
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    samples()[std::string(raw ? "raw" : "slip") + "/" + std::to_string(kind)] = ms;
}

void line(benchmark::State& state, int kind, bool backDated)
{
    QSqlDatabase d = firm().db();
    QSqlQuery q(d);
    must(q, q.prepare(lineSql(false)));
    const qint64 key = backDated ? firm().backSlip : firm().todaySlip;
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        bindLine(q, key, kind, backDated ? kBackDated : kToday);
        must(q, q.exec());
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    samples()[std::string("line/") + std::to_string(kind) + (backDated ? "/back" : "/today")] = ms;
}

void BM_RawSlip(benchmark::State& s) { slip(s, true, 5); }
void BM_Slip(benchmark::State& s) { slip(s, false, int(s.range(0))); }
void BM_Line(benchmark::State& s) { line(s, int(s.range(0)), s.range(1) != 0); }

} // namespace

BENCHMARK(BM_RawSlip)->Unit(benchmark::kMillisecond)->Iterations(30);
// range(0): the line kind, 5 a voucher, 0 a current account.
BENCHMARK(BM_Slip)->Arg(5)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(30);
// range(1): 0 dated today, 1 before the whole history.
BENCHMARK(BM_Line)->ArgsProduct({{5, 0}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(200);

namespace {

void summary()
{
    const auto m = sampleMedian;
    const double raw = m("raw/5");
    std::printf("\nmedians in ms (autocommit)\n");
    std::printf("%-34s %10s %8s\n", "case", "ms", "vs raw");
    std::printf("%-34s %10.3f %8s\n", "50-line slip, raw inserts", raw, "1.00");
    for (const int kind : {5, 0}) {
        const double v = m("slip/" + std::to_string(kind));
        std::printf("%-34s %10.3f %8.2f\n", kind == 5 ? "50-line slip, vouchers" : "50-line slip, current account", v,
                    raw > 0 ? v / raw : 0.0);
    }
    std::printf("\none line on a box with %d movements\n", kHistory);
    std::printf("%-20s %10s %10s %8s\n", "kind", "today", "back", "ratio");
    for (const int kind : {5, 0}) {
        const double a = m("line/" + std::to_string(kind) + "/today"), b = m("line/" + std::to_string(kind) + "/back");
        std::printf("%-20s %10.3f %10.3f %8.2f\n", kind == 5 ? "voucher" : "current account", a, b, a > 0 ? b / a : 0.0);
    }
}

} // namespace

int main(int argc, char** argv)
{
    return darvo::bench::runBenchmarks(argc, argv, summary);
}
