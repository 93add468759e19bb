#pragma once
// The stock benches' firms: a little one whose one stock has 1,000
// movements, and a big one with 100,000 stocks and 1,000,000 movements,
// 100,000 of them of one stock (DARVO_BENCH_STOCKS, DARVO_BENCH_MOVEMENTS,
// DARVO_BENCH_BIG_STOCK); every movement in the main unit at warehouse 0,
// purchases of 10 and sales of 7 in turn.
//
// The firms are built once and kept under the build directory
// (bench/bench-cache, named by the schema's stamp and the sizes); each run
// works on copies. The history is written with the movement triggers off,
// its totals added through the database's own routines, the index
// statistics renewed, and the triggers switched back on. Beside each firm a
// copy whose movement triggers stay off, for bare inserts.

#include "BenchSupport.h"

#include "db/Connection.h"
#include "db/Schema.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace darvo::bench::stockfirm {

inline const int kStocks = envOr("DARVO_BENCH_STOCKS", 100000);
inline const int kMovements = envOr("DARVO_BENCH_MOVEMENTS", 1000000);
inline const int kBigStock = envOr("DARVO_BENCH_BIG_STOCK", 100000);
inline constexpr int kSmall = 1000;
inline constexpr int kChunk = 5000; // stocks filled per transaction

inline const QString kSmallStock = QStringLiteral("KUCUK");
inline const QString kBigStockCode = QStringLiteral("BUYUK");
inline const QDateTime kStart(QDate(2022, 1, 1), QTime(9, 0));

// History of one stock: an opening, then purchases of 10 and sales of 7 in
// turn, ADIM minutes apart, written as the triggers would write them (the
// amounts filled in), then its totals through the database's own routines.
inline const char* const kHistoryProcedure = R"(
CREATE PROCEDURE BENCH_STOK_GECMIS (STOK VARCHAR(30), ADET INTEGER, BASLANGIC TIMESTAMP, ADIM INTEGER)
AS
  DECLARE I INTEGER = 0;
  DECLARE H BIGINT;
  DECLARE T TIMESTAMP;
  DECLARE TIP SMALLINT;
  DECLARE Q NUMERIC(18, 4);
  DECLARE F NUMERIC(18, 6);
  DECLARE GIREN NUMERIC(18, 4) = 0;
  DECLARE CIKAN NUMERIC(18, 4) = 0;
  DECLARE DEVIR NUMERIC(18, 4) = 0;
BEGIN
  WHILE (I < ADET) DO
  BEGIN
    T = DATEADD(I * ADIM MINUTE TO BASLANGIC);
    H = NEXT VALUE FOR STOKHAREKET;
    TIP = IIF(I = 0, 0, IIF(MOD(I, 2) = 1, 1, 2));
    Q = IIF(TIP = 2, 7, 10);
    F = 10 + MOD(I * 7919, 9000) / 100.00;
    INSERT INTO STOK_HAREKET (INDEXNO, STOKKODU, BELGENO, LINEINDEX, ISLEMTURU, TIPI, TARIH, DEPOKODU, BIRIM, MIKTAR,
                              FIYAT, PARABIRIMI, PARAKUR, KUR_FIYAT, TL_FIYAT, TUTAR, DOVIZ_TUTAR, TL_TUTAR,
                              STOKMIKTAR, IADE, KAR)
    VALUES (:H, :STOK, 'F' || :H, :H, IIF(:TIP = 0, 3, 1), :TIP, :T, 0, 0, :Q, :F * 1.2, 0, 1, :F, :F,
            ROUND(:Q * :F * 1.2, 2), ROUND(:Q * :F, 2), ROUND(:Q * :F, 2), :Q, 0, IIF(:TIP = 2, 1, 0));
    IF (TIP = 2) THEN
      CIKAN = CIKAN + Q;
    ELSE
      GIREN = GIREN + Q;
    IF (TIP = 0) THEN
      DEVIR = DEVIR + Q;
    I = I + 1;
  END
  EXECUTE PROCEDURE STOK_TOPLAM_EKLE (:STOK, :GIREN, :CIKAN, :DEVIR, NULL);
  EXECUTE PROCEDURE STOK_DEPO_EKLE (:STOK, 0, :GIREN - :CIKAN, 1);
END)";

// Stocks ILK .. SON - 1 ("S000123"), each with TABAN movements, one more for
// the first FAZLA of them, a month apart.
inline const char* const kFillProcedure = R"(
CREATE PROCEDURE BENCH_STOK_DOLDUR (ILK INTEGER, SON INTEGER, TABAN INTEGER, FAZLA INTEGER, BASLANGIC TIMESTAMP)
AS
  DECLARE K INTEGER;
  DECLARE KOD VARCHAR(30);
BEGIN
  K = ILK;
  WHILE (K < SON) DO
  BEGIN
    KOD = 'S' || LPAD(K, 6, '0');
    INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV) VALUES (:KOD, 'Stok ' || :K, 0, 4);
    EXECUTE PROCEDURE BENCH_STOK_GECMIS (:KOD, :TABAN + IIF(:K < :FAZLA, 1, 0), DATEADD(:K SECOND TO :BASLANGIC),
                                         43200);
    K = K + 1;
  END
END)";

struct FirmFiles {
    QString firm;
    QString raw;
};

