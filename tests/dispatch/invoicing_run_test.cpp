// Dispatch notes made into one new invoice ("İrsaliye Faturalaştırma"):
// what the invoice gets from the notes, goods that moved with the notes
// moving no more, the account posted once, refusals and a second
// workstation leaving nothing written, and the invoice's lines bound to
// their notes until the invoice goes.

#include "dispatch/Faturalastirma.h"
#include "invoices/FaturalastirmaOnayi.h"
#include "invoices/OnayCevabi.h"
#include "stock/ScriptedPort.h"
#include "stock/StockFirm.h"

#include "core/Rights.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "document/Document.h"
#include "invoices/FaturaKurallari.h"
#include "invoices/StokFisAktarimi.h"
#include "stock/StokFisSatirlari.h"

#include <QScopeGuard>

namespace darvo::test {
namespace {

using namespace dispatch;

class InvoicingRunTest : public StockFirm {
protected:
    void SetUp() override
    {
        StockFirm::SetUp();
        addStock(QStringLiteral("S1")); // VAT group 4: 20 %
        addStock(QStringLiteral("S2"));
        // The notes' lines go out of lot L7: it holds enough of both.
        for (const char* s : {"S1", "S2"})
            exec(QStringLiteral("INSERT INTO STOK_HAREKET (STOKKODU, TIPI, ISLEMTURU, TARIH, MIKTAR, FIYAT, PARTINO) "
                                "VALUES (?, 1, 2, '2026-01-02', 100, 1, 'L7')"),
                 {QString::fromLatin1(s)});
        for (const char* c : {"C1", "C2"})
            exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, ADISOYADI) VALUES (?, 'Müşteri', ?)"),
                 {QString::fromLatin1(c), QStringLiteral("Ayşe Çınar ") + QString::fromLatin1(c)});
    }
    void TearDown() override
    {
        setSilentRightsCheck({});
        StockFirm::TearDown();
    }

    struct Satir {
        const char* stok;
        const char* miktar;
        const char* fiyat;
        const char* isk1 = "0";
    };
    // A note of `cari` numbered A<no>, as the note window would save it.
    qint64 irsaliye(const char* cari, int no, std::initializer_list<Satir> satirlar, const QDate& tarih = QDate(2026, 3, 10),
                    const QVariant& odeme = QVariant(), int tip = 2) const
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO IRSALIYE (INDEXNO, TIP, CARIKOD, TARIH, IRSNOSOL, IRSNOSAG, IRSNO, "
                                         "ODEMETARIHI, S_MERKEZI) VALUES (GEN_ID(IRSALIYE, 1), ?, ?, ?, 'A', ?, ?, ?, 3) "
                                         "RETURNING INDEXNO"),
                          {tip, QString::fromLatin1(cari), QDateTime(tarih, QTime(0, 0)), no,
                           QStringLiteral("A") + QString::number(no),
                           odeme.isNull() ? QVariant() : QVariant(QDateTime(odeme.toDate(), QTime(0, 0)))});
        q.next();
        const qint64 k = q.value(0).toLongLong();
        for (const Satir& s : satirlar)
            exec(QStringLiteral("INSERT INTO IRSALIYE_HAREKET (INDEXNO, LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, ISK1, "
                                "DEPONO, ACIKLAMA, PARABIRIMI, PARAKUR, PARTINO) "
                                "VALUES (GEN_ID(IRSALIYE_HAREKET, 1), ?, ?, 0, ?, ?, ?, 0, 'not', 0, 1, 'L7')"),
                 {k, QString::fromLatin1(s.stok), QString::fromLatin1(s.miktar), QString::fromLatin1(s.fiyat),
                  QString::fromLatin1(s.isk1)});
        return k;
    }
    std::string irsaliyeDurumu(qint64 k) const
    {
        return one(QStringLiteral("SELECT FATURALASTIMI || '|' || COALESCE(FATURANO, 0) FROM IRSALIYE WHERE INDEXNO = ?"),
                   {k});
    }
    std::string stokMiktari() const
    {
        return one(QStringLiteral("SELECT LIST(CAST(MIKTAR AS NUMERIC(9,2)), ',') FROM (SELECT MIKTAR FROM STOK ORDER BY STOKKODU)"));
    }
    std::string faturaSayisi() const { return one(QStringLiteral("SELECT COUNT(*) FROM FATURA")); }
};

