// What a production slip costs the database.
//
// 1. A slip of 20 lines, each a run of a recipe of five raw materials and
//    one product, written as the slip window writes it (the lines' triggers
//    freeze each run, post its six stock movements, its costs, the slip's
//    total and the recipe's statistics), against the rows it ends up as
//    inserted bare into tables of the same columns without triggers (20
//    lines, 120 frozen rows, 120 movements).
// 2. A run of one line dated before 100,000 movements of its materials,
//    against the same run dated after them: posting a backdated run must
//    not read the materials' later history (the figure stays flat).
//
// Each round is one transaction rolled back. DARVO_BENCH_PRODUCTION_MOVES
// makes smaller runs; DARVO_BENCH_ROUNDS sets the rounds. The program
// returns 1 when a figure is over its goal.

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>

#include <cstdio>

using namespace darvo;

namespace {

const int kMoves = bench::envOr("DARVO_BENCH_PRODUCTION_MOVES", 100000);
const int kRounds = bench::envOr("DARVO_BENCH_ROUNDS", 15);
constexpr int kRecipes = 20;
constexpr int kMaterials = 5;

QString ham(int i) { return QStringLiteral("HAM%1").arg(i); }
QString urun(int r) { return QStringLiteral("URUN%1").arg(r, 2, 10, QLatin1Char('0')); }
QString recete(int r) { return QStringLiteral("REC%1").arg(r, 4, 10, QLatin1Char('0')); }

struct Firm : bench::BenchFirm {
    Firm() : BenchFirm(QStringLiteral("bench-production")) { fill(); }

    void fill()
    {
        QSqlDatabase d = db();
        QElapsedTimer t;
        t.start();
        for (int i = 1; i <= kMaterials; ++i) {
            bench::run(d, QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, KDV, ALISFIYATI) VALUES (?, ?, 4, 12)"),
                       {ham(i), ham(i)});
            bench::run(d, QStringLiteral("UPDATE STOK SET MALIYETORT = 10 WHERE STOKKODU = ?"), {ham(i)});
            bench::run(d,
                       QStringLiteral("EXECUTE PROCEDURE STOK_HAREKET_YAZ (3, ?, 0, ?, 'DEVIR', '2026-01-01', NULL, "
                                      "0, NULL, NULL, 1000000, 0)"),
                       {i, ham(i)});
        }
        for (int r = 1; r <= kRecipes; ++r) {
            bench::run(d, QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, KDV) VALUES (?, ?, 4)"), {urun(r), urun(r)});
            QSqlQuery q(d);
            bench::must(q, q.prepare(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI (RECETEKODU, RECETEADI, "
                                                    "MALIYETTURU) VALUES (?, 'Reçete', 1) RETURNING INDEXNO")));
            q.addBindValue(recete(r));
            bench::must(q, q.exec() && q.next());
            const qint64 key = q.value(0).toLongLong();
            for (int i = 1; i <= kMaterials; ++i)
                bench::run(d,
                           QStringLiteral("INSERT INTO STOK_URETIM_RECETESI_STOK (LINEINDEX, STOKKODU, MIKTAR, DEPO) "
                                          "VALUES (?, ?, 0.5, 0)"),
                           {key, ham(i)});
            bench::run(d,
                       QStringLiteral("INSERT INTO STOK_URETIM_RECETESI_URUN (LINEINDEX, STOKKODU, MIKTAR, DEPO) "
                                      "VALUES (?, ?, 1, 0)"),
                       {key, urun(r)});
        }
        // The bare side's tables: the same columns, no triggers, no keys.
        bench::ddl(d, QStringLiteral("CREATE TABLE BARE_URETIM_SATIR (INDEXNO BIGINT, LINEINDEXNO BIGINT, "
                                     "RECETEKODU VARCHAR(10), MIKTAR NUMERIC(18, 4), BIRIM_FIYATI NUMERIC(18, 6), "
                                     "MALIYET_TIPI SMALLINT, STOK_MALIYET NUMERIC(18, 2), GIDER_MALIYET NUMERIC(18, 2))"));
        bench::ddl(d, QStringLiteral("CREATE TABLE BARE_URETIM_KALEM (INDEXNO BIGINT, LINEINDEX BIGINT, TIPI SMALLINT, "
                                     "STOKKODU VARCHAR(30), DEPO SMALLINT, MIKTAR NUMERIC(18, 4), "
                                     "MALIYET NUMERIC(18, 6))"));
        bench::ddl(d, QStringLiteral("CREATE TABLE BARE_STOK_HAREKET (INDEXNO BIGINT, STOKKODU VARCHAR(30), "
                                     "BELGENO VARCHAR(30), LINEINDEX BIGINT, ISLEMTURU SMALLINT, TIPI SMALLINT, "
                                     "TARIH TIMESTAMP, DEPOKODU SMALLINT, MIKTAR NUMERIC(18, 4), FIYAT NUMERIC(18, 6), "
                                     "TL_FIYAT NUMERIC(18, 6), TUTAR NUMERIC(18, 2))"));

