// The main window's monthly analyses on the big stock firm (StockBenchFirm.h:
// 100,000 stocks, 1,000,000 movements, most of them in 2022): the sales
// profitability at average cost and the firm position of 2022, each the
// whole analysis (every source's grouped statement, the twelve rows into
// TEMP), against the bare grouped query of the stock movements of the same
// year, which a hand-written program would run (plain products, no rounding
// to the kuruş). Goal: at most 2x.

#include "BenchSupport.h"
#include "StockBenchFirm.h"

#include "admin/AylikAnalizler.h"

#include <QCoreApplication>

using namespace darvo;
using namespace darvo::bench;
using namespace darvo::bench::stockfirm;

namespace {

constexpr int kRounds = 5;
constexpr double kGoal = 2.0;

struct Case {
    const char* name;
    admin::AylikAnaliz tur;
    const char* bare;
};

const Case kCases[] = {
    {"monthly/profitability at average cost/2022", admin::AylikAnaliz::KarlilikOrtalama,
     "SELECT EXTRACT(MONTH FROM TARIH), SUM(MIKTAR * TL_FIYAT), SUM(MIKTAR * MALIYETORT) FROM STOK_HAREKET "
     "WHERE TARIH >= ? AND TARIH < ? AND TIPI = 2 AND KAR = 1 AND ISLEMTURU IN (1, 2) GROUP BY 1"},
    {"monthly/firm position/2022", admin::AylikAnaliz::FirmaMali,
     "SELECT EXTRACT(MONTH FROM TARIH), SUM(IIF(TIPI = 2, -1, 1) * MIKTAR * MALIYETORT) FROM STOK_HAREKET "
     "WHERE TARIH >= ? AND TARIH < ? GROUP BY 1"},
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Firm& f = big();
    const QSqlDatabase d = f.db();
    const int yil = 2022;
    const QVariantList sinir{QDateTime(QDate(yil, 1, 1), QTime(0, 0)), QDateTime(QDate(yil + 1, 1, 1), QTime(0, 0))};
    int hareket = 0;
    {
        QSqlQuery q(d);
        must(q, q.prepare(QStringLiteral("SELECT COUNT(*) FROM STOK_HAREKET WHERE TARIH >= ? AND TARIH < ?")));
        q.addBindValue(sinir[0]);
        q.addBindValue(sinir[1]);
        must(q, q.exec());
        hareket = q.next() ? q.value(0).toInt() : 0;
    }
    std::printf("%d stock movements in %d\n", hareket, yil);
    bool ok = true;
    for (const Case& c : kCases) {
        int bareRows = 0, rows = 0;
        const Paired p = paired(
            d, kRounds, [&] { bareRows = readAll(d, QString::fromLatin1(c.bare), sinir); },
            [&] {
                const admin::AylikTablo t = admin::aylikAnaliz(d, c.tur, yil);
                admin::tempeYaz(d, t);
                rows = int(t.satirlar.size());
            });
        ok = bench::report(c.name, p, kGoal) && ok;
        std::printf("  %d months grouped, %d rows written\n", bareRows, rows);
    }
    return ok ? 0 : 1;
}
