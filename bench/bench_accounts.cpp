// Current accounts at the size of a busy firm: 100,000 accounts with
// 1,000,000 movements. Each figure is the program's path in turns with the
// bare query a hand-written program would send for the same rows:
//   - the balance list over every account (the account list's first rows and
//     its totals, read from the totals the postings keep on the cards)
//     against the bare aggregate of the movements per account;
//   - the balance procedure, for one account and for all (the repair the
//     user runs), against the same aggregates;
//   - the picker's searches (code prefix, title prefix, a title anywhere, a
//     rare title, one letter) against the same statement by hand.
//
// The fill writes the movements with their triggers off, ten per account
// (one opening row, then debits and credits a month apart), and the card
// totals once per account through the database's own routine; forced writes
// are off and each batch is one transaction. DARVO_BENCH_ACCOUNTS and
// DARVO_BENCH_MOVEMENTS make a smaller run; DARVO_BENCH_ROUNDS sets the rounds
// of each figure. The program returns 1 when a figure with a goal is over it.

#include "BenchSupport.h"

#include "accounts/CariArama.h"
#include "accounts/CariBakiye.h"
#include "accounts/CariListesi.h"
#include "db/Connection.h"
#include "db/Dataset.h"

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

const int kAccounts = envOr("DARVO_BENCH_ACCOUNTS", 100000);
const int kMovements = envOr("DARVO_BENCH_MOVEMENTS", 1000000);
const int kRounds = envOr("DARVO_BENCH_ROUNDS", 7);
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

// The movements of accounts ILK to SON - 1, ADET each, written as the
// triggers would (numbers from the generator, amounts filled in), and each
// card's totals and count through CARI_TOPLAM_YAZ once its rows are in.
const char* const kMovementProcedure = R"(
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

struct Firm : bench::BenchFirm {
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
        const double accountsMs = double(t.nsecsElapsed()) / 1e6;

        t.restart();
        const int perAccount = std::max(1, kMovements / kAccounts);
        const int accountsPerBatch = std::max(1, kBatch / perAccount);
        bench::ddl(d, QString::fromLatin1(kMovementProcedure));
        bench::setTriggers(d, {QStringLiteral("CARI_HAREKET")}, false);
        const QDateTime start(QDate(2025, 1, 1), QTime(9, 0));
        for (int i = 0; i < kAccounts; i += accountsPerBatch) {
            d.transaction();
            bench::run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_CARI_HAREKETLER (?, ?, ?, ?)"),
                       {i, std::min(kAccounts, i + accountsPerBatch), perAccount, start});
            d.commit();
        }
        bench::setTriggers(d, {QStringLiteral("CARI_HAREKET")}, true);
        // One account in ten is passive, as the picker's status choice meets them.
        bench::run(d, QStringLiteral("UPDATE CARI_BASLIK SET AKTIF = 0 WHERE MOD(INDEXNO, 10) = 0"));
        bench::renewStatistics(d);
        QSqlQuery count(d);
        must(count, count.exec(QStringLiteral("SELECT COUNT(*) FROM CARI_HAREKET")));
        count.next();
        std::printf("filled %d accounts in %.0f ms, %lld movements in %.0f ms\n", kAccounts, accountsMs,
                    count.value(0).toLongLong(), double(t.nsecsElapsed()) / 1e6);
    }
};

const QString kBareBalances = QStringLiteral(
    "SELECT H.CARIKOD, SUM(H.BORC), SUM(H.ALACAK), SUM(H.BORC) - SUM(H.ALACAK), COUNT(*) "
    "FROM CARI_HAREKET H GROUP BY H.CARIKOD");

