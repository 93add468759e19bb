// The cheque and note portfolio over 100,000 received cheques
// (DARVO_BENCH_PORTFOLIO_ITEMS).
//
// BM_Picker/<case>: the received-cheque picker's listing through
// portfolio::PortfoySecimi (bound filters, the account and currency names
// joined, every row read and indexed for marking) against BM_Bare/<case>:
// the bare query of the same rows (the item table alone, no names), read
// through. Cases: 0 the default (in the portfolio, every account), 1 one
// account, 2 one account and one month of due dates, 3 endorsed to one
// account, 4 every status.
//
// BM_Listing/<case>: the cheque and note listing's received-cheque tab
// (portfolio::listeyiKur with the account, currency, cash-account, centre,
// bank and endorsee names joined, every row read, and its count, total and
// average maturity) against BM_ListingBare/<case>: the bare query of the
// same rows from the item table alone. Cases: 0 the boxes at start (in the
// portfolio or bounced), 1 one account, 2 one account and one month of due
// dates, 3 endorsed to one account (every status), 4 every status.
//
// BM_Housekeeping: the login housekeeping (portfolio::GirisTemizligi) with
// 100 abandoned entries and 20 endorsed cheques come due since the last
// login, as at a login of a busy day.

#include "BenchSupport.h"

#include "portfolio/CekSenetListesi.h"
#include "portfolio/GirisTemizligi.h"
#include "portfolio/PortfoySecimi.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <map>
#include <string>

using namespace darvo;
using namespace darvo::bench;

namespace {

const int kItems = envOr("DARVO_BENCH_PORTFOLIO_ITEMS", 100000);
constexpr int kAccounts = 500;

// Items of 500 accounts over three years: 40 % in the portfolio, 25 %
// collected, 15 % endorsed, 10 % at a bank, 5 % bounced, 5 % returned.
const char* const kFill = R"(
CREATE PROCEDURE BENCH_CEK_DOLDUR (ADET INTEGER, HESAP INTEGER)
AS
  DECLARE I INTEGER = 0;
  DECLARE D SMALLINT;
  DECLARE M INTEGER;
BEGIN
  WHILE (I < ADET) DO
  BEGIN
    M = MOD(I, 20);
    D = CASE WHEN M < 8 THEN 0 WHEN M < 13 THEN 2 WHEN M < 16 THEN 1 WHEN M < 18 THEN 3 WHEN M < 19 THEN 5 ELSE 6 END;
    INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKDURUMU, CEKNO, CEKBANKA, TUTAR, VADE, PARABIRIMI, ACIKLAMA, TARIH,
                               ALINANKISI, CIROKISI, KASA, RISKDENDUS, OLUSTURAN_BAGLANTI)
    VALUES (NEXT VALUE FOR CEKPORTFOYNO, :D, 'C' || :I, 'Banka', 100 + MOD(:I * 37, 5000), DATEADD(MOD(:I * 7, 1095) DAY TO DATE '2024-01-01'),
            0, 'çek ' || :I, DATEADD(MOD(:I * 3, 1095) DAY TO DATE '2023-12-01'),
            'A' || MOD(:I, :HESAP), IIF(:D = 1, 'T' || MOD(:I, 50), NULL), '0003', 1, -1);
    I = I + 1;
  END
END)";

struct Firm : BenchFirm {
    Firm() : BenchFirm(QStringLiteral("bench-portfolio"))
    {
        QElapsedTimer t;
        t.start();
        QSqlDatabase d = db();
        ddl(d, QString::fromLatin1(kFill));
        ddl(d, QStringLiteral("CREATE PROCEDURE BENCH_CARI_DOLDUR (ADET INTEGER) AS DECLARE I INTEGER = 0; BEGIN "
                              "WHILE (I < ADET) DO BEGIN INSERT INTO CARI_BASLIK (INDEXNO, CARIKOD, FIRMAUNVANI1) "
                              "VALUES (0, 'A' || :I, 'Müşteri ' || :I); I = I + 1; END END"));
        ddl(d, QStringLiteral("CREATE PROCEDURE BENCH_YARIM_GIRIS (ADET INTEGER) AS DECLARE I INTEGER = 0; BEGIN "
                              "WHILE (I < ADET) DO BEGIN INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKNO, ALINANKISI) "
                              "VALUES (0, 'Y', 'A1'); I = I + 1; END END"));
        run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_CARI_DOLDUR (?)"), {kAccounts});
        setTriggers(d, {QStringLiteral("CEKLER_ALINAN")}, false);
        run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_CEK_DOLDUR (?, ?)"), {kItems, kAccounts});
        setTriggers(d, {QStringLiteral("CEKLER_ALINAN")}, true);
        renewStatistics(d);
        // Read once, so the first case measured does not pay for the cold cache.
        run(d, QStringLiteral("SELECT COUNT(*), SUM(TUTAR) FROM CEKLER_ALINAN"));
        std::fprintf(stderr, "firm built in %.1f s: %d received cheques of %d accounts\n", double(t.elapsed()) / 1000.0,
                     kItems, kAccounts);
    }
};