// The first and the third of three notes: one invoice with exactly their
// lines (one product on two notes stays two lines), named in the header,
// the account posted, no goods moved again.
TEST_F(InvoicingRunTest, TheChosenNotesBecomeOneInvoiceWhoseLinesNameThem)
{
    const qint64 a = irsaliye("C1", 1, {{"S1", "2", "100"}, {"S2", "1", "50", "10"}}, QDate(2026, 3, 10));
    const qint64 b = irsaliye("C1", 2, {{"S1", "5", "100"}}, QDate(2026, 3, 11));
    const qint64 c = irsaliye("C1", 3, {{"S1", "3", "100"}}, QDate(2026, 3, 12));
    const std::string stokOnce = stokMiktari();

    OnayCevabi onay;
    onay.cevap = [](invoices::FaturaOnayi o) {
        o.tarih = QDateTime(QDate(2026, 3, 15), QTime(14, 20));
        o.aciklama = QStringLiteral("Mart sevkleri");
        return std::optional(o);
    };
    ScriptedPort port;
    const auto f = irsaliyeleriFaturalastir(m_db, {a, c}, QDate(2026, 4, 1), port);
    ASSERT_TRUE(f);
    EXPECT_TRUE(port.warnings.isEmpty()) << port.warningTexts().join(u'/').toStdString();
    EXPECT_EQ(port.rightsAsked, (QStringList{QStringLiteral("a043/E"), QStringLiteral("a052/E")}));

    // Proposed: the first note's account and number, the average due date,
    // the user's series ("A" without one) and its first number.
    ASSERT_EQ(onay.sorulanlar.size(), 1u);
    const invoices::FaturaOnayi& o = onay.sorulanlar.front();
    EXPECT_EQ(QStringList({o.cariKod, o.irsaliyeNo, o.seri, o.numara, o.odemeTarihi.toString(Qt::ISODate)}),
              QStringList({QStringLiteral("C1"), QStringLiteral("A1"), QStringLiteral("A"), QStringLiteral("1"),
                           QStringLiteral("2026-04-01")}));
    EXPECT_EQ(o.cariAd.toStdString(), one(QStringLiteral("SELECT ADISOYADI FROM CARI_BASLIK WHERE CARIKOD = 'C1'")));

    EXPECT_EQ(one(QStringLiteral("SELECT TIP || '|' || CARIKOD || '|' || FATNO || '|' || CAST(TARIH AS DATE) || '|' || "
                                 "SAAT || '|' || CAST(ODEMETARIHI AS DATE) || '|' || ACIKLAMA || '|' || S_MERKEZI || '|' || "
                                 "(IRSNO - CAST(? AS BIGINT)) || '|' || IRSALIYENO || '|' || CAST(IRSALIYE_TARIH AS DATE) FROM FATURA "
                                 "WHERE INDEXNO = ?"),
                  {c, *f}),
              "2|C1|A1|2026-03-15|14:20|2026-04-01|Mart sevkleri|3|0|A3|2026-03-12");
    EXPECT_EQ(one(QStringLiteral("SELECT '[' || IRSNOLARI || '][' || IRSTARIHLERI || '][' || IRSNO_TARIH || ']' FROM FATURA "
                                 "WHERE INDEXNO = ?"),
                  {*f}),
              "[  A1  A3][  10/03/2026  12/03/2026][  A1 - 10/03/2026  A3 - 12/03/2026]");

    // The lines, in the notes' order, each naming its note line; S1 of
    // both notes is two lines.
    const auto satir = [&](qint64 irs, int sira) {
        return one(QStringLiteral("SELECT INDEXNO FROM IRSALIYE_HAREKET WHERE LINEINDEX = ? ORDER BY INDEXNO "
                                  "ROWS ? TO ?"),
                   {irs, sira, sira});
    };
    EXPECT_EQ(rows(QStringLiteral("SELECT STOKKODU, CAST(MIKTAR AS NUMERIC(9,2)), CAST(FIYAT AS NUMERIC(9,2)), "
                                  "CAST(ISK1 AS NUMERIC(9,2)), ACIKLAMA, PARTINO, IRS_NO, CAST(TOPLAMFIYAT AS NUMERIC(9,2)) "
                                  "FROM FATURA_HAREKET WHERE LINEINDEX = ? ORDER BY INDEXNO"),
                   {*f}),
              (std::vector<std::string>{"S1|2.00|100.00|0.00|not|L7|" + satir(a, 1) + "|240.00",
                                        "S2|1.00|50.00|10.00|not|L7|" + satir(a, 2) + "|54.00",
                                        "S1|3.00|100.00|0.00|not|L7|" + satir(c, 1) + "|360.00"}));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA_HAREKET_IRSALIYE X JOIN FATURA_HAREKET L "
                                 "ON L.INDEXNO = X.FATURA_HAREKET_INDEXNO AND L.IRS_NO = X.IRSALIYE_HAREKET_INDEXNO "
                                 "WHERE L.LINEINDEX = ?"),
                  {*f}),
              "3");
    // 240 + 54 + 360, and its words.
    EXPECT_EQ(one(QStringLiteral("SELECT GENELTOPLAM FROM FATURA WHERE INDEXNO = ?"), {*f}), "654.00");
    EXPECT_EQ(one(QStringLiteral("SELECT YAZIILE FROM FATURA WHERE INDEXNO = ?"), {*f}),
              invoices::faturaYazisi(m_db, *f)->toStdString());

    EXPECT_EQ(irsaliyeDurumu(a), "1|" + std::to_string(*f));
    EXPECT_EQ(irsaliyeDurumu(b), "0|0");
    EXPECT_EQ(irsaliyeDurumu(c), "1|" + std::to_string(*f));

    // The goods moved with the notes: the invoice moves none; the customer
    // owes the invoice.
    EXPECT_EQ(stokMiktari(), stokOnce);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_HAREKET WHERE ISLEMTURU = 1")), "0");
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) || '|' || SUM(BORC) FROM CARI_HAREKET WHERE CARIKOD = 'C1' "
                                 "AND ISLEMKODU = 1")),
              "1|654.00");
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) || '|' || SUM(BORC) FROM CARI_HAREKET_AYRINTI WHERE CARIKOD = 'C1' "
                                 "AND ISLEMKODU = 1 AND ISLEMNO > 0")),
              "3|654.00");
    // The lines were carried at once: the header's totals and the balance
    // followed them once, and are what the stored lines add up to.
    EXPECT_EQ(one(QStringLiteral("SELECT KDVMATRAHI || '|' || KDVTUTARI || '|' || GENELTOPLAM FROM FATURA WHERE INDEXNO = ?"),
                  {*f}),
              one(QStringLiteral("SELECT SUM(KDVMATRAHI) || '|' || SUM(KDVTUTARI) || '|' || SUM(TOPLAMFIYAT) "
                                 "FROM FATURA_HAREKET WHERE LINEINDEX = ?"),
                  {*f}));
    EXPECT_EQ(one(QStringLiteral("SELECT BAKIYE FROM CARI_BASLIK WHERE CARIKOD = 'C1'")), "654.00");

    // The note left the list of notes to invoice.
    Dataset liste(m_db);
    FaturalanacakSuzgec s;
    s.cariKod = QStringLiteral("C1");
    faturalanacakIrsaliyeler(liste, s);
    ASSERT_EQ(liste.recordCount(), 1);
    EXPECT_EQ(liste.toLongLong(QStringLiteral("INDEXNO")), b);
}

