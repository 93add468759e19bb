// The restaurant's bills in the firm database.
//
// A bill line saved as the bill window and the table screen save it (one
// INSERT; the database works out its amount, moves the bill's totals and
// takes the menu item's stock out), against the rows it makes written raw
// into bare copies of their tables (keys, indexes and foreign keys, no
// triggers): the line, the bill's total moved, the stock movement (read
// back from one the posting wrote) and the stock's quantities moved on its
// card and in its warehouse: on a stock with 1,000 movements and on one
// with 100,000, the copies holding the same history. The posting finds everything by a key
// or an index, so the ratio stays flat as the stock's history grows.
//
// The 70 tables' states (restaurant::masaDurumlari, one query through the
// open tables' index) against the bare query read to the last row, with
// 1,000 and with 100,000 closed bills beside the open ones; and a new bill
// numbered by the database in a series of 1,000 and of 100,000 bills,
// against one whose number is given.
//
// The table screen (TF_Masa_Takibi) with 50 tables open, offscreen: its
// refresh ("Yenile": the states read, each table's button written) against
// the same widgets bare (70 plain buttons, each with its time box, written
// from the bare query with setText and a palette); and 50 tables changing
// state (the buttons alone, two sets of states in turn) against the bare
// buttons given the same texts and colours. Goal: at most 2x.
//
// DARVO_BENCH_RESTAURANT_HISTORY sets the larger history (100,000);
// DARVO_BENCH_ROUNDS the rounds (200). The program returns 1 when a figure
// is over its goal.

#include "BenchSupport.h"

#include "app/Areas.h"
#include "restaurant/Adisyon.h"
#include "restaurant/MasaTakibi.h"
#include "restaurant/forms/MasaDugmesi.h"
#include "restaurant/forms/TF_Masa_Takibi.h"

#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QDateTime>
#include <QElapsedTimer>

#include <cstdio>

using namespace darvo;
using namespace darvo::bench;

namespace {

const int kHistory = envOr("DARVO_BENCH_RESTAURANT_HISTORY", 100000);
const int kRounds = envOr("DARVO_BENCH_ROUNDS", 200);
const QDateTime kStart(QDate(2024, 1, 1), QTime(9, 0));
const QDateTime kToday(QDate(2030, 1, 1), QTime(12, 0));

// Closed bills numbered ILK..SON-1 of series 'K', a table each, a day's
// worth of minutes apart; the table screen's query must not read them.
const char* const kBillsProcedure = R"(
CREATE PROCEDURE BENCH_ADISYON (ILK INTEGER, SON INTEGER, BASLANGIC TIMESTAMP)
AS
  DECLARE I INTEGER;
BEGIN
  I = ILK;
  WHILE (I < SON) DO
  BEGIN
    INSERT INTO ADISYON_FIS (FIS_SOL, FIS_SAG, TARIH, MASA, DURUM)
    VALUES ('K', :I, DATEADD(:I MINUTE TO :BASLANGIC), MOD(:I, 70) + 1, 0);
    I = I + 1;
  END
END)";

struct Firm : BenchFirm {
    qint64 bill = 0;

    Firm() : BenchFirm(QStringLiteral("bench-restaurant"))
    {
        QElapsedTimer t;
        t.start();
        QSqlDatabase d = db();
        for (const char* s : {"AZ", "COK"})
            run(d, QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV) VALUES (?, ?, 0, 4)"),
                {QString::fromLatin1(s), QString::fromLatin1(s)});
        run(d, QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('120.B', 'Bench')"));
        fillPostingHistory(d, {{QStringLiteral("AZ"), 1000}, {QStringLiteral("COK"), kHistory}}, QStringLiteral("120.B"), 0,
                           kStart);
        for (const char* s : {"AZ", "COK"})
            run(d, QStringLiteral("INSERT INTO ADISYON_STOK (STOKKODU, STOK_ADI, FIYAT, ASIL_STOK) VALUES (?, ?, 12.50, ?)"),
                {QStringLiteral("M-") + QString::fromLatin1(s), QString::fromLatin1(s), QString::fromLatin1(s)});
        bill = restaurant::yeniAdisyon(d, QStringLiteral("A"), kToday).indexNo;

        bareCopies(d, kCopies);
        refillCopies(d, kCopies);
        ddl(d, QStringLiteral("CREATE GENERATOR GEN_HAM"));
        // Clear of the keys the copies take over from the tables.
        ddl(d, QStringLiteral("SET GENERATOR GEN_HAM TO 1000000000"));
        ddl(d, QString::fromLatin1(kBillsProcedure));
        renewStatistics(d);
        std::printf("firm built in %.1f s: stock AZ 1000 movements, COK %d\n", double(t.elapsed()) / 1000.0, kHistory);
        std::fflush(stdout);
    }

