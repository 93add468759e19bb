// The lists of every stock and every cash movement, each beside the bare
// query a hand-written program would send for the same rows:
//  - the general stock movement list over 1,000,000 movements of 100,000
//    stocks: its first window (every kind ticked, one kind, one stock, one
//    account, a date range, one stock with 1,000 and with 100,000 movements
//    of its own) and its totals;
//  - the stock list over the same 100,000 stocks: first window and totals;
//  - the cash box's general movement list over 100,000 cash movements: first
//    window and totals.
//
// The fill runs with forced writes off, the movement triggers off (the rows
// are written as the triggers would leave them) and one transaction per
// batch. DARVO_BENCH_STOCKS, DARVO_BENCH_STOCK_MOVEMENTS and
// DARVO_BENCH_CASH_MOVEMENTS make smaller runs; DARVO_BENCH_ONLY=text
// measures only the figures whose name holds the text (the fill is the
// same); DARVO_BENCH_PLANS=1 prints
// the plan of each statement measured; DARVO_BENCH_KEEP=1 leaves the filled
// firm in place (to try statements on it with isql); DARVO_BENCH_BEFORE=1
// adds the general list's window and totals as they were read before, for
// comparison. Returns nonzero when a figure is over its goal.

#include "BenchSupport.h"

#include "db/Dataset.h"
#include "db/SqlKosulu.h"
#include "db/fbsql/FbApi.h"
#include "stock/GenelStokHareket.h"
#include "stock/StokListesi.h"
#include "treasury/KasaGenelHareket.h"

#include <QCoreApplication>
#include <QDateTime>

#include <cstdio>

using namespace darvo;
using bench::must;

namespace {

const int kStocks = bench::envOr("DARVO_BENCH_STOCKS", 100000);
const int kMovements = bench::envOr("DARVO_BENCH_STOCK_MOVEMENTS", 1000000);
const int kCashMovements = bench::envOr("DARVO_BENCH_CASH_MOVEMENTS", 100000);
const int kRounds = bench::envOr("DARVO_BENCH_ROUNDS", 15);
constexpr int kAccounts = 1000;
constexpr int kCashBoxes = 10;
constexpr int kWindow = 200;
// Two stocks with a long history of their own, beside the fill's stocks of
// about ten movements each: the one-stock list's first window should cost
// the same at either length.
const int kLongHistories[] = {1000, 100000};
const QDateTime kStart(QDate(2024, 1, 1), QTime(8, 0));

// Movements spread over the stocks and three years: kinds 0 to 10 (6, the
// order delivery slip, among them), an account on most, two warehouses,
// prices with six decimals.
const char* const kFillProcedure = R"(
CREATE PROCEDURE BENCH_LISTE_HAREKET (ILK INTEGER, SON INTEGER, STOKLAR INTEGER, ADET INTEGER, BASLANGIC TIMESTAMP)
AS
  DECLARE I INTEGER;
  DECLARE TUR SMALLINT;
  DECLARE TIP SMALLINT;
BEGIN
  I = ILK;
  WHILE (I < SON) DO
  BEGIN
    TUR = MOD(I * 7, 11);
    TIP = IIF(TUR = 3, 0, IIF(TUR IN (0, 5, 9) OR MOD(I, 3) = 0, 1, 2));
    INSERT INTO STOK_HAREKET (INDEXNO, STOKKODU, BELGENO, LINEINDEX, ISLEMTURU, TIPI, TARIH, CARIKOD, DEPOKODU,
                              BIRIM, MIKTAR, FIYAT, PARABIRIMI, PARAKUR, KUR_FIYAT, TL_FIYAT, TUTAR, TL_TUTAR,
                              DOVIZ_TUTAR, STOKMIKTAR, IADE, KAR)
    VALUES (:I + 1, 'S' || LPAD(MOD(:I * 7919, :STOKLAR), 6, '0'), 'B' || LPAD(:I / 4, 7, '0'), :I + 1, :TUR, :TIP,
            DATEADD(CAST(:I AS BIGINT) * 94608000 / :ADET SECOND TO :BASLANGIC),
            IIF(:TUR IN (7, 8, 10), NULL, '120' || LPAD(MOD(:I, 1000), 4, '0')), MOD(:I, 2), 0,
            1 + MOD(:I, 20) + MOD(:I, 4) * 0.25, 10 + MOD(:I, 7) + MOD(:I, 997) * 0.000123, 0, 1, 12, 12, 12, 12, 12,
            1, IIF(MOD(:I, 50) = 0, 1, 0), 1);
    I = I + 1;
  END
END)";

