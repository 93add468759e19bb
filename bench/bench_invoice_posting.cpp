// Invoices posted by the firm database, as the invoice forms write them: a
// header and its lines by bound INSERTs.
//
// One line: a stock line on a sales invoice, paired round by round with the
// raw writes of the rows a line must write, for a customer and stock with
// 1,000 movements each (DARVO_BENCH_INVOICE_SMALL_HISTORY) and for one with
// 100,000 each (DARVO_BENCH_INVOICE_HISTORY), on an invoice dated after the
// history and on one dated before it. The raw side is one procedure call
// (the line is one statement) of plain statements on their keys, into
// copies of the firm's own tables that keep their indexes, keys and checks
// but no triggers (copyTable), filled with the same history: the line, its
// stock movement, its detail row on the account and that row in the
// account's currency; the invoice's general movement, its header and its
// rate's sums moved by the line; the stock's card and warehouse totals, the
// account's card and per-currency totals moved by the line's amounts. What
// the posting costs beyond that is the triggers' own work: the goal is at
// most twice the raw writes, the same at both histories. The first line is
// also shown table by table (records read, written, locked), and a line
// through the sales invoice's rule classes, as its window saves one, at
// both histories, is paired with the same raw writes and the header's total
// in words (YAZIILE), which the window writes after every line.
//
// With a salesperson: the same line on an invoice that names an employee
// (PERSONEL), which credits it to them in PERSONEL_SATIS, paired with the
// same raw writes and the salesperson's row; and the employee of a ten-line
// invoice changed, which moves each line's row, paired with the raw update
// of the header and the delete and insert of each row on its line's key.
// Both with 1,000 rows of earlier sales in PERSONEL_SATIS and again after
// it has been filled to 100,000 (DARVO_BENCH_INVOICE_SMALL_HISTORY,
// DARVO_BENCH_INVOICE_HISTORY), the copies holding the same rows.
//
// BM_Invoice200: a 200-line invoice (its header and lines in one
// transaction) against the same rows inserted with one prepared statement
// into bare tables without triggers (BM_Raw200). BM_Invoice200Rules saves
// the same invoice through the sales invoice's rule classes, as its window
// does: the header, then each line from its stock code with the customer's
// prices and the checks of a line (each line its own transaction).
//
// The summary prints the medians in ms and their ratios, and one line per
// paired figure (bench::report).

#include "BenchSupport.h"

#include "core/FirmDatabase.h"
#include "core/UserPort.h"
#include "invoices/SatisFaturasi.h"
#include "db/Connection.h"
#include "db/Schema.h"
#include "db/SqlScript.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <benchmark/benchmark.h>

#include <map>
#include <string>

using namespace darvo;
using namespace darvo::bench;