    static inline const std::vector<std::pair<QString, QString>> kCopies{
        {QStringLiteral("ADISYON_FIS"), QStringLiteral("HAM_ADISYON_FIS")},
        {QStringLiteral("ADISYON_FIS_AYRINTI"), QStringLiteral("HAM_ADISYON_FIS_AYRINTI")},
        {QStringLiteral("STOK"), QStringLiteral("HAM_STOK")},
        {QStringLiteral("STOK_DEPO_TOPLAM"), QStringLiteral("HAM_STOK_DEPO_TOPLAM")},
        {QStringLiteral("STOK_HAREKET"), QStringLiteral("HAM_STOK_HAREKET")}};

    // Closed bills numbered from..to-1, in one transaction.
    void bills(int from, int to)
    {
        QSqlDatabase d = db();
        d.transaction();
        run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_ADISYON (?, ?, ?)"), {from, to, kStart});
        d.commit();
        renewStatistics(d);
    }
};

Paired lineAgainstRaw(Firm& firm, const char* name, const QString& item)
{
    QSqlDatabase d = firm.db();
    QSqlQuery line(d);
    must(line, line.prepare(QStringLiteral("INSERT INTO ADISYON_FIS_AYRINTI (LINEINDEX, STOK, FIYAT, MIKTAR, IKRAM) "
                                           "VALUES (?, ?, 12.50, 2, 0) RETURNING INDEXNO")));
    const auto exec = [&] {
        line.bindValue(0, firm.bill);
        line.bindValue(1, item);
        must(line, line.exec());
        must(line, line.next());
        return line.value(0).toLongLong();
    };
    // The stock movement of one line as the posting keeps it, written again raw.
    const qint64 kept = exec();
    const KeptRows movement = keptRows(d, QStringLiteral("STOK_HAREKET"), QStringLiteral("HAM_STOK_HAREKET"),
                                       QStringLiteral("ISLEMTURU = 4 AND LINEINDEX = ?"), {kept});
    if (movement.rows.size() != 1)
        std::fprintf(stderr, "the line wrote %zu stock movements\n", movement.rows.size());
    const QString stock = item.mid(2);
    QSqlQuery raw(d);
    must(raw, raw.prepare(QStringLiteral("INSERT INTO HAM_ADISYON_FIS_AYRINTI (INDEXNO, LINEINDEX, STOK, FIYAT, MIKTAR, "
                                         "TOPLAMFIYAT, IKRAM) VALUES (NEXT VALUE FOR GEN_HAM, ?, ?, 12.50, 2, 25.00, 0) "
                                         "RETURNING INDEXNO")));
    QSqlQuery total(d);
    must(total, total.prepare(QStringLiteral("UPDATE HAM_ADISYON_FIS SET ARA_TOPLAM = ARA_TOPLAM + 25, "
                                             "TUTAR = TUTAR + 25 WHERE INDEXNO = ?")));
    QSqlQuery card(d);
    must(card, card.prepare(QStringLiteral("UPDATE HAM_STOK SET MIKTAR = MIKTAR - 2, TOPCIKAN = TOPCIKAN + 2, "
                                           "HAREKET_SAYISI = HAREKET_SAYISI + 1, KAR_CIKIS_MIKTAR = KAR_CIKIS_MIKTAR + 2 "
                                           "WHERE STOKKODU = ?")));
    QSqlQuery depot(d);
    must(depot, depot.prepare(QStringLiteral("UPDATE HAM_STOK_DEPO_TOPLAM SET MIKTAR = MIKTAR - 2 "
                                             "WHERE STOKKODU = ? AND DEPONO = 0")));
    const auto bare = [&] {
        d.transaction();
        raw.bindValue(0, firm.bill);
        raw.bindValue(1, item);
        must(raw, raw.exec());
        must(raw, raw.next());
        const qint64 key = raw.value(0).toLongLong();
        total.bindValue(0, firm.bill);
        must(total, total.exec());
        writeKept(d, movement, [&](const QString& c, int) -> QVariant {
            return c == QLatin1String("LINEINDEX") ? QVariant(key) : QVariant();
        }, QStringLiteral("INDEXNO"));
        card.bindValue(0, stock);
        must(card, card.exec());
        depot.bindValue(0, stock);
        must(depot, depot.exec());
        d.commit();
    };
    const Paired p = paired(d, kRounds, bare, [&] {
        d.transaction();
        exec();
        d.commit();
    });
    bench::report(name, p, 2.0);
    return p;
}

