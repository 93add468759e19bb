// Orders carried into the documents that deliver them: a whole order made
// into an invoice (F7), chosen lines into a dispatch note and a stock slip,
// the open quantity (MIKTAR − ONAY, exact) carried once even when two
// workstations try, the refusals leaving nothing written, and the two
// windows as the user sees them.

#include "OrdersFirm.h"
#include "dispatch/SiparisAktarimi.h"
#include "dispatch/forms/Register.h"
#include "dispatch/forms/SiparisFormu.h"
#include "dispatch/forms/SiparisKancalari.h"
#include "core/Hooks.h"
#include "ui/FormSupport.h"
#include "dispatch/forms/TF_Siparis_Aktar_StokFisi.h"
#include "dispatch/forms/TF_Siparis_Secim.h"
#include "invoices/FaturaKurallari.h"
#include "invoices/FaturalastirmaOnayi.h"
#include "invoices/OnayCevabi.h"
#include "stock/ScriptedPort.h"
#include "stock/StockPicks.h"
#include "stock/StokFisSatirlari.h"
#include "invoices/forms/Register.h"
#include "invoices/forms/TF_Fatura_Satis.h"
#include "stock/forms/StokFisFormu.h"
#include "support/KeyboardUser.h"
#include "support/MessageRecorder.h"
#include "ui/AreaRegistry.h"
#include "support/OtherWorkstation.h"
#include "support/Shots.h"

#include "core/Pickers.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "db/Formats.h"

#include <QItemSelectionModel>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QRadioButton>
#include <QTableView>

namespace darvo::test {
namespace {

using namespace dispatch;

class OrdersTransferTest : public OrdersFirm {
protected:
    void TearDown() override
    {
        Connection::close(Connection::mainName());
        OrdersFirm::TearDown();
    }
    // The firm's connection as the windows' main one.
    void anaBaglanti()
    {
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        Connection::open(Connection::mainName(), p);
        Session::instance().reset();
    }
    // Delivers `miktar` of order line `satir` by a line of a stock slip of
    // the order's account (an exit slip for a sale, an entry slip for a
    // purchase), as a slip carrying the line would.
    void teslimEt(qint64 satir, const char* miktar)
    {
        const auto o = rows(QStringLiteral("SELECT H.TIP, H.CARIKOD, L.STOKKODU FROM SIPARIS_FIS_HAREKET L "
                                           "JOIN SIPARIS_FIS H ON H.INDEXNO = L.LINEINDEX WHERE L.INDEXNO = ?"),
                            {satir});
        const QStringList p = QString::fromStdString(o.at(0)).split(u'|');
        const qint64 fis = addSlip(p[0].toInt(), p[1], QStringLiteral("T"), ++m_fisNo);
        addDelivery(QStringLiteral("STOK_FIS_HAREKET"), fis, p[2], miktar, satir);
    }
    void onayla(qint64 siparis) const
    {
        exec(QStringLiteral("UPDATE SIPARIS_FIS SET KABUL = 1 WHERE INDEXNO = ?"), {siparis});
    }
    // The lines of a document: stock, quantity, ONAY (invoices only), the
    // order line it names, its note.
    std::vector<std::string> satirlar(const QString& tablo, qint64 belge, bool onay = false) const
    {
        return rows(QStringLiteral("SELECT STOKKODU, CAST(MIKTAR AS NUMERIC(18,4)), %1 SIP_NO, ACIKLAMA FROM %2 "
                                   "WHERE LINEINDEX = ? ORDER BY INDEXNO")
                        .arg(onay ? QStringLiteral("ONAY,") : QString(), tablo),
                    {belge});
    }
    std::string sayi(const QString& tablo) const { return one(QStringLiteral("SELECT COUNT(*) FROM ") + tablo); }
    static std::string s(qint64 v) { return std::to_string(v); }

