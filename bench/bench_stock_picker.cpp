// The stock picker's search on 100,000 stocks in three warehouses, each with
// a manufacturer's part number (four stocks share each one): the opening
// search (nothing typed), a code prefix, a name matched anywhere, and the
// part-number search with the stocks sharing the numbers found. Each runs the
// picker's own statement through StokArama::ara and reads the list; the
// baseline is a bare SELECT FIRST N over the stock's primary index.
//
// Every stock has its warehouse row; one in five is also held in the other
// two warehouses, so the list joins 140,000 warehouse rows. The fill runs
// with forced writes off and one transaction per batch.
// DARVO_BENCH_PICKER_STOCKS makes a smaller run.

#include "BenchSupport.h"

#include "db/Connection.h"
#include "db/Dataset.h"
#include "stock/StokArama.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

using namespace darvo;
using darvo::bench::must;
using darvo::bench::run;

namespace {

const int kStocks = bench::envOr("DARVO_BENCH_PICKER_STOCKS", 100000);
constexpr int kBatch = 10000;
constexpr int kLimit = 100;

const char* const kNames[] = {"Çelik vida", "Işık ampulü", "İnce kablo", "Şerit metre", "Ölçü kabı",
                              "Güneş paneli", "Kapı kolu", "Ağaç vida"};

struct Firm : bench::BenchFirm {
    Firm() : BenchFirm(QStringLiteral("bench-stock-picker")) { fill(); }

    void fill()
    {
        QSqlDatabase d = db();
        run(d, QStringLiteral("INSERT INTO STOK_DEPO (DEPONO, DEPOADI) VALUES (1, 'ŞUBE 1')"));
        run(d, QStringLiteral("INSERT INTO STOK_DEPO (DEPONO, DEPOADI) VALUES (2, 'ŞUBE 2')"));
        QElapsedTimer t;
        t.start();
        for (int from = 0; from < kStocks; from += kBatch) {
            d.transaction();
            QSqlQuery stok(d), depo(d), parca(d);
            must(stok, stok.prepare(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, DEPO, "
                                                   "SATISFIYATI1, ALISFIYATI, BARKODNO) VALUES (?, ?, 0, 4, ?, ?, ?, ?)")));
            must(depo, depo.prepare(QStringLiteral("INSERT INTO STOK_DEPO_TOPLAM (STOKKODU, DEPONO) VALUES (?, ?)")));
            must(parca, parca.prepare(QStringLiteral("INSERT INTO STOK_URETICI_PARCA_NO (STOKKODU, PARCA_NO) VALUES (?, ?)")));
            for (int i = from; i < std::min(kStocks, from + kBatch); ++i) {
                const QString kod = QStringLiteral("STK%1").arg(i, 6, 10, QLatin1Char('0'));
                const int depoNo = i % 3;
                stok.addBindValue(kod);
                stok.addBindValue(QStringLiteral("%1 %2").arg(QString::fromUtf8(kNames[i % 8])).arg(i));
                stok.addBindValue(depoNo);
                stok.addBindValue(QStringLiteral("%1.50").arg(10 + i % 90));
                stok.addBindValue(QStringLiteral("%1.25").arg(5 + i % 60));
                stok.addBindValue(QStringLiteral("869%1").arg(i, 10, 10, QLatin1Char('0')));
                must(stok, stok.exec());
                if (i % 5 == 0) {
                    for (int other = 1; other < 3; ++other) {
                        depo.addBindValue(kod);
                        depo.addBindValue((depoNo + other) % 3);
                        must(depo, depo.exec());
                    }
                }
                parca.addBindValue(kod);
                parca.addBindValue(QStringLiteral("PN-%1").arg(i / 4, 6, 10, QLatin1Char('0')));
                must(parca, parca.exec());
            }
            d.commit();
        }
        std::fprintf(stderr, "filled %d stocks in %.0f ms\n", kStocks, double(t.nsecsElapsed()) / 1e6);
    }
};

Firm& firm()
{
    static Firm f;
    return f;
}

void search(benchmark::State& state, const stock::StokAramaKriteri& k)
{
    stock::StokArama arama(firm().db());
    int rows = 0;
    for (auto _ : state) {
        arama.ara(k);
        rows = arama.liste().recordCount();
    }
    state.counters["rows"] = rows;
}

stock::StokAramaKriteri base()
{
    stock::StokAramaKriteri k;
    k.limit = kLimit;
    return k;
}

// What the picker shows when it opens: nothing typed, active stocks, every
// warehouse.
void BM_Opening(benchmark::State& state)
{
    search(state, base());
}

// A code typed from its start: the first keystrokes of a code.
void BM_CodePrefix(benchmark::State& state)
{
    stock::StokAramaKriteri k = base();
    k.kod = QStringLiteral("stk0012");
    search(state, k);
}

// A name matched anywhere (FIRMA.STOK_ARAMA_TIPI 1), lower-case Turkish
// letters against the upper-cased column: one stock in eight matches.
void BM_NameAnywhere(benchmark::State& state)
{
    stock::StokAramaKriteri k = base();
    k.heryerde = true;
    k.ad = QStringLiteral("ışık");
    search(state, k);
}

// The same, with a text only a few stocks hold: the search reads until the
// end of the stocks.
void BM_NameAnywhereRare(benchmark::State& state)
{
    stock::StokAramaKriteri k = base();
    k.heryerde = true;
    k.ad = QStringLiteral("ampulü 9999");
    search(state, k);
}

// A part number from its start with "Getir": the stocks sharing the numbers
// found come too.
void BM_PartNumberUnion(benchmark::State& state)
{
    stock::StokAramaKriteri k = base();
    k.parcaNo = QStringLiteral("PN-0123");
    k.parcaNoEslesenler = true;
    search(state, k);
}

// The floor: the first N stocks by the primary index, no joins.
void BM_BareFirstN(benchmark::State& state)
{
    Dataset ds(firm().db());
    ds.setReadOnly(true);
    ds.setSql(QStringLiteral("SELECT FIRST %1 S.STOKKODU, S.STOKAD FROM STOK S ORDER BY S.STOKKODU").arg(kLimit));
    int rows = 0;
    for (auto _ : state) {
        ds.close();
        ds.open();
        rows = ds.recordCount();
    }
    state.counters["rows"] = rows;
}

} // namespace

BENCHMARK(BM_BareFirstN)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Opening)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_CodePrefix)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_NameAnywhere)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_NameAnywhereRare)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PartNumberUnion)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
