// The stock picker's search on 100,000 stocks in three warehouses, each with
// a barcode, a group and a manufacturer's part number (four stocks share
// each one): every search the picker offers and a few of their combinations
// with its other filters, each run through StokArama::ara and read into the
// list, paired with the bare statement a hand-written program would send
// for the same rows: the same select list and joins, the same FIRST N in
// code order, the condition on its own index (or, for a text matched
// anywhere, the plain CONTAINING, which no index serves), read to its last
// row through QSqlQuery on the same connection.
//
// Every stock has its warehouse row; one in five is also held in the other
// two warehouses, so the list joins 140,000 warehouse rows. The fill runs
// with forced writes off and one transaction per batch.
// DARVO_BENCH_PICKER_STOCKS makes a smaller run; DARVO_BENCH_PICKER_ROUNDS
// sets the paired rounds; DARVO_BENCH_PLANS=1 prints the plans of the
// picker's statement and the bare one. Exits 1 when a figure is over its
// goal.

#include "BenchSupport.h"

#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/fbsql/FbApi.h"
#include "stock/StokArama.h"

#include <QCoreApplication>
#include <QElapsedTimer>

using namespace darvo;
using darvo::bench::must;
using darvo::bench::run;

namespace {

const int kStocks = bench::envOr("DARVO_BENCH_PICKER_STOCKS", 100000);
const int kRounds = bench::envOr("DARVO_BENCH_PICKER_ROUNDS", 15);
constexpr int kBatch = 10000;
constexpr int kLimit = 100;
constexpr int kGroups = 10;
constexpr double kGoal = 2.0;

const char* const kNames[] = {"Çelik vida", "Işık ampulü", "İnce kablo", "Şerit metre", "Ölçü kabı",
                              "Güneş paneli", "Kapı kolu", "Ağaç vida"};

QString code(int i)
{
    return QStringLiteral("STK%1").arg(i, 6, 10, QLatin1Char('0'));
}

QString barcode(int i)
{
    return QStringLiteral("869%1").arg(i, 10, 10, QLatin1Char('0'));
}

struct Firm : bench::BenchFirm {
    Firm() : BenchFirm(QStringLiteral("bench-stock-picker"))
    {
        fill();
        bench::renewStatistics(db());
    }

    void fill()
    {
        QSqlDatabase d = db();
        run(d, QStringLiteral("INSERT INTO STOK_DEPO (DEPONO, DEPOADI) VALUES (1, 'ŞUBE 1')"));
        run(d, QStringLiteral("INSERT INTO STOK_DEPO (DEPONO, DEPOADI) VALUES (2, 'ŞUBE 2')"));
        for (int g = 1; g <= kGroups; ++g)
            run(d, QStringLiteral("INSERT INTO STOK_STOKGRUBU (STOKGRUBU, GRUPADI) VALUES (?, ?)"),
                {g, QStringLiteral("GRUP %1").arg(g)});
        QElapsedTimer t;
        t.start();
        for (int from = 0; from < kStocks; from += kBatch) {
            d.transaction();
            QSqlQuery stok(d), depo(d), parca(d);
            must(stok, stok.prepare(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, DEPO, SATISFIYATI1, "
                                                   "ALISFIYATI, BARKODNO, STOKGURUBU, AKTIF) "
                                                   "VALUES (?, ?, 0, 4, ?, ?, ?, ?, ?, ?)")));
            must(depo, depo.prepare(QStringLiteral("INSERT INTO STOK_DEPO_TOPLAM (STOKKODU, DEPONO) VALUES (?, ?)")));
            must(parca, parca.prepare(QStringLiteral("INSERT INTO STOK_URETICI_PARCA_NO (STOKKODU, PARCA_NO) VALUES (?, ?)")));
            for (int i = from; i < std::min(kStocks, from + kBatch); ++i) {
                const int depoNo = i % 3;
                stok.addBindValue(code(i));
                stok.addBindValue(QStringLiteral("%1 %2").arg(QString::fromUtf8(kNames[i % 8])).arg(i));
                stok.addBindValue(depoNo);
                stok.addBindValue(QStringLiteral("%1.50").arg(10 + i % 90));
                stok.addBindValue(QStringLiteral("%1.25").arg(5 + i % 60));
                stok.addBindValue(barcode(i));
                stok.addBindValue(1 + i % kGroups);
                stok.addBindValue(i % 50 == 7 ? 0 : 1);
                must(stok, stok.exec());
                if (i % 5 == 0) {
                    for (int other = 1; other < 3; ++other) {
                        depo.addBindValue(code(i));
                        depo.addBindValue((depoNo + other) % 3);
                        must(depo, depo.exec());
                    }
                }
                parca.addBindValue(code(i));
                parca.addBindValue(QStringLiteral("PN-%1").arg(i / 4, 6, 10, QLatin1Char('0')));
                must(parca, parca.exec());
            }
            d.commit();
        }
        std::fprintf(stderr, "filled %d stocks in %.0f ms\n", kStocks, double(t.nsecsElapsed()) / 1e6);
    }
};

