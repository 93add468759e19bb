// The bank and personnel cards' movement tabs on an account of 100,000
// movements each (and a cash box of as many, whose card tab reads the same
// way), and the personnel card's general tab over every employee's. Each figure runs the tab's path in turns with the bare query a
// hand-written program would send for the same rows:
//   - the first rows: the grid's first window with its running balances and
//     the totals under it, against a bare FIRST 200 on the same index and
//     the card's stored totals;
//   - totals under a filter against the bare aggregate of the same rows.
// The whole-history read the tabs made before (every row through
// *_HAREKET_BAKIYELI, summed in the program) is reported beside them, and
// Ctrl+End, the next window and a print's read of every row follow as plain
// timings.
//
// The fill writes the movements with their triggers off and the cards'
// totals once through the database's own routine, forced writes off, one
// transaction per batch. DARVO_BENCH_TREASURY_MOVEMENTS makes smaller runs;
// DARVO_BENCH_ROUNDS sets the rounds of each figure. The program returns 1
// when a figure with a goal is over it.

#include "BenchSupport.h"

#include "db/Dataset.h"
#include "personnel/PersonelListeleri.h"
#include "treasury/KasaKart.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

using namespace darvo;
using bench::must;
using bench::readAll;
using treasury::HesapTuru;

namespace {

const int kMovements = bench::envOr("DARVO_BENCH_TREASURY_MOVEMENTS", 100000);
const int kRounds = bench::envOr("DARVO_BENCH_ROUNDS", 9);
constexpr int kBatch = 10000;
const QString kCode = QStringLiteral("H001");

// One account's movements, every kind, direction, payment form and centre
// in turn, a quarter of an hour apart, from 2020 on; a few other accounts
// beside it.
const char* const kFillProcedure = R"(
CREATE PROCEDURE BENCH_HAZINE_HAREKETLERI (TABLO VARCHAR(20), KOD VARCHAR(20), ILK INTEGER, SON INTEGER,
                                           BASLANGIC TIMESTAMP)
AS
  DECLARE I INTEGER;
  DECLARE K INTEGER;
  DECLARE T TIMESTAMP;
  DECLARE B NUMERIC(18, 2);
  DECLARE A NUMERIC(18, 2);
BEGIN
  I = ILK;
  WHILE (I < SON) DO
  BEGIN
    K = MOD(I, 12) + 1;
    T = DATEADD(:I * 15 MINUTE TO :BASLANGIC);
    B = IIF(MOD(K, 2) = 1, 10 + MOD(I, 900) + MOD(I, 100) / 100.00, 0);
    A = IIF(MOD(K, 2) = 1, 0, 5.25 + MOD(I, 700));
    IF (TABLO = 'BANKA') THEN
      INSERT INTO BANKA_HAREKET (INDEXNO, BANKAKODU, TARIHSAAT, ISLEMKODU, ISLEMNO, DOSYANO, TIPI, ISLEMTURU,
                                 S_MERKEZI, BORC, ALACAK)
      VALUES (NEXT VALUE FOR BANKAHAREKET, :KOD, :T, :K, :I, 'B' || :I, IIF(MOD(:K, 2) = 1, 1, 2), MOD(:I, 6),
              MOD(:I, 3), :B, :A);
    ELSE IF (TABLO = 'PERSONEL') THEN
      INSERT INTO PERSONEL_HAREKET (INDEXNO, PERSONELKODU, TARIHSAAT, ISLEMKODU, ISLEMNO, DOSYANO, TIPI, S_MERKEZI,
                                    BORC, ALACAK)
      VALUES (NEXT VALUE FOR PERSONEL_HAREKET, :KOD, :T, :K, :I, 'P' || :I, IIF(MOD(:K, 2) = 1, 1, 2), MOD(:I, 3),
              :B, :A);
    ELSE
      INSERT INTO KASA_HAREKET (INDEXNO, KASAKODU, TARIHSAAT, ISLEMKODU, ISLEMNO, DOSYANO, TIPI, S_MERKEZI,
                                BORC, ALACAK)
      VALUES (NEXT VALUE FOR KASA_HAREKET, :KOD, :T, :K, :I, 'K' || :I, IIF(MOD(:K, 2) = 1, 1, 2), MOD(:I, 3),
              :B, :A);
    I = I + 1;
  END
END)";

struct Kind {
    const char* name;
    HesapTuru tur;
    const char* prefix;  // BANKA, PERSONEL, KASA
    const char* moves;
    const char* card;
    const char* code;
};

