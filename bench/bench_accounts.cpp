// Current accounts at the size of a busy firm: 100,000 accounts with
// 1,000,000 movements, filled through the posting triggers, then the balance
// procedure for one account and for all, and the picker's search.
//
// The fill runs with forced writes off (gfix -write async) and one explicit
// transaction per batch, as a bulk load would; the timings after it are on
// the filled database as the program meets it. DARVO_BENCH_ACCOUNTS and
// DARVO_BENCH_MOVEMENTS make a smaller run.

#include "BenchSupport.h"

#include "accounts/CariArama.h"
#include "accounts/CariBakiye.h"
#include "db/Connection.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <cstdio>

using namespace darvo;
using bench::envOr;
using bench::must;

namespace {

const int kAccounts = envOr("DARVO_BENCH_ACCOUNTS", 100000);
const int kMovements = envOr("DARVO_BENCH_MOVEMENTS", 1000000);
constexpr int kBatch = 10000;

QString accountCode(int i) { return QStringLiteral("120%1").arg(i, 6, 10, QLatin1Char('0')); }

// Titles from Turkish syllables, so the search meets real letters.
QString titleOf(int i)
{
    static const char* const first[] = {"Işık", "İnci", "Çelik", "Şahin", "Güneş", "Ödül", "Akın", "Kaya",
                                        "Yıldız", "Ulaş", "Ekin", "Doğan", "Bora", "Cem", "Tuğba", "Zeynep"};
    static const char* const second[] = {"Gıda", "İnşaat", "Tekstil", "Otomotiv", "Kırtasiye", "Mobilya",
                                         "Elektrik", "Tarım", "Lojistik", "Yapı"};
    return QString::fromUtf8(first[i % 16]) + QLatin1Char(' ') + QString::fromUtf8(second[(i / 16) % 10])
        + QStringLiteral(" %1").arg(i);
}

struct Firm : bench::BenchFirm {
    double fillAccountsMs = 0;
    double fillMovementsMs = 0;

    Firm() : BenchFirm(QStringLiteral("bench-accounts")) { fill(); }

    void fill()
    {
        QSqlDatabase d = db();
        QElapsedTimer t;
        t.start();
        QSqlQuery acc(d);
        for (int i = 0; i < kAccounts; ++i) {
            if (i % kBatch == 0) {
                d.transaction();
                acc = QSqlQuery(d);
                must(acc, acc.prepare(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, FIRMAUNVANI2, AKTIF) "
                                                     "VALUES (?, ?, ?, ?)")));
            }
            acc.bindValue(0, accountCode(i));
            acc.bindValue(1, titleOf(i));
            acc.bindValue(2, QStringLiteral("Ltd Şti"));
            acc.bindValue(3, 1);
            must(acc, acc.exec());
            if (i % kBatch == kBatch - 1 || i == kAccounts - 1)
                d.commit();
        }
        fillAccountsMs = double(t.nsecsElapsed()) / 1e6;

        // Each account's movements in date order, as documents arrive.
        t.restart();
        const int perAccount = std::max(1, kMovements / kAccounts);
        const QDateTime start(QDate(2025, 1, 1), QTime(9, 0));
        QSqlQuery mov(d);
        int written = 0;
        for (int i = 0; i < kAccounts && written < kMovements; ++i) {
            for (int j = 0; j < perAccount && written < kMovements; ++j, ++written) {
                if (written % kBatch == 0) {
                    d.transaction();
                    mov = QSqlQuery(d);
                    must(mov, mov.prepare(QStringLiteral(
                                  "INSERT INTO CARI_HAREKET (CARIKOD, TARIHSAAT, ISLEMKODU, DOSYANO, BORC, ALACAK, TIPI, VADE) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")));
                }
                const bool opening = j == 0;
                const bool credit = !opening && j % 3 == 0;
                const QDateTime when = start.addDays(j * 30 + i % 29);
                mov.bindValue(0, accountCode(i));
                mov.bindValue(1, when);
                mov.bindValue(2, opening ? 0 : (credit ? 4 : 1));
                mov.bindValue(3, QStringLiteral("F%1").arg(written));
                const QString amount = QStringLiteral("%1.%2").arg(100 + (written * 7919) % 90000).arg(written % 100, 2, 10, QLatin1Char('0'));
                mov.bindValue(4, credit ? QStringLiteral("0") : amount);
                mov.bindValue(5, credit ? amount : QStringLiteral("0"));
                mov.bindValue(6, opening ? 0 : (credit ? 1 : 2));
                mov.bindValue(7, when.addDays(30));
                must(mov, mov.exec());
                if (written % kBatch == kBatch - 1)
                    d.commit();
            }
        }
        d.commit();
        fillMovementsMs = double(t.nsecsElapsed()) / 1e6;
        // One account in ten is passive, as the picker's status choice meets them.
        QSqlQuery passive(d);
        must(passive, passive.exec(QStringLiteral("UPDATE CARI_BASLIK SET AKTIF = 0 WHERE MOD(INDEXNO, 10) = 0")));
        QSqlQuery count(d);
        count.exec(QStringLiteral("SELECT COUNT(*) FROM CARI_HAREKET"));
        count.next();
        std::fprintf(stderr, "filled %d accounts in %.0f ms, %lld movements in %.0f ms\n", kAccounts, fillAccountsMs,
                     count.value(0).toLongLong(), fillMovementsMs);
    }
};

Firm& firm()
{
    static Firm f;
    return f;
}

void BM_Fill(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(firm().fillMovementsMs);
    state.counters["accounts_ms"] = firm().fillAccountsMs;
    state.counters["movements_ms"] = firm().fillMovementsMs;
}

void BM_CariBakiyeOne(benchmark::State& state)
{
    QSqlDatabase d = firm().db();
    int i = 0;
    for (auto _ : state)
        cariBakiye(d, accountCode((i++ * 7717) % kAccounts));
}

void BM_CariBakiyeAll(benchmark::State& state)
{
    QSqlDatabase d = firm().db();
    for (auto _ : state)
        cariBakiye(d, QString());
}

void search(benchmark::State& state, const char* ad, const char* kod, bool anywhere)
{
    CariArama arama(firm().db());
    CariAramaKriteri k;
    k.ad = QString::fromUtf8(ad);
    k.kod = QString::fromUtf8(kod);
    k.heryerde = anywhere;
    int rows = 0;
    for (auto _ : state) {
        arama.ara(k);
        rows = arama.liste().recordCount();
    }
    state.counters["rows"] = rows;
}

void BM_SearchTitlePrefix(benchmark::State& state) { search(state, "ışık gıda 1", "", false); }
void BM_SearchTitleOneLetter(benchmark::State& state) { search(state, "i", "", false); }
void BM_SearchCodePrefix(benchmark::State& state) { search(state, "", "12000", false); }
void BM_SearchTitleAnywhere(benchmark::State& state) { search(state, "kırtasiye 99", "", true); }

} // namespace

BENCHMARK(BM_Fill)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CariBakiyeOne)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_CariBakiyeAll)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SearchTitlePrefix)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_SearchTitleOneLetter)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_SearchCodePrefix)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_SearchTitleAnywhere)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
