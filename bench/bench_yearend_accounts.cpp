// The year-end current-account carry over a year of 100,000 accounts and
// 1,000,000 movements, against a bare copy of the same rows.
//
// The old year: BENCH_ACCOUNTS cards (every tenth in dollars) and
// BENCH_MOVEMENTS movements spread over them, written as the posting would
// leave them (general rows and rows in the account's currency; the movement
// tables' triggers off while filling, so the fill stays short). The new year
// is a fresh firm with the transfer date's dollar rate.
//
// BM_Carry: yearend::CariDevri::tasi (cards by catalogue columns, balances
//   from the movements, one opening per account through CariDevir, its
//   posting by the database's triggers), in one transaction on the new year
//   rolled back after each round.
// BM_Checks: the same carry and then denetle; the checks' share is the
//   difference.
// BM_Bare: the floor: the cards read with one SELECT and written with one
//   prepared insert, the balances read with one grouped SELECT and each
//   opening written with one prepared insert into CARI_HAREKET_AYRINTI (its
//   triggers posting it as for the carry); same transaction and rollback.
//
// The summary prints the medians and carry/bare.

#include "BenchSupport.h"

#include "accounts/CariBordroEslestirme.h"
#include "accounts/CariDevir.h"
#include "db/fbsql/FbDriver.h"
#include "yearend/CariDevri.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace darvo;
using namespace darvo::bench;

namespace {

const int kAccounts = envOr("BENCH_ACCOUNTS", 100000);
const int kMovements = envOr("BENCH_MOVEMENTS", 1000000);
constexpr int kIterations = 3;
const QDate kDevir(2027, 1, 1);

struct Years {
    BenchFirm eski{QStringLiteral("bench-ye-eski")};
    BenchFirm yeni{QStringLiteral("bench-ye-yeni")};

    Years()
    {
        // As in the program: an opening's change undoes and redoes the
        // matching of the account's collection slips.
        CariDevir::setEslestirme(CariBordroEslestirme::kurulum());
        QSqlDatabase e = eski.db();
        run(e, QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD')"));
        ddl(e, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                              "INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, PARABIRIMI, KOD1, ISADRES1) VALUES "
                              "('C' || LPAD(:I, 7, '0'), 'Cari Ünvanı ' || :I, IIF(MOD(:I, 10) = 0, 1, 0), "
                              "'K' || MOD(:I, 7), 'Atatürk Cad. No ' || :I); I = I + 1; END END")
                       .arg(kAccounts));
        setTriggers(e, {QStringLiteral("CARI_HAREKET"), QStringLiteral("CARI_HAREKET_KURLU")}, false);
        // Debits and credits in turn; a dollar account's own side at 32.5.
        ddl(e, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE A INTEGER; DECLARE B NUMERIC(18,2); "
                              "DECLARE L NUMERIC(18,2); DECLARE K VARCHAR(17); BEGIN WHILE (I < %1) DO BEGIN "
                              "A = MOD(I * 7919, %2); K = 'C' || LPAD(:A, 7, '0'); "
                              "L = MOD(I, 997) * 1.37 + 0.01; B = IIF(MOD(:A, 10) = 0, CAST(:L / 32.5 AS NUMERIC(18,2)), :L); "
                              "INSERT INTO CARI_HAREKET (INDEXNO, CARIKOD, TARIHSAAT, ISLEMKODU, ISLEMNO, BORC, ALACAK, TIPI) "
                              "VALUES (:I + 1, :K, DATEADD(MOD(:I, 360) DAY TO TIMESTAMP '2026-01-01'), 3, :I + 1, "
                              "IIF(MOD(:I, 3) = 2, 0, :L), IIF(MOD(:I, 3) = 2, :L, 0), IIF(MOD(:I, 3) = 2, 1, 2)); "
                              "INSERT INTO CARI_HAREKET_KURLU (INDEXNO, CARIKOD, TARIHSAAT, ISLEMKODU, ISLEMNO, BORC, "
                              "ALACAK, TIPI, AYRINTI_INDEXNO) VALUES (:I + 1, :K, DATEADD(MOD(:I, 360) DAY TO "
                              "TIMESTAMP '2026-01-01'), 3, :I + 1, IIF(MOD(:I, 3) = 2, 0, :B), IIF(MOD(:I, 3) = 2, :B, 0), "
                              "IIF(MOD(:I, 3) = 2, 1, 2), :I + 1); I = I + 1; END END")
                       .arg(kMovements)
                       .arg(kAccounts));
        setTriggers(e, {QStringLiteral("CARI_HAREKET"), QStringLiteral("CARI_HAREKET_KURLU")}, true);

