// The free account report ("Serbest Rapor") over the account table, at a
// small firm (1,000 accounts) and a busy one (100,000): the report's listing
// (SerbestRapor::listele, every row read into the listing) against the same
// SELECT a hand-written program would send to the account table for the same
// columns and conditions, run in turns. Goal: at most 1.5x, the same page
// fetches at both sizes per row read.
//
// Cases: a few columns and no condition; the same under a balance condition
// and a text condition; the address columns the view chooses by HANGIADRES;
// and the currency's name, where the bare statement joins the currency table
// as well.
//
// The firm holds cards only (the report reads nothing else), their totals
// written as the postings would leave them. DARVO_BENCH_ROUNDS sets the
// rounds. The program returns 1 when a figure is over its goal or the report
// lists other rows than the bare statement.

#include "AccountBenchFirm.h"
#include "BenchSupport.h"

#include "accounts/SerbestRapor.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <cstdio>

using namespace darvo;
using bench::envOr;
using bench::readAll;

namespace {

const int kRounds = envOr("DARVO_BENCH_ROUNDS", 7);
constexpr double kGoal = 1.5;

struct Case {
    const char* name;
    QStringList columns;
    QStringList conditions;
    QString bare;
    QVariantList values;
};

bool figures(const QSqlDatabase& d, int accounts)
{
    const QString address = QStringLiteral(
        "IIF(C.HANGIADRES = 0, C.EVADRES1, C.ISADRES1), IIF(C.HANGIADRES = 0, C.EVILGOS, C.ISILGOS), "
        "IIF(C.HANGIADRES = 0, C.EVTEL, C.ISTEL)");
    const Case cases[] = {
        {"free report: four columns",
         {QStringLiteral("CARIKOD"), QStringLiteral("FIRMAUNVANI1"), QStringLiteral("BAKIYE"), QStringLiteral("AKTIF")},
         {},
         QStringLiteral("SELECT C.CARIKOD, C.FIRMAUNVANI1, C.BAKIYE, C.AKTIF FROM CARI_BASLIK C"),
         {}},
        {"free report: balance and title conditions",
         {QStringLiteral("CARIKOD"), QStringLiteral("FIRMAUNVANI1"), QStringLiteral("BAKIYE"), QStringLiteral("AKTIF")},
         {QString(), QStringLiteral(">I"), QStringLiteral(">1,000.00"), QStringLiteral("1")},
         QStringLiteral("SELECT C.CARIKOD, C.FIRMAUNVANI1, C.BAKIYE, C.AKTIF FROM CARI_BASLIK C "
                        "WHERE C.FIRMAUNVANI1 > ? AND C.BAKIYE > ? AND C.AKTIF = ?"),
         {QStringLiteral("I"), QStringLiteral("1000.00"), 1}},
        {"free report: chosen address",
         {QStringLiteral("CARIKOD"), QStringLiteral("ADRES1"), QStringLiteral("IL"), QStringLiteral("TELEFON")},
         {},
         QStringLiteral("SELECT C.CARIKOD, ") + address + QStringLiteral(" FROM CARI_BASLIK C"),
         {}},
        {"free report: currency name",
         {QStringLiteral("CARIKOD"), QStringLiteral("BAKIYE"), QStringLiteral("PARABIRIMIADI")},
         {},
         QStringLiteral("SELECT C.CARIKOD, C.BAKIYE, P.KURADI FROM CARI_BASLIK C "
                        "LEFT JOIN KUR_BASLIK P ON P.KURNO = C.PARABIRIMI"),
         {}},
    };
    accounts::SerbestRapor rapor(d);
    bool ok = true;
    for (const Case& c : cases) {
        QList<accounts::SecilenAlan> secilen;
        for (const QString& a : c.columns)
            secilen << accounts::SecilenAlan{a, a};
        int bareRows = 0;
        int rows = 0;
        const bench::Paired p = bench::paired(d, kRounds, [&] { bareRows = readAll(d, c.bare, c.values); },
                                              [&] { rows = int(rapor.listele(secilen, c.conditions).satirlar.size()); });
        const QByteArray name = QByteArray(c.name) + ", " + QByteArray::number(accounts) + " accounts";
        ok &= bench::report(name.constData(), p, kGoal);
        if (rows != bareRows) {
            std::fprintf(stderr, "    the report listed %d rows, the bare statement %d\n", rows, bareRows);
            ok = false;
        }
        std::printf("    rows %d, fetches a row: bare %.2f, report %.2f\n", rows,
                    bareRows ? p.bareFetches / bareRows : 0.0, rows ? p.measuredFetches / rows : 0.0);
    }
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bool ok = true;
    for (const int accounts : {1000, 100000}) {
        bench::BenchFirm f(QStringLiteral("bench-free-report-%1").arg(accounts));
        QSqlDatabase d = f.db();
        bench::run(d, QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD')"));
        // Turkish titles, every tenth account in dollars, every third at its
        // home address, the totals as the postings would have left them.
        QSqlQuery kart(d);
        bench::must(kart, kart.prepare(QStringLiteral(
                              "INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, FIRMAUNVANI2, AKTIF, PARABIRIMI, "
                              "HANGIADRES, ISADRES1, EVADRES1, ISILGOS, EVILGOS, ISTEL) "
                              "VALUES (?, ?, 'Ltd Şti', ?, ?, ?, ?, ?, 'ANKARA', 'İZMİR', ?)")));
        d.transaction();
        for (int i = 0; i < accounts; ++i) {
            const QVariantList v{bench::accountfirm::accountCode(i), bench::accountfirm::titleOf(i), i % 10 ? 1 : 0,
                                 i % 10 == 3 ? 1 : 0, i % 3 ? 1 : 0, QStringLiteral("Atatürk Cad. %1").arg(i),
                                 QStringLiteral("Gül Sok. %1").arg(i), QStringLiteral("0312%1").arg(i)};
            for (int j = 0; j < v.size(); ++j)
                kart.bindValue(j, v[j]);
            bench::must(kart, kart.exec());
        }
        bench::ddl(d, QStringLiteral("EXECUTE BLOCK AS DECLARE K VARCHAR(17); DECLARE I INTEGER; BEGIN "
                                     "FOR SELECT CARIKOD, INDEXNO FROM CARI_BASLIK INTO :K, :I DO "
                                     "EXECUTE PROCEDURE CARI_TOPLAM_YAZ (:K, MOD(:I * 7919, 90000) + 0.25, "
                                     "MOD(:I * 104729, 70000), 3); END"));
        d.commit();
        bench::renewStatistics(d);
        ok &= figures(d, accounts);
    }
    return ok ? 0 : 1;
}