// ADET movements of one stock over the same three years, numbered from ILK.
const char* const kHistoryProcedure = R"(
CREATE PROCEDURE BENCH_STOK_GECMIS (KOD VARCHAR(30), ILK INTEGER, ADET INTEGER, BASLANGIC TIMESTAMP)
AS
  DECLARE I INTEGER = 0;
  DECLARE TUR SMALLINT;
BEGIN
  WHILE (I < ADET) DO
  BEGIN
    TUR = MOD(I * 7, 11);
    INSERT INTO STOK_HAREKET (INDEXNO, STOKKODU, BELGENO, LINEINDEX, ISLEMTURU, TIPI, TARIH, CARIKOD, DEPOKODU,
                              BIRIM, MIKTAR, FIYAT, PARABIRIMI, PARAKUR, KUR_FIYAT, TL_FIYAT, TUTAR, TL_TUTAR,
                              DOVIZ_TUTAR, STOKMIKTAR, IADE, KAR)
    VALUES (:ILK + :I + 1, :KOD, 'G' || LPAD(:I / 2, 7, '0'), :ILK + :I + 1, :TUR, IIF(MOD(:I, 3) = 0, 1, 2),
            DATEADD(CAST(:I AS BIGINT) * 94608000 / :ADET SECOND TO :BASLANGIC), '120' || LPAD(MOD(:I, 1000), 4, '0'),
            MOD(:I, 2), 0, 1 + MOD(:I, 20), 10 + MOD(:I, 7), 0, 1, 12, 12, 12, 12, 12, 1, 0, 1);
    I = I + 1;
  END
END)";

QString longHistoryStock(int movements)
{
    return QStringLiteral("Y%1").arg(movements, 6, 10, QLatin1Char('0'));
}

struct Firm : bench::BenchFirm {
    Firm() : BenchFirm(QStringLiteral("bench-stock-lists")) { fill(); }

