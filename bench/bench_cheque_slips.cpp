// The cheque and note operation slips.
//
// BM_BulkSlip: a bulk slip of 50 picked received cheques collected into a
// cash box (type 2), written as the window writes it: the header and each
// line in its own autocommit statement; the database moves every cheque
// (status, history row), posts the cash box's and the portfolio's
// movements and keeps the slip's total. BM_BulkRaw: the same header and 50
// rows into bare copies of the two tables, without triggers.
//
// BM_Line/<items>: one line of the transaction slip collecting one cheque of
// the account, saved and then deleted again (the cheque put back, its
// history row and movements gone), on a firm holding <items> received
// cheques of 500 accounts with two history rows each and their portfolio
// movements: 1,000 against DARVO_BENCH_CHEQUE_ITEMS (100,000). What a line
// touches is found through indexes, so the two should be flat.
//
// The summary prints the medians in ms and the ratios.

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

using namespace darvo;
using namespace darvo::bench;

namespace {

const int kItems = envOr("DARVO_BENCH_CHEQUE_ITEMS", 100000);
constexpr int kSmall = 1000;
constexpr int kAccounts = 500;
constexpr int kLines = 50;
constexpr int kIterations = 20;

// Received cheques in the portfolio (0003), each with the history rows of
// its entry and of one earlier move and the portfolio's movement of its
// entry, as the entry slips leave them.
const char* const kFill = R"(
CREATE PROCEDURE BENCH_CEKSENET_DOLDUR (ADET INTEGER, ILK BIGINT, HESAP INTEGER)
AS
  DECLARE I INTEGER = 0;
  DECLARE P BIGINT;
BEGIN
  WHILE (I < ADET) DO
  BEGIN
    P = :ILK + :I;
    INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKDURUMU, CEKNO, CEKBANKA, TUTAR, VADE, PARABIRIMI, ACIKLAMA, TARIH,
                               ALINANKISI, KASA)
    VALUES (:P, 0, 'C' || :I, 'Banka', 100 + MOD(:I * 37, 5000), DATEADD(MOD(:I * 7, 700) DAY TO DATE '2026-01-01'),
            0, 'çek ' || :I, DATE '2025-12-01', IIF(:I < 200, 'C1', 'A' || MOD(:I, :HESAP)), '0003');
    INSERT INTO CEKLER_ALINAN_HAREKET (INDEXNO, PORTFOYNO, CEKDURUMU, TARIH, ACIKLAMA, HARAKET, ISLEMNO, DOSYANO)
    VALUES (NEXT VALUE FOR CEKSENET_HAREKET, :P, 0, DATE '2025-12-01', 'giriş', 0, :P, 'G' || :I);
    INSERT INTO CEKLER_ALINAN_HAREKET (INDEXNO, PORTFOYNO, CEKDURUMU, TARIH, ACIKLAMA, HARAKET, ISLEMNO, DOSYANO)
    VALUES (NEXT VALUE FOR CEKSENET_HAREKET, :P, 0, DATE '2025-12-02', 'virman', 4, :P, 'V' || :I);
    INSERT INTO KASA_HAREKET (INDEXNO, KASAKODU, TARIHSAAT, ISLEMKODU, ISLEMNO, DOSYANO, BORC, ALACAK, TIPI)
    VALUES (NEXT VALUE FOR KASA_HAREKET, '0003', DATE '2025-12-01', 3, :P, 'G' || :I, 100 + MOD(:I * 37, 5000), 0, 1);
    I = I + 1;
  END
END)";

