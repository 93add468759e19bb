// The responsibility-centre analysis over a firm of 1,000,000 movements
// (BENCH_MOVEMENTS) of its three sources, against the bare union of the
// same rows: both write TEMP from one INSERT ... SELECT, the bare one
// without the names, the dollar box's rates and the bank slip lines the
// analysis joins. Two in five movements are current-account ones, two in
// five cash ones (one box in three in dollars, a rate a day), one in five
// bank ones (half of them the exit slip's expense lines); one movement in
// ten has no centre, one in two is of a code the analysis does not take.
//
//   build/bench/bench_centres

#include "BenchSupport.h"

#include "accounts/SorumlulukMerkezleri.h"

#include <QCoreApplication>

#include <cstdio>

namespace darvo {
namespace {

// Movements per procedure call and per transaction: 1,000,000 movements take 50 batches.
constexpr int kBatch = 20000;
constexpr int kRounds = 3;

const char* const kFill = R"(
CREATE PROCEDURE BENCH_MERKEZ_HAREKETLERI (ILK INTEGER, SON INTEGER)
AS
  DECLARE I INTEGER;
  DECLARE T TIMESTAMP;
  DECLARE M SMALLINT;
  DECLARE L BIGINT;
  DECLARE TUTAR NUMERIC(18, 2);
BEGIN
  I = ILK;
  WHILE (I < SON) DO
  BEGIN
    T = DATEADD(MOD(I, 525000) MINUTE TO TIMESTAMP '2026-01-01 00:00:00');
    M = IIF(MOD(I, 10) = 0, NULL, MOD(I, 8) + 1);
    TUTAR = 10 + MOD(I * 7919, 9000) + MOD(I, 100) / 100.00;
    IF (MOD(I, 5) < 2) THEN
      INSERT INTO CARI_HAREKET (INDEXNO, CARIKOD, TARIHSAAT, ISLEMKODU, DOSYANO, BORC, ALACAK, TIPI, S_MERKEZI, ACIKLAMA)
      VALUES (NEXT VALUE FOR CARIHAREKET, 'C' || MOD(:I, 500), :T, IIF(MOD(:I, 4) < 2, 4, 1), 'D' || :I,
              IIF(MOD(:I, 4) < 2, 0, :TUTAR), IIF(MOD(:I, 4) < 2, :TUTAR, 0), IIF(MOD(:I, 4) < 2, 1, 2), :M, 'Hareket');
    ELSE IF (MOD(I, 5) < 4) THEN
      INSERT INTO KASA_HAREKET (INDEXNO, KASAKODU, TARIHSAAT, ISLEMKODU, DOSYANO, BORC, ALACAK, TIPI, S_MERKEZI, ILGILI)
      VALUES (NEXT VALUE FOR KASA_HAREKET, 'K' || MOD(:I, 3), :T, IIF(MOD(:I, 4) = 2, 1, IIF(MOD(:I, 8) = 3, 2, 16)),
              'K' || :I, IIF(MOD(:I, 4) = 2, :TUTAR, 0), IIF(MOD(:I, 4) = 2, 0, :TUTAR), 1, :M, 'İlgili');
    ELSE IF (MOD(I, 2) = 0) THEN
    BEGIN
      L = NEXT VALUE FOR BANKA_BORDRO_HAREKET;
      INSERT INTO BANKA_BORDRO_HAREKET (INDEXNO, LINEINDEX, ISLEMKODU, VADE, TUTARI, S_MERKEZI, PORTFOYNO)
      VALUES (:L, 1, 7, :T, :TUTAR, :M, 'G1');
      INSERT INTO BANKA_HAREKET (INDEXNO, BANKAKODU, TARIHSAAT, ISLEMKODU, ISLEMNO, DOSYANO, BORC, ALACAK, TIPI,
                                 ISLEMTURU, S_MERKEZI, ACIKLAMA)
      VALUES (NEXT VALUE FOR BANKAHAREKET, 'B1', :T, 2, :L, 'B' || :I, 0, :TUTAR, 2, 3, :M, 'Gider');
    END
    ELSE
      INSERT INTO BANKA_HAREKET (INDEXNO, BANKAKODU, TARIHSAAT, ISLEMKODU, DOSYANO, BORC, ALACAK, TIPI, ISLEMTURU,
                                 S_MERKEZI, ACIKLAMA)
      VALUES (NEXT VALUE FOR BANKAHAREKET, 'B1', :T, 1, 'B' || :I, :TUTAR, 0, 1, 0, :M, 'Giriş');
    I = I + 1;
  END
END
)";

// The same rows as the analysis takes, with nothing joined.
const char* const kBare = R"(
INSERT INTO TEMP (ALAN2, ALAN3, ALAN4, ALAN5, ALAN11, ALAN12, ALAN22)
SELECT 'CARİ', CH.DOSYANO, CH.ISLEMKODU, CH.CARIKOD, CH.BORC, CH.ALACAK, CH.TARIHSAAT FROM CARI_HAREKET CH
 WHERE CH.ISLEMKODU IN (0, 3, 4, 5, 6, 20, 21, 22, 23) AND CH.S_MERKEZI IS NOT NULL
UNION ALL
SELECT 'KASA', KH.DOSYANO, KH.ISLEMKODU, KH.KASAKODU, KH.ALACAK, KH.BORC, KH.TARIHSAAT FROM KASA_HAREKET KH
 WHERE KH.ISLEMKODU IN (1, 2, 7, 8, 9, 10, 15, 26, 33, 34, 35, 36, 37, 40, 42, 43, 44, 45) AND KH.S_MERKEZI IS NOT NULL
UNION ALL
SELECT 'BANKA', BH.DOSYANO, BH.ISLEMKODU, BH.BANKAKODU, BH.ALACAK, BH.BORC, BH.TARIHSAAT FROM BANKA_HAREKET BH
 WHERE BH.ISLEMKODU IN (2, 12, 13) AND BH.S_MERKEZI IS NOT NULL
)";