namespace {

const int kHistory = envOr("DARVO_BENCH_INVOICE_HISTORY", 100000);
const int kSmallHistory = envOr("DARVO_BENCH_INVOICE_SMALL_HISTORY", 1000);
const int kLineRounds = envOr("DARVO_BENCH_INVOICE_LINE_ROUNDS", 200);
constexpr int kLines = 200;
constexpr int kInvoiceIterations = 20;
// Per line, the most the posting may cost against the raw write of its row.
constexpr double kLineGoal = 2.0;

const QDateTime kHistoryStart(QDate(2024, 1, 1), QTime(9, 0));
const QDateTime kBackDated(QDate(2023, 12, 1), QTime(0, 0));
const QDateTime kToday(QDate(2030, 1, 1), QTime(0, 0));

// The tables a sales invoice line writes a row of, or moves a row of by
// its amounts.
const QStringList kLineTables = {
    QStringLiteral("FATURA_HAREKET"), QStringLiteral("STOK_HAREKET"), QStringLiteral("CARI_HAREKET_AYRINTI"),
    QStringLiteral("CARI_HAREKET_KURLU"), QStringLiteral("CARI_HAREKET"), QStringLiteral("FATURA"),
    QStringLiteral("FATURA_KDV_TOPLAM"), QStringLiteral("STOK"), QStringLiteral("STOK_DEPO_TOPLAM"),
    QStringLiteral("CARI_BASLIK"), QStringLiteral("CARI_HAREKET_AYRINTI_TOPLAM"), QStringLiteral("CARI_HAREKET_AY"),
    QStringLiteral("PERSONEL_SATIS")};

// A copy of a firm table without its triggers, K_<table>: made from the
// firm's own scripts (its CREATE TABLE, the columns later scripts add, and
// every index on it), its constraints and indexes renamed, its foreign keys
// still on the firm's tables. A row written there pays the keys, indexes
// and checks a row of the table pays; only the triggers are missing.
void copyTable(const QSqlDatabase& d, const QString& table)
{
    static int names = 0;
    const QString copy = QStringLiteral("K_") + table;
    const auto ci = QRegularExpression::CaseInsensitiveOption;
    const QRegularExpression create(QStringLiteral("^CREATE\\s+TABLE\\s+%1\\s*\\(").arg(table), ci);
    const QRegularExpression alter(QStringLiteral("^ALTER\\s+TABLE\\s+%1\\s+ADD\\b").arg(table), ci);
    const QRegularExpression index(
        QStringLiteral("^(CREATE\\s+(?:UNIQUE\\s+)?(?:(?:ASC|ASCENDING|DESC|DESCENDING)\\s+)?INDEX)\\s+\\w+\\s+ON\\s+%1\\b")
            .arg(table),
        ci);
    const QRegularExpression constraint(QStringLiteral("\\bCONSTRAINT\\s+\\w+"), ci);
    const QRegularExpression usingIndex(
        QStringLiteral("\\bUSING\\s+((?:(?:ASC|ASCENDING|DESC|DESCENDING)\\s+)?INDEX)\\s+\\w+"), ci);
    int made = 0;
    const Schema schema;
    for (const SchemaScript& script : schema.scripts())
        for (const SqlStatement& statement : SqlScript::split(script.text)) {
            QString text = statement.text.trimmed();
            const auto created = create.match(text);
            const auto altered = alter.match(text);
            const auto indexed = index.match(text);
            if (created.hasMatch())
                text.replace(0, created.capturedLength(), QStringLiteral("CREATE TABLE %1 (").arg(copy));
            else if (altered.hasMatch())
                text.replace(0, altered.capturedLength(), QStringLiteral("ALTER TABLE %1 ADD").arg(copy));
            else if (indexed.hasMatch())
                text.replace(0, indexed.capturedLength(),
                             QStringLiteral("%1 K_I%2 ON %3").arg(indexed.captured(1)).arg(++names).arg(copy));
            else
                continue;
            for (auto m = constraint.match(text); m.hasMatch(); m = constraint.match(text, m.capturedStart() + 1))
                text.replace(m.capturedStart(), m.capturedLength(), QStringLiteral("CONSTRAINT K_C%1").arg(++names));
            for (auto m = usingIndex.match(text); m.hasMatch(); m = usingIndex.match(text, m.capturedStart() + 1))
                text.replace(m.capturedStart(), m.capturedLength(),
                             QStringLiteral("USING %1 K_I%2").arg(m.captured(1)).arg(++names));
            ddl(d, text);
            ++made;
        }
    if (made == 0) {
        std::fprintf(stderr, "no CREATE TABLE %s in the firm's scripts\n", qPrintable(table));
        std::abort();
    }
}

// The stored columns of a table (computed ones left out), comma-separated.
QString storedColumns(const QSqlDatabase& d, const QString& table)
{
    QSqlQuery q(d);
    must(q, q.prepare(QStringLiteral("SELECT TRIM(R.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS R "
                                     "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                                     "WHERE R.RDB$RELATION_NAME = ? AND F.RDB$COMPUTED_BLR IS NULL "
                                     "ORDER BY R.RDB$FIELD_POSITION")));
    q.addBindValue(table);
    must(q, q.exec());
    QStringList columns;
    while (q.next())
        columns << q.value(0).toString();
    return columns.join(QStringLiteral(", "));
}

// The rows of a table (those `where` picks, all without it) copied into its K_ copy.
void copyRows(const QSqlDatabase& d, const QString& table, const QString& where = {}, const QVariantList& values = {})
{
    const QString columns = storedColumns(d, table);
    run(d,
        QStringLiteral("INSERT INTO K_%1 (%2) SELECT %2 FROM %1%3")
            .arg(table, columns, where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
        values);
}

// The raw writes of one sales invoice line, each a plain statement on its
// key, into the copies: the rows the line makes, then the rows it moves by
// its amounts (2 x 24.50 less 10 %, 44.10 plus VAT at KDV %).
const char* const kRawLineProcedure = R"(
CREATE PROCEDURE K_SATIR_YAZ (F BIGINT, STOK VARCHAR(30), CARI VARCHAR(17), KDV NUMERIC(9, 4))
AS
  DECLARE L BIGINT;
  DECLARE A BIGINT;
  DECLARE V NUMERIC(18, 2);
  DECLARE T NUMERIC(18, 2);
  DECLARE TAR TIMESTAMP;
BEGIN
  L = NEXT VALUE FOR GEN_HAM;
  A = NEXT VALUE FOR GEN_HAM;
  V = 44.10 * KDV / 100;
  T = 44.10 + V;
  TAR = CURRENT_TIMESTAMP;
  INSERT INTO K_FATURA_HAREKET (INDEXNO, LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, TUTAR, ISK1, ISK2, DEPONO,
                                PARABIRIMI, PARAKUR, KAR, KDV, NETFIYAT, ISK1TUTAR, ISK2TUTAR, ISKTOPLAM, BRUTTUTAR,
                                OTVTUTAR, OTVSIZ_FIYAT, KDVMATRAHI, KDVTUTARI, TOPLAMFIYAT, DOVIZ_TOPLAMFIYAT)
  VALUES (:L, :F, :STOK, 0, 2, 24.5, 49, 10, 0, 0, 0, 1, 0, :KDV, 22.05, 4.90, 0, 4.90, 49, 0, 22.05, 44.10, :V, :T, :T);
  INSERT INTO K_STOK_HAREKET (INDEXNO, STOKKODU, BELGENO, LINEINDEX, ISLEMTURU, TIPI, TARIH, CARIKOD, DEPOKODU, BIRIM,
                              MIKTAR, FIYAT, KUR_FIYAT, PARABIRIMI, PARAKUR, IADE, KAR, ISK1, ISK2, STOKMIKTAR,
                              TL_FIYAT, TUTAR, DOVIZ_TUTAR, TL_TUTAR)
  VALUES (NEXT VALUE FOR GEN_HAM, :STOK, 'BN1', :L, 1, 2, :TAR, :CARI, 0, 0, 2, :T / 2, 22.05, 0, 1, 0, 0, 10, 0, 2,
          22.05, :T, 44.10, 44.10);
  INSERT INTO K_CARI_HAREKET_AYRINTI (INDEXNO, CARIKOD, TARIHSAAT, VADE, ISLEMKODU, ISLEMNO, DOSYANO, BORC, ALACAK,
                                      KBORC, KALACAK, PARABIRIMI, PARAKUR, TIPI, IADE, ACIKLAMA, MIKTAR, BFIYAT,
                                      URUNKODU, KAYITSEKLI, MUHASEBEDURUM)
  VALUES (:A, :CARI, :TAR, :TAR, 1, :L, 'BN1', :T, 0, :T, 0, 0, 1, 2, 0, NULL, 2, 22.05, :STOK, 0, 0);
  INSERT INTO K_CARI_HAREKET_KURLU (INDEXNO, CARIKOD, TARIHSAAT, ISLEMKODU, ISLEMNO, DOSYANO, BORC, ALACAK, IADE,
                                    TIPI, VADE, MIKTAR, BFIYAT, LINEINDEX, AYRINTI_INDEXNO)
  VALUES (NEXT VALUE FOR GEN_HAM, :CARI, :TAR, 1, :L, 'BN1', :T, 0, 0, 2, :TAR, 2, 22.05, :L, :A);

  UPDATE K_FATURA_KDV_TOPLAM X
     SET SATIR = SATIR + 1, BRUT = BRUT + 49, ISKONTO = ISKONTO + 4.90, MATRAH = MATRAH + 44.10,
         KDVTUTARI = KDVTUTARI + :V
   WHERE X.FATURA = :F AND X.KDV = :KDV;
  UPDATE K_FATURA H
     SET TOPLAMTUTAR = TOPLAMTUTAR + 49, KALEMISKONTOSU = KALEMISKONTOSU + 4.90, KDVMATRAHI = KDVMATRAHI + 44.10,
         KDVTUTARI = KDVTUTARI + :V, KDVTOPLAM = KDVTOPLAM + :T, GENELTOPLAM = GENELTOPLAM + :T,
         TEVSIZ_GENELTOPLAM = TEVSIZ_GENELTOPLAM + :T, KALANTUTAR = KALANTUTAR + :T, CARIBAKIYE = CARIBAKIYE + :T
   WHERE H.INDEXNO = :F;
  UPDATE K_CARI_HAREKET H SET BORC = BORC + :T WHERE H.ISLEMKODU = 1 AND H.ISLEMNO = :F;
  UPDATE K_CARI_BASLIK C SET TOPLAMBORC = TOPLAMBORC + :T, BAKIYE = BAKIYE + :T WHERE C.CARIKOD = :CARI;
  -- The account's sums of the invoice's month.
  UPDATE K_CARI_HAREKET_AY A SET BORC = BORC + :T
   WHERE A.CARIKOD = :CARI
     AND A.AY = (SELECT CAST(H.TARIH AS DATE) - (EXTRACT(DAY FROM H.TARIH) - 1) FROM K_FATURA H WHERE H.INDEXNO = :F);
  UPDATE K_CARI_HAREKET_AYRINTI_TOPLAM X
     SET BORC = BORC + :T, BAKIYE = BAKIYE + :T, TL_BORC = TL_BORC + :T, SAYI = SAYI + 1
   WHERE X.CARIKOD = :CARI AND X.PARABIRIMI = 0 AND X.S_MERKEZI = 0;
  UPDATE K_STOK S
     SET MIKTAR = MIKTAR - 2, TOPCIKAN = TOPCIKAN + 2, HAREKET_SAYISI = HAREKET_SAYISI + 1
   WHERE S.STOKKODU = :STOK;
  UPDATE K_STOK_DEPO_TOPLAM X SET MIKTAR = MIKTAR - 2 WHERE X.STOKKODU = :STOK AND X.DEPONO = 0;
END)";

// The raw writes of a line typed in the window: the line's rows as above,
// and the invoice's total in words written into its header.
const char* const kRawTypedLineProcedure = R"(
CREATE PROCEDURE K_KURAL_SATIRI_YAZ (F BIGINT, STOK VARCHAR(30), CARI VARCHAR(17), KDV NUMERIC(9, 4),
                                     YAZI VARCHAR(150))
AS
BEGIN
  EXECUTE PROCEDURE K_SATIR_YAZ (:F, :STOK, :CARI, :KDV);
  UPDATE K_FATURA H SET YAZIILE = :YAZI WHERE H.INDEXNO = :F;
END)";

