// An office saving documents at once: several workstations on one firm
// database through the Firebird server on 127.0.0.1:3050, each a process of
// its own (this program started again with --worker) driving the rule
// classes the windows drive, without widgets: sales invoices, stock exit
// slips, collection slips, expense slips and the cheque operation slips (a
// transaction slip collecting the account's cheques into the cash box, a
// bank slip collecting those lodged at the bank), all for one account, one
// stock, one cash box and one bank, each with a number the document
// proposes, a header and two or three lines, saved the way a user saves
// them (the header, each line, F2), and saved again when the program
// refuses, as a user would. Each workstation collects cheques of its own
// (two workstations never pick the same one, which would be a real
// refusal), all of the one account.
//
// Three runs, each on a fresh firm: one workstation alone, the office back
// to back (DARVO_BENCH_OFFICE_WORKERS workstations of
// DARVO_BENCH_OFFICE_DOCS documents each, 8 and 40; alone saves as many as
// one of them), and the office with a random pause of up to
// DARVO_BENCH_OFFICE_PAUSE_MS (3000) before each document
// (DARVO_BENCH_OFFICE_PAUSED_DOCS each, 10). A workstation starts no new
// document once its run is DARVO_BENCH_OFFICE_SECONDS (45) old, and tries a
// refused step again for half a minute more at most, so a jammed office
// shortens the run instead of stretching it. Per run it prints the
// documents saved, the saves refused (a silent abort, a database error or a
// false from the quick entry; a message the rules showed counts as well),
// the restarts of a proposed number taken meanwhile ("... Nolu ...
// Oluşturulmuş ..."), the documents found afterwards with fewer (partial) or
// more lines stored than written, headers without lines, numbers used twice
// or skipped in a series, whether every account, stock, cash and slip total
// equals the sum of its movements (and every account's risk the risk of its
// cheques), and documents per second with the median
// and 95th percentile of one document's save.
//
// The exit status is 1 when anything but the speed is wrong, 0 when all is
// sound, and 0 with a notice when no server answers (scripts/firebird-server.sh
// starts one).

#include "accounts/AccountSlipPicks.h"
#include "accounts/CariFisi.h"
#include "accounts/GiderGelir.h"
#include "app/Areas.h"
#include "core/LocalServer.h"
#include "core/Login.h"
#include "core/Pickers.h"
#include "core/ServerPassword.h"
#include "core/Settings.h"
#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/Decimal.h"
#include "db/EngineErrors.h"
#include "db/Errors.h"
#include "document/Document.h"
#include "invoices/SatisFaturasi.h"
#include "portfolio/CekSenetIslemleri.h"
#include "shell/Kullanicilar.h"
#include "stock/StokFisBasligi.h"
#include "stock/StokFisSatirlari.h"
#include "stock/StokFisi.h"

#include "support/FirmFolder.h"
#include "support/LedgerChecks.h"
#include "support/TestServer.h"

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <array>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

using namespace darvo;

