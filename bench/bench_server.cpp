// The same firm reached through the office server and with the embedded
// engine: what the round trips of the server mode cost the program's own
// paths.
//
// One firm is filled once (DARVO_BENCH_SERVER_CARDS stock cards and as many
// accounts, 20,000 each by default: the lookups are by key, and the cards go
// in through their triggers) and copied: the embedded engine keeps
// its file to itself, so the program opens one copy embedded and the other
// through the Firebird server on 127.0.0.1:3050, and every figure runs the
// two sides in turns (bench::Paired, the embedded side as the "bare" one):
//
//   lookups   2,000 exact lookups by code through the lines' own lookup
//             paths, a stock (stokBul) and an account (cariBul) in turn;
//             goal: at most 1.5x embedded, as for every lookup.
//   invoice   a 10-line sales invoice saved through its rule classes as the
//             window saves it (header, number, each line from its stock
//             code); goal: at most 1.5x embedded.
//   code      8,000 names of small code tables (currency, unit, centre,
//   tables    movement kind), as ten pages of 200 rows with four names a
//             row show them: each page asks once whether a code table
//             changed (CodeTables::checkForChanges), the names come from
//             the session's copy; goal: at most 1.5x embedded. Beside it,
//             for the record, the same names read one statement each, as a
//             lookup did before the copy.
//   account   the account card's first window (CariHareketleri::ac, the
//   card      general tab, 200 rows with their four code names) on an
//             account of DARVO_BENCH_SERVER_MOVEMENTS movements (1,000);
//             goal: at most 1.5x embedded.
//   stock     the stock card's movements page as a change of card shows it
//   card      (StokHareketSayfasi::setStock: the card's summary, the first
//             window of 200 rows, the totals and the monthly averages) on a
//             stock of as many movements; goal: at most 1.5x embedded.
//   bare      the stock lookup's own statement sent by hand, for the floor
//             the server sets (no goal); and the same as SELECT FIRST 1
//             (a singleton's own call was measured against it: slower); and
//             a call that reads nothing, the round trip itself.
//   floor     for the lookups and the kept code names: their embedded time
//             plus, for each call they make through the server, what a call
//             that reads nothing costs more there (the row above); the
//             least any path of as many calls can cost, beside the figure.
//
// Skips with a notice (exit 0) when no server answers on 127.0.0.1:3050
// (scripts/firebird-server.sh starts one). DARVO_BENCH_SERVER_ROUNDS sets
// the rounds of each figure. The stock card page is a widget: without a
// platform, QT_QPA_PLATFORM is set to offscreen.

#include "BenchSupport.h"

#include "accounts/AccountLookups.h"
#include "accounts/CariHareketleri.h"
#include "app/Areas.h"
#include "core/CodeTables.h"
#include "db/Dataset.h"
#include "stock/StockLookups.h"
#include "core/LocalServer.h"
#include "core/Settings.h"
#include "core/UserPort.h"
#include "db/Connection.h"
#include "invoices/SatisFaturasi.h"
#include "stock/StokHareketFiltresi.h"
#include "stock/StokYardimcilari.h"
#include "stock/forms/StokHareketSayfasi.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace darvo;
using namespace darvo::bench;

