#pragma once
// The firm of the current-account benches: `accounts` accounts ("120000000"
// on) with Turkish titles and `movements` movements spread evenly over them,
// ten and more per account: an opening row, then debits (invoices) and,
// every third, a credit (a collection), a month apart from 1 January 2025,
// each due 30 days later.
//
// The fill writes the movements with their triggers off, as the triggers
// would, and each card's totals once through the database's own routine;
// forced writes are off and each batch is one transaction. One account in
// ten is passive. A bench that needs movements of its own pattern hands its
// own procedure of the same name and arguments (kMovementProcedure's).

#include "BenchSupport.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>

namespace darvo::bench::accountfirm {

using bench::must;
inline constexpr int kBatch = 10000;

inline const QDateTime kStart(QDate(2025, 1, 1), QTime(9, 0));

inline QString accountCode(int i) { return QStringLiteral("120%1").arg(i, 6, 10, QLatin1Char('0')); }

// Titles from Turkish syllables, so the search meets real letters.
inline QString titleOf(int i)
{
    static const char* const first[] = {"Işık", "İnci", "Çelik", "Şahin", "Güneş", "Ödül", "Akın", "Kaya",
                                        "Yıldız", "Ulaş", "Ekin", "Doğan", "Bora", "Cem", "Tuğba", "Zeynep"};
    static const char* const second[] = {"Gıda", "İnşaat", "Tekstil", "Otomotiv", "Kırtasiye", "Mobilya",
                                         "Elektrik", "Tarım", "Lojistik", "Yapı"};
    return QString::fromUtf8(first[i % 16]) + QLatin1Char(' ') + QString::fromUtf8(second[(i / 16) % 10])
        + QStringLiteral(" %1").arg(i);
}

// The movements of accounts ILK to SON - 1, ADET each, from BASLANGIC on,
// written as the triggers would (numbers from the generator, amounts
// filled in), and each card's totals and count through CARI_TOPLAM_YAZ
// once its rows are in. Account I's code is accountCode(I).
inline const char* const kMovementProcedure = R"(
CREATE PROCEDURE BENCH_CARI_HAREKETLER (ILK INTEGER, SON INTEGER, ADET INTEGER, BASLANGIC TIMESTAMP)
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
      T = DATEADD(J * 30 + MOD(I, 29) DAY TO BASLANGIC);
      TUTAR = 100 + MOD(I * 7919 + J * 104729, 90000) + MOD(I + J, 100) / 100.00;
      IF (J > 0 AND MOD(J, 3) = 0) THEN
      BEGIN
        INSERT INTO CARI_HAREKET (INDEXNO, CARIKOD, TARIHSAAT, ISLEMKODU, DOSYANO, BORC, ALACAK, TIPI, VADE)
        VALUES (NEXT VALUE FOR CARIHAREKET, :K, :T, 4, 'F' || :I || '.' || :J, 0, :TUTAR, 1, DATEADD(30 DAY TO :T));
        TA = TA + TUTAR;
      END
      ELSE
      BEGIN
        INSERT INTO CARI_HAREKET (INDEXNO, CARIKOD, TARIHSAAT, ISLEMKODU, DOSYANO, BORC, ALACAK, TIPI, VADE)
        VALUES (NEXT VALUE FOR CARIHAREKET, :K, :T, IIF(:J = 0, 0, 1), 'F' || :I || '.' || :J, :TUTAR, 0,
                IIF(:J = 0, 0, 2), DATEADD(30 DAY TO :T));
        TB = TB + TUTAR;
      END
      J = J + 1;
    END
    EXECUTE PROCEDURE CARI_TOPLAM_YAZ (:K, :TB, :TA, :ADET);
    I = I + 1;
  END
END)";

struct AccountFirm : bench::BenchFirm {
    AccountFirm(const QString& label, int accounts, int movements, const char* movementProcedure = kMovementProcedure)
        : BenchFirm(label), accountCount(accounts), movementCount(movements), procedure(movementProcedure)
    {
        fill();
    }
    const int accountCount;
    const int movementCount;
    const char* const procedure;

    void fill()
    {
        QSqlDatabase d = db();
        QElapsedTimer t;
        t.start();
        QSqlQuery acc(d);
        for (int i = 0; i < accountCount; ++i) {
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
            if (i % kBatch == kBatch - 1 || i == accountCount - 1)
                d.commit();
        }
        const double accountsMs = double(t.nsecsElapsed()) / 1e6;

        t.restart();
        const int perAccount = std::max(1, movementCount / accountCount);
        const int accountsPerBatch = std::max(1, kBatch / perAccount);
        bench::ddl(d, QString::fromUtf8(procedure));
        bench::setTriggers(d, {QStringLiteral("CARI_HAREKET")}, false);
        for (int i = 0; i < accountCount; i += accountsPerBatch) {
            d.transaction();
            bench::run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_CARI_HAREKETLER (?, ?, ?, ?)"),
                       {i, std::min(accountCount, i + accountsPerBatch), perAccount, kStart});
            d.commit();
        }
        bench::setTriggers(d, {QStringLiteral("CARI_HAREKET")}, true);
        // One account in ten is passive, as the picker's status choice meets them.
        bench::run(d, QStringLiteral("UPDATE CARI_BASLIK SET AKTIF = 0 WHERE MOD(INDEXNO, 10) = 0"));
        bench::renewStatistics(d);
        QSqlQuery count(d);
        must(count, count.exec(QStringLiteral("SELECT COUNT(*) FROM CARI_HAREKET")));
        count.next();
        std::printf("filled %d accounts in %.0f ms, %lld movements in %.0f ms\n", accountCount, accountsMs,
                    count.value(0).toLongLong(), double(t.nsecsElapsed()) / 1e6);
    }
};

} // namespace darvo::bench::accountfirm