namespace {

// ------------------------------------------------------------ the kinds

constexpr int KindCount = 6;
const char* const kKindNames[KindCount] = {"sales invoice",      "stock exit slip", "collection slip",
                                           "expense slip",       "cheque operation", "bank cheque slip"};

// How each kind is stored, as the program describes it.
DocumentSpec kindSpec(int kind)
{
    switch (kind) {
    case 0: return invoices::satisFaturasiTanimi();
    case 1: return stokFisiTanimi(StokFisTuru::Cikis);
    case 2: return accounts::cariFisiTanimi(accounts::CariFisTuru::Tahsilat);
    case 3: return fisTanimi(GGTur::Gider);
    case 4: return portfolio::cekSenetFisiTanimi(portfolio::CekSenetFisTuru::Islem);
    default: return portfolio::cekSenetFisiTanimi(portfolio::CekSenetFisTuru::Banka);
    }
}

const QString kAccount = QStringLiteral("C1");
const QString kStock = QStringLiteral("S1");
const QString kCashBox = QStringLiteral("K1");
const QString kExpenseCard = QStringLiteral("G001");
const QString kBank = QStringLiteral("B1");
// The portfolio account the account's cheques are held in.
const QString kChequePortfolio = QStringLiteral("PC1");
// Cheques of each workstation, in the portfolio and lodged at the bank:
// more than one workstation's share of the documents can use.
const int kChequesEach = 160;
// The series of the slips whose user has none of his own.
const QString kCollectionSeries = QStringLiteral("CT");
// The opening stock's slip, in a series of its own.
const QString kOpeningSeries = QStringLiteral("AC");

bool isRestartMessage(const QString& text)
{
    return text.contains(QStringLiteral(" Nolu ")) && text.contains(QStringLiteral("Oluşturulmuş"));
}

QString oneLine(QString text)
{
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text.simplified();
}

// ------------------------------------------------------------ the worker

// Everything the workstation reports goes to standard output, one line each:
//   MSG <kind> <title>: <text>      a message the rules showed
//   REFUSED <kind> <step>           a save step refused (then tried again)
//   ERROR <kind> <text>             a database error at a save step
//   ABANDONED <kind>                a document given up (MaxTries, g_giveUpMs)
//   DOC <kind> <key> <lines> <ms> <number>   a document saved
QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

void report(const QString& line)
{
    out() << line << Qt::endl;
}

int g_kind = 0; // the kind being saved, for the messages

// A user who holds every right, answers yes and writes down what he is told.
struct Clerk : UserPort {
    bool allowed(const QString&, QChar) override { return true; }
    void warn(const QString& title, const QString& text) override
    {
        report(QStringLiteral("MSG %1 %2: %3").arg(g_kind).arg(title, oneLine(text)));
    }
    bool ask(const QString& text) override
    {
        report(QStringLiteral("MSG %1 question: %2").arg(g_kind).arg(oneLine(text)));
        return true;
    }
    std::optional<QString> prompt(const QString& title, const QString&, const QString&, int) override
    {
        report(QStringLiteral("MSG %1 prompt: %2").arg(g_kind).arg(oneLine(title)));
        return std::nullopt;
    }
    void focus(const QString&) override {}
};

// One open window of a kind: what its user types into the header, how a
// line is entered, and F2 and closing.
class Desk {
public:
    virtual ~Desk() = default;
    virtual Document& doc() = 0;
    virtual void fillHeader() = 0;
    // One line entered and saved; false when the rules refused it.
    virtual bool addLine(int line) = 0;
    virtual void finish() { doc().finishAndStartNew(); }
    virtual void close() { doc().close(); }

protected:
    void speakThrough(Document& d, Clerk& clerk)
    {
        if (!d.message)
            d.message = [&clerk](const QString& title, const QString& text) { clerk.warn(title, text); };
        d.focus = [](const QString&) {};
        d.rights = [](const QString&, QChar) { return true; };
    }
    static Decimal amount(int line) { return *Decimal::parse(QStringLiteral("%1.25").arg(10 + line)); }
};

class InvoiceDesk : public Desk {
public:
    InvoiceDesk(const QSqlDatabase& db, Clerk& clerk)
        : m_doc(invoices::SatisFaturasi::belgeOlustur(db)), m_rules(*m_doc, clerk)
    {
        speakThrough(*m_doc, clerk);
        m_rules.ac();
    }
    Document& doc() override { return *m_doc; }
    void fillHeader() override { m_rules.cariSecildi(kAccount); }
    bool addLine(int) override { return m_rules.stokSatirlari().hizliGiris(kStock); }
    void finish() override { m_rules.kaydetVeYeni(); }
    void close() override { m_rules.kapat(); }

private:
    std::unique_ptr<Document> m_doc;
    invoices::SatisFaturasi m_rules;
};

class ExitSlipDesk : public Desk {
public:
    ExitSlipDesk(const QSqlDatabase& db, Clerk& clerk)
        : m_doc(db, stokFisiTanimi(StokFisTuru::Cikis)), m_header(m_doc, StokFisTuru::Cikis, clerk),
          m_lines(m_doc, StokFisTuru::Cikis, clerk)
    {
        speakThrough(m_doc, clerk);
        m_doc.open();
    }
    Document& doc() override { return m_doc; }
    void fillHeader() override { m_doc.header().setValue(QStringLiteral("CARIKOD"), kAccount); }
    bool addLine(int) override
    {
        m_header.hizliGirisIcinKaydet();
        return m_lines.hizliGiris(kStock);
    }
    void finish() override
    {
        m_header.sonKasayiHatirla();
        m_doc.finishAndStartNew();
    }

private:
    Document m_doc;
    stock::StokFisBasligi m_header;
    stock::StokFisSatirlari m_lines;
};

class CollectionDesk : public Desk {
public:
    CollectionDesk(const QSqlDatabase& db, Clerk& clerk) : m_slip(db, accounts::CariFisTuru::Tahsilat)
    {
        speakThrough(m_slip.belge(), clerk);
        m_slip.belge().open();
    }
    Document& doc() override { return m_slip.belge(); }
    void fillHeader() override
    {
        Dataset& h = m_slip.belge().header();
        h.setValue(QStringLiteral("CARIKOD"), kAccount);
        if (h.text(QStringLiteral("BORNOSOL")).trimmed().isEmpty())
            h.setValue(QStringLiteral("BORNOSOL"), kCollectionSeries);
    }
    bool addLine(int line) override
    {
        Dataset& l = m_slip.belge().lines();
        if (!l.isEditing())
            l.append();
        m_slip.turSecildi(QString::number(accounts::cariSatir::Nakit));
        // The cash-box picker answers with the one box.
        if (!m_slip.kasaSec())
            return false;
        m_slip.portfoyAdimi(m_slip.cariAdi(kAccount));
        l.setValue(QStringLiteral("TUTARI"), amount(line));
        l.post();
        return true;
    }

private:
    accounts::CariFisi m_slip;
};

class ExpenseDesk : public Desk {
public:
    ExpenseDesk(const QSqlDatabase& db, Clerk& clerk) : m_doc(db, fisTanimi(GGTur::Gider))
    {
        speakThrough(m_doc, clerk);
        m_doc.open();
    }
    Document& doc() override { return m_doc; }
    void fillHeader() override
    {
        m_doc.header().setValue(QStringLiteral("CARIKOD"), kAccount);
        m_doc.header().setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("Büro gideri"));
    }
    bool addLine(int line) override
    {
        Dataset& l = m_doc.lines();
        if (!l.isEditing())
            l.append();
        l.setValue(QStringLiteral("GIDERKODU"), kExpenseCard);
        l.setValue(QStringLiteral("TUTARI"), amount(line));
        l.post();
        return true;
    }

private:
    Document m_doc;
};

