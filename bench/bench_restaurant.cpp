// The restaurant's bills in the firm database.
//
// A bill line saved as the bill window and the table screen save it (one
// INSERT; the database works out its amount, moves the bill's totals and
// takes the menu item's stock out), against the same row inserted into a
// bare copy of the line table without triggers: on a stock with 1,000
// movements and on one with 100,000. The posting finds everything by a key
// or an index, so the ratio stays flat as the stock's history grows.
//
// The 70 tables' states (restaurant::masaDurumlari, one query through the
// open tables' index) against the bare query read to the last row, with
// 1,000 and with 100,000 closed bills beside the open ones; and a new bill
// numbered by the database in a series of 1,000 and of 100,000 bills,
// against one whose number is given.
//
// DARVO_BENCH_RESTAURANT_HISTORY sets the larger history (100,000);
// DARVO_BENCH_ROUNDS the rounds (200). The program returns 1 when a figure
// is over its goal.

#include "BenchSupport.h"

#include "restaurant/Adisyon.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>

#include <cstdio>

using namespace darvo;
using namespace darvo::bench;

namespace {

const int kHistory = envOr("DARVO_BENCH_RESTAURANT_HISTORY", 100000);
const int kRounds = envOr("DARVO_BENCH_ROUNDS", 200);
const QDateTime kStart(QDate(2024, 1, 1), QTime(9, 0));
const QDateTime kToday(QDate(2030, 1, 1), QTime(12, 0));

// Closed bills numbered ILK..SON-1 of series 'K', a table each, a day's
// worth of minutes apart; the table screen's query must not read them.
const char* const kBillsProcedure = R"(
CREATE PROCEDURE BENCH_ADISYON (ILK INTEGER, SON INTEGER, BASLANGIC TIMESTAMP)
AS
  DECLARE I INTEGER;
BEGIN
  I = ILK;
  WHILE (I < SON) DO
  BEGIN
    INSERT INTO ADISYON_FIS (FIS_SOL, FIS_SAG, TARIH, MASA, DURUM)
    VALUES ('K', :I, DATEADD(:I MINUTE TO :BASLANGIC), MOD(:I, 70) + 1, 0);
    I = I + 1;
  END
END)";

struct Firm : BenchFirm {
    qint64 bill = 0;

    Firm() : BenchFirm(QStringLiteral("bench-restaurant"))
    {
        QElapsedTimer t;
        t.start();
        QSqlDatabase d = db();
        for (const char* s : {"AZ", "COK"})
            run(d, QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV) VALUES (?, ?, 0, 4)"),
                {QString::fromLatin1(s), QString::fromLatin1(s)});
        run(d, QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('120.B', 'Bench')"));
        fillPostingHistory(d, {{QStringLiteral("AZ"), 1000}, {QStringLiteral("COK"), kHistory}}, QStringLiteral("120.B"), 0,
                           kStart);
        for (const char* s : {"AZ", "COK"})
            run(d, QStringLiteral("INSERT INTO ADISYON_STOK (STOKKODU, STOK_ADI, FIYAT, ASIL_STOK) VALUES (?, ?, 12.50, ?)"),
                {QStringLiteral("M-") + QString::fromLatin1(s), QString::fromLatin1(s), QString::fromLatin1(s)});
        bill = restaurant::yeniAdisyon(d, QStringLiteral("A"), kToday).indexNo;

        // A bare copy of the line table: the same columns and key, no triggers.
        ddl(d, QStringLiteral("CREATE TABLE HAM_ADISYON_FIS_AYRINTI (INDEXNO BIGINT NOT NULL PRIMARY KEY, "
                              "LINEINDEX BIGINT NOT NULL, STOK VARCHAR(15) NOT NULL, FIYAT NUMERIC(18, 2), "
                              "MIKTAR NUMERIC(18, 4), TOPLAMFIYAT NUMERIC(18, 2), IKRAM SMALLINT)"));
        ddl(d, QStringLiteral("CREATE GENERATOR GEN_HAM"));
        ddl(d, QString::fromLatin1(kBillsProcedure));
        renewStatistics(d);
        std::printf("firm built in %.1f s: stock AZ 1000 movements, COK %d\n", double(t.elapsed()) / 1000.0, kHistory);
        std::fflush(stdout);
    }

    // Closed bills numbered from..to-1, in one transaction.
    void bills(int from, int to)
    {
        QSqlDatabase d = db();
        d.transaction();
        run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_ADISYON (?, ?, ?)"), {from, to, kStart});
        d.commit();
        renewStatistics(d);
    }
};