// The raw writes of a line on an invoice that names a salesperson: the
// line's rows as above, and the salesperson's row on the line's key.
const char* const kRawSalespersonLineProcedure = R"(
CREATE PROCEDURE K_SATIS_SATIRI_YAZ (F BIGINT, STOK VARCHAR(30), CARI VARCHAR(17), KDV NUMERIC(9, 4),
                                     PERS VARCHAR(20))
AS
BEGIN
  EXECUTE PROCEDURE K_SATIR_YAZ (:F, :STOK, :CARI, :KDV);
  INSERT INTO K_PERSONEL_SATIS (INDEXNO, PERSONELKODU, TARIH, BELGENO, ISLEMTURU, STOKKODU, BIRIM, FIYAT, MIKTAR,
                                CARIKOD, PARAKUR, S_MERKEZI, SATIR)
  VALUES (NEXT VALUE FOR GEN_HAM, :PERS, CURRENT_DATE, 'BN1', 1, :STOK, 0, 22.05, 2, :CARI, 1, NULL,
          NEXT VALUE FOR GEN_HAM);
END)";

// The raw writes of a changed salesperson: the header's field, then each
// line's row taken away and written again on the line's key.
const char* const kRawSalespersonChangeProcedure = R"(
CREATE PROCEDURE K_PERSONEL_DEGIS (F BIGINT, PERS VARCHAR(20))
AS
  DECLARE L BIGINT;
  DECLARE KOD VARCHAR(30);
  DECLARE NF NUMERIC(18, 6);
  DECLARE MIK NUMERIC(18, 4);
