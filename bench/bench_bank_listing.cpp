// The bank card's account listing (tab "&6 Listeleme", where the card opens)
// in a firm of 500 accounts, 100,000 customer card receipts, 20,000
// company-card charges and 20,000 firm cheques. The listing reads every
// account with its pending card receipts, pending company-card charges and
// unpaid firm cheques; each figure runs it, every row and footer total read,
// in turns with the bare statements a hand-written program would send for
// the same figures: the accounts alone and one grouped sum per table.
//
// DARVO_BENCH_CARD_ITEMS makes smaller runs; DARVO_BENCH_ROUNDS sets the
// rounds of each figure. The program returns 1 when a figure is over its
// goal or the listing disagrees with the bare sums.

#include "BenchSupport.h"

#include "db/Dataset.h"
#include "treasury/BankaListeleri.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QHash>

#include <algorithm>
#include <cstdio>

using namespace darvo;
using bench::readAll;
using treasury::BankaListeFiltresi;
using treasury::BankaListesi;

namespace {

const int kItems = bench::envOr("DARVO_BENCH_CARD_ITEMS", 100000);
const int kRounds = bench::envOr("DARVO_BENCH_ROUNDS", 9);
constexpr int kAccounts = 500;
constexpr int kBatch = 10000;

// Receipts over the accounts in turn, three in ten pending; a company-card
// charge and a firm cheque for every fifth receipt, half of them open.
const char* const kFillProcedure = R"(
CREATE PROCEDURE BENCH_BANKA_KALEMLERI (ILK INTEGER, SON INTEGER, BASLANGIC DATE)
AS
  DECLARE I INTEGER;
  DECLARE KOD VARCHAR(17);
BEGIN
  I = ILK;
  WHILE (I < SON) DO
  BEGIN
    KOD = 'B' || LPAD(MOD(:I, 500) + 1, 4, '0');
    INSERT INTO BANKA_VISA (BANKAKODU, DURUMU, ACIKLAMA, TARIHI, VADE, TUTAR, KOMISYON)
    VALUES (:KOD, IIF(MOD(:I / 500, 10) < 3, 0, 1), 'Kart ' || :I, DATEADD(:I / 100 DAY TO :BASLANGIC),
            DATEADD(:I / 100 + 30 DAY TO :BASLANGIC), 10 + MOD(:I, 900) + MOD(:I, 100) / 100.00, 1.5);
    IF (MOD(:I, 5) = 0) THEN
    BEGIN
      INSERT INTO BANKA_FIRMA_VISA (BANKAKODU, DURUMU, TARIHI, VADE, TUTAR)
      VALUES (:KOD, MOD(:I / 5, 2), :BASLANGIC, DATEADD(30 DAY TO :BASLANGIC), 5 + MOD(:I, 300));
      INSERT INTO CEKLER_VERILEN (CEKNO, CEKDURUMU, TUTAR, CEKBANKA)
      VALUES ('C' || :I, MOD(:I / 5, 2), 100 + MOD(:I, 700) / 10.0, :KOD);
    END
    I = I + 1;
  END
END)";

struct Firm : bench::BenchFirm {
    Firm() : BenchFirm(QStringLiteral("bench-bank-listing")) { fill(); }

    void fill()
    {
        QSqlDatabase d = db();
        QElapsedTimer t;
        t.start();
        bench::ddl(d, QString::fromLatin1(kFillProcedure));
        d.transaction();
        for (int i = 1; i <= kAccounts; ++i)
            bench::run(d,
                       QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI, SUBEADI, HESAPNO, VISA, BAKIYE, "
                                      "CEK_TOPLAM, SENET_TOPLAM) VALUES (?, ?, 'Merkez', ?, ?, ?, ?, ?)"),
                       {QStringLiteral("B%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Banka %1").arg(i),
                        QStringLiteral("H-%1").arg(i), i % 3 == 0 ? 1 : 0, 1000 + i, i % 7 * 10, i % 5 * 3});
        d.commit();
        for (int i = 0; i < kItems; i += kBatch) {
            d.transaction();
            bench::run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_BANKA_KALEMLERI (?, ?, ?)"),
                       {i, std::min(kItems, i + kBatch), QDate(2024, 1, 1)});
            d.commit();
        }
        bench::renewStatistics(d);
        std::printf("filled %d accounts, %d card receipts in %.0f ms\n", kAccounts, kItems,
                    double(t.nsecsElapsed()) / 1e6);
        std::fflush(stdout);
    }
};