        // The materials' history: 100,000 movements from 2027 on, written
        // with the movement triggers off, their totals set once.
        bench::ddl(d, QString::fromLatin1(bench::kStockHistoryProcedure));
        bench::setTriggers(d, {QStringLiteral("STOK_HAREKET")}, false);
        for (int i = 1; i <= kMaterials; ++i)
            bench::run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_STOK_GECMIS (?, ?, ?)"),
                       {ham(i), kMoves / kMaterials, QDateTime(QDate(2027, 1, 1), QTime(8, 0))});
        bench::setTriggers(d, {QStringLiteral("STOK_HAREKET")}, true);
        bench::renewStatistics(d);
        std::printf("filled %d recipes and %d material movements in %.0f ms\n", kRecipes, kMoves,
                    double(t.nsecsElapsed()) / 1e6);
        std::fflush(stdout);
    }
};

// A slip of `lines` runs dated `tarih`, rolled back.
void slip(const QSqlDatabase& db, int lines, const QDateTime& tarih)
{
    QSqlDatabase d = db;
    d.transaction();
    bench::run(d, QStringLiteral("INSERT INTO STOK_URETIM_FISI (INDEXNO, FISNOSOL, FISNOSAG, TARIH) "
                                 "VALUES (900000, 'B', 1, ?)"),
               {tarih});
    for (int r = 1; r <= lines; ++r)
        bench::run(d, QStringLiteral("INSERT INTO STOK_URETIM_FISI_HAREKET (LINEINDEXNO, RECETEKODU, MIKTAR) "
                                     "VALUES (900000, ?, 2)"),
                   {recete(r)});
    d.rollback();
}

// The same slip's rows inserted bare, rolled back.
void bareSlip(const QSqlDatabase& db, const QDateTime& tarih)
{
    QSqlDatabase d = db;
    d.transaction();
    bench::run(d, QStringLiteral("INSERT INTO STOK_URETIM_FISI (INDEXNO, FISNOSOL, FISNOSAG, TARIH) "
                                 "VALUES (900000, 'B', 1, ?)"),
               {tarih});
    qint64 key = 1;
    for (int r = 1; r <= kRecipes; ++r) {
        const qint64 line = key++;
        bench::run(d, QStringLiteral("INSERT INTO BARE_URETIM_SATIR VALUES (?, 900000, ?, 2, 25, 1, 50, 0)"),
                   {line, recete(r)});
        for (int i = 0; i <= kMaterials; ++i) {
            const bool product = i == kMaterials;
            const QString code = product ? urun(r) : ham(i + 1);
            const qint64 row = key++;
            bench::run(d, QStringLiteral("INSERT INTO BARE_URETIM_KALEM VALUES (?, ?, ?, ?, 0, ?, ?)"),
                       {row, line, product ? 1 : 2, code, product ? 1 : 0.5, product ? 25 : 10});
            bench::run(d,
                       QStringLiteral("INSERT INTO BARE_STOK_HAREKET VALUES (?, ?, 'B1', ?, 5, ?, ?, 0, ?, ?, ?, ?)"),
                       {row, code, row, product ? 1 : 2, tarih, product ? 2 : 1, product ? 25 : 10,
                        product ? 25 : 10, product ? 50 : 10});
        }
    }
    d.rollback();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Firm firm;
    QSqlDatabase d = firm.db();
    const QDateTime today(QDate(2026, 6, 1), QTime(9, 0));
    const QDateTime after(QDate(2031, 1, 1), QTime(9, 0));
    bool ok = bench::report("20-line slip, posted against raw rows",
                            bench::paired(d, kRounds, [&] { bareSlip(d, today); }, [&] { slip(d, kRecipes, today); }),
                            15.0);
    ok = bench::report("one run before 100,000 movements vs after",
                       bench::paired(d, kRounds, [&] { slip(d, 1, after); }, [&] { slip(d, 1, today); }), 2.0)
         && ok;
    return ok ? 0 : 1;
}
