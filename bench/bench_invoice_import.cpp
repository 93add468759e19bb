// The invoice import from Excel against plain inserts of the same rows.
//
// A 1,000-row ".xlsx" workbook (250 sales invoices of 4 lines, 50 customers
// and 200 stocks named in the rows) is written with libxlsxwriter, one per
// iteration so that every run imports new numbers.
//
// BM_ReadXlsx1000: reading the workbook's first sheet alone.
// BM_Import1000: reading it and importing it through invoices::FaturaImport,
//   as "Dosya Aktar" does: names looked up, numbers checked, each invoice
//   and its lines in one transaction, posted by the database's triggers.
// BM_Prepared1000: the same 250 headers and 1,000 lines inserted with two
//   prepared statements, codes already known, each invoice in one
//   transaction: the floor of what the database's posting costs.
//
// The summary prints the medians in ms and the import's cost over the floor.

#include "BenchSupport.h"

#include "core/UserPort.h"
#include "invoices/FaturaImport.h"
#include "report/WorkbookReader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <xlsxwriter.h>

#include <map>
#include <string>

using namespace darvo;
using namespace darvo::bench;

namespace {

// The three benchmarks share one database from firm(), and rowOf() gives the same rows to the
// workbook and to the prepared statements, so their times compare like with like. Import and
// prepared runs draw their invoice series from one counter, because both write to the same tables.
// Each benchmark leaves its times per iteration in samples() under "read", "import" or "prepared",
// and summary() takes the medians by those keys. A wrong row count, a warning or a question aborts
// the process, so no figure comes from a run that did only part of the work.
constexpr int kRows = 1000;
// kRows has to stay a multiple of this: BM_Prepared1000 writes whole groups, and BM_Import1000
// expects exactly kRows / kLinesPerInvoice invoices.
constexpr int kLinesPerInvoice = 4;
constexpr int kCustomers = 50;
constexpr int kStocks = 200;
constexpr int kIterations = 5;

struct Firm : BenchFirm {
    // Removed with its workbooks when the static Firm is destroyed at exit, so a path from
    // writeWorkbook() stays valid for the whole run.
    QTemporaryDir files;

