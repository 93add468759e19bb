// Invoices posted by the firm database, as the invoice forms write them: a
// header and its lines by bound INSERTs.
//
// One line: a stock line on a sales invoice, paired round by round with the
// raw write of its row (the same columns inserted into a bare table without
// triggers, as BM_Raw200 writes them), for a customer and stock with 1,000
// movements each (DARVO_BENCH_INVOICE_SMALL_HISTORY) and for one with
// 100,000 each (DARVO_BENCH_INVOICE_HISTORY), on an invoice dated after the
// history and on one dated before it; and once against all the rows its
// posting makes (the line, its stock movement, its detail row on the account
// and that row in the account's currency) written bare by one procedure
// call. A line's cost must not depend on the history: every lookup of the
// posting is by a key or an index, nothing later is rewritten, the header's
// totals come from its few per-rate rows, and the invoice's own movements
// are written only where what they carry changed.
//
// BM_Invoice200: a 200-line invoice (its header and lines in one
// transaction) against the same rows inserted with one prepared statement
// into bare tables without triggers (BM_Raw200). BM_Invoice200Rules saves
// the same invoice through the sales invoice's rule classes, as its window
// does: the header, then each line from its stock code with the customer's
// prices and the checks of a line (each line its own transaction).
//
// The summary prints the medians in ms and their ratios, and one line per
// paired figure (bench::report).

#include "BenchSupport.h"

#include "core/FirmDatabase.h"
#include "core/UserPort.h"
#include "invoices/SatisFaturasi.h"
#include "db/Connection.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <map>
#include <string>

using namespace darvo;
using namespace darvo::bench;

