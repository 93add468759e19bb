// The bank slips: saving an entry slip of picked cheques, and the picker of
// items lodged at a bank over a large portfolio.
//
// BM_SaveSlip: a bank entry slip of 50 cheques written as the form writes
// it, header and each line in its own autocommit statement; the database
// lodges every cheque (status, history row, the bank's cheque total) and
// posts the bank's and the portfolio account's movements.
// BM_SaveRaw: the same header and 50 rows into bare copies of the two
// tables, without triggers.
// BM_Picker: the lodged-item list of one bank (BankaEvrakSecimi, with its
// total) over DARVO_BENCH_BANK_ITEMS received cheques (100,000), 5% of them
// lodged at that bank; BM_PickerBare: the bare SELECT of the same rows.
//
// The summary prints the medians in ms and the ratios.

#include "BenchSupport.h"

#include "treasury/BankaEvrakSecimi.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <map>
#include <string>

using namespace darvo;
using namespace darvo::bench;

namespace {

const int kItems = envOr("DARVO_BENCH_BANK_ITEMS", 100000);
constexpr int kLines = 50;
constexpr int kIterations = 20;

const char* const kItemsProcedure = R"(
CREATE PROCEDURE BENCH_CEKLER (ADET INTEGER, ILK BIGINT, DURUM SMALLINT, PAY INTEGER)
AS
  DECLARE I INTEGER = 0;
BEGIN
  WHILE (I < ADET) DO
  BEGIN
    INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKNO, TUTAR, VADE, ACIKLAMA, ALINANKISI, KASA, CEKDURUMU,
                               VERILENBANKAKODU, TARIH)
    VALUES (:ILK + :I, 'CK' || :I, 100 + MOD(:I, 900), DATEADD(MOD(:I, 700) DAY TO DATE '2026-01-01'), 'Çek',
            'C1', '0003', IIF(:PAY > 0 AND MOD(:I, 20) = 0, 3, :DURUM),
            IIF(:PAY > 0 AND MOD(:I, 20) = 0, 'B1', IIF(:DURUM = 3, 'B2', NULL)), DATE '2026-01-01');
    I = I + 1;
  END
END)";

