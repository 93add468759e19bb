// Expense slips on a busy account through the form's road (Document): one
// supplier with many earlier movements (DARVO_BENCH_SLIP_HISTORY, 20,000 by
// default), then a line entered on a slip dated after all of them and on
// one dated before all of them. A line posts its card movement, the
// account's detail row and the slip's account movement in one statement,
// and the form reads back what the database computed.
//
// The goal: a line saves in well under 50 ms, back-dated or not. Running
// balances are computed when read (docs/POSTING.md), so a back-dated line
// writes no later movement of the account; bench_posting.cpp measures the
// posting against the raw writes of the same rows as the history grows.

#include "BenchSupport.h"

#include "accounts/GiderGelir.h"
#include "document/Document.h"

#include <QCoreApplication>
#include <QDateTime>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace darvo;
using bench::must;

namespace {

const int kHistory = bench::envOr("DARVO_BENCH_SLIP_HISTORY", 20000);

struct Firm : bench::BenchFirm {
    Firm() : BenchFirm(QStringLiteral("bench-expense"))
    {
        QSqlDatabase d = db();
        QSqlQuery q(d);
        must(q, q.exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('320.01', 'Tedarikçi')")));
        must(q, q.exec(QStringLiteral("INSERT INTO GIDER_BASLIK (GIDERKODU, GIDERAD) VALUES ('G001', 'Kira')")));
        d.transaction();
        QSqlQuery mov(d);
        must(mov, mov.prepare(QStringLiteral("INSERT INTO CARI_HAREKET (CARIKOD, TARIHSAAT, ISLEMKODU, DOSYANO, BORC, ALACAK, TIPI) "
                                             "VALUES ('320.01', ?, 2, ?, 0, ?, 1)")));
        const QDateTime start(QDate(2026, 2, 1), QTime(9, 0));
        for (int i = 0; i < kHistory; ++i) {
            mov.bindValue(0, start.addSecs(i * 600));
            mov.bindValue(1, QStringLiteral("A%1").arg(i));
            mov.bindValue(2, QStringLiteral("%1.25").arg(10 + i % 500));
            must(mov, mov.exec());
        }
        d.commit();
    }
};

Firm& firm()
{
    static Firm f;
    return f;
}

void lines(benchmark::State& state, const QDate& date)
{
    Document doc(firm().db(), fisTanimi(GGTur::Gider));
    doc.rights = [](const QString&, QChar) { return true; };
    doc.open();
    doc.activate(true);
    doc.header().setValue(QStringLiteral("CARIKOD"), QStringLiteral("320.01"));
    doc.header().setValue(QStringLiteral("TARIH"), QDateTime(date, QTime(0, 0)));
    doc.proposeNumber();
    doc.header().post();
    for (auto _ : state) {
        doc.lines().append();
        doc.lines().setValue(QStringLiteral("GIDERKODU"), QStringLiteral("G001"));
        doc.lines().setValue(QStringLiteral("TUTARI"), Decimal(125));
        doc.lines().post();
    }
    state.counters["history"] = kHistory;
}

// A line on a slip that already has state.range(0) lines: after a line
// posts, the slip's header and that line are read again, not every line, so
// the 300th line of a slip costs what the first does.
void BM_LineAfterLines(benchmark::State& state)
{
    Document doc(firm().db(), fisTanimi(GGTur::Gider));
    doc.rights = [](const QString&, QChar) { return true; };
    doc.open();
    doc.activate(true);
    doc.header().setValue(QStringLiteral("CARIKOD"), QStringLiteral("320.01"));
    doc.header().setValue(QStringLiteral("TARIH"), QDateTime(QDate(2027, 6, 1), QTime(0, 0)));
    doc.proposeNumber();
    doc.header().post();
    const Field kod = doc.lines().field(QStringLiteral("GIDERKODU"));
    const Field tutar = doc.lines().field(QStringLiteral("TUTARI"));
    auto addLine = [&] {
        doc.lines().append();
        doc.lines().setValue(kod, QStringLiteral("G001"));
        doc.lines().setValue(tutar, Decimal(125));
        doc.lines().post();
    };
    for (int i = 0; i < state.range(0); ++i)
        addLine();
    for (auto _ : state)
        addLine();
    state.counters["lines_before"] = double(state.range(0));
}

// The database's own share: the same lines as one bare INSERT each, with
// no Document and no dataset. What grows here with the lines already on
// the slip is the posting in the triggers, not the machinery.
void BM_LineAfterLinesBare(benchmark::State& state)
{
    QSqlDatabase d = firm().db();
    QSqlQuery h(d);
    must(h, h.prepare(QStringLiteral("INSERT INTO GIDER_BORDRO (BORNOSOL, BORNOSAG, TARIH, CARIKOD) VALUES ('GB', ?, ?, '320.01') "
                                     "RETURNING INDEXNO")));
    static int number = 0;
    h.addBindValue(++number);
    h.addBindValue(QDateTime(QDate(2027, 7, 1), QTime(0, 0)));
    must(h, h.exec());
    must(h, h.next());
    const qint64 key = h.value(0).toLongLong();
    QSqlQuery line(d);
    must(line, line.prepare(QStringLiteral("INSERT INTO GIDER_BORDRO_HAREKET (LINEINDEX, GIDERKODU, TUTARI) VALUES (?, 'G001', 125)")));
    auto addLine = [&] {
        line.bindValue(0, key);
        must(line, line.exec());
    };
    for (int i = 0; i < state.range(0); ++i)
        addLine();
    for (auto _ : state)
        addLine();
    state.counters["lines_before"] = double(state.range(0));
}

void BM_LineOnNewestSlip(benchmark::State& state) { lines(state, QDate(2027, 1, 1)); }
void BM_LineOnBackDatedSlip(benchmark::State& state) { lines(state, QDate(2026, 1, 2)); }

} // namespace

BENCHMARK(BM_LineAfterLines)->Arg(0)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_LineAfterLinesBare)->Arg(0)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_LineOnNewestSlip)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_LineOnBackDatedSlip)->Unit(benchmark::kMillisecond)->Iterations(30);

int main(int argc, char** argv)
{
    return darvo::bench::runBenchmarks(argc, argv);
}