Firm& firm()
{
    static Firm f;
    return f;
}

portfolio::SecimFiltresi filter(int c)
{
    portfolio::SecimFiltresi f;
    switch (c) {
    case 1:
        f.cariKod = QStringLiteral("A7");
        break;
    case 2:
        f.cariKod = QStringLiteral("A7");
        f.vadeBas = QDate(2025, 3, 1);
        f.vadeBit = QDate(2025, 3, 31);
        break;
    case 3:
        f.cirolu = true;
        f.cariKod = QStringLiteral("T13");
        break;
    case 4:
        f.portfoy = false;
        break;
    default:
        break;
    }
    return f;
}

// The same rows as the picker, from the item table alone.
QString bare(int c, QVariantList& values)
{
    QString sql = QStringLiteral("SELECT PORTFOYNO, ALINANKISI, ACIKLAMA, TUTAR, VADE, PARABIRIMI, TARIH, CEKDURUMU "
                                 "FROM CEKLER_ALINAN WHERE PORTFOYNO <> 0");
    switch (c) {
    case 0:
        sql += QStringLiteral(" AND CEKDURUMU = 0");
        break;
    case 1:
        sql += QStringLiteral(" AND ALINANKISI = ? AND CEKDURUMU = 0");
        values << QStringLiteral("A7");
        break;
    case 2:
        sql += QStringLiteral(" AND ALINANKISI = ? AND VADE >= ? AND VADE < ? AND CEKDURUMU = 0");
        values << QStringLiteral("A7") << QDate(2025, 3, 1) << QDate(2025, 4, 1);
        break;
    case 3:
        sql += QStringLiteral(" AND CIROKISI = ? AND CEKDURUMU = 1");
        values << QStringLiteral("T13");
        break;
    default:
        break;
    }
    return sql + QStringLiteral(" ORDER BY VADE, PORTFOYNO");
}

void BM_Picker(benchmark::State& state)
{
    const int c = int(state.range(0));
    portfolio::PortfoySecimi secim(firm().db(), PortfolioItemPicker::Uye::AlinanCekler);
    std::vector<double> ms;
    int rows = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        secim.listele(filter(c));
        rows = secim.liste().recordCount();
        benchmark::DoNotOptimize(secim.listeToplami());
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    state.counters["rows"] = rows;
    samples()["picker/" + std::to_string(c)] = ms;
}

void BM_Bare(benchmark::State& state)
{
    const int c = int(state.range(0));
    std::vector<double> ms;
    int rows = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        QVariantList values;
        const QString sql = bare(c, values);
        QSqlQuery q(firm().db());
        q.setForwardOnly(true);
        must(q, q.prepare(sql));
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values[i]);
        must(q, q.exec());
        rows = 0;
        while (q.next()) {
            benchmark::DoNotOptimize(q.value(3));
            ++rows;
        }
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    state.counters["rows"] = rows;
    samples()["bare/" + std::to_string(c)] = ms;
}

portfolio::ListeFiltresi listingFilter(int c)
{
    portfolio::ListeFiltresi f;
    if (c <= 2)
        f.durumlar = {0, 5};
    if (c == 1 || c == 2)
        f.cariKod = QStringLiteral("A7");
    if (c == 2)
        f.vade = portfolio::TarihAraligi{QDate(2025, 3, 1), QDate(2025, 3, 31)};
    if (c == 3)
        f.ciroKod = QStringLiteral("T13");
    return f;
}