    void fill()
    {
        QElapsedTimer t;
        t.start();
        QSqlDatabase d = db();
        bench::run(d, QStringLiteral("INSERT INTO STOK_DEPO (DEPONO, DEPOADI) VALUES (1, 'ŞUBE')"));
        d.transaction();
        {
            QSqlQuery c(d);
            must(c, c.prepare(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, AKTIF) VALUES (?, ?, 1)")));
            for (int i = 0; i < kAccounts; ++i) {
                c.addBindValue(QStringLiteral("120%1").arg(i, 4, 10, QLatin1Char('0')));
                c.addBindValue(QStringLiteral("Işık Gıda %1").arg(i));
                must(c, c.exec());
            }
        }
        d.commit();
        // The cards through their own triggers (search columns, the default
        // warehouse's row); their stored quantities set after the movements.
        constexpr int kBatch = 10000;
        for (int i = 0; i < kStocks; i += kBatch) {
            d.transaction();
            QSqlQuery s(d);
            must(s, s.prepare(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, SATISFIYATI1, ALISFIYATI, "
                                             "MINMIKTAR) VALUES (?, ?, 0, 1, ?, ?, 5)")));
            for (int j = i; j < std::min(kStocks, i + kBatch); ++j) {
                s.addBindValue(QStringLiteral("S%1").arg(j, 6, 10, QLatin1Char('0')));
                s.addBindValue(QStringLiteral("Çelik vida %1").arg(j));
                s.addBindValue(QStringLiteral("%1.%2").arg(10 + j % 90).arg(j % 100, 2, 10, QLatin1Char('0')));
                s.addBindValue(QStringLiteral("%1.125").arg(5 + j % 60));
                must(s, s.exec());
            }
            d.commit();
        }
        for (int n : kLongHistories)
            bench::run(d, QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, SATISFIYATI1, ALISFIYATI, "
                                         "MINMIKTAR) VALUES (?, 'Uzun geçmiş', 0, 1, 10, 5, 5)"),
                       {longHistoryStock(n)});
        bench::ddl(d, QString::fromLatin1(kFillProcedure));
        bench::ddl(d, QString::fromLatin1(kHistoryProcedure));
        bench::setTriggers(d, {QStringLiteral("STOK_HAREKET")}, false);
        constexpr int kMoveBatch = 100000;
        for (int i = 0; i < kMovements; i += kMoveBatch)
            bench::run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_LISTE_HAREKET (?, ?, ?, ?, ?)"),
                       {i, std::min(kMovements, i + kMoveBatch), kStocks, kMovements, kStart});
        int last = kMovements;
        for (int n : kLongHistories) {
            bench::run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_STOK_GECMIS (?, ?, ?, ?)"),
                       {longHistoryStock(n), last, n, kStart});
            last += n;
        }
        bench::setTriggers(d, {QStringLiteral("STOK_HAREKET")}, true);
        bench::run(d, QStringLiteral("ALTER SEQUENCE STOKHAREKET RESTART WITH %1").arg(last + 1));
        // Stored quantities as the movements' triggers would keep them, in
        // the cards and in the two warehouses' rows.
        bench::setTriggers(d, {QStringLiteral("STOK"), QStringLiteral("STOK_DEPO_TOPLAM")}, false);
        bench::run(d, QStringLiteral("UPDATE STOK S SET S.MIKTAR = (SELECT COALESCE(SUM(IIF(H.TIPI = 2, -H.MIKTAR, H.MIKTAR)), 0) "
                                     "FROM STOK_HAREKET H WHERE H.STOKKODU = S.STOKKODU)"));
        bench::run(d, QStringLiteral("INSERT INTO STOK_DEPO_TOPLAM (STOKKODU, DEPONO, MIKTAR) "
                                     "SELECT S.STOKKODU, 1, 0 FROM STOK S"));
        bench::run(d, QStringLiteral("UPDATE STOK_DEPO_TOPLAM D SET D.MIKTAR = (SELECT COALESCE(SUM(IIF(H.TIPI = 2, "
                                     "-H.MIKTAR, H.MIKTAR)), 0) FROM STOK_HAREKET H WHERE H.STOKKODU = D.STOKKODU "
                                     "AND H.DEPOKODU = D.DEPONO)"));
        bench::setTriggers(d, {QStringLiteral("STOK"), QStringLiteral("STOK_DEPO_TOPLAM")}, true);

        // Cash boxes, each with its share of the movements.
        bench::ddl(d, bench::cashHistoryProcedure());
        bench::setTriggers(d, {QStringLiteral("KASA_HAREKET")}, false);
        for (int k = 0; k < kCashBoxes; ++k) {
            const QString kod = QStringLiteral("K%1").arg(k, 2, 10, QLatin1Char('0'));
            bench::run(d, QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES (?, ?, 0, 0)"),
                       {kod, QStringLiteral("Kasa %1").arg(k)});
            bench::run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_KASA_GECMIS (?, ?, ?)"),
                       {kod, kCashMovements / kCashBoxes, kStart.addSecs(k * 37)});
        }
        bench::setTriggers(d, {QStringLiteral("KASA_HAREKET")}, true);
        bench::renewStatistics(d);
        // One read of each table before any case: the engine's clean-up
        // after the fill is billed to no case.
        for (const char* table : {"STOK_HAREKET", "STOK", "STOK_DEPO_TOPLAM", "KASA_HAREKET"})
            bench::run(d, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
        if (qEnvironmentVariableIsSet("DARVO_BENCH_KEEP")) {
            dir.setAutoRemove(false);
            std::fprintf(stderr, "the firm stays at %s\n", qPrintable(path));
        }
        std::fprintf(stderr, "filled %d stocks, %d stock movements, %d cash movements in %.1f s\n", kStocks,
                     kMovements, kCashMovements, double(t.elapsed()) / 1000.0);
    }
};

// The bare side: the statement read to its last row.
struct Bare {
    QString sql;
    QVariantList values;
};

void readAll(const QSqlDatabase& d, const Bare& b)
{
    bench::readAll(d, b.sql, b.values);
}