const Kind kKinds[] = {
    {"bank", HesapTuru::Banka, "BANKA", "BANKA_HAREKET", "BANKA", "BANKAKODU"},
    {"personnel", HesapTuru::Personel, "PERSONEL", "PERSONEL_HAREKET", "PERSONEL", "PERSONELKODU"},
    {"cash", HesapTuru::Kasa, "KASA", "KASA_HAREKET", "KASA", "KASAKODU"},
};

struct Firm : bench::BenchFirm {
    Firm() : BenchFirm(QStringLiteral("bench-treasury-pages")) { fill(); }

    void fill()
    {
        QSqlDatabase d = db();
        QElapsedTimer t;
        t.start();
        bench::ddl(d, QString::fromLatin1(kFillProcedure));
        const QDateTime start(QDate(2020, 1, 1), QTime(8, 0));
        for (const Kind& k : kKinds) {
            for (const QString& code : {kCode, QStringLiteral("H002"), QStringLiteral("H003")}) {
                if (k.tur == HesapTuru::Banka)
                    bench::run(d, QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI) VALUES (?, 'Banka')"), {code});
                else if (k.tur == HesapTuru::Personel)
                    bench::run(d, QStringLiteral("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD) VALUES (0, ?, 'Ayşe')"),
                               {code});
                else
                    bench::run(d, QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES (?, 'Kasa', 0, 0)"),
                               {code});
            }
            bench::setTriggers(d, {QLatin1String(k.moves)}, false);
            for (int i = 0; i < kMovements; i += kBatch) {
                d.transaction();
                bench::run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_HAZINE_HAREKETLERI (?, ?, ?, ?, ?)"),
                           {QLatin1String(k.prefix), kCode, i, std::min(kMovements, i + kBatch), start});
                d.commit();
            }
            // The other accounts: a tenth as many rows each, in the same years.
            for (const QString& code : {QStringLiteral("H002"), QStringLiteral("H003")}) {
                d.transaction();
                bench::run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_HAZINE_HAREKETLERI (?, ?, ?, ?, ?)"),
                           {QLatin1String(k.prefix), code, 0, kMovements / 10, start.addSecs(7)});
                d.commit();
            }
            bench::setTriggers(d, {QLatin1String(k.moves)}, true);
            // The cards' totals and counts once, through the database's own routine.
            d.transaction();
            bench::ddl(d, QStringLiteral("EXECUTE BLOCK AS DECLARE K VARCHAR(20); DECLARE TB NUMERIC(18, 2); "
                                         "DECLARE TA NUMERIC(18, 2); DECLARE N INTEGER; BEGIN "
                                         "FOR SELECT %2, SUM(BORC), SUM(ALACAK), COUNT(*) FROM %1 "
                                         "GROUP BY %2 INTO :K, :TB, :TA, :N DO "
                                         "EXECUTE PROCEDURE %3_TOPLAM_EKLE (:K, :TB, :TA, :N); END")
                              .arg(QLatin1String(k.moves), QLatin1String(k.code), QLatin1String(k.prefix)));
            d.commit();
        }
        bench::renewStatistics(d);
        std::printf("filled %d movements on %s of each kind (and a tenth on two others) in %.0f ms\n", kMovements,
                    qPrintable(kCode), double(t.nsecsElapsed()) / 1e6);
        std::fflush(stdout);
    }
};

Firm& firm()
{
    static Firm f;
    return f;
}

// The tab's filter when it opens: the bank's "Nakit Hareketler" ticked,
// everything else open.
treasury::HareketFiltresi acilis(HesapTuru tur)
{
    treasury::HareketFiltresi f;
    if (tur == HesapTuru::Banka)
        f.odemeTurleri = treasury::bankaOdemeKutulari()[0].turler;
    return f;
}

// A month, exits only.
treasury::HareketFiltresi birAy(HesapTuru tur)
{
    treasury::HareketFiltresi f = acilis(tur);
    f.devir = f.giris = false;
    f.tarihSiniri = true;
    f.baslangic = QDate(2021, 3, 1);
    f.bitis = QDate(2021, 3, 31);
    return f;
}

// Exits over the whole history.
treasury::HareketFiltresi cikislar(HesapTuru tur)
{
    treasury::HareketFiltresi f = acilis(tur);
    f.devir = f.giris = false;
    return f;
}