namespace {

const int kCards = envOr("DARVO_BENCH_SERVER_CARDS", 20000);
const int kRounds = envOr("DARVO_BENCH_SERVER_ROUNDS", 7);
const int kMovements = envOr("DARVO_BENCH_SERVER_MOVEMENTS", 1000);
constexpr int kLookups = 2000;
constexpr int kPage = 200;
constexpr int kPages = 10;
constexpr int kEmptyCalls = kLookups / 2;
const QString kCardAccount = QStringLiteral("120.000001");
const QString kCardStock = QStringLiteral("S000001");
constexpr int kInvoiceLines = 10;

QString stockCode(int i) { return QStringLiteral("S%1").arg(i, 6, 10, QLatin1Char('0')); }
QString accountCode(int i) { return QStringLiteral("120.%1").arg(i, 6, 10, QLatin1Char('0')); }

// Cards in batches of one transaction each, through their own triggers; a
// card's default quantity is one, so each quick-entry line moves the total.
void fill(const QSqlDatabase& d)
{
    constexpr int batch = 10000;
    for (int from = 1; from <= kCards; from += batch) {
        const int to = std::min(kCards, from + batch - 1);
        ddl(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = %1; BEGIN WHILE (I <= %2) DO BEGIN "
                              "INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, SATISFIYATI1, ZORUNLUMIKTAR) VALUES "
                              "('S' || LPAD(:I, 6, '0'), 'Stok ' || :I, 0, 2 + MOD(:I, 3), 10 + MOD(:I, 90) + 0.75, 1); "
                              "INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES "
                              "('120.' || LPAD(:I, 6, '0'), 'Müşteri ' || :I); "
                              "I = I + 1; END END")
                   .arg(from)
                   .arg(to));
    }
    // The card's account: movements of every kind, type and payment form,
    // some with a centre, through the posting triggers.
    run(d, QStringLiteral("INSERT INTO SORUMLULUK_MERKEZI (INDEXNO, ACIKLAMA, AKTIF) VALUES (1, 'Merkez', 1)"));
    run(d, QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD')"));
    ddl(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                          "INSERT INTO CARI_HAREKET (CARIKOD, TARIHSAAT, ISLEMKODU, TIPI, ISLEMTURU, DOSYANO, "
                          "ACIKLAMA, BORC, ALACAK, S_MERKEZI) VALUES ('%2', "
                          "DATEADD(:I MINUTE TO TIMESTAMP '2025-01-01 09:00'), MOD(:I, 16), 1 + MOD(:I, 2), "
                          "IIF(MOD(:I, 5) = 0, NULL, MOD(:I, 4)), 'B' || :I, 'Hareket ' || :I, "
                          "IIF(MOD(:I, 2) = 0, 10.25, 0), IIF(MOD(:I, 2) = 1, 7.50, 0), IIF(MOD(:I, 3) = 0, 1, NULL)); "
                          "I = I + 1; END END")
               .arg(kMovements)
               .arg(kCardAccount));
    // The stock card's stock: entries and exits of several kinds, one in
    // ten in the second warehouse, through the posting triggers.
    run(d, QStringLiteral("INSERT INTO STOK_DEPO (DEPONO, DEPOADI) VALUES (1, 'Şube')"));
    ddl(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                          "INSERT INTO STOK_HAREKET (STOKKODU, BELGENO, LINEINDEX, ISLEMTURU, TIPI, TARIH, CARIKOD, "
                          "DEPOKODU, MIKTAR, FIYAT, PARAKUR, KUR_FIYAT, KAR) VALUES ('%2', 'B' || :I, :I, "
                          "IIF(:I = 0, 3, IIF(MOD(:I, 2) = 0, 1, 2)), IIF(:I = 0, 0, IIF(MOD(:I, 10) < 4, 1, 2)), "
                          "DATEADD(:I * 60 MINUTE TO TIMESTAMP '2025-01-01 09:00'), '%3', IIF(MOD(:I, 10) = 3, 1, 0), "
                          "1 + MOD(:I, 20), 10 + MOD(:I, 7) + 0.25, 1, 10 + MOD(:I, 7) + 0.25, MOD(:I, 2)); "
                          "I = I + 1; END END")
               .arg(kMovements)
               .arg(kCardStock, kCardAccount));
    renewStatistics(d);
}

// A user who holds every right and is told nothing worth stopping for.
struct QuietUser : UserPort {
    bool allowed(const QString&, QChar) override { return true; }
    void warn(const QString&, const QString&) override {}
    bool ask(const QString&) override { return false; }
    std::optional<QString> prompt(const QString&, const QString&, const QString&, int) override { return {}; }
    void focus(const QString&) override {}
};

// One side's firm: its connection and a sales invoice window's rules open on it.
struct Side {
    QSqlDatabase db;
    QuietUser user;
    std::unique_ptr<Document> document;
    std::unique_ptr<invoices::SatisFaturasi> invoice;
    std::unique_ptr<StokHareketSayfasi> stockCard;
    int next = 0;

    explicit Side(QSqlDatabase d) : db(std::move(d))
    {
        document = invoices::SatisFaturasi::belgeOlustur(db);
        invoice = std::make_unique<invoices::SatisFaturasi>(*document, user);
        invoice->ac();
    }

    void lookups()
    {
        for (int i = 0; i < kLookups / 2; ++i) {
            const int card = 1 + (next++ * 7919) % kCards;
            if (!stock::stokBul(db, stock::StokKolon::Kod, stockCode(card)) ||
                !stock::cariBul(db, stock::CariKolon::Kod, accountCode(card))) {
                std::fprintf(stderr, "card %d not found\n", card);
                std::abort();
            }
        }
    }

