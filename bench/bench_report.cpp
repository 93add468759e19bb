// What a long print-out costs: a 1,000-page list (firm header, six columns,
// page totals, page x of n, grand totals) laid out and written to PDF.
// Reported per page: time and the growth of the process's peak memory.
//
// DARVO_BENCH_PAGES makes a shorter run.

#include "db/Decimal.h"
#include "report/Report.h"
#include "ui/report/ReportPainter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

using namespace darvo;
using namespace darvo::report;

namespace {

const int kPages = qEnvironmentVariableIsSet("DARVO_BENCH_PAGES") ? qEnvironmentVariableIntValue("DARVO_BENCH_PAGES") : 1000;

// Kilobytes of the process's resident peak (VmHWM) or current size (VmRSS).
long procStatus(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').first().toLong();
    return 0;
}

Report listReport(int rows)
{
    auto src = std::make_shared<TableSource>(QStringList{"KOD", "AD", "TARIH", "MIKTAR", "FIYAT", "TUTAR"});
    for (int i = 0; i < rows; ++i) {
        const Decimal qty(1 + i % 17);
        const Decimal price = Decimal::fromMantissa(1999 + (i % 500) * 13, 2);
        src->addRow({QStringLiteral("ST-%1").arg(i, 6, 10, QLatin1Char('0')),
                     QStringLiteral("Ürün açıklaması %1 çğışöü").arg(i % 997), QDate(2026, 1, 1).addDays(i % 365),
                     QVariant::fromValue(qty), QVariant::fromValue(price), QVariant::fromValue(qty * price)});
    }
    Report r;
    FirmaBasligi firm{QStringLiteral("Çağlayan Gıda Sanayi ve Ticaret A.Ş."), QStringLiteral("Atatürk Bulvarı No:12 Ankara"),
                      QStringLiteral("Tel :(312)444-55-66 - (312)444-55-67 -  Fax:(312)444-55-68")};
    addFirmHeader(r, firm, QStringLiteral("STOK HAREKET LİSTESİ"));
    r.main.source = src;
    addColumns(r, {col(QStringLiteral("Stok Kodu"), QStringLiteral("KOD"), 25),
                   col(QStringLiteral("Stok Adı"), QStringLiteral("AD"), 62),
                   col(QStringLiteral("Tarih"), QStringLiteral("TARIH"), 20),
                   num(QStringLiteral("Miktar"), QStringLiteral("MIKTAR"), 18, QStringLiteral(",0")),
                   num(QStringLiteral("Fiyat"), QStringLiteral("FIYAT"), 27),
                   num(QStringLiteral("Tutar"), QStringLiteral("TUTAR"), 32).summed()});
    r.addSum(QStringLiteral("sayfa"), QStringLiteral("TUTAR"), Aggregate::Reset::Page);
    r.pageFooter.line(0, 0.5, r.page.contentWidth());
    r.pageFooter.sum(150, 1, 40, 5, QStringLiteral("sayfa")).size(8);
    r.pageFooter.text(100, 1, 50, 5, QStringLiteral("Sayfa Toplamı :")).size(8);
    r.pageFooter.pageNumber(0, 1, 60, 5, QStringLiteral("Sayfa : "), true).size(8);
    r.pageFooter.height = 7;
    return r;
}

int rowsPerPage(const Report& r)
{
    const double body = r.page.height - r.page.top - r.page.bottom - r.pageHeader.height - r.columnHeader.height
        - r.pageFooter.height;
    return int(std::floor(body / r.main.detail.height + 1e-9));
}

void BM_ReportLayout(benchmark::State& state)
{
    const int rows = rowsPerPage(listReport(0)) * kPages;
    const Report r = listReport(rows);
    int pages = 0;
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state) {
        const RenderedDocument doc = layout(r);
        pages = doc.pageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
    state.counters["ms_per_page"] = double(clock.elapsed()) / double(state.iterations()) / std::max(1, pages);
}

void BM_ReportToPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("rapor.pdf"));
    const int rows = rowsPerPage(listReport(0)) * kPages;
    const Report r = listReport(rows);
    const long before = procStatus("VmRSS:");
    int pages = 0;
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state) {
        const RenderedDocument doc = layout(r);
        exportPdf(doc, pdf);
        pages = doc.pageCount();
    }
    const long peak = procStatus("VmHWM:");
    state.counters["pages"] = pages;
    state.counters["ms_per_page"] = double(clock.elapsed()) / double(state.iterations()) / std::max(1, pages);
    state.counters["peak_KiB_per_page"] = double(peak - before) / std::max(1, pages);
    state.counters["pdf_KiB_per_page"] = double(QFileInfo(pdf).size()) / 1024.0 / std::max(1, pages);
}

BENCHMARK(BM_ReportToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReportLayout)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