// A cheque operation slip: the transaction slip of the account collecting
// its cheques into the cash box ("Çek Tahsil"), or the bank's slip
// collecting those lodged there; each line names the workstation's own
// next cheque.
class ChequeSlipDesk : public Desk {
public:
    ChequeSlipDesk(const QSqlDatabase& db, Clerk& clerk, portfolio::CekSenetFisTuru tur, int workstation)
        : m_db(db), m_tur(tur), m_slip(db, tur, clerk), m_prefix(QStringLiteral("W%1-").arg(workstation))
    {
        speakThrough(m_slip.belge(), clerk);
        m_slip.belge().open();
        // A save the program gave up on is reported with the engine's own
        // words too: where the conflict was.
        m_slip.belge().lines().onWriteError += [](Dataset&, const DatabaseError& e) {
            report(QStringLiteral("MSG %1 engine, line: %2").arg(g_kind).arg(oneLine(e.message())));
        };
        m_slip.belge().header().onWriteError += [](Dataset&, const DatabaseError& e) {
            report(QStringLiteral("MSG %1 engine, header: %2").arg(g_kind).arg(oneLine(e.message())));
        };
    }
    Document& doc() override { return m_slip.belge(); }
    void fillHeader() override
    {
        const bool bank = m_tur == portfolio::CekSenetFisTuru::Banka;
        m_slip.belge().header().setValue(bank ? QStringLiteral("BANKAKOD") : QStringLiteral("CARIKOD"),
                                         bank ? kBank : kAccount);
    }
    bool addLine(int) override
    {
        const bool bank = m_tur == portfolio::CekSenetFisTuru::Banka;
        QSqlQuery q = runQuery(m_db,
                               QStringLiteral("SELECT MIN(PORTFOYNO) FROM CEKLER_ALINAN WHERE ALINANKISI = ? "
                                              "AND CEKDURUMU = ? AND CEKNO STARTING WITH ?"),
                               {kAccount, bank ? 3 : 0, m_prefix});
        if (!q.next() || q.isNull(0))
            return false;
        Dataset& l = m_slip.belge().lines();
        if (!l.isEditing())
            l.append();
        l.setValue(QStringLiteral("ISLEMTIPI"), 2);
        l.setValue(QStringLiteral("PORTFOYNO"), q.value(0).toString());
        if (!bank)
            l.setValue(QStringLiteral("KASAKODU"), kCashBox);
        l.post();
        return true;
    }

private:
    QSqlDatabase m_db;
    portfolio::CekSenetFisTuru m_tur;
    portfolio::CekSenetFisi m_slip;
    QString m_prefix;
};

// A refused step is tried again this many times before the document is
// given up, a short while apart (the user reads the message and saves again).
constexpr int MaxTries = 20;

// The workstation's clock since the start signal, and the time after which
// a refused step is no longer tried again (half a minute after the run's
// time): a jammed office ends its run with the documents it could not save
// given up.
QElapsedTimer g_clock;
qint64 g_giveUpMs = 0;

// Runs `step` until it goes through; `again` puts things back for the next
// try (a dropped slip started anew). False when it never went through.
template <typename Step, typename Again>
bool asAUserWould(const char* what, Step step, Again again)
{
    for (int tries = 1; tries <= MaxTries && g_clock.elapsed() < g_giveUpMs; ++tries) {
        try {
            if (step())
                return true;
            report(QStringLiteral("REFUSED %1 %2").arg(g_kind).arg(QLatin1String(what)));
        } catch (const SilentAbort&) {
            report(QStringLiteral("REFUSED %1 %2").arg(g_kind).arg(QLatin1String(what)));
        } catch (const DatabaseError& e) {
            report(QStringLiteral("ERROR %1 %2: %3").arg(g_kind).arg(QLatin1String(what), oneLine(e.message())));
        }
        QThread::msleep(20);
        try {
            again();
        } catch (const SilentAbort&) {
        } catch (const DatabaseError& e) {
            report(QStringLiteral("ERROR %1 again: %2").arg(g_kind).arg(oneLine(e.message())));
        }
    }
    return false;
}