// The invoice made of the notes is proposed the series a new paper invoice
// of the user takes: his paper row of the invoice series comes first.
TEST_F(InvoicingRunTest, TheProposedSeriesIsTheUsersPaperSeries)
{
    Session::instance().AktifKullanici = QStringLiteral("ALI");
    const auto kullanicisiz = qScopeGuard([] { Session::instance().reset(); });
    exec(QStringLiteral("UPDATE OR INSERT INTO USERS (USERNAME, FATURASERINO) VALUES ('ALI', 'B') MATCHING (USERNAME)"));
    exec(QStringLiteral("INSERT INTO FATURA_SERI (SERI_NO, USERNAME, FATURA_GONDERIM_SEKLI) VALUES ('KF', 'ALI', 1)"));
    exec(QStringLiteral("INSERT INTO FATURA (TIP, FATNOSOL, FATNOSAG, CARIKOD, TARIH) VALUES (2, 'KF', 4, 'C2', '2026-03-01')"));
    const qint64 a = irsaliye("C1", 1, {{"S1", "1", "10"}});
    OnayCevabi onay;
    onay.cevap = [](const invoices::FaturaOnayi&) { return std::optional<invoices::FaturaOnayi>(); };
    ScriptedPort port;
    EXPECT_FALSE(irsaliyeleriFaturalastir(m_db, {a}, std::nullopt, port));
    ASSERT_EQ(onay.sorulanlar.size(), 1u);
    EXPECT_EQ(onay.sorulanlar.front().seri, QStringLiteral("KF"));
    EXPECT_EQ(onay.sorulanlar.front().numara, QStringLiteral("5"));
}

