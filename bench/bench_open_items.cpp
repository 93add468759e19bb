// The open-items collection analysis (summed per account) over 1,000,000
// movements of 10,000 accounts, against a bare read of the movements the
// analysis walks.
//
// Each account has a hundred movements three days apart: two invoices of
// 100 and a collection slip in turn (none of them closed, so each invoice
// read is looked up among the closed ones). Nine accounts in ten pay 195 a
// time and owe 265 at the end, which the newest four movements make up;
// every tenth pays 215 and is owed money, so the analysis leaves it out. The bare side reads the
// debtors and, through the account's index, their movements of those last
// days (the rows the walk reads), as a hand-written program would.
//
// The firm is the account benches' own (AccountBenchFirm.h) with the
// movements of this pattern; DARVO_BENCH_ACCOUNTS and
// DARVO_BENCH_PER_ACCOUNT make smaller runs; DARVO_BENCH_ROUNDS sets the
// rounds.

#include "AccountBenchFirm.h"
#include "BenchSupport.h"

#include "accounts/AcikKalemler.h"

#include <QCoreApplication>
#include <QDateTime>

#include <cstdio>

using namespace darvo;

namespace {

const int kAccounts = bench::envOr("DARVO_BENCH_ACCOUNTS", 10000);
const int kPerAccount = bench::envOr("DARVO_BENCH_PER_ACCOUNT", 100);
const int kRounds = bench::envOr("DARVO_BENCH_ROUNDS", 7);

// Account I's movements: invoices of 100 (kind 1) and, every third, a
// collection (kind 4) of 195, or of 215 for every tenth account, three days
// apart; the card's totals once its rows are in.
const char* const kMovementProcedure = R"(
CREATE PROCEDURE BENCH_CARI_HAREKETLER (ILK INTEGER, SON INTEGER, ADET INTEGER, BASLANGIC TIMESTAMP)
AS
  DECLARE I INTEGER;
  DECLARE J INTEGER;
  DECLARE K VARCHAR(17);
  DECLARE ODEME NUMERIC(18, 2);
  DECLARE TB NUMERIC(18, 2);
  DECLARE TA NUMERIC(18, 2);
BEGIN
  I = ILK;
  WHILE (I < SON) DO
  BEGIN
    K = '120' || LPAD(I, 6, '0');
    ODEME = IIF(MOD(I, 10) = 0, 215, 195);
    J = 0; TB = 0; TA = 0;
    WHILE (J < ADET) DO
    BEGIN
      IF (MOD(J, 3) = 2) THEN
      BEGIN
        INSERT INTO CARI_HAREKET (INDEXNO, CARIKOD, DOSYANO, TARIHSAAT, ISLEMKODU, ISLEMNO, TIPI, BORC, ALACAK)
        VALUES (NEXT VALUE FOR CARIHAREKET, :K, 'D' || :I || '.' || :J, DATEADD(:J * 3 DAY TO :BASLANGIC), 4,
                (:I + 1) * 1000 + :J, 1, 0, :ODEME);
        TA = TA + ODEME;
      END
      ELSE
      BEGIN
        INSERT INTO CARI_HAREKET (INDEXNO, CARIKOD, DOSYANO, TARIHSAAT, ISLEMKODU, ISLEMNO, TIPI, BORC, ALACAK)
        VALUES (NEXT VALUE FOR CARIHAREKET, :K, 'D' || :I || '.' || :J, DATEADD(:J * 3 DAY TO :BASLANGIC), 1,
                (:I + 1) * 1000 + :J, 2, 100, 0);
        TB = TB + 100;
      END
      J = J + 1;
    END
    EXECUTE PROCEDURE CARI_TOPLAM_YAZ (:K, :TB, :TA, :ADET);
    I = I + 1;
  END
END)";

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::accountfirm::AccountFirm firm(QStringLiteral("bench-open-items"), kAccounts, kAccounts * kPerAccount,
                                         kMovementProcedure);
    const QSqlDatabase d = firm.db();
    const QDateTime start = bench::accountfirm::kStart;

    AcikKalemKriteri k;
    k.cari.durum = CariListeKriteri::Durum::Hepsi;
    k.cari.bakiyeUstu = QStringLiteral("1");
    k.bugun = start.date().addDays(3 * kPerAccount);
    // The walk reads each debtor's last four movements.
    const QDateTime son = start.addDays(3 * qint64(kPerAccount - 4));
    int bareRows = 0;
    int reportRows = 0;
    const bench::Paired p = bench::paired(
        d, kRounds,
        [&] {
            bareRows = bench::readAll(d,
                                      QStringLiteral("SELECT C.CARIKOD, C.ADISOYADI, C.ISTEL, C.ISTEL_2, H.BORC, "
                                                     "H.DOSYANO, H.TARIHSAAT, H.VADE FROM CARI_BASLIK C "
                                                     "JOIN CARI_HAREKET H ON H.CARIKOD = C.CARIKOD AND H.TARIHSAAT >= ? "
                                                     "WHERE C.BAKIYE > 1 ORDER BY C.CARIKOD"),
                                      {son});
        },
        [&] { reportRows = acikKalemRaporu(d, AcikKalemRaporu::Tahsilat, k).main.source->rowCount(); });
    std::printf("rows: bare %d movements, report %d accounts\n", bareRows, reportRows);
    bench::report("open items, summed (kind 8)", p);
    return reportRows > 0 ? 0 : 1;
}
