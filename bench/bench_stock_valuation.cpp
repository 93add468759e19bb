// The stock valuation of a period (the financial report with dates): the
// report's rows as its window reads them, against the bare statement of the
// same rows (each stock's and warehouse's quantity and newest price of the
// period, with the card's name and price; by name, sorted by the names), run
// in turns. Goal: at most 1.5x.
//
// The firm is the big firm of the stock posting bench (StockBenchFirm.h):
// 100,000 stocks, 1,000,000 movements. Periods: the whole history (every
// movement, one row per stock) and one year; valued at the newest sales
// price of the period and at the newest average cost; by code, and once by
// name.

#include "BenchSupport.h"
#include "StockBenchFirm.h"

#include "stock/StokListeRaporlari.h"

#include <QCoreApplication>

using namespace darvo;
using namespace darvo::bench;
using namespace darvo::bench::stockfirm;

namespace {

constexpr int kRounds = 5;
constexpr double kGoal = 1.5;

// The bare statement a hand-written report sends for the same rows: each
// stock's and warehouse's quantity of the period, its newest price of the
// period (the largest "when, key, price" text of the movements that carry
// one, the cheapest way found: a FIRST 1 probe per stock, the other way,
// took 5.6 s against 4.5 s here) and the card's name and price, in code
// order; by name, sorted by the cards' names.
QString bare(stock::Degerleme d, bool byName)
{
    const bool sale = d == stock::Degerleme::SatisFiyati;
    const QString priced = sale ? QStringLiteral("H.TIPI = 2 AND H.ISLEMTURU IS DISTINCT FROM 10 AND H.IADE IS DISTINCT FROM 1")
                                : QStringLiteral("H.MALIYETORT > 0");
    const QString price = sale ? QStringLiteral("IIF(H.STOKMIKTAR = H.MIKTAR, H.TL_FIYAT, "
                                                "TUTAR_BOL_MIKTAR(H.TL_TUTAR, H.STOKMIKTAR))")
                               : QStringLiteral("H.MALIYETORT");
    return QStringLiteral(
               "SELECT X.STOKKODU, S.STOKAD, X.DEPOKODU, X.MIKTAR, X.FIYAT, S.%1 FROM (SELECT H.STOKKODU, "
               "H.DEPOKODU, SUM(IIF(H.TIPI = 2, -H.STOKMIKTAR, H.STOKMIKTAR)) MIKTAR, MAX(IIF(%2, "
               "CAST(LPAD(DATEDIFF(SECOND FROM TIMESTAMP '1900-01-01' TO H.TARIH), 11, '0') || LPAD(H.INDEXNO, 19, "
               "'0') || %3 AS VARCHAR(64) CHARACTER SET OCTETS), NULL)) FIYAT FROM STOK_HAREKET H "
               "WHERE H.TARIH >= ? AND H.TARIH < ? GROUP BY H.STOKKODU, H.DEPOKODU) X "
               "JOIN STOK S ON S.STOKKODU = X.STOKKODU")
               .arg(sale ? QStringLiteral("SATISFIYATI1") : QStringLiteral("MALIYETORT"), priced, price)
           + (byName ? QStringLiteral(" ORDER BY S.STOKAD, S.STOKKODU") : QString());
}

struct Case {
    const char* name;
    QDate from, to;
    stock::Degerleme degerleme;
    bool adaGore = false;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Firm& f = big();
    const QSqlDatabase d = f.db();
    const Case cases[] = {
        {"valuation/whole history/sales price", QDate(2021, 1, 1), QDate(2030, 12, 31), stock::Degerleme::SatisFiyati},
        {"valuation/whole history/average cost", QDate(2021, 1, 1), QDate(2030, 12, 31),
         stock::Degerleme::OrtalamaMaliyet},
        {"valuation/whole history/sales price/by name", QDate(2021, 1, 1), QDate(2030, 12, 31),
         stock::Degerleme::SatisFiyati, true},
        {"valuation/2023/sales price", QDate(2023, 1, 1), QDate(2023, 12, 31), stock::Degerleme::SatisFiyati},
    };
    bool ok = true;
    for (const Case& c : cases) {
        report::Criteria k;
        k.set(QStringLiteral("tarih"), true);
        k.set(QStringLiteral("tarih.from"), c.from);
        k.set(QStringLiteral("tarih.to"), c.to);
        k.set(QStringLiteral("degerleme"), int(c.degerleme));
        if (c.adaGore)
            k.set(QStringLiteral("sira"), 1);
        int bareRows = 0, rows = 0;
        const Paired p = paired(
            d, kRounds,
            [&] {
                bareRows = readAll(d, bare(c.degerleme, c.adaGore), {c.from.startOfDay(), c.to.addDays(1).startOfDay()});
            },
            [&] { rows = stock::stokListeSatirlari(d, stock::StokListeRaporu::FinansalDurum, k)->rowCount(); });
        ok = bench::report(c.name, p, kGoal) && ok;
        std::printf("  %d grouped rows, %d listed (quantity above 0)\n", bareRows, rows);
    }
    return ok ? 0 : 1;
}