// The order matters: master rows first, then triggers off, the slip header and the movements, then
// triggers on again and the statistics.
struct Firm : bench::BenchFirm {
    explicit Firm(int movements) : BenchFirm(QStringLiteral("bench-centres"))
    {
        QSqlDatabase d = db();
        QElapsedTimer t;
        t.start();
        // Centres 1 to 8 are the values MOD(I, 8) + 1 can take in the fill.
        for (int i = 1; i <= 8; ++i)
            bench::run(d, QStringLiteral("INSERT INTO SORUMLULUK_MERKEZI (INDEXNO, ACIKLAMA) VALUES (?, ?)"),
                       {i, QStringLiteral("Merkez %1").arg(i)});
        // Accounts C0 to C499 match the fill's 'C' || MOD(I, 500).
        for (int i = 0; i < 500; ++i)
            bench::run(d, QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES (?, ?)"),
                       {QStringLiteral("C%1").arg(i), QStringLiteral("Işık Gıda %1").arg(i)});
        bench::run(d, QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD')"));
        bench::run(d, QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('K0', 'Merkez Kasa', 0, 0)"));
        bench::run(d, QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('K1', 'Şube Kasa', 0, 0)"));
        // PBIRIMI 1 is the KURNO of the dollar inserted above; K0 and K1 have 0 and need no rate.
        bench::run(d, QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('K2', 'Dolar Kasa', 0, 1)"));
        // One rate for each day of 2026, rising by 0.01 a day: g = 0 gives 30.00, g = 105 gives
        // 31.05 and g = 364 gives 33.64.
        for (int g = 0; g < 365; ++g)
            bench::run(d, QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES (?, 1, ?)"),
                       {QDate(2026, 1, 1).addDays(g), QStringLiteral("%1.%2").arg(30 + g / 100).arg(g % 100, 2, 10, QLatin1Char('0'))});
        bench::run(d, QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI) VALUES ('B1', 'Ziraat')"));
        bench::run(d, QStringLiteral("INSERT INTO GIDER_BASLIK (GIDERKODU, GIDERAD) VALUES ('G1', 'Kira')"));
        // The tables the fill writes directly. The same list switches the triggers off and on
        // again, so a table added here is covered by both calls.
        const QStringList tables{QStringLiteral("CARI_HAREKET"), QStringLiteral("KASA_HAREKET"),
                                 QStringLiteral("BANKA_HAREKET"), QStringLiteral("BANKA_BORDRO"),
                                 QStringLiteral("BANKA_BORDRO_HAREKET")};
        // The fill gives every row its key and amounts itself and needs nothing from the triggers.
        bench::setTriggers(d, tables, false);
        // INDEXNO 1 is the header that every expense line of the fill names in LINEINDEX.
        bench::run(d, QStringLiteral("INSERT INTO BANKA_BORDRO (INDEXNO, BORDROTIPI, BANKAKOD, TARIH, BORNOSOL, "
                                     "BORNOSAG) VALUES (1, 2, 'B1', CURRENT_TIMESTAMP, 'BÇ', 1)"));
        bench::ddl(d, QString::fromUtf8(kFill));
        // Ranges are half-open, so neighbouring batches neither overlap nor leave a gap, and the
        // last one is cut to fit: 50,000 movements run as 0 to 20,000, 20,000 to 40,000 and 40,000
        // to 50,000.
        for (int i = 0; i < movements; i += kBatch) {
            d.transaction();
            bench::run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_MERKEZ_HAREKETLERI (?, ?)"),
                       {i, std::min(movements, i + kBatch)});
            d.commit();
        }
        bench::setTriggers(d, tables, true);
        // Comes after the fill, since statistics taken earlier would describe nearly empty tables.
        bench::renewStatistics(d);
        std::printf("filled %d movements in %.1f s\n", movements, double(t.elapsed()) / 1000);
    }
};

} // namespace
} // namespace darvo

int main(int argc, char** argv)
{
    using namespace darvo;
    QCoreApplication app(argc, argv);
    const int movements = bench::envOr("BENCH_MOVEMENTS", 1000000);
    Firm firm(movements);
    QSqlDatabase d = firm.db();

    // The widest case: no date limit, and the centre left at its default.
    accounts::MerkezAnalizKriteri hepsi;
    hepsi.tarihSiniri = false;
    // The narrow case: centre 3 alone, from 1 January to 30 June 2026.
    accounts::MerkezAnalizKriteri birMerkez;
    birMerkez.merkez = 3;
    birMerkez.baslangic = QDate(2026, 1, 1);
    birMerkez.bitis = QDate(2026, 6, 30);

    // An untimed run of each side comes first, to compare their row counts. TEMP is emptied in
    // between so the bare union does not add to the analysis's rows.
    const int yazilan = accounts::merkezAnaliziYaz(d, hepsi);
    bench::run(d, QStringLiteral("DELETE FROM TEMP"));
    QSqlQuery bare(d);
    bench::must(bare, bare.exec(QString::fromUtf8(kBare)));
    const int bareRows = bare.numRowsAffected();
    // The bare union also takes the bank's code 2 of other slips; here every
    // code 2 is an expense line, so the counts agree.
    std::printf("rows: analysis %d, bare union %d\n", yazilan, bareRows);
    // Times are comparable only if both sides write the same number of rows; a difference makes
    // the program exit with 1.
    bool ok = yazilan == bareRows;

    // Empties TEMP before each insert so rows do not pile up over the rounds; the DELETE is part
    // of this side's work.
    auto bareRun = [&] {
        bench::run(d, QStringLiteral("DELETE FROM TEMP"));
        QSqlQuery q(d);
        bench::must(q, q.exec(QString::fromUtf8(kBare)));
    };
    // &= does not short-circuit, so the timings are measured and printed even when the row counts
    // already differ.
    ok &= bench::report("centre analysis, every centre, every day",
                        bench::paired(d, kRounds, bareRun, [&] { accounts::merkezAnaliziYaz(d, hepsi); }));
    // A single run for information: it has no bare counterpart and does not touch the exit code.
    QElapsedTimer t;
    t.start();
    const int birMerkezSatiri = accounts::merkezAnaliziYaz(d, birMerkez);
    std::printf("one centre, half a year: %d rows in %.1f ms\n", birMerkezSatiri, double(t.nsecsElapsed()) / 1e6);
    return ok ? 0 : 1;
}
