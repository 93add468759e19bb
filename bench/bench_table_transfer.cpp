// Table export and import of 100,000 rows against the bare statements
// under them.
//
// The table AKT_BENCH (an integer key, a code, a name with Turkish letters,
// an amount and a date) holds 100,000 rows.
//
// BM_BareSelect: the rows read with one SELECT, every value turned to text
//   and thrown away: the floor of the export.
// BM_Export: admin::disaAktar writing them to a file, blank padded, ";".
// BM_BareInsert: the same 100,000 rows inserted into an empty copy of the
//   table with one prepared statement in transactions of 1,000 rows, values
//   bound: the floor of the import.
// BM_Import: admin::iceAktar reading the exported file's lines and
//   inserting them ("Ekle") into the empty copy.
//
// The summary prints the medians in ms and each tool's cost over its floor.

#include "BenchSupport.h"

#include "admin/TabloAktarimi.h"
#include "core/UserPort.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace darvo;
using namespace darvo::bench;

namespace {

// Must stay a multiple of 1000: BM_BareInsert commits on every 1000th row only, so a remainder
// would be left in an open transaction. Each benchmark also aborts or counts against this number.
constexpr int kRows = 100000;
constexpr int kIterations = 3;

// Holds the database and the folder of the exported file together, so the file written by one
// benchmark is still there for the next. QTemporaryDir removes the folder when the firm is
// destroyed.
struct Firm : BenchFirm {
    QTemporaryDir files;
    QString exported;

    Firm() : BenchFirm(QStringLiteral("bench-table-transfer"))
    {
        QSqlDatabase d = db();
        const QString columns = QStringLiteral("(SIRA INTEGER NOT NULL PRIMARY KEY, KOD VARCHAR(10), ADI VARCHAR(40), "
                                               "TUTAR NUMERIC(15,2), TARIH DATE)");
        ddl(d, QStringLiteral("CREATE TABLE AKT_BENCH ") + columns);
        // Same columns and primary key as the source, so both inserts keep up the same index.
        ddl(d, QStringLiteral("CREATE TABLE AKT_HEDEF ") + columns);
        // Filled on the server in one block. Row 1 gets K1, 1.25 and 2020-01-02; row 3650 gets
        // K3650, 4562.50 and, as MOD gives 0, 2020-01-01 again. The product never has more than
        // two decimals, so TUTAR stores it unrounded.
        ddl(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                              "INSERT INTO AKT_BENCH VALUES (:I, 'K' || :I, 'Ürün çeşidi ' || :I || ' ğüşiöç', "
                              ":I * 1.25, DATEADD(MOD(:I, 3650) DAY TO DATE '2020-01-01')); I = I + 1; END END")
                       .arg(kRows));
        // Only the path is set here; the file appears with the first export.
        exported = files.filePath(QStringLiteral("akt_bench.txt"));
    }
};

// Built on the first call. The benchmarks make that call before their loops, which keeps the fill
// out of the timings.
Firm& firm()
{
    static Firm f;
    return f;
}

// Timings in ms by label, handed from the benchmarks to the summary. A benchmark assigns its whole
// vector at the end, so a second run replaces the first instead of adding to it.
std::map<std::string, std::vector<double>>& samples()
{
    static std::map<std::string, std::vector<double>> s;
    return s;
}

double sampleMedian(const std::string& name)
{
    // The lookup creates an empty entry for a benchmark that was filtered out, so median() can be
    // given an empty vector.
    return median(samples()[name]);
}

// Answers the import without a user: everything is allowed and every question gets yes. A warning
// ends the program, since a run that raised one would not be a valid timing.
struct Silent : UserPort {
    bool allowed(const QString&, QChar) override { return true; }
    void warn(const QString& t, const QString& m) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(t), qPrintable(m));
        std::abort();
    }
    bool ask(const QString&) override { return true; }
    std::optional<QString> prompt(const QString&, const QString&, const QString&, int) override { return {}; }
    void focus(const QString&) override {}
};

const QStringList& fields()
{
    static const QStringList f{QStringLiteral("SIRA"), QStringLiteral("KOD"), QStringLiteral("ADI"),
                               QStringLiteral("TUTAR"), QStringLiteral("TARIH")};
    return f;
}

void BM_BareSelect(benchmark::State& state)
{
    QSqlDatabase d = firm().db();
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        QSqlQuery q(d);
        must(q, q.exec(QStringLiteral("SELECT SIRA, KOD, ADI, TUTAR, TARIH FROM AKT_BENCH")));
        qsizetype chars = 0;
        int n = 0;
        while (q.next()) {
            // Converting each value makes the driver deliver all five columns; the summed length,
            // passed to DoNotOptimize, keeps the compiler from dropping the work.
            for (int i = 0; i < 5; ++i)
                chars += q.value(i).toString().size();
            ++n;
        }
        benchmark::DoNotOptimize(chars);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        if (n != kRows)
            std::abort();
    }
    samples()["select"] = ms;
}

void BM_Export(benchmark::State& state)
{
    QSqlDatabase d = firm().db();
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const int n = admin::disaAktar(d, QStringLiteral("AKT_BENCH"), fields(), admin::Ayirici::NoktaliVirgul,
                                       firm().exported);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        if (n != kRows)
            std::abort();
    }
    samples()["export"] = ms;
}