const QString kBareAccounts = QStringLiteral(
    "SELECT BANKAKODU, BANKAADI, SUBEADI, HESAPNO, SENET_TOPLAM, CEK_TOPLAM, BAKIYE FROM BANKA "
    "WHERE INDEXNO > 0 AND KREDI = 0 ORDER BY BANKAKODU");
const QString kBareSums[] = {
    QStringLiteral("SELECT BANKAKODU, SUM(TUTAR) FROM BANKA_VISA WHERE DURUMU = 0 GROUP BY BANKAKODU"),
    QStringLiteral("SELECT BANKAKODU, SUM(TUTAR) FROM BANKA_FIRMA_VISA WHERE DURUMU = 0 GROUP BY BANKAKODU"),
    QStringLiteral("SELECT CEKBANKA, SUM(TUTAR) FROM CEKLER_VERILEN WHERE CEKDURUMU = 0 GROUP BY CEKBANKA"),
};

const QString kBareCardAccounts = QString(kBareAccounts).replace(
    QStringLiteral(" ORDER BY"), QStringLiteral(" AND (VISA = 1 OR FIRMA_VIZA = 1) ORDER BY"));

int bare(const QSqlDatabase& d, const QString& accounts = kBareAccounts)
{
    int n = readAll(d, accounts);
    for (const QString& s : kBareSums)
        readAll(d, s);
    return n;
}

// The listing as the tab makes it: the rows, each value read, and the
// footer totals.
treasury::BankaListeToplamlari listing(Dataset& ds, const BankaListeFiltresi& f)
{
    BankaListesi::listele(ds, f);
    for (int r = 0; r < ds.recordCount(); ++r)
        for (int c = 0; c < ds.fieldCount(); ++c)
            (void)ds.valueAt(r, c);
    return BankaListesi::toplamla(BankaListesi::satirlar(ds));
}

// The pending receipts' total straight from the table.
Decimal barePendingReceipts(const QSqlDatabase& d)
{
    QSqlQuery q(d);
    bench::must(q, q.exec(QStringLiteral("SELECT SUM(TUTAR) FROM BANKA_VISA WHERE DURUMU = 0")));
    q.next();
    return Decimal::fromVariant(q.value(0));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Firm firm;
    QSqlDatabase d = firm.db();
    bool ok = true;
    Dataset ds(d);

    const auto t = listing(ds, {});
    const int bareRows = bare(d);
    const Decimal pending = barePendingReceipts(d);
    std::printf("listing: %d accounts (bare %d), pending receipts %s (bare %s)\n", t.sayi, bareRows,
                qPrintable(t.musteriVisa.format(2)), qPrintable(pending.format(2)));
    if (t.sayi != bareRows || t.musteriVisa.format(2) != pending.format(2))
        ok = false;
    ok &= bench::report("account listing, every account",
                        bench::paired(d, kRounds, [&] { bare(d); }, [&] { listing(ds, {}); }), 3.0);

    BankaListeFiltresi kartlar;
    kartlar.hesapTipi = 2; // the card accounts
    ok &= bench::report("account listing, card accounts",
                        bench::paired(d, kRounds, [&] { bare(d, kBareCardAccounts); }, [&] { listing(ds, kartlar); }),
                        3.0);
    return ok ? 0 : 1;
}
