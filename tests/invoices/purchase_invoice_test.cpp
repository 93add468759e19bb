// The purchase invoice on a firm database, as its window drives it: the
// supplier's own number (the same number of the same supplier is stopped
// when the box is left and again at the save, another supplier may use it),
// purchase prices and discounts, goods coming in, the expense lines and
// the commands it refuses; and the window by the keyboard.

#include "stock/ScriptedPort.h"
#include "stock/StockFirm.h"

#include "accounts/AccountPicks.h"
#include "core/AmountInWords.h"
#include "core/Pickers.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "invoices/AlisFaturasi.h"
#include "invoices/forms/TF_Fatura_Alis.h"
#include "stock/StockPicks.h"
#include "stock/StokYardimcilari.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

namespace darvo::test {
namespace {

using invoices::AlisFaturasi;

class PurchaseInvoiceTest : public StockFirm {
protected:
    void SetUp() override
    {
        StockFirm::SetUp();
        Session::instance().reset();
        Session::instance().AktifKullanici = QStringLiteral("ALI");
        exec(QStringLiteral("UPDATE FIRMA SET CARIYIL = 2026"));
        exec(QStringLiteral("UPDATE KDVTIPLERI SET KDVORAN = 18 WHERE KDVGRUP = 4"));
        addStock(QStringLiteral("S1"));
        exec(QStringLiteral("UPDATE STOK SET STOKAD = 'Şeker 50 kg', ALISFIYATI = 118, KDVDAHIL = 1, SATISFIYATI1 = 150, "
                            "ZORUNLUMIKTAR = 2, MAXMIKTAR = 4, BARKODNO = '8690000000029'"));
        for (const char* c : {"T1", "T2"})
            exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, ALISISKONTO) VALUES (?, 'Tedarikçi', 3)"),
                 {QString::fromLatin1(c)});
        exec(QStringLiteral("INSERT INTO GIDER_BASLIK (GIDERKODU, GIDERAD, KDVGRUP) VALUES ('N1', 'Nakliye', 4)"));
        Pickers::registerWindow<stock::StockPicker>([this](const stock::StockPickerArgs&) { return choice; });
        Pickers::registerWindow<ExpenseItemPicker>([this](const NoPickerArgs&) { return gider; });
    }
    void TearDown() override
    {
        fatura.reset();
        doc.reset();
        Pickers::registerWindow<stock::StockPicker>({});
        Pickers::registerWindow<ExpenseItemPicker>({});
        setSilentRightsCheck({});
        StockFirm::TearDown();
    }

    void open()
    {
        doc = AlisFaturasi::belgeOlustur(m_db);
        fatura = std::make_unique<AlisFaturasi>(*doc, port);
        fatura->ac();
    }
    // A new invoice of `cari` with the supplier's number, not saved.
    void start(const char* cari, const char* seri, int no)
    {
        doc->activate(true);
        fatura->cariSecildi(QString::fromLatin1(cari));
        doc->header().setValue(QStringLiteral("FATNOSOL"), QString::fromLatin1(seri));
        doc->header().setValue(QStringLiteral("FATNOSAG"), no);
    }
    void pick(const QString& kod) { choice = stock::StokSecimi{{*stock::stokBul(m_db, stock::StokKolon::Kod, kod)}, false}; }

    ScriptedPort port;
    std::unique_ptr<Document> doc;
    std::unique_ptr<AlisFaturasi> fatura;
    std::optional<stock::StokSecimi> choice;
    std::optional<ItemChoice> gider;
};

