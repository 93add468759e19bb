// Orders kept by the firm database, as the order forms and the delivering
// documents write them: rows by bound INSERTs, everything else by triggers.
//
// A 100-line sales order (header and lines in one transaction), written at
// once as a carry or a copy writes it (the order's totals follow once, at
// the end) and typed line by line as the order window saves it (each line
// moves the totals as it is saved), against the same rows written into bare
// copies of the two tables with their keys, indexes and foreign keys and no
// triggers: the header with its totals and the 100 lines with their amounts
// for the first; for the second also the header's totals moved after each
// line, as a program showing them at once would. Both before the 100,000
// orders and their 100,000 lines are written, and after.
//
// A delivering invoice line: the same invoice line written without an order
// line, naming an order line with 10 earlier deliveries, and naming one with
// 10,000 (DARVO_BENCH_ORDER_DELIVERIES). A delivery's cost must not depend on
// the deliveries before it: what a line counted is read by its key and the
// newest delivery by an index, nothing is summed.
//
// The sales order list over 100,000 orders (DARVO_BENCH_ORDERS, half of them
// sales orders) of 50 customers: its first 200 rows, newest first (TARIH
// DESC, SIPARISNO DESC) with the customer's name, against the bare query
// (the table's first 200 rows by its key); and the count and total of the
// same condition against the same statement planned to read the table whole.
//
// Each figure is a paired run (BenchSupport.h): medians in ms and in page
// fetches, and their ratios.

#include "BenchSupport.h"
#include "OrderBenchFirm.h"

#include "db/Connection.h"
#include "document/LineBatch.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>

using namespace darvo;
using namespace darvo::bench;

namespace {

const int kDeliveries = envOr("DARVO_BENCH_ORDER_DELIVERIES", 10000);
const int kOrders = envOr("DARVO_BENCH_ORDERS", 100000);
constexpr int kLines = 100;
constexpr int kOrderRounds = 30;
constexpr int kLineRounds = 200;
constexpr int kListRounds = 40;

const QDateTime kStart(QDate(2025, 11, 1), QTime(8, 0));
const QDateTime kToday(QDate(2026, 3, 2), QTime(0, 0));

// Earlier deliveries of an order line, as SIPARIS_TESLIM_ISLE leaves them
// (one row per delivering line, ONAY their sum), written straight.
const char* const kDeliveriesFill = R"(
CREATE PROCEDURE BENCH_TESLIMLER (SIP BIGINT, ADET INTEGER, ILK BIGINT, BASLANGIC TIMESTAMP)
AS
  DECLARE I INTEGER = 0;
BEGIN
  WHILE (I < ADET) DO
  BEGIN
    INSERT INTO SIPARIS_TESLIM_HAREKET (BELGE_TURU, SATIR, BELGE, SIP_NO, MIKTAR, TARIH, BELGENO)
    VALUES (2, :ILK + :I, :ILK + :I, :SIP, 1, DATEADD(:I MINUTE TO :BASLANGIC), 'G' || :I);
    I = I + 1;
  END
END)";

// A line of each order without lines, of the 100 stocks in turn, its
// amounts filled in as the line trigger leaves them (triggers off).
const char* const kOrderLinesHistory = R"(
CREATE PROCEDURE BENCH_SIPARIS_GECMISI
AS
  DECLARE I INTEGER = 0;
  DECLARE SIP BIGINT;
  DECLARE A NUMERIC(18, 2);
BEGIN
  FOR SELECT H.INDEXNO FROM SIPARIS_FIS H
       WHERE NOT EXISTS (SELECT 1 FROM SIPARIS_FIS_HAREKET L WHERE L.LINEINDEX = H.INDEXNO) INTO :SIP DO
  BEGIN
    A = 10 + MOD(I, 90);
    INSERT INTO SIPARIS_FIS_HAREKET (INDEXNO, LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, PARAKUR, DEPONO, KDV,
                                     ARATOPLAM, NETFIYAT, TOPLAMTUTAR, KDVMATRAHI, KDVTUTARI, GENELTOPLAM, ACIK)
    VALUES (NEXT VALUE FOR GEN_SIPARIS_FIS_HAREKET, :SIP, 'S' || LPAD(MOD(:I, 100) + 1, 3, '0'), 0, 1, :A, 1, 0,
            18, :A, :A, :A, :A, ROUND(:A * 0.18, 2), :A + ROUND(:A * 0.18, 2), 1);
    I = I + 1;
  END