// One document of `desk`: header, `lines` lines, F2.
void saveDocument(Desk& desk, int lines)
{
    QElapsedTimer t;
    t.start();
    Document& d = desk.doc();
    Dataset& h = d.header();
    const DocumentSpec& spec = d.spec();
    const auto start = [&] {
        if (h.state() != Dataset::State::Insert)
            d.activate(true);
        desk.fillHeader();
        d.proposeNumber();
    };
    start();
    const bool headerSaved = asAUserWould(
        "header",
        [&] {
            h.post();
            return true;
        },
        [&] {
            if (!h.isEditing())
                start();
        });
    int written = 0;
    bool complete = headerSaved;
    for (int i = 0; complete && i < lines; ++i) {
        complete = asAUserWould("line", [&] { return desk.addLine(i); }, [&] {});
        if (complete)
            ++written;
    }
    const qint64 key = headerSaved ? h.value(spec.keyField).toLongLong() : 0;
    const QString number = headerSaved ? h.text(spec.visibleNumberField).trimmed() : QString();
    if (complete)
        complete = asAUserWould(
            "F2",
            [&] {
                desk.finish();
                return true;
            },
            [&] {});
    if (!complete) {
        report(QStringLiteral("ABANDONED %1").arg(g_kind));
        // Left as the user would leave it: the line being typed dropped.
        try {
            if (d.lines().isEditing())
                d.lines().cancel();
            if (h.isEditing())
                h.cancel();
        } catch (...) {
        }
    }
    if (headerSaved)
        report(QStringLiteral("DOC %1 %2 %3 %4 %5")
                   .arg(g_kind)
                   .arg(key)
                   .arg(written)
                   .arg(double(t.nsecsElapsed()) / 1e6, 0, 'f', 2)
                   .arg(number.isEmpty() ? QStringLiteral("-") : number));
}

// --worker <server> <path> <user> <password> <workstation> <documents> <pause ms> <seconds>
int runWorker(const QStringList& a)
{
    ConnectionParams p;
    p.server = a[0];
    p.databasePath = a[1];
    p.user = a[2];
    p.password = a[3];
    // An ordinary user's own login works in the firm's work role.
    if (p.user != QLatin1String(ServerAdministrator))
        p.role = QString::fromLatin1(WorkRole);
    const int workstation = a[4].toInt();
    const int documents = a[5].toInt();
    const int pauseMs = a[6].toInt();
    const qint64 budgetMs = a[7].toLongLong() * 1000;
    try {
        setWarningSink([](const QString& text) { report(QStringLiteral("MSG %1 warning: %2").arg(g_kind).arg(oneLine(text))); });
        Pickers::registerWindow<CashBoxPicker>([](const CashBoxPicker::Args&) -> std::optional<CashBoxChoice> {
            return CashBoxChoice{kCashBox, 0, 0};
        });
        const QSqlDatabase db = Connection::open(Connection::mainName(), p);
        Clerk clerk;
        // The windows stay open, as on a busy desk.
        std::array<std::unique_ptr<Desk>, KindCount> desks{
            std::make_unique<InvoiceDesk>(db, clerk),
            std::make_unique<ExitSlipDesk>(db, clerk),
            std::make_unique<CollectionDesk>(db, clerk),
            std::make_unique<ExpenseDesk>(db, clerk),
            std::make_unique<ChequeSlipDesk>(db, clerk, portfolio::CekSenetFisTuru::Islem, workstation),
            std::make_unique<ChequeSlipDesk>(db, clerk, portfolio::CekSenetFisTuru::Banka, workstation)};
        report(QStringLiteral("READY"));
        std::string go;
        std::getline(std::cin, go);
        QRandomGenerator random(quint32(workstation * 7919 + 1));
        g_clock.start();
        g_giveUpMs = budgetMs + 30000;
        for (int i = 0; i < documents; ++i) {
            // Past the run's time no new document is started.
            if (g_clock.elapsed() > budgetMs) {
                report(QStringLiteral("STOPPED %1").arg(i));
                break;
            }
            if (pauseMs > 0)
                QThread::msleep(random.bounded(pauseMs + 1));
            // Each workstation starts on another kind, so all kinds are saved at once.
            g_kind = (workstation + i) % KindCount;
            saveDocument(*desks[size_t(g_kind)], 2 + (workstation + i) % 2);
        }
        for (int k = 0; k < KindCount; ++k) {
            g_kind = k;
            try {
                desks[size_t(k)]->close();
            } catch (const SilentAbort&) {
                report(QStringLiteral("REFUSED %1 close").arg(k));
            }
        }
    } catch (const std::exception& e) {
        const auto* de = dynamic_cast<const DatabaseError*>(&e);
        std::fprintf(stderr, "workstation %d: %s\n", workstation, de ? qPrintable(de->message()) : e.what());
        return 1;
    }
    Connection::close(Connection::mainName());
    return 0;
}

// ------------------------------------------------------------ the office

struct KindFigures {
    int saved = 0;
    int refused = 0;
    int restarts = 0;
    int errors = 0;
    int abandoned = 0;
    int partial = 0;
    int doubled = 0;
    int lost = 0;
    int empty = 0;
    int duplicated = 0;
    int skipped = 0;
};

struct RunFigures {
    QString name;
    int workstations = 0;
    std::array<KindFigures, KindCount> kinds{};
    QMap<QString, int> messages;   // text -> times
    QStringList totals;            // totals that differ from their movements
    QStringList failures;          // workstations that ended badly
    int stopped = 0;               // workstations stopped by the time limit
    int planned = 0;               // documents they were to save
    std::vector<double> documentMs;
    double seconds = 0;

    KindFigures all() const
    {
        KindFigures s;
        for (const KindFigures& k : kinds) {
            s.saved += k.saved;
            s.refused += k.refused;
            s.restarts += k.restarts;
            s.errors += k.errors;
            s.abandoned += k.abandoned;
            s.partial += k.partial;
            s.doubled += k.doubled;
            s.lost += k.lost;
            s.empty += k.empty;
            s.duplicated += k.duplicated;
            s.skipped += k.skipped;
        }
        return s;
    }
    bool sound() const
    {
        const KindFigures s = all();
        return s.refused + s.restarts + s.errors + s.abandoned + s.partial + s.doubled + s.lost + s.empty + s.duplicated
                       + s.skipped
                   == 0
               && messages.isEmpty() && totals.isEmpty() && failures.isEmpty();
    }
};