// A note without lines is named and marked, the invoice stays without
// lines and is not taken for an unfinished one; a number another invoice
// holds is replaced by the next and said.
TEST_F(InvoicingRunTest, ALinelessNoteAndATakenNumber)
{
    exec(QStringLiteral("INSERT INTO FATURA (TIP, FATNOSOL, FATNOSAG, CARIKOD, TARIH) VALUES (2, 'B', 7, 'C2', '2026-03-01')"));
    const qint64 bos = irsaliye("C1", 1, {});
    OnayCevabi onay;
    onay.cevap = [](invoices::FaturaOnayi o) {
        o.seri = QStringLiteral("B");
        o.numara = QStringLiteral("7");
        return std::optional(o);
    };
    ScriptedPort port;
    const auto f = irsaliyeleriFaturalastir(m_db, {bos}, std::nullopt, port);
    ASSERT_TRUE(f);
    EXPECT_EQ(onay.sorulanlar.front().odemeTarihi, QDate::currentDate()) << "today without an average";
    EXPECT_EQ(port.warningTexts(), QStringList{invoices::yenidenNumaraMesaji(7, 8)});
    EXPECT_EQ(one(QStringLiteral("SELECT FATNO || '|' || TRIM(IRSNOLARI) || '|' || GENELTOPLAM FROM FATURA WHERE INDEXNO = ?"),
                  {*f}),
              "B8|A1|0.00");
    EXPECT_EQ(irsaliyeDurumu(bos), "1|" + std::to_string(*f));
    Document::removeEmptyNewSlips(m_db, Document::LeftBy::ThisAttachment);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA WHERE INDEXNO = ?"), {*f}), "1");
}