// The listing's rows from the item table alone, in its order.
QString listingBare(int c, QVariantList& values)
{
    QString sql = QStringLiteral("SELECT * FROM CEKLER_ALINAN WHERE PORTFOYNO <> 0");
    if (c == 1 || c == 2) {
        sql += QStringLiteral(" AND ALINANKISI = ?");
        values << QStringLiteral("A7");
    }
    if (c == 2) {
        sql += QStringLiteral(" AND VADE >= ? AND VADE < ?");
        values << QDate(2025, 3, 1) << QDate(2025, 4, 1);
    }
    if (c == 3) {
        sql += QStringLiteral(" AND CIROKISI = ?");
        values << QStringLiteral("T13");
    }
    if (c <= 2)
        sql += QStringLiteral(" AND CEKDURUMU IN (0, 5)");
    return sql + QStringLiteral(" ORDER BY VADE, PORTFOYNO");
}

void BM_Listing(benchmark::State& state)
{
    const int c = int(state.range(0));
    Dataset ds(firm().db());
    std::vector<double> ms;
    int rows = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const portfolio::ListeFiltresi f = listingFilter(c);
        portfolio::listeyiKur(ds, portfolio::ListeSayfasi::PortfoyCekleri, f);
        ds.open();
        rows = ds.recordCount();
        benchmark::DoNotOptimize(portfolio::listeToplami(firm().db(), portfolio::ListeSayfasi::PortfoyCekleri, f));
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    state.counters["rows"] = rows;
    samples()["listing/" + std::to_string(c)] = ms;
}

void BM_ListingBare(benchmark::State& state)
{
    const int c = int(state.range(0));
    std::vector<double> ms;
    int rows = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        QVariantList values;
        QSqlQuery q(firm().db());
        q.setForwardOnly(true);
        must(q, q.prepare(listingBare(c, values)));
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values[i]);
        must(q, q.exec());
        rows = 0;
        while (q.next()) {
            benchmark::DoNotOptimize(q.value(3));
            ++rows;
        }
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    state.counters["rows"] = rows;
    samples()["listingbare/" + std::to_string(c)] = ms;
}

void BM_Housekeeping(benchmark::State& state)
{
    QSqlDatabase d = firm().db();
    std::vector<double> ms;
    int deleted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_YARIM_GIRIS (100)"));
        // Abandoned: made by an attachment that has ended.
        run(d, QStringLiteral("UPDATE CEKLER_ALINAN SET OLUSTURAN_BAGLANTI = -1 WHERE OLUSTURAN_BAGLANTI = CURRENT_CONNECTION"));
        run(d, QStringLiteral("UPDATE CEKLER_ALINAN SET RISKDENDUS = 0 WHERE CIROKISI = 'T13' AND CEKDURUMU = 1 "
                              "AND VADE < CURRENT_DATE - 30"));
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        portfolio::GirisTemizligi g(d);
        g.calistir(0, 0);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        deleted = g.silinenCek;
    }
    state.counters["deleted"] = deleted;
    samples()["housekeeping"] = ms;
}

} // namespace

BENCHMARK(BM_Bare)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Picker)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ListingBare)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Listing)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Housekeeping)->Unit(benchmark::kMillisecond)->Iterations(10);

namespace {

void summary()
{
    const auto m = sampleMedian;
    const char* names[] = {"default", "one account", "account+month", "endorsed", "every status"};
    std::printf("\nmedians in ms over %d received cheques\n", kItems);
    std::printf("%-16s %10s %10s %8s\n", "picker case", "picker", "bare", "ratio");
    for (int c = 0; c < 5; ++c) {
        const double p = m("picker/" + std::to_string(c)), b = m("bare/" + std::to_string(c));
        std::printf("%-16s %10.2f %10.2f %8.2f\n", names[c], p, b, b > 0 ? p / b : 0.0);
    }
    std::printf("%-16s %10s %10s %8s\n", "listing case", "listing", "bare", "ratio");
    for (int c = 0; c < 5; ++c) {
        const double p = m("listing/" + std::to_string(c)), b = m("listingbare/" + std::to_string(c));
        std::printf("%-16s %10.2f %10.2f %8.2f\n", names[c], p, b, b > 0 ? p / b : 0.0);
    }
    std::printf("login housekeeping: %.2f ms\n", m("housekeeping"));
}

} // namespace

int main(int argc, char** argv)
{
    return darvo::bench::runBenchmarks(argc, argv, summary);
}
