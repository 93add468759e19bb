// Orders kept by the firm database, as the order forms and the delivering
// documents write them: rows by bound INSERTs, everything else by triggers.
//
// A 100-line sales order (header and lines in one transaction) against the
// same rows inserted into bare copies of the two tables without triggers.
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
        setTriggers(d, {QStringLiteral("SIPARIS_FIS")}, false);
        run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_SIPARISLER (?, ?)"), {kOrders, kStart});
        setTriggers(d, {QStringLiteral("SIPARIS_FIS")}, true);

        // Bare copies of the order tables: the same columns a form writes, no triggers.
        ddl(d, QStringLiteral("CREATE TABLE HAM_SIPARIS (INDEXNO BIGINT NOT NULL PRIMARY KEY, TIP SMALLINT, "
                              "CARIKOD VARCHAR(17), TARIH TIMESTAMP, SIPNOSOL VARCHAR(3), SIPNOSAG BIGINT)"));
        ddl(d, QStringLiteral("CREATE TABLE HAM_SIPARIS_HAREKET (INDEXNO BIGINT NOT NULL PRIMARY KEY, LINEINDEX BIGINT, "
                              "STOKKODU VARCHAR(30), BIRIM SMALLINT, MIKTAR NUMERIC(18, 4), FIYAT NUMERIC(18, 6), "
                              "ISK1 NUMERIC(9, 4), ISK2 NUMERIC(9, 4), DEPONO SMALLINT, PARABIRIMI SMALLINT)"));
        ddl(d, QStringLiteral("CREATE GENERATOR GEN_HAM"));
        renewStatistics(d);
        std::fprintf(stderr, "firm built in %.1f s: %d orders, an order line with %d deliveries\n",
                     double(t.elapsed()) / 1000.0, kOrders, kDeliveries);
    }
};

int nextNumber()
{
    static int n = 1000;
    return ++n;
}

// A 100-line sales order in one transaction, into the order tables or their bare copies.
void order100(QSqlDatabase d, bool bare)
{
    QSqlQuery header(d);
    must(header, header.prepare(bare ? QStringLiteral("INSERT INTO HAM_SIPARIS (INDEXNO, TIP, CARIKOD, TARIH, SIPNOSOL, "
                                                      "SIPNOSAG) VALUES (NEXT VALUE FOR GEN_HAM, 2, 'C1', ?, 'Y', ?) "
                                                      "RETURNING INDEXNO")
                                     : QStringLiteral("INSERT INTO SIPARIS_FIS (TIP, CARIKOD, TARIH, SIPNOSOL, SIPNOSAG) "
                                                      "VALUES (2, 'C1', ?, 'Y', ?) RETURNING INDEXNO")));
    QSqlQuery line(d);
    must(line, line.prepare(bare ? QStringLiteral("INSERT INTO HAM_SIPARIS_HAREKET (INDEXNO, LINEINDEX, STOKKODU, BIRIM, "
                                                  "MIKTAR, FIYAT, ISK1, ISK2, DEPONO, PARABIRIMI) "
                                                  "VALUES (NEXT VALUE FOR GEN_HAM, ?, ?, 0, ?, ?, ?, 0, 0, 0)")
                                 : QStringLiteral("INSERT INTO SIPARIS_FIS_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, "
                                                  "FIYAT, ISK1, ISK2, DEPONO, PARABIRIMI) VALUES (?, ?, 0, ?, ?, ?, 0, 0, 0)")));
    d.transaction();
    header.addBindValue(kToday);
    header.addBindValue(nextNumber());
    must(header, header.exec());
    must(header, header.next());
    const qint64 key = header.value(0).toLongLong();
    for (int i = 1; i <= kLines; ++i) {
        line.bindValue(0, key);
        line.bindValue(1, QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0')));
        line.bindValue(2, QStringLiteral("%1").arg(1 + i % 7));
        line.bindValue(3, QStringLiteral("%1.75").arg(10 + i));
        line.bindValue(4, QStringLiteral("%1").arg(i % 3 * 5));
        must(line, line.exec());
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
    bench::report("100-line sales order / raw rows",
           paired(d, kOrderRounds, [&] { order100(d, true); }, [&] { order100(d, false); }));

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
    return 0;
}