// The bare statements of a kind: its first window on the account's index,
// the card's stored totals, and an aggregate of the rows a filter keeps.
QString bareWindow(const Kind& k)
{
    return QStringLiteral("SELECT FIRST 200 H.* FROM %1 H WHERE H.%2 = ? ORDER BY H.%2, H.TARIHSAAT, H.INDEXNO")
        .arg(QLatin1String(k.moves), QLatin1String(k.code));
}
QString bareCardTotals(const Kind& k)
{
    return QStringLiteral("SELECT TOPLAMBORC, TOPLAMALACAK, HAREKET_SAYISI FROM %1 WHERE %2 = ?")
        .arg(QLatin1String(k.card), QLatin1String(k.code));
}
// The bank's payment forms of "Nakit Hareketler" written out.
QString bareAggregate(const Kind& k, bool month, bool bankForms)
{
    return QStringLiteral("SELECT COUNT(*), SUM(H.BORC), SUM(H.ALACAK) FROM %1 H WHERE H.%2 = ? AND H.TIPI = 2")
               .arg(QLatin1String(k.moves), QLatin1String(k.code))
           + (month ? QStringLiteral(" AND H.TARIHSAAT >= ? AND H.TARIHSAAT < ?") : QString())
           + (bankForms ? QStringLiteral(" AND COALESCE(H.ISLEMTURU, 0) IN (3, 0, 4, 5)") : QString());
}
QVariantList monthValues(bool month)
{
    if (!month)
        return {kCode};
    return {kCode, QDateTime(QDate(2021, 3, 1), QTime(0, 0)), QDateTime(QDate(2021, 4, 1), QTime(0, 0))};
}

bool pairedFigures()
{
    QSqlDatabase d = firm().db();
    bool ok = true;
    for (const Kind& k : kKinds) {
        std::printf("-- %s\n", k.name);
        Dataset ds(d);
        // Open: the personnel and cash tabs have no filter (the card's
        // totals), the bank's has its payment forms (an aggregate).
        treasury::HareketFiltresi hepsi;
        auto bareFirstRows = [&] {
            readAll(d, bareWindow(k), {kCode});
            readAll(d, bareCardTotals(k), {kCode});
        };
        ok &= bench::report("first rows, no filter (window + card totals)",
                            bench::paired(d, kRounds, bareFirstRows,
                                          [&] {
                                              treasury::hareketleriListele(ds, k.tur, kCode, hepsi);
                                              (void)treasury::hareketToplami(d, k.tur, kCode, hepsi);
                                          }),
                            2.0);
        // What the tab read before: every row through the whole-history
        // procedure, summed in the program.
        bench::report("  before: every row through *_BAKIYELI, summed",
                      bench::paired(d, std::min(kRounds, 3), bareFirstRows, [&] {
                          readAll(d,
                                  QStringLiteral("SELECT H.*, Y.BAKIYE FROM %1_BAKIYELI(?, NULL) Y JOIN %1 H "
                                                 "ON H.INDEXNO = Y.INDEXNO")
                                      .arg(QLatin1String(k.moves)),
                                  {kCode});
                      }));
        const bool forms = k.tur == HesapTuru::Banka;
        if (forms) {
            // The bank tab as it opens: the window under its payment forms, and their aggregate.
            const auto f = acilis(k.tur);
            bench::report("first rows, as the bank tab opens (window + aggregate)",
                          bench::paired(d, kRounds,
                                        [&] {
                                            readAll(d,
                                                    QStringLiteral("SELECT FIRST 200 H.* FROM BANKA_HAREKET H WHERE "
                                                                   "H.BANKAKODU = ? AND COALESCE(H.ISLEMTURU, 0) IN (3, 0, 4, 5) "
                                                                   "ORDER BY H.BANKAKODU, H.TARIHSAAT, H.INDEXNO"),
                                                    {kCode});
                                            readAll(d,
                                                    QStringLiteral("SELECT COUNT(*), SUM(H.BORC), SUM(H.ALACAK) FROM "
                                                                   "BANKA_HAREKET H WHERE H.BANKAKODU = ? AND "
                                                                   "COALESCE(H.ISLEMTURU, 0) IN (3, 0, 4, 5)"),
                                                    {kCode});
                                        },
                                        [&] {
                                            treasury::hareketleriListele(ds, k.tur, kCode, f);
                                            (void)treasury::hareketToplami(d, k.tur, kCode, f);
                                        }));
        }
        for (const bool month : {true, false}) {
            const auto f = month ? birAy(k.tur) : cikislar(k.tur);
            ok &= bench::report(month ? "filtered totals: a month's exits" : "filtered totals: every exit",
                                bench::paired(d, kRounds,
                                              [&] { readAll(d, bareAggregate(k, month, forms), monthValues(month)); },
                                              [&] { (void)treasury::hareketToplami(d, k.tur, kCode, f); }),
                                1.5);
        }
    }
    return ok;
}

