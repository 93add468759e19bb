// The invoiced-stock inventory ("Fatura Kriter 1", kind 2) over 5,000
// stocks (DARVO_BENCH_STOCKS) and 100,000 invoice lines
// (DARVO_BENCH_INVOICE_LINES), ten lines an invoice, purchases and sales in
// turn, one invoice an hour: the report's run (TEMP emptied, one grouped
// INSERT ... SELECT, the rows read back with the stock names) against the
// bare grouped query a hand-written program would read (bought and sold per
// stock, nothing written).
//
// Figures: every stock without criteria, and one month's invoices.

#include "BenchSupport.h"

#include "db/Connection.h"
#include "invoices/FaturaRaporlari.h"

#include <QCoreApplication>
#include <QElapsedTimer>

using namespace darvo;
using namespace darvo::bench;

namespace {

const int kStocks = envOr("DARVO_BENCH_STOCKS", 5000);
const int kLines = envOr("DARVO_BENCH_INVOICE_LINES", 100000);
const QDateTime kStart(QDate(2025, 1, 1), QTime(8, 0));

// Invoices of ten lines, written as the triggers leave them, with the
// triggers off: the report reads the lines' stock, unit and quantity and the
// header's type and date.
const char* const kFill = R"(
CREATE PROCEDURE BENCH_FATURA_SATIRLARI (STOKLAR INTEGER, SATIRLAR INTEGER, BASLANGIC TIMESTAMP)
AS
  DECLARE I INTEGER = 0;
  DECLARE F BIGINT;
BEGIN
  WHILE (I < STOKLAR) DO
  BEGIN
    INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, MALIYETORT)
    VALUES ('S' || LPAD(:I, 5, '0'), 'Stok ' || :I, 0, 4, 1 + MOD(:I, 50));
    I = I + 1;
  END
  I = 0;
  WHILE (I < SATIRLAR) DO
  BEGIN
    IF (MOD(I, 10) = 0) THEN
    BEGIN
      F = NEXT VALUE FOR FATURA;
      INSERT INTO FATURA (INDEXNO, TIP, CARIKOD, TARIH, FATNOSOL, FATNOSAG, FATNO)
      VALUES (:F, 1 + MOD(:I / 10, 2), 'C01', DATEADD(:I / 10 HOUR TO :BASLANGIC), 'B', :I / 10 + 1,
              'B' || (:I / 10 + 1));
    END
    INSERT INTO FATURA_HAREKET (INDEXNO, LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, DEPONO, PARABIRIMI)
    VALUES (NEXT VALUE FOR FATURAHAREKET, :F, 'S' || LPAD(MOD(:I * 7, :STOKLAR), 5, '0'), 0, 1 + MOD(:I, 5), 10, 0, 0);
    I = I + 1;
  END
END)";

struct Firm : BenchFirm {
    Firm() : BenchFirm(QStringLiteral("bench-invoice-reports"))
    {
        QElapsedTimer t;
        t.start();
        QSqlDatabase d = db();
        run(d, QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('C01', 'Müşteri')"));
        ddl(d, QString::fromLatin1(kFill));
        const QStringList tablolar{QStringLiteral("STOK"), QStringLiteral("FATURA"), QStringLiteral("FATURA_HAREKET")};
        setTriggers(d, tablolar, false);
        run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_FATURA_SATIRLARI (?, ?, ?)"), {kStocks, kLines, kStart});
        setTriggers(d, tablolar, true);
        renewStatistics(d);
        std::fprintf(stderr, "firm built in %.1f s: %d stocks, %d invoice lines\n", double(t.elapsed()) / 1000.0,
                     kStocks, kLines);
    }
};

const QString kBare = QStringLiteral(
    "SELECT S.STOKKODU, S.STOKAD, SUM(IIF(F.TIP = 1, H.MIKTAR, 0)), SUM(IIF(F.TIP = 2, H.MIKTAR, 0)), S.MALIYETORT "
    "FROM STOK S LEFT JOIN FATURA_HAREKET H ON H.STOKKODU = S.STOKKODU "
    "LEFT JOIN FATURA F ON F.INDEXNO = H.LINEINDEX%1 GROUP BY S.STOKKODU, S.STOKAD, S.MALIYETORT ORDER BY S.STOKKODU");

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Firm firm;
    const QSqlDatabase d = firm.db();
    bool ok = true;

    const auto figure = [&](const char* ad, const report::Criteria& k, const QString& bareSql,
                            const QVariantList& bareValues) {
        int bareRows = 0, rows = 0;
        const Paired p = paired(
            d, 5, [&] { bareRows = readAll(d, bareSql, bareValues); },
            [&] {
                invoices::faturaliStokEnvanteriniYaz(d, k);
                rows = readAll(d, invoices::envanterSatirlariSql());
            });
        if (rows != bareRows) {
            std::fprintf(stderr, "%s: %d rows printed, %d in the bare query\n", ad, rows, bareRows);
            ok = false;
        }
        ok = bench::report(ad, p) && ok;
    };

    figure("inventory, every stock", {}, kBare.arg(QString()), {});
    const QDate bas(2025, 3, 1);
    const QDate bit(2025, 3, 31);
    report::Criteria ay;
    ay.set(QStringLiteral("tarih"), true);
    ay.set(QStringLiteral("tarih.from"), bas);
    ay.set(QStringLiteral("tarih.to"), bit);
    figure("inventory, one month", ay,
           kBare.arg(QStringLiteral(" AND F.TARIH >= ? AND F.TARIH < ?")),
           {QDateTime(bas, QTime(0, 0)), QDateTime(bit.addDays(1), QTime(0, 0))});
    return ok ? 0 : 1;
}
