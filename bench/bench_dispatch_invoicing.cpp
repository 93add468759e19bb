// Dispatch notes made into one invoice (dispatch::irsaliyeleriFaturalastir):
// 20 notes of 10 lines each into one new sales invoice of 200 lines, the
// whole run in its one transaction (header, the notes' marks, the lines
// carried with their links, the account posted, the amount in words).
//
// Paired (DARVO_BENCH_ROUNDS rounds, bare and measured in turn) against
//   - the raw writes of the same rows: an invoice header, the 200 lines
//     copied from the notes and the 20 marks, into bare copies of the
//     tables without triggers: what the database's rules and postings cost
//     over writing the rows alone;
//   - the same 200 lines typed into an invoice (one transaction, no notes):
//     what an invoice of that size costs anyway; the run's lines post no
//     stock movement, so it should not cost more.

#include "BenchSupport.h"

#include "core/Pickers.h"
#include "core/UserPort.h"
#include "db/Connection.h"
#include "dispatch/Faturalastirma.h"
#include "invoices/InvoicePicks.h"

#include <QCoreApplication>
#include <QDateTime>

using namespace darvo;
using namespace darvo::bench;

namespace {

const int kRounds = envOr("DARVO_BENCH_ROUNDS", 12);
constexpr int kNotes = 20;
constexpr int kLines = 10;

// Allows everything and answers yes: the bench measures the writes.
struct Evet : UserPort {
    bool allowed(const QString&, QChar) override { return true; }
    void warn(const QString& title, const QString& text) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
    }
    bool ask(const QString&) override { return true; }
    std::optional<QString> prompt(const QString&, const QString&, const QString& preset, int) override { return preset; }
    void focus(const QString&) override {}
};