END)";

struct Firm : bench::BenchFirm {
    qint64 fewLine = 0;
    qint64 manyLine = 0;
    qint64 invoice = 0;

    Firm() : BenchFirm(QStringLiteral("bench-orders"))
    {
        QElapsedTimer t;
        t.start();
        QSqlDatabase d = db();
        run(d, QStringLiteral("INSERT INTO KDVTIPLERI (KDVGRUP, KDVORAN) VALUES (9, 18)"));
        for (int i = 0; i < 50; ++i)
            run(d, QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES (?, ?)"),
                {QStringLiteral("C%1").arg(i), QStringLiteral("Müşteri %1").arg(i)});
        for (int i = 1; i <= kLines; ++i)
            run(d, QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV) VALUES (?, ?, 0, 9)"),
                {QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Stok %1").arg(i)});

        // Two order lines of S001, one with 10 deliveries and one with many.
        QSqlQuery order(d);
        must(order, order.prepare(QStringLiteral("INSERT INTO SIPARIS_FIS (TIP, CARIKOD, TARIH, SIPNOSOL, SIPNOSAG) "
                                                 "VALUES (2, 'C0', ?, 'T', 1) RETURNING INDEXNO")));
        order.addBindValue(kToday);
        must(order, order.exec());
        must(order, order.next());
        const qint64 key = order.value(0).toLongLong();
        auto orderLine = [&] {
            QSqlQuery l(d);
            must(l, l.prepare(QStringLiteral("INSERT INTO SIPARIS_FIS_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT) "
                                             "VALUES (?, 'S001', 0, 1000000, 10) RETURNING INDEXNO")));
            l.addBindValue(key);
            must(l, l.exec());
            must(l, l.next());
            return l.value(0).toLongLong();
        };
        fewLine = orderLine();
        manyLine = orderLine();
        ddl(d, QString::fromLatin1(kDeliveriesFill));
        run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_TESLIMLER (?, 10, 1000000000, ?)"), {fewLine, kStart});
        run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_TESLIMLER (?, ?, 2000000000, ?)"), {manyLine, kDeliveries, kStart});
        setTriggers(d, {QStringLiteral("SIPARIS_FIS_HAREKET")}, false);
        run(d, QStringLiteral("UPDATE SIPARIS_FIS_HAREKET SET ONAY = 10 WHERE INDEXNO = ?"), {fewLine});
        run(d, QStringLiteral("UPDATE SIPARIS_FIS_HAREKET SET ONAY = ? WHERE INDEXNO = ?"), {kDeliveries, manyLine});
        setTriggers(d, {QStringLiteral("SIPARIS_FIS_HAREKET")}, true);

        QSqlQuery inv(d);
        must(inv, inv.prepare(QStringLiteral("INSERT INTO FATURA (TIP, CARIKOD, TARIH, FATNOSOL, FATNOSAG, ODEMETARIHI) "
                                             "VALUES (2, 'C0', ?, 'B', 1, ?) RETURNING INDEXNO")));
        inv.addBindValue(kToday);
        inv.addBindValue(kToday);
        must(inv, inv.exec());
        must(inv, inv.next());
        invoice = inv.value(0).toLongLong();

        ddl(d, QString::fromLatin1(orderfirm::kOrdersFill));

        bareCopies(d, kCopies);
        refillCopies(d, kCopies);
        ddl(d, QStringLiteral("CREATE GENERATOR GEN_HAM"));
        // Clear of the keys the copies take over from the tables.
        ddl(d, QStringLiteral("SET GENERATOR GEN_HAM TO 1000000000"));
        ddl(d, QString::fromLatin1(kOrderLinesHistory));
        renewStatistics(d);
        std::fprintf(stderr, "firm built in %.1f s: an order line with %d deliveries\n", double(t.elapsed()) / 1000.0,
                     kDeliveries);
    }

    // The order history: kOrders orders (half of them sales) and as many
    // lines over the 100 stocks, in the tables and in their copies.
    void history()
    {
        QSqlDatabase d = db();
        setTriggers(d, {QStringLiteral("SIPARIS_FIS"), QStringLiteral("SIPARIS_FIS_HAREKET")}, false);
        run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_SIPARISLER (?, ?)"), {kOrders, kStart});
        run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_SIPARIS_GECMISI"));
        setTriggers(d, {QStringLiteral("SIPARIS_FIS"), QStringLiteral("SIPARIS_FIS_HAREKET")}, true);
        refillCopies(d, kCopies);
        renewStatistics(d);
    }

    static inline const std::vector<std::pair<QString, QString>> kCopies{
        {QStringLiteral("SIPARIS_FIS"), QStringLiteral("HAM_SIPARIS")},
        {QStringLiteral("SIPARIS_FIS_HAREKET"), QStringLiteral("HAM_SIPARIS_HAREKET")}};
};

int nextNumber()
{
    static int n = 1000;
    return ++n;
}

// The values of the lines of the 100-line order: stock, quantity, price, discount.
QVariantList lineValues(qint64 key, int i)
{
    return {key, QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("%1").arg(1 + i % 7),
            QStringLiteral("%1.75").arg(10 + i), QStringLiteral("%1").arg(i % 3 * 5)};
}

// A 100-line sales order in one transaction through the order tables:
// written at once (the totals once, at the end) or line by line.
void order100(QSqlDatabase d, bool atOnce)
{
    QSqlQuery header(d);
    must(header, header.prepare(QStringLiteral("INSERT INTO SIPARIS_FIS (TIP, CARIKOD, TARIH, SIPNOSOL, SIPNOSAG) "
                                               "VALUES (2, 'C1', ?, 'Y', ?) RETURNING INDEXNO")));
    QSqlQuery line(d);
    must(line, line.prepare(QStringLiteral("INSERT INTO SIPARIS_FIS_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, "
                                           "FIYAT, ISK1, ISK2, DEPONO, PARABIRIMI) VALUES (?, ?, 0, ?, ?, ?, 0, 0, 0)")));
    d.transaction();
    header.addBindValue(kToday);
    header.addBindValue(nextNumber());
    must(header, header.exec());
    must(header, header.next());
    const qint64 key = header.value(0).toLongLong();
    const auto lines = [&] {
        for (int i = 1; i <= kLines; ++i) {
            const QVariantList v = lineValues(key, i);
            for (int c = 0; c < v.size(); ++c)
                line.bindValue(c, v[c]);
            must(line, line.exec());
        }
        return true;
    };
    if (atOnce)
        writeLinesAtOnce(d, BatchHeader::Order, key, lines);
    else
        lines();
    d.commit();
}

// The rows of one such order as the database keeps them (every column but
// the keys), read from an order written by the program, for the raw side.
struct StoredOrder {
    QStringList headerColumns;
    QVariantList header;
    QStringList lineColumns;
    std::vector<QVariantList> lines;
    QStringList totals; // the header's columns the lines move
};

QVariantList rowOf(QSqlQuery& q, const QStringList& columns)
{
    QVariantList v;
    for (const QString& c : columns)
        v << q.value(c);
    return v;
}

QStringList columnsOf(const QSqlDatabase& d, const QString& table, const QStringList& skip)
{
    QSqlQuery q(d);
    must(q, q.exec(QStringLiteral("SELECT FIRST 0 * FROM %1").arg(table)));
    QStringList c;
    for (int i = 0; i < q.record().count(); ++i)
        if (!skip.contains(q.record().fieldName(i)))
            c << q.record().fieldName(i);
    return c;
}

StoredOrder storedOrder(const QSqlDatabase& d)
{
    order100(d, true);
    StoredOrder o;
    o.headerColumns = columnsOf(d, QStringLiteral("SIPARIS_FIS"), {QStringLiteral("INDEXNO"), QStringLiteral("SIPNOSAG")});
    o.lineColumns = columnsOf(d, QStringLiteral("SIPARIS_FIS_HAREKET"), {QStringLiteral("INDEXNO"), QStringLiteral("LINEINDEX")});
    QSqlQuery h(d);
    must(h, h.exec(QStringLiteral("SELECT FIRST 1 * FROM SIPARIS_FIS ORDER BY INDEXNO DESC")));
    must(h, h.next());
    o.header = rowOf(h, o.headerColumns);
    QSqlQuery l(d);
    must(l, l.prepare(QStringLiteral("SELECT * FROM SIPARIS_FIS_HAREKET WHERE LINEINDEX = ? ORDER BY INDEXNO")));
    l.addBindValue(h.value(QStringLiteral("INDEXNO")));
    must(l, l.exec());
    while (l.next())
        o.lines.push_back(rowOf(l, o.lineColumns));
    o.totals = QStringList{QStringLiteral("ARATOPLAM"), QStringLiteral("ISK1TOP"), QStringLiteral("ISK2TOP"),
                           QStringLiteral("ISKTOPLAM"), QStringLiteral("MASRAFTUTARI"), QStringLiteral("TOPLAMTUTAR"),
                           QStringLiteral("KDVMATRAHI"), QStringLiteral("KDVTUTARI"), QStringLiteral("GENELTOPLAM"),
                           QStringLiteral("DOVIZ_GENELTOPLAM"), QStringLiteral("ACIK_SATIR")};
    return o;
}

// The same rows into the bare copies, in one transaction; `perLine` moves
// the header's totals after each line, as a program showing them at once.
void rawOrder100(QSqlDatabase d, const StoredOrder& o, bool perLine)
{
    QSqlQuery header(d);
    must(header, header.prepare(QStringLiteral("INSERT INTO HAM_SIPARIS (INDEXNO, SIPNOSAG, %1) VALUES "
                                               "(NEXT VALUE FOR GEN_HAM, ?%2) RETURNING INDEXNO")
                                    .arg(o.headerColumns.join(QStringLiteral(", ")),
                                         QStringLiteral(", ?").repeated(o.headerColumns.size()))));
    QSqlQuery line(d);
    must(line, line.prepare(QStringLiteral("INSERT INTO HAM_SIPARIS_HAREKET (INDEXNO, LINEINDEX, %1) VALUES "
                                           "(NEXT VALUE FOR GEN_HAM, ?%2)")
                                .arg(o.lineColumns.join(QStringLiteral(", ")),
                                     QStringLiteral(", ?").repeated(o.lineColumns.size()))));
    QStringList sets;
    for (const QString& t : o.totals)
        sets << t + QStringLiteral(" = ") + t + QStringLiteral(" + ?");
    QSqlQuery move(d);
    must(move, move.prepare(QStringLiteral("UPDATE HAM_SIPARIS SET %1 WHERE INDEXNO = ?").arg(sets.join(QStringLiteral(", ")))));
    d.transaction();
    header.addBindValue(nextNumber());
    for (const QVariant& v : o.header)
        header.addBindValue(v);
    must(header, header.exec());
    must(header, header.next());
    const qint64 key = header.value(0).toLongLong();
    for (const QVariantList& l : o.lines) {
        line.bindValue(0, key);
        for (int c = 0; c < l.size(); ++c)
            line.bindValue(c + 1, l[c]);
        must(line, line.exec());
        if (perLine) {
            for (int c = 0; c < o.totals.size(); ++c)
                move.bindValue(c, 1);
            move.bindValue(o.totals.size(), key);
            must(move, move.exec());
        }
    }
    d.commit();
}

// One invoice line of S001, delivering `sip` (none when invalid).
void invoiceLine(const QSqlDatabase& d, qint64 invoice, const QVariant& sip)
{
    run(d, QStringLiteral("INSERT INTO FATURA_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, DEPONO, PARABIRIMI, "
                          "SIP_NO) VALUES (?, 'S001', 0, 1, 10, 0, 0, ?)"),
        {invoice, sip});
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Firm firm;
    QSqlDatabase d = firm.db();

    std::printf("\nmedians of paired rounds\n");
    const StoredOrder stored = storedOrder(d);
    const auto postings = [&](const char* history) {
        bool ok = bench::report(qPrintable(QStringLiteral("100-line order at once / raw rows, %1").arg(QLatin1String(history))),
                                paired(d, kOrderRounds, [&] { rawOrder100(d, stored, false); },
                                       [&] { order100(d, true); }),
                                2.0);
        ok = bench::report(qPrintable(QStringLiteral("100-line order typed / raw rows, %1").arg(QLatin1String(history))),
                           paired(d, kOrderRounds, [&] { rawOrder100(d, stored, true); }, [&] { order100(d, false); }),
                           2.0)
             && ok;
        return ok;
    };
    bool ok = postings("no history");
    firm.history();
    ok = postings("100,000 orders") && ok;

    bench::report("invoice line delivering (10 earlier) / plain",
           paired(d, kLineRounds, [&] { invoiceLine(d, firm.invoice, QVariant()); },
                  [&] { invoiceLine(d, firm.invoice, firm.fewLine); }));
    bench::report(qPrintable(QStringLiteral("invoice line delivering (%1 earlier) / (10)").arg(kDeliveries)),
           paired(d, kLineRounds, [&] { invoiceLine(d, firm.invoice, firm.fewLine); },
                  [&] { invoiceLine(d, firm.invoice, firm.manyLine); }));

    // The sales list as its "Listele" reads it: the first page, then the totals.
    const QString page = QStringLiteral(
        "SELECT FIRST 200 S.INDEXNO, S.SIPARISNO, S.TARIH, S.CARIKOD, C.ADISOYADI, S.OZELKOD, S.GENELTOPLAM, "
        "S.DOVIZ_GENELTOPLAM, S.KABUL, S.DURUM FROM SIPARIS_FIS S LEFT JOIN CARI_BASLIK C ON C.CARIKOD = S.CARIKOD "
        "WHERE S.TIP = ? ORDER BY S.TIP DESC, S.TARIH DESC, S.SIPARISNO DESC, S.INDEXNO DESC");
    const QString totals = QStringLiteral("SELECT COUNT(*), SUM(S.GENELTOPLAM) FROM SIPARIS_FIS S WHERE S.TIP = ?");
    const QString barePage = QStringLiteral("SELECT FIRST 200 INDEXNO, SIPARISNO, TARIH, CARIKOD, OZELKOD, GENELTOPLAM, "
                                            "DOVIZ_GENELTOPLAM, KABUL, DURUM FROM SIPARIS_FIS ORDER BY INDEXNO");
    // The same count and total read through the whole table, as without an index.
    const QString bareTotals = totals + QStringLiteral(" PLAN (S NATURAL)");
    int listed = 0;
    bench::report(qPrintable(QStringLiteral("sales list page of %1 orders / bare 200").arg(kOrders)),
           paired(d, kListRounds, [&] { readAll(d, barePage); }, [&] { listed = readAll(d, page, {2}); }));
    bench::report("sales list count and total / read whole",
           paired(d, kListRounds, [&] { readAll(d, bareTotals, {2}); }, [&] { readAll(d, totals, {2}); }));
    std::printf("rows listed %d\n", listed);
    return ok ? 0 : 1;
}
