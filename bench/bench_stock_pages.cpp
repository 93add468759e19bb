// The stock card's movements page on a stock with 100,000 movements: what a
// change of the card costs (header, first window of the grid, totals,
// monthly averages), the grid and the totals apart, and the page with only
// exits ticked; and the general movement list of all stocks over the same
// table: its first window, a narrow filter, its totals and the whole
// "&Listele".
//
// Before the timed cases, the card's paired figures: setStock to its first
// window shown with its totals, on that stock and on one of 1,000 movements,
// against a bare FIRST 200 of the same rows down the same index plus the
// card's stored totals; and with a filter (exits in a date range) its first
// window against the bare FIRST 200 and its totals against the bare
// aggregate.
//
// The fill runs with forced writes off (gfix -write async) and one explicit
// transaction per batch, as a bulk load would. DARVO_BENCH_STOCK_MOVEMENTS
// makes a smaller run, DARVO_BENCH_ROUNDS fewer paired rounds. Needs a
// platform for the page's widgets; without one, QT_QPA_PLATFORM is set to
// offscreen.

#include "BenchSupport.h"

#include "db/Dataset.h"
#include "stock/GenelStokHareket.h"
#include "stock/StokHareketFiltresi.h"
#include "stock/forms/GenelStokHareketSayfasi.h"
#include "stock/forms/StokHareketSayfasi.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <cstdio>

using namespace darvo;
using bench::must;

namespace {

const int kMovements = bench::envOr("DARVO_BENCH_STOCK_MOVEMENTS", 100000);
constexpr int kBatch = 10000;
const QString kStock = QStringLiteral("BENCH-1");
// A card of an ordinary history beside it.
const QString kSmallStock = QStringLiteral("BENCH-2");
constexpr int kSmallMovements = 1000;

struct Firm : bench::BenchFirm {
    double fillMs = 0;

    Firm() : BenchFirm(QStringLiteral("bench-stock-pages")) { fill(); }

    void fill()
    {
        QSqlDatabase d = db();
        QSqlQuery s(d);
        must(s, s.exec(QStringLiteral("INSERT INTO STOK_DEPO (DEPONO, DEPOADI) VALUES (1, 'ŞUBE')")));
        must(s, s.exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, AKTIF) VALUES ('120001', 'Işık Gıda', 1)")));
        for (const QString& code : {kStock, kSmallStock}) {
            must(s, s.prepare(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, SATISFIYATI1, ALISFIYATI) "
                                             "VALUES (?, 'Çelik vida', 0, 4, 12, 8)")));
            s.addBindValue(code);
            must(s, s.exec());
        }
        QElapsedTimer t;
        t.start();
        fillStock(kStock, kMovements);
        fillStock(kSmallStock, kSmallMovements);
        fillMs = double(t.nsecsElapsed()) / 1e6;
        std::fprintf(stderr, "filled %d + %d movements of two stocks in %.0f ms\n", kMovements, kSmallMovements,
                     fillMs);
        bench::renewStatistics(d);
        // One read of the whole table before any case: the engine cleans up
        // after the fill on its first pass, which no case should be billed.
        QSqlQuery warm(d);
        must(warm, warm.exec(QStringLiteral("SELECT COUNT(*) FROM STOK_HAREKET")));
    }

    // A year of documents: entries, invoice and slip exits (most of them
    // counted for profit), waste, transfers between two warehouses.
    void fillStock(const QString& code, int count)
    {
        QSqlDatabase d = db();
        const QDateTime start(QDate(2026, 1, 1), QTime(8, 0));
        const int step = int(qint64(365) * 24 * 3600 / std::max(count, 1));
        QSqlQuery mov(d);
        for (int i = 0; i < count; ++i) {
            if (i % kBatch == 0) {
                d.transaction();
                mov = QSqlQuery(d);
                must(mov, mov.prepare(QStringLiteral(
                              "INSERT INTO STOK_HAREKET (STOKKODU, BELGENO, LINEINDEX, ISLEMTURU, TIPI, TARIH, CARIKOD, "
                              "DEPOKODU, MIKTAR, FIYAT, PARAKUR, KUR_FIYAT, KAR, MALIYETORT, SONMALIYET, MALIYETFIFO) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, '8.25', '8.5', '8.1')")));
            }
            const int kind = i % 10;
            const int tipi = i == 0 ? 0 : (kind < 4 ? 1 : 2);
            const int islem = i == 0 ? 3 : (kind == 9 ? 10 : (kind == 8 ? 7 : (kind % 2 == 0 ? 1 : 2)));
            mov.addBindValue(code);
            mov.addBindValue(QStringLiteral("B%1").arg(i));
            mov.addBindValue(i);
            mov.addBindValue(islem);
            mov.addBindValue(tipi);
            mov.addBindValue(start.addSecs(qint64(i) * step));
            mov.addBindValue(QStringLiteral("120001"));
            mov.addBindValue(kind == 3 ? 1 : 0);
            mov.addBindValue(QStringLiteral("%1.%2").arg(1 + i % 20).arg(i % 4 * 25));
            const QString price = QStringLiteral("%1.%2").arg(10 + i % 7).arg(i % 100, 2, 10, QLatin1Char('0'));
            mov.addBindValue(price);
            mov.addBindValue(price);
            mov.addBindValue(kind == 5 ? 0 : 1);
            must(mov, mov.exec());
            if (i % kBatch == kBatch - 1 || i == count - 1)
                d.commit();
        }
    }
};