struct Firm : BenchFirm {
    Firm() : BenchFirm(QStringLiteral("bench-dispatch-invoicing"))
    {
        QSqlDatabase d = db();
        run(d, QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('120.01', 'Müşteri')"));
        for (int i = 1; i <= kLines; ++i)
            run(d, QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV) VALUES (?, ?, 0, 4)"),
                {QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Stok %1").arg(i)});
        ddl(d, QStringLiteral("CREATE TABLE HAM_FATURA (INDEXNO BIGINT NOT NULL PRIMARY KEY, TIP SMALLINT, "
                              "CARIKOD VARCHAR(17), TARIH TIMESTAMP, FATNOSOL VARCHAR(10), FATNOSAG BIGINT, "
                              "IRSNOLARI VARCHAR(255))"));
        ddl(d, QStringLiteral("CREATE TABLE HAM_FATURA_HAREKET (INDEXNO BIGINT NOT NULL PRIMARY KEY, LINEINDEX BIGINT, "
                              "STOKKODU VARCHAR(30), BIRIM SMALLINT, FIYAT NUMERIC(18, 6), MIKTAR NUMERIC(18, 4), "
                              "DEPONO SMALLINT, ISK1 NUMERIC(9, 4), ISK2 NUMERIC(9, 4), ACIKLAMA VARCHAR(50), "
                              "PARABIRIMI SMALLINT, PARAKUR NUMERIC(18, 8), PARTINO VARCHAR(30), IRS_NO BIGINT)"));
        ddl(d, QStringLiteral("CREATE TABLE HAM_IRSALIYE (INDEXNO BIGINT NOT NULL PRIMARY KEY, FATURALASTIMI SMALLINT, "
                              "FATURANO BIGINT)"));
        ddl(d, QStringLiteral("CREATE GENERATOR GEN_HAM"));
        renewStatistics(d);
    }
};

int s_no = 0;

// 20 new notes of 10 lines each; their keys.
QList<qint64> notlar(QSqlDatabase d)
{
    QList<qint64> k;
    d.transaction();
    for (int n = 0; n < kNotes; ++n) {
        QSqlQuery h(d);
        must(h, h.prepare(QStringLiteral("INSERT INTO IRSALIYE (INDEXNO, TIP, CARIKOD, TARIH, IRSNOSOL, IRSNOSAG, IRSNO) "
                                         "VALUES (GEN_ID(IRSALIYE, 1), 2, '120.01', ?, 'B', ?, ?) RETURNING INDEXNO")));
        ++s_no;
        h.addBindValue(QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
        h.addBindValue(s_no);
        h.addBindValue(QStringLiteral("B%1").arg(s_no));
        must(h, h.exec());
        must(h, h.next());
        const qint64 key = h.value(0).toLongLong();
        k << key;
        QSqlQuery l(d);
        must(l, l.prepare(QStringLiteral("INSERT INTO IRSALIYE_HAREKET (INDEXNO, LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, "
                                         "DEPONO, PARABIRIMI, PARAKUR) VALUES (GEN_ID(IRSALIYE_HAREKET, 1), ?, ?, 0, 2, 15, 0, 0, 1)")));
        for (int i = 1; i <= kLines; ++i) {
            l.bindValue(0, key);
            l.bindValue(1, QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')));
            must(l, l.exec());
        }
    }
    d.commit();
    return k;
}

// An invoice header by `sql` (its date and a new number bound); its key.
qint64 baslik(const QSqlDatabase& d, const QString& sql)
{
    QSqlQuery h(d);
    must(h, h.prepare(sql));
    h.addBindValue(QDateTime(QDate(2026, 3, 20), QTime(0, 0)));
    h.addBindValue(++s_no);
    must(h, h.exec());
    must(h, h.next());
    return h.value(0).toLongLong();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Firm firm;
    QSqlDatabase d = firm.db();
    Pickers::registerWindow<invoices::InvoiceConfirmation>([](const invoices::FaturaOnayi& o) { return std::optional(o); });

    // Each side takes notes made before it is timed.
    std::vector<QList<qint64>> hazir;
    for (int i = 0; i < 2 * (kRounds + 1) + kRounds / 2 + 1; ++i)
        hazir.push_back(notlar(d));
    renewStatistics(d);
    size_t siradaki = 0;
    Evet port;
    bool hepsiYazildi = true;

    const auto bare = [&] {
        const QList<qint64> k = hazir[siradaki++];
        d.transaction();
        const qint64 f = baslik(d, QStringLiteral("INSERT INTO HAM_FATURA (INDEXNO, TIP, CARIKOD, TARIH, FATNOSOL, FATNOSAG, "
                                                  "IRSNOLARI) VALUES (NEXT VALUE FOR GEN_HAM, 2, '120.01', ?, 'A', ?, 'B') "
                                                  "RETURNING INDEXNO"));
        for (qint64 n : k) {
            run(d, QStringLiteral("UPDATE OR INSERT INTO HAM_IRSALIYE (INDEXNO, FATURALASTIMI, FATURANO) VALUES (?, 1, ?)"),
                {n, f});
            run(d, QStringLiteral("INSERT INTO HAM_FATURA_HAREKET (INDEXNO, LINEINDEX, STOKKODU, BIRIM, FIYAT, MIKTAR, "
                                  "DEPONO, ISK1, ISK2, ACIKLAMA, PARABIRIMI, PARAKUR, PARTINO, IRS_NO) "
                                  "SELECT NEXT VALUE FOR GEN_HAM, ?, L.STOKKODU, L.BIRIM, L.FIYAT, L.MIKTAR, L.DEPONO, "
                                  "L.ISK1, L.ISK2, L.ACIKLAMA, L.PARABIRIMI, L.PARAKUR, L.PARTINO, L.INDEXNO "
                                  "FROM IRSALIYE_HAREKET L WHERE L.LINEINDEX = ? ORDER BY L.INDEXNO"),
                {f, n});
        }
        d.commit();
    };
    const auto measured = [&] {
        const QList<qint64> k = hazir[siradaki++];
        hepsiYazildi = dispatch::irsaliyeleriFaturalastir(d, k, std::nullopt, port).has_value() && hepsiYazildi;
    };
    const Paired p = paired(d, kRounds, bare, measured);
    bench::report("20 notes x 10 lines into one invoice", p);

    const QList<qint64> ornek = hazir.front();
    const auto typed = [&] {
        d.transaction();
        const qint64 f = baslik(d, QStringLiteral("INSERT INTO FATURA (TIP, CARIKOD, TARIH, FATNOSOL, FATNOSAG) "
                                                  "VALUES (2, '120.01', ?, 'T', ?) RETURNING INDEXNO"));
        for (qint64 n : ornek)
            run(d, QStringLiteral("INSERT INTO FATURA_HAREKET (LINEINDEX, STOKKODU, BIRIM, FIYAT, MIKTAR, DEPONO, ISK1, "
                                  "ISK2, ACIKLAMA, PARABIRIMI, PARAKUR, PARTINO) "
                                  "SELECT ?, L.STOKKODU, L.BIRIM, L.FIYAT, L.MIKTAR, L.DEPONO, L.ISK1, L.ISK2, "
                                  "L.ACIKLAMA, L.PARABIRIMI, L.PARAKUR, L.PARTINO "
                                  "FROM IRSALIYE_HAREKET L WHERE L.LINEINDEX = ? ORDER BY L.INDEXNO"),
                {f, n});
        d.commit();
    };
    const Paired q = paired(d, kRounds / 2, typed, measured);
    bench::report("  the same against 200 typed lines", q);

    QSqlQuery c(d);
    must(c, c.exec(QStringLiteral("SELECT COUNT(*), (SELECT COUNT(*) FROM STOK_HAREKET WHERE ISLEMTURU = 1), "
                                  "(SELECT COUNT(*) FROM FATURA_HAREKET_IRSALIYE) FROM FATURA_HAREKET")));
    must(c, c.next());
    std::printf("invoice lines %lld, their stock movements %lld, note links %lld, every run written: %s\n",
                c.value(0).toLongLong(), c.value(1).toLongLong(), c.value(2).toLongLong(), hepsiYazildi ? "yes" : "NO");
    Pickers::registerWindow<invoices::InvoiceConfirmation>({});
    return hepsiYazildi ? 0 : 1;
}
