// Dispatch notes made into one invoice (dispatch::irsaliyeleriFaturalastir):
// 20 notes of 10 lines each into one new sales invoice of 200 lines, the
// whole run in its one transaction (header, the notes' marks, the lines
// carried with their links, the account posted, the amount in words). The
// invoice's totals and its account movement follow the 200 lines once.
//
// Paired (DARVO_BENCH_ROUNDS rounds, bare and measured in turn) against
//   - the raw writes of the same rows, read back from an invoice the run
//     made: the invoice header with its totals, the 200 lines with their
//     amounts, their 200 links to the note lines, the invoice's sums per
//     VAT rate, its account movement, the 200 account detail rows of its
//     lines and their 200 rows in the account's currency, the account's
//     balance and its detail total moved once and the 20 notes marked, into bare
//     copies of the tables with their keys, indexes and foreign keys and no
//     triggers: what the database's rules cost over writing the rows alone;
//   - the same 200 lines typed into an invoice (one transaction, no notes):
//     what an invoice of that size costs anyway.
// Before and after the account's 100,000 earlier movements
// (DARVO_BENCH_ACCOUNT_HISTORY).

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
const int kAccountHistory = envOr("DARVO_BENCH_ACCOUNT_HISTORY", 100000);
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
        bareCopies(d, kCopies);
        refillCopies(d, kCopies);
        ddl(d, QStringLiteral("CREATE GENERATOR GEN_HAM"));
        // Clear of the keys the copies take over from the tables.
        ddl(d, QStringLiteral("SET GENERATOR GEN_HAM TO 1000000000"));
        ddl(d, QString::fromLatin1(kAccountHistoryProcedure));
        renewStatistics(d);
    }

    static inline const std::vector<std::pair<QString, QString>> kCopies{
        {QStringLiteral("CARI_BASLIK"), QStringLiteral("HAM_CARI")},
        {QStringLiteral("IRSALIYE"), QStringLiteral("HAM_IRSALIYE")},
        {QStringLiteral("FATURA"), QStringLiteral("HAM_FATURA")},
        {QStringLiteral("FATURA_HAREKET"), QStringLiteral("HAM_FATURA_HAREKET")},
        {QStringLiteral("FATURA_HAREKET_IRSALIYE"), QStringLiteral("HAM_FATURA_HAREKET_IRSALIYE")},
        {QStringLiteral("FATURA_KDV_TOPLAM"), QStringLiteral("HAM_FATURA_KDV_TOPLAM")},
        {QStringLiteral("CARI_HAREKET"), QStringLiteral("HAM_CARI_HAREKET")},
        {QStringLiteral("CARI_HAREKET_AYRINTI"), QStringLiteral("HAM_CARI_HAREKET_AYRINTI")},
        {QStringLiteral("CARI_HAREKET_KURLU"), QStringLiteral("HAM_CARI_HAREKET_KURLU")},
        {QStringLiteral("CARI_HAREKET_AYRINTI_TOPLAM"), QStringLiteral("HAM_CARI_HAREKET_AYRINTI_TOPLAM")}};

    // The account's earlier movements, in the tables and their copies.
    void history(int count)
    {
        QSqlDatabase d = db();
        run(d, QStringLiteral("EXECUTE PROCEDURE BENCH_CARI_GECMIS ('120.01', ?, ?)"),
            {count, QDateTime(QDate(2020, 1, 1), QTime(0, 0))});
        refillCopies(d, kCopies);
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
    // The raw side marks the same notes in the copy.
    for (qint64 n : k)
        run(d, QStringLiteral("INSERT INTO HAM_IRSALIYE SELECT * FROM IRSALIYE WHERE INDEXNO = ?"), {n});
    return k;
}

// The note lines of notes `k`, in the order the run carries them.
std::vector<qint64> notSatirlari(const QSqlDatabase& d, const QList<qint64>& k)
{
    std::vector<qint64> out;
    for (qint64 n : k) {
        QSqlQuery q(d);
        must(q, q.prepare(QStringLiteral("SELECT INDEXNO FROM IRSALIYE_HAREKET WHERE LINEINDEX = ? ORDER BY INDEXNO")));
        q.addBindValue(n);
        must(q, q.exec());
        while (q.next())
            out.push_back(q.value(0).toLongLong());
    }
    return out;
}

// The rows a run wrote for invoice `f`, read back for the raw side.
struct Yazilanlar {
    qint64 fatura = 0;
    KeptRows baslik, satirlar, baglar, kdv, cari, ayrinti, kurlu;
    std::map<qint64, int> satirSirasi; // a kept line's key -> its place
    QVariant genelToplam;
};

