// Posting as history grows: an expense-slip line posted for an account with
// 1,000 movements and for one with 200,000 (DARVO_BENCH_ROWS), with 200,000
// movements of other accounts beside them, on a slip dated after every
// movement and on one dated before all of them.
//
// Each line is posted twice: through the posting triggers (one INSERT of
// the line, which posts the card movement, the account's detail row and its
// row in the account's currency, the slip's account movement, and the
// totals of the account, the card and the slip), and as the same rows
// written raw by a procedure in a copy of the database whose triggers are
// off. The two alternate line by line, so a machine busy with other work
// weighs on both alike. The posting's cost over the raw writes must not grow
// with the history and must stay within twice the raw cost; the summary at
// the end prints both, as wall time and as the CPU time of the thread that
// runs the statement (the embedded engine works on the caller's thread), and
// their ratios (medians when run with --benchmark_repetitions).
//
// The history is written with the movement triggers off, as a bulk load
// would, and its totals are added through the database's own routines
// before they are switched back on.
//
// The balances are computed when read instead; BM_Read shows what that
// costs: a card's whole statement with its running balances, general and
// detailed, and the last thirty days of the big account from the card's
// balance back; beside them the same rows read with a stored column. The
// small account's statement grows by the lines the posting cases add.

#include "BenchSupport.h"

#include "db/Connection.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using namespace darvo;
using namespace darvo::bench;

namespace {

const int kRows = envOr("DARVO_BENCH_ROWS", 200000);
const int kSmall = std::min(1000, kRows);
constexpr int kOtherAccounts = 2000;
constexpr int kIterations = 300;

const QString kSmallAccount = QStringLiteral("120.KUCUK");
const QString kBigAccount = QStringLiteral("120.BUYUK");
// The history runs from here, one movement every ten minutes per account.
const QDateTime kStart(QDate(2022, 1, 1), QTime(9, 0));
const QDateTime kToday(QDate(2031, 1, 1), QTime(0, 0));
const QDateTime kBackDated(QDate(2021, 12, 1), QTime(0, 0));

const QStringList kMovementTables{QStringLiteral("CARI_HAREKET"), QStringLiteral("CARI_HAREKET_AYRINTI"),
                                  QStringLiteral("CARI_HAREKET_KURLU")};
// Every table a posted line writes: their triggers are off in the raw copy.
const QStringList kPostedTables{QStringLiteral("GIDER_BORDRO_HAREKET"), QStringLiteral("GIDER_HAREKET"),
                                QStringLiteral("GIDER_BASLIK"),         QStringLiteral("GIDER_BORDRO"),
                                QStringLiteral("CARI_HAREKET"),         QStringLiteral("CARI_HAREKET_AYRINTI"),
                                QStringLiteral("CARI_HAREKET_KURLU"),   QStringLiteral("CARI_BASLIK")};

// History of one account: one document each ten minutes from `start`, each
// a general movement, its detail row and its row in the account's currency,
// as a posting makes them. Written with the movement triggers off, so the
// totals are added at the end through the database's own routines.
const char* const kHistoryProcedure = R"(
CREATE PROCEDURE BENCH_GECMIS (CARI VARCHAR(17), ADET INTEGER, BASLANGIC TIMESTAMP)
AS
  DECLARE I INTEGER = 0;
  DECLARE T TIMESTAMP;
  DECLARE H BIGINT;
  DECLARE A BIGINT;
  DECLARE B NUMERIC(18, 2);
  DECLARE C NUMERIC(18, 2);
  DECLARE TB NUMERIC(18, 2) = 0;
  DECLARE TA NUMERIC(18, 2) = 0;
BEGIN
  WHILE (I < ADET) DO
  BEGIN
    T = DATEADD(I * 10 MINUTE TO BASLANGIC);
    H = NEXT VALUE FOR CARIHAREKET;
    A = NEXT VALUE FOR CARIHAREKET_AYRINTI;
    B = IIF(MOD(I, 3) = 0, 0, 100 + MOD(I * 7919, 9000) / 100.00);
    C = IIF(MOD(I, 3) = 0, 50 + MOD(I * 104729, 5000) / 100.00, 0);
    INSERT INTO CARI_HAREKET (INDEXNO, CARIKOD, TARIHSAAT, VADE, ISLEMKODU, ISLEMNO, DOSYANO, BORC, ALACAK,
                              TIPI, ISLEMTURU, IADE, KAYITSEKLI, MUHASEBEDURUM)
    VALUES (:H, :CARI, :T, :T, IIF(:C > 0, 4, 1), :H, 'F' || :H, :B, :C, IIF(:C > 0, 1, 2), NULL, 0, 0, 0);
    INSERT INTO CARI_HAREKET_AYRINTI (INDEXNO, CARIKOD, TARIHSAAT, VADE, ISLEMKODU, ISLEMNO, DOSYANO, BORC, ALACAK,
                                      KBORC, KALACAK, TIPI, IADE, PARABIRIMI, PARAKUR, KAYITSEKLI, MUHASEBEDURUM)
    VALUES (:A, :CARI, :T, :T, IIF(:C > 0, 4, 1), :A, 'F' || :H, :B, :C, :B, :C, IIF(:C > 0, 1, 2), 0, 0, 1, 0, 0);
    INSERT INTO CARI_HAREKET_KURLU (INDEXNO, CARIKOD, TARIHSAAT, ISLEMKODU, ISLEMNO, DOSYANO, BORC, ALACAK, IADE,
                                    TIPI, VADE, LINEINDEX, AYRINTI_INDEXNO)
    VALUES (NEXT VALUE FOR CARIHAREKET_KURLU, :CARI, :T, IIF(:C > 0, 4, 1), :A, 'F' || :H, :B, :C, 0,
            IIF(:C > 0, 1, 2), :T, :A, :A);
    TB = TB + B;
    TA = TA + C;
    I = I + 1;
  END
  EXECUTE PROCEDURE CARI_TOPLAM_EKLE (:CARI, :TB, :TA);
  EXECUTE PROCEDURE CARI_AYRINTI_TOPLAM_EKLE (:CARI, 0, 0, :TB, :TA, :TB, :TA, 1);
END)";