QVariant scalar(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q = runQuery(db, sql, values);
    return q.next() ? q.value(0) : QVariant();
}

// The stock cards' and warehouses' quantities against their movements, as
// the movement trigger keeps them (a cost-only movement, ISLEMTURU 10, moves
// the warehouse but not the card's totals).
QStringList stockTotalsAgainstMovements(const QSqlDatabase& db)
{
    return test::rowsOfChecks(db, {
        "SELECT 'STOK', s.STOKKODU, s.MIKTAR, s.TOPGIREN, s.TOPCIKAN, "
        "       COALESCE(SUM(IIF(h.TIPI <> 2, h.STOKMIKTAR, 0)), 0), COALESCE(SUM(IIF(h.TIPI = 2, h.STOKMIKTAR, 0)), 0) "
        "  FROM STOK s LEFT JOIN STOK_HAREKET h ON h.STOKKODU = s.STOKKODU AND h.ISLEMTURU IS DISTINCT FROM 10 "
        " GROUP BY s.STOKKODU, s.MIKTAR, s.TOPGIREN, s.TOPCIKAN "
        "HAVING COALESCE(s.TOPGIREN, 0) <> COALESCE(SUM(IIF(h.TIPI <> 2, h.STOKMIKTAR, 0)), 0) "
        "    OR COALESCE(s.TOPCIKAN, 0) <> COALESCE(SUM(IIF(h.TIPI = 2, h.STOKMIKTAR, 0)), 0) "
        "    OR COALESCE(s.MIKTAR, 0) <> COALESCE(SUM(IIF(h.TIPI = 2, -h.STOKMIKTAR, h.STOKMIKTAR)), 0)",
        "SELECT 'STOK_DEPO_TOPLAM', t.STOKKODU, t.DEPONO, t.MIKTAR, "
        "       (SELECT COALESCE(SUM(IIF(h.TIPI = 2, -h.STOKMIKTAR, h.STOKMIKTAR)), 0) FROM STOK_HAREKET h "
        "         WHERE h.STOKKODU = t.STOKKODU AND h.DEPOKODU = t.DEPONO) "
        "  FROM STOK_DEPO_TOPLAM t "
        " WHERE t.MIKTAR <> (SELECT COALESCE(SUM(IIF(h.TIPI = 2, -h.STOKMIKTAR, h.STOKMIKTAR)), 0) FROM STOK_HAREKET h "
        "                     WHERE h.STOKKODU = t.STOKKODU AND h.DEPOKODU = t.DEPONO)",
    });
}

// The one account, stock, cash box and expense card every document uses;
// the stock has an opening quantity no run can use up, the account no
// credit limit.
void setUpFirm(const QSqlDatabase& db)
{
    bench::run(db, QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES (?, 'Ortak Müşteri')"), {kAccount});
    bench::run(db, QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, SATISFIYATI1, ZORUNLUMIKTAR) "
                                  "VALUES (?, 'Ortak Stok', 0, 4, '12.50', 1)"),
               {kStock});
    bench::run(db, QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES (?, 'Merkez Kasa', 0, 0)"),
               {kCashBox});
    bench::run(db, QStringLiteral("INSERT INTO GIDER_BASLIK (GIDERKODU, GIDERAD) VALUES (?, 'Büro')"), {kExpenseCard});
    bench::run(db, QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES (?, 'Çek Portföyü', 1, 0)"),
               {kChequePortfolio});
    bench::run(db, QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI) VALUES (?, 'Ortak Banka')"), {kBank});
    // Each workstation's cheques of the account: in the portfolio, and
    // lodged at the bank for collection.
    const int workstations = bench::envOr("DARVO_BENCH_OFFICE_WORKERS", 8);
    for (int w = 1; w <= workstations; ++w) {
        for (int i = 1; i <= kChequesEach; ++i) {
            bench::run(db,
                       QStringLiteral("INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKNO, TUTAR, VADE, ALINANKISI, KASA) "
                                      "VALUES (0, ?, ?, '2026-06-01', ?, ?)"),
                       {QStringLiteral("W%1-%2").arg(w).arg(i), 100 + i, kAccount, kChequePortfolio});
            bench::run(db,
                       QStringLiteral("INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKNO, CEKDURUMU, TUTAR, VADE, ALINANKISI, "
                                      "KASA, VERILENBANKAKODU) VALUES (0, ?, 3, ?, '2026-06-01', ?, ?, ?)"),
                       {QStringLiteral("W%1-B%2").arg(w).arg(i), 200 + i, kAccount, kChequePortfolio, kBank});
        }
    }
    QSqlQuery h = runQuery(db,
                           QStringLiteral("INSERT INTO STOK_FIS (TIP, FISSOL, FISSAG, CARIKOD, TARIH) "
                                          "VALUES (0, ?, 1, ?, ?) RETURNING INDEXNO"),
                           {kOpeningSeries, kAccount, QDateTime(QDate(2020, 1, 1), QTime(0, 0))});
    h.next();
    bench::run(db, QStringLiteral("INSERT INTO STOK_FIS_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, DEPONO, PARABIRIMI) "
                                  "VALUES (?, ?, 0, 1000000, 10, 0, 0)"),
               {h.value(0), kStock});
}

