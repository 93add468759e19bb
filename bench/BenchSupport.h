#pragma once
// Small helpers the database benchmarks share: a new firm database to fill,
// statements that must succeed, PSQL text, the triggers of tables switched
// on or off, the CPU time of the calling thread (the embedded engine works
// on it), medians, page fetches and paired rounds against a bare query.

#include "app/Areas.h"
#include "core/FirmDatabase.h"
#include "db/Connection.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <cstdio>

// The lookups of the areas, registered as the program does at start-up: the
// windows and rules a bench drives read their lists by key.
inline const bool kBenchLookupsRegistered = (darvo::registerLookups(), true);
#include <cstdlib>
#include <ctime>
#include <utility>
#include <vector>

namespace darvo::bench {

inline int envOr(const char* name, int fallback)
{
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : fallback;
}

[[noreturn]] inline void fail(const QSqlQuery& q)
{
    std::fprintf(stderr, "%s\n%s\n", qPrintable(q.lastQuery()), qPrintable(q.lastError().text()));
    std::abort();
}

inline void must(QSqlQuery& q, bool ok)
{
    if (!ok)
        fail(q);
}

inline void run(const QSqlDatabase& d, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(d);
    must(q, q.prepare(sql));
    for (const QVariant& v : values)
        q.addBindValue(v);
    must(q, q.exec());
}

// PSQL bodies go through exec(QString): prepare() would take their :names
// for placeholders. The texts are the benchmarks' own.
inline void ddl(const QSqlDatabase& d, const QString& sql)
{
    QSqlQuery q(d);
    must(q, q.exec(sql));
}

// The triggers of the given tables on or off, by their names in the catalogue.
inline void setTriggers(const QSqlDatabase& d, const QStringList& tables, bool active)
{
    QStringList names;
    for (const QString& table : tables) {
        QSqlQuery q(d);
        must(q, q.prepare(QStringLiteral("SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS "
                                         "WHERE RDB$RELATION_NAME = ? AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0")));
        q.addBindValue(table);
        must(q, q.exec());
        while (q.next())
            names << q.value(0).toString();
    }
    for (const QString& t : names)
        ddl(d, QStringLiteral("ALTER TRIGGER %1 %2").arg(t, active ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE")));
}

// A new firm database at `path`, made from the program's template (kept in
// `templateFolder`), with forced writes off (gfix -write async) as a bulk
// load would run: the fills are not bound by the disk's syncs.
inline void createFirmFile(const QString& templateFolder, const QString& path)
{
    const QString tmpl = templateFolder + QStringLiteral("/SYS_DARVO.gdb");
    FirmDatabase().ensureTemplate(tmpl);
    FirmDatabase().createFirm(tmpl, path);
    const QString gfix = QStandardPaths::findExecutable(QStringLiteral("gfix"));
    if (gfix.isEmpty() || QProcess::execute(gfix, {QStringLiteral("-write"), QStringLiteral("async"), path}) != 0)
        std::fprintf(stderr, "gfix -write async failed; filling with forced writes\n");
}

// A new firm database in a folder of its own, open as connection `name`
// while the object lives. A benchmark's firm derives from it and fills it.
struct BenchFirm {
    QTemporaryDir dir;
    QString name;
    QString path;

    explicit BenchFirm(QString connectionName)
        : name(std::move(connectionName)), path(dir.filePath(QStringLiteral("FIRMA.GDB")))
    {
        createFirmFile(dir.path(), path);
        ConnectionParams p;
        p.databasePath = path;
        Connection::open(name, p);
    }
    ~BenchFirm() { Connection::close(name); }
    BenchFirm(const BenchFirm&) = delete;
    BenchFirm& operator=(const BenchFirm&) = delete;
    QSqlDatabase db() const { return Connection::database(name); }
};

inline double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Procedures the posting benches fill their history with.
// Movements of one stock, written as the triggers would (amounts filled in,
// triggers off), a purchase of 10 and a sale of 7 in turn, ten minutes
// apart; its totals then through the database's own routines.
inline const char* const kStockHistoryProcedure = R"(
CREATE PROCEDURE BENCH_STOK_GECMIS (STOK VARCHAR(30), ADET INTEGER, BASLANGIC TIMESTAMP)
AS
  DECLARE I INTEGER = 0;
  DECLARE H BIGINT;
  DECLARE TIP SMALLINT;
  DECLARE Q NUMERIC(18, 4);
  DECLARE GIREN NUMERIC(18, 4) = 0;
  DECLARE CIKAN NUMERIC(18, 4) = 0;
BEGIN
  WHILE (I < ADET) DO
  BEGIN
    H = NEXT VALUE FOR STOKHAREKET;
    TIP = IIF(MOD(I, 2) = 0, 1, 2);
    Q = IIF(TIP = 2, 7, 10);
    INSERT INTO STOK_HAREKET (INDEXNO, STOKKODU, BELGENO, LINEINDEX, ISLEMTURU, TIPI, TARIH, DEPOKODU, BIRIM, MIKTAR,
                              FIYAT, PARABIRIMI, PARAKUR, KUR_FIYAT, TL_FIYAT, TUTAR, DOVIZ_TUTAR, TL_TUTAR,
                              STOKMIKTAR, IADE, KAR)
    VALUES (:H, :STOK, 'F' || :H, :H, 1, :TIP, DATEADD(:I * 10 MINUTE TO :BASLANGIC), 0, 0, :Q, 12, 0, 1, 12, 12,
            :Q * 12, :Q * 12, :Q * 12, :Q, 0, 0);
    IF (TIP = 2) THEN CIKAN = CIKAN + Q; ELSE GIREN = GIREN + Q;
    I = I + 1;
  END
  EXECUTE PROCEDURE STOK_TOPLAM_EKLE (:STOK, :GIREN, :CIKAN, 0, NULL);
  EXECUTE PROCEDURE STOK_DEPO_EKLE (:STOK, 0, :GIREN - :CIKAN, 1);
END)";

// A cash box's movements, written as the triggers would (keys from the
// generator; the caller turns the movement triggers off), a receipt and a
// payment in turn, ten minutes apart; the box's totals then once, by the
// database's own procedure. With `bareTable` the same rows also go into that
// table, for the raw-insert comparison.
inline QString cashHistoryProcedure(const QString& bareTable = {})
{
    const QString row = QStringLiteral(
        "    INSERT INTO %1 (INDEXNO, KASAKODU, TARIHSAAT, ISLEMKODU, ISLEMNO, TIPI, DOSYANO, BORC, ALACAK)\n"
        "    VALUES (:H, :KASA, DATEADD(:I * 10 MINUTE TO :BASLANGIC), 1, :H, IIF(:B > 0, 1, 2), 'K' || :I, :B, :A);\n");
    return QStringLiteral(R"(
CREATE PROCEDURE BENCH_KASA_GECMIS (KASA VARCHAR(17), ADET INTEGER, BASLANGIC TIMESTAMP)
AS
  DECLARE I INTEGER = 0;
  DECLARE H BIGINT;
  DECLARE B NUMERIC(18, 2);
  DECLARE A NUMERIC(18, 2);
  DECLARE TB NUMERIC(18, 2) = 0;
  DECLARE TA NUMERIC(18, 2) = 0;
BEGIN
  WHILE (I < ADET) DO
  BEGIN
    H = NEXT VALUE FOR KASA_HAREKET;
    B = IIF(MOD(I, 2) = 0, 10 + MOD(I, 50), 0);
    A = IIF(MOD(I, 2) = 0, 0, 7);
)") + row.arg(QStringLiteral("KASA_HAREKET")) + (bareTable.isEmpty() ? QString() : row.arg(bareTable))
           + QStringLiteral(R"(    TB = TB + B;
    TA = TA + A;
    I = I + 1;
  END
  EXECUTE PROCEDURE KASA_TOPLAM_EKLE (:KASA, :TB, :TA);
END)");
}

// Account movements after the back-dated slip, through the account's own
// triggers (its totals follow).
inline const char* const kAccountHistoryProcedure = R"(
CREATE PROCEDURE BENCH_CARI_GECMIS (CARI VARCHAR(17), ADET INTEGER, BASLANGIC TIMESTAMP)
AS
  DECLARE I INTEGER = 0;
BEGIN
  WHILE (I < ADET) DO
  BEGIN
    INSERT INTO CARI_HAREKET (CARIKOD, TARIHSAAT, ISLEMKODU, ISLEMNO, DOSYANO, BORC, ALACAK, TIPI)
    VALUES (:CARI, DATEADD(:I * 10 MINUTE TO :BASLANGIC), 1, :I + 1, 'A' || :I, 10 + MOD(:I, 50), 0, 2);
    I = I + 1;
  END
END)";

// Each timed run's figure by its label, kept for the bench's summary, and
// their median (0 for a label that never ran).
inline std::map<std::string, std::vector<double>>& samples()
{
    static std::map<std::string, std::vector<double>> s;
    return s;
}

inline double sampleMedian(const std::string& label)
{
    const auto it = samples().find(label);
    return it == samples().end() ? 0.0 : median(it->second);
}

// a / b, 0 when there is no b.
inline double ratioOf(double a, double b)
{
    return b > 0 ? a / b : 0.0;
}

// The optimizer's figures of every index made fresh, after a bench has
// filled its tables.
inline void renewStatistics(const QSqlDatabase& d)
{
    QSqlQuery q(d);
    must(q, q.exec(QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")));
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    for (const QString& n : names)
        ddl(d, QStringLiteral("SET STATISTICS INDEX %1").arg(n));
}

// The history the posting benches measure against: each stock of `stocks`
// given its count of movements (written with the movement triggers off,
// totals set once), and `account` its count of account movements, all from
// `start` on, ten minutes apart.
inline void fillPostingHistory(const QSqlDatabase& d, const std::vector<std::pair<QString, int>>& stocks,
                               const QString& account, int accountCount, const QDateTime& start)
{
    ddl(d, QString::fromLatin1(kStockHistoryProcedure));
    ddl(d, QString::fromLatin1(kAccountHistoryProcedure));
    setTriggers(d, {QStringLiteral("STOK_HAREKET")}, false);
    for (const auto& [code, count] : stocks)
        run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_STOK_GECMIS (?, ?, ?)"), {code, count, start});
    setTriggers(d, {QStringLiteral("STOK_HAREKET")}, true);
    run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_CARI_GECMIS (?, ?, ?)"), {account, accountCount, start});
}

// Page fetches of this connection so far, from the monitoring tables. The
// snapshot is taken per transaction: call it outside one (each autocommitted
// read starts its own).
inline qint64 pageFetches(const QSqlDatabase& d)
{
    QSqlQuery q(d);
    must(q, q.exec(QStringLiteral("SELECT I.MON$PAGE_FETCHES FROM MON$ATTACHMENTS A "
                                  "JOIN MON$IO_STATS I ON I.MON$STAT_ID = A.MON$STAT_ID "
                                  "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION")));
    return q.next() ? q.value(0).toLongLong() : 0;
}

// A measured path against its bare query, run in turns (bare, measured,
// bare, ...) so both see the same cache and load; medians of the wall time
// and of the page fetches each made (the fetch count of the monitoring read
// itself is the same on both sides and cancels in the ratio's spirit).
struct Paired {
    double bareMs = 0;
    double measuredMs = 0;
    double bareFetches = 0;
    double measuredFetches = 0;
    double ratio() const { return bareMs > 0 ? measuredMs / bareMs : 0; }
    double fetchRatio() const { return bareFetches > 0 ? measuredFetches / bareFetches : 0; }
};

inline Paired paired(const QSqlDatabase& d, int rounds, const std::function<void()>& bare,
                     const std::function<void()>& measured)
{
    std::vector<double> bt, mt, bf, mf;
    auto once = [&d](const std::function<void()>& f, std::vector<double>& times, std::vector<double>& fetches) {
        const qint64 before = pageFetches(d);
        QElapsedTimer t;
        t.start();
        f();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
        fetches.push_back(double(pageFetches(d) - before));
    };
    bare();
    measured(); // warm both before counting
    for (int i = 0; i < rounds; ++i) {
        once(bare, bt, bf);
        once(measured, mt, mf);
    }
    return {median(bt), median(mt), median(bf), median(mf)};
}

// Reads a statement's rows to the last, every value of each, as a
// hand-written program would: the bare side of a paired figure. The count
// of rows read.
inline int readAll(const QSqlDatabase& d, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(d);
    q.setForwardOnly(true);
    must(q, q.prepare(sql));
    for (const QVariant& v : values)
        q.addBindValue(v);
    must(q, q.exec());
    const int columns = q.record().count();
    int rows = 0;
    for (; q.next(); ++rows)
        for (int i = 0; i < columns; ++i)
            (void)q.value(i);
    return rows;
}

// One line of a paired figure, for the bench's output and the notes:
// name, both times, the ratio, both fetch counts, and the goal it is held to
// (0: none). Returns false when the ratio is over the goal.
inline bool report(const char* name, const Paired& p, double goal = 0)
{
    const bool ok = goal <= 0 || p.ratio() <= goal;
    std::printf("%-44s bare %9.3f ms  measured %9.3f ms  %6.2fx  fetches %8.0f / %8.0f  (%5.2fx)%s\n", name,
                p.bareMs, p.measuredMs, p.ratio(), p.bareFetches, p.measuredFetches, p.fetchRatio(),
                goal <= 0 ? "" : (ok ? "  ok" : "  OVER GOAL"));
    std::fflush(stdout);
    return ok;
}

// The whole program of a Google Benchmark bench: a Qt application, the
// benchmarks the command line selects, then `summary` (its medians and
// ratios from samples()).
inline int runBenchmarks(int argc, char** argv, const std::function<void()>& summary = {})
{
    QCoreApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    if (summary)
        summary();
    return 0;
}

} // namespace darvo::bench