TEST_F(PurchaseInvoiceTest, TheSuppliersNumberIsHisOwnAndStoppedTwice)
{
    open();
    start("T1", "AB", 1001);
    EXPECT_TRUE(fatura->numaraKutusundanCikis());
    doc->header().post();
    const qint64 ilk = doc->header().toLongLong(QStringLiteral("INDEXNO"));
    EXPECT_EQ(one(QStringLiteral("SELECT TIP, FATNO, CARIKOD FROM FATURA")), "1|AB1001|T1");

    // Another supplier may have the same number.
    start("T2", "AB", 1001);
    EXPECT_TRUE(fatura->numaraKutusundanCikis());
    EXPECT_TRUE(port.warnings.isEmpty());
    doc->header().post();
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA WHERE FATNO = 'AB1001'")), "2");

    // The same supplier's number: leaving the box shows his invoice instead.
    start("T1", "AB", 1001);
    EXPECT_TRUE(fatura->numaraKutusundanCikis());
    ASSERT_EQ(port.warnings.size(), 1);
    EXPECT_EQ(port.warnings[0].second, AlisFaturasi::girilmisMesaji());
    EXPECT_EQ(doc->header().state(), Dataset::State::Browse);
    EXPECT_EQ(doc->header().toLongLong(QStringLiteral("INDEXNO")), ilk);

    // And at the save, when the box was never left: refused, not renumbered.
    port.warnings.clear();
    start("T1", "AB", 1001);
    EXPECT_THROW(doc->header().post(), SilentAbort);
    ASSERT_EQ(port.warnings.size(), 1);
    EXPECT_EQ(port.warnings[0].second, AlisFaturasi::girilmisMesaji());
    EXPECT_EQ(doc->header().toLongLong(QStringLiteral("INDEXNO")), ilk);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA")), "2");

    // Empty boxes keep the cursor, and an invoice needs its number.
    start("T1", "", 0);
    doc->header().clearValue(QStringLiteral("FATNOSAG"));
    EXPECT_FALSE(fatura->seriKutusundanCikis());
    EXPECT_FALSE(fatura->numaraKutusundanCikis());
    // Either box left empty is refused with the same warning.
    for (const char* seri : {"", "AB"}) {
        port.warnings.clear();
        doc->header().setValue(QStringLiteral("FATNOSOL"), QString::fromLatin1(seri));
        EXPECT_THROW(doc->header().post(), SilentAbort) << seri;
        ASSERT_EQ(port.warnings.size(), 1) << seri;
        EXPECT_EQ(port.warnings[0].first, QStringLiteral("Uyarı")) << seri;
        EXPECT_EQ(port.warnings[0].second, AlisFaturasi::numaraBosMesaji()) << seri;
    }
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA")), "2");
}

// The save looks at the date first, then the supplier, then the number,
// each refusal alone with its own words and the cursor where the user
// mends it; the supplier's number is typed series first.
TEST_F(PurchaseInvoiceTest, TheSaveAsksTheDateTheSupplierThenTheNumber)
{
    open();
    doc->activate(true);
    Dataset& b = doc->header();
    bool hak = false;
    setSilentRightsCheck([&](const QString&, QChar) { return hak; });
    exec(QStringLiteral("INSERT INTO KASA_HAREKET (KASAKODU, TARIHSAAT, BORC, ALACAK, ISLEMKODU) "
                        "VALUES ('K1', '2026-03-10 00:00:00', 1, 0, 1)"));
    b.setValue(QStringLiteral("TARIH"), QDateTime(QDate(2026, 3, 9), QTime(0, 0)));
    const struct {
        std::function<void()> before;
        QString baslik, mesaj, odak;
    } cases[] = {
        {[] {}, QStringLiteral("Hata"), QStringLiteral("10/03/2026 Tarihli Kayıt Var. Girilen Tarihe Kayıt Giremezsiniz"),
         QStringLiteral("TARIH")},
        {[&] { hak = true; }, QStringLiteral("Uyarı"), QStringLiteral("CariKodu Boş Geçilemez"), QStringLiteral("CARIKOD")},
        {[&] { fatura->cariSecildi(QStringLiteral("T1")); }, QStringLiteral("Uyarı"), AlisFaturasi::numaraBosMesaji(),
         QStringLiteral("FATNOSOL")},
        {[&] { b.setValue(QStringLiteral("FATNOSOL"), QStringLiteral("AB")); }, QStringLiteral("Uyarı"),
         AlisFaturasi::numaraBosMesaji(), QStringLiteral("FATNOSOL")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mesaj.toStdString());
        c.before();
        port = ScriptedPort();
        EXPECT_THROW(b.post(), SilentAbort);
        EXPECT_EQ(port.warnings, (QList<QPair<QString, QString>>{{c.baslik, c.mesaj}}));
        EXPECT_EQ(port.focused, QStringList{c.odak});
    }
    b.setValue(QStringLiteral("FATNOSAG"), 12);
    b.post();
    EXPECT_EQ(one(QStringLiteral("SELECT FATNO, CARIKOD FROM FATURA")), "AB12|T1");
}