BEGIN
  UPDATE K_FATURA H SET PERSONEL = :PERS WHERE H.INDEXNO = :F;
  FOR SELECT L.INDEXNO, L.STOKKODU, L.NETFIYAT, L.MIKTAR FROM K_FATURA_HAREKET L WHERE L.LINEINDEX = :F
    INTO :L, :KOD, :NF, :MIK DO
  BEGIN
    DELETE FROM K_PERSONEL_SATIS P WHERE P.ISLEMTURU = 1 AND P.SATIR = :L;
    INSERT INTO K_PERSONEL_SATIS (INDEXNO, PERSONELKODU, TARIH, BELGENO, ISLEMTURU, STOKKODU, BIRIM, FIYAT, MIKTAR,
                                  CARIKOD, PARAKUR, S_MERKEZI, SATIR)
    VALUES (NEXT VALUE FOR GEN_HAM, :PERS, CURRENT_DATE, 'BN1', 1, :KOD, 0, :NF, :MIK, '120.BOS', 1, NULL, :L);
  END
END)";

// Earlier sales of a salesperson, ADET rows on line keys of their own
// (below the invoices' keys), sales invoice and stock slip lines in turn,
// written both into PERSONEL_SATIS and into its copy.
const char* const kSalesHistoryProcedure = R"(
CREATE PROCEDURE BENCH_PERSONEL_SATIS_GECMIS (PERS VARCHAR(20), ADET INTEGER, BASLANGIC TIMESTAMP)
AS
  DECLARE I INTEGER = 0;
  DECLARE K BIGINT;
  DECLARE S BIGINT;
BEGIN
  WHILE (I < ADET) DO
  BEGIN
    K = NEXT VALUE FOR PERSONEL_SATIS;
    S = NEXT VALUE FOR GEN_SATIS_GECMIS;
    INSERT INTO PERSONEL_SATIS (INDEXNO, PERSONELKODU, TARIH, BELGENO, ISLEMTURU, STOKKODU, BIRIM, FIYAT, MIKTAR,
                                CARIKOD, PARAKUR, S_MERKEZI, SATIR)
    VALUES (:K, :PERS, DATEADD(:I * 10 MINUTE TO :BASLANGIC), 'G' || :S, 1 + MOD(:I, 2), 'COK', 0, 12, 7, '120.COK', 1,
            NULL, :S);
    INSERT INTO K_PERSONEL_SATIS (INDEXNO, PERSONELKODU, TARIH, BELGENO, ISLEMTURU, STOKKODU, BIRIM, FIYAT, MIKTAR,
                                  CARIKOD, PARAKUR, S_MERKEZI, SATIR)
    VALUES (:K, :PERS, DATEADD(:I * 10 MINUTE TO :BASLANGIC), 'G' || :S, 1 + MOD(:I, 2), 'COK', 0, 12, 7, '120.COK', 1,
            NULL, :S);
    I = I + 1;
  END
END)";