    int m_fisNo = 0;
    std::unique_ptr<OtherWorkstation> m_oteki;
};

// A sales order of lines ordered/delivered 10/10, 5/2, 3/0 and 2.4/2: an
// invoice of the open 3 (ONAY 2 kept), 3 and 0.4, each naming its order
// line, in the user's series "A" with its first number and the order's
// number as its note; the order is then delivered.
TEST_F(OrdersTransferTest, ASalesOrderBecomesAnInvoiceOfWhatIsStillOpen)
{
    const qint64 o = addOrder(2, QStringLiteral("M1"), QStringLiteral("SP"), 123456789);
    onayla(o);
    const qint64 a = addOrderLine(o, {.stok = "S18", .miktar = "10", .fiyat = "100"});
    const qint64 b = addOrderLine(o, {.stok = "S20", .miktar = "5", .fiyat = "50", .isk1 = "10"});
    const qint64 c = addOrderLine(o, {.stok = "S18", .miktar = "3", .fiyat = "20"});
    const qint64 d = addOrderLine(o, {.stok = "S20", .miktar = "2.4", .fiyat = "7"});
    exec(QStringLiteral("UPDATE SIPARIS_FIS_HAREKET SET ACIKLAMA = 'kırmızı' WHERE INDEXNO = ?"), {b});
    teslimEt(a, "10");
    teslimEt(b, "2");
    teslimEt(d, "2");

    OnayCevabi onay;
    ScriptedPort port;
    const auto f = siparisiFaturalastir(m_db, o, port);
    ASSERT_TRUE(f);
    EXPECT_EQ(port.warnings, (QList<QPair<QString, QString>>{{QStringLiteral("Uyarı"), tamamlandiMesaji()}}));
    ASSERT_EQ(onay.sorulanlar.size(), 1u);
    const invoices::FaturaOnayi& p = onay.sorulanlar.front();
    const std::string siparisNo = one(QStringLiteral("SELECT SIPARISNO FROM SIPARIS_FIS WHERE INDEXNO = ?"), {o});
    EXPECT_EQ(QStringList({p.cariKod, p.seri, p.numara}),
              QStringList({QStringLiteral("M1"), QStringLiteral("A"), QStringLiteral("1")}));
    EXPECT_EQ(p.aciklama.toStdString(), "Sip No :" + siparisNo);

    EXPECT_EQ(one(QStringLiteral("SELECT TIP || '|' || CARIKOD || '|' || FATNO || '|' || ACIKLAMA FROM FATURA "
                                 "WHERE INDEXNO = ?"),
                  {*f}),
              "2|M1|A1|Sip No :" + siparisNo);
    EXPECT_EQ(satirlar(QStringLiteral("FATURA_HAREKET"), *f, true),
              (std::vector<std::string>{"S20|3.0000|2.0000|" + s(b) + "|kırmızı", "S18|3.0000|0.0000|" + s(c) + "|<null>",
                                        "S20|0.4000|2.0000|" + s(d) + "|<null>"}));
    // The invoice's prices and discounts are the order's.
    EXPECT_EQ(rows(QStringLiteral("SELECT CAST(FIYAT AS NUMERIC(18,2)), CAST(ISK1 AS NUMERIC(9,2)) FROM FATURA_HAREKET "
                                  "WHERE LINEINDEX = ? ORDER BY INDEXNO"),
                   {*f}),
              (std::vector<std::string>{"50.00|10.00", "20.00|0.00", "7.00|0.00"}));
    for (qint64 l : {a, b, c, d})
        EXPECT_EQ(one(QStringLiteral("SELECT IIF(ONAY = MIKTAR, 'teslim', 'açık') FROM SIPARIS_FIS_HAREKET "
                                     "WHERE INDEXNO = ?"),
                      {l}),
                  "teslim");
    EXPECT_EQ(one(QStringLiteral("SELECT DURUM FROM SIPARIS_FIS WHERE INDEXNO = ?"), {o}), "2");
    EXPECT_EQ(one(QStringLiteral("SELECT YAZIILE FROM FATURA WHERE INDEXNO = ?"), {*f}),
              invoices::faturaYazisi(m_db, *f)->toStdString());
}

// A purchase order carries its open lines only, without notes or ONAY,
// under the supplier's typed number, and says nothing at the end.
TEST_F(OrdersTransferTest, APurchaseOrderCarriesItsOpenLinesOnly)
{
    const qint64 o = addOrder(1, QStringLiteral("T1"), QStringLiteral("AS"), 4);
    const qint64 a = addOrderLine(o, {.stok = "S18", .miktar = "6", .fiyat = "10"});
    const qint64 b = addOrderLine(o, {.stok = "S20", .miktar = "4", .fiyat = "10"});
    exec(QStringLiteral("UPDATE SIPARIS_FIS_HAREKET SET ACIKLAMA = 'not' WHERE LINEINDEX = ?"), {o});
    teslimEt(a, "6");
    teslimEt(b, "1");

    OnayCevabi onay;
    onay.cevap = [](invoices::FaturaOnayi p) {
        p.seri = QStringLiteral("TD");
        p.numara = QStringLiteral("88");
        return std::optional(p);
    };
    ScriptedPort port;
    const auto f = siparisiFaturalastir(m_db, o, port);
    ASSERT_TRUE(f);
    EXPECT_TRUE(port.warnings.isEmpty()) << port.warningTexts().join(u'/').toStdString();
    EXPECT_EQ(QStringList({onay.sorulanlar.front().seri, onay.sorulanlar.front().numara, onay.sorulanlar.front().aciklama}),
              QStringList({QString(), QString(), QString()}));
    EXPECT_EQ(one(QStringLiteral("SELECT TIP || '|' || FATNO FROM FATURA WHERE INDEXNO = ?"), {*f}), "1|TD88");
    EXPECT_EQ(satirlar(QStringLiteral("FATURA_HAREKET"), *f, true),
              (std::vector<std::string>{"S20|3.0000|<null>|" + s(b) + "|<null>"}));
}

// Every refusal leaves the invoices and the order as they were.
TEST_F(OrdersTransferTest, ARefusedTransferWritesNothing)
{
    const qint64 onaysiz = addOrder(2, QStringLiteral("M1"), QStringLiteral("S"), 1);
    addOrderLine(onaysiz, {.miktar = "5", .fiyat = "10"});
    const qint64 teslimli = addOrder(2, QStringLiteral("M1"), QStringLiteral("S"), 2);
    onayla(teslimli);
    teslimEt(addOrderLine(teslimli, {.miktar = "5", .fiyat = "10"}), "5");
    const qint64 alisTeslimli = addOrder(1, QStringLiteral("T1"), QStringLiteral("AS"), 3);
    teslimEt(addOrderLine(alisTeslimli, {.miktar = "2", .fiyat = "10"}), "2");
    const qint64 acik = addOrder(2, QStringLiteral("M1"), QStringLiteral("S"), 4);
    onayla(acik);
    addOrderLine(acik, {.miktar = "5", .fiyat = "10"});
    const std::string onaylarOnce = one(QStringLiteral("SELECT LIST(ONAY, ',') FROM SIPARIS_FIS_HAREKET"));

    struct Vaka {
        const char* ne;
        qint64 siparis;
        bool onaylar;
        QStringList mesajlar;
        size_t soruldu;
    };
    const Vaka durumlar[] = {
        {"an unapproved sales order", onaysiz, true, {onaylanmamisMesaji()}, 0},
        {"a delivered sales order", teslimli, true, {aktarilmisMesaji()}, 0},
        {"a delivered purchase order", alisTeslimli, true, {aktarilmisMesaji()}, 0},
        {"the confirmation cancelled", acik, false, {}, 1},
    };
    for (const Vaka& d : durumlar) {
        SCOPED_TRACE(d.ne);
        OnayCevabi onay;
        onay.cevap = [&d](invoices::FaturaOnayi p) { return d.onaylar ? std::optional(p) : std::nullopt; };
        ScriptedPort port;
        EXPECT_FALSE(siparisiFaturalastir(m_db, d.siparis, port));
        EXPECT_EQ(port.warningTexts(), d.mesajlar);
        EXPECT_EQ(onay.sorulanlar.size(), d.soruldu);
        EXPECT_EQ(sayi(QStringLiteral("FATURA")), "0");
        EXPECT_EQ(sayi(QStringLiteral("FATURA_HAREKET")), "0");
        EXPECT_EQ(one(QStringLiteral("SELECT LIST(ONAY, ',') FROM SIPARIS_FIS_HAREKET")), onaylarOnce);
    }
}

// The note names the order in at most the 39 characters the confirmation
// takes; a document's note names an order up to the first ".".
TEST_F(OrdersTransferTest, TheNumbersTheNotesNameAreCut)
{
    EXPECT_EQ(siparisNotu(QStringLiteral("AS12")), QStringLiteral("Sip No :AS12"));
    EXPECT_EQ(siparisNotu(QString(40, u'9')), QStringLiteral("Sip No :") + QString(31, u'9'));
    EXPECT_EQ(notIcinSiparisNo(QStringLiteral("AS12.5")), QStringLiteral("AS12"));
    EXPECT_EQ(notIcinSiparisNo(QStringLiteral("AS12")), QStringLiteral("AS12"));
}

// Two workstations make invoices of one order: while this one reads the
// confirmation the other delivers it whole; this one then finds nothing
// open and writes nothing.
TEST_F(OrdersTransferTest, TwoWorkstationsDeliverAnOrderOnce)
{
    const qint64 o = addOrder(2, QStringLiteral("M1"), QStringLiteral("S"), 1);
    onayla(o);
    addOrderLine(o, {.miktar = "5", .fiyat = "10"});
    addOrderLine(o, {.stok = "S20", .miktar = "2", .fiyat = "10"});
    ConnectionParams p;
    p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    const QString ad = m_name + QStringLiteral("-b");
    std::optional<qint64> oteki;
    {
        QSqlDatabase ikinci = Connection::open(ad, p);
        OnayCevabi onay;
        bool ilkSoru = true;
        onay.cevap = [&](invoices::FaturaOnayi c) {
            if (std::exchange(ilkSoru, false)) {
                ScriptedPort p2;
                oteki = siparisiFaturalastir(ikinci, o, p2);
            }
            return std::optional(c);
        };
        ScriptedPort port;
        EXPECT_FALSE(siparisiFaturalastir(m_db, o, port));
        EXPECT_EQ(port.warningTexts(), QStringList{aktarilmisMesaji()});
    }
    Connection::close(ad);
    ASSERT_TRUE(oteki);
    EXPECT_EQ(sayi(QStringLiteral("FATURA")), "1");
    EXPECT_EQ(one(QStringLiteral("SELECT SUM(MIKTAR) FROM FATURA_HAREKET")), "7.0000");
    EXPECT_EQ(one(QStringLiteral("SELECT LIST(CAST(ONAY AS INTEGER), ',') FROM (SELECT ONAY FROM SIPARIS_FIS_HAREKET "
                                 "ORDER BY INDEXNO)")),
              "5,2");
}

// Another workstation is delivering the order's line in a transaction
// still open when the transfer reaches it: the transfer waits for the
// line, then finds it delivered and writes nothing.
TEST_F(OrdersTransferTest, ALineBeingDeliveredElsewhereIsNotCarriedTwice)
{
    const qint64 o = addOrder(2, QStringLiteral("M1"), QStringLiteral("S"), 1);
    onayla(o);
    const qint64 l = addOrderLine(o, {.miktar = "5", .fiyat = "10"});
    const qint64 fis = addSlip(2, QStringLiteral("M1"), QStringLiteral("T"), 1);
    OnayCevabi onay;
    ScriptedPort port;
    std::optional<qint64> f;
    onay.cevap = [&](invoices::FaturaOnayi c) {
        // Confirmed while the other workstation holds its delivery.
        m_oteki = std::make_unique<OtherWorkstation>(
            m_db,
            QStringLiteral("INSERT INTO STOK_FIS_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, DEPONO, PARABIRIMI, "
                           "SIP_NO) VALUES (?, 'S18', 0, 5, 10, 0, 0, ?)"),
            QVariantList{fis, l}, std::chrono::milliseconds(600));
        return std::optional(c);
    };
    f = siparisiFaturalastir(m_db, o, port);
    ASSERT_TRUE(m_oteki);
    EXPECT_TRUE(m_oteki->wrote()) << m_oteki->error().toStdString();
    m_oteki.reset();
    EXPECT_FALSE(f);
    EXPECT_EQ(port.warningTexts(), QStringList{aktarilmisMesaji()});
    EXPECT_EQ(sayi(QStringLiteral("FATURA")), "0");
    EXPECT_EQ(sayi(QStringLiteral("FATURA_HAREKET")), "0");
    EXPECT_EQ(delivered(l), "5.00|2");
}

// Chosen lines into a stock slip: an exit slip lists the open lines of its
// customer's sales orders only; 10 with ONAY 4 goes in as 6, 1,250.5 as
// exactly 1250.5, each naming its order line.
TEST_F(OrdersTransferTest, OrderLinesIntoAStockSlip)
{
    const qint64 satis = addOrder(2, QStringLiteral("M1"), QStringLiteral("S"), 1);
    const qint64 a = addOrderLine(satis, {.stok = "S18", .miktar = "10", .fiyat = "100"});
    const qint64 b = addOrderLine(satis, {.stok = "S20", .miktar = "1250.5", .fiyat = "3"});
    const qint64 kapali = addOrderLine(satis, {.stok = "S20", .miktar = "1", .fiyat = "3"});
    teslimEt(a, "4");
    teslimEt(kapali, "1");
    const qint64 alis = addOrder(1, QStringLiteral("M1"), QStringLiteral("AS"), 1);
    addOrderLine(alis, {.stok = "S18", .miktar = "7", .fiyat = "1"});
    const qint64 baskaCari = addOrder(2, QStringLiteral("T1"), QStringLiteral("S"), 2);
    addOrderLine(baskaCari, {.stok = "S18", .miktar = "7", .fiyat = "1"});

    Dataset liste(m_db);
    AcikSiparisSuzgec sz;
    sz.tip = 2;
    sz.cariKod = QStringLiteral("M1");
    acikSiparisSatirlari(liste, sz);
    std::vector<std::string> listelenen;
    for (int r = 0; r < liste.recordCount(); ++r)
        listelenen.push_back(liste.valueAt(r, liste.fieldIndex(QStringLiteral("INDEXNO"))).toString().toStdString() + "|"
                             + Decimal::fromVariant(liste.valueAt(r, liste.fieldIndex(QStringLiteral("KALAN"))))
                                   .toString()
                                   .toStdString());
    EXPECT_EQ(listelenen, (std::vector<std::string>{s(a) + "|6.0000", s(b) + "|1250.5000"}));

    const qint64 fis = addSlip(2, QStringLiteral("M1"), QStringLiteral("F"), 9);
    ScriptedPort port;
    EXPECT_EQ(siparisSatirlariniAktar(m_db, AktarimHedefi::StokFisi, fis, {a, b}, port), 2);
    EXPECT_EQ(port.questions, QStringList{stokFisiSorusu()});
    EXPECT_TRUE(port.warnings.isEmpty()) << port.warningTexts().join(u'/').toStdString();
    EXPECT_EQ(satirlar(QStringLiteral("STOK_FIS_HAREKET"), fis),
              (std::vector<std::string>{"S18|6.0000|" + s(a) + "|<null>", "S20|1250.5000|" + s(b) + "|<null>"}));
    EXPECT_EQ(delivered(a), "10.00|2");
    EXPECT_EQ(delivered(b), "1250.50|2");

    // A purchase order's line goes into an entry slip only.
    const qint64 giris = addSlip(1, QStringLiteral("M1"), QStringLiteral("G"), 1);
    EXPECT_EQ(siparisSatirlariniAktar(m_db, AktarimHedefi::StokFisi, giris, {a, b}, port), 0);
    EXPECT_EQ(sayi(QStringLiteral("STOK_FIS_HAREKET WHERE LINEINDEX = ") + QString::number(giris)), "0");
}

// Lines of two orders into a dispatch note: each with its open quantity
// and note (cut to the note line's 30 characters), the note's header
// naming each order once, after what it said.
TEST_F(OrdersTransferTest, OrderLinesIntoADispatchNote)
{
    const qint64 o1 = addOrder(2, QStringLiteral("M1"), QStringLiteral("S"), 11);
    const qint64 a = addOrderLine(o1, {.stok = "S18", .miktar = "4", .fiyat = "10"});
    const qint64 b = addOrderLine(o1, {.stok = "S20", .miktar = "2", .fiyat = "10"});
    exec(QStringLiteral("UPDATE SIPARIS_FIS_HAREKET SET ACIKLAMA = ? WHERE INDEXNO = ?"), {QString(40, u'x'), a});
    const qint64 o2 = addOrder(2, QStringLiteral("M1"), QStringLiteral("S"), 12);
    const qint64 c = addOrderLine(o2, {.stok = "S18", .miktar = "1", .fiyat = "10"});
    teslimEt(a, "1");
    const qint64 irs = addNote(2, QStringLiteral("M1"), QStringLiteral("A"), 5);
    exec(QStringLiteral("UPDATE IRSALIYE SET ACIKLAMA = 'Sevk' WHERE INDEXNO = ?"), {irs});

    ScriptedPort port;
    EXPECT_EQ(siparisSatirlariniAktar(m_db, AktarimHedefi::Irsaliye, irs, {a, b, c}, port), 3);
    EXPECT_EQ(port.questions, QStringList{aktarimSorusu()});
    EXPECT_EQ(satirlar(QStringLiteral("IRSALIYE_HAREKET"), irs),
              (std::vector<std::string>{"S18|3.0000|" + s(a) + "|" + std::string(30, 'x'), "S20|2.0000|" + s(b) + "|<null>",
                                        "S18|1.0000|" + s(c) + "|<null>"}));
    const auto no = [&](qint64 o) {
        return one(QStringLiteral("SELECT SIPARISNO FROM SIPARIS_FIS WHERE INDEXNO = ?"), {o});
    };
    EXPECT_EQ(one(QStringLiteral("SELECT ACIKLAMA FROM IRSALIYE WHERE INDEXNO = ?"), {irs}),
              "Sevk " + no(o1) + " " + no(o2));
    EXPECT_EQ(delivered(a), "4.00|2");
    // The note's totals followed the carried lines once: they are what its
    // stored lines add up to, and its amount in words says the same.
    const QString toplam = QStringLiteral("SELECT TOPLAMTUTAR || '|' || ISK1_TOPLAM || '|' || KDVMATRAHI || '|' || "
                                          "KDVTUTARI FROM IRSALIYE WHERE INDEXNO = ?");
    EXPECT_EQ(one(toplam, {irs}),
              one(QStringLiteral("SELECT SUM(TUTAR) || '|' || SUM(ISK1_TUTAR) || '|' || SUM(KDVMATRAHI) || '|' || "
                                 "SUM(KDVTUTARI) FROM IRSALIYE_HAREKET WHERE LINEINDEX = ?"),
                  {irs}));
    EXPECT_EQ(one(QStringLiteral("SELECT KDVMATRAHI FROM IRSALIYE WHERE INDEXNO = ?"), {irs}), "60.00");
    EXPECT_EQ(one(QStringLiteral("SELECT YAZIILE FROM IRSALIYE WHERE INDEXNO = ?"), {irs}),
              invoices::belgeYazisi(m_db, QStringLiteral("IRSALIYE"), irs).value_or(QString()).toStdString());

    // Asked again, nothing is open: nothing more is written.
    EXPECT_EQ(siparisSatirlariniAktar(m_db, AktarimHedefi::Irsaliye, irs, {a, b, c}, port), 0);
    EXPECT_EQ(port.warningTexts(), QStringList{aktarilmisMesaji()});
    EXPECT_EQ(sayi(QStringLiteral("IRSALIYE_HAREKET WHERE LINEINDEX = ") + QString::number(irs)), "3");
}

// The new invoice's own rules hold as when it is typed: each refusal
// leaves nothing written and the order open; a lot-tracked stock takes the
// lot chosen for it.
TEST_F(OrdersTransferTest, TheInvoicesOwnRulesHold)
{
    exec(QStringLiteral("INSERT INTO KASA_HAREKET (KASAKODU, TARIHSAAT, BORC, ALACAK, ISLEMKODU) "
                        "VALUES ('K1', '2026-03-20 00:00:00', 1, 0, 1)"));
    setSilentRightsCheck([](const QString&, QChar) { return false; });
    const QString kilit = QStringLiteral("20/03/2026 Tarihli Kayıt Var. Girilen Tarihe Kayıt Giremezsiniz");
    struct Vaka {
        const char* ne;
        QStringList kurulum;          // the firm's changes for the case
        const char* miktar;           // ordered
        QDate tarih;                  // the invoice date confirmed
        std::optional<QString> parti; // the lot chooser's answer, when asked
        QStringList mesajlar;
        const char* satirPartisi;     // the invoice line's lot; nullptr: refused
    };
    const QDate sonra(2026, 3, 25);
    const Vaka durumlar[] = {
        {"a date the back-date lock closes", {}, "2", QDate(2026, 3, 19), std::nullopt, {kilit}, nullptr},
        {"a customer over the credit limit", {QStringLiteral("UPDATE CARI_BASLIK SET KREDI = 100 WHERE CARIKOD = 'M1'")},
         "2", sonra, std::nullopt,
         {stock::StokFisSatirlari::krediMesaji() + QLatin1Char(' ') + stock::StokFisSatirlari::iptalMesaji()},
         nullptr},
        {"a stock that may not go below zero",
         {QStringLiteral("UPDATE CARI_BASLIK SET KREDI = 0"),
          QStringLiteral("UPDATE STOK SET EKSIYE_DUSMESIN = 1 WHERE STOKKODU = 'S20'")},
         "20", sonra, std::nullopt,
         {stock::StokFisSatirlari::yetersizMesaji(), stock::StokFisSatirlari::eksiyeDusmezMesaji()}, nullptr},
        {"a lot-tracked stock without a lot",
         {QStringLiteral("UPDATE STOK SET EKSIYE_DUSMESIN = 0, PARTINO_TAKIP = 1 WHERE STOKKODU = 'S20'")}, "2", sonra,
         QString(), {stock::StokFisSatirlari::partiEksikMesaji()}, nullptr},
        {"a lot-tracked stock with its lot", {}, "2", sonra, QStringLiteral("L7"), {tamamlandiMesaji()}, "L7"},
    };
    exec(QStringLiteral("INSERT INTO STOK_HAREKET (STOKKODU, TIPI, ISLEMTURU, TARIH, MIKTAR, FIYAT, PARTINO) "
                        "VALUES ('S20', 1, 2, '2026-01-02', 10, 1, 'L7')"));
    int no = 0;
    for (const Vaka& d : durumlar) {
        SCOPED_TRACE(d.ne);
        for (const QString& k : d.kurulum)
            exec(k);
        const qint64 o = addOrder(2, QStringLiteral("M1"), QStringLiteral("R"), ++no);
        onayla(o);
        const qint64 l = addOrderLine(o, {.stok = "S20", .miktar = d.miktar, .fiyat = "100"});
        OnayCevabi onay;
        onay.cevap = [&d](invoices::FaturaOnayi c) {
            c.tarih = QDateTime(d.tarih, QTime(9, 0));
            return std::optional(c);
        };
        QStringList sorulanPartiler;
        Pickers::registerWindow<stock::LotPicker>([&](const stock::LotPickerArgs& a) -> std::optional<QString> {
            sorulanPartiler << a.stokKodu;
            return d.parti;
        });
        ScriptedPort port;
        const auto f = siparisiFaturalastir(m_db, o, port);
        Pickers::registerWindow<stock::LotPicker>({});
        EXPECT_EQ(port.warningTexts(), d.mesajlar);
        EXPECT_EQ(sorulanPartiler, d.parti ? QStringList{QStringLiteral("S20")} : QStringList{});
        if (!d.satirPartisi) {
            EXPECT_FALSE(f);
            EXPECT_EQ(sayi(QStringLiteral("FATURA")), "0");
            EXPECT_EQ(delivered(l), "0.00|0");
            continue;
        }
        ASSERT_TRUE(f);
        EXPECT_EQ(one(QStringLiteral("SELECT PARTINO FROM FATURA_HAREKET WHERE LINEINDEX = ?"), {*f}), d.satirPartisi);
    }
    setSilentRightsCheck({});
}

// "Sipariş Aktarım" of a dispatch note and "Stok Fişine Aktar" of an exit
// slip: the account and kind fixed, the open lines listed with what is
// left, the marked lines' count and total, F2 carrying them in.
TEST_F(OrdersTransferTest, ThePickersListMarkAndCarry)
{
    anaBaglanti();
    const qint64 o = addOrder(2, QStringLiteral("M1"), QStringLiteral("S"), 7);
    onayla(o);
    // Line a, 10 x 100 less 10 % and 5 % with 18 % VAT, is 4 delivered: what
    // is carried is 6 x 100 = 600, less 60 and 27 = 513, with 92.34 VAT =
    // 605.34 (the whole line would be 1,008.90). Line b: 2 x 50 + 20 % = 120.
    const qint64 a = addOrderLine(o, {.stok = "S18", .miktar = "10", .fiyat = "100", .isk1 = "10", .isk2 = "5"});
    const qint64 b = addOrderLine(o, {.stok = "S20", .miktar = "2", .fiyat = "50"});
    teslimEt(a, "4");
    const qint64 onaysiz = addOrder(2, QStringLiteral("M1"), QStringLiteral("S"), 8);
    addOrderLine(onaysiz, {.stok = "S20", .miktar = "1", .fiyat = "5"});
    addOrderLine(addOrder(1, QStringLiteral("M1"), QStringLiteral("AS"), 1), {.miktar = "3", .fiyat = "1"});
    MessageRecorder mesajlar;

    const qint64 irs = addNote(2, QStringLiteral("M1"), QStringLiteral("A"), 5);
    {
        TF_Siparis_Secim w(irs, QStringLiteral("M1"), 2, true);
        w.resize(1366, 768);
        w.show();
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Sipariş Aktarım"));
        EXPECT_FALSE(w.alis()->isEnabled());
        EXPECT_EQ(w.liste().recordCount(), 3) << "both sales orders' open lines, no purchase line";
        w.onaylanmis()->click();
        ASSERT_EQ(w.liste().recordCount(), 2) << "the approved order's";
        EXPECT_EQ(Decimal::fromVariant(w.liste().value(QStringLiteral("KALAN"))).toString(), QStringLiteral("6.0000"));
        // The "Genel Toplam" column shows the remainder of each line.
        const int sutun = w.liste().fieldIndex(QStringLiteral("GENELTOPLAM"));
        EXPECT_EQ(Decimal::fromVariant(w.liste().valueAt(0, sutun)), *Decimal::parse(QStringLiteral("605.34")));
        EXPECT_EQ(Decimal::fromVariant(w.liste().valueAt(1, sutun)), *Decimal::parse(QStringLiteral("120")));
        w.tumunuSec();
        EXPECT_EQ(w.sayi()->text(), QStringLiteral("Seçilen Kayıt Sayısı : 2"));
        EXPECT_EQ(w.toplam()->text(),
                  QStringLiteral("Seçilen Toplam Tutar : ") + formatAmount(*Decimal::parse(QStringLiteral("725.34"))));
        saveShot(&w, QStringLiteral("siparis_secim.png"));
        EXPECT_TRUE(w.faturalastir());
        EXPECT_EQ(w.aktarilan(), 2);
    }
    EXPECT_EQ(satirlar(QStringLiteral("IRSALIYE_HAREKET"), irs),
              (std::vector<std::string>{"S18|6.0000|" + s(a) + "|<null>", "S20|2.0000|" + s(b) + "|<null>"}));

    const qint64 c = addOrderLine(o, {.stok = "S20", .miktar = "3", .fiyat = "10"});
    const qint64 fis = addSlip(2, QStringLiteral("M1"), QStringLiteral("F"), 1);
    TF_Siparis_Aktar_StokFisi w(fis, QStringLiteral("M1"), 2);
    w.resize(1366, 768);
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Stok Fişine Aktar"));
    ASSERT_EQ(w.liste().recordCount(), 2) << "the unapproved order's line and the new one";
    // By order, then line: the new line of the first order comes first.
    w.izgara()->selectionModel()->select(w.izgara()->model()->index(0, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(w.secilenler(), QList<qint64>{c});
    EXPECT_EQ(w.sayi()->text(), QStringLiteral("Seçilen Kayıt Sayısı : 1"));
    saveShot(&w, QStringLiteral("siparis_aktar_stokfisi.png"));
    EXPECT_TRUE(w.faturalastir());
    EXPECT_EQ(satirlar(QStringLiteral("STOK_FIS_HAREKET"), fis),
              (std::vector<std::string>{"S20|3.0000|" + s(c) + "|<null>"}));
    // Each F2 asked once and nothing else was said.
    EXPECT_EQ(mesajlar.shown.size(), 2);
    EXPECT_EQ(mesajlar.texts(MessageRequest::Kind::Confirm), (QStringList{aktarimSorusu(), stokFisiSorusu()}));
}

// As the main window opens forms: kept here to be looked at.
class AcilanFormlar : public FormHost {
public:
    QWidget* openForm(const FormClass& formClass, const OpenRequest& request) override
    {
        acilan.reset(formClass.create(request));
        if (auto* f = dynamic_cast<ActivatedForm*>(acilan.get()))
            f->activate(request);
        return acilan.get();
    }
    QWidget* dialogParent() override { return nullptr; }
    QColor formColour() const override { return Qt::white; }
    std::unique_ptr<QWidget> acilan;
};

// The windows reach the transfers through the hooks the dispatch area
// provides: Ctrl+F8 of an exit slip and of a sales invoice open their
// order-line pickers, and what those carry shows in the window at once;
// F7 of an order opens the invoice made of it in its window.
TEST_F(OrdersTransferTest, TheWindowsReachTheTransfersThroughTheHooks)
{
    anaBaglanti();
    const qint64 o = addOrder(2, QStringLiteral("M1"), QStringLiteral("S"), 3);
    onayla(o);
    const qint64 a = addOrderLine(o, {.stok = "S18", .miktar = "5", .fiyat = "10"});
    const qint64 b = addOrderLine(o, {.stok = "S20", .miktar = "2", .fiyat = "10"});
    const qint64 fis = addSlip(2, QStringLiteral("M1"), QStringLiteral("SF"), 1);
    const qint64 fatura = addInvoice(2, QStringLiteral("M1"), QStringLiteral("A"), 1);
    MessageRecorder mesajlar;
    AreaRegistry area;
    registerOrderTransfers(area);
    // The user marks the first listed line and presses F2.
    ModalWatch izle([](QWidget* modal, QWidget*, int) {
        if (auto* secim = qobject_cast<SiparisSecimFormu*>(modal)) {
            secim->izgara()->selectRow(0);
            QTest::keyClick(secim->izgara(), Qt::Key_F2);
        } else if (auto* d = qobject_cast<QDialog*>(modal)) {
            d->reject();
        }
    });
    {
        TF_Stok_Cikis_Fisleri form;
        form.resize(1366, 768);
        form.show();
        form.activate(OpenRequest{.key = QString::fromStdString(
                                      one(QStringLiteral("SELECT FISNO FROM STOK_FIS WHERE INDEXNO = ?"), {fis}))});
        ASSERT_EQ(form.document().header().toLongLong(QStringLiteral("INDEXNO")), fis);
        auto* dugme = form.findChild<QPushButton*>(QStringLiteral("siparisAktar"));
        ASSERT_NE(dugme, nullptr);
        EXPECT_EQ(dugme->text(), QStringLiteral("Sipariş Aktar (Ctrl+F8)"));
        dugme->click();
        QApplication::processEvents();
        EXPECT_EQ(form.document().lines().recordCount(), 1) << "the slip shows the carried line";
    }
    EXPECT_EQ(satirlar(QStringLiteral("STOK_FIS_HAREKET"), fis),
              (std::vector<std::string>{"S18|5.0000|" + s(a) + "|<null>"}));
    {
        TF_Fatura_Satis form;
        form.resize(1366, 768);
        form.show();
        form.activate(OpenRequest{.key = QString::number(fatura)});
        ASSERT_EQ(form.document().header().toLongLong(QStringLiteral("INDEXNO")), fatura);
        QApplication::setActiveWindow(&form);
        form.barkod()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(form.document().lines().recordCount(), 1);
    }
    EXPECT_EQ(satirlar(QStringLiteral("FATURA_HAREKET"), fatura),
              (std::vector<std::string>{"S20|2.0000|" + s(b) + "|<null>"}));
    EXPECT_EQ(izle.modals, (QStringList{QStringLiteral("Stok Fişine Aktar"), QStringLiteral("Sipariş Aktarım")}));
    EXPECT_TRUE(izle.stuck.isEmpty());
    EXPECT_EQ(mesajlar.texts(MessageRequest::Kind::Confirm), (QStringList{stokFisiSorusu(), aktarimSorusu()}));

    // F7 of the order: nothing is open any more but a new line.
    const qint64 c = addOrderLine(o, {.stok = "S18", .miktar = "4", .fiyat = "10"});
    AcilanFormlar host;
    setFormHost(&host);
    OnayCevabi onay;
    const auto f7 = Hooks::get<SiparisFaturayaAktar>();
    ASSERT_TRUE(f7);
    EXPECT_TRUE(f7(2, o, nullptr));
    setFormHost(nullptr);
    const std::string yeni = one(QStringLiteral("SELECT MAX(INDEXNO) FROM FATURA"));
    EXPECT_EQ(satirlar(QStringLiteral("FATURA_HAREKET"), std::stoll(yeni)),
              (std::vector<std::string>{"S18|4.0000|" + s(c) + "|<null>"}));
    auto* acilan = qobject_cast<TF_Fatura_Satis*>(host.acilan.get());
    ASSERT_NE(acilan, nullptr);
    EXPECT_EQ(std::to_string(acilan->document().header().toLongLong(QStringLiteral("INDEXNO"))), yeni);
}

// A sales order invoiced by keys alone: F7 in the order window, F2 in the
// confirmation; the invoice opens in its window and the order shows itself
// delivered.
TEST_F(OrdersTransferTest, AnOrderIsInvoicedByKeysAlone)
{
    anaBaglanti();
    const qint64 o = addOrder(2, QStringLiteral("M1"), QStringLiteral("S"), 5);
    onayla(o);
    const qint64 a = addOrderLine(o, {.stok = "S18", .miktar = "3", .fiyat = "40"});
    MessageRecorder mesajlar;
    clearMenuRegistry();
    AreaRegistry area;
    registerInvoicesArea(area); // the confirmation's window
    registerOrderTransfers(area);
    AcilanFormlar host;
    setFormHost(&host);
    ModalWatch izle([](QWidget*, QWidget* hedef, int) { QTest::keyClick(hedef, Qt::Key_F2); });
    TF_Siparis_Satis form;
    form.resize(1366, 768);
    form.show();
    QApplication::setActiveWindow(&form);
    form.activate(OpenRequest{.key = QString::number(o)});
    ASSERT_EQ(form.document().header().toLongLong(QStringLiteral("INDEXNO")), o);
    form.grid()->setFocus();
    QApplication::processEvents();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
    QApplication::processEvents();
    setFormHost(nullptr);

    EXPECT_EQ(izle.modals, QStringList{QStringLiteral("Faturalaştırma")});
    EXPECT_TRUE(izle.stuck.isEmpty());
    QStringList soylenen;
    for (const auto& r : mesajlar.shown)
        soylenen << r.mesaj;
    EXPECT_EQ(soylenen, QStringList{tamamlandiMesaji()});
    const std::string f = one(QStringLiteral("SELECT MAX(INDEXNO) FROM FATURA"));
    EXPECT_EQ(satirlar(QStringLiteral("FATURA_HAREKET"), std::stoll(f)),
              (std::vector<std::string>{"S18|3.0000|" + s(a) + "|<null>"}));
    auto* fatura = qobject_cast<TF_Fatura_Satis*>(host.acilan.get());
    ASSERT_NE(fatura, nullptr);
    EXPECT_EQ(std::to_string(fatura->document().header().toLongLong(QStringLiteral("INDEXNO"))), f);
    EXPECT_EQ(form.document().header().toInt(QStringLiteral("DURUM")), 2) << "the order read again";
    Pickers::registerWindow<invoices::InvoiceConfirmation>({});
    clearMenuRegistry();
}

} // namespace
} // namespace darvo::test