// Every refusal leaves the invoices and the notes as they were.
TEST_F(InvoicingRunTest, ARefusedRunWritesNothing)
{
    const qint64 a = irsaliye("C1", 1, {{"S1", "2", "100"}});
    const qint64 b = irsaliye("C1", 2, {{"S2", "1", "100"}}, QDate(2026, 3, 10));
    const qint64 digerCari = irsaliye("C2", 3, {{"S2", "1", "100"}});
    const qint64 iade = irsaliye("C1", 4, {{"S2", "1", "100"}});
    exec(QStringLiteral("UPDATE IRSALIYE SET IADE = 1 WHERE INDEXNO = ?"), {iade});
    exec(QStringLiteral("INSERT INTO KASA_HAREKET (KASAKODU, TARIHSAAT, BORC, ALACAK, ISLEMKODU) "
                        "VALUES ('K1', '2026-03-20 00:00:00', 1, 0, 1)"));
    // The customer's limit 100: the 240.00 of note 1 goes over it.
    exec(QStringLiteral("UPDATE CARI_BASLIK SET KREDI = 100 WHERE CARIKOD = 'C2'"));
    const qint64 krediNotu = irsaliye("C2", 5, {{"S1", "2", "100"}});
    const QString kilit = QStringLiteral("20/03/2026 Tarihli Kayıt Var. Girilen Tarihe Kayıt Giremezsiniz");
    // A user without the invoice's silent change right meets the lock.
    setSilentRightsCheck([](const QString&, QChar) { return false; });

    struct Vaka {
        const char* ne;
        QList<qint64> notlar;
        QSet<QChar> yetkisiz;
        bool onaylar;
        QDate tarih;
        QStringList mesajlar;
        size_t soruldu;
    };
    const QDate sonra(2026, 3, 25);
    const Vaka durumlar[] = {
        {"without the right a043", {a}, {u'E'}, true, sonra, {}, 0},
        {"notes of two accounts", {a, digerCari}, {}, true, sonra, {invoices::farkliCariMesaji()}, 0},
        {"a sale and a return", {a, iade}, {}, true, sonra, {farkliKosulMesaji()}, 0},
        {"the confirmation cancelled", {a, b}, {}, false, sonra, {}, 1},
        {"a date the back-date lock closes", {a, b}, {}, true, QDate(2026, 3, 19), {kilit}, 1},
        {"a customer over the credit limit", {krediNotu}, {}, true, sonra,
         {stock::StokFisSatirlari::krediMesaji() + QLatin1Char(' ') + stock::StokFisSatirlari::iptalMesaji()}, 1},
    };
    for (const Vaka& d : durumlar) {
        SCOPED_TRACE(d.ne);
        OnayCevabi onay;
        onay.cevap = [&d](invoices::FaturaOnayi o) {
            o.tarih = QDateTime(d.tarih, QTime(9, 0));
            return d.onaylar ? std::optional(o) : std::nullopt;
        };
        ScriptedPort port;
        port.refused = d.yetkisiz;
        EXPECT_FALSE(irsaliyeleriFaturalastir(m_db, d.notlar, std::nullopt, port));
        EXPECT_EQ(port.warningTexts(), d.mesajlar);
        EXPECT_EQ(onay.sorulanlar.size(), d.soruldu);
        EXPECT_EQ(faturaSayisi(), "0");
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM IRSALIYE WHERE FATURALASTIMI <> 0 OR FATURANO IS NOT NULL")), "0");
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA_HAREKET_IRSALIYE")), "0");
    }
}

// Two workstations invoicing one note: the second finds it invoiced and
// writes nothing; the note is on one invoice only.
TEST_F(InvoicingRunTest, TwoWorkstationsInvoiceANoteOnce)
{
    const qint64 a = irsaliye("C1", 1, {{"S1", "2", "100"}});
    ConnectionParams p;
    p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    const QString ad = m_name + QStringLiteral("-b");
    std::optional<qint64> oteki;
    {
        QSqlDatabase ikinci = Connection::open(ad, p);
        OnayCevabi onay;
        bool ilkSoru = true;
        onay.cevap = [&](invoices::FaturaOnayi o) {
            // While this user reads the dialog, the other one invoices the note.
            if (std::exchange(ilkSoru, false)) {
                ScriptedPort p2;
                oteki = irsaliyeleriFaturalastir(ikinci, {a}, std::nullopt, p2);
            }
            return std::optional(o);
        };
        ScriptedPort port;
        EXPECT_FALSE(irsaliyeleriFaturalastir(m_db, {a}, std::nullopt, port));
        EXPECT_EQ(port.warningTexts(), QStringList{faturalasmisIrsaliyeMesaji(QStringLiteral("A1"))});
    }
    Connection::close(ad);
    ASSERT_TRUE(oteki);
    EXPECT_EQ(faturaSayisi(), "1");
    EXPECT_EQ(irsaliyeDurumu(a), "1|" + std::to_string(*oteki));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA_HAREKET")), "1");
}