        QSqlDatabase y = yeni.db();
        run(y, QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD')"));
        run(y, QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES (?, 1, '35.00')"), {kDevir});
    }
};

Years& years()
{
    static Years y;
    return y;
}

// One round in a rolled-back transaction on the new year, the old year in
// its read-only snapshot as the transfer reads it.
double kosu(const std::function<void(const yearend::DevirBaglami&)>& is)
{
    QSqlDatabase e = years().eski.db();
    QSqlDatabase y = years().yeni.db();
    if (!fbsql::beginReadOnlySnapshot(e))
        std::abort();
    yearend::DevirIlerlemesi ilerleme;
    yearend::DevirRaporu rapor;
    const yearend::DevirBaglami b = yearend::baglam(e, y, kDevir, kDevir.year(), &ilerleme, &rapor);
    if (!y.transaction())
        std::abort();
    QElapsedTimer t;
    t.start();
    is(b);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    y.rollback();
    e.rollback();
    // The rolled-back rows collected before the next round, outside its
    // timing, so no round pays for the one before.
    for (const char* tablo : {"CARI_BASLIK", "CARI_HAREKET", "CARI_HAREKET_AYRINTI", "CARI_HAREKET_KURLU",
                          "CARI_HAREKET_AYRINTI_TOPLAM", "CARI_BANKA_HESAPLARI", "CARI_FIYAT"})
        run(y, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(tablo)));
    if (!rapor.hepsiTamam()) {
        std::fprintf(stderr, "%lld checks failed\n", static_cast<long long>(rapor.hatalilar().size()));
        std::abort();
    }
    return ms;
}

yearend::CariDevirSecenekleri secenekler()
{
    yearend::CariDevirSecenekleri s;
    s.durum = yearend::CariDurumu::Hepsi;
    return s;
}

// The carry alone, or with its checks.
void tasima(benchmark::State& state, bool denetle, const char* etiket)
{
    years();
    std::vector<double> ms;
    for (auto _ : state)
        ms.push_back(kosu([denetle](const yearend::DevirBaglami& b) {
            yearend::CariDevri adim(secenekler());
            adim.tasi(b);
            if (denetle)
                adim.denetle(b);
        }));
    samples()[etiket] = ms;
}

void BM_Carry(benchmark::State& state) { tasima(state, false, "carry"); }
void BM_Checks(benchmark::State& state) { tasima(state, true, "checks"); }

void BM_Bare(benchmark::State& state)
{
    years();
    std::vector<double> ms;
    for (auto _ : state)
        ms.push_back(kosu([](const yearend::DevirBaglami& b) {
            const QStringList kolonlar = yearend::yazilabilirKolonlar(b.eski, QStringLiteral("CARI_BASLIK"));
            QStringList yerler(kolonlar.size(), QStringLiteral("?"));
            QSqlQuery kart(b.yeni);
            must(kart, kart.prepare(QStringLiteral("INSERT INTO CARI_BASLIK (%1) VALUES (%2)")
                                        .arg(kolonlar.join(QLatin1Char(',')), yerler.join(QLatin1Char(',')))));
            QSqlQuery oku(b.eski);
            must(oku, oku.exec(QStringLiteral("SELECT %1 FROM CARI_BASLIK").arg(kolonlar.join(QLatin1Char(',')))));
            while (oku.next()) {
                for (int i = 0; i < kolonlar.size(); ++i)
                    kart.bindValue(i, oku.value(i));
                must(kart, kart.exec());
            }
            QSqlQuery acilis(b.yeni);
            must(acilis, acilis.prepare(QStringLiteral(
                             "INSERT INTO CARI_HAREKET_AYRINTI (CARIKOD, TARIHSAAT, VADE, ISLEMKODU, TIPI, PARABIRIMI, "
                             "PARAKUR, BORC, ALACAK, KBORC, KALACAK, ACIKLAMA) VALUES (?, ?, ?, 0, 0, ?, ?, ?, ?, ?, ?, "
                             "'Devir')")));
            QSqlQuery bakiye(b.eski);
            must(bakiye, bakiye.exec(QStringLiteral(
                             "SELECT C.CARIKOD, C.PARABIRIMI, (SELECT COALESCE(SUM(H.BORC - H.ALACAK), 0) FROM "
                             "CARI_HAREKET H WHERE H.CARIKOD = C.CARIKOD), (SELECT COALESCE(SUM(K.BORC - K.ALACAK), 0) "
                             "FROM CARI_HAREKET_KURLU K WHERE K.CARIKOD = C.CARIKOD) FROM CARI_BASLIK C")));
            const QDateTime t(kDevir, QTime(0, 0));
            while (bakiye.next()) {
                const Decimal l = Decimal::fromVariant(bakiye.value(2));
                const Decimal k = Decimal::fromVariant(bakiye.value(3));
                const QVariantList v{bakiye.value(0), t, t, bakiye.value(1), bakiye.value(1).toInt() ? 35 : 1,
                                     QVariant::fromValue(l.sign() > 0 ? l : Decimal(0)),
                                     QVariant::fromValue(l.sign() < 0 ? -l : Decimal(0)),
                                     QVariant::fromValue(k.sign() > 0 ? k : Decimal(0)),
                                     QVariant::fromValue(k.sign() < 0 ? -k : Decimal(0))};
                for (int i = 0; i < v.size(); ++i)
                    acilis.bindValue(i, v[i]);
                must(acilis, acilis.exec());
            }
        }));
    samples()["bare"] = ms;
}

} // namespace

BENCHMARK(BM_Bare)->Unit(benchmark::kMillisecond)->Iterations(kIterations);
BENCHMARK(BM_Carry)->Unit(benchmark::kMillisecond)->Iterations(kIterations);
BENCHMARK(BM_Checks)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    const double bare = median(samples()["bare"]), carry = median(samples()["carry"]),
                 checks = median(samples()["checks"]);
    std::printf("\n%d accounts, %d movements; medians in ms\n", kAccounts, kMovements);
    std::printf("bare copy %.0f; carry %.0f; carry and checks %.0f\n", bare, carry, checks);
    if (bare > 0)
        std::printf("carry/bare %.2f; carry and checks/bare %.2f\n", carry / bare, checks / bare);
    return 0;
}