void printPlan(const QSqlDatabase& d, const char* name, const QString& sql)
{
    if (!qEnvironmentVariableIsSet("DARVO_BENCH_PLANS"))
        return;
    QSqlQuery q(d);
    must(q, q.prepare(sql));
    std::printf("  %s: %s\n", name, qPrintable(fbsql::statementPlan(q).simplified()));
}

bool figure(const QSqlDatabase& d, const char* name, const Bare& bare, const std::function<void()>& measured,
            double goal)
{
    if (const QString only = qEnvironmentVariable("DARVO_BENCH_ONLY");
        !only.isEmpty() && !QString::fromUtf8(name).contains(only))
        return true;
    printPlan(d, name, bare.sql);
    return bench::report(name, bench::paired(d, kRounds, [&] { readAll(d, bare); }, measured), goal);
}

const QString kMovementColumns = QStringLiteral("*");

QString bareMovements(const QString& where)
{
    return QStringLiteral("SELECT FIRST %1 %2 FROM STOK_HAREKET H").arg(kWindow).arg(kMovementColumns)
           + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where)
           + QStringLiteral(" ORDER BY H.TARIH, H.BELGENO, H.INDEXNO");
}

// The totals of the general list as a hand-written program sums them.
QString bareMovementTotals(const QString& where)
{
    return QStringLiteral("SELECT COUNT(*), SUM(H.MIKTAR), SUM(IIF(H.TIPI <> 2, H.MIKTAR * H.FIYAT, 0)), "
                          "SUM(IIF(H.TIPI = 2, H.MIKTAR * H.FIYAT, 0)) FROM STOK_HAREKET H")
           + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
}