Yazilanlar yazilanlar(const QSqlDatabase& d, qint64 f)
{
    Yazilanlar y;
    y.fatura = f;
    const QString satirlari = QStringLiteral("(SELECT INDEXNO FROM FATURA_HAREKET WHERE LINEINDEX = %1)").arg(f);
    y.baslik = keptRows(d, QStringLiteral("FATURA"), QStringLiteral("HAM_FATURA"), QStringLiteral("INDEXNO = ?"), {f});
    y.satirlar = keptRows(d, QStringLiteral("FATURA_HAREKET"), QStringLiteral("HAM_FATURA_HAREKET"),
                          QStringLiteral("LINEINDEX = ?"), {f});
    y.baglar = keptRows(d, QStringLiteral("FATURA_HAREKET_IRSALIYE"), QStringLiteral("HAM_FATURA_HAREKET_IRSALIYE"),
                        QStringLiteral("FATURA_HAREKET_INDEXNO IN ") + satirlari);
    y.kdv = keptRows(d, QStringLiteral("FATURA_KDV_TOPLAM"), QStringLiteral("HAM_FATURA_KDV_TOPLAM"),
                     QStringLiteral("FATURA = ?"), {f});
    y.cari = keptRows(d, QStringLiteral("CARI_HAREKET"), QStringLiteral("HAM_CARI_HAREKET"),
                      QStringLiteral("ISLEMKODU = 1 AND ISLEMNO = ?"), {f});
    y.ayrinti = keptRows(d, QStringLiteral("CARI_HAREKET_AYRINTI"), QStringLiteral("HAM_CARI_HAREKET_AYRINTI"),
                         QStringLiteral("ISLEMKODU = 1 AND (ISLEMNO IN %1 OR ISLEMNO IN (?, ?))").arg(satirlari),
                         {f, -f});
    y.kurlu = keptRows(d, QStringLiteral("CARI_HAREKET_KURLU"), QStringLiteral("HAM_CARI_HAREKET_KURLU"),
                       QStringLiteral("AYRINTI_INDEXNO IN (SELECT INDEXNO FROM CARI_HAREKET_AYRINTI WHERE ISLEMKODU = 1 "
                                      "AND (ISLEMNO IN %1 OR ISLEMNO IN (?, ?)))")
                           .arg(satirlari),
                       {f, -f});
    const int key = int(y.satirlar.columns.indexOf(QStringLiteral("INDEXNO")));
    for (int i = 0; i < int(y.satirlar.rows.size()); ++i)
        y.satirSirasi[y.satirlar.rows[i][key].toLongLong()] = i;
    QSqlQuery g(d);
    must(g, g.exec(QStringLiteral("SELECT GENELTOPLAM FROM FATURA WHERE INDEXNO = %1").arg(f)));
    must(g, g.next());
    y.genelToplam = g.value(0);
    std::printf("rows of one run: invoice 1, lines %zu, links %zu, VAT sums %zu, account movements %zu, "
                "their detail rows %zu, in the account's currency %zu\n",
                y.satirlar.rows.size(), y.baglar.rows.size(), y.kdv.rows.size(), y.cari.rows.size(),
                y.ayrinti.rows.size(), y.kurlu.rows.size());
    return y;
}

