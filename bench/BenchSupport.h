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

// The program names its time zone before anything reads a time
// (src/app/main.cpp): without TZ the C library reads /etc/localtime again
// at every local-time conversion. The benchmarks run its paths as it does.
inline const bool kProgramTimeZone = [] {
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    return true;
}();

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

// The raw side of a posting: bare copies of the tables it writes, made
// from the catalogue with the same columns, keys, unique and plain indexes
// and foreign keys (to the same parents, or to the copies of the parents
// copied with them), and no triggers or checks: what writing the same rows
// costs a hand-written program with the tables' indexes. `copies` maps each
// table to its copy's name, in an order that makes a parent before its
// children; refillCopies gives them the tables' rows (their history).
inline void bareCopies(const QSqlDatabase& d, const std::vector<std::pair<QString, QString>>& copies)
{
    std::map<QString, QString> copyOf;
    for (const auto& [table, copy] : copies)
        copyOf[table] = copy;
    int named = 0;
    const auto newName = [&named] { return QStringLiteral("HAM_K%1").arg(++named); };
    const auto list = [&d](const QString& sql, const QVariantList& values) {
        std::vector<QStringList> out;
        QSqlQuery q(d);
        must(q, q.prepare(sql));
        for (const QVariant& v : values)
            q.addBindValue(v);
        must(q, q.exec());
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < q.record().count(); ++i)
                r << q.value(i).toString().trimmed();
            out.push_back(r);
        }
        return out;
    };
    const auto segments = [&list](const QString& index) {
        QStringList c;
        for (const auto& r : list(QStringLiteral("SELECT RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = ? "
                                                 "ORDER BY RDB$FIELD_POSITION"),
                                  {index}))
            c << r[0];
        return c.join(QStringLiteral(", "));
    };
    for (const auto& [table, copy] : copies) {
        QStringList columns;
        for (const auto& r : list(QStringLiteral(
                 "SELECT RF.RDB$FIELD_NAME, F.RDB$FIELD_TYPE, F.RDB$FIELD_SCALE, COALESCE(F.RDB$FIELD_PRECISION, 0), "
                 "COALESCE(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH), COALESCE(F.RDB$FIELD_SUB_TYPE, 0), "
                 "COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0) "
                 "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                 "WHERE RF.RDB$RELATION_NAME = ? AND F.RDB$COMPUTED_BLR IS NULL ORDER BY RF.RDB$FIELD_POSITION"),
                                  {table})) {
            const int type = r[1].toInt();
            const int scale = -r[2].toInt();
            const int precision = r[3].toInt();
            QString t;
            if (scale > 0 && (type == 7 || type == 8 || type == 16))
                t = QStringLiteral("NUMERIC(%1, %2)").arg(precision > 0 ? precision : 18).arg(scale);
            else if (type == 7)
                t = QStringLiteral("SMALLINT");
            else if (type == 8)
                t = QStringLiteral("INTEGER");
            else if (type == 16)
                t = QStringLiteral("BIGINT");
            else if (type == 10)
                t = QStringLiteral("FLOAT");
            else if (type == 27)
                t = QStringLiteral("DOUBLE PRECISION");
            else if (type == 12)
                t = QStringLiteral("DATE");
            else if (type == 13)
                t = QStringLiteral("TIME");
            else if (type == 35)
                t = QStringLiteral("TIMESTAMP");
            else if (type == 23)
                t = QStringLiteral("BOOLEAN");
            else if (type == 14)
                t = QStringLiteral("CHAR(%1)").arg(r[4]);
            else if (type == 37)
                t = QStringLiteral("VARCHAR(%1)").arg(r[4]);
            else
                t = QStringLiteral("BLOB SUB_TYPE %1").arg(r[5]);
            columns << r[0] + QLatin1Char(' ') + t + (r[6].toInt() == 1 ? QStringLiteral(" NOT NULL") : QString());
        }
        ddl(d, QStringLiteral("CREATE TABLE %1 (%2)").arg(copy, columns.join(QStringLiteral(", "))));
        const auto constraints = list(
            QStringLiteral("SELECT C.RDB$CONSTRAINT_TYPE, C.RDB$INDEX_NAME, P.RDB$RELATION_NAME, P.RDB$INDEX_NAME "
                           "FROM RDB$RELATION_CONSTRAINTS C "
                           "LEFT JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = C.RDB$CONSTRAINT_NAME "
                           "LEFT JOIN RDB$RELATION_CONSTRAINTS P ON P.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ "
                           "WHERE C.RDB$RELATION_NAME = ? AND C.RDB$CONSTRAINT_TYPE IN ('PRIMARY KEY', 'UNIQUE', "
                           "'FOREIGN KEY') ORDER BY 1 DESC"),
            {table});
        QStringList constraintIndexes;
        for (const auto& c : constraints) {
            constraintIndexes << c[1];
            const QString cols = segments(c[1]);
            if (c[0] == QLatin1String("FOREIGN KEY")) {
                const auto parent = copyOf.find(c[2]);
                ddl(d, QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 FOREIGN KEY (%3) REFERENCES %4 (%5)")
                           .arg(copy, newName(), cols, parent == copyOf.end() ? c[2] : parent->second, segments(c[3])));
            } else {
                ddl(d, QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 %3 (%4)").arg(copy, newName(), c[0], cols));
            }
        }
        for (const auto& i : list(QStringLiteral("SELECT RDB$INDEX_NAME, COALESCE(RDB$UNIQUE_FLAG, 0), "
                                                 "COALESCE(RDB$INDEX_TYPE, 0), RDB$EXPRESSION_SOURCE FROM RDB$INDICES "
                                                 "WHERE RDB$RELATION_NAME = ?"),
                                  {table})) {
            if (constraintIndexes.contains(i[0]))
                continue;
            ddl(d, QStringLiteral("CREATE %1%2INDEX %3 ON %4 %5")
                       .arg(i[1].toInt() == 1 ? QStringLiteral("UNIQUE ") : QString(),
                            i[2].toInt() == 1 ? QStringLiteral("DESCENDING ") : QString(), newName(), copy,
                            i[3].isEmpty() ? QStringLiteral("(%1)").arg(segments(i[0]))
                            : i[3].startsWith(QLatin1Char('(')) ? QStringLiteral("COMPUTED BY %1").arg(i[3])
                                                                 : QStringLiteral("COMPUTED BY (%1)").arg(i[3])));
        }
    }
}

// The copies of bareCopies emptied and given their tables' rows again, so
// the raw side writes beside the same history as the posting.
inline void refillCopies(const QSqlDatabase& d, const std::vector<std::pair<QString, QString>>& copies)
{
    for (auto c = copies.rbegin(); c != copies.rend(); ++c)
        run(d, QStringLiteral("DELETE FROM %1").arg(c->second));
    for (const auto& [table, copy] : copies) {
        QSqlQuery q(d);
        must(q, q.exec(QStringLiteral("SELECT FIRST 0 * FROM %1").arg(copy)));
        QStringList names;
        for (int i = 0; i < q.record().count(); ++i)
            names << q.record().fieldName(i);
        run(d, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(copy, names.join(QStringLiteral(", ")), table));
    }
}

// Rows a posting wrote, read back as the database keeps them (`where` on
// `table`, in key order), to be written again into the table's bare copy
// as a hand-written program would write the same rows.
struct KeptRows {
    QString copy;
    QStringList columns;
    std::vector<QVariantList> rows;
};

inline KeptRows keptRows(const QSqlDatabase& d, const QString& table, const QString& copy, const QString& where,
                         const QVariantList& values = {})
{
    KeptRows k{copy, {}, {}};
    QSqlQuery q(d);
    must(q, q.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY 1").arg(table, where)));
    for (const QVariant& v : values)
        q.addBindValue(v);
    must(q, q.exec());
    for (int i = 0; i < q.record().count(); ++i)
        k.columns << q.record().fieldName(i);
    while (q.next()) {
        QVariantList r;
        for (int i = 0; i < k.columns.size(); ++i)
            r << q.value(i);
        k.rows.push_back(r);
    }
    return k;
}

// Writes kept rows into their copy, one bound INSERT each; `key` (when
// given) is the copy's own key, taken from GEN_HAM in the statement and
// handed back per row; `set` gives the value of a column for row i where
// the new rows differ from the kept ones (their document's new keys),
// an invalid QVariant keeping the kept value.
inline std::vector<qint64> writeKept(const QSqlDatabase& d, const KeptRows& k,
                                     const std::function<QVariant(const QString& column, int row)>& set = {},
                                     const QString& key = {})
{
    QStringList names;
    QStringList marks;
    for (const QString& c : k.columns) {
        names << c;
        marks << (c == key ? QStringLiteral("NEXT VALUE FOR GEN_HAM") : QStringLiteral("?"));
    }
    QSqlQuery q(d);
    must(q, q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)%4")
                          .arg(k.copy, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")),
                               key.isEmpty() ? QString() : QStringLiteral(" RETURNING ") + key)));
    std::vector<qint64> keys;
    for (int r = 0; r < int(k.rows.size()); ++r) {
        int b = 0;
        for (int c = 0; c < k.columns.size(); ++c) {
            if (k.columns[c] == key)
                continue;
            const QVariant v = set ? set(k.columns[c], r) : QVariant();
            q.bindValue(b++, v.isValid() ? v : k.rows[r][c]);
        }
        must(q, q.exec());
        if (!key.isEmpty()) {
            must(q, q.next());
            keys.push_back(q.value(0).toLongLong());
        }
    }
    return keys;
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
//
// The fetches are counted in rounds of their own, before the timed ones:
// a call that follows a read of the monitoring tables runs about twice as
// long as it does otherwise, and longer on the side that has prepared more
// (an invoice line's INSERT measured 1.9 ms after such a read, 1.0 ms without;
// its raw writes 1.0 and 0.6), which no user's path ever does.
struct Paired {
    double bareMs = 0;
    double measuredMs = 0;
    double bareFetches = 0;
    double measuredFetches = 0;
    double ratio() const { return bareMs > 0 ? measuredMs / bareMs : 0; }
    double fetchRatio() const { return bareFetches > 0 ? measuredFetches / bareFetches : 0; }
};

// The rounds whose fetches are counted; a path's fetches do not move from
// one round to the next as its time does.
constexpr int kFetchRounds = 5;

// The same with each side on its connection of its own, whose page
// fetches it counts (a path through the server against the embedded engine).
inline Paired pairedAcross(const QSqlDatabase& bareDb, const QSqlDatabase& measuredDb, int rounds,
                           const std::function<void()>& bare, const std::function<void()>& measured)
{
    std::vector<double> bt, mt, bf, mf;
    auto counted = [](const QSqlDatabase& d, const std::function<void()>& f, std::vector<double>& fetches) {
        const qint64 before = pageFetches(d);
        f();
        fetches.push_back(double(pageFetches(d) - before));
    };
    auto timed = [](const std::function<void()>& f, std::vector<double>& times) {
        QElapsedTimer t;
        t.start();
        f();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    };
    bare();
    measured(); // warm both before counting
    for (int i = 0; i < std::min(rounds, kFetchRounds); ++i) {
        counted(bareDb, bare, bf);
        counted(measuredDb, measured, mf);
    }
    for (int i = 0; i < rounds; ++i) {
        timed(bare, bt);
        timed(measured, mt);
    }
    return {median(bt), median(mt), median(bf), median(mf)};
}

inline Paired paired(const QSqlDatabase& d, int rounds, const std::function<void()>& bare,
                     const std::function<void()>& measured)
{
    return pairedAcross(d, d, rounds, bare, measured);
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
