// The debit/credit/balance status with movement dates (the account list
// dialog's kind 1) at the size of a busy firm: 10,000 accounts with
// 1,000,000 movements. The program's period query (every card of the
// condition with its period debit and credit) against the bare
// aggregate of the period's movements per account a hand-written program
// would send; the goal is 1.5 times. A second figure narrows to a tenth of
// the accounts by code, where the bare aggregate still reads every
// account's period.
//
// The firm is the account benches' own (AccountBenchFirm.h): ten movements
// and more per account, a month apart from January 2025.
// DARVO_BENCH_ACCOUNTS and DARVO_BENCH_MOVEMENTS make a smaller run;
// DARVO_BENCH_ROUNDS sets the rounds. The program returns 1 when a figure
// with a goal is over it.

#include "AccountBenchFirm.h"
#include "BenchSupport.h"

#include "accounts/CariRaporlari.h"
#include "db/Connection.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlQuery>

#include <cstdio>

using namespace darvo;
using bench::envOr;
using bench::readAll;

namespace {

const int kAccounts = envOr("DARVO_BENCH_ACCOUNTS", 10000);
const int kMovements = envOr("DARVO_BENCH_MOVEMENTS", 1000000);
const int kRounds = envOr("DARVO_BENCH_ROUNDS", 5);
using bench::accountfirm::accountCode;

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::accountfirm::AccountFirm f(QStringLiteral("bench-account-lists"), kAccounts, kMovements);
    QSqlDatabase d = f.db();
    // The year from July 2025: twelve of every account's movements.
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