Paired tableStates(Firm& firm, const char* name)
{
    QSqlDatabase d = firm.db();
    const QString bare = QStringLiteral("SELECT MASA, INDEXNO, FIS_NO, TARIH FROM ADISYON_FIS "
                                        "WHERE IIF(DURUM = 1, MASA, NULL) BETWEEN 1 AND 70");
    int open = 0;
    for (const auto& m : restaurant::masaDurumlari(d))
        open += m.dolu() ? 1 : 0;
    std::printf("%d open tables\n", open);
    const Paired p = paired(d, kRounds, [&] { (void)readAll(d, bare); }, [&] { (void)restaurant::masaDurumlari(d); });
    bench::report(name, p, 2.0);
    return p;
}

// Seventy plain buttons with a read-only time box each, as a hand-written
// screen would hold them; written from the bare query of the open tables.
struct BareTables {
    QWidget window;
    QList<QPushButton*> buttons;
    QList<QLineEdit*> times;
    QPalette free, open;

    BareTables()
    {
        auto* grid = new QGridLayout(&window);
        for (int n = 1; n <= restaurant::MasaSayisi; ++n) {
            auto* b = new QPushButton(QStringLiteral("%1. Masa").arg(n), &window);
            b->setMinimumSize(72, 54);
            auto* e = new QLineEdit(b);
            e->setReadOnly(true);
            e->setGeometry(6, 30, 60, 20);
            grid->addWidget(b, (n - 1) / 7, (n - 1) % 7);
            buttons << b;
            times << e;
        }
        free = open = window.palette();
        free.setColor(QPalette::Button, QColor(0x00, 0x80, 0x80));
        open.setColor(QPalette::Button, QColor(0xff, 0x00, 0x00));
        window.resize(700, 560);
        window.show();
        QApplication::processEvents();
    }
    void write(int n, bool occupied, const QString& time)
    {
        times[n - 1]->setText(occupied ? time : QStringLiteral("Boş"));
        buttons[n - 1]->setPalette(occupied ? open : free);
    }
    void refresh(const QSqlDatabase& d)
    {
        std::vector<bool> occupied(size_t(restaurant::MasaSayisi) + 1, false);
        std::vector<QString> time(size_t(restaurant::MasaSayisi) + 1);
        QSqlQuery q(d);
        must(q, q.prepare(QStringLiteral("SELECT MASA, TARIH FROM ADISYON_FIS WHERE IIF(DURUM = 1, MASA, NULL) BETWEEN 1 AND ?")));
        q.bindValue(0, restaurant::MasaSayisi);
        must(q, q.exec());
        while (q.next()) {
            occupied[size_t(q.value(0).toInt())] = true;
            time[size_t(q.value(0).toInt())] = q.value(1).toDateTime().toString(QStringLiteral("HH:mm"));
        }
        for (int n = 1; n <= restaurant::MasaSayisi; ++n)
            write(n, occupied[size_t(n)], time[size_t(n)]);
    }
};