struct Firm : BenchFirm {
    Firm() : BenchFirm(QStringLiteral("bench-invoices"))
    {
        QElapsedTimer t;
        t.start();
        QSqlDatabase d = db();

        run(d, QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('120.BOS', 'Yeni Müşteri')"));
        run(d, QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('120.AZ', 'Genç Müşteri')"));
        run(d, QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('120.COK', 'Eski Müşteri')"));
        for (int i = 1; i <= kLines; ++i)
            run(d, QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV) VALUES (?, ?, 0, ?)"),
                {QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Stok %1").arg(i), 2 + i % 3});
        for (const char* s : {"AZ", "COK"})
            run(d, QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV) VALUES (?, ?, 0, 4)"),
                {QString::fromLatin1(s), QString::fromLatin1(s)});

        fillPostingHistory(d, {{QStringLiteral("AZ"), kSmallHistory}, {QStringLiteral("COK"), kHistory}},
                           QStringLiteral("120.COK"), kHistory, kHistoryStart);
        run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_CARI_GECMIS (?, ?, ?)"),
            {QStringLiteral("120.AZ"), kSmallHistory, kHistoryStart});
        // The history's movements are numbered from 1 by their own counters;
        // the invoices' keys start far above them, so that an invoice's
        // posting never finds a history row under its own key.
        ddl(d, QStringLiteral("ALTER SEQUENCE FATURA RESTART WITH 1000000000"));
        ddl(d, QStringLiteral("ALTER SEQUENCE FATURAHAREKET RESTART WITH 1000000000"));

        // Bare copies of the invoice tables: the columns the form writes, no triggers.
        ddl(d, QStringLiteral("CREATE TABLE HAM_FATURA (INDEXNO BIGINT NOT NULL PRIMARY KEY, TIP SMALLINT, "
                              "CARIKOD VARCHAR(17), TARIH TIMESTAMP, FATNOSOL VARCHAR(10), FATNOSAG BIGINT)"));
        ddl(d, QStringLiteral("CREATE TABLE HAM_FATURA_HAREKET (INDEXNO BIGINT NOT NULL PRIMARY KEY, LINEINDEX BIGINT, "
                              "STOKKODU VARCHAR(30), BIRIM SMALLINT, MIKTAR NUMERIC(18, 4), FIYAT NUMERIC(18, 6), "
                              "ISK1 NUMERIC(9, 4), ISK2 NUMERIC(9, 4), DEPONO SMALLINT, PARABIRIMI SMALLINT)"));
        ddl(d, QStringLiteral("CREATE GENERATOR GEN_HAM"));
        // Above every key the copies take from the firm's tables.
        ddl(d, QStringLiteral("ALTER SEQUENCE GEN_HAM RESTART WITH 2000000000"));
        // Copies of the tables a line writes, with the same rows; the raw
        // line's own rows are made there, its moving rows moved there.
        for (const QString& table : kLineTables) {
            copyTable(d, table);
            copyRows(d, table);
        }
        ddl(d, QString::fromLatin1(kRawLineProcedure));
        ddl(d, QString::fromLatin1(kRawTypedLineProcedure));
        ddl(d, QString::fromLatin1(kRawSalespersonLineProcedure));
        ddl(d, QString::fromLatin1(kRawSalespersonChangeProcedure));
        // The salespeople's earlier sales: the little history now, the rest
        // of the large one once the little one is measured.
        ddl(d, QStringLiteral("CREATE GENERATOR GEN_SATIS_GECMIS"));
        ddl(d, QString::fromLatin1(kSalesHistoryProcedure));
        run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_PERSONEL_SATIS_GECMIS (?, ?, ?)"),
            {QStringLiteral("P.AZ"), kSmallHistory, kHistoryStart});

        renewStatistics(d);
        std::fprintf(stderr, "firm built in %.1f s: stock COK and account 120.COK %d movements each, "
                             "stock AZ and account 120.AZ %d\n",
                     double(t.elapsed()) / 1000.0, kHistory, kSmallHistory);
    }
};

Firm& firm()
{
    static Firm f;
    return f;
}

qint64 nextNumber()
{
    static qint64 n = 0;
    return ++n;
}

qint64 header(const QSqlDatabase& d, const QString& cari, const QDateTime& when)
{
    QSqlQuery h(d);
    must(h, h.prepare(QStringLiteral("INSERT INTO FATURA (TIP, FATNOSOL, FATNOSAG, CARIKOD, TARIH) VALUES (2, 'BN', ?, ?, ?) "
                                     "RETURNING INDEXNO")));
    h.addBindValue(nextNumber());
    h.addBindValue(cari);
    h.addBindValue(when);
    must(h, h.exec());
    must(h, h.next());
    return h.value(0).toLongLong();
}

// A 200-line invoice per iteration, or the same rows into the bare tables.
void invoice200(benchmark::State& state, bool bare, const char* label)
{
    QSqlDatabase d = firm().db();
    QSqlQuery line(d);
    must(line, line.prepare(bare ? QStringLiteral("INSERT INTO HAM_FATURA_HAREKET (INDEXNO, LINEINDEX, STOKKODU, BIRIM, "
                                                  "MIKTAR, FIYAT, ISK1, ISK2, DEPONO, PARABIRIMI) "
                                                  "VALUES (NEXT VALUE FOR GEN_HAM, ?, ?, 0, ?, ?, ?, 0, 0, 0)")
                                 : QStringLiteral("INSERT INTO FATURA_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, "
                                                  "ISK1, ISK2, DEPONO, PARABIRIMI) VALUES (?, ?, 0, ?, ?, ?, 0, 0, 0)")));
    QSqlQuery rawHeader(d);
    must(rawHeader, rawHeader.prepare(QStringLiteral("INSERT INTO HAM_FATURA (INDEXNO, TIP, CARIKOD, TARIH, FATNOSOL, "
                                                     "FATNOSAG) VALUES (NEXT VALUE FOR GEN_HAM, 2, '120.BOS', ?, 'BN', ?) "
                                                     "RETURNING INDEXNO")));
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        d.transaction();
        qint64 key = 0;
        if (bare) {
            rawHeader.bindValue(0, kToday);
            rawHeader.bindValue(1, nextNumber());
            must(rawHeader, rawHeader.exec());
            must(rawHeader, rawHeader.next());
            key = rawHeader.value(0).toLongLong();
        } else {
            key = header(d, QStringLiteral("120.BOS"), kToday);
        }
        for (int i = 1; i <= kLines; ++i) {
            line.bindValue(0, key);
            line.bindValue(1, QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0')));
            line.bindValue(2, QStringLiteral("%1").arg(1 + i % 7));
            line.bindValue(3, QStringLiteral("%1.75").arg(10 + i));
            line.bindValue(4, QStringLiteral("%1").arg(i % 3 * 5));
            must(line, line.exec());
        }
        d.commit();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    samples()[label] = ms;
}

// A user who holds every right and is told nothing worth stopping for.
struct SessizKullanici : UserPort {
    int uyarilar = 0;
    bool allowed(const QString&, QChar) override { return true; }
    void warn(const QString&, const QString&) override { ++uyarilar; }
    bool ask(const QString&) override { return false; }
    std::optional<QString> prompt(const QString&, const QString&, const QString&, int) override { return {}; }
    void focus(const QString&) override {}
};

// The 200-line invoice through the rule classes.
void invoice200Rules(benchmark::State& state)
{
    QSqlDatabase d = firm().db();
    // The lines take the card's sales price: the same prices the bare rows get.
    for (int i = 1; i <= kLines; ++i)
        run(d, QStringLiteral("UPDATE STOK SET SATISFIYATI1 = ?, ZORUNLUMIKTAR = ? WHERE STOKKODU = ?"),
            {QStringLiteral("%1.75").arg(10 + i), 1 + i % 7, QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0'))});
    SessizKullanici kullanici;
    auto belge = invoices::SatisFaturasi::belgeOlustur(d);
    invoices::SatisFaturasi fatura(*belge, kullanici);
    fatura.ac();
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        belge->activate(true);
        fatura.cariSecildi(QStringLiteral("120.BOS"));
        belge->header().setValue(QStringLiteral("FATNOSOL"), QStringLiteral("KR"));
        belge->proposeNumber();
        belge->header().post();
        for (int i = 1; i <= kLines; ++i)
            if (!fatura.stokSatirlari().hizliGiris(QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0'))))
                std::abort();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    samples()["rules200"] = ms;
}

// The VAT rate of a stock's group, as a line of it takes it.
QVariant stockRate(const QSqlDatabase& d, const QString& stok)
{
    QSqlQuery q(d);
    must(q, q.prepare(QStringLiteral("SELECT K.KDVORAN FROM STOK S JOIN KDVTIPLERI K ON K.KDVGRUP = S.KDV "
                                     "WHERE S.STOKKODU = ?")));
    q.addBindValue(stok);
    must(q, q.exec());
    return q.next() ? q.value(0) : QVariant(0);
}

// The rows an invoice's lines move, as its first line left them, copied
// into the copies: the raw lines move them there from then on.
void copyInvoiceRows(const QSqlDatabase& d, qint64 key, const QString& cari)
{
    copyRows(d, QStringLiteral("FATURA"), QStringLiteral("INDEXNO = ?"), {key});
    copyRows(d, QStringLiteral("FATURA_KDV_TOPLAM"), QStringLiteral("FATURA = ?"), {key});
    copyRows(d, QStringLiteral("CARI_HAREKET"), QStringLiteral("ISLEMKODU = 1 AND ISLEMNO = ?"), {key});
    run(d, QStringLiteral("DELETE FROM K_CARI_HAREKET_AYRINTI_TOPLAM WHERE CARIKOD = ?"), {cari});
    copyRows(d, QStringLiteral("CARI_HAREKET_AYRINTI_TOPLAM"), QStringLiteral("CARIKOD = ?"), {cari});
    run(d, QStringLiteral("DELETE FROM K_CARI_HAREKET_AY WHERE CARIKOD = ?"), {cari});
    copyRows(d, QStringLiteral("CARI_HAREKET_AY"), QStringLiteral("CARIKOD = ?"), {cari});
}

// The raw writes of one line on invoice `key` (K_SATIR_YAZ, or a procedure
// that takes the same four values and `more` of its own after them), prepared.
struct RawLine {
    QSqlQuery q;
    RawLine(const QSqlDatabase& d, qint64 key, const QString& stok, const QString& cari,
            const QString& procedure = QStringLiteral("K_SATIR_YAZ"), int more = 0)
        : q(d)
    {
        must(q, q.prepare(QStringLiteral("EXECUTE PROCEDURE %1 (?, ?, ?, ?%2)")
                              .arg(procedure, QStringLiteral(", ?").repeated(more))));
        q.bindValue(0, key);
        q.bindValue(1, stok);
        q.bindValue(2, cari);
        q.bindValue(3, stockRate(d, stok));
    }
    void operator()() { must(q, q.exec()); }
};

// The statement the form writes a line with (2 x 24.50 less 10 %), prepared
// for invoice `key`.
struct FormLine {
    QSqlQuery q;
    FormLine(const QSqlDatabase& d, qint64 key, const char* stok) : q(d)
    {
        must(q, q.prepare(QStringLiteral("INSERT INTO FATURA_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, ISK1, "
                                         "DEPONO) VALUES (?, ?, 0, 2, '24.5', 10, 0)")));
        q.bindValue(0, key);
        q.bindValue(1, QString::fromLatin1(stok));
    }
    void operator()() { must(q, q.exec()); }
};

// One line at a time on an invoice of the given customer and date, as the
// form writes it, paired with the raw writes of the rows it must write.
Paired oneLine(const char* stok, const char* cari, const QDateTime& when)
{
    QSqlDatabase d = firm().db();
    const qint64 key = header(d, QString::fromLatin1(cari), when);
    FormLine line(d, key, stok);
    line();
    copyInvoiceRows(d, key, QString::fromLatin1(cari));
    RawLine raw(d, key, QString::fromLatin1(stok), QString::fromLatin1(cari));
    return paired(d, kLineRounds, [&] { raw(); }, [&] { line(); });
}

// What one line does to each table, records by kind, read off the
// monitoring tables around it: where the fetches of a line go.
void lineByTable(const char* stok, const char* cari)
{
    QSqlDatabase d = firm().db();
    const qint64 key = header(d, QString::fromLatin1(cari), kToday);
    auto stats = [&d] {
        std::map<QString, std::vector<qint64>> m;
        QSqlQuery q(d);
        must(q, q.exec(QStringLiteral(
                    "SELECT TRIM(T.MON$TABLE_NAME), R.MON$RECORD_IDX_READS, R.MON$RECORD_SEQ_READS, "
                    "R.MON$RECORD_INSERTS, R.MON$RECORD_UPDATES, R.MON$RECORD_DELETES, R.MON$RECORD_LOCKS "
                    "FROM MON$ATTACHMENTS A JOIN MON$TABLE_STATS T ON T.MON$STAT_ID = A.MON$STAT_ID "
                    "JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = T.MON$RECORD_STAT_ID "
                    "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION")));
        while (q.next())
            for (int i = 1; i <= 6; ++i)
                m[q.value(0).toString()].push_back(q.value(i).toLongLong());
        return m;
    };
    FormLine line(d, key, stok);
    line(); // the invoice's first line makes its rows; the second is measured
    const auto before = stats();
    line();
    const auto after = stats();
    std::printf("\nthe second line of an invoice, table by table (records)\n%-30s %8s %8s %8s %8s %8s %8s\n", "table",
                "idx read", "seq read", "insert", "update", "delete", "lock");
    for (const auto& [table, v] : after) {
        if (table.startsWith(QLatin1String("MON$")) || table.startsWith(QLatin1String("RDB$")))
            continue;
        std::vector<qint64> diff(v.size());
        bool any = false;
        const auto it = before.find(table);
        for (size_t i = 0; i < v.size(); ++i) {
            diff[i] = v[i] - (it == before.end() ? 0 : it->second[i]);
            any = any || diff[i] != 0;
        }
        if (any)
            std::printf("%-30s %8lld %8lld %8lld %8lld %8lld %8lld\n", qPrintable(table), diff[0], diff[1], diff[2],
                        diff[3], diff[4], diff[5]);
    }
}

// One line through the sales invoice's rule classes, as its window saves a
// line typed by its stock code (the card's price and quantity, the checks
// of a line, its own transaction), paired with the raw writes of its rows
// and of the header's total in words, which the window shows at once.
Paired oneLineThroughRules(const char* stok, const char* cari)
{
    QSqlDatabase d = firm().db();
    run(d, QStringLiteral("UPDATE STOK SET SATISFIYATI1 = 24.5, ZORUNLUMIKTAR = 2 WHERE STOKKODU = ?"),
        {QString::fromLatin1(stok)});
    SessizKullanici kullanici;
    auto belge = invoices::SatisFaturasi::belgeOlustur(d);
    invoices::SatisFaturasi fatura(*belge, kullanici);
    fatura.ac();
    belge->activate(true);
    fatura.cariSecildi(QString::fromLatin1(cari));
    belge->header().setValue(QStringLiteral("FATNOSOL"), QStringLiteral("KS"));
    belge->proposeNumber();
    belge->header().post();
    const qint64 key = belge->header().value(QStringLiteral("INDEXNO")).toLongLong();
    if (key <= 0)
        std::abort();
    auto write = [&] {
        if (!fatura.stokSatirlari().hizliGiris(QString::fromLatin1(stok)))
            std::abort();
    };
    write();
    copyInvoiceRows(d, key, QString::fromLatin1(cari));
    // The words change with every line, as the header's total does.
    const QString words = belge->header().text(QStringLiteral("YAZIILE"));
    if (words.isEmpty())
        std::abort();
    RawLine raw(d, key, QString::fromLatin1(stok), QString::fromLatin1(cari), QStringLiteral("K_KURAL_SATIRI_YAZ"), 1);
    // A line typed by its code starts from the card: its name, unit, price,
    // quantity and VAT rate, read once by the code.
    QSqlQuery card(d);
    must(card, card.prepare(QStringLiteral("SELECT S.STOKAD, S.BIRIM, S.SATISFIYATI1, S.ZORUNLUMIKTAR, K.KDVORAN "
                                           "FROM STOK S LEFT JOIN KDVTIPLERI K ON K.KDVGRUP = S.KDV "
                                           "WHERE S.STOKKODU = ?")));
    card.bindValue(0, QString::fromLatin1(stok));
    int raws = 0;
    return paired(
        d, kLineRounds,
        [&] {
            must(card, card.exec());
            if (!card.next())
                std::abort();
            raw.q.bindValue(4, words + QString::number(++raws % 2));
            raw();
        },
        write);
}

// A sales invoice of `cari`, dated after the history, naming salesperson `pers`.
qint64 salespersonInvoice(const QSqlDatabase& d, const QString& cari, const QString& pers)
{
    const qint64 key = header(d, cari, kToday);
    run(d, QStringLiteral("UPDATE FATURA SET PERSONEL = ? WHERE INDEXNO = ?"), {pers, key});
    return key;
}

// One line at a time on an invoice naming a salesperson, paired with the
// raw writes of its rows and of the salesperson's row.
Paired oneSalespersonLine(const char* stok, const char* cari, const char* pers)
{
    QSqlDatabase d = firm().db();
    const qint64 key = salespersonInvoice(d, QString::fromLatin1(cari), QString::fromLatin1(pers));
    FormLine line(d, key, stok);
    line();
    copyInvoiceRows(d, key, QString::fromLatin1(cari));
    RawLine raw(d, key, QString::fromLatin1(stok), QString::fromLatin1(cari), QStringLiteral("K_SATIS_SATIRI_YAZ"), 1);
    raw.q.bindValue(4, QString::fromLatin1(pers));
    return paired(d, kLineRounds, [&] { raw(); }, [&] { line(); });
}

// The salesperson of a ten-line invoice changed back and forth, paired with
// the raw update of the header and the rows moved on their lines' keys.
Paired salespersonChange(const char* stok, const char* cari, const char* pers)
{
    QSqlDatabase d = firm().db();
    const QString kimden = QString::fromLatin1(pers), kime = kimden + QStringLiteral(".2");
    const qint64 key = salespersonInvoice(d, QString::fromLatin1(cari), kimden);
    FormLine line(d, key, stok);
    for (int i = 0; i < 10; ++i)
        line();
    copyInvoiceRows(d, key, QString::fromLatin1(cari));
    copyRows(d, QStringLiteral("FATURA_HAREKET"), QStringLiteral("LINEINDEX = ?"), {key});
    copyRows(d, QStringLiteral("PERSONEL_SATIS"),
             QStringLiteral("ISLEMTURU = 1 AND SATIR IN (SELECT L.INDEXNO FROM FATURA_HAREKET L WHERE L.LINEINDEX = ?)"),
             {key});
    QSqlQuery change(d), raw(d);
    must(change, change.prepare(QStringLiteral("UPDATE FATURA SET PERSONEL = ? WHERE INDEXNO = ?")));
    must(raw, raw.prepare(QStringLiteral("EXECUTE PROCEDURE K_PERSONEL_DEGIS (?, ?)")));
    int changes = 0, raws = 0;
    return paired(
        d, kLineRounds,
        [&] {
            raw.bindValue(0, key);
            raw.bindValue(1, ++raws % 2 ? kime : kimden);
            must(raw, raw.exec());
        },
        [&] {
            change.bindValue(0, ++changes % 2 ? kime : kimden);
            change.bindValue(1, key);
            must(change, change.exec());
        });
}

void BM_Raw200(benchmark::State& s) { invoice200(s, true, "raw200"); }
void BM_Invoice200(benchmark::State& s) { invoice200(s, false, "invoice200"); }
void BM_Invoice200Rules(benchmark::State& s) { invoice200Rules(s); }

} // namespace

BENCHMARK(BM_Raw200)->Unit(benchmark::kMillisecond)->Iterations(kInvoiceIterations);
BENCHMARK(BM_Invoice200)->Unit(benchmark::kMillisecond)->Iterations(kInvoiceIterations);
BENCHMARK(BM_Invoice200Rules)->Unit(benchmark::kMillisecond)->Iterations(5);

namespace {

void summary()
{
    const auto m = sampleMedian;
    const auto ratio = ratioOf;
    std::printf("\nmedians in ms\n");
    const double inv = m("invoice200"), raw = m("raw200");
    std::printf("200-line invoice %.2f, raw rows %.2f; invoice/raw %.1f; %.3f ms a line\n", inv, raw, ratio(inv, raw),
                inv / kLines);
    const double rules = m("rules200");
    std::printf("200-line invoice through the rule classes %.2f; rules/raw %.1f; %.3f ms a line\n", rules,
                ratio(rules, raw), rules / kLines);
}

// The paired figures of one line, each against the raw writes of its rows.
void lineFigures()
{
    std::printf("\none line against the raw writes of its rows (medians of %d rounds)\n", kLineRounds);
    const QByteArray small = QByteArray::number(kSmallHistory), large = QByteArray::number(kHistory);
    const Paired az = oneLine("AZ", "120.AZ", kToday);
    bench::report(("line, " + small + " movements before it").constData(), az, kLineGoal);
    const Paired cok = oneLine("COK", "120.COK", kToday);
    bench::report(("line, " + large + " movements before it").constData(), cok, kLineGoal);
    const Paired geri = oneLine("COK", "120.COK", kBackDated);
    bench::report(("line, dated before " + large + " movements").constData(), geri, kLineGoal);
    const Paired rulesAz = oneLineThroughRules("AZ", "120.AZ");
    bench::report(("line through the rules, " + small + " movements").constData(), rulesAz, kLineGoal);
    const Paired rules = oneLineThroughRules("COK", "120.COK");
    bench::report(("line through the rules, " + large + " movements").constData(), rules, kLineGoal);
    std::printf("  %s/%s movements: %.2f (time), %.2f (fetches)\n", large.constData(), small.constData(),
                az.measuredMs > 0 ? cok.measuredMs / az.measuredMs : 0.0,
                az.measuredFetches > 0 ? cok.measuredFetches / az.measuredFetches : 0.0);
    lineByTable("COK", "120.COK");
}

// The salesperson's figures with 1,000 earlier sales, then again once
// PERSONEL_SATIS holds 100,000.
void salespersonFigures()
{
    std::printf("\nwith a salesperson, against the raw writes (medians of %d rounds)\n", kLineRounds);
    const QByteArray small = QByteArray::number(kSmallHistory), large = QByteArray::number(kHistory);
    const Paired azLine = oneSalespersonLine("AZ", "120.AZ", "P.AZ");
    bench::report(("line, " + small + " movements and sales before it").constData(), azLine, kLineGoal);
    const Paired azChange = salespersonChange("AZ", "120.AZ", "P.AZ");
    bench::report(("10-line invoice's salesperson, " + small + " sales").constData(), azChange, kLineGoal);

    QSqlDatabase d = firm().db();
    run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_PERSONEL_SATIS_GECMIS (?, ?, ?)"),
        {QStringLiteral("P.COK"), kHistory - kSmallHistory, kHistoryStart});
    renewStatistics(d);
    const Paired cokLine = oneSalespersonLine("COK", "120.COK", "P.COK");
    bench::report(("line, " + large + " movements and sales before it").constData(), cokLine, kLineGoal);
    const Paired cokChange = salespersonChange("COK", "120.COK", "P.COK");
    bench::report(("10-line invoice's salesperson, " + large + " sales").constData(), cokChange, kLineGoal);
    std::printf("  %s/%s: line %.2f (time), %.2f (fetches); change %.2f (time), %.2f (fetches)\n", large.constData(),
                small.constData(), ratioOf(cokLine.measuredMs, azLine.measuredMs),
                ratioOf(cokLine.measuredFetches, azLine.measuredFetches),
                ratioOf(cokChange.measuredMs, azChange.measuredMs),
                ratioOf(cokChange.measuredFetches, azChange.measuredFetches));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    summary();
    lineFigures();
    salespersonFigures();
    return 0;
}