struct WrittenDocument {
    int kind;
    qint64 key;
    int written;
};

// What the database holds after a run, against what the workstations wrote.
void checkStored(const QSqlDatabase& db, const std::vector<WrittenDocument>& written, RunFigures& r)
{
    std::array<DocumentSpec, KindCount> specs;
    for (int k = 0; k < KindCount; ++k)
        specs[size_t(k)] = kindSpec(k);
    const auto storedLines = [&](const DocumentSpec& s, const QVariant& key) {
        int n = 0;
        for (const QString& table : {s.lineTable, s.secondLineTable}) {
            if (!table.isEmpty())
                n += scalar(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, s.lineLinkField), {key})
                         .toInt();
        }
        return n;
    };
    for (const WrittenDocument& d : written) {
        const DocumentSpec& s = specs[size_t(d.kind)];
        KindFigures& f = r.kinds[size_t(d.kind)];
        if (scalar(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(s.headerTable, s.keyField), {d.key}).toInt()
            == 0) {
            // A header given up before any of its lines went in is removed
            // by the document as an empty slip; one with lines must stay.
            if (d.written > 0)
                ++f.lost;
            continue;
        }
        const int stored = storedLines(s, d.key);
        if (stored < d.written)
            ++f.partial;
        else if (stored > d.written)
            ++f.doubled;
    }
    for (int k = 0; k < KindCount; ++k) {
        const DocumentSpec& s = specs[size_t(k)];
        KindFigures& f = r.kinds[size_t(k)];
        QString kindWhere = QStringLiteral("1 = 1");
        QVariantList kindValue;
        if (!s.kindField.isEmpty()) {
            kindWhere = QStringLiteral("h.%1 = ?").arg(s.kindField);
            kindValue << s.kindValue;
        }
        QString noLines = QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 l WHERE l.%2 = h.%3)")
                              .arg(s.lineTable, s.lineLinkField, s.keyField);
        if (!s.secondLineTable.isEmpty())
            noLines += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 l WHERE l.%2 = h.%3)")
                           .arg(s.secondLineTable, s.lineLinkField, s.keyField);
        f.empty = scalar(db, QStringLiteral("SELECT COUNT(*) FROM %1 h WHERE %2 AND %3").arg(s.headerTable, kindWhere, noLines),
                         kindValue)
                      .toInt();
        // Per series: numbers used more than once, and numbers missing
        // between the lowest and the highest.
        // (A kind numbered in one range has no series to group by.)
        QSqlQuery q = runQuery(db,
                               QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT h.%1), MIN(h.%1), MAX(h.%1) FROM %2 h "
                                              "WHERE %3 %4")
                                   .arg(s.numberField, s.headerTable, kindWhere,
                                        s.seriesField.isEmpty() ? QString() : QStringLiteral("GROUP BY h.") + s.seriesField),
                               kindValue);
        while (q.next()) {
            const qint64 count = q.value(0).toLongLong(), distinct = q.value(1).toLongLong();
            const qint64 low = q.value(2).toLongLong(), high = q.value(3).toLongLong();
            f.duplicated += int(count - distinct);
            f.skipped += int(high - low + 1 - distinct);
        }
    }
    r.totals = test::totalsAgainstMovements(db) + stockTotalsAgainstMovements(db) + test::riskAgainstItems(db);
}

// How long a run may start new documents.
const int kSeconds = bench::envOr("DARVO_BENCH_OFFICE_SECONDS", 45);

QStringList arguments(const ConnectionParams& p, int workstation, int documents, int pauseMs)
{
    return {QStringLiteral("--worker"), p.server, p.databasePath, p.user, p.password, QString::number(workstation),
            QString::number(documents), QString::number(pauseMs), QString::number(kSeconds)};
}

// Each workstation's clerk: an ordinary user of the firm with a server login
// of his own, as the users window makes one.
QString clerk(int workstation)
{
    return QStringLiteral("KASA%1").arg(workstation);
}
const QString kClerkPassword = QStringLiteral("kasa'nın şifresi");