    Firm() : BenchFirm(QStringLiteral("bench-invoice-import"))
    {
        QSqlDatabase d = db();
        for (int i = 1; i <= kCustomers; ++i)
            run(d, QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES (?, ?)"),
                {QStringLiteral("120.%1").arg(i, 3, 10, QLatin1Char('0')), customerName(i)});
        // KDV cycles through 3, 4, 2 as i grows, so the lines of invoice 1 (stocks 1, 8, 15 and
        // 22) carry 3, 4, 2 and 3.
        for (int i = 1; i <= kStocks; ++i)
            run(d, QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV) VALUES (?, ?, 0, ?)"),
                {stockCode(i), stockName(i), 2 + i % 3});
        renewStatistics(d);
    }
    static QString customerName(int i) { return QStringLiteral("Müşteri %1 Ltd. Şti.").arg(i); }
    static QString stockCode(int i) { return QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0')); }
    static QString stockName(int i) { return QStringLiteral("Ürün %1").arg(i); }
};

Firm& firm()
{
    // Built on the first call, which each benchmark makes before its timed loop, so creating the
    // database is in no sample.
    static Firm f;
    return f;
}

// Row r (0-based) of a workbook in series `seri`: its invoice, customer,
// stock, quantity and price.
struct Row {
    int invoice;
    int customer;
    int stock;
    // Quantity and price are decimal text with a point, which the prepared statements bind as it
    // stands.
    QString miktar;
    QString fiyat;
};
Row rowOf(int r)
{
    // Row 5, for example, is in invoice 5 / 4 + 1 = 2, with customer 3, stock 1 + 35 % 200 = 36,
    // quantity 6 and price 15.75. As 7 and 200 share no factor, the rows go through all 200 stocks
    // before one repeats.
    const int invoice = r / kLinesPerInvoice + 1;
    return {invoice, 1 + invoice % kCustomers, 1 + (r * 7) % kStocks, QString::number(1 + r % 9),
            QStringLiteral("%1.75").arg(10 + r % 40)};
}

QString writeWorkbook(const QString& seri)
{
    const QString path = firm().files.filePath(seri + QStringLiteral(".xlsx"));
    const QByteArray p = path.toUtf8();
    lxw_workbook* wb = workbook_new(p.constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    lxw_format* date = workbook_add_format(wb);
    format_set_num_format(date, "dd.mm.yyyy");
    // Columns 4 and 5 get no data below, but they hold their places: quantity and price are
    // written at indexes 6 and 7.
    const char* heading[] = {"Tarih", "Fatura No", "Cari", "Stok", "", "", "Miktar", "Fiyat"};
    for (int c = 0; c < 8; ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), heading[c], nullptr);
    lxw_datetime gun{2026, 3, 10, 0, 0, 0};
    for (int r = 0; r < kRows; ++r) {
        const Row row = rowOf(r);
        const auto cell = [&](int c, const QString& t) {
            worksheet_write_string(ws, lxw_row_t(r + 1), lxw_col_t(c), t.toUtf8().constData(), nullptr);
        };
        worksheet_write_datetime(ws, lxw_row_t(r + 1), 0, &gun, date);
        cell(1, seri + QString::number(row.invoice));
        cell(2, Firm::customerName(row.customer));
        cell(3, Firm::stockName(row.stock));
        worksheet_write_number(ws, lxw_row_t(r + 1), 6, row.miktar.toDouble(), nullptr);
        // The copy is needed because replace() edits in place and row is const. The price goes in
        // as text while the quantity is a numeric cell, so the import meets both kinds.
        cell(7, QString(row.fiyat).replace(QLatin1Char('.'), QLatin1Char(','))); // a decimal comma, as typed
    }
    // libxlsxwriter writes the file only here and frees the workbook with its sheet and format, so
    // none of them may be used afterwards.
    if (workbook_close(wb) != LXW_NO_ERROR)
        std::abort();
    return path;
}

// Told nothing worth stopping for; an unmatched name would be a fault here.
struct Silent : UserPort {
    bool allowed(const QString&, QChar) override { return true; }
    void warn(const QString& t, const QString& m) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(t), qPrintable(m));
        std::abort();
    }
    bool ask(const QString& m) override
    {
        std::fprintf(stderr, "asked: %s\n", qPrintable(m));
        std::abort();
    }
    std::optional<QString> prompt(const QString&, const QString&, const QString&, int) override { return {}; }
    void focus(const QString&) override {}
};

// Never reset, so a series is not handed out twice in a process and invoice numbers, which restart
// at 1 in each workbook, do not collide.
int g_series = 0;
QString nextSeries()
{
    return QStringLiteral("B%1").arg(++g_series, 2, 10, QLatin1Char('0'));
}

void BM_ReadXlsx1000(benchmark::State& state)
{
    // One workbook serves every iteration, since reading it stores nothing in the database.
    const QString path = writeWorkbook(QStringLiteral("OKU"));
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const report::Worksheet s = report::readFirstWorksheet(path);
        benchmark::DoNotOptimize(s.rowCount());
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        // The extra row is the heading. The check comes after the sample is taken, so it is not
        // timed.
        if (s.rowCount() != kRows + 1)
            std::abort();
    }
    samples()["read"] = ms;
}

void BM_Import1000(benchmark::State& state)
{
    QSqlDatabase d = firm().db();
    Silent port;
    std::vector<double> ms;
    for (auto _ : state) {
        // Keeps writing the workbook out of the library's own figure; the samples leave it out
        // because their timer starts later.
        state.PauseTiming();
        const QString path = writeWorkbook(nextSeries());
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        // A new importer each time, so nothing it holds carries over to the next iteration, and
        // its construction is part of the cost.
        invoices::FaturaImport im(d, port);
        const auto ozet = im.aktar(report::readFirstWorksheet(path));
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        if (ozet.satir != kRows || ozet.fatura != kRows / kLinesPerInvoice)
            std::abort();
    }
    samples()["import"] = ms;
}