Firm& firm()
{
    static Firm f;
    return f;
}

stock::StokHareketKriteri defaults()
{
    return stock::StokHareketKriteri::varsayilan(QDate::currentDate());
}

// The grid's first window alone, as the page opens it.
void BM_Grid(benchmark::State& state)
{
    const stock::StokHareketKriteri k = defaults();
    Dataset ds(firm().db());
    int rows = 0;
    for (auto _ : state) {
        stock::StokHareketFiltresi::ac(ds, kStock, k);
        rows = ds.recordCount();
    }
    state.counters["rows"] = rows;
}

// The grid's last window (Ctrl+End), read backwards down the descending index.
void BM_GridEnd(benchmark::State& state)
{
    const stock::StokHareketKriteri k = defaults();
    Dataset ds(firm().db());
    stock::StokHareketFiltresi::ac(ds, kStock, k);
    for (auto _ : state) {
        ds.first();
        ds.last();
    }
    state.counters["rows"] = ds.recordCount();
}

// The totals and the grid's count under no filter: the card's stored row.
void BM_Totals(benchmark::State& state)
{
    const stock::StokHareketKriteri k = defaults();
    for (auto _ : state)
        benchmark::DoNotOptimize(stock::StokHareketFiltresi::toplamlar(firm().db(), kStock, k));
}

// What the card pays on every change: setStock on the page.
void BM_SetStock(benchmark::State& state)
{
    StokHareketSayfasi page(firm().db());
    page.resize(1366, 768);
    for (auto _ : state)
        page.setStock(kStock);
    state.counters["rows"] = page.totals().kayitSayisi;
}

// Unticking "Devir" and "Giriş": the filter and totals again.
void BM_OnlyExits(benchmark::State& state)
{
    StokHareketSayfasi page(firm().db());
    page.setStock(kStock);
    bool on = false;
    for (auto _ : state) {
        page.CDevir->setChecked(on);
        page.CGiris->setChecked(on);
        on = !on;
    }
    state.counters["rows"] = page.movements().recordCount();
}

stock::GenelStokHareketKriteri generalDefaults()
{
    return stock::GenelStokHareketKriteri::varsayilan(QDate::currentDate());
}

// The general list's first window with the defaults, read from the date index.
void BM_GeneralFirstWindow(benchmark::State& state)
{
    Dataset ds(firm().db());
    for (auto _ : state)
        stock::GenelStokHareket::listeAc(ds, generalDefaults(), 200);
    state.counters["rows"] = ds.recordCount();
}