RunFigures runOffice(const QString& name, int workstations, int documents, int pauseMs)
{
    RunFigures r;
    r.name = name;
    r.workstations = workstations;
    r.planned = workstations * documents;
    test::FirmFolder folder;
    for (int w = 1; w <= workstations; ++w) {
        folder.addUser(QStringLiteral("ACME.GDB"), clerk(w), kClerkPassword);
        // The clerk's rights, as the users window gives them: the kinds he
        // saves (the cheque operation slips of the account and of the bank
        // among them), which his login may then write.
        {
            ConnectionParams embedded;
            embedded.databasePath = folder.firmPath();
            Kullanicilar(Connection::open(QStringLiteral("office-rights"), embedded))
                .writeRights(clerk(w), {QStringLiteral("a052"), QStringLiteral("a022"), QStringLiteral("a012"),
                                        QStringLiteral("a035"), QStringLiteral("a061"), QStringLiteral("a072")},
                             RightsLetters);
        }
        Connection::close(QStringLiteral("office-rights"));
        if (const auto made = test::addServerLogin(clerk(w), kClerkPassword); !made) {
            r.failures << QString::fromStdString(made.message());
            return r;
        }
    }
    folder.openToServer();
    folder.settings().setServerName(QStringLiteral("localhost:"));
    // The server's administrator: the bench measures the postings, not the
    // login, and sets the firm up on the server before the workstations come.
    const ConnectionParams p = LoginLoop::administratorParamsFor(folder.settings(), QStringLiteral("ACME.GDB"),
                                                                QString::fromLatin1(Settings::DefaultServerPassword));
    // One attachment stays open for the whole run: the server must not
    // close the database between a workstation's detach and the next attach.
    const QString keeper = QStringLiteral("office-keeper");
    setUpFirm(Connection::open(keeper, p));

    std::vector<std::unique_ptr<QProcess>> workers;
    for (int w = 1; w <= workstations; ++w) {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::SeparateChannels);
        const ConnectionParams own =
            LoginLoop::paramsFor(folder.settings(), QStringLiteral("ACME.GDB"), clerk(w), kClerkPassword);
        process->start(QCoreApplication::applicationFilePath(), arguments(own, w, documents, pauseMs));
        workers.push_back(std::move(process));
    }
    std::vector<QByteArray> output(workers.size());
    // Every workstation connected and its windows open before the clock starts.
    for (size_t w = 0; w < workers.size(); ++w) {
        QProcess& process = *workers[w];
        while (!output[w].contains("READY\n") && process.state() != QProcess::NotRunning) {
            process.waitForReadyRead(1000);
            output[w] += process.readAllStandardOutput();
        }
    }
    // Their reports are read as they come, so no workstation waits on a full pipe.
    QEventLoop loop;
    int running = 0;
    for (size_t w = 0; w < workers.size(); ++w) {
        QProcess* process = workers[w].get();
        QObject::connect(process, &QProcess::readyReadStandardOutput, &loop,
                         [process, &output, w] { output[w] += process->readAllStandardOutput(); });
        if (process->state() != QProcess::NotRunning) {
            ++running;
            QObject::connect(process, &QProcess::finished, &loop, [&running, &loop] {
                if (--running == 0)
                    loop.quit();
            });
        }
    }
    // A workstation still inside one statement long after its run gave up is stopped.
    const int limitSeconds = kSeconds + 150;
    QTimer::singleShot(limitSeconds * 1000, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    for (auto& process : workers) {
        process->write("go\n");
        process->closeWriteChannel();
    }
    if (running > 0)
        loop.exec();
    r.seconds = double(clock.nsecsElapsed()) / 1e9;
    for (size_t w = 0; w < workers.size(); ++w) {
        QProcess& process = *workers[w];
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(10000);
            r.failures << QStringLiteral("workstation %1 did not finish in %2 s").arg(w + 1).arg(limitSeconds);
        }
        output[w] += process.readAllStandardOutput();
        const QString err = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            r.failures << QStringLiteral("workstation %1 exit %2: %3").arg(w + 1).arg(process.exitCode()).arg(err);
    }

    std::vector<WrittenDocument> written;
    for (const QByteArray& o : output) {
        for (const QString& line : QString::fromUtf8(o).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList w = line.split(QLatin1Char(' '));
            if (w[0] == QLatin1String("STOPPED")) {
                ++r.stopped;
                continue;
            }
            const int kind = w.size() > 1 ? w[1].toInt() : 0;
            if (kind < 0 || kind >= KindCount)
                continue;
            KindFigures& f = r.kinds[size_t(kind)];
            if (w[0] == QLatin1String("DOC") && w.size() >= 6) {
                ++f.saved;
                written.push_back({kind, w[2].toLongLong(), w[3].toInt()});
                r.documentMs.push_back(w[4].toDouble());
            } else if (w[0] == QLatin1String("REFUSED")) {
                ++f.refused;
            } else if (w[0] == QLatin1String("ERROR")) {
                ++f.errors;
                ++r.messages[QStringLiteral("%1, error: %2").arg(QLatin1String(kKindNames[kind]), w.mid(2).join(u' '))];
            } else if (w[0] == QLatin1String("ABANDONED")) {
                ++f.abandoned;
            } else if (w[0] == QLatin1String("MSG")) {
                const QString text = w.mid(2).join(QLatin1Char(' '));
                if (isRestartMessage(text))
                    ++f.restarts;
                // Restart messages differ by their numbers; one entry for all.
                const QString shown = isRestartMessage(text) ? QStringLiteral("<number> Nolu ... Oluşturulmuş ...") : text;
                ++r.messages[QStringLiteral("%1, %2").arg(QLatin1String(kKindNames[kind]), shown)];
            }
        }
    }
    checkStored(Connection::database(keeper), written, r);
    Connection::close(keeper);
    return r;
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