// A saved invoice is changed and deleted under the rights while its total
// is above zero, and a line while its amount is; the new-invoice mode
// exempts what was written in it.
TEST_F(PurchaseInvoiceTest, TheRightsWeighTheTotalAndTheLinesAmount)
{
    open();
    pick(QStringLiteral("S1"));
    start("T1", "R", 1);
    doc->header().post();
    doc->enterLines();
    doc->lines().setValue(QStringLiteral("MIKTAR"), Decimal(1));
    doc->lines().setValue(QStringLiteral("FIYAT"), Decimal(0));
    doc->lines().post();
    ASSERT_EQ(one(QStringLiteral("SELECT GENELTOPLAM, (SELECT TUTAR FROM FATURA_HAREKET) FROM FATURA")), "0.00|0.00");
    // Shown again from the list: the new-invoice mode is over.
    doc->endNewSlipMode();
    Dataset& b = doc->header();
    Dataset& l = doc->lines();
    const auto asked = [this](const std::function<void()>& action) {
        port.rightsAsked.clear();
        action();
        return port.rightsAsked;
    };
    EXPECT_EQ(asked([&] { b.edit(); b.cancel(); }), QStringList());
    EXPECT_EQ(asked([&] { l.edit(); l.cancel(); }), QStringList());
    // A price: the line and the invoice are worth something now.
    exec(QStringLiteral("UPDATE FATURA_HAREKET SET FIYAT = 10"));
    b.refreshRecord();
    l.refresh();
    ASSERT_GT(b.decimal(QStringLiteral("GENELTOPLAM")), Decimal(0));
    EXPECT_EQ(asked([&] { b.edit(); b.cancel(); }), QStringList{QStringLiteral("a051/D")});
    EXPECT_EQ(asked([&] { l.edit(); l.cancel(); }), QStringList{QStringLiteral("a051/D")});
    port.refused = {hak::Sil};
    EXPECT_THROW(l.remove(), SilentAbort);
    EXPECT_THROW(b.remove(), SilentAbort);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA_HAREKET")), "1");
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA")), "1");
}

// "İrsaliye No " names the dispatch note last carried in by its own
// number, as the note stores it, whatever the list of numbers says.
TEST_F(PurchaseInvoiceTest, TheDispatchNoteNumberIsTheLastNotesOwn)
{
    open();
    start("T1", "R", 3);
    EXPECT_EQ(fatura->irsaliyeNo(), QString());
    doc->header().post();
    exec(QStringLiteral("INSERT INTO IRSALIYE (TIP, CARIKOD, TARIH, IRSNOSOL, IRSNOSAG) "
                        "VALUES (1, 'T1', CURRENT_DATE, 'IR', 41)"));
    exec(QStringLiteral("UPDATE FATURA SET IRSNO = (SELECT MAX(INDEXNO) FROM IRSALIYE), IRSNOLARI = 'IR40,IR41'"));
    doc->header().refreshRecord();
    EXPECT_EQ(fatura->irsaliyeNo().toStdString(), one(QStringLiteral("SELECT IRSNO FROM IRSALIYE")));
    EXPECT_EQ(fatura->irsaliyeNo(), QStringLiteral("IR41"));
}

// The stock's purchase price out of its VAT, the supplier's purchase
// discount, goods coming in, the maximum-quantity warning and the
// supplier's credit; the expense line posts to its card.
TEST_F(PurchaseInvoiceTest, LinesTakeThePurchasePriceAndBringGoodsIn)
{
    open();
    start("T1", "F", 7);
    doc->header().post();
    pick(QStringLiteral("S1"));
    doc->enterLines();
    Dataset& l = doc->lines();
    EXPECT_EQ(l.decimal(QStringLiteral("FIYAT")).round(2).toString(), QStringLiteral("100.00"));  // 118 / 1.18
    EXPECT_EQ(l.decimal(QStringLiteral("ISK1")).round(0).toString(), QStringLiteral("3"));        // the supplier's
    EXPECT_EQ(l.decimal(QStringLiteral("MIKTAR")).round(0).toString(), QStringLiteral("2"));
    l.setValue(QStringLiteral("MIKTAR"), Decimal(4));
    l.post();
    EXPECT_EQ(port.warningTexts().filter(QStringLiteral("Stok Maxsimum Değere Ulaştı !...")).size(), 1);
    EXPECT_EQ(cardTotals(QStringLiteral("S1")), "4.00|4.00|0.00|0.00");
    EXPECT_EQ(one(QStringLiteral("SELECT TIPI FROM STOK_HAREKET WHERE ISLEMTURU = 1")), "1");
    // The supplier is credited with the invoice's total.
    const std::string toplam = one(QStringLiteral("SELECT GENELTOPLAM FROM FATURA"));
    EXPECT_EQ(one(QStringLiteral("SELECT TOPLAMALACAK FROM CARI_BASLIK WHERE CARIKOD = 'T1'")), toplam);

    gider = ItemChoice{QStringLiteral("N1"), QStringLiteral("Nakliye")};
    Dataset& h = doc->secondLines();
    h.append();
    EXPECT_EQ(h.text(QStringLiteral("MASRAFKODU")), QStringLiteral("N1"));
    h.setValue(QStringLiteral("KDVMATRAHI"), Decimal(50));
    h.post();
    EXPECT_EQ(one(QStringLiteral("SELECT GIDERKODU, CAST(TUTAR AS NUMERIC(9,2)) FROM GIDER_HAREKET WHERE ISLEMKODU = 3")),
              "N1|50.00");
    EXPECT_FALSE(doc->header().text(QStringLiteral("YAZIILE")).isEmpty());
}