struct Firm : BenchFirm {
    Firm(const QString& ad, int items) : BenchFirm(ad), adet(items)
    {
        QElapsedTimer t;
        t.start();
        QSqlDatabase d = db();
        ddl(d, QStringLiteral("CREATE TABLE HAM_TOPLU (DOSYANO BIGINT NOT NULL PRIMARY KEY, TARIH TIMESTAMP, "
                              "OZELKOD VARCHAR(10), ACIKLAMA VARCHAR(40), TOPLAMTUTAR NUMERIC(18, 2))"));
        ddl(d, QStringLiteral("CREATE TABLE HAM_TOPLU_HAREKET (INDEXNO BIGINT NOT NULL PRIMARY KEY, DOSYANO BIGINT NOT NULL, "
                              "CARIKOD VARCHAR(17), ISLEMTIPI SMALLINT, PORTFOYNO VARCHAR(17), TUTAR NUMERIC(18, 2), "
                              "VADE TIMESTAMP, ACIKLAMA VARCHAR(50), KASAKODU VARCHAR(15))"));
        ddl(d, QStringLiteral("CREATE INDEX HAM_TOPLU_HAREKET_1 ON HAM_TOPLU_HAREKET (DOSYANO)"));
        ddl(d, QString::fromLatin1(kFill));
        ddl(d, QStringLiteral("CREATE PROCEDURE BENCH_CARI_DOLDUR (ADET INTEGER) AS DECLARE I INTEGER = 0; BEGIN "
                              "WHILE (I < ADET) DO BEGIN INSERT INTO CARI_BASLIK (INDEXNO, CARIKOD, FIRMAUNVANI1) "
                              "VALUES (0, 'A' || :I, 'Müşteri ' || :I); I = I + 1; END END"));
        run(d, QStringLiteral("INSERT INTO CARI_BASLIK (INDEXNO, CARIKOD, FIRMAUNVANI1) VALUES (0, 'C1', 'Işık')"));
        run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_CARI_DOLDUR (?)"), {kAccounts});
        run(d, QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI, AKTIF) VALUES ('K1', 'Merkez', 0, 0, 1)"));
        const QStringList tablolar{QStringLiteral("CEKLER_ALINAN"), QStringLiteral("CEKLER_ALINAN_HAREKET"),
                                   QStringLiteral("KASA_HAREKET")};
        setTriggers(d, tablolar, false);
        run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_CEKSENET_DOLDUR (?, 1, ?)"), {items, kAccounts});
        setTriggers(d, tablolar, true);
        renewStatistics(d);
        run(d, QStringLiteral("SELECT COUNT(*), SUM(TUTAR) FROM CEKLER_ALINAN"));
        std::fprintf(stderr, "%s built in %.1f s: %d received cheques\n", qPrintable(name), double(t.elapsed()) / 1000.0,
                     items);
    }
    int adet;
};

Firm& buyuk()
{
    static Firm f(QStringLiteral("bench-cheque-slips"), kItems);
    return f;
}

Firm& kucuk()
{
    static Firm f(QStringLiteral("bench-cheque-slips-small"), kSmall);
    return f;
}

// The bulk slip: its cheques are taken from the large firm's, one slip's
// worth each time, every account's.
void bulk(benchmark::State& state, bool raw)
{
    QSqlDatabase d = buyuk().db();
    QSqlQuery h(d), l(d);
    must(h, h.prepare(raw ? QStringLiteral("INSERT INTO HAM_TOPLU (DOSYANO, TARIH, ACIKLAMA, TOPLAMTUTAR) VALUES "
                                           "(NEXT VALUE FOR CEKSENET_ISLEMLERI_TOPLU, ?, 'Not', 0) RETURNING DOSYANO")
                          : QStringLiteral("INSERT INTO CEKSENET_ISLEMLERI_TOPLU (TARIH, ACIKLAMA) VALUES (?, 'Not') "
                                           "RETURNING DOSYANO")));
    must(l, l.prepare(raw ? QStringLiteral("INSERT INTO HAM_TOPLU_HAREKET (INDEXNO, DOSYANO, CARIKOD, ISLEMTIPI, "
                                           "PORTFOYNO, TUTAR, VADE, ACIKLAMA, KASAKODU) VALUES (NEXT VALUE FOR "
                                           "CEK_SENET_ISLEM_HAREKET, ?, ?, 2, ?, 150, '2026-05-01', 'çek', 'K1')")
                          : QStringLiteral("INSERT INTO CEKSENET_ISLEMLERI_TOP_HAREKET (DOSYANO, CARIKOD, ISLEMTIPI, "
                                           "PORTFOYNO, TUTAR, VADE, ACIKLAMA, KASAKODU) VALUES (?, ?, 2, ?, 150, "
                                           "'2026-05-01', 'çek', 'K1')")));
    static qint64 cek = 1000;
    static int gun = 0;
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        h.bindValue(0, QDateTime(QDate(2026, 4, 1).addDays(gun++), QTime(0, 0)));
        must(h, h.exec());
        must(h, h.next());
        const qint64 no = h.value(0).toLongLong();
        h.finish();
        for (int i = 0; i < kLines; ++i) {
            const qint64 p = cek + i * 97;  // spread over the accounts
            l.bindValue(0, no);
            l.bindValue(1, QStringLiteral("A%1").arg((p - 1) % kAccounts));
            l.bindValue(2, QString::number(p));
            must(l, l.exec());
        }
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        if (!raw)
            ++cek;  // the next slip takes cheques still in the portfolio
    }
    samples()[raw ? "bulk-raw" : "bulk"] = ms;
}