void print(const std::vector<RunFigures>& runs)
{
    std::printf("\n%-22s %5s %7s %8s %6s %7s %5s %5s %5s %6s %7s %7s %9s %8s\n", "run", "docs", "refused", "restarts",
                "errors", "partial", "extra", "empty", "dup", "skipped", "totals", "docs/s", "median ms", "p95 ms");
    for (const RunFigures& r : runs) {
        const KindFigures s = r.all();
        std::printf("%-22s %5d %7d %8d %6d %7d %5d %5d %5d %6d %7s %7.1f %9.0f %8.0f\n", qPrintable(r.name), s.saved,
                    s.refused, s.restarts, s.errors, s.partial + s.lost, s.doubled, s.empty, s.duplicated, s.skipped,
                    r.totals.isEmpty() ? "ok" : "WRONG", r.seconds > 0 ? s.saved / r.seconds : 0.0,
                    bench::median(r.documentMs), percentile(r.documentMs, 0.95));
        for (int k = 0; k < KindCount; ++k) {
            const KindFigures& f = r.kinds[size_t(k)];
            std::printf("  %-20s %5d %7d %8d %6d %7d %5d %5d %5d %6d\n", kKindNames[k], f.saved, f.refused, f.restarts,
                        f.errors, f.partial + f.lost, f.doubled, f.empty, f.duplicated, f.skipped);
        }
    }
    if (runs.size() >= 2 && runs[0].seconds > 0) {
        const double alone = runs[0].all().saved / runs[0].seconds;
        for (size_t i = 1; i < runs.size(); ++i) {
            const double office = runs[i].seconds > 0 ? runs[i].all().saved / runs[i].seconds : 0;
            std::printf("%s: %.1f documents/s, %.2f times one workstation alone (%.1f/s)\n", qPrintable(runs[i].name),
                        office, alone > 0 ? office / alone : 0.0, alone);
        }
    }
    for (const RunFigures& r : runs) {
        if (r.stopped > 0)
            std::printf("%s: %d of %d workstations stopped at the time limit (%d s), %d of %d documents saved\n",
                        qPrintable(r.name), r.stopped, r.workstations, kSeconds, r.all().saved, r.planned);
    }
    for (const RunFigures& r : runs) {
        if (r.sound())
            continue;
        std::printf("\n%s: what went wrong\n", qPrintable(r.name));
        for (auto it = r.messages.cbegin(); it != r.messages.cend(); ++it)
            std::printf("  %4dx %s\n", it.value(), qPrintable(it.key()));
        for (int k = 0; k < KindCount; ++k) {
            const KindFigures& f = r.kinds[size_t(k)];
            if (f.abandoned > 0)
                std::printf("  %4dx %s given up (%d refusals in a row, or refused after %d s)\n", f.abandoned,
                            kKindNames[k], MaxTries, kSeconds + 30);
            if (f.lost > 0)
                std::printf("  %4dx %s saved with lines but not found afterwards\n", f.lost, kKindNames[k]);
        }
        for (const QString& t : r.totals)
            std::printf("  total differs: %s\n", qPrintable(t));
        for (const QString& f : r.failures)
            std::printf("  %s\n", qPrintable(f));
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 10 && args[1] == QLatin1String("--worker"))
        return runWorker(args.mid(2));

    // The rights map the clerks' privileges come from (core/RightsTables.h).
    registerDocumentKinds();
    if (!SystemFirebirdService::portAcceptsConnections(SystemFirebirdService::DefaultPort)) {
        std::printf("bench_office_load skipped: no Firebird server on 127.0.0.1:%d (scripts/firebird-server.sh "
                    "starts one)\n",
                    int(SystemFirebirdService::DefaultPort));
        return 0;
    }
    const int workstations = bench::envOr("DARVO_BENCH_OFFICE_WORKERS", 8);
    const int documents = bench::envOr("DARVO_BENCH_OFFICE_DOCS", 40);
    const int pausedDocuments = bench::envOr("DARVO_BENCH_OFFICE_PAUSED_DOCS", 10);
    const int pauseMs = bench::envOr("DARVO_BENCH_OFFICE_PAUSE_MS", 3000);
    std::printf("office load through 127.0.0.1:%d: %s, %s, %s, %s, %s and %s of 2-3 lines for one account, stock, "
                "cash box and bank\n",
                int(SystemFirebirdService::DefaultPort), kKindNames[0], kKindNames[1], kKindNames[2], kKindNames[3],
                kKindNames[4], kKindNames[5]);
    std::fflush(stdout);
    std::vector<RunFigures> runs;
    runs.push_back(runOffice(QStringLiteral("alone, %1 docs").arg(documents), 1, documents, 0));
    runs.push_back(runOffice(QStringLiteral("%1 at once, %2 each").arg(workstations).arg(documents), workstations,
                             documents, 0));
    runs.push_back(runOffice(QStringLiteral("%1 paused 0-%2 s, %3 each")
                                 .arg(workstations)
                                 .arg(double(pauseMs) / 1000, 0, 'g', 2)
                                 .arg(pausedDocuments),
                             workstations, pausedDocuments, pauseMs));
    print(runs);
    bool sound = true;
    for (const RunFigures& r : runs)
        sound = sound && r.sound();
    std::printf("\n%s\n", sound ? "sound: every document saved whole, once, under its own number; every total agrees"
                                : "NOT SOUND: see above");
    return sound ? 0 : 1;
}