    void bareLookups(int first)
    {
        QSqlQuery q(db);
        must(q, q.prepare(QStringLiteral("SELECT FIRST %1 S.STOKKODU, S.STOKAD, S.SATISFIYATI1 FROM STOK S "
                                         "WHERE S.STOKKODU = ?")
                              .arg(first)));
        for (int i = 0; i < kLookups / 2; ++i) {
            q.bindValue(0, stockCode(1 + (next++ * 7919) % kCards));
            must(q, q.exec());
            must(q, q.next());
        }
    }

    // Ten pages of 200 rows, each row with four code names.
    void codeNames()
    {
        int found = 0;
        for (int page = 0; page < kPages; ++page) {
            CodeTables::checkForChanges(db);
            for (int row = 0; row < kPage; ++row) {
                found += !CodeTables::name(db, Lookup::Currencies, row % 2).isEmpty();
                found += !CodeTables::name(db, Lookup::Units, 0).isEmpty();
                found += !CodeTables::name(db, Lookup::Centres, 1).isEmpty();
                found += !CodeTables::name(db, Lookup::AccountMovementKinds, row % 16).isEmpty();
            }
        }
        if (found == 0)
            std::abort();
    }

    // The same names, each read by its own statement.
    void codeNamesRead()
    {
        QSqlQuery c(db), u(db), m(db), k(db);
        must(c, c.prepare(QStringLiteral("SELECT KURADI FROM KUR_BASLIK WHERE KURNO = ?")));
        must(u, u.prepare(QStringLiteral("SELECT BIRIMADI FROM STOK_BIRIMLER WHERE BIRIMKODU = ?")));
        must(m, m.prepare(QStringLiteral("SELECT ACIKLAMA FROM SORUMLULUK_MERKEZI WHERE INDEXNO = ?")));
        must(k, k.prepare(QStringLiteral("SELECT KART_ADI FROM CARI_ISLEM_KODLARI WHERE ISLEMKODU = ?")));
        for (int row = 0; row < kPages * kPage; ++row) {
            for (auto [q, key] : {std::pair{&c, row % 2}, {&u, 0}, {&m, 1}, {&k, row % 16}}) {
                q->bindValue(0, key);
                must(*q, q->exec());
                q->next();
            }
        }
    }

    void stockPage()
    {
        if (!stockCard)
            stockCard = std::make_unique<StokHareketSayfasi>(db);
        stockCard->setStock(kCardStock);
        if (stockCard->movements().recordCount() != std::min(kMovements, stock::StokHareketFiltresi::kPencere))
            std::abort();
    }

    void cardPage()
    {
        Dataset ds(db);
        CariHareketKriteri k;
        CariHareketleri::ac(ds, CariHareketSekmesi::Genel, kCardAccount, k);
        if (ds.recordCount() != std::min(kMovements, CariHareketleri::kPencere) || ds.text("MERKEZ_ADI").isEmpty())
            std::abort();
    }

    // The least a call to the engine costs: a row of nothing, no table read.
    void emptyCalls()
    {
        QSqlQuery q(db);
        must(q, q.prepare(QStringLiteral("SELECT 1 FROM RDB$DATABASE")));
        for (int i = 0; i < kEmptyCalls; ++i) {
            must(q, q.exec());
            must(q, q.next());
        }
    }

    void saveInvoice()
    {
        document->activate(true);
        invoice->cariSecildi(accountCode(1 + next++ % kCards));
        document->header().setValue(QStringLiteral("FATNOSOL"), QStringLiteral("SV"));
        document->proposeNumber();
        document->header().post();
        for (int i = 1; i <= kInvoiceLines; ++i)
            if (!invoice->stokSatirlari().hizliGiris(stockCode(1 + (next * 31 + i) % kCards)))
                std::abort();
    }
};