// The screen's refresh and its buttons' state changes, with `open` tables open.
bool tableScreen(Firm& firm, int open, const char* history)
{
    QSqlDatabase d = firm.db();
    TF_Masa_Takibi screen(d);
    screen.setAttribute(Qt::WA_DeleteOnClose, false);
    screen.resize(1366, 768);
    screen.show();
    QApplication::processEvents();
    BareTables bare;
    int shown = 0;
    for (int n = 1; n <= restaurant::MasaSayisi; ++n)
        shown += screen.masa(n)->dolu() ? 1 : 0;
    std::printf("table screen, %s: %d open tables shown\n", history, shown);
    bool ok = shown == open;
    const Paired refresh = paired(d, kRounds / 4, [&] { bare.refresh(d); }, [&] { screen.yenile(); });
    ok = bench::report("table screen: refresh, 50 open tables", refresh, 2.0) && ok;
    // Every open table freed and taken again, the buttons alone.
    bool taken = false;
    const Paired change = paired(
        d, kRounds / 4,
        [&] {
            for (int n = 1; n <= open; ++n)
                bare.write(n, taken, QStringLiteral("12:00"));
        },
        [&] {
            taken = !taken;
            for (int n = 1; n <= open; ++n)
                screen.masa(n)->durumYaz(taken, QStringLiteral("12:00"));
        });
    ok = bench::report("table screen: 50 tables change state", change, 2.0) && ok;
    return ok;
}

// A new bill of series 'K' numbered by the database (the table screen's
// opening of a table), against a bill of a series of its own with its
// number given; both deleted again.
Paired newBill(Firm& firm, const char* name)
{
    QSqlDatabase d = firm.db();
    const auto open = [&](const QString& series, std::optional<int> number) {
        const qint64 key = restaurant::yeniAdisyon(d, series, kToday, number).indexNo;
        run(d, QStringLiteral("DELETE FROM ADISYON_FIS WHERE INDEXNO = ?"), {key});
    };
    const Paired p = paired(d, kRounds / 4, [&] { open(QStringLiteral("Y"), 1); }, [&] { open(QStringLiteral("K"), std::nullopt); });
    bench::report(name, p);
    return p;
}

// Flat: the larger history costs the posting (or the query) no more page
// fetches than the smaller one, give or take a few.
bool flat(const char* what, const Paired& small, const Paired& large)
{
    const bool ok = large.measuredFetches <= small.measuredFetches * 1.1 + 5;
    std::printf("%-44s fetches %8.0f -> %8.0f%s\n", what, small.measuredFetches, large.measuredFetches,
                ok ? "  flat" : "  GROWS WITH THE HISTORY");
    std::fflush(stdout);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerLookups();
    Firm firm;
    const Paired few = lineAgainstRaw(firm, "bill line, stock of 1,000 movements", QStringLiteral("M-AZ"));
    const Paired many = lineAgainstRaw(firm, "bill line, stock of 100,000 movements", QStringLiteral("M-COK"));
    bool ok = flat("bill line, 1,000 -> 100,000 movements", few, many);
    ok = few.ratio() <= 2.0 && many.ratio() <= 2.0 && ok;

    // 50 open tables, the rest of the bills closed.
    for (int t = 1; t <= 50; ++t)
        restaurant::yeniAdisyon(firm.db(), QStringLiteral("A"), kToday, std::nullopt, t);
    firm.bills(1, 1000);
    const Paired small = tableStates(firm, "70 table states, 1,000 bills");
    const Paired numberSmall = newBill(firm, "a new bill numbered, series of 1,000");
    ok = tableScreen(firm, 50, "1,000 bills") && ok;
    firm.bills(1000, kHistory);
    const Paired large = tableStates(firm, "70 table states, 100,000 bills");
    const Paired numberLarge = newBill(firm, "a new bill numbered, series of 100,000");
    ok = flat("70 table states, 1,000 -> 100,000 bills", small, large) && ok;
    ok = flat("a new bill numbered, 1,000 -> 100,000", numberSmall, numberLarge) && ok;
    ok = large.ratio() <= 2.0 && ok;
    ok = tableScreen(firm, 50, "100,000 bills") && ok;
    return ok ? 0 : 1;
}