// The firm of `label` from the cache, built there first when missing: the
// firm with its triggers on, and its copy with the movement triggers off.
inline FirmFiles cachedFirm(const QString& label, const QString& sizes, const std::function<void(QSqlDatabase)>& fill)
{
    const QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/bench-cache"));
    QDir().mkpath(dir.path());
    const QByteArray key = QCryptographicHash::hash(
        (Schema().stamp() + sizes + QString::fromLatin1(kHistoryProcedure) + QString::fromLatin1(kFillProcedure)).toUtf8(),
        QCryptographicHash::Sha1).toHex().left(12);
    const QString base = QStringLiteral("stock-%1-%2").arg(label, QString::fromLatin1(key));
    FirmFiles files{dir.filePath(base + QStringLiteral(".GDB")), dir.filePath(base + QStringLiteral("-raw.GDB"))};
    if (QFile::exists(files.firm) && QFile::exists(files.raw))
        return files;

    for (const QString& old : dir.entryList({QStringLiteral("stock-%1-*.GDB").arg(label)}, QDir::Files))
        QFile::remove(dir.filePath(old));
    QElapsedTimer t;
    t.start();
    const QString firm = files.firm + QStringLiteral(".tmp");
    const QString raw = files.raw + QStringLiteral(".tmp");
    QFile::remove(firm);
    QFile::remove(raw);
    createFirmFile(dir.path(), firm);
    const QString name = QStringLiteral("bench-stock-build");
    ConnectionParams p;
    p.databasePath = firm;
    {
        QSqlDatabase d = Connection::open(name, p);
        ddl(d, QString::fromLatin1(kHistoryProcedure));
        ddl(d, QString::fromLatin1(kFillProcedure));
        setTriggers(d, {QStringLiteral("STOK_HAREKET")}, false);
        fill(d);
        setTriggers(d, {QStringLiteral("STOK_HAREKET")}, true);
        renewStatistics(d);
        QSqlQuery count(d);
        must(count, count.exec(QStringLiteral("SELECT COUNT(*), (SELECT COUNT(*) FROM STOK) FROM STOK_HAREKET")));
        count.next();
        std::fprintf(stderr, "%s firm: %lld movements of %lld stocks, built in %.1f s\n", qPrintable(label),
                     count.value(0).toLongLong(), count.value(1).toLongLong(), double(t.elapsed()) / 1000.0);
    }
    Connection::close(name);
    if (!QFile::copy(firm, raw)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(firm));
        std::abort();
    }
    p.databasePath = raw;
    setTriggers(Connection::open(name, p), {QStringLiteral("STOK_HAREKET")}, false);
    Connection::close(name);
    if (!QFile::rename(firm, files.firm) || !QFile::rename(raw, files.raw)) {
        std::fprintf(stderr, "cannot keep %s in the cache\n", qPrintable(base));
        std::abort();
    }
    return files;
}

inline void history(const QSqlDatabase& d, const QString& code, int count, int stepMinutes)
{
    QSqlDatabase db = d;
    db.transaction();
    run(d, QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV) VALUES (?, ?, 0, 4)"), {code, code});
    run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_STOK_GECMIS (?, ?, ?, ?)"), {code, count, kStart, stepMinutes});
    db.commit();
}

inline void fillLittle(QSqlDatabase d)
{
    history(d, kSmallStock, kSmall, 1440);
}

inline void fillBig(QSqlDatabase d)
{
    history(d, kBigStockCode, kBigStock, 30);
    const int others = kStocks - 1;
    const int rest = kMovements - kBigStock;
    if (others <= 0 || rest <= 0)
        return;
    for (int first = 0; first < others; first += kChunk) {
        d.transaction();
        run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_STOK_DOLDUR (?, ?, ?, ?, ?)"),
            {first, std::min(first + kChunk, others), rest / others, rest % others, kStart});
        d.commit();
    }
}

// A firm at work: copies of the cached files, both open.
struct Firm {
    QTemporaryDir dir;
    QString name;
    QString rawName;
    qint64 lines = 0;

    Firm(const QString& label, const FirmFiles& files)
        : name(QStringLiteral("bench-stock-%1").arg(label)), rawName(QStringLiteral("bench-stock-%1-raw").arg(label))
    {
        const QString firm = dir.filePath(QStringLiteral("FIRMA.GDB"));
        const QString raw = dir.filePath(QStringLiteral("HAM.GDB"));
        if (!QFile::copy(files.firm, firm) || !QFile::copy(files.raw, raw)) {
            std::fprintf(stderr, "cannot copy the cached firm %s\n", qPrintable(label));
            std::abort();
        }
        QFile::setPermissions(firm, QFile::ReadOwner | QFile::WriteOwner);
        QFile::setPermissions(raw, QFile::ReadOwner | QFile::WriteOwner);
        ConnectionParams p;
        p.databasePath = firm;
        Connection::open(name, p);
        p.databasePath = raw;
        Connection::open(rawName, p);
    }
    ~Firm()
    {
        Connection::close(name);
        Connection::close(rawName);
    }
    QSqlDatabase db() const { return Connection::database(name); }
    QSqlDatabase rawDb() const { return Connection::database(rawName); }
};

inline Firm& little()
{
    static Firm f(QStringLiteral("little"), cachedFirm(QStringLiteral("little"), QString::number(kSmall), fillLittle));
    return f;
}

inline Firm& big()
{
    static Firm f(QStringLiteral("big"),
                  cachedFirm(QStringLiteral("big"),
                             QStringLiteral("%1/%2/%3").arg(kStocks).arg(kMovements).arg(kBigStock), fillBig));
    return f;
}

} // namespace darvo::bench::stockfirm