bool generalList(const QSqlDatabase& d)
{
    bool ok = true;
    const QDate today(2026, 12, 31);
    const QString everyKind = QStringLiteral("H.ISLEMTURU IN (0, 1, 2, 7, 8, 4, 5, 3, 9, 10)");
    struct Case {
        const char* name;
        stock::GenelStokHareketKriteri k;
        Bare bare;
    };
    std::vector<Case> cases;
    {
        auto k = stock::GenelStokHareketKriteri::varsayilan(today);
        cases.push_back({"general list: every kind, first window", k, {bareMovements({}), {}}});
    }
    {
        auto k = stock::GenelStokHareketKriteri::varsayilan(today);
        k.turler.fill(false);
        k.turler[stock::GenelStokHareketKriteri::Fatura] = true;
        cases.push_back({"general list: one kind, first window", k, {bareMovements(QStringLiteral("H.ISLEMTURU = 1")), {}}});
    }
    const QString stok = QStringLiteral("S%1").arg(4242 % kStocks, 6, 10, QLatin1Char('0'));
    {
        auto k = stock::GenelStokHareketKriteri::varsayilan(today);
        k.kodBas = k.kodBit = stok;
        cases.push_back({"general list: one stock, first window", k,
                         {bareMovements(QStringLiteral("H.STOKKODU = ?")), {stok}}});
    }
    for (int n : kLongHistories) {
        auto k = stock::GenelStokHareketKriteri::varsayilan(today);
        k.kodBas = k.kodBit = longHistoryStock(n);
        cases.push_back({n == 1000 ? "general list: stock of 1,000 rows, first window"
                                   : "general list: stock of 100,000 rows, first window",
                         k, {bareMovements(QStringLiteral("H.STOKKODU = ?")), {k.kodBas}}});
    }
    const QString cari = QStringLiteral("1200042");
    {
        auto k = stock::GenelStokHareketKriteri::varsayilan(today);
        k.cariKod = cari;
        cases.push_back({"general list: one account, first window", k,
                         {bareMovements(QStringLiteral("H.CARIKOD = ?")), {cari}}});
    }
    const QDateTime bas(QDate(2025, 3, 1), QTime(0, 0)), bit(QDate(2025, 4, 1), QTime(0, 0));
    {
        auto k = stock::GenelStokHareketKriteri::varsayilan(today);
        k.tarihSiniri = true;
        k.baslangic = bas.date();
        k.bitis = bit.date().addDays(-1);
        cases.push_back({"general list: one month, first window", k,
                         {bareMovements(QStringLiteral("H.TARIH >= ? AND H.TARIH < ?")), {bas, bit}}});
    }
    for (const Case& c : cases) {
        Dataset ds(d);
        ok &= figure(d, c.name, c.bare, [&] { stock::GenelStokHareket::listeAc(ds, c.k, kWindow); }, 2.0);
        if (ds.recordCount() == 0)
            std::printf("  (no rows: the case measures nothing)\n");
        if (qEnvironmentVariableIsSet("DARVO_BENCH_BEFORE")) {
            // The window as the list read it before: a table-mode window with
            // the kinds on their index and the codes case-blind only.
            SqlKosulu s = stock::GenelStokHareket::kosul(c.k, QStringLiteral("STOK_HAREKET"));
            s.metin.replace(QStringLiteral("ISLEMTURU + 0 IN"), QStringLiteral("ISLEMTURU IN"));
            for (const char* p : {"STOKKODU >= :KODALT", "STOKKODU <= :KODUST", "CARIKOD >= :CARIALT",
                                  "CARIKOD <= :CARIUST"})
                s.metin.replace(QStringLiteral(" AND STOK_HAREKET.") + QLatin1String(p), QString());
            figure(d, "  before: same window, table mode", c.bare, [&] {
                ds.close();
                ds.clearParams();
                ds.setWindowSource({});
                ds.setReadOnly(true);
                ds.setTable(QStringLiteral("STOK_HAREKET"));
                ds.setWhere(s.metin);
                ds.setOrderBy(QStringLiteral("TARIH, BELGENO"));
                ds.setWindow(kWindow);
                s.bagla(ds);
                ds.open();
            }, 0);
        }
    }
    {
        const auto k = stock::GenelStokHareketKriteri::varsayilan(today);
        ok &= figure(d, "general list: totals, every kind", {bareMovementTotals(everyKind), {}},
                     [&] { (void)stock::GenelStokHareket::toplamlar(d, k); }, 1.5);
        // The same against a bare sum that reads the table in its natural
        // order too (the kinds kept off their index).
        ok &= figure(d, "general list: totals, bare read naturally",
                     {bareMovementTotals(QString(everyKind).replace(QStringLiteral("H.ISLEMTURU IN"),
                                                                    QStringLiteral("H.ISLEMTURU + 0 IN"))),
                      {}},
                     [&] { (void)stock::GenelStokHareket::toplamlar(d, k); }, 1.5);
        if (qEnvironmentVariableIsSet("DARVO_BENCH_BEFORE")) {
            // The totals as they were summed before: each direction's three
            // price parts apart, the kinds on their index.
            QStringList sutunlar{QStringLiteral("COUNT(*)"), QStringLiteral("SUM(H.MIKTAR)")};
            for (const char* yon : {"<>", "="})
                for (const char* parca : {"CAST(TRUNC(H.FIYAT) AS BIGINT)",
                                          "(CAST((H.FIYAT - TRUNC(H.FIYAT)) * 1000000 AS BIGINT) / 1000)",
                                          "MOD(CAST((H.FIYAT - TRUNC(H.FIYAT)) * 1000000 AS BIGINT), 1000)"})
                    sutunlar << QStringLiteral("SUM(IIF(H.TIPI %1 2, H.MIKTAR * %2, NULL))")
                                    .arg(QLatin1String(yon), QLatin1String(parca));
            const Bare eski{QStringLiteral("SELECT ") + sutunlar.join(QStringLiteral(", "))
                                + QStringLiteral(" FROM STOK_HAREKET H WHERE ") + everyKind,
                            {}};
            figure(d, "  before: totals", {bareMovementTotals(everyKind), {}}, [&] { readAll(d, eski); }, 0);
        }
        auto bir = k;
        bir.kodBas = bir.kodBit = stok;
        ok &= figure(d, "general list: totals, one stock",
                     {bareMovementTotals(QStringLiteral("H.STOKKODU = ? AND ") + everyKind), {stok}},
                     [&] { (void)stock::GenelStokHareket::toplamlar(d, bir); }, 1.5);
    }
    return ok;
}

