// The stock valuation of a period (the financial report with dates): the
// report's rows as its window reads them, against the bare grouped query of
// the same period (each stock's and warehouse's quantity summed from the
// movements; by name, joined to the cards for their names and sorted by
// them), run in turns. Goal: at most 1.5x.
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

const QString kBare = QStringLiteral(
    "SELECT H.STOKKODU, H.DEPOKODU, SUM(IIF(H.TIPI = 2, -H.STOKMIKTAR, H.STOKMIKTAR)) FROM STOK_HAREKET H "
    "WHERE H.TARIH >= ? AND H.TARIH < ? GROUP BY H.STOKKODU, H.DEPOKODU");
// By name the same rows come in the cards' name order with their names: the
// grouped quantities joined to the cards and sorted by name, as a
// hand-written listing by name would read them.
const QString kBareByName = QStringLiteral(
    "SELECT S.STOKKODU, S.STOKAD, X.DEPOKODU, X.MIKTAR FROM (SELECT H.STOKKODU, H.DEPOKODU, "
    "SUM(IIF(H.TIPI = 2, -H.STOKMIKTAR, H.STOKMIKTAR)) MIKTAR FROM STOK_HAREKET H "
    "WHERE H.TARIH >= ? AND H.TARIH < ? GROUP BY H.STOKKODU, H.DEPOKODU) X "
    "JOIN STOK S ON S.STOKKODU = X.STOKKODU ORDER BY S.STOKAD, S.STOKKODU");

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
                bareRows = readAll(d, c.adaGore ? kBareByName : kBare, {c.from.startOfDay(), c.to.addDays(1).startOfDay()});
            },
            [&] { rows = stock::stokListeSatirlari(d, stock::StokListeRaporu::FinansalDurum, k)->rowCount(); });
        ok = bench::report(c.name, p, kGoal) && ok;
        std::printf("  %d grouped rows, %d listed (quantity above 0)\n", bareRows, rows);
    }
    return ok ? 0 : 1;
}
