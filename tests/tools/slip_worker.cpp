// A workstation of its own for the crash and concurrency tests: posts
// expense slips of one line each to one current account, through the same
// document machinery the slip window uses, and reports each saved slip on
// standard output ("POSTED <n>"), so a test knows how far it got before it
// kills this process or lets it finish.
//
//   darvo_slip_worker <server or -> <database path> <password> <account> <card> <slips> <amount seed>
//
// Exit code 0 when every slip was saved, 1 on an error (told on stderr).

#include "accounts/GiderGelir.h"
#include "db/Connection.h"
#include "db/Decimal.h"
#include "db/Errors.h"
#include "document/Document.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTextStream>

#include <cstdio>
#include <exception>

using namespace darvo;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 8) {
        std::fprintf(stderr, "usage: darvo_slip_worker server|- path password account card slips seed\n");
        return 2;
    }
    ConnectionParams p;
    p.server = args[1] == QLatin1String("-") ? QString() : args[1];
    p.databasePath = args[2];
    p.password = args[3];
    const QString account = args[4];
    const QString card = args[5];
    const int slips = args[6].toInt();
    const int seed = args[7].toInt();
    QTextStream out(stdout);
    try {
        const QSqlDatabase db = Connection::open(Connection::mainName(), p);
        Document d(db, fisTanimi(GGTur::Gider));
        d.message = [](const QString& title, const QString& text) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
        };
        d.focus = [](const QString&) {};
        d.rights = [](const QString&, QChar) { return true; };
        d.open();
        for (int i = 1; i <= slips; ++i) {
            d.activate(true);
            d.header().setValue(QStringLiteral("CARIKOD"), account);
            d.header().setValue(QStringLiteral("TARIH"), QDateTime::currentDateTime());
            d.header().setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("işçi %1").arg(seed));
            d.proposeNumber();
            d.enterLines();
            d.lines().setValue(QStringLiteral("GIDERKODU"), card);
            // Amounts differ per worker and slip, so a lost or doubled line shows in the sums.
            d.lines().setValue(QStringLiteral("TUTARI"), *Decimal::parse(QString::number(seed * 1000 + i) + ".25"));
            d.lines().post();
            out << "POSTED " << i << Qt::endl;
        }
        d.close();
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "error: %s\n", qPrintable(e.message()));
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