namespace {

const int kHistory = envOr("DARVO_BENCH_INVOICE_HISTORY", 100000);
const int kSmallHistory = envOr("DARVO_BENCH_INVOICE_SMALL_HISTORY", 1000);
const int kLineRounds = envOr("DARVO_BENCH_INVOICE_LINE_ROUNDS", 200);
constexpr int kLines = 200;
constexpr int kInvoiceIterations = 20;
// Per line, the most the posting may cost against the raw write of its row.
constexpr double kLineGoal = 2.0;

const QDateTime kHistoryStart(QDate(2024, 1, 1), QTime(9, 0));
const QDateTime kBackDated(QDate(2023, 12, 1), QTime(0, 0));
const QDateTime kToday(QDate(2030, 1, 1), QTime(0, 0));

struct Firm : BenchFirm {
    Firm() : BenchFirm(QStringLiteral("bench-invoices"))
    {
        QElapsedTimer t;
        t.start();
        QSqlDatabase d = db();

        run(d, QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('120.BOS', 'Yeni Müşteri')"));
        run(d, QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('120.AZ', 'Genç Müşteri')"));
        run(d, QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('120.COK', 'Eski Müşteri')"));
        for (int i = 1; i <= kLines; ++i)
            run(d, QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV) VALUES (?, ?, 0, ?)"),
                {QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Stok %1").arg(i), 2 + i % 3});
        for (const char* s : {"AZ", "COK"})
            run(d, QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV) VALUES (?, ?, 0, 4)"),
                {QString::fromLatin1(s), QString::fromLatin1(s)});

        fillPostingHistory(d, {{QStringLiteral("AZ"), kSmallHistory}, {QStringLiteral("COK"), kHistory}},
                           QStringLiteral("120.COK"), kHistory, kHistoryStart);
        run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_CARI_GECMIS (?, ?, ?)"),
            {QStringLiteral("120.AZ"), kSmallHistory, kHistoryStart});
        // The history's movements are numbered from 1 by their own counters;
        // the invoices' keys start far above them, so that an invoice's
        // posting never finds a history row under its own key.
        ddl(d, QStringLiteral("ALTER SEQUENCE FATURA RESTART WITH 1000000000"));
        ddl(d, QStringLiteral("ALTER SEQUENCE FATURAHAREKET RESTART WITH 1000000000"));

        // Bare copies of the invoice tables: the columns the form writes, no triggers.
        ddl(d, QStringLiteral("CREATE TABLE HAM_FATURA (INDEXNO BIGINT NOT NULL PRIMARY KEY, TIP SMALLINT, "
                              "CARIKOD VARCHAR(17), TARIH TIMESTAMP, FATNOSOL VARCHAR(10), FATNOSAG BIGINT)"));
        ddl(d, QStringLiteral("CREATE TABLE HAM_FATURA_HAREKET (INDEXNO BIGINT NOT NULL PRIMARY KEY, LINEINDEX BIGINT, "
                              "STOKKODU VARCHAR(30), BIRIM SMALLINT, MIKTAR NUMERIC(18, 4), FIYAT NUMERIC(18, 6), "
                              "ISK1 NUMERIC(9, 4), ISK2 NUMERIC(9, 4), DEPONO SMALLINT, PARABIRIMI SMALLINT)"));
        ddl(d, QStringLiteral("CREATE GENERATOR GEN_HAM"));
        // The other rows a line's posting writes, bare: its stock movement,
        // its detail row on the account and that row in the account's
        // currency, written with the line by one procedure (one call, as the
        // line is one statement).
        ddl(d, QStringLiteral("CREATE TABLE HAM_STOK_HAREKET (INDEXNO BIGINT NOT NULL PRIMARY KEY, STOKKODU VARCHAR(30), "
                              "BELGENO VARCHAR(30), LINEINDEX BIGINT, ISLEMTURU SMALLINT, TIPI SMALLINT, TARIH TIMESTAMP, "
                              "CARIKOD VARCHAR(17), DEPOKODU SMALLINT, MIKTAR NUMERIC(18, 4), FIYAT NUMERIC(18, 6), "
                              "TUTAR NUMERIC(18, 2))"));
        for (const char* table : {"HAM_CARI_AYRINTI", "HAM_CARI_KURLU"})
            ddl(d, QStringLiteral("CREATE TABLE %1 (INDEXNO BIGINT NOT NULL PRIMARY KEY, CARIKOD VARCHAR(17), "
                                  "TARIHSAAT TIMESTAMP, ISLEMKODU SMALLINT, ISLEMNO BIGINT, DOSYANO VARCHAR(30), "
                                  "BORC NUMERIC(18, 2), ALACAK NUMERIC(18, 2), TIPI SMALLINT, MIKTAR NUMERIC(18, 4))")
                       .arg(QLatin1String(table)));
        ddl(d, QStringLiteral(R"(
CREATE PROCEDURE HAM_SATIR_YAZ (F BIGINT, STOK VARCHAR(30), CARI VARCHAR(17))
AS
  DECLARE L BIGINT;
BEGIN
  L = NEXT VALUE FOR GEN_HAM;
  INSERT INTO HAM_FATURA_HAREKET (INDEXNO, LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, ISK1, DEPONO)
  VALUES (:L, :F, :STOK, 0, 2, 24.5, 10, 0);
  INSERT INTO HAM_STOK_HAREKET (INDEXNO, STOKKODU, BELGENO, LINEINDEX, ISLEMTURU, TIPI, TARIH, CARIKOD, DEPOKODU,
                                MIKTAR, FIYAT, TUTAR)
  VALUES (NEXT VALUE FOR GEN_HAM, :STOK, 'BN1', :L, 1, 2, CURRENT_TIMESTAMP, :CARI, 0, 2, 26.46, 52.92);
  INSERT INTO HAM_CARI_AYRINTI (INDEXNO, CARIKOD, TARIHSAAT, ISLEMKODU, ISLEMNO, DOSYANO, BORC, ALACAK, TIPI, MIKTAR)
  VALUES (NEXT VALUE FOR GEN_HAM, :CARI, CURRENT_TIMESTAMP, 1, :L, 'BN1', 52.92, 0, 2, 2);
  INSERT INTO HAM_CARI_KURLU (INDEXNO, CARIKOD, TARIHSAAT, ISLEMKODU, ISLEMNO, DOSYANO, BORC, ALACAK, TIPI, MIKTAR)
  VALUES (NEXT VALUE FOR GEN_HAM, :CARI, CURRENT_TIMESTAMP, 1, :L, 'BN1', 52.92, 0, 2, 2);
END)"));

        renewStatistics(d);
        std::fprintf(stderr, "firm built in %.1f s: stock COK and account 120.COK %d movements each, "
                             "stock AZ and account 120.AZ %d\n",
                     double(t.elapsed()) / 1000.0, kHistory, kSmallHistory);
    }
};

Firm& firm()
{
    static Firm f;
    return f;
}

std::map<std::string, std::vector<double>>& samples()
{
    static std::map<std::string, std::vector<double>> s;
    return s;
}

qint64 nextNumber()
{
    static qint64 n = 0;
    return ++n;
}

qint64 header(const QSqlDatabase& d, const QString& cari, const QDateTime& when)
{
    QSqlQuery h(d);
    must(h, h.prepare(QStringLiteral("INSERT INTO FATURA (TIP, FATNOSOL, FATNOSAG, CARIKOD, TARIH) VALUES (2, 'BN', ?, ?, ?) "
                                     "RETURNING INDEXNO")));
    h.addBindValue(nextNumber());
    h.addBindValue(cari);
    h.addBindValue(when);
    must(h, h.exec());
    must(h, h.next());
    return h.value(0).toLongLong();
}

// A 200-line invoice per iteration, or the same rows into the bare tables.
void invoice200(benchmark::State& state, bool bare, const char* label)
{
    QSqlDatabase d = firm().db();
    QSqlQuery line(d);
    must(line, line.prepare(bare ? QStringLiteral("INSERT INTO HAM_FATURA_HAREKET (INDEXNO, LINEINDEX, STOKKODU, BIRIM, "
                                                  "MIKTAR, FIYAT, ISK1, ISK2, DEPONO, PARABIRIMI) "
                                                  "VALUES (NEXT VALUE FOR GEN_HAM, ?, ?, 0, ?, ?, ?, 0, 0, 0)")
                                 : QStringLiteral("INSERT INTO FATURA_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, "
                                                  "ISK1, ISK2, DEPONO, PARABIRIMI) VALUES (?, ?, 0, ?, ?, ?, 0, 0, 0)")));
    QSqlQuery rawHeader(d);
    must(rawHeader, rawHeader.prepare(QStringLiteral("INSERT INTO HAM_FATURA (INDEXNO, TIP, CARIKOD, TARIH, FATNOSOL, "
                                                     "FATNOSAG) VALUES (NEXT VALUE FOR GEN_HAM, 2, '120.BOS', ?, 'BN', ?) "
                                                     "RETURNING INDEXNO")));
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        d.transaction();
        qint64 key = 0;
        if (bare) {
            rawHeader.bindValue(0, kToday);
            rawHeader.bindValue(1, nextNumber());
            must(rawHeader, rawHeader.exec());
            must(rawHeader, rawHeader.next());
            key = rawHeader.value(0).toLongLong();
        } else {
            key = header(d, QStringLiteral("120.BOS"), kToday);
        }
        for (int i = 1; i <= kLines; ++i) {
            line.bindValue(0, key);
            line.bindValue(1, QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0')));
            line.bindValue(2, QStringLiteral("%1").arg(1 + i % 7));
            line.bindValue(3, QStringLiteral("%1.75").arg(10 + i));
            line.bindValue(4, QStringLiteral("%1").arg(i % 3 * 5));
            must(line, line.exec());
        }
        d.commit();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    samples()[label] = ms;
}

// A user who holds every right and is told nothing worth stopping for.
struct SessizKullanici : UserPort {
    int uyarilar = 0;
    bool allowed(const QString&, QChar) override { return true; }
    void warn(const QString&, const QString&) override { ++uyarilar; }
    bool ask(const QString&) override { return false; }
    std::optional<QString> prompt(const QString&, const QString&, const QString&, int) override { return {}; }
    void focus(const QString&) override {}
};

// The 200-line invoice through the rule classes.
void invoice200Rules(benchmark::State& state)
{
    QSqlDatabase d = firm().db();
    // The lines take the card's sales price: the same prices the bare rows get.
    for (int i = 1; i <= kLines; ++i)
        run(d, QStringLiteral("UPDATE STOK SET SATISFIYATI1 = ?, ZORUNLUMIKTAR = ? WHERE STOKKODU = ?"),
            {QStringLiteral("%1.75").arg(10 + i), 1 + i % 7, QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0'))});
    SessizKullanici kullanici;
    auto belge = invoices::SatisFaturasi::belgeOlustur(d);
    invoices::SatisFaturasi fatura(*belge, kullanici);
    fatura.ac();
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        belge->activate(true);
        fatura.cariSecildi(QStringLiteral("120.BOS"));
        belge->header().setValue(QStringLiteral("FATNOSOL"), QStringLiteral("KR"));
        belge->proposeNumber();
        belge->header().post();
        for (int i = 1; i <= kLines; ++i)
            if (!fatura.stokSatirlari().hizliGiris(QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0'))))
                std::abort();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    samples()["rules200"] = ms;
}

// One line at a time on an invoice of the given customer and date, paired
// with the raw write of the same row into the bare line table, or with
// allRows of every row its posting makes (HAM_SATIR_YAZ).
Paired oneLine(const char* stok, const char* cari, const QDateTime& when, bool allRows = false)
{
    QSqlDatabase d = firm().db();
    const qint64 key = header(d, QString::fromLatin1(cari), when);
    QSqlQuery line(d);
    must(line, line.prepare(QStringLiteral("INSERT INTO FATURA_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, ISK1, "
                                           "DEPONO) VALUES (?, ?, 0, 2, '24.5', 10, 0)")));
    QSqlQuery raw(d);
    must(raw, raw.prepare(allRows ? QStringLiteral("EXECUTE PROCEDURE HAM_SATIR_YAZ (?, ?, ?)")
                                  : QStringLiteral("INSERT INTO HAM_FATURA_HAREKET (INDEXNO, LINEINDEX, STOKKODU, BIRIM, "
                                                   "MIKTAR, FIYAT, ISK1, DEPONO) "
                                                   "VALUES (NEXT VALUE FOR GEN_HAM, ?, ?, 0, 2, '24.5', 10, 0)")));
    auto write = [key, stok](QSqlQuery& q) {
        q.bindValue(0, key);
        q.bindValue(1, QString::fromLatin1(stok));
        must(q, q.exec());
    };
    if (allRows)
        raw.bindValue(2, QString::fromLatin1(cari));
    return paired(d, kLineRounds, [&] { write(raw); }, [&] { write(line); });
}

void BM_Raw200(benchmark::State& s) { invoice200(s, true, "raw200"); }
void BM_Invoice200(benchmark::State& s) { invoice200(s, false, "invoice200"); }
void BM_Invoice200Rules(benchmark::State& s) { invoice200Rules(s); }

} // namespace

BENCHMARK(BM_Raw200)->Unit(benchmark::kMillisecond)->Iterations(kInvoiceIterations);
BENCHMARK(BM_Invoice200)->Unit(benchmark::kMillisecond)->Iterations(kInvoiceIterations);
BENCHMARK(BM_Invoice200Rules)->Unit(benchmark::kMillisecond)->Iterations(5);

namespace {

void summary()
{
    auto m = [](const char* k) {
        const auto it = samples().find(k);
        return it == samples().end() ? 0.0 : median(it->second);
    };
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    std::printf("\nmedians in ms\n");
    const double inv = m("invoice200"), raw = m("raw200");
    std::printf("200-line invoice %.2f, raw rows %.2f; invoice/raw %.1f; %.3f ms a line\n", inv, raw, ratio(inv, raw),
                inv / kLines);
    const double rules = m("rules200");
    std::printf("200-line invoice through the rule classes %.2f; rules/raw %.1f; %.3f ms a line\n", rules,
                ratio(rules, raw), rules / kLines);
}

// The paired figures of one line, each against the raw write of its row.
void lineFigures()
{
    std::printf("\none line against the raw write of its row (medians of %d rounds)\n", kLineRounds);
    const QByteArray small = QByteArray::number(kSmallHistory), large = QByteArray::number(kHistory);
    const Paired az = oneLine("AZ", "120.AZ", kToday);
    report(("line, " + small + " movements before it").constData(), az, kLineGoal);
    const Paired cok = oneLine("COK", "120.COK", kToday);
    report(("line, " + large + " movements before it").constData(), cok, kLineGoal);
    const Paired geri = oneLine("COK", "120.COK", kBackDated);
    report(("line, dated before " + large + " movements").constData(), geri, kLineGoal);
    const Paired rows = oneLine("COK", "120.COK", kToday, true);
    report(("line against all its rows raw, " + large + " movements").constData(), rows, kLineGoal);
    std::printf("  %s/%s movements: %.2f (time), %.2f (fetches)\n", large.constData(), small.constData(),
                az.measuredMs > 0 ? cok.measuredMs / az.measuredMs : 0.0,
                az.measuredFetches > 0 ? cok.measuredFetches / az.measuredFetches : 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    summary();
    lineFigures();
    return 0;
}
