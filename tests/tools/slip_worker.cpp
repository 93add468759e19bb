// A workstation of its own for the crash and concurrency tests: posts
// expense slips of one line each to one current account, through the same
// document machinery the slip window uses, and reports each saved slip on
// standard output ("POSTED <n>"), so a test knows how far it got before it
// kills this process or lets it finish.
//
//   darvo_slip_worker <server or -> <database path> <user> <password> <account> <card> <slips> <amount seed> [cek]
//
// With "cek" the slips are cheque operation slips of the account instead:
// each collects the account's lowest-numbered cheque still in the portfolio
// into the cash box `card` ("Çek Tahsil").
//
// Through a server it logs in as the program's database user with `password`.
//
// It does what a user at the slip window does when the program tells them
// another workstation took their number or held their row: saves again
// (at most MaxTries times a step). Exit code 0 when every slip was saved,
// 1 on an error (told on stderr).

#include "accounts/GiderGelir.h"
#include "portfolio/CekSenetIslemleri.h"
#include "core/ServerPassword.h"
#include "db/Connection.h"
#include "db/Decimal.h"
#include "db/EngineErrors.h"
#include "db/Errors.h"
#include "document/Document.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlQuery>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>

using namespace darvo;

namespace {

constexpr int MaxTries = 500;

// Runs `step` until it goes through; a refusal the user was told about
// (SilentAbort) is tried again while `stillOpen` says the record waits.
template <typename Step, typename Open>
void asAUserWould(Step step, Open stillOpen, int& retries)
{
    for (int tries = 1;; ++tries) {
        try {
            step();
            return;
        } catch (const SilentAbort&) {
            if (tries >= MaxTries || !stillOpen())
                throw;
            if (std::getenv("DARVO_WORKER_TRACE"))
                std::fprintf(stderr, "refused, trying again\n");
            ++retries;
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool cheques = args.size() == 10 && args[9] == QLatin1String("cek");
    if (args.size() != 9 && !cheques) {
        std::fprintf(stderr, "usage: darvo_slip_worker server|- path user password account card slips seed [cek]\n");
        return 2;
    }
    ConnectionParams p;
    p.server = args[1] == QLatin1String("-") ? QString() : args[1];
    p.databasePath = args[2];
    p.user = args[3];
    p.password = args[4];
    // Through a server an ordinary user works in the work role.
    if (!p.server.isEmpty() && p.user != QLatin1String(ServerAdministrator))
        p.role = QString::fromLatin1(WorkRole);
    const QString account = args[5];
    const QString card = args[6];
    const int slips = args[7].toInt();
    const int seed = args[8].toInt();
    QTextStream out(stdout);
    try {
        // What the user would have read in a warning box.
        setWarningSink([](const QString& text) { std::fprintf(stderr, "warning: %s\n", qPrintable(text)); });
        const QSqlDatabase db = Connection::open(Connection::mainName(), p);
        Document d(db, cheques ? portfolio::cekSenetFisiTanimi(portfolio::CekSenetFisTuru::Islem) : fisTanimi(GGTur::Gider));
        d.message = [](const QString& title, const QString& text) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
        };
        d.focus = [](const QString&) {};
        d.rights = [](const QString&, QChar) { return true; };
        d.open();
        int retries = 0;
        for (int i = 1; i <= slips; ++i) {
            d.activate(true);
            d.header().setValue(QStringLiteral("CARIKOD"), account);
            d.header().setValue(QStringLiteral("TARIH"), QDateTime::currentDateTime());
            d.header().setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("işçi %1").arg(seed));
            d.proposeNumber();
            asAUserWould([&] { d.header().post(); }, [&] { return d.header().isEditing(); }, retries);
            if (std::getenv("DARVO_WORKER_TRACE"))
                std::fprintf(stderr, "header saved as %s\n", qPrintable(d.header().text(d.spec().visibleNumberField)));
            d.enterLines();
            if (cheques) {
                asAUserWould(
                    [&] {
                        QSqlQuery q = runQuery(db, QStringLiteral("SELECT MIN(PORTFOYNO) FROM CEKLER_ALINAN "
                                                                  "WHERE ALINANKISI = ? AND CEKDURUMU = 0"),
                                               {account});
                        if (!q.next() || q.isNull(0))
                            throw std::runtime_error("no cheque left in the portfolio");
                        if (!d.lines().isEditing())
                            d.lines().append();
                        d.lines().setValue(QStringLiteral("ISLEMTIPI"), 2);
                        d.lines().setValue(QStringLiteral("PORTFOYNO"), q.value(0).toString());
                        d.lines().setValue(QStringLiteral("KASAKODU"), card);
                        d.lines().post();
                    },
                    [&] { return d.lines().isEditing(); }, retries);
                out << "POSTED " << i << Qt::endl;
                continue;
            }
            // Amounts differ per worker and slip, so a lost or doubled line shows in the sums.
            const Decimal amount = *Decimal::parse(QString::number(seed * 1000 + i) + QStringLiteral(".25"));
            asAUserWould(
                [&] {
                    if (!d.lines().isEditing())
                        d.lines().append();
                    d.lines().setValue(QStringLiteral("GIDERKODU"), card);
                    d.lines().setValue(QStringLiteral("TUTARI"), amount);
                    d.lines().post();
                },
                [&] { return d.lines().isEditing(); }, retries);
            out << "POSTED " << i << Qt::endl;
        }
        d.close();
        if (retries > 0)
            std::fprintf(stderr, "saved again after a refusal: %d times\n", retries);
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "error: %s\n", qPrintable(e.message()));
        return 1;
    } catch (const SilentAbort&) {
        std::fprintf(stderr, "error: refused %d times in a row\n", MaxTries);
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    } catch (...) {
        std::fprintf(stderr, "error: aborted\n");
        return 1;
    }
    Connection::close(Connection::mainName());
    return 0;
}