// A figure of both sides in turns, each side's page fetches from its own connection.
Paired acrossEngines(Side& embedded, Side& server, const std::function<void(Side&)>& path)
{
    // With DARVO_FB_TRACE=1 the driver writes its calls to stderr; each run
    // is marked there, so one side's calls of one run can be counted. The
    // first run of each side warms it.
    const bool traced = qEnvironmentVariableIntValue("DARVO_FB_TRACE") != 0;
    auto run = [&path, traced](Side& side, const char* name) {
        return [&path, &side, traced, name, warm = true]() mutable {
            if (traced)
                std::fprintf(stderr, "== %s\n", warm ? "warming" : name);
            warm = false;
            path(side);
        };
    };
    return pairedAcross(embedded.db, server.db, kRounds, run(embedded, "embedded"), run(server, "server"));
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerLookups();
    if (!SystemFirebirdService::portAcceptsConnections(SystemFirebirdService::DefaultPort)) {
        std::printf("bench_server skipped: no Firebird server on 127.0.0.1:%d (scripts/firebird-server.sh starts one)\n",
                    int(SystemFirebirdService::DefaultPort));
        return 0;
    }
    QTemporaryDir dir;
    const QString embeddedPath = dir.filePath(QStringLiteral("GOMULU.GDB"));
    const QString serverPath = dir.filePath(QStringLiteral("SUNUCU.GDB"));
    {
        QElapsedTimer t;
        t.start();
        createFirmFile(dir.path(), embeddedPath);
        ConnectionParams p;
        p.databasePath = embeddedPath;
        fill(Connection::open(QStringLiteral("bench-server-fill"), p));
        Connection::close(QStringLiteral("bench-server-fill"));
        std::fprintf(stderr, "firm of %d stock cards and %d accounts filled in %.1f s\n", kCards, kCards,
                     double(t.elapsed()) / 1000.0);
    }
    // The server runs as its own user: the folder and the copy are open to it.
    const auto everyone = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                          QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    if (!QFile::copy(embeddedPath, serverPath) ||
        !QFile::setPermissions(dir.path(), everyone | QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                               QFileDevice::ExeOther) ||
        !QFile::setPermissions(serverPath, everyone)) {
        std::fprintf(stderr, "cannot copy the firm for the server\n");
        return 1;
    }

    ConnectionParams e;
    e.databasePath = embeddedPath;
    ConnectionParams s;
    s.server = QStringLiteral("127.0.0.1");
    s.databasePath = serverPath;
    s.password = QString::fromLatin1(Settings::DefaultServerPassword);
    bool ok = true;
    {
        Side embedded(Connection::open(QStringLiteral("bench-embedded"), e));
        Side server(Connection::open(QStringLiteral("bench-server"), s));
        std::printf("the same firm through 127.0.0.1:%d against the embedded engine, %d rounds each, "
                    "\"bare\" = embedded\n",
                    int(SystemFirebirdService::DefaultPort), kRounds);
        const Paired lookups = acrossEngines(embedded, server, &Side::lookups);
        ok = bench::report("lookups: 2,000 stocks and accounts by code", lookups, 1.5) && ok;
        ok = bench::report("invoice: 10 lines through the rule classes", acrossEngines(embedded, server, &Side::saveInvoice),
                    1.5)
             && ok;
        const Paired names = acrossEngines(embedded, server, &Side::codeNames);
        ok = bench::report("code tables: 8,000 names in 10 pages, kept", names, 1.5) && ok;
        bench::report("code tables: the same names, a statement each (before)",
                      acrossEngines(embedded, server, &Side::codeNamesRead));
        ok = bench::report("account card: first 200 rows with their names", acrossEngines(embedded, server, &Side::cardPage),
                           1.5)
             && ok;
        ok = bench::report("stock card: first 200 rows, totals and monthly averages",
                           acrossEngines(embedded, server, &Side::stockPage), 1.5)
             && ok;
        bench::report("bare: 1,000 stock lookups by hand, FIRST 2",
               acrossEngines(embedded, server, [](Side& side) { side.bareLookups(2); }));
        bench::report("bare: the same, FIRST 1 (one call each)",
               acrossEngines(embedded, server, [](Side& side) { side.bareLookups(1); }));
        const Paired empty = acrossEngines(embedded, server, [](Side& side) { side.emptyCalls(); });
        bench::report("bare: 1,000 calls that read nothing (SELECT 1 FROM RDB$DATABASE)", empty);
        // What a path of n round trips costs through the server at the
        // least: its embedded time and n times what a call that reads
        // nothing costs more through the server, measured in the same run.
        const double perCall = (empty.measuredMs - empty.bareMs) / kEmptyCalls;
        auto atLeast = [perCall](const char* name, const Paired& p, int calls) {
            const double least = p.bareMs + calls * perCall;
            std::printf("floor: %-37s %4d calls  at least %9.3f ms  %6.2fx  measured %6.2fx\n", name, calls, least,
                        p.bareMs > 0 ? least / p.bareMs : 0, p.ratio());
        };
        std::printf("a round trip costs %.1f us more through the server than embedded\n", perCall * 1000);
        atLeast("lookups, one call each", lookups, kLookups);
        atLeast("code tables, one counter read a page", names, kPages);
    }
    Connection::close(QStringLiteral("bench-embedded"));
    Connection::close(QStringLiteral("bench-server"));
    // Loopback timings move with the other work on the machine: the figures
    // are printed, not held against the exit code.
    std::printf("%s\n", ok ? "every figure within its goal" : "a figure is over its goal (see above)");
    return 0;
}