bool stockList(const QSqlDatabase& d)
{
    bool ok = true;
    // The grid's columns with the names it shows (shelf, unit, currency,
    // VAT rate), as a hand-written list would join them.
    const QString columns = QStringLiteral(
        "s.MIKTAR, s.STOKAD, s.KDV, s.SATISFIYATI1, s.STOKKODU, s.KDVDAHIL, s.ZORUNLUMIKTAR, s.MINMIKTAR, s.BIRIM, "
        "s.PARABIRIMI, s.SATISISKONTOSU, s.ALISISKONTOSU, s.ALISFIYATI, s.MALIYETORT, s.TL_ALISFIYATI, r.ACIKLAMA, "
        "b.BIRIMADI, p.KURADI, kt.KDVORAN FROM STOK s LEFT JOIN STOK_RAF r ON r.INDEXNO = s.RAFNO "
        "LEFT JOIN STOK_BIRIMLER b ON b.BIRIMKODU = s.BIRIM LEFT JOIN KUR_BASLIK p ON p.KURNO = s.PARABIRIMI "
        "LEFT JOIN KDVTIPLERI kt ON kt.KDVGRUP = s.KDV");
    stock::StokListeKriteri k;
    stock::StokListesi liste(d);
    ok &= figure(d, "stock list: first window",
                 {QStringLiteral("SELECT FIRST %1 ").arg(kWindow) + columns
                      + QStringLiteral(" WHERE s.AKTIF = 1 ORDER BY s.STOKKODU"),
                  {}},
                 [&] { liste.ara(k); }, 2.0);
    ok &= figure(d, "stock list: totals",
                 {QStringLiteral("SELECT COUNT(*), SUM(s.MIKTAR), SUM(s.MIKTAR * s.MALIYETORT), "
                                 "SUM(s.MIKTAR * COALESCE(s.TL_ALISFIYATI, s.ALISFIYATI)), "
                                 "SUM(s.MIKTAR * s.SATISFIYATI1) FROM STOK s WHERE s.AKTIF = 1"),
                  {}},
                 [&] { (void)liste.toplamlar(); }, 1.5);
    auto depolu = k;
    depolu.depo = 1;
    liste.ara(depolu);
    ok &= figure(d, "stock list: totals, one warehouse",
                 {QStringLiteral("SELECT COUNT(*), SUM(d.MIKTAR), SUM(d.MIKTAR * s.SATISFIYATI1), "
                                 "SUM(d.MIKTAR * s.ALISFIYATI) FROM STOK s JOIN STOK_DEPO_TOPLAM d "
                                 "ON d.STOKKODU = s.STOKKODU WHERE d.DEPONO = 1 AND s.AKTIF = 1"),
                  {}},
                 [&] { (void)liste.toplamlar(); }, 1.5);
    return ok;
}

bool cashList(const QSqlDatabase& d)
{
    bool ok = true;
    treasury::KasaGenelHareketFiltresi f;
    f.isaretliKutular = treasury::KasaGenelHareket::hepsi();
    Dataset ds(d);
    ok &= figure(d, "cash general list: first window",
                 {QStringLiteral("SELECT FIRST %1 H.KASAKODU, K.KASAADI, H.TARIHSAAT, H.ISLEMKODU, H.TIPI, H.DOSYANO, "
                                 "H.ACIKLAMA, H.ILGILI, H.BORC, H.ALACAK, H.S_MERKEZI, M.ACIKLAMA, H.INDEXNO "
                                 "FROM KASA_HAREKET H LEFT JOIN KASA K ON K.KASAKODU = H.KASAKODU "
                                 "LEFT JOIN SORUMLULUK_MERKEZI M ON M.INDEXNO = H.S_MERKEZI "
                                 "ORDER BY H.TARIHSAAT DESC, H.INDEXNO DESC")
                      .arg(kWindow),
                  {}},
                 [&] { treasury::KasaGenelHareket::listele(ds, f); }, 2.0);
    ok &= figure(d, "cash general list: totals",
                 {QStringLiteral("SELECT COUNT(*), SUM(H.BORC), SUM(H.ALACAK) FROM KASA_HAREKET H"), {}},
                 [&] { (void)treasury::KasaGenelHareket::toplamlar(d, f); }, 1.5);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Firm firm;
    const QSqlDatabase d = firm.db();
    bool ok = generalList(d);
    ok &= stockList(d);
    ok &= cashList(d);
    return ok ? 0 : 1;
}
