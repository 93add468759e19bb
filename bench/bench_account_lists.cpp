// The debit/credit/balance status with movement dates (the account list
// dialog's kind 1) at the size of a busy firm: 10,000 accounts with
// 1,000,000 movements over two years. The program's period query (every
// card of the condition with its period debit and credit) against the bare
// aggregate of the period's movements per account a hand-written program
// would send; the goal is 1.5 times. A second figure narrows to a tenth of
// the accounts by code, where the bare aggregate still reads every
// account's period.
//
// The fill writes the movements with their triggers off, a week apart, and
// the card totals once per account through the database's own routine.
// DARVO_BENCH_ACCOUNTS and DARVO_BENCH_MOVEMENTS make a smaller run;
// DARVO_BENCH_ROUNDS sets the rounds. The program returns 1 when a figure
// with a goal is over it.

#include "BenchSupport.h"

#include "accounts/CariRaporlari.h"
#include "db/Connection.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>

using namespace darvo;
using bench::envOr;
using bench::must;
using bench::readAll;

namespace {

const int kAccounts = envOr("DARVO_BENCH_ACCOUNTS", 10000);
const int kMovements = envOr("DARVO_BENCH_MOVEMENTS", 1000000);
const int kRounds = envOr("DARVO_BENCH_ROUNDS", 5);
constexpr int kBatch = 10000;

QString accountCode(int i) { return QStringLiteral("120%1").arg(i, 6, 10, QLatin1Char('0')); }

const char* const kMovementProcedure = R"(
CREATE PROCEDURE BENCH_DONEM_HAREKETLER (ILK INTEGER, SON INTEGER, ADET INTEGER, BASLANGIC TIMESTAMP)
AS
  DECLARE I INTEGER;
  DECLARE J INTEGER;
  DECLARE K VARCHAR(17);
  DECLARE T TIMESTAMP;
  DECLARE TUTAR NUMERIC(18, 2);
  DECLARE TB NUMERIC(18, 2);
  DECLARE TA NUMERIC(18, 2);
BEGIN
  I = ILK;
  WHILE (I < SON) DO
  BEGIN
    K = '120' || LPAD(I, 6, '0');
    J = 0; TB = 0; TA = 0;
    WHILE (J < ADET) DO
    BEGIN
      T = DATEADD(MOD(J * 7 + I, 730) DAY TO BASLANGIC);
      TUTAR = 10 + MOD(I * 7919 + J * 104729, 9000) + MOD(I + J, 100) / 100.00;
      IF (MOD(J, 3) = 2) THEN
      BEGIN
        INSERT INTO CARI_HAREKET (INDEXNO, CARIKOD, TARIHSAAT, ISLEMKODU, DOSYANO, BORC, ALACAK, TIPI)
        VALUES (NEXT VALUE FOR CARIHAREKET, :K, :T, 4, 'T' || :I || '.' || :J, 0, :TUTAR, 1);
        TA = TA + TUTAR;
      END
      ELSE
      BEGIN
        INSERT INTO CARI_HAREKET (INDEXNO, CARIKOD, TARIHSAAT, ISLEMKODU, DOSYANO, BORC, ALACAK, TIPI)
        VALUES (NEXT VALUE FOR CARIHAREKET, :K, :T, 1, 'F' || :I || '.' || :J, :TUTAR, 0, 2);
        TB = TB + TUTAR;
      END
      J = J + 1;
    END
    EXECUTE PROCEDURE CARI_TOPLAM_YAZ (:K, :TB, :TA, :ADET);
    I = I + 1;
  END
END)";

struct Firm : bench::BenchFirm {
    Firm() : BenchFirm(QStringLiteral("bench-account-lists")) { fill(); }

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
                must(acc, acc.prepare(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES (?, ?)")));
            }
            acc.bindValue(0, accountCode(i));
            acc.bindValue(1, QStringLiteral("Cari %1").arg(i));
            must(acc, acc.exec());
            if (i % kBatch == kBatch - 1 || i == kAccounts - 1)
                d.commit();
        }
        const int perAccount = std::max(1, kMovements / kAccounts);
        const int accountsPerBatch = std::max(1, kBatch / perAccount);
        bench::ddl(d, QString::fromLatin1(kMovementProcedure));
        bench::setTriggers(d, {QStringLiteral("CARI_HAREKET")}, false);
        const QDateTime start(QDate(2025, 1, 1), QTime(9, 0));
        for (int i = 0; i < kAccounts; i += accountsPerBatch) {
            d.transaction();
            bench::run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_DONEM_HAREKETLER (?, ?, ?, ?)"),
                       {i, std::min(kAccounts, i + accountsPerBatch), perAccount, start});
            d.commit();
        }
        bench::setTriggers(d, {QStringLiteral("CARI_HAREKET")}, true);
        bench::renewStatistics(d);
        std::printf("filled %d accounts with %d movements each in %.0f ms\n", kAccounts, perAccount,
                    double(t.nsecsElapsed()) / 1e6);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Firm f;
    QSqlDatabase d = f.db();
    // The year from July 2025: about half of every account's movements.
    CariTarihAraligi donem;
    donem.var = true;
    donem.baslangic = QDate(2025, 7, 1);
    donem.bitis = QDate(2026, 6, 30);
    const QVariantList sinirlar{donem.baslangic.startOfDay(), donem.bitis.addDays(1).startOfDay()};
    const QString bare = QStringLiteral("SELECT H.CARIKOD, SUM(H.BORC), SUM(H.ALACAK) FROM CARI_HAREKET H "
                                        "WHERE H.TARIHSAAT >= ? AND H.TARIHSAAT < ? GROUP BY H.CARIKOD");
    CariListeKriteri hepsi;
    hepsi.durum = CariListeKriteri::Durum::Hepsi;
    int satir = 0;
    bool ok = bench::report("status with dates, every account",
                            bench::paired(d, kRounds, [&] { readAll(d, bare, sinirlar); },
                                          [&] {
                                              satir = donemBakiyeleri(d, hepsi, donem, CariListeKriteri::Bakiye::Hepsi)
                                                          ->rowCount();
                                          }),
                            1.5);
    std::printf("    rows %d\n", satir);

    CariListeKriteri onda = hepsi;
    onda.kodBas = accountCode(0);
    onda.kodBit = accountCode(kAccounts / 10 - 1);
    bench::report("status with dates, a tenth by code",
                  bench::paired(d, kRounds, [&] { readAll(d, bare, sinirlar); },
                                [&] {
                                    satir = donemBakiyeleri(d, onda, donem, CariListeKriteri::Bakiye::Borclu)->rowCount();
                                }));
    std::printf("    rows %d\n", satir);
    return ok ? 0 : 1;
}