// A narrow filter: one warehouse's entries in one month.
void BM_GeneralNarrow(benchmark::State& state)
{
    auto k = generalDefaults();
    k.depo = 1;
    k.tarihSiniri = true;
    k.baslangic = QDate(2026, 3, 1);
    k.bitis = QDate(2026, 3, 31);
    Dataset ds(firm().db());
    for (auto _ : state)
        stock::GenelStokHareket::listeAc(ds, k, 200);
    state.counters["rows"] = ds.recordCount();
}

// The totals of every movement, exact: one aggregate pass of the engine.
void BM_GeneralTotals(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state)
        rows = stock::GenelStokHareket::toplamlar(firm().db(), generalDefaults()).kayitSayisi;
    state.counters["rows"] = rows;
}

// The same totals read row by row and summed in the program (the way taken
// when a sum leaves the engine's exact range), for comparison.
void BM_GeneralTotalsRowByRow(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state)
        rows = stock::GenelStokHareket::satirSatirToplamlar(firm().db(), generalDefaults()).kayitSayisi;
    state.counters["rows"] = rows;
}

// "&Listele" on the page: totals and the first window.
void BM_GeneralListButton(benchmark::State& state)
{
    GenelStokHareketSayfasi page(firm().db());
    page.resize(1366, 768);
    for (auto _ : state)
        page.list();
    state.counters["rows"] = page.totals().kayitSayisi;
}

// The plain statements a hand-written program would send for the same rows.
const QString kBareColumns = QStringLiteral(
    "h.INDEXNO, h.STOKKODU, h.TARIH, h.BELGENO, h.LINEINDEX, h.TIPI, h.ISLEMTURU, h.CARIKOD, c.ADISOYADI, h.MIKTAR, "
    "h.BIRIM, h.FIYAT, h.PARABIRIMI, h.PARAKUR, h.KUR_FIYAT, h.DOVIZ_TUTAR, h.DOVIZ_MALIYETORT, h.DOVIZ_SONMALIYET, "
    "h.TL_FIYAT, h.MALIYETORT, h.SONMALIYET, h.MALIYETFIFO, h.DEPOKODU, h.IADE, h.S_MERKEZI, h.PARTINO");

void bareRead(const QSqlDatabase& d, const QString& sql, const QVariantList& values)
{
    bench::readAll(d, sql, values);
}

// FIRST 200 of the grid's rows of `code` under `condition`, in the card's order.
void bareWindow(const QSqlDatabase& d, const QString& condition, const QVariantList& values)
{
    bareRead(d,
             QStringLiteral("SELECT FIRST 200 ") + kBareColumns
                 + QStringLiteral(" FROM STOK_HAREKET h LEFT JOIN CARI_BASLIK c ON c.CARIKOD = h.CARIKOD "
                                  "WHERE h.STOKKODU = ?")
                 + condition + QStringLiteral(" ORDER BY h.STOKKODU, h.TARIH, h.TIPI, h.INDEXNO"),
             values);
}

// The card's stored figures: the header's quantities and prices, and the
// count, amounts and profits the page shows under no filter.
void bareCard(const QSqlDatabase& d, const QString& code)
{
    bareRead(d,
             QStringLiteral("SELECT MIKTAR, TOPGIREN, TOPCIKAN, MALIYETORT, ALISFIYATI, HAREKET_SAYISI, GIRIS_MIKTAR, "
                            "KAR_CIKIS_MIKTAR, GIRIS_TL, GIRIS_TL_ALT, GIRIS_DOVIZ, GIRIS_DOVIZ_ALT, KAR_CIKIS_TL, "
                            "KAR_CIKIS_TL_ALT, KAR_CIKIS_DOVIZ, KAR_CIKIS_DOVIZ_ALT, KAR_TL_ORT, KAR_TL_ORT_ALT, "
                            "KAR_TL_SON, KAR_TL_SON_ALT, KAR_SBF_ORT, KAR_SBF_ORT_ALT, KAR_SBF_SON, KAR_SBF_SON_ALT, "
                            "KAR_TL_FIFO, KAR_TL_FIFO_ALT FROM STOK WHERE STOKKODU = ?"),
             {code});
}