// The personnel card's general tab: the movements of every employee in
// date order. As it opens (no filter) its first window against a bare
// FIRST 200 of the same columns on the same index and the cards' stored
// totals; a month's exits against the bare aggregate of the same rows.
bool personnelGeneralTab()
{
    QSqlDatabase d = firm().db();
    std::printf("-- personnel general tab (every employee)\n");
    Dataset ds(d);
    const personnel::GenelHareketFiltresi hepsi;
    auto bareFirstRows = [&] {
        readAll(d, QStringLiteral("SELECT FIRST 200 H.TARIHSAAT, H.PERSONELKODU, P.ADISOYADI, H.ISLEMKODU, H.TIPI, "
                                  "H.DOSYANO, H.ACIKLAMA, H.BORC, H.ALACAK, H.S_MERKEZI, M.ACIKLAMA, H.INDEXNO "
                                  "FROM PERSONEL_HAREKET H LEFT JOIN PERSONEL P ON P.PERSONELKODU = H.PERSONELKODU "
                                  "LEFT JOIN SORUMLULUK_MERKEZI M ON M.INDEXNO = H.S_MERKEZI "
                                  "ORDER BY H.TARIHSAAT, H.INDEXNO"));
        readAll(d, QStringLiteral("SELECT SUM(HAREKET_SAYISI), SUM(TOPLAMBORC), SUM(TOPLAMALACAK) FROM PERSONEL"));
    };
    bool ok = bench::report("first rows, no filter (window + card totals)",
                            bench::paired(d, kRounds, bareFirstRows,
                                          [&] {
                                              (void)personnel::PersonelListeleri::genelHareketToplami(d, hepsi);
                                              personnel::PersonelListeleri::genelHareketleriListele(ds, hepsi);
                                          }),
                            2.0);
    // What the tab read before: every row, summed in the program.
    bench::report("  before: every row read, summed",
                  bench::paired(d, std::min(kRounds, 3), bareFirstRows, [&] {
                      personnel::PersonelListeleri::genelHareketleriListele(ds, hepsi, 0);
                      (void)treasury::toplamla(ds, QStringLiteral("BORC"), QStringLiteral("ALACAK"));
                  }));
    personnel::GenelHareketFiltresi ay;
    ay.devir = ay.giris = false;
    ay.tarihSiniri = true;
    ay.baslangic = QDate(2021, 3, 1);
    ay.bitis = QDate(2021, 3, 31);
    ok &= bench::report("filtered totals: a month's exits",
                        bench::paired(d, kRounds,
                                      [&] {
                                          readAll(d,
                                                  QStringLiteral("SELECT COUNT(*), SUM(H.BORC), SUM(H.ALACAK) FROM "
                                                                 "PERSONEL_HAREKET H JOIN PERSONEL P ON "
                                                                 "P.PERSONELKODU = H.PERSONELKODU WHERE H.TIPI = 2 "
                                                                 "AND H.TARIHSAAT >= ? AND H.TARIHSAAT < ?"),
                                                  {QDateTime(QDate(2021, 3, 1), QTime(0, 0)),
                                                   QDateTime(QDate(2021, 4, 1), QTime(0, 0))});
                                      },
                                      [&] { (void)personnel::PersonelListeleri::genelHareketToplami(d, ay); }),
                        1.5);
    return ok;
}

const Kind& bank() { return kKinds[0]; }

// Ctrl+End on the opened tab: the last window, its edge balance off the card.
void BM_BankGridEnd(benchmark::State& state)
{
    Dataset ds(firm().db());
    const treasury::HareketFiltresi f;
    for (auto _ : state) {
        state.PauseTiming();
        treasury::hareketleriListele(ds, bank().tur, kCode, f);
        state.ResumeTiming();
        ds.last();
    }
    state.counters["rows"] = ds.recordCount();
}

// Scrolling on: the next window, carried on from the last row read.
void BM_BankGridNextWindow(benchmark::State& state)
{
    Dataset ds(firm().db());
    const treasury::HareketFiltresi f;
    for (auto _ : state) {
        state.PauseTiming();
        treasury::hareketleriListele(ds, bank().tur, kCode, f);
        ds.setRecNo(ds.recordCount() - 1);
        state.ResumeTiming();
        ds.next();
    }
    state.counters["rows"] = ds.recordCount();
}

// Every row at once, as the statement's print reads them.
void BM_BankGridAllRows(benchmark::State& state)
{
    Dataset ds(firm().db());
    const treasury::HareketFiltresi f;
    for (auto _ : state)
        treasury::hareketleriListele(ds, bank().tur, kCode, f, 0);
    state.counters["rows"] = ds.recordCount();
}

} // namespace

BENCHMARK(BM_BankGridEnd)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BankGridNextWindow)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BankGridAllRows)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bool ok = pairedFigures();
    ok &= personnelGeneralTab();
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return ok ? 0 : 1;
}