// A carried line keeps its goods and its note until the invoice goes;
// deleting the invoice gives its notes back.
TEST_F(InvoicingRunTest, CarriedLinesStayUntilTheInvoiceGoesAndFreesItsNotes)
{
    const qint64 a = irsaliye("C1", 1, {{"S1", "2", "100"}});
    const qint64 b = irsaliye("C1", 2, {{"S2", "1", "100"}});
    OnayCevabi onay;
    ScriptedPort port;
    const auto f = irsaliyeleriFaturalastir(m_db, {a, b}, std::nullopt, port);
    ASSERT_TRUE(f);
    const std::string l = one(QStringLiteral("SELECT MIN(INDEXNO) FROM FATURA_HAREKET WHERE LINEINDEX = ?"), {*f});

    for (const char* degisim : {"STOKKODU = 'S2'", "MIKTAR = 5", "BIRIM = 4", "DEPONO = 1", "IRS_NO = NULL"}) {
        SCOPED_TRACE(degisim);
        try {
            run(QStringLiteral("UPDATE FATURA_HAREKET SET ") + QString::fromLatin1(degisim)
                    + QStringLiteral(" WHERE INDEXNO = ") + QString::fromStdString(l));
            ADD_FAILURE() << "changed";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String("BIRLESTIRILMIS_IRSALIYE"))) << e.message().toStdString();
        }
    }
    EXPECT_THROW(run(QStringLiteral("DELETE FROM FATURA_HAREKET WHERE INDEXNO = ?"), {QString::fromStdString(l)}),
                 DatabaseError);
    // The price is the invoice's to set; a hand-typed line never becomes
    // a carried one.
    exec(QStringLiteral("UPDATE FATURA_HAREKET SET FIYAT = 90 WHERE INDEXNO = ?"), {QString::fromStdString(l)});
    const std::string elle = one(QStringLiteral("INSERT INTO FATURA_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT) "
                                                "VALUES (?, 'S2', 0, 1, 10) RETURNING INDEXNO"),
                                 {*f});
    EXPECT_THROW(run(QStringLiteral("UPDATE FATURA_HAREKET SET IRS_NO = (SELECT MIN(INDEXNO) FROM IRSALIYE_HAREKET) "
                                    "WHERE INDEXNO = ?"),
                     {QString::fromStdString(elle)}),
                 DatabaseError);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_HAREKET WHERE ISLEMTURU = 1")), "1") << "the typed line's";

    exec(QStringLiteral("DELETE FROM FATURA WHERE INDEXNO = ?"), {*f});
    EXPECT_EQ(irsaliyeDurumu(a), "0|0");
    EXPECT_EQ(irsaliyeDurumu(b), "0|0");
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA_HAREKET_IRSALIYE")), "0");
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_HAREKET WHERE ISLEMTURU = 1")), "0");
}

// The selection's summary: the payment dates weighted by the totals, on
// the day the mean falls; notes without a date stay out of it.
TEST(InvoicingSummary, TheAverageDueDate)
{
    struct Vaka {
        const char* ne;
        QList<SeciliIrsaliye> secilen;
        QString toplam;
        QString vade;
    };
    const QDate d(2026, 3, 10);
    const Vaka durumlar[] = {
        {"weighted, the half day dropped", {{Decimal(100), d}, {Decimal(300), d.addDays(10)}},
         QStringLiteral("Seçilen Toplam Tutar : 400.00"), QStringLiteral("Ortalama Vade : 17/03/2026")},
        {"a note without a date counts in the total only", {{Decimal(100), d}, {Decimal(5000), std::nullopt}},
         QStringLiteral("Seçilen Toplam Tutar : 5,100.00"), QStringLiteral("Ortalama Vade : 10/03/2026")},
        {"a total of 0", {{Decimal(0), d}}, QStringLiteral("Seçilen Toplam Tutar : 0"), QStringLiteral("Ortalama Vade : ")},
        {"none chosen", {}, QStringLiteral("Seçilen Toplam Tutar : 0"), QStringLiteral("Ortalama Vade : ")},
    };
    for (const Vaka& c : durumlar) {
        SCOPED_TRACE(c.ne);
        const SecimOzeti o = secimOzeti(c.secilen);
        EXPECT_EQ(o.adet, int(c.secilen.size()));
        EXPECT_EQ(toplamMetni(o), c.toplam);
        EXPECT_EQ(vadeMetni(o), c.vade);
    }
}

// The header's collecting columns keep what fits and never fail a run.
TEST(InvoicingSummary, TheNoteListIsCutToItsColumns)
{
    IrsaliyeNoListesi l;
    for (int i = 0; i < 60; ++i)
        l.ekle(QStringLiteral("IRS%1").arg(1000000 + i), QDate(2026, 3, 10));
    EXPECT_EQ(l.irsNolari.size(), 255);
    EXPECT_EQ(l.irsTarihleri.size(), 255);
    EXPECT_EQ(l.irsNoTarih.size(), 500);
    EXPECT_TRUE(l.irsNolari.startsWith(QStringLiteral("  IRS1000000  IRS1000001")));
}

} // namespace
} // namespace darvo::test
