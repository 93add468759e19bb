// The card settlement slips: saving a receipt slip of 50 pending card items.
//
// BM_SaveSlip: a card receipt slip of 50 items written as the form writes
// it, header and each line in its own autocommit statement; the database
// settles every item (status, settlement date), posts the bank movement and,
// for the items not yet due, the commission movement and its expense
// movement, and keeps the slip's, the account's and the expense card's
// totals.
// BM_SaveRaw: the same header and 50 rows into bare copies of the two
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

constexpr int kLines = 50;
constexpr int kIterations = 20;
constexpr qint64 kFirstItem = 1000000;

const char* const kItemsProcedure = R"(
CREATE PROCEDURE BENCH_VISALAR (ADET INTEGER, ILK BIGINT)
AS
  DECLARE I INTEGER = 0;
BEGIN
  WHILE (I < ADET) DO
  BEGIN
    INSERT INTO BANKA_VISA (INDEXNO, PORTFOYNO, BANKAKODU, DURUMU, CARI, ACIKLAMA, TARIHI, VADE, TUTAR, KOMISYON)
    VALUES (:ILK + :I, :ILK + :I, 'V1', 0, 'C1', 'Kart', DATE '2026-02-01',
            DATEADD(MOD(:I, 60) DAY TO DATE '2026-02-15'), 100 + MOD(:I, 900), 2.5);
    I = I + 1;
  END
END)";

struct Firm : BenchFirm {
    Firm() : BenchFirm(QStringLiteral("bench-card"))
    {
        QSqlDatabase d = db();
        ddl(d, QStringLiteral("CREATE TABLE HAM_VISA (DOSYANO BIGINT NOT NULL PRIMARY KEY, TARIH TIMESTAMP, "
                              "BANKAKOD VARCHAR(17), ACIKLAMA VARCHAR(40), TOPLAMTUTAR NUMERIC(18, 2), "
                              "BORDROTIPI SMALLINT)"));
        ddl(d, QStringLiteral("CREATE DESCENDING INDEX HAM_VISA_SON ON HAM_VISA (DOSYANO)"));
        ddl(d, QStringLiteral("CREATE TABLE HAM_VISA_H (INDEXNO BIGINT NOT NULL PRIMARY KEY, DOSYANO BIGINT NOT NULL, "
                              "ISLEMTIPI SMALLINT, PORTFOYNO VARCHAR(17), TUTAR NUMERIC(18, 2), VADE TIMESTAMP, "
                              "KOMISYON NUMERIC(9, 4), ACIKLAMA VARCHAR(50))"));
        ddl(d, QStringLiteral("CREATE INDEX HAM_VISA_H_1 ON HAM_VISA_H (DOSYANO, INDEXNO)"));
        ddl(d, QString::fromLatin1(kItemsProcedure));
        run(d, QStringLiteral("INSERT INTO GIDER_BASLIK (GIDERKODU, GIDERAD) VALUES ('G1', 'Komisyon')"));
        run(d, QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI, VISA, VISAKOMISYON, KOMISYON_GIDER_KODU) "
                              "VALUES ('V1', 'Pos', 1, 2.5, 'G1')"));
        run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_VISALAR (?, ?)"), {kLines * (kIterations + 2), kFirstItem});
        renewStatistics(d);
    }
};

Firm& firm()
{
    static Firm f;
    return f;
}

void save(benchmark::State& state, bool raw)
{
    QSqlDatabase d = firm().db();
    QSqlQuery h(d), l(d);
    must(h, h.prepare(raw ? QStringLiteral("INSERT INTO HAM_VISA (DOSYANO, TARIH, BANKAKOD, ACIKLAMA, TOPLAMTUTAR, "
                                           "BORDROTIPI) VALUES ((SELECT COALESCE(MAX(DOSYANO), 0) + 1 "
                                           "FROM HAM_VISA), '2026-03-10', 'V1', 'Not', 0, 1) RETURNING DOSYANO")
                          : QStringLiteral("INSERT INTO BANKA_VISA_ISLEMLERI (TARIH, BANKAKOD, ACIKLAMA, BORDROTIPI) "
                                           "VALUES ('2026-03-10', 'V1', 'Not', 1) RETURNING DOSYANO")));
    // The form writes the item's number and the proposed rate; the raw rows
    // carry the figures the database would have copied.
    must(l, l.prepare(raw ? QStringLiteral("INSERT INTO HAM_VISA_H (INDEXNO, DOSYANO, ISLEMTIPI, PORTFOYNO, TUTAR, "
                                           "VADE, KOMISYON, ACIKLAMA) VALUES (NEXT VALUE FOR BANKA_VISA_ISLEMLERI_H, "
                                           "?, 1, ?, 150, '2026-03-20', 2.5, 'Kart')")
                          : QStringLiteral("INSERT INTO BANKA_VISA_ISLEMLERI_H (DOSYANO, ISLEMTIPI, PORTFOYNO, "
                                           "KOMISYON) VALUES (?, 1, ?, 2.5)")));
    static qint64 item = kFirstItem;
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        must(h, h.exec());
        must(h, h.next());
        const qint64 key = h.value(0).toLongLong();
        h.finish();
        for (int i = 0; i < kLines; ++i) {
            l.bindValue(0, key);
            l.bindValue(1, QString::number(item++));
            must(l, l.exec());
        }
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        if (raw)
            item -= kLines; // the raw rows name the same items; nothing is settled
    }
    samples()[raw ? "raw" : "save"] = ms;
}

void BM_SaveRaw(benchmark::State& s) { save(s, true); }
void BM_SaveSlip(benchmark::State& s) { save(s, false); }

} // namespace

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
    std::printf("card receipt slip of %d items: saved %.2f, raw %.2f, ratio %.1f\n", kLines, m("save"), m("raw"),
                m("raw") > 0 ? m("save") / m("raw") : 0.0);
    // The settled items, as a check that the slips did their work.
    QSqlQuery q(firm().db());
    must(q, q.exec(QStringLiteral("SELECT COUNT(*) FROM BANKA_VISA WHERE DURUMU <> 0")));
    must(q, q.next());
    std::printf("items settled: %lld\n", q.value(0).toLongLong());
    return 0;
}
