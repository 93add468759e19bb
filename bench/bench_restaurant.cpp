// The restaurant's bills in the firm database.
//
// A bill line saved as the bill window and the table screen save it (one
// INSERT; the database works out its amount, moves the bill's totals and
// takes the menu item's stock out), against the rows it makes written raw
// into bare copies of their tables (keys, indexes and foreign keys, no
// triggers): the line, the bill's total moved, the stock movement (read
// back from one the posting wrote) and the stock's quantities moved on its
// card and in its warehouse: on a stock with 1,000 movements and on one
// with 100,000, the copies holding the same history. The posting finds everything by a key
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

        bareCopies(d, kCopies);
        refillCopies(d, kCopies);
        ddl(d, QStringLiteral("CREATE GENERATOR GEN_HAM"));
        // Clear of the keys the copies take over from the tables.
        ddl(d, QStringLiteral("SET GENERATOR GEN_HAM TO 1000000000"));
        ddl(d, QString::fromLatin1(kBillsProcedure));
        renewStatistics(d);
        std::printf("firm built in %.1f s: stock AZ 1000 movements, COK %d\n", double(t.elapsed()) / 1000.0, kHistory);
        std::fflush(stdout);
    }

    static inline const std::vector<std::pair<QString, QString>> kCopies{
        {QStringLiteral("ADISYON_FIS"), QStringLiteral("HAM_ADISYON_FIS")},
        {QStringLiteral("ADISYON_FIS_AYRINTI"), QStringLiteral("HAM_ADISYON_FIS_AYRINTI")},
        {QStringLiteral("STOK"), QStringLiteral("HAM_STOK")},
        {QStringLiteral("STOK_DEPO_TOPLAM"), QStringLiteral("HAM_STOK_DEPO_TOPLAM")},
        {QStringLiteral("STOK_HAREKET"), QStringLiteral("HAM_STOK_HAREKET")}};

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
                                           "VALUES (?, ?, 12.50, 2, 0) RETURNING INDEXNO")));
    const auto exec = [&] {
        line.bindValue(0, firm.bill);
        line.bindValue(1, item);
        must(line, line.exec());
        must(line, line.next());
        return line.value(0).toLongLong();
    };
    // The stock movement of one line as the posting keeps it, written again raw.
    const qint64 kept = exec();
    const KeptRows movement = keptRows(d, QStringLiteral("STOK_HAREKET"), QStringLiteral("HAM_STOK_HAREKET"),
                                       QStringLiteral("ISLEMTURU = 4 AND LINEINDEX = ?"), {kept});
    if (movement.rows.size() != 1)
        std::fprintf(stderr, "the line wrote %zu stock movements\n", movement.rows.size());
    const QString stock = item.mid(2);
    QSqlQuery raw(d);
    must(raw, raw.prepare(QStringLiteral("INSERT INTO HAM_ADISYON_FIS_AYRINTI (INDEXNO, LINEINDEX, STOK, FIYAT, MIKTAR, "
                                         "TOPLAMFIYAT, IKRAM) VALUES (NEXT VALUE FOR GEN_HAM, ?, ?, 12.50, 2, 25.00, 0) "
                                         "RETURNING INDEXNO")));
    QSqlQuery total(d);
    must(total, total.prepare(QStringLiteral("UPDATE HAM_ADISYON_FIS SET ARA_TOPLAM = ARA_TOPLAM + 25, "
                                             "TUTAR = TUTAR + 25 WHERE INDEXNO = ?")));
    QSqlQuery card(d);
    must(card, card.prepare(QStringLiteral("UPDATE HAM_STOK SET MIKTAR = MIKTAR - 2, TOPCIKAN = TOPCIKAN + 2, "
                                           "HAREKET_SAYISI = HAREKET_SAYISI + 1, KAR_CIKIS_MIKTAR = KAR_CIKIS_MIKTAR + 2 "
                                           "WHERE STOKKODU = ?")));
    QSqlQuery depot(d);
    must(depot, depot.prepare(QStringLiteral("UPDATE HAM_STOK_DEPO_TOPLAM SET MIKTAR = MIKTAR - 2 "
                                             "WHERE STOKKODU = ? AND DEPONO = 0")));
    const auto bare = [&] {
        d.transaction();
        raw.bindValue(0, firm.bill);
        raw.bindValue(1, item);
        must(raw, raw.exec());
        must(raw, raw.next());
        const qint64 key = raw.value(0).toLongLong();
        total.bindValue(0, firm.bill);
        must(total, total.exec());
        writeKept(d, movement, [&](const QString& c, int) -> QVariant {
            return c == QLatin1String("LINEINDEX") ? QVariant(key) : QVariant();
        }, QStringLiteral("INDEXNO"));
        card.bindValue(0, stock);
        must(card, card.exec());
        depot.bindValue(0, stock);
        must(depot, depot.exec());
        d.commit();
    };
    const Paired p = paired(d, kRounds, bare, [&] {
        d.transaction();
        exec();
        d.commit();
    });
    bench::report(name, p, 2.0);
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
    ok = few.ratio() <= 2.0 && many.ratio() <= 2.0 && ok;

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