bool stockCardFigures()
{
    const int rounds = bench::envOr("DARVO_BENCH_ROUNDS", 15);
    QSqlDatabase d = firm().db();
    const QString kinds = QStringLiteral(" AND (h.TIPI = 0 AND h.ISLEMTURU <> 10 OR h.TIPI = 1 AND h.ISLEMTURU <> 10 "
                                         "OR h.TIPI = 2 AND h.ISLEMTURU <> 10)");
    bool ok = true;
    StokHareketSayfasi page(d);
    page.resize(1366, 768);
    for (const auto& [code, name] : {std::pair{kStock, "stock card first rows (long history)"},
                                     std::pair{kSmallStock, "stock card first rows (1,000 movements)"}}) {
        ok &= bench::report(name,
                            bench::paired(
                                d, rounds,
                                [&] {
                                    bareWindow(d, kinds, {code});
                                    bareCard(d, code);
                                },
                                [&] { page.setStock(code); }),
                            2.0);
    }

    // Exits of the second quarter.
    stock::StokHareketKriteri k = defaults();
    k.devir = k.giris = false;
    k.tarihSiniri = true;
    k.baslangic = QDate(2026, 4, 1);
    k.bitis = QDate(2026, 6, 30);
    const QVariantList values{kStock, QDateTime(k.baslangic, QTime(0, 0)), QDateTime(k.bitis.addDays(1), QTime(0, 0))};
    const QString range = QStringLiteral(" AND h.TARIH >= ? AND h.TARIH < ?");
    Dataset ds(d);
    ok &= bench::report("stock card exits in a quarter: first window",
                        bench::paired(
                            d, rounds,
                            [&] { bareWindow(d, range + QStringLiteral(" AND h.TIPI = 2 AND h.ISLEMTURU <> 10"), values); },
                            [&] { stock::StokHareketFiltresi::ac(ds, kStock, k); }),
                        2.0);
    ok &= bench::report(
        "stock card exits in a quarter: totals",
        bench::paired(
            d, rounds,
            [&] {
                bareRead(d,
                         QStringLiteral("SELECT COUNT(IIF(h.ISLEMTURU <> 10, 1, NULL)), ")
                             + QStringLiteral(
                                   "SUM(IIF(X, h.MIKTAR, NULL)), SUM(IIF(X, h.FIYAT * h.MIKTAR, NULL)), "
                                   "SUM(IIF(X, h.PARAKUR * h.MIKTAR, NULL)), SUM(IIF(X, h.KUR_FIYAT * h.MIKTAR, NULL)), "
                                   "SUM(IIF(X, (h.TL_FIYAT - h.MALIYETORT) * h.MIKTAR, NULL)), "
                                   "SUM(IIF(X, (h.TL_FIYAT - h.SONMALIYET) * h.MIKTAR, NULL)), "
                                   "SUM(IIF(X, (h.KUR_FIYAT - h.DOVIZ_MALIYETORT) * h.MIKTAR, NULL)), "
                                   "SUM(IIF(X, (h.KUR_FIYAT - h.DOVIZ_SONMALIYET) * h.MIKTAR, NULL)), "
                                   "SUM(IIF(X, (h.TL_FIYAT - h.MALIYETFIFO) * h.MIKTAR, NULL)) ")
                                   .replace(QStringLiteral("X,"), QStringLiteral("h.ISLEMTURU IN (1, 2) AND h.KAR = 1,"))
                             + QStringLiteral("FROM STOK_HAREKET h WHERE h.STOKKODU = ? AND h.TARIH >= ? "
                                              "AND h.TARIH < ? AND h.TIPI = 2"),
                         values);
            },
            [&] { benchmark::DoNotOptimize(stock::StokHareketFiltresi::toplamlar(d, kStock, k)); }),
        1.5);
    return ok;
}

} // namespace

BENCHMARK(BM_Grid)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_GridEnd)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Totals)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SetStock)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_OnlyExits)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_GeneralFirstWindow)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_GeneralNarrow)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_GeneralTotals)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_GeneralTotalsRowByRow)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_GeneralListButton)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Printed, not failed on: other work on the machine moves the ratios.
    if (!stockCardFigures())
        std::printf("a stock card figure is over its goal\n");
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
