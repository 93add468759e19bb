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
// The firm is bench/AccountBenchFirm.h's, ten movements per account.
// DARVO_BENCH_ACCOUNTS and
// DARVO_BENCH_MOVEMENTS make a smaller run; DARVO_BENCH_ROUNDS sets the rounds
// of each figure. The program returns 1 when a figure with a goal is over it.

#include "AccountBenchFirm.h"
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
using bench::accountfirm::accountCode;

struct Firm : bench::accountfirm::AccountFirm {
    Firm() : AccountFirm(QStringLiteral("bench-accounts"), kAccounts, kMovements) {}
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
    // ordered pass over every movement that writes only what differs (the
    // cards' totals, each row's running balance) and the accounts' month
    // sums summed again, against the rebuild a hand-written program would
    // send for the same rows, each writing only what differs: one grouped
    // MERGE of the cards' totals under the flag the cards' trigger lets
    // totals through with, the running balances by a window sum, the month
    // sums by a grouped MERGE and the months left without rows set to zero.
    // A posting-like rebuild, held to twice its bare statements.
    const QString bareRebuild = QStringLiteral(
        "EXECUTE BLOCK AS DECLARE X INTEGER; BEGIN "
        "X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_CARI_TOPLAM', '1'); "
        "MERGE INTO CARI_BASLIK C USING (SELECT H.CARIKOD, SUM(H.BORC) TB, SUM(H.ALACAK) TA, COUNT(*) N "
        "FROM CARI_HAREKET H GROUP BY H.CARIKOD) S ON C.CARIKOD = S.CARIKOD "
        "WHEN MATCHED AND (C.TOPLAMBORC IS DISTINCT FROM S.TB OR C.TOPLAMALACAK IS DISTINCT FROM S.TA "
        "OR C.BAKIYE IS DISTINCT FROM S.TB - S.TA OR C.HAREKET_SAYISI IS DISTINCT FROM S.N) "
        "THEN UPDATE SET TOPLAMBORC = S.TB, TOPLAMALACAK = S.TA, BAKIYE = S.TB - S.TA, HAREKET_SAYISI = S.N; "
        "X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_CARI_TOPLAM', NULL); "
        "MERGE INTO CARI_HAREKET H USING (SELECT M.INDEXNO, SUM(M.BORC - M.ALACAK) OVER (PARTITION BY M.CARIKOD "
        "ORDER BY M.TARIHSAAT, M.DOSYANO, M.INDEXNO) B FROM CARI_HAREKET M) S ON H.INDEXNO = S.INDEXNO "
        "WHEN MATCHED AND H.BAKIYE IS DISTINCT FROM S.B THEN UPDATE SET BAKIYE = S.B; "
        "MERGE INTO CARI_HAREKET_AY A USING (SELECT H.CARIKOD, "
        "CAST(H.TARIHSAAT AS DATE) - (EXTRACT(DAY FROM H.TARIHSAAT) - 1) AY, SUM(H.BORC) BORC, SUM(H.ALACAK) ALACAK "
        "FROM CARI_HAREKET H GROUP BY 1, 2) S ON A.CARIKOD = S.CARIKOD AND A.AY = S.AY "
        "WHEN MATCHED AND (A.BORC <> S.BORC OR A.ALACAK <> S.ALACAK) THEN UPDATE SET BORC = S.BORC, ALACAK = S.ALACAK "
        "WHEN NOT MATCHED THEN INSERT (CARIKOD, AY, BORC, ALACAK) VALUES (S.CARIKOD, S.AY, S.BORC, S.ALACAK); "
        "UPDATE CARI_HAREKET_AY A SET BORC = 0, ALACAK = 0 WHERE (A.BORC <> 0 OR A.ALACAK <> 0) AND NOT EXISTS "
        "(SELECT 1 FROM CARI_HAREKET H WHERE H.CARIKOD = A.CARIKOD AND H.TARIHSAAT >= A.AY "
        "AND H.TARIHSAAT < DATEADD(1 MONTH TO A.AY)); END");
    ok &= bench::report("balance recomputation, every account",
                        bench::paired(d, std::max(3, kRounds / 2), [&] { bench::ddl(d, bareRebuild); },
                                      [&] { cariBakiye(d, QString()); }),
                        2.0);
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