void BM_BulkRaw(benchmark::State& s) { bulk(s, true); }
void BM_BulkSlip(benchmark::State& s) { bulk(s, false); }

// One line of a transaction slip of C1 collecting one of C1's cheques, then
// the line deleted: the cheque is back in the portfolio for the next round.
void BM_Line(benchmark::State& state)
{
    Firm& f = state.range(0) == kSmall ? kucuk() : buyuk();
    QSqlDatabase d = f.db();
    QSqlQuery h(d), l(d), sil(d);
    must(h, h.exec(QStringLiteral("INSERT INTO CEKSENET_ISLEMLERI (CARIKOD, TARIH, ACIKLAMA) VALUES ('C1', "
                                  "'2026-04-10', 'Not') RETURNING DOSYANO")));
    must(h, h.next());
    const qint64 no = h.value(0).toLongLong();
    must(l, l.prepare(QStringLiteral("INSERT INTO CEKSENET_ISLEMLERI_HAREKET (DOSYANO, ISLEMTIPI, PORTFOYNO, KASAKODU) "
                                     "VALUES (?, 2, ?, 'K1') RETURNING INDEXNO")));
    must(sil, sil.prepare(QStringLiteral("DELETE FROM CEKSENET_ISLEMLERI_HAREKET WHERE INDEXNO = ?")));
    std::vector<double> kaydet, geriAl;
    int i = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        l.bindValue(0, no);
        l.bindValue(1, QString::number(1 + (i++ % 200)));  // one of C1's cheques
        must(l, l.exec());
        must(l, l.next());
        const qint64 satir = l.value(0).toLongLong();
        l.finish();
        kaydet.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        sil.bindValue(0, satir);
        must(sil, sil.exec());
        geriAl.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const std::string ad = state.range(0) == kSmall ? "small" : "large";
    samples()["line-save-" + ad] = kaydet;
    samples()["line-undo-" + ad] = geriAl;
}

} // namespace

BENCHMARK(BM_BulkRaw)->Unit(benchmark::kMillisecond)->Iterations(kIterations);
BENCHMARK(BM_BulkSlip)->Unit(benchmark::kMillisecond)->Iterations(kIterations);
BENCHMARK(BM_Line)->Arg(kSmall)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(200);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    const auto m = sampleMedian;
    std::printf("\nmedians in ms\n");
    std::printf("bulk slip of %d cheques: saved %.2f, raw %.2f, ratio %.1f\n", kLines, m("bulk"), m("bulk-raw"),
                ratioOf(m("bulk"), m("bulk-raw")));
    std::printf("one line among %d items: save %.3f, undo %.3f; among %d: save %.3f, undo %.3f; ratios %.2f, %.2f\n",
                kSmall, m("line-save-small"), m("line-undo-small"), kItems, m("line-save-large"),
                m("line-undo-large"), ratioOf(m("line-save-large"), m("line-save-small")),
                ratioOf(m("line-undo-large"), m("line-undo-small")));
    return 0;
}