// A line whose picker chose nothing stays for the user and asks again when
// the cursor leaves its code; the direct choice takes the purchase price.
TEST_F(PurchaseInvoiceTest, ALineWithoutAStockStaysAndIsChosenAgain)
{
    open();
    start("T1", "F", 8);
    doc->header().post();
    doc->enterLines();
    Dataset& l = doc->lines();
    ASSERT_EQ(l.state(), Dataset::State::Insert);
    fatura->stoksuzSatirStokSor();
    EXPECT_EQ(l.state(), Dataset::State::Insert);
    EXPECT_TRUE(l.text(QStringLiteral("STOKKODU")).isEmpty());

    pick(QStringLiteral("S1"));
    fatura->stoksuzSatirStokSor();
    EXPECT_EQ(l.text(QStringLiteral("STOKKODU")), QStringLiteral("S1"));
    l.post();

    // Enter in the code of a saved line: the picked stock at its purchase
    // price out of VAT, its minimum quantity.
    addStock(QStringLiteral("S2"));
    exec(QStringLiteral("UPDATE STOK SET ALISFIYATI = 59, KDVDAHIL = 1, ZORUNLUMIKTAR = 3 WHERE STOKKODU = 'S2'"));
    pick(QStringLiteral("S2"));
    ASSERT_TRUE(fatura->stokDogrudanSec());
    l.post();
    EXPECT_EQ(one(QStringLiteral("SELECT STOKKODU, CAST(FIYAT AS NUMERIC(9,2)), CAST(MIKTAR AS NUMERIC(9,0)) "
                                 "FROM FATURA_HAREKET")),
              "S2|50.00|3");
}

// The header's own figures change the total the database keeps: the
// invoice discounts, the supplier's withheld VAT (1/TEVORAN) and the
// correction; the amount in words follows each save.
TEST_F(PurchaseInvoiceTest, HeaderFiguresChangeTheTotalAndItsWords)
{
    open();
    start("T1", "W", 1);
    doc->header().post();
    pick(QStringLiteral("S1"));
    doc->enterLines();
    doc->lines().setValue(QStringLiteral("ISK1"), Decimal(0));
    doc->lines().post(); // 2 × 100, VAT 18 %: 236.00
    Dataset& b = doc->header();
    const auto kelimeler = [this] {
        const QString toplam = QString::fromStdString(one(QStringLiteral("SELECT GENELTOPLAM FROM FATURA")));
        const QString pb = QString::fromStdString(one(QStringLiteral("SELECT FIRST 1 PBIRIMI FROM FIRMA"))).trimmed();
        return AmountInWords(0, pb, QStringLiteral("Krs"), *Decimal::parse(toplam));
    };
    struct Vaka {
        const char* alan;
        int deger;
        const char* toplam;
        const char* tev;
    };
    for (const Vaka& d : {Vaka{"ISK1", 10, "212.40", "0.00"},    // 180 + 32.40
                           Vaka{"KDVTEV", 1, "212.40", "0.00"},   // no rate yet: nothing withheld
                           Vaka{"TEVORAN", 2, "196.20", "16.20"}, // half of 32.40 withheld
                           Vaka{"DUZLEME_ISKONTO", 6, "190.20", "16.20"}}) {
        b.edit();
        b.setValue(QString::fromLatin1(d.alan), d.deger);
        b.post();
        EXPECT_EQ(one(QStringLiteral("SELECT GENELTOPLAM, FATURATEV FROM FATURA")),
                  std::string(d.toplam) + "|" + d.tev)
            << d.alan;
        EXPECT_EQ(QString::fromStdString(one(QStringLiteral("SELECT YAZIILE FROM FATURA"))), kelimeler()) << d.alan;
        EXPECT_EQ(b.text(QStringLiteral("YAZIILE")), kelimeler()) << d.alan;
    }
}