Paired lineAgainstRaw(Firm& firm, const char* name, const QString& item)
{
    QSqlDatabase d = firm.db();
    QSqlQuery line(d);
    must(line, line.prepare(QStringLiteral("INSERT INTO ADISYON_FIS_AYRINTI (LINEINDEX, STOK, FIYAT, MIKTAR, IKRAM) "
                                           "VALUES (?, ?, 12.50, 2, 0)")));
    QSqlQuery raw(d);
    must(raw, raw.prepare(QStringLiteral("INSERT INTO HAM_ADISYON_FIS_AYRINTI (INDEXNO, LINEINDEX, STOK, FIYAT, MIKTAR, "
                                         "TOPLAMFIYAT, IKRAM) VALUES (NEXT VALUE FOR GEN_HAM, ?, ?, 12.50, 2, 25.00, 0)")));
    const auto exec = [&](QSqlQuery& q) {
        q.bindValue(0, firm.bill);
        q.bindValue(1, item);
        must(q, q.exec());
    };
    const Paired p = paired(d, kRounds, [&] { exec(raw); }, [&] { exec(line); });
    bench::report(name, p);
    return p;
}

Paired tableStates(Firm& firm, const char* name)
{
    QSqlDatabase d = firm.db();
    const QString bare = QStringLiteral("SELECT MASA, INDEXNO, FIS_NO, TARIH FROM ADISYON_FIS "
                                        "WHERE IIF(DURUM = 1, MASA, NULL) BETWEEN 1 AND 70");
    int open = 0;
    for (const auto& m : restaurant::masaDurumlari(d))
        open += m.dolu() ? 1 : 0;
    std::printf("%d open tables\n", open);
    const Paired p = paired(d, kRounds, [&] { (void)readAll(d, bare); }, [&] { (void)restaurant::masaDurumlari(d); });
    bench::report(name, p, 2.0);
    return p;
}

// A new bill of series 'K' numbered by the database (the table screen's
// opening of a table), against a bill of a series of its own with its
// number given; both deleted again.
Paired newBill(Firm& firm, const char* name)
{
    QSqlDatabase d = firm.db();
    const auto open = [&](const QString& series, std::optional<int> number) {
        const qint64 key = restaurant::yeniAdisyon(d, series, kToday, number).indexNo;
        run(d, QStringLiteral("DELETE FROM ADISYON_FIS WHERE INDEXNO = ?"), {key});
    };
    const Paired p = paired(d, kRounds / 4, [&] { open(QStringLiteral("Y"), 1); }, [&] { open(QStringLiteral("K"), std::nullopt); });
    bench::report(name, p);
    return p;
}

// Flat: the larger history costs the posting (or the query) no more page
// fetches than the smaller one, give or take a few.
bool flat(const char* what, const Paired& small, const Paired& large)
{
    const bool ok = large.measuredFetches <= small.measuredFetches * 1.1 + 5;
    std::printf("%-44s fetches %8.0f -> %8.0f%s\n", what, small.measuredFetches, large.measuredFetches,
                ok ? "  flat" : "  GROWS WITH THE HISTORY");
    std::fflush(stdout);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Firm firm;
    const Paired few = lineAgainstRaw(firm, "bill line, stock of 1,000 movements", QStringLiteral("M-AZ"));
    const Paired many = lineAgainstRaw(firm, "bill line, stock of 100,000 movements", QStringLiteral("M-COK"));
    bool ok = flat("bill line, 1,000 -> 100,000 movements", few, many);

    // 40 open tables, the rest of the bills closed.
    for (int t = 1; t <= 40; ++t)
        restaurant::yeniAdisyon(firm.db(), QStringLiteral("A"), kToday, std::nullopt, t);
    firm.bills(1, 1000);
    const Paired small = tableStates(firm, "70 table states, 1,000 bills");
    const Paired numberSmall = newBill(firm, "a new bill numbered, series of 1,000");
    firm.bills(1000, kHistory);
    const Paired large = tableStates(firm, "70 table states, 100,000 bills");
    const Paired numberLarge = newBill(firm, "a new bill numbered, series of 100,000");
    ok = flat("70 table states, 1,000 -> 100,000 bills", small, large) && ok;
    ok = flat("a new bill numbered, 1,000 -> 100,000", numberSmall, numberLarge) && ok;
    ok = large.ratio() <= 2.0 && ok;
    return ok ? 0 : 1;
}