struct Firm : BenchFirm {
    Firm() : BenchFirm(QStringLiteral("bench-bank"))
    {
        QElapsedTimer t;
        t.start();
        QSqlDatabase d = db();
        ddl(d, QStringLiteral("CREATE TABLE HAM_BORDRO (INDEXNO BIGINT NOT NULL PRIMARY KEY, BORDROTIPI SMALLINT, "
                              "BORDRONO VARCHAR(10), BANKAKOD VARCHAR(17), TARIH TIMESTAMP, BORNOSOL VARCHAR(2), "
                              "BORNOSAG INTEGER, ACIKLAMA VARCHAR(40))"));
        ddl(d, QStringLiteral("CREATE TABLE HAM_BORDRO_HAREKET (INDEXNO BIGINT NOT NULL PRIMARY KEY, "
                              "LINEINDEX BIGINT NOT NULL, ISLEMKODU SMALLINT, ACIKLAMA VARCHAR(40), VADE TIMESTAMP, "
                              "TUTARI NUMERIC(18, 2), PORTFOYNO VARCHAR(17), PARABIRIMI SMALLINT, "
                              "PARAKUR NUMERIC(18, 8))"));
        ddl(d, QStringLiteral("CREATE INDEX HAM_BORDRO_HAREKET_1 ON HAM_BORDRO_HAREKET (LINEINDEX, INDEXNO)"));
        ddl(d, QString::fromLatin1(kItemsProcedure));
        run(d, QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI) VALUES ('B1', 'Ziraat')"));
        run(d, QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI) VALUES ('B2', 'Garanti')"));
        run(d, QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('C1', 'Işık')"));
        setTriggers(d, {QStringLiteral("CEKLER_ALINAN")}, false);
        // The picker's portfolio: a twentieth at B1, the rest at B2 or in the portfolio.
        run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_CEKLER (?, 1, 3, 1)"), {kItems / 2});
        run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_CEKLER (?, ?, 0, 1)"), {kItems - kItems / 2, kItems / 2 + 1});
        setTriggers(d, {QStringLiteral("CEKLER_ALINAN")}, true);
        // The cheques the slips lodge, in the portfolio.
        run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_CEKLER (?, ?, 0, 0)"), {kLines * (kIterations + 2), 5000000});
        renewStatistics(d);
        std::fprintf(stderr, "firm built in %.1f s: %d cheques\n", double(t.elapsed()) / 1000.0, kItems);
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
    must(h, h.prepare(raw ? QStringLiteral("INSERT INTO HAM_BORDRO (INDEXNO, BORDROTIPI, BORDRONO, BANKAKOD, TARIH, "
                                           "BORNOSOL, BORNOSAG, ACIKLAMA) VALUES (NEXT VALUE FOR BANKA_BORDRO, 1, "
                                           "'HB' || ?, 'B1', '2026-03-10', 'HB', ?, 'Not') RETURNING INDEXNO")
                          : QStringLiteral("INSERT INTO BANKA_BORDRO (BORDROTIPI, BANKAKOD, TARIH, BORNOSOL, BORNOSAG, "
                                           "ACIKLAMA) VALUES (1, 'B1', '2026-03-10', 'BG', ?, 'Not') "
                                           "RETURNING INDEXNO")));
    must(l, l.prepare(raw ? QStringLiteral("INSERT INTO HAM_BORDRO_HAREKET (INDEXNO, LINEINDEX, ISLEMKODU, ACIKLAMA, "
                                           "VADE, TUTARI, PORTFOYNO, PARABIRIMI, PARAKUR) VALUES (NEXT VALUE FOR "
                                           "BANKA_BORDRO_HAREKET, ?, 1, 'Çek', '2026-05-01', 150, ?, 0, 1)")
                          : QStringLiteral("INSERT INTO BANKA_BORDRO_HAREKET (LINEINDEX, ISLEMKODU, ACIKLAMA, VADE, "
                                           "TUTARI, PORTFOYNO, PARABIRIMI) VALUES (?, 1, 'Çek', '2026-05-01', 150, ?, "
                                           "0)")));
    static int number = 0;
    static qint64 cheque = 5000000;
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        ++number;
        h.bindValue(0, number);
        if (raw)
            h.bindValue(1, number);
        must(h, h.exec());
        must(h, h.next());
        const qint64 key = h.value(0).toLongLong();
        h.finish();
        for (int i = 0; i < kLines; ++i) {
            l.bindValue(0, key);
            l.bindValue(1, QString::number(cheque++));
            must(l, l.exec());
        }
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        if (raw)
            cheque -= kLines;  // the raw rows name the same cheques; nothing is lodged
    }
    samples()[raw ? "raw" : "save"] = ms;
}

void BM_SaveRaw(benchmark::State& s) { save(s, true); }
void BM_SaveSlip(benchmark::State& s) { save(s, false); }

int listed = 0;

void BM_Picker(benchmark::State& state)
{
    treasury::BankaEvrakSecimi secim(firm().db(), true);
    treasury::BankaEvrakSecimi::Filtre f;
    f.bankaKodu = QStringLiteral("B1");
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        secim.listele(f);
        listed = secim.adet();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    samples()["picker"] = ms;
}

void BM_PickerBare(benchmark::State& state)
{
    QSqlQuery q(firm().db());
    q.setForwardOnly(true);
    must(q, q.prepare(QStringLiteral("SELECT PORTFOYNO, ALINANKISI, ACIKLAMA, TUTAR, VADE, PARABIRIMI, TARIH, CEKDURUMU "
                                     "FROM CEKLER_ALINAN WHERE PORTFOYNO <> 0 AND VERILENBANKAKODU = ? "
                                     "AND CEKDURUMU = 3 ORDER BY VADE")));
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        q.bindValue(0, QStringLiteral("B1"));
        must(q, q.exec());
        int n = 0;
        while (q.next())
            ++n;
        benchmark::DoNotOptimize(n);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    samples()["bare"] = ms;
}

} // namespace

BENCHMARK(BM_SaveRaw)->Unit(benchmark::kMillisecond)->Iterations(kIterations);
BENCHMARK(BM_SaveSlip)->Unit(benchmark::kMillisecond)->Iterations(kIterations);
BENCHMARK(BM_PickerBare)->Unit(benchmark::kMillisecond)->Iterations(kIterations);
BENCHMARK(BM_Picker)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    const auto m = sampleMedian;
    std::printf("\nmedians in ms\n");
    std::printf("entry slip of %d cheques: saved %.2f, raw %.2f, ratio %.1f\n", kLines, m("save"), m("raw"),
                m("raw") > 0 ? m("save") / m("raw") : 0.0);
    std::printf("lodged-item picker, %d listed of %d: %.2f, bare query %.2f, ratio %.1f\n", listed, kItems,
                m("picker"), m("bare"), m("bare") > 0 ? m("picker") / m("bare") : 0.0);
    return 0;
}