void BM_Prepared1000(benchmark::State& state)
{
    QSqlDatabase d = firm().db();
    QSqlQuery header(d);
    // Both statements are prepared once, outside the loop, so the samples hold only binding,
    // execution and commits.
    must(header, header.prepare(QStringLiteral(
                     "INSERT INTO FATURA (TIP, CARIKOD, TARIH, FATNOSOL, FATNOSAG, ACIKKAPALI, KDVDAHIL, IADE, "
                     "PARABIRIMI, PARAKUR, E_FATURA, GONDERIM_SEKLI) VALUES (2, ?, ?, ?, ?, 0, 0, 0, 0, 1, 1, 2) "
                     "RETURNING INDEXNO")));
    QSqlQuery line(d);
    must(line, line.prepare(QStringLiteral("INSERT INTO FATURA_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, "
                                           "DEPONO, PARABIRIMI, PARAKUR) VALUES (?, ?, 0, ?, ?, 0, 0, 1)")));
    const QDateTime gun(QDate(2026, 3, 10), QTime(0, 0));
    std::vector<double> ms;
    for (auto _ : state) {
        const QString seri = nextSeries();
        QElapsedTimer t;
        t.start();
        for (int r = 0; r < kRows; r += kLinesPerInvoice) {
            d.transaction();
            const Row first = rowOf(r);
            // Must give the same code as Firm's constructor, as in 120.003 for customer 3.
            header.bindValue(0, QStringLiteral("120.%1").arg(first.customer, 3, 10, QLatin1Char('0')));
            header.bindValue(1, gun);
            header.bindValue(2, seri);
            header.bindValue(3, first.invoice);
            must(header, header.exec());
            must(header, header.next());
            const qint64 key = header.value(0).toLongLong();
            // Closes the RETURNING result once the key is read, while the statement stays prepared
            // for the next invoice.
            header.finish();
            for (int k = r; k < r + kLinesPerInvoice; ++k) {
                const Row row = rowOf(k);
                line.bindValue(0, key);
                line.bindValue(1, Firm::stockCode(row.stock));
                line.bindValue(2, row.miktar);
                line.bindValue(3, row.fiyat);
                must(line, line.exec());
            }
            if (!d.commit())
                std::abort();
        }
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    samples()["prepared"] = ms;
}

} // namespace

// The fixed iteration count stops the library from choosing its own, which would add an
// unpredictable number of invoices to the tables.
BENCHMARK(BM_ReadXlsx1000)->Unit(benchmark::kMillisecond)->Iterations(kIterations);
BENCHMARK(BM_Prepared1000)->Unit(benchmark::kMillisecond)->Iterations(kIterations);
BENCHMARK(BM_Import1000)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

namespace {

void summary()
{
    const auto m = sampleMedian;
    const double read = m("read"), import = m("import"), prepared = m("prepared");
    std::printf("\nmedians in ms, %d rows in %d invoices\n", kRows, kRows / kLinesPerInvoice);
    std::printf("read the xlsx %.1f; import (read, look up, write) %.1f; prepared inserts %.1f\n", read, import,
                prepared);
    // Guards the divisions. With read 20, import 220 and prepared 100, the line shows 2.20, then
    // (220 - 20) / 100 = 2.00, and 0.220 ms a row.
    if (prepared > 0)
        std::printf("import/prepared %.2f; import less reading over prepared %.2f; %.3f ms a row imported\n",
                    import / prepared, (import - read) / prepared, import / kRows);
}

} // namespace

int main(int argc, char** argv)
{
    return darvo::bench::runBenchmarks(argc, argv, summary);
}