TEST_F(PurchaseInvoiceTest, PaymentAndExpenseSlipsNeedAnInvoiceThatAllowsThem)
{
    open();
    start("T1", "F", 8);
    EXPECT_FALSE(fatura->giderEngeli().isEmpty()) << "not saved yet";
    doc->header().post();
    EXPECT_EQ(fatura->odemeAciklamasi(), QStringLiteral("F8 Nolu Alış Faturasının"));
    // An expense slip needs an expense line to make its lines from.
    EXPECT_EQ(fatura->giderEngeli(), QStringLiteral("Gider Kalemi Olmayan Fatura Gidere Aktarılamaz !.."));
    gider = ItemChoice{QStringLiteral("N1"), QStringLiteral("Nakliye")};
    doc->secondLines().append();
    doc->secondLines().setValue(QStringLiteral("KDVMATRAHI"), Decimal(40));
    doc->secondLines().post();
    EXPECT_EQ(fatura->giderEngeli(), QString());
    exec(QStringLiteral("UPDATE FATURA SET ACIKKAPALI = 1, KASAKODU = 'K1'"));
    doc->header().refreshRecord();
    EXPECT_EQ(fatura->giderEngeli(), QStringLiteral("Kapalı Fatura Gidere Aktarılamaz !.."));
}

// The window by the keyboard: Enter in the supplier code picks the
// supplier, the number boxes, Tab through the dates to the lines.
TEST_F(PurchaseInvoiceTest, AnInvoiceIsEnteredByKeys)
{
    ConnectionParams p;
    p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    Connection::open(Connection::mainName(), p);
    Pickers::registerWindow<AccountPicker>([](const NoPickerArgs&) {
        return std::optional<AccountChoice>(AccountChoice{QStringLiteral("T1"), {}});
    });
    pick(QStringLiteral("S1"));
    MessageRecorder messages;
    {
        TF_Fatura_Alis form;
        form.resize(1366, 720);
        form.show();
        QApplication::processEvents();
        form.activate(OpenRequest{.newRecord = true});
        QApplication::processEvents();
        const auto tus = [](int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
            QApplication::processEvents();
            QWidget* w = QApplication::focusWidget();
            ASSERT_NE(w, nullptr) << "no control has the focus";
            QTest::keyClick(w, Qt::Key(key), mods);
            QApplication::processEvents();
        };
        ASSERT_EQ(QApplication::focusWidget(), form.cariKodu());
        tus(Qt::Key_Return);
        EXPECT_EQ(form.cariKodu()->text(), QStringLiteral("T1"));
        ASSERT_EQ(QApplication::focusWidget(), form.seri());
        QTest::keyClicks(form.seri(), QStringLiteral("TD"));
        tus(Qt::Key_Tab);
        QTest::keyClicks(form.numara(), QStringLiteral("5521"));
        // Number, date, payment date (its prompt is not registered: it stays),
        // "received by": leaving it saves the header and goes to the lines.
        form.teslimAlan()->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(form.teslimAlan(), QStringLiteral("Ali Veli"));
        tus(Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(one(QStringLiteral("SELECT FATNO, CARIKOD, TESLIMALAN FROM FATURA")), "TD5521|T1|Ali Veli");
        EXPECT_EQ(form.document().lines().text(QStringLiteral("STOKKODU")), QStringLiteral("S1"));
        saveShot(&form, QStringLiteral("alis_faturasi.png"));
        // Enter in the stock code chooses the line's stock again.
        addStock(QStringLiteral("S2"));
        exec(QStringLiteral("UPDATE STOK SET ALISFIYATI = 20 WHERE STOKKODU = 'S2'"));
        pick(QStringLiteral("S2"));
        form.grid()->setFocus();
        form.grid()->setCurrentIndex(form.linesModel()->index(form.document().lines().recNo(),
                                                              form.linesModel()->columnOf(QStringLiteral("STOKKODU"))));
        tus(Qt::Key_Return);
        EXPECT_EQ(form.document().lines().text(QStringLiteral("STOKKODU")), QStringLiteral("S2"));
        tus(Qt::Key_F2);
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*), MAX(STOKKODU) FROM FATURA_HAREKET")), "1|S2");
    }
    Pickers::registerWindow<AccountPicker>({});
    Connection::close(Connection::mainName());
}

} // namespace
} // namespace darvo::test