// The rows one posted line writes on a slip that had none, written as they
// are with the triggers off: the line, its card movement, the account's
// detail row and its row in the account's currency, the slip's account
// movement, and the four totals with the account's month.
const char* const kRawProcedure = R"(
CREATE PROCEDURE BENCH_HAM_SATIR (FIS BIGINT, CARI VARCHAR(17), TARIH TIMESTAMP, BNO VARCHAR(10), TUTAR NUMERIC(18, 2))
AS
  DECLARE SATIR BIGINT;
  DECLARE AYRINTI BIGINT;
BEGIN
  SATIR = NEXT VALUE FOR GIDER_BORDRO_HAREKET;
  INSERT INTO GIDER_BORDRO_HAREKET (INDEXNO, LINEINDEX, GIDERKODU, TUTARI, PARABIRIMI, PARAKUR)
  VALUES (:SATIR, :FIS, 'G001', :TUTAR, 0, 1);
  INSERT INTO GIDER_HAREKET (INDEXNO, TARIH, GIDERKODU, TUTAR, ISLEMKODU, ISLEMNO, DOSYANO, ACIKLAMA, CARIKOD)
  VALUES (NEXT VALUE FOR GIDER_HAREKET, :TARIH, 'G001', :TUTAR, 1, :SATIR, :BNO, 'Kira', :CARI);
  AYRINTI = NEXT VALUE FOR CARIHAREKET_AYRINTI;
  INSERT INTO CARI_HAREKET_AYRINTI (INDEXNO, CARIKOD, TARIHSAAT, VADE, ISLEMKODU, ISLEMNO, DOSYANO, BORC, ALACAK,
                                    KBORC, KALACAK, TIPI, ISLEMTURU, IADE, PARABIRIMI, PARAKUR, ACIKLAMA,
                                    KAYITSEKLI, MUHASEBEDURUM)
  VALUES (:AYRINTI, :CARI, :TARIH, :TARIH, 14, :SATIR, :BNO, 0, :TUTAR, 0, :TUTAR, 1, 6, 0, 0, 1, 'Kira', 0, 0);
  INSERT INTO CARI_HAREKET_KURLU (INDEXNO, CARIKOD, TARIHSAAT, ISLEMKODU, ISLEMNO, DOSYANO, BORC, ALACAK, IADE,
                                  ACIKLAMA, TIPI, ISLEMTURU, VADE, LINEINDEX, AYRINTI_INDEXNO)
  VALUES (NEXT VALUE FOR CARIHAREKET_KURLU, :CARI, :TARIH, 14, :SATIR, :BNO, 0, :TUTAR, 0, 'Kira', 1, 6, :TARIH,
          :SATIR, :AYRINTI);
  INSERT INTO CARI_HAREKET (INDEXNO, CARIKOD, TARIHSAAT, VADE, ISLEMKODU, ISLEMNO, DOSYANO, BORC, ALACAK, TIPI,
                            ISLEMTURU, IADE, KAYITSEKLI, MUHASEBEDURUM)
  VALUES (NEXT VALUE FOR CARIHAREKET, :CARI, :TARIH, :TARIH, 14, :FIS, :BNO, 0, :TUTAR, 1, 6, 0, 0, 0);
  UPDATE CARI_BASLIK SET TOPLAMALACAK = TOPLAMALACAK + :TUTAR, BAKIYE = BAKIYE - :TUTAR WHERE CARIKOD = :CARI;
  UPDATE CARI_HAREKET_AY A SET ALACAK = ALACAK + :TUTAR
   WHERE A.CARIKOD = :CARI AND A.AY = CAST(:TARIH AS DATE) - EXTRACT(DAY FROM :TARIH) + 1;
  IF (ROW_COUNT = 0) THEN
    INSERT INTO CARI_HAREKET_AY (CARIKOD, AY, ALACAK) VALUES (:CARI, CAST(:TARIH AS DATE) - EXTRACT(DAY FROM :TARIH) + 1, :TUTAR);
  UPDATE CARI_HAREKET_AYRINTI_TOPLAM SET ALACAK = ALACAK + :TUTAR, BAKIYE = BAKIYE - :TUTAR,
         TL_ALACAK = TL_ALACAK + :TUTAR
   WHERE CARIKOD = :CARI AND PARABIRIMI = 0 AND S_MERKEZI = 0;
  UPDATE GIDER_BASLIK SET TOPLAMTUTAR = TOPLAMTUTAR + :TUTAR WHERE GIDERKODU = 'G001';
  UPDATE GIDER_BORDRO SET TOPLAMTUTAR = TOPLAMTUTAR + :TUTAR WHERE INDEXNO = :FIS;
