// What the salary accrual slip computes when the personnel card opens it for
// an employee (the month due next, the salary date and the period's
// advances), in a firm of 100,000 personnel movements over a hundred
// employees: for one with ten years of accruals, accrual lines, advances
// and payments, against one with no history at all. The figure should stay
// flat: each question reads the employee's rows of one kind or one period
// through an index, never his whole history.
//
// DARVO_BENCH_PERSONNEL_MOVES makes smaller runs; DARVO_BENCH_ROUNDS sets
// the rounds. The program returns 1 when the figure is over its goal.

#include "BenchSupport.h"

#include "personnel/MaasTahakkuku.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

using namespace darvo;

namespace {

const int kMoves = bench::envOr("DARVO_BENCH_PERSONNEL_MOVES", 100000);
const int kRounds = bench::envOr("DARVO_BENCH_ROUNDS", 15);
constexpr int kBatch = 10000;

// Employee P000 gets ten years from BASLANGIC of monthly rows a week apart: an accrual
// (7) in its month, two accrual lines (9), a cash advance (4) and a payment
// (1); the other rows go to P001..P099 in turn, of every kind.
const char* const kFillProcedure = R"(
CREATE PROCEDURE BENCH_PERSONEL_HAREKET (ILK INTEGER, SON INTEGER, BASLANGIC DATE)
AS
  DECLARE I INTEGER;
  DECLARE AY INTEGER;
  DECLARE KOD SMALLINT;
BEGIN
  I = ILK;
  WHILE (I < SON) DO
  BEGIN
    IF (I < 600) THEN
    BEGIN
      AY = I / 5;
      KOD = DECODE(MOD(I, 5), 0, 7, 1, 9, 2, 9, 3, 4, 1);
      INSERT INTO PERSONEL_HAREKET (PERSONELKODU, TARIHSAAT, ISLEMKODU, ISLEMNO, TIPI, BORC, ALACAK, MAASAYI)
      VALUES ('P000', DATEADD(:AY MONTH TO :BASLANGIC) + MOD(:I, 5) * 7, :KOD, :I, IIF(:KOD IN (7, 9), 2, 1),
              IIF(:KOD IN (7, 9), 0, 100), IIF(:KOD IN (7, 9), 1000, 0), IIF(:KOD IN (7, 9), MOD(:AY, 12) + 1, NULL));
    END
    ELSE
    BEGIN
      KOD = MOD(I, 11);
      INSERT INTO PERSONEL_HAREKET (PERSONELKODU, TARIHSAAT, ISLEMKODU, ISLEMNO, TIPI, BORC, ALACAK, MAASAYI)
      VALUES ('P' || LPAD(MOD(:I, 99) + 1, 3, '0'), DATEADD(MOD(:I, 3650) DAY TO :BASLANGIC), :KOD, :I,
              IIF(MOD(:I, 2) = 0, 1, 2), MOD(:I, 500), MOD(:I, 300), IIF(:KOD IN (7, 9), MOD(:I, 12) + 1, NULL));
    END
    I = I + 1;
  END
END)";

struct Firm : bench::BenchFirm {
    Firm() : BenchFirm(QStringLiteral("bench-salary-accrual")) { fill(); }

    void fill()
    {
        QSqlDatabase d = db();
        QElapsedTimer t;
        t.start();
        bench::ddl(d, QString::fromLatin1(kFillProcedure));
        for (int i = 0; i <= 100; ++i)
            bench::run(d,
                       QStringLiteral("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, MAAS, MAASGUNU, IS_BAS_TARIHI) "
                                      "VALUES (?, ?, 'Personel', 3000, 15, '2010-01-01')"),
                       {i + 1, i == 100 ? QStringLiteral("BOS") : QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'))});
        for (int i = 0; i < kMoves; i += kBatch) {
            d.transaction();
            bench::run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_PERSONEL_HAREKET (?, ?, ?)"),
                       {i, std::min(kMoves, i + kBatch), QDate(2016, 6, 1)});
            d.commit();
        }
        bench::renewStatistics(d);
        std::printf("filled %d personnel movements in %.0f ms\n", kMoves, double(t.nsecsElapsed()) / 1e6);
        std::fflush(stdout);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Firm firm;
    QSqlDatabase d = firm.db();
    const QDate today(2026, 5, 20);
    const auto heavy = personnel::tahakkukAcilisi(d, QStringLiteral("P000"), today, 2026);
    const auto empty = personnel::tahakkukAcilisi(d, QStringLiteral("BOS"), today, 2026);
    std::printf("ten years: month due %d, advances %s; no history: month due %d, advances %s\n", heavy.tahakkukAyi,
                qPrintable(heavy.avans.toString(2)), empty.tahakkukAyi, qPrintable(empty.avans.toString(2)));
    const bool ok = bench::report(
        "card opening, ten years against none",
        bench::paired(
            d, kRounds, [&] { (void)personnel::tahakkukAcilisi(d, QStringLiteral("BOS"), today, 2026); },
            [&] { (void)personnel::tahakkukAcilisi(d, QStringLiteral("P000"), today, 2026); }),
        3.0);
    return ok ? 0 : 1;
}
