// The stock order status report "Onaylı Sipariş - Mevcut Stok ve İhtiyaç
// Durum Raporu" (kind 4) over 5,000 stocks (DARVO_BENCH_ORDER_STOCKS) and
// 100,000 order lines (DARVO_BENCH_ORDER_LINES) of 20,000 orders: the
// connection's TEMP emptied and written with one grouped statement, then
// read back with the stocks' names and units, as the print-out reads it;
// against the bare grouped query (the same sums per stock, read by the
// program, nothing written). Once with every stock, once critical only.
//
// Each figure is a paired run (BenchSupport.h): medians in ms and in page
// fetches, and their ratios.

#include "BenchSupport.h"
#include "OrderBenchFirm.h"

#include "db/Connection.h"
#include "dispatch/SiparisRaporlari.h"

#include <QCoreApplication>
#include <QElapsedTimer>

using namespace darvo;
using namespace darvo::bench;

namespace {

const int kStocks = envOr("DARVO_BENCH_ORDER_STOCKS", 5000);
const int kLines = envOr("DARVO_BENCH_ORDER_LINES", 100000);
constexpr int kLinesPerOrder = 5;
constexpr int kRounds = 15;

struct Firm : bench::BenchFirm {
    Firm() : BenchFirm(QStringLiteral("bench-order-reports"))
    {
        QElapsedTimer t;
        t.start();
        QSqlDatabase d = db();
        run(d, QStringLiteral("INSERT INTO KDVTIPLERI (KDVGRUP, KDVORAN) VALUES (9, 18)"));
        for (int i = 0; i < 50; ++i)
            run(d, QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES (?, ?)"),
                {QStringLiteral("C%1").arg(i), QStringLiteral("Müşteri %1").arg(i)});
        d.transaction();
        for (int i = 0; i < kStocks; ++i)
            run(d, QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV) VALUES (?, ?, 0, 9)"),
                {QStringLiteral("S%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("Stok %1").arg(i)});
        d.commit();
        const QStringList tables{QStringLiteral("SIPARIS_FIS"), QStringLiteral("SIPARIS_FIS_HAREKET")};
        ddl(d, QString::fromLatin1(orderfirm::kOrdersFill));
        ddl(d, QString::fromLatin1(orderfirm::kOrderLinesFill));
        setTriggers(d, tables, false);
        run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_SIPARISLER (?, ?)"),
            {kLines / kLinesPerOrder, QDateTime(QDate(2025, 1, 1), QTime(8, 0))});
        run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_SIPARIS_SATIRLARI (?, ?, ?)"), {kLines, kLinesPerOrder, kStocks});
        setTriggers(d, tables, true);
        // Cards holding 0 to 79, so that about half the stocks are critical.
        setTriggers(d, {QStringLiteral("STOK")}, false);
        run(d, QStringLiteral("UPDATE STOK SET MIKTAR = MOD(CAST(SUBSTRING(STOKKODU FROM 2) AS INTEGER) * 7, 80)"));
        setTriggers(d, {QStringLiteral("STOK")}, true);
        renewStatistics(d);
        std::fprintf(stderr, "firm built in %.1f s: %d stocks, %d order lines\n", double(t.elapsed()) / 1000.0,
                     kStocks, kLines);
    }
};

// The sums per stock as a program would ask for them, read whole.
const char* const kBare =
    "SELECT L.STOKKODU, SUM(IIF(F.TIP = 1, L.MIKTAR - L.ONAY, 0)), SUM(IIF(F.TIP = 2, L.MIKTAR - L.ONAY, 0)), "
    "MAX(S.MIKTAR) FROM SIPARIS_FIS_HAREKET L JOIN SIPARIS_FIS F ON F.INDEXNO = L.LINEINDEX "
    "JOIN STOK S ON S.STOKKODU = L.STOKKODU GROUP BY L.STOKKODU";

int readRows(const report::SourcePtr& s)
{
    int n = 0;
    for (int r = 0; r < s->rowCount(); ++r, ++n)
        for (int f = 0; f < s->fieldNames().size(); ++f)
            (void)s->value(r, f);
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Firm firm;
    QSqlDatabase d = firm.db();
    using dispatch::SiparisDurumRaporTuru;

    report::Criteria hepsi;
    report::Criteria kritik;
    kritik.set(QStringLiteral("kritik"), true);
    int rows = 0;
    int critical = 0;
    const auto kind4 = [&](const report::Criteria& c, int& n) {
        dispatch::siparisDurumTempDoldur(d, SiparisDurumRaporTuru::Ihtiyac, c);
        n = readRows(dispatch::siparisDurumSatirlari(d, SiparisDurumRaporTuru::Ihtiyac, c));
    };
    int bareRows = 0;
    std::printf("\nmedians of paired rounds\n");
    bench::report(qPrintable(QStringLiteral("status kind 4, %1 stocks / bare grouped").arg(kStocks)),
           paired(d, kRounds, [&] { bareRows = readAll(d, QString::fromLatin1(kBare)); }, [&] { kind4(hepsi, rows); }));
    bench::report("status kind 4 critical only / bare grouped",
           paired(d, kRounds, [&] { readAll(d, QString::fromLatin1(kBare)); }, [&] { kind4(kritik, critical); }));
    std::printf("stocks listed %d (bare %d), critical %d\n", rows, bareRows, critical);
    return rows == bareRows ? 0 : 1;
}