// Run before each insert round: the rows carry the same SIRA values every time, and the primary
// key would refuse them in a filled table.
void emptyTarget(const QSqlDatabase& d)
{
    run(d, QStringLiteral("DELETE FROM AKT_HEDEF"));
    // A Firebird delete leaves old record versions behind, and the next full read clears them;
    // without this count the timed inserts could pay for that.
    run(d, QStringLiteral("SELECT COUNT(*) FROM AKT_HEDEF")); // garbage collected before the timing
}

void BM_BareInsert(benchmark::State& state)
{
    QSqlDatabase d = firm().db();
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        emptyTarget(d);
        QSqlQuery source(d);
        must(source, source.exec(QStringLiteral("SELECT SIRA, KOD, ADI, TUTAR, TARIH FROM AKT_BENCH")));
        // All rows are held in memory before the clock starts, so the floor contains no reading of
        // the source.
        std::vector<QVariantList> rows;
        rows.reserve(kRows);
        while (source.next())
            rows.push_back({source.value(0).toString(), source.value(1), source.value(2), source.value(3),
                            source.value(4).toDate().toString(QStringLiteral("dd.MM.yyyy"))});
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        // Preparing is inside the timed part, once per round.
        QSqlQuery q(d);
        must(q, q.prepare(QStringLiteral("INSERT INTO AKT_HEDEF (SIRA, KOD, ADI, TUTAR, TARIH) VALUES (?, ?, ?, ?, ?)")));
        for (size_t r = 0; r < rows.size(); ++r) {
            // Rows 0 to 999 form the first transaction, 1000 to 1999 the second; the commit falls
            // on the last row of each.
            if (r % 1000 == 0)
                d.transaction();
            for (int i = 0; i < 5; ++i)
                q.bindValue(i, rows[r][i]);
            must(q, q.exec());
            if (r % 1000 == 999 && !d.commit())
                std::abort();
        }
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    samples()["insert"] = ms;
}

void BM_Import(benchmark::State& state)
{
    QSqlDatabase d = firm().db();
    // The export benchmark normally leaves the file; when a filter skips it, the file is written
    // here, outside the timing.
    if (!QFile::exists(firm().exported))
        admin::disaAktar(d, QStringLiteral("AKT_BENCH"), fields(), admin::Ayirici::NoktaliVirgul, firm().exported);
    // Widths 11, 10, 40, 17, 10, each followed by ";".
    admin::IceAktarim is;
    is.tablo = QStringLiteral("AKT_HEDEF");
    is.islem = admin::IslemTuru::Ekle;
    // The exported file opens with a line that is not a row; read as data, it would upset the
    // count check below.
    is.ilkSatiriAtla = true;
    // Start and end count from 0 and both are included: SIRA takes 0 to 10, its ";" stands at 11,
    // and KOD starts at 12. A changed column width in the export shifts every later pair.
    is.yerlesim = {{QStringLiteral("SIRA"), QStringLiteral("0"), QStringLiteral("10"), {}},
                   {QStringLiteral("KOD"), QStringLiteral("12"), QStringLiteral("21"), {}},
                   {QStringLiteral("ADI"), QStringLiteral("23"), QStringLiteral("62"), {}},
                   {QStringLiteral("TUTAR"), QStringLiteral("64"), QStringLiteral("80"), {}},
                   {QStringLiteral("TARIH"), QStringLiteral("82"), QStringLiteral("91"), {}}};
    Silent port;
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        emptyTarget(d);
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        // Fresh counters each round, so the check below sees this round's rows alone.
        admin::AktarimSayaclari s;
        // The file is read within the timed call, so the figure covers reading, parsing and
        // inserting.
        if (!admin::iceAktar(d, is, admin::metinSatirlari(firm().exported), port, s))
            std::abort();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        if (s.yeni != kRows || s.hatali != 0) {
            std::fprintf(stderr, "new %d failed %d: %s\n", s.yeni, s.hatali,
                         s.hatalar.isEmpty() ? "" : qPrintable(s.hatalar[0].neden));
            std::abort();
        }
    }
    samples()["import"] = ms;
}

} // namespace

// Registration order is run order: the export comes before the import, which reads its file. Three
// iterations make the median the middle timing.
BENCHMARK(BM_BareSelect)->Unit(benchmark::kMillisecond)->Iterations(kIterations);
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond)->Iterations(kIterations);
BENCHMARK(BM_BareInsert)->Unit(benchmark::kMillisecond)->Iterations(kIterations);
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

namespace {

void summary()
{
    const auto m = sampleMedian;
    const double select = m("select"), exp = m("export"), insert = m("insert"), imp = m("import");
    std::printf("\nmedians in ms, %d rows\n", kRows);
    std::printf("bare select %.1f; export %.1f; bare insert %.1f; import %.1f\n", select, exp, insert, imp);
    // The ratios are left out when a floor has no time, which avoids a division by zero. An export
    // of 300 ms over a select of 150 ms prints 2.00.
    if (select > 0 && insert > 0)
        std::printf("export/select %.2f; import/insert %.2f\n", exp / select, imp / insert);
}

} // namespace

int main(int argc, char** argv)
{
    return darvo::bench::runBenchmarks(argc, argv, summary);
}