// The list's select list and joins, as a hand-written program would write
// them: the stock, its warehouse rows by key (an inner join), the names by
// key.
QString bareSelect(const QString& from = QStringLiteral("STOK S"))
{
    return QStringLiteral("SELECT FIRST %1 %2 FROM %3 JOIN STOK_DEPO_TOPLAM T ON T.STOKKODU = S.STOKKODU %4 ")
        .arg(kLimit)
        .arg(QLatin1String(stock::StokArama::Sutunlar), from, QLatin1String(stock::StokArama::AdBaglari));
}

struct Case {
    const char* name;
    stock::StokAramaKriteri kriter;
    QString bareSql;
    QVariantList bareValues;
};

std::vector<Case> cases()
{
    using K = stock::StokAramaKriteri;
    auto k = [](auto set) {
        K c;
        c.limit = kLimit;
        set(c);
        return c;
    };
    const QString active = QStringLiteral(" AND S.AKTIF = 1");
    const QString order = QStringLiteral(" ORDER BY S.STOKKODU");
    // The rare texts belong to one stock near the end of the code order.
    const int rare = std::max(1, kStocks - 7 - (kStocks - 7) % 8 + 1); // a "Işık ampulü" stock
    const QString rareName = QStringLiteral("ampulü %1").arg(rare);
    const QString rareNameUpper = QStringLiteral("AMPULÜ %1").arg(rare);
    const QString rarePrefix = QStringLiteral("ışık ampulü %1").arg(rare);
    const QString rarePrefixUpper = QStringLiteral("IŞIK AMPULÜ %1").arg(rare);
    const QString partSource = QStringLiteral(
        "(SELECT DISTINCT P.STOKKODU FROM STOK_URETICI_PARCA_NO P WHERE P.PARCA_NO STARTING WITH ?) PX "
        "JOIN STOK S ON S.STOKKODU = PX.STOKKODU");
    std::vector<Case> out = {
        {"opening (nothing typed)", k([](K&) {}), bareSelect() + QStringLiteral("WHERE S.AKTIF = 1") + order, {}},
        {"code prefix", k([](K& c) { c.kod = QStringLiteral("stk0012"); }),
         bareSelect() + QStringLiteral("WHERE S.ARA_KOD STARTING WITH ?") + active + order, {QStringLiteral("STK0012")}},
        {"name prefix", k([](K& c) { c.ad = QStringLiteral("ışık"); }),
         bareSelect() + QStringLiteral("WHERE S.ARA_AD STARTING WITH ?") + active + order, {QStringLiteral("IŞIK")}},
        {"name prefix, rare", k([&](K& c) { c.ad = rarePrefix; }),
         bareSelect() + QStringLiteral("WHERE S.ARA_AD STARTING WITH ?") + active + order, {rarePrefixUpper}},
        {"name anywhere", k([](K& c) { c.heryerde = true; c.ad = QStringLiteral("ışık"); }),
         bareSelect() + QStringLiteral("WHERE S.ARA_AD CONTAINING ?") + active + order, {QStringLiteral("IŞIK")}},
        {"name anywhere, rare", k([&](K& c) { c.heryerde = true; c.ad = rareName; }),
         bareSelect() + QStringLiteral("WHERE S.ARA_AD CONTAINING ?") + active + order, {rareNameUpper}},
        {"part number", k([](K& c) { c.parcaNo = QStringLiteral("PN-0123"); }),
         bareSelect(partSource) + QStringLiteral("WHERE S.AKTIF = 1") + order, {QStringLiteral("PN-0123")}},
        // The first keystrokes of a number: every part number matches.
        {"part number, first characters", k([](K& c) { c.parcaNo = QStringLiteral("PN-0"); }),
         bareSelect(partSource) + QStringLiteral("WHERE S.AKTIF = 1") + order, {QStringLiteral("PN-0")}},
        {"part number, sharing stocks too", k([](K& c) {
             c.parcaNo = QStringLiteral("PN-0123");
             c.parcaNoEslesenler = true;
         }),
         // The stocks the number finds, and those sharing their numbers
         // (a superset of them, of any state): the second branch's rows,
         // in code order.
         bareSelect(QStringLiteral("(SELECT DISTINCT PE.STOKKODU FROM STOK_URETICI_PARCA_NO PB "
                                   "JOIN STOK_URETICI_PARCA_NO PE ON PE.PARCA_NO = PB.PARCA_NO "
                                   "WHERE PB.PARCA_NO STARTING WITH ?) PX JOIN STOK S ON S.STOKKODU = PX.STOKKODU"))
             + order,
         {QStringLiteral("PN-0123")}},
        {"barcode", k([&](K& c) { c.barkod = barcode(rare); }),
         bareSelect() + QStringLiteral("WHERE S.BARKODNO = ?") + active + order, {barcode(rare)}},
        {"warehouse + name prefix", k([](K& c) { c.depo = 2; c.ad = QStringLiteral("ışık"); }),
         bareSelect() + QStringLiteral("WHERE S.ARA_AD STARTING WITH ? AND T.DEPONO = 2") + active + order,
         {QStringLiteral("IŞIK")}},
        {"group + code prefix", k([](K& c) { c.grup = 3; c.kod = QStringLiteral("stk00"); }),
         bareSelect() + QStringLiteral("WHERE S.ARA_KOD STARTING WITH ? AND S.STOKGURUBU = 3") + active + order,
         {QStringLiteral("STK00")}},
        {"passive, name anywhere", k([](K& c) {
             c.durum = K::Durum::Pasif;
             c.heryerde = true;
             c.ad = QStringLiteral("vida");
         }),
         bareSelect() + QStringLiteral("WHERE S.ARA_AD CONTAINING ? AND S.AKTIF = 0") + order, {QStringLiteral("VİDA")}},
        {"warehouse + group, nothing typed", k([](K& c) { c.depo = 1; c.grup = 5; }),
         bareSelect() + QStringLiteral("WHERE T.DEPONO = 1 AND S.STOKGURUBU = 5") + active + order, {}},
    };
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Firm firm;
    const QSqlDatabase d = firm.db();
    stock::StokArama arama(d);
    bool ok = true;
    for (const Case& c : cases()) {
        int shown = 0, bare = 0;
        const bench::Paired p = bench::paired(
            d, kRounds, [&] { bare = bench::readAll(d, c.bareSql, c.bareValues); },
            [&] {
                arama.ara(c.kriter);
                shown = arama.liste().recordCount();
            });
        ok = bench::report(c.name, p, kGoal) && ok;
        std::printf("    rows shown %d, bare %d\n", shown, bare);
        if (qEnvironmentVariableIsSet("DARVO_BENCH_PLANS")) {
            for (const QString& sql : {arama.liste().sql(), c.bareSql}) {
                QSqlQuery q(d);
                must(q, q.prepare(sql));
                std::printf("    plan: %s\n", qPrintable(fbsql::statementPlan(q).simplified()));
            }
        }
    }
    return ok ? 0 : 1;
}