END)";

struct Firm {
    QTemporaryDir dir;
    QString name = QStringLiteral("bench-posting");
    QString rawName = QStringLiteral("bench-posting-raw");
    int slips = 0;

    Firm()
    {
        const QString path = dir.filePath(QStringLiteral("FIRMA.GDB"));
        const QString rawPath = dir.filePath(QStringLiteral("HAM.GDB"));
        createFirmFile(dir.path(), path);
        ConnectionParams p;
        p.databasePath = path;
        Connection::open(name, p);
        fill(db());
        // The raw side: the same database, history and indexes, triggers off.
        Connection::close(name);
        if (!QFile::copy(path, rawPath)) {
            std::fprintf(stderr, "cannot copy %s\n", qPrintable(path));
            std::abort();
        }
        Connection::open(name, p);
        p.databasePath = rawPath;
        Connection::open(rawName, p);
        setTriggers(rawDb(), kPostedTables, false);
    }
    ~Firm()
    {
        Connection::close(name);
        Connection::close(rawName);
    }
    QSqlDatabase db() const { return Connection::database(name); }
    QSqlDatabase rawDb() const { return Connection::database(rawName); }

    static void fill(QSqlDatabase d)
    {
        QElapsedTimer t;
        t.start();
        run(d, QStringLiteral("INSERT INTO GIDER_BASLIK (GIDERKODU, GIDERAD) VALUES ('G001', 'Kira')"));
        d.transaction();
        run(d, QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES (?, 'Küçük Tedarikçi')"), {kSmallAccount});
        run(d, QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES (?, 'Büyük Tedarikçi')"), {kBigAccount});
        for (int i = 0; i < kOtherAccounts; ++i)
            run(d, QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES (?, 'Diğer')"),
                {QStringLiteral("320.%1").arg(i, 5, 10, QLatin1Char('0'))});
        d.commit();

        ddl(d, QString::fromLatin1(kHistoryProcedure));
        ddl(d, QString::fromLatin1(kRawProcedure));
        setTriggers(d, kMovementTables, false);
        const auto history = [&](const QString& code, int count, const QDateTime& from) {
            d.transaction();
            run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_GECMIS (?, ?, ?)"), {code, count, from});
            d.commit();
        };
        history(kSmallAccount, kSmall, kStart);
        history(kBigAccount, kRows, kStart);
        const int perOther = std::max(1, kRows / kOtherAccounts);
        for (int i = 0; i < kOtherAccounts; ++i)
            history(QStringLiteral("320.%1").arg(i, 5, 10, QLatin1Char('0')), perOther, kStart.addSecs(i * 7));
        setTriggers(d, kMovementTables, true);

        QSqlQuery count(d);
        must(count, count.exec(QStringLiteral("SELECT COUNT(*), SUM(IIF(CARIKOD = '120.BUYUK', 1, 0)) FROM CARI_HAREKET")));
        count.next();
        std::fprintf(stderr, "history: %lld movements, %lld of them the big account's, written in %.1f s\n",
                     count.value(0).toLongLong(), count.value(1).toLongLong(), double(t.elapsed()) / 1000.0);
    }

    // A new slip for the account on the day, with no lines yet; its key.
    // The caller numbers it (`slips`), alike in both databases.
    qint64 newSlip(const QSqlDatabase& d, const QString& account, const QDateTime& day) const
    {
        QSqlQuery q(d);
        must(q, q.prepare(QStringLiteral("INSERT INTO GIDER_BORDRO (INDEXNO, BORDRONO, BORNOSOL, BORNOSAG, TARIH, CARIKOD, TOPLAMTUTAR) "
                                         "VALUES (NEXT VALUE FOR GIDER_BORDRO, ?, 'B', ?, ?, ?, 0) RETURNING INDEXNO")));
        q.addBindValue(QStringLiteral("B%1").arg(slips));
        q.addBindValue(slips);
        q.addBindValue(day);
        q.addBindValue(account);
        must(q, q.exec());
        q.next();
        return q.value(0).toLongLong();
    }
};

Firm& firm()
{
    static Firm f;
    return f;
}

// Milliseconds per line, by case, one figure per run of the case: wall
// time, and the CPU time of the thread that runs the statement.
struct Sample {
    double postWall = 0;
    double postCpu = 0;
    double rawWall = 0;
    double rawCpu = 0;
};
std::map<std::string, std::vector<Sample>>& results()
{
    static std::map<std::string, std::vector<Sample>> r;
    return r;
}

// One line per iteration on a slip of its own (a slip of one line is what
// the first line of any slip costs; the slips are made outside the timing),
// posted in the firm and written raw in the copy, in turns which goes first.
// The benchmark's own time is the posting's.
void line(benchmark::State& state, const QString& account, const QDateTime& day, const std::string& label)
{
    Firm& f = firm();
    QSqlQuery post(f.db());
    must(post, post.prepare(QStringLiteral("INSERT INTO GIDER_BORDRO_HAREKET (LINEINDEX, GIDERKODU, TUTARI) VALUES (?, 'G001', ?)")));
    QSqlQuery raw(f.rawDb());
    must(raw, raw.prepare(QStringLiteral("EXECUTE PROCEDURE BENCH_HAM_SATIR (?, ?, ?, ?, ?)")));
    Sample total;
    bool rawFirst = false;
    for (auto _ : state) {
        state.PauseTiming();
        ++f.slips;
        const qint64 slip = f.newSlip(f.db(), account, day);
        const qint64 rawSlip = f.newSlip(f.rawDb(), account, day);
        state.ResumeTiming();
        const auto timed = [](QSqlQuery& q, double& wall, double& cpu) {
            const auto begin = std::chrono::steady_clock::now();
            const double cpuBegin = threadCpuSeconds();
            must(q, q.exec());
            cpu += threadCpuSeconds() - cpuBegin;
            wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        };
        post.bindValue(0, slip);
        post.bindValue(1, QStringLiteral("125.40"));
        raw.bindValue(0, rawSlip);
        raw.bindValue(1, account);
        raw.bindValue(2, day);
        raw.bindValue(3, QStringLiteral("B%1").arg(f.slips));
        raw.bindValue(4, QStringLiteral("125.40"));
        double postWall = 0;
        if (rawFirst)
            timed(raw, total.rawWall, total.rawCpu);
        timed(post, postWall, total.postCpu);
        if (!rawFirst)
            timed(raw, total.rawWall, total.rawCpu);
        rawFirst = !rawFirst;
        total.postWall += postWall;
        state.SetIterationTime(postWall);
    }
    const double n = double(state.iterations());
    const Sample perLine{total.postWall * 1000 / n, total.postCpu * 1000 / n, total.rawWall * 1000 / n,
                         total.rawCpu * 1000 / n};
    results()[label].push_back(perLine);
    state.counters["history"] = account == kBigAccount ? kRows : kSmall;
    state.counters["raw_ms"] = perLine.rawWall;
    state.counters["ratio"] = perLine.postWall / perLine.rawWall;
}

// A statement as a list reads it: every row of the query, fetched.
void read(benchmark::State& state, const QString& sql, const QVariantList& values)
{
    QSqlDatabase d = firm().db();
    QSqlQuery q(d);
    must(q, q.prepare(sql));
    int rows = 0;
    for (auto _ : state) {
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values[i]);
        must(q, q.exec());
        rows = 0;
        while (q.next())
            ++rows;
    }
    state.counters["rows"] = rows;
}

const QString kStatement = QStringLiteral(
    "SELECT TARIHSAAT, DOSYANO, ISLEMKODU, BORC, ALACAK, BAKIYE FROM VW_CARI_HAREKET WHERE CARIKOD = ? "
    "ORDER BY TARIHSAAT, DOSYANO, INDEXNO");
// The same rows with the stored column, as a list read them when every
// posting kept it: what computing the balance adds to a read.
const QString kStoredStatement = QStringLiteral(
    "SELECT TARIHSAAT, DOSYANO, ISLEMKODU, BORC, ALACAK, BAKIYE FROM CARI_HAREKET WHERE CARIKOD = ? "
    "ORDER BY TARIHSAAT, DOSYANO, INDEXNO");
const QString kDetailStatement = QStringLiteral(
    "SELECT TARIHSAAT, DOSYANO, ISLEMKODU_GOSTER, BORC, ALACAK, BAKIYE, KALANBAKIYE FROM VW_CARI_HAREKET_AYRINTI "
    "WHERE CARIKOD = ? ORDER BY TARIHSAAT, DOSYANO, SIRANO");
const QString kPeriod = QStringLiteral(
    "SELECT H.TARIHSAAT, H.DOSYANO, H.BORC, H.ALACAK, Y.BAKIYE FROM CARI_HAREKET_BAKIYELI(?, ?) Y "
    "JOIN CARI_HAREKET H ON H.INDEXNO = Y.INDEXNO ORDER BY H.TARIHSAAT, H.DOSYANO, H.INDEXNO");

struct Case {
    const char* name;
    const QString* account;
    const QDateTime* day;
};

const Case kCases[] = {{"small/today", &kSmallAccount, &kToday},
                       {"small/backdated", &kSmallAccount, &kBackDated},
                       {"big/today", &kBigAccount, &kToday},
                       {"big/backdated", &kBigAccount, &kBackDated}};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    for (const Case& c : kCases) {
        const std::string label = c.name;
        benchmark::RegisterBenchmark(("BM_Line/" + label).c_str(), [=](benchmark::State& s) { line(s, *c.account, *c.day, label); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(kIterations);
    }
    const QDateTime lastMonth = kStart.addSecs(qint64(kRows) * 600).addDays(-30);
    const std::pair<const char*, std::pair<QString, QVariantList>> reads[] = {
        {"small/statement", {kStatement, {kSmallAccount}}},
        {"big/statement", {kStatement, {kBigAccount}}},
        {"big/statement-stored", {kStoredStatement, {kBigAccount}}},
        {"small/detail", {kDetailStatement, {kSmallAccount}}},
        {"big/detail", {kDetailStatement, {kBigAccount}}},
        {"big/last30days", {kPeriod, {kBigAccount, lastMonth}}}};
    for (const auto& [name, query] : reads) {
        const auto [sql, values] = query;
        benchmark::RegisterBenchmark((std::string("BM_Read/") + name).c_str(),
                                     [=](benchmark::State& s) { read(s, sql, values); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    }
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();

    std::printf("\nms per line, median of %zu run(s); history: small %d, big %d, others %d\n",
                results().empty() ? size_t(0) : results().begin()->second.size(), kSmall, kRows,
                kRows / kOtherAccounts * kOtherAccounts);
    std::printf("%-16s %9s %9s %7s   %9s %9s %7s\n", "case", "posting", "raw", "ratio", "cpu post", "cpu raw", "ratio");
    for (const Case& c : kCases) {
        const auto it = results().find(c.name);
        if (it == results().end())
            continue;
        const auto pick = [&](double Sample::*m) {
            std::vector<double> x;
            for (const Sample& s : it->second)
                x.push_back(s.*m);
            return median(x);
        };
        const double pw = pick(&Sample::postWall), rw = pick(&Sample::rawWall);
        const double pc = pick(&Sample::postCpu), rc = pick(&Sample::rawCpu);
        std::printf("%-16s %9.3f %9.3f %7.2f   %9.3f %9.3f %7.2f\n", c.name, pw, rw, pw / rw, pc, rc, pc / rc);
    }
    return 0;
}