bool balanceFigures(Firm& f)
{
    QSqlDatabase d = f.db();
    bool ok = true;
    // The account list of every account with its totals, as "Cari Listesi"
    // shows it after "Listele" (in code order, as it opens), and as the
    // balance report reads the cards.
    CariListeKriteri hepsi;
    hepsi.durum = CariListeKriteri::Durum::Hepsi;
    Dataset liste(d);
    ok &= bench::report("balance list, every account",
                        bench::paired(d, kRounds, [&] { readAll(d, kBareBalances); },
                                      [&] {
                                          CariListesi::ac(liste, hepsi, CariListeSirasi::CariKod);
                                          CariListesi::toplam(d, hepsi);
                                      }),
                        1.5);
    bench::report("  the same ordered by balance",
                  bench::paired(d, kRounds, [&] { readAll(d, kBareBalances); },
                                [&] {
                                    CariListesi::ac(liste, hepsi, CariListeSirasi::Bakiye);
                                    CariListesi::toplam(d, hepsi);
                                }));
    // The recomputation the user runs ("Durum Bakiyeleri Hesapla"): one
    // ordered pass over every movement that writes only what differs.
    bench::report("balance recomputation, every account",
                  bench::paired(d, std::max(1, kRounds / 3), [&] { readAll(d, kBareBalances); },
                                [&] { cariBakiye(d, QString()); }));
    const QString one = accountCode(kAccounts / 2);
    bench::report("balance recomputation, one account",
                  bench::paired(d, kRounds,
                                [&] {
                                    readAll(d, QStringLiteral("SELECT SUM(BORC), SUM(ALACAK) FROM CARI_HAREKET "
                                                              "WHERE CARIKOD = ?"), {one});
                                },
                                [&] { cariBakiye(d, one); }));
    return ok;
}

struct Search {
    const char* name;
    const char* kod;
    const char* ad;
    bool anywhere;
};

bool searchFigures(Firm& f)
{
    QSqlDatabase d = f.db();
    bool ok = true;
    const Search searches[] = {
        {"picker: code prefix", "12000", "", false},
        {"picker: title prefix", "", "ışık gıda 1", false},
        {"picker: title anywhere", "", "kırtasiye 99", true},
        {"picker: rare title", "", "doğan yapı 99995", false},
        {"picker: rare title anywhere", "", "yapı 99995", true},
        {"picker: one letter", "", "i", false},
    };
    CariArama arama(d);
    for (const Search& s : searches) {
        CariAramaKriteri k;
        k.kod = QString::fromUtf8(s.kod);
        k.ad = QString::fromUtf8(s.ad);
        k.heryerde = s.anywhere;
        // The bare statement: the same columns, condition and order, the
        // typed text upper-cased by the function the search columns are
        // made with.
        const bool kodla = !k.kod.isEmpty();
        const QString kolon = kodla ? QStringLiteral("ARA_KOD") : QStringLiteral("ARA_UNVAN1");
        const QString kosul = s.anywhere ? QStringLiteral("POSITION(? IN %1) > 0").arg(kolon)
                                         : QStringLiteral("%1 STARTING WITH ?").arg(kolon);
        const QString bare = QStringLiteral("SELECT FIRST 150 CARIKOD, ADISOYADI, MUHATAPADI, ISTEL, EVTEL, BAKIYE, AKTIF "
                                            "FROM CARI_BASLIK WHERE ")
                             + kosul + QStringLiteral(" AND AKTIF = 1 ORDER BY FIRMAUNVANI1");
        QSqlQuery up(d);
        must(up, up.prepare(QStringLiteral("SELECT TR_BUYUK(CAST(? AS VARCHAR(120))) FROM RDB$DATABASE")));
        up.addBindValue(kodla ? k.kod : k.ad);
        must(up, up.exec());
        up.next();
        const QString buyuk = up.value(0).toString();
        ok &= bench::report(s.name, bench::paired(d, kRounds, [&] { readAll(d, bare, {buyuk}); },
                                                  [&] { arama.ara(k); }),
                            2.0);
        std::printf("    rows %d\n", arama.liste().recordCount());
    }
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Firm f;
    bool ok = searchFigures(f);
    ok &= balanceFigures(f);
    return ok ? 0 : 1;
}