// The same rows written for notes `k` into the copies, in one transaction.
void hamYaz(QSqlDatabase d, const Yazilanlar& y, const QList<qint64>& k, int numara)
{
    const std::vector<qint64> notSatir = notSatirlari(d, k);
    d.transaction();
    const qint64 f = writeKept(d, y.baslik,
                               [&](const QString& c, int) -> QVariant {
                                   // Clear of the numbers the copy takes over from the table.
                                   if (c == QLatin1String("FATNOSAG"))
                                       return 1000000 + numara;
                                   if (c == QLatin1String("FATNO"))
                                       return QStringLiteral("H%1").arg(1000000 + numara);
                                   return {};
                               },
                               QStringLiteral("INDEXNO"))
                         .front();
    for (qint64 n : k)
        run(d, QStringLiteral("UPDATE HAM_IRSALIYE SET FATURALASTIMI = 1, FATURANO = ? WHERE INDEXNO = ?"), {f, n});
    const std::vector<qint64> satir = writeKept(
        d, y.satirlar,
        [&](const QString& c, int i) -> QVariant {
            if (c == QLatin1String("LINEINDEX"))
                return f;
            if (c == QLatin1String("IRS_NO"))
                return notSatir[size_t(i)];
            return {};
        },
        QStringLiteral("INDEXNO"));
    writeKept(d, y.baglar, [&](const QString& c, int i) -> QVariant {
        if (c == QLatin1String("FATURA_HAREKET_INDEXNO"))
            return satir[size_t(i)];
        if (c == QLatin1String("IRSALIYE_HAREKET_INDEXNO"))
            return notSatir[size_t(i)];
        return {};
    });
    writeKept(d, y.kdv, [&](const QString& c, int) -> QVariant {
        return c == QLatin1String("FATURA") ? QVariant(f) : QVariant();
    });
    writeKept(d, y.cari, [&](const QString& c, int) -> QVariant {
        return c == QLatin1String("ISLEMNO") ? QVariant(f) : QVariant();
    }, QStringLiteral("INDEXNO"));
    // A kept line's or invoice's key as the new run's.
    const auto yeniNo = [&](qint64 eski) -> QVariant {
        const auto s = y.satirSirasi.find(eski);
        if (s != y.satirSirasi.end())
            return satir[size_t(s->second)];
        return eski < 0 ? -f : f;
    };
    const int islemNo = int(y.ayrinti.columns.indexOf(QStringLiteral("ISLEMNO")));
    const std::vector<qint64> ayrinti = writeKept(d, y.ayrinti, [&](const QString& c, int i) -> QVariant {
        return c == QLatin1String("ISLEMNO") ? yeniNo(y.ayrinti.rows[size_t(i)][islemNo].toLongLong()) : QVariant();
    }, QStringLiteral("INDEXNO"));
    std::map<qint64, qint64> ayrintiNo;
    const int ayrintiKey = int(y.ayrinti.columns.indexOf(QStringLiteral("INDEXNO")));
    for (size_t i = 0; i < ayrinti.size(); ++i)
        ayrintiNo[y.ayrinti.rows[i][ayrintiKey].toLongLong()] = ayrinti[i];
    const int kurluAyrinti = int(y.kurlu.columns.indexOf(QStringLiteral("AYRINTI_INDEXNO")));
    const int kurluNo = int(y.kurlu.columns.indexOf(QStringLiteral("ISLEMNO")));
    writeKept(d, y.kurlu, [&](const QString& c, int i) -> QVariant {
        const QVariantList& r = y.kurlu.rows[size_t(i)];
        if (c == QLatin1String("AYRINTI_INDEXNO"))
            return ayrintiNo[r[kurluAyrinti].toLongLong()];
        if (c == QLatin1String("ISLEMNO") || c == QLatin1String("LINEINDEX"))
            return yeniNo(r[kurluNo].toLongLong());
        return {};
    }, QStringLiteral("INDEXNO"));
    run(d, QStringLiteral("UPDATE HAM_CARI SET BAKIYE = BAKIYE + ? WHERE CARIKOD = '120.01'"), {y.genelToplam});
    run(d, QStringLiteral("UPDATE HAM_CARI_HAREKET_AYRINTI_TOPLAM SET BORC = BORC + ?, BAKIYE = BAKIYE + ?, "
                          "TL_BORC = TL_BORC + ?, SAYI = SAYI + 200 WHERE CARIKOD = '120.01' AND PARABIRIMI = 0"),
        {y.genelToplam, y.genelToplam, y.genelToplam});
    d.commit();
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

    // Each side takes notes made before it is timed, its rounds of counted
    // fetches included.
    std::vector<QList<qint64>> hazir;
    for (int i = 0; i < 4 * (kRounds + 1 + kFetchRounds) + kRounds / 2 + kFetchRounds + 2; ++i)
        hazir.push_back(notlar(d));
    renewStatistics(d);
    size_t siradaki = 0;
    Evet port;
    bool hepsiYazildi = true;

    // One run read back: the rows the raw side writes again.
    const std::optional<qint64> ilk = dispatch::irsaliyeleriFaturalastir(d, hazir[siradaki++], std::nullopt, port);
    if (!ilk)
        return 1;
    const Yazilanlar y = yazilanlar(d, *ilk);
    int hamNo = 0;
    const auto bare = [&] { hamYaz(d, y, hazir[siradaki++], ++hamNo); };
    const auto measured = [&] {
        const QList<qint64> k = hazir[siradaki++];
        hepsiYazildi = dispatch::irsaliyeleriFaturalastir(d, k, std::nullopt, port).has_value() && hepsiYazildi;
    };
    bool icinde = bench::report("20 notes x 10 lines into one invoice, no history", paired(d, kRounds, bare, measured), 2.0);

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

    firm.history(kAccountHistory);
    icinde = bench::report(qPrintable(QStringLiteral("the same, account of %1 movements").arg(kAccountHistory)),
                           paired(d, kRounds, bare, measured), 2.0)
             && icinde;

    QSqlQuery c(d);
    must(c, c.exec(QStringLiteral("SELECT COUNT(*), (SELECT COUNT(*) FROM STOK_HAREKET WHERE ISLEMTURU = 1), "
                                  "(SELECT COUNT(*) FROM FATURA_HAREKET_IRSALIYE) FROM FATURA_HAREKET")));
    must(c, c.next());
    std::printf("invoice lines %lld, their stock movements %lld, note links %lld, every run written: %s\n",
                c.value(0).toLongLong(), c.value(1).toLongLong(), c.value(2).toLongLong(), hepsiYazildi ? "yes" : "NO");
    Pickers::registerWindow<invoices::InvoiceConfirmation>({});
    return hepsiYazildi && icinde ? 0 : 1;
}
