// The sales invoice list over 100,000 sales invoices (DARVO_BENCH_INVOICES)
// of 50 customers, six minutes apart (about 14 months), as the list's
// "Listele " runs it: the list's rows read into its dataset, then the count
// and total of the same condition.
//
// BM_All: no filter, every invoice. BM_OneAccount: one customer's 2,000.
// BM_OneMonth: the dates of one month ticked. BM_OneMonthOneAccount: both.
// BM_TotalsAll: only the count and total of every invoice.
//
// The summary prints the medians in ms and the rows listed.

#include "BenchSupport.h"

#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/fbsql/FbApi.h"
#include "invoices/FaturaListesi.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <benchmark/benchmark.h>

#include <map>
#include <string>

using namespace darvo;
using namespace darvo::bench;
using invoices::FaturaListeFiltresi;
using invoices::FaturaListesi;

namespace {

const int kInvoices = envOr("DARVO_BENCH_INVOICES", 100000);
const QDateTime kStart(QDate(2025, 11, 1), QTime(8, 0));

// Headers written as the triggers leave them (joined number, totals), with
// the triggers off: the list reads only the headers.
const char* const kFill = R"(
CREATE PROCEDURE BENCH_FATURALAR (ADET INTEGER, BASLANGIC TIMESTAMP)
AS
  DECLARE I INTEGER = 0;
  DECLARE T TIMESTAMP;
BEGIN
  WHILE (I < ADET) DO
  BEGIN
    T = DATEADD(:I * 6 MINUTE TO :BASLANGIC);
    INSERT INTO FATURA (INDEXNO, TIP, CARIKOD, TARIH, SAAT, FATNOSOL, FATNOSAG, FATNO, GONDERIM_SEKLI,
                        E_FATURA_DURUM, GENELTOPLAM, ODEMETARIHI, ACIKLAMA)
    VALUES (NEXT VALUE FOR FATURA, 2, 'C' || LPAD(MOD(:I, 50), 2, '0'), :T, SUBSTRING(CAST(CAST(:T AS TIME) AS VARCHAR(13)) FROM 1 FOR 5),
            'EFA', :I + 1, 'EFA' || (:I + 1), 1 + MOD(:I, 3),
            IIF(MOD(:I, 20) = 0, 'GONDERIM_BEKLIYOR', 'SEND - SUCCEED'), 100 + MOD(:I, 997) + 0.25,
            DATEADD(30 DAY TO :T), 'Satış faturası');
    I = I + 1;
  END
END)";

struct Firm : BenchFirm {
    Firm() : BenchFirm(QStringLiteral("bench-invoice-list"))
    {
        QElapsedTimer t;
        t.start();
        QSqlDatabase d = db();
        for (int i = 0; i < 50; ++i)
            run(d, QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES (?, ?)"),
                {QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Müşteri %1").arg(i)});
        ddl(d, QString::fromLatin1(kFill));
        setTriggers(d, {QStringLiteral("FATURA")}, false);
        run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_FATURALAR (?, ?)"), {kInvoices, kStart});
        setTriggers(d, {QStringLiteral("FATURA")}, true);
        renewStatistics(d);
        std::fprintf(stderr, "firm built in %.1f s: %d sales invoices\n", double(t.elapsed()) / 1000.0, kInvoices);
    }
};

Firm& firm()
{
    static Firm f;
    return f;
}

std::map<std::string, int>& listedRows()
{
    static std::map<std::string, int> r;
    return r;
}

FaturaListeFiltresi oneMonth()
{
    FaturaListeFiltresi f;
    f.tarihSiniri = true;
    f.baslangic = QDate(2026, 11, 1);
    f.bitis = QDate(2026, 11, 30);
    return f;
}

FaturaListeFiltresi oneAccount(FaturaListeFiltresi f = {})
{
    f.hesapKodu = QStringLiteral("C07");
    return f;
}

// The engine's plan of the list's statement, for the summary.
std::map<std::string, QString>& plans()
{
    static std::map<std::string, QString> p;
    return p;
}

void listing(benchmark::State& state, const FaturaListeFiltresi& f, const char* label, bool rows = true)
{
    {
        QString sql = FaturaListesi(invoices::FaturaTipi::Satis).sql(f);
        QSqlQuery q(firm().db());
        sql.replace(QRegularExpression(QStringLiteral(":[A-Z0-9]+")), QStringLiteral("?"));
        must(q, q.prepare(sql));
        plans()[label] = fbsql::statementPlan(q).simplified();
    }
    QSqlDatabase d = firm().db();
    const FaturaListesi liste(invoices::FaturaTipi::Satis);
    Dataset ds(d);
    std::vector<double> ms;
    int count = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        if (rows)
            liste.listele(ds, f);
        const invoices::FaturaListeToplami toplam = liste.toplam(d, f);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        count = toplam.sayi;
        if (rows && ds.recordCount() != count) {
            std::fprintf(stderr, "%s: %d rows listed, %d counted\n", label, ds.recordCount(), count);
            std::abort();
        }
        ds.close();
    }
    samples()[label] = ms;
    listedRows()[label] = count;
}

void BM_All(benchmark::State& s) { listing(s, {}, "all"); }
void BM_OneAccount(benchmark::State& s) { listing(s, oneAccount(), "one account"); }
void BM_OneMonth(benchmark::State& s) { listing(s, oneMonth(), "one month"); }
void BM_OneMonthOneAccount(benchmark::State& s) { listing(s, oneAccount(oneMonth()), "one month, one account"); }
void BM_TotalsAll(benchmark::State& s) { listing(s, {}, "count and total of all", false); }

} // namespace

BENCHMARK(BM_All)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OneAccount)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_OneMonth)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_OneMonthOneAccount)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_TotalsAll)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    std::printf("\nmedians in ms (rows listed)\n");
    for (const auto& [label, ms] : samples())
        std::printf("  %-26s %9.1f  (%d)  %s\n", label.c_str(), median(ms), listedRows()[label],
                    qPrintable(plans()[label]));
    return 0;
}
