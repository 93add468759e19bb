// The list of card items waiting at one bank account (the card settlement
// slips' picker) in a firm of 100,000 card receipts over ten POS accounts,
// seven in ten of them already settled. Each figure runs the picker's list,
// every row read, in turns with the bare query a hand-written program would
// send for the same rows:
//   - the account's whole pending list;
//   - the list under a one-month due-date range (the picker opens with one).
//
// The fill writes the items with one procedure, one transaction per batch.
// DARVO_BENCH_CARD_ITEMS makes smaller runs; DARVO_BENCH_ROUNDS sets the
// rounds of each figure. The program returns 1 when a figure is over its
// goal.

#include "BenchSupport.h"

#include "db/Dataset.h"
#include "treasury/BekleyenVisalar.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

using namespace darvo;
using bench::readAll;
using treasury::BekleyenFiltresi;
using treasury::BekleyenVisalar;
using treasury::VisaTuru;

namespace {

const int kItems = bench::envOr("DARVO_BENCH_CARD_ITEMS", 100000);
const int kRounds = bench::envOr("DARVO_BENCH_ROUNDS", 9);
constexpr int kBatch = 10000;
const QString kCode = QStringLiteral("POS01");

// Items of ten accounts in turn, a day's due dates apart by the hundred,
// three in ten pending.
const char* const kFillProcedure = R"(
CREATE PROCEDURE BENCH_KART_KALEMLERI (ILK INTEGER, SON INTEGER, BASLANGIC DATE)
AS
  DECLARE I INTEGER;
BEGIN
  I = ILK;
  WHILE (I < SON) DO
  BEGIN
    INSERT INTO BANKA_VISA (BANKAKODU, DURUMU, CARI, ACIKLAMA, TARIHI, VADE, TUTAR, KOMISYON)
    VALUES ('POS' || LPAD(MOD(:I, 10) + 1, 2, '0'), IIF(MOD(:I / 10, 10) < 3, 0, 1), 'C' || MOD(:I, 50),
            'Kart ' || :I, DATEADD(:I / 100 DAY TO :BASLANGIC), DATEADD(:I / 100 + 30 DAY TO :BASLANGIC),
            10 + MOD(:I, 900) + MOD(:I, 100) / 100.00, MOD(:I, 4) * 0.5);
    I = I + 1;
  END
END)";

struct Firm : bench::BenchFirm {
    Firm() : BenchFirm(QStringLiteral("bench-pending-cards")) { fill(); }

    void fill()
    {
        QSqlDatabase d = db();
        QElapsedTimer t;
        t.start();
        bench::ddl(d, QString::fromLatin1(kFillProcedure));
        for (int i = 1; i <= 10; ++i)
            bench::run(d, QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI, VISA) VALUES (?, 'Banka', 1)"),
                       {QStringLiteral("POS%1").arg(i, 2, 10, QLatin1Char('0'))});
        for (int i = 0; i < kItems; i += kBatch) {
            d.transaction();
            bench::run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_KART_KALEMLERI (?, ?, ?)"),
                       {i, std::min(kItems, i + kBatch), QDate(2024, 1, 1)});
            d.commit();
        }
        bench::renewStatistics(d);
        std::printf("filled %d card items over ten accounts in %.0f ms\n", kItems, double(t.nsecsElapsed()) / 1e6);
        std::fflush(stdout);
    }
};

// The picker's list read to its last row, every value of each.
int readList(BekleyenVisalar& b, const BekleyenFiltresi& f)
{
    b.listele(f);
    Dataset& l = b.liste();
    l.last();
    const int columns = l.fieldCount();
    for (int r = 0; r < l.recordCount(); ++r)
        for (int c = 0; c < columns; ++c)
            (void)l.valueAt(r, c);
    return l.recordCount();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Firm firm;
    QSqlDatabase d = firm.db();
    BekleyenVisalar b(d, VisaTuru::Tahsil);
    bool ok = true;

    BekleyenFiltresi hepsi;
    hepsi.bankaKodu = kCode;
    const QString bare = QStringLiteral("SELECT * FROM BANKA_VISA WHERE BANKAKODU = ? AND DURUMU = 0 ORDER BY VADE");
    const int rows = readList(b, hepsi);
    const int bareRows = readAll(d, bare, {kCode});
    std::printf("pending of %s: %d rows (bare %d)\n", qPrintable(kCode), rows, bareRows);
    if (rows != bareRows)
        ok = false;
    ok &= bench::report("whole pending list of one account",
                        bench::paired(d, kRounds, [&] { readAll(d, bare, {kCode}); }, [&] { readList(b, hepsi); }),
                        3.0);

    BekleyenFiltresi ay = hepsi;
    ay.vadeBas = QDate(2025, 3, 1);
    ay.vadeBit = QDate(2025, 3, 31);
    const QString bareAy = bare.chopped(int(sizeof(" ORDER BY VADE")) - 1)
                           + QStringLiteral(" AND VADE >= ? AND VADE < ? ORDER BY VADE");
    const QVariantList ayDegerleri{kCode, QDate(2025, 3, 1), QDate(2025, 4, 1)};
    std::printf("pending of %s due in March 2025: %d rows (bare %d)\n", qPrintable(kCode), readList(b, ay),
                readAll(d, bareAy, ayDegerleri));
    ok &= bench::report("pending list, one month's due dates",
                        bench::paired(d, kRounds, [&] { readAll(d, bareAy, ayDegerleri); }, [&] { readList(b, ay); }),
                        3.0);
    return ok ? 0 : 1;
}
