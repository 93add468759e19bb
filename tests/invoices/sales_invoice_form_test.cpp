// The sales invoice window over a real firm database, driven by keys as a
// user drives it: the customer picker on Enter, the header saved on
// entering the grid, a line from the stock picker, the barcode box, a
// service line, F2; and the open request by key. The header's order of
// entry and captions beside the purchase invoice's.

#include "stock/StockFirm.h"
#include "support/KeyboardUser.h"
#include "support/MessageRecorder.h"
#include "db/Errors.h"
#include "support/Shots.h"

#include "accounts/AccountPicks.h"
#include "accounts/CariFisi.h"
#include "core/Pickers.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "document/SatisPersoneli.h"
#include "ui/DatasetGridModel.h"
#include "invoices/forms/TF_Fatura_Alis.h"
#include "invoices/forms/TF_Fatura_Satis.h"
#include "stock/StockPicks.h"
#include "stock/StokYardimcilari.h"
#include "ui/AreaRegistry.h"
#include "ui/FieldBinder.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

namespace darvo::test {
namespace {

class SalesInvoiceFormTest : public StockFirm {
protected:
    void SetUp() override
    {
        StockFirm::SetUp();
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        Connection::open(Connection::mainName(), p);
        Session::instance().reset();
        exec(QStringLiteral("UPDATE FIRMA SET CARIYIL = 2026, PBIRIMI = 'TL'"));
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, ISADRES1, HANGIADRES) "
                            "VALUES ('120.01.001', 'Çağdaş Kırtasiye Ltd. Şti.', 'Atatürk Cad. No: 12', 1)"));
        exec(QStringLiteral("INSERT INTO GELIR_BASLIK (GELIRKODU, GELIRAD, KDVGRUP) VALUES ('600.01', 'Kurulum Hizmeti', 4)"));
        addStock(QStringLiteral("S1"));
        addStock(QStringLiteral("S2"));
        exec(QStringLiteral("UPDATE STOK SET STOKAD = 'A4 Fotokopi Kağıdı', SATISFIYATI1 = 125, ALISFIYATI = 90, "
                            "ZORUNLUMIKTAR = 1 WHERE STOKKODU = 'S1'"));
        exec(QStringLiteral("UPDATE STOK SET STOKAD = 'Tükenmez Kalem Mavi', SATISFIYATI1 = 12.5, ALISFIYATI = 8, "
                            "ZORUNLUMIKTAR = 10, BARKODNO = '8690000000012' WHERE STOKKODU = 'S2'"));
        move(QStringLiteral("S1"), 1, "50", 0, 0, 0);
        move(QStringLiteral("S2"), 1, "500", 0, 0, 0);
        Pickers::registerWindow<AccountPicker>([](const NoPickerArgs&) {
            return std::optional<AccountChoice>(AccountChoice{QStringLiteral("120.01.001"), {}});
        });
        Pickers::registerWindow<stock::StockPicker>([this](const stock::StockPickerArgs&) {
            return std::optional<stock::StokSecimi>(stock::StokSecimi{
                {*stock::stokBul(Connection::main(), stock::StokKolon::Kod, m_stok)}, false});
        });
        Pickers::registerWindow<IncomeItemPicker>([](const NoPickerArgs&) {
            return std::optional<ItemChoice>(ItemChoice{QStringLiteral("600.01"), QStringLiteral("Kurulum Hizmeti")});
        });
    }
    void TearDown() override
    {
        Pickers::registerWindow<AccountPicker>({});
        Pickers::registerWindow<stock::StockPicker>({});
        Pickers::registerWindow<IncomeItemPicker>({});
        Connection::close(Connection::mainName());
        StockFirm::TearDown();
    }
    QString m_stok = QStringLiteral("S1"); // what the stock picker gives
    // The window shown on a new invoice of the customer, its header saved.
    static void kayitliFaturaAc(TF_Fatura_Satis& form)
    {
        form.resize(1366, 768);
        form.show();
        QApplication::setActiveWindow(&form);
        form.activate(OpenRequest{.newRecord = true});
        form.cariKodu()->setFocus();
        tus(Qt::Key_Return);
        form.document().proposeNumber();
        form.document().header().post();
    }
    // A saved invoice whose first line (S1) is saved, the grid in hand.
    static Document& kayitliSatirla(TF_Fatura_Satis& form)
    {
        kayitliFaturaAc(form);
        Document& b = form.document();
        form.grid()->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(b.lines().text(QStringLiteral("STOKKODU")), QStringLiteral("S1"));
        b.lines().post();
        return b;
    }
    static void tus(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) { keyToFocusedControl(key, mods); }
};

TEST_F(SalesInvoiceFormTest, AnInvoiceIsEnteredByKeysAndPostedByTheDatabase)
{
    MessageRecorder messages;
    TF_Fatura_Satis form;
    form.resize(1366, 768);
    form.show();
    QApplication::setActiveWindow(&form);
    form.activate(OpenRequest{.newRecord = true});
    Document& b = form.document();
    ASSERT_EQ(b.header().state(), Dataset::State::Insert);

    form.cariKodu()->setFocus();
    tus(Qt::Key_Return);
    EXPECT_EQ(b.header().text(QStringLiteral("CARIKOD")), QStringLiteral("120.01.001"));
    // Paper invoices: the cursor goes on to the date, past the number,
    // which the series' next is given at once.
    EXPECT_TRUE(form.headerFields().controlOf(QStringLiteral("TARIH"))->hasFocus());
    EXPECT_EQ(b.header().text(QStringLiteral("FATNOSOL")), QStringLiteral("A"));
    EXPECT_EQ(b.header().value(QStringLiteral("FATNOSAG")).toLongLong(), 1);

    // Leaving "received by" saves the header and goes into the grid, which
    // starts a line from the picker.
    form.teslimAlan()->setFocus();
    QTest::keyClicks(form.teslimAlan(), QStringLiteral("Veli"));
    tus(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(b.header().state(), Dataset::State::Browse);
    EXPECT_TRUE(form.grid()->hasFocus());
    ASSERT_EQ(b.lines().state(), Dataset::State::Insert);
    EXPECT_EQ(b.lines().text(QStringLiteral("STOKKODU")), QStringLiteral("S1"));
    b.lines().setValue(QStringLiteral("MIKTAR"), Decimal(4));
    b.lines().post();

    // A barcode becomes the second line.
    form.barkod()->setFocus();
    QTest::keyClicks(form.barkod(), QStringLiteral("8690000000012"));
    tus(Qt::Key_Return);
    EXPECT_EQ(b.lines().recordCount(), 2);

    // Down on a new line adds nothing; Up drops a line still without stock.
    b.lines().append();
    QApplication::processEvents();
    b.lines().clearValue(QStringLiteral("STOKKODU"));
    form.grid()->setFocus();
    tus(Qt::Key_Down);
    EXPECT_EQ(b.lines().state(), Dataset::State::Insert);
    tus(Qt::Key_Up);
    EXPECT_FALSE(b.lines().isEditing());
    EXPECT_EQ(b.lines().recordCount(), 2);

    // A service line on the second page.
    form.sayfalar()->setCurrentIndex(1);
    form.secondGrid()->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(b.secondLines().isEditing());
    b.secondLines().setValue(QStringLiteral("KDVMATRAHI"), Decimal(100));
    b.secondLines().post();
    QApplication::processEvents();

    // 4 x 125 + 10 x 12.5 = 625 of goods, 100 of service, VAT at 20 %.
    EXPECT_EQ(one(QStringLiteral("SELECT CAST(KDVMATRAHI AS NUMERIC(18,2)), CAST(GENELTOPLAM AS NUMERIC(18,2)) FROM FATURA")),
              "725.00|870.00");
    EXPECT_EQ(form.genelToplam()->text(), QStringLiteral("870.00"));
    EXPECT_EQ(b.header().text(QStringLiteral("YAZIILE")), QStringLiteral("Sekizyüzyetmiş TL"));
    EXPECT_EQ(one(QStringLiteral("SELECT YAZIILE FROM FATURA")), "Sekizyüzyetmiş TL");
    const auto* yazi = form.findChild<QLabel*>(QStringLiteral("yaziIle"));
    ASSERT_NE(yazi, nullptr);
    EXPECT_EQ(yazi->text(), QStringLiteral("Sekizyüzyetmiş TL"));

    form.sayfalar()->setCurrentIndex(0);
    QApplication::processEvents();
    saveShot(&form, QStringLiteral("satis_faturasi.png"));
    form.sayfalar()->setCurrentIndex(1);
    QApplication::processEvents();
    saveShot(&form, QStringLiteral("satis_faturasi_hizmet.png"));
    EXPECT_LE(form.minimumSizeHint().width(), 1366);
    EXPECT_LE(form.minimumSizeHint().height(), 768);

    const QString fatNo = b.header().text(QStringLiteral("FATNO"));
    EXPECT_EQ(fatNo, QStringLiteral("A1"));
    // What a template print reads of it.
    EXPECT_EQ(one(QStringLiteral("SELECT FATNO, CARIAD, FIRMAUNVANI1, ADRES1, PARABIRIMIADI, "
                                 "CAST(GENELTOPLAM AS NUMERIC(18,2)) FROM VW_FATURA_BASLIK WHERE F_INDEXNO = ?"),
                  {b.header().value(QStringLiteral("INDEXNO"))}),
              "A1|Çağdaş Kırtasiye Ltd. Şti.|Çağdaş Kırtasiye Ltd. Şti.|Atatürk Cad. No: 12|TL|870.00");
    EXPECT_EQ(rows(QStringLiteral("SELECT STOKAD, BIRIMADI, DEPOADI, CAST(TOPLAMFIYAT AS NUMERIC(18,2)) "
                                  "FROM VW_FATURA_HAREKET WHERE LINEINDEX = ? ORDER BY LINEINDEX, INDEXNO"),
                   {b.header().value(QStringLiteral("INDEXNO"))}),
              (std::vector<std::string>{"A4 Fotokopi Kağıdı|ADET|MERKEZ|600.00", "Tükenmez Kalem Mavi|ADET|MERKEZ|150.00"}));
    tus(Qt::Key_F2);
    EXPECT_EQ(b.header().state(), Dataset::State::Insert);
    EXPECT_EQ(rows(QStringLiteral("SELECT STOKKODU, TIPI, CAST(MIKTAR AS NUMERIC(18,2)), BELGENO FROM STOK_HAREKET "
                                  "WHERE ISLEMTURU = 1 ORDER BY STOKKODU")),
              (std::vector<std::string>{"S1|2|4.00|A1", "S2|2|10.00|A1"}));
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.value(0).mesaj.toStdString();
}

// Enter in the stock code of a line opens the stock picker: the chosen
// stock replaces the line's and the cursor goes to the quantity.
TEST_F(SalesInvoiceFormTest, EnterInTheStockCodeOfALineChoosesItsStockAgain)
{
    TF_Fatura_Satis form;
    Document& b = kayitliSatirla(form);
    ASSERT_FALSE(HasFailure());

    m_stok = QStringLiteral("S2");
    form.grid()->setCurrentIndex(form.linesModel()->index(0, 0));
    form.grid()->setFocus();
    tus(Qt::Key_Return);
    EXPECT_TRUE(b.lines().isEditing());
    EXPECT_EQ(b.lines().text(QStringLiteral("STOKKODU")), QStringLiteral("S2"));
    EXPECT_EQ(b.lines().decimal(QStringLiteral("MIKTAR")), Decimal(10));
    EXPECT_EQ(form.grid()->currentIndex().column(), form.linesModel()->columnOf(QStringLiteral("MIKTAR")));
    b.lines().post();
    EXPECT_EQ(one(QStringLiteral("SELECT STOKKODU, CAST(FIYAT AS NUMERIC(9,2)) FROM FATURA_HAREKET")), "S2|12.50");
}

// The line grid shows the VAT and the discounts as rates; the editor and
// the stored line keep the number alone.
TEST_F(SalesInvoiceFormTest, TheLineGridShowsTheVatAndDiscountsAsRates)
{
    TF_Fatura_Satis form;
    Document& b = kayitliSatirla(form);
    ASSERT_FALSE(HasFailure());
    exec(QStringLiteral("UPDATE FATURA_HAREKET SET ISK1 = 12.5"));
    b.lines().refresh();
    DatasetGridModel* m = form.linesModel();
    const auto hucre = [&](const char* alan, int role = Qt::DisplayRole) {
        return m->data(m->index(0, m->columnOf(QString::fromLatin1(alan))), role);
    };
    const QString kdv = one(QStringLiteral("SELECT CAST(KDV AS INTEGER) FROM FATURA_HAREKET")).c_str();
    EXPECT_EQ(hucre("KDV").toString(), QStringLiteral("% ") + kdv);
    EXPECT_EQ(hucre("ISK1").toString(), QStringLiteral("% 12.5"));
    EXPECT_EQ(hucre("ISK2").toString(), QStringLiteral("% 0"));
    EXPECT_EQ(Decimal::fromVariant(hucre("ISK1", Qt::EditRole)), *Decimal::parse("12.5"));
}

// A service line goes past its amount only once it has one; Enter in its
// first column chooses its card again.
TEST_F(SalesInvoiceFormTest, AServiceLineIsEnteredAmountFirst)
{
    TF_Fatura_Satis form;
    kayitliFaturaAc(form);
    Document& b = form.document();
    form.sayfalar()->setCurrentIndex(1);
    form.secondGrid()->setFocus();
    QApplication::processEvents();
    Dataset& h = b.secondLines();
    ASSERT_TRUE(h.isEditing());
    DatasetGridModel* m = form.secondLinesModel();
    form.secondGrid()->setCurrentIndex(m->index(h.recNo(), m->columnOf(QStringLiteral("TOPLAMFIYAT"))));
    QApplication::processEvents();
    EXPECT_EQ(form.secondGrid()->currentIndex().column(), m->columnOf(QStringLiteral("KDVMATRAHI")));
    h.setValue(QStringLiteral("KDVMATRAHI"), Decimal(100));
    form.secondGrid()->setCurrentIndex(m->index(h.recNo(), m->columnOf(QStringLiteral("TOPLAMFIYAT"))));
    QApplication::processEvents();
    EXPECT_EQ(form.secondGrid()->currentIndex().column(), m->columnOf(QStringLiteral("TOPLAMFIYAT")));

    h.setValue(QStringLiteral("MASRAFKODU"), QString());
    form.secondGrid()->setCurrentIndex(m->index(h.recNo(), 0));
    form.secondGrid()->setFocus();
    tus(Qt::Key_Return);
    EXPECT_EQ(h.text(QStringLiteral("MASRAFKODU")), QStringLiteral("600.01"));
    EXPECT_EQ(form.secondGrid()->currentIndex().column(), m->columnOf(QStringLiteral("ACIKLAMA")));
}

TEST_F(SalesInvoiceFormTest, OpeningByKeyShowsTheInvoiceOrSaysItIsMissing)
{
    exec(QStringLiteral("INSERT INTO FATURA (TIP, CARIKOD, TARIH, FATNOSOL, FATNOSAG) VALUES (2, '120.01.001', "
                        "'2026-03-01', 'A', 5)"));
    const QString anahtar = QString::fromStdString(one(QStringLiteral("SELECT INDEXNO FROM FATURA")));
    MessageRecorder messages;
    {
        TF_Fatura_Satis form;
        form.show();
        form.activate(OpenRequest{.key = anahtar});
        EXPECT_EQ(form.document().header().text(QStringLiteral("FATNO")), QStringLiteral("A5"));
        EXPECT_TRUE(messages.shown.isEmpty());
    }
    {
        // The stock card's drill-down gives the key as the request's number.
        TF_Fatura_Satis form;
        form.show();
        form.activate(OpenRequest{.number = anahtar.toInt()});
        EXPECT_EQ(form.document().header().text(QStringLiteral("FATNO")), QStringLiteral("A5"));
    }
    TF_Fatura_Satis form;
    form.show();
    form.activate(OpenRequest{.key = QStringLiteral("999999")});
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].mesaj.contains(QStringLiteral("Kayıt Bulunamadı")));
}

// A saved invoice's number can be put right while it is not sent: the
// series box takes typing once the header is being changed, the number
// follows the series typed; a sent invoice's boxes take none.
TEST_F(SalesInvoiceFormTest, TheNumberOfASavedInvoiceTakesTypingUntilItIsSent)
{
    MessageRecorder messages;
    TF_Fatura_Satis form;
    kayitliFaturaAc(form);
    Dataset& h = form.document().header();
    auto* seri = form.findChild<QLineEdit*>(QStringLiteral("seri"));
    auto* numara = form.findChild<QLineEdit*>(QStringLiteral("numara"));
    ASSERT_TRUE(seri && numara);
    EXPECT_TRUE(seri->isReadOnly()) << "browsed";
    h.edit();
    QApplication::processEvents();
    ASSERT_FALSE(seri->isReadOnly());
    EXPECT_FALSE(numara->isReadOnly());
    seri->setFocus();
    seri->selectAll();
    QTest::keyClicks(seri, QStringLiteral("EFA"));
    EXPECT_EQ(h.text(QStringLiteral("FATNOSOL")), QStringLiteral("EFA"));
    EXPECT_TRUE(h.isNull(QStringLiteral("FATNOSAG")));
    numara->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(numara->text(), QStringLiteral("1"));
    h.post();
    EXPECT_EQ(one(QStringLiteral("SELECT FATNO FROM FATURA WHERE INDEXNO = ?"), {h.value(QStringLiteral("INDEXNO"))}),
              "EFA1");

    exec(QStringLiteral("UPDATE FATURA SET E_FATURA_DURUM = 'GONDERILDI', E_FATURA_NO = 'EFA1' WHERE INDEXNO = ?"),
         {h.value(QStringLiteral("INDEXNO"))});
    h.refresh();
    QApplication::processEvents();
    EXPECT_TRUE(seri->isReadOnly());
    EXPECT_TRUE(numara->isReadOnly());
    EXPECT_THROW(h.edit(), SilentAbort);
    EXPECT_FALSE(h.isEditing());
}

// A sent e-invoice is shown, not changed: every box of its header and every
// cell of its lines takes no typing, the reason stands above the lines, and
// a word typed into "Açıklama" and F2 store nothing.
TEST_F(SalesInvoiceFormTest, ASentInvoiceIsShownOnlyWithTheReason)
{
    MessageRecorder messages;
    TF_Fatura_Satis form;
    Document& b = kayitliSatirla(form);
    const qint64 f = b.header().toLongLong(QStringLiteral("INDEXNO"));
    exec(QStringLiteral("EXECUTE PROCEDURE FATURA_E_DURUM_GEC (?, '', 'GONDERILIYOR')"), {f});
    exec(QStringLiteral("EXECUTE PROCEDURE FATURA_E_DURUM_GEC (?, 'GONDERILIYOR', 'GONDERILDI', 1, 'A1')"), {f});
    // The window reads the invoice again, as after its e-invoice panel sent it.
    b.header().refresh();
    QApplication::processEvents();
    ASSERT_EQ(b.header().toLongLong(QStringLiteral("INDEXNO")), f);

    auto* neden = form.findChild<QLabel*>(QStringLiteral("kilitNedeni"));
    ASSERT_TRUE(neden);
    EXPECT_TRUE(neden->isVisible());
    EXPECT_EQ(neden->text(), QStringLiteral("E-Fatura Gönderilmiş Değişiklik Yapılamaz"));
    for (const char* alan : {"ACIKLAMA", "TARIH", "FATNOSAG", "SAAT"}) {
        QWidget* kutu = form.headerFields().controlOf(QString::fromLatin1(alan));
        ASSERT_TRUE(kutu) << alan;
        auto* satir = qobject_cast<QLineEdit*>(kutu);
        auto* tarih = qobject_cast<QDateEdit*>(kutu);
        EXPECT_TRUE((satir && satir->isReadOnly()) || (tarih && tarih->isReadOnly())) << alan;
    }
    const QAbstractItemModel* satirlar = form.grid()->model();
    for (int c = 0; c < satirlar->columnCount(); ++c)
        EXPECT_FALSE(satirlar->flags(satirlar->index(0, c)) & Qt::ItemIsEditable) << c;

    auto* aciklama = qobject_cast<QLineEdit*>(form.headerFields().controlOf(QStringLiteral("ACIKLAMA")));
    aciklama->setFocus();
    QTest::keyClicks(aciklama, QStringLiteral("kelime"));
    tus(Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_TRUE(scalar(QStringLiteral("SELECT ACIKLAMA FROM FATURA WHERE INDEXNO = ?"), {f}).isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FATURA_HAREKET WHERE LINEINDEX = ?"), {f}).toInt(), 1);

    // Shown again, the rules say why when asked to change it all the same.
    ASSERT_TRUE(b.showSlipByKey(f));
    messages.shown.clear();
    EXPECT_THROW(b.header().edit(), SilentAbort);
    EXPECT_THROW(b.lines().edit(), SilentAbort);
    EXPECT_EQ(messages.shown.size(), 2);
    for (const MessageRequest& m : messages.shown)
        EXPECT_EQ(m.mesaj, QStringLiteral("E-Fatura Gönderilmiş Değişiklik Yapılamaz"));
}

// F4 opens the customer's collection slip for a saved invoice.
TEST_F(SalesInvoiceFormTest, F4OpensTheCustomersCollectionSlip)
{
    exec(QStringLiteral("INSERT INTO FATURA (TIP, CARIKOD, TARIH, FATNOSOL, FATNOSAG) VALUES (2, '120.01.001', "
                        "'2026-03-01', 'A', 5)"));
    const QString anahtar = QString::fromStdString(one(QStringLiteral("SELECT INDEXNO FROM FATURA")));
    const QString tahsilat = accounts::cariFisTanim(accounts::CariFisTuru::Tahsilat).formSinifi;
    QList<MenuCall> acilan;
    registerForm(tahsilat, [&](const MenuCall& c) { acilan.push_back(c); });
    struct Birak {
        QString sinif;
        ~Birak() { registerForm(sinif, {}); }
    } birak{tahsilat};
    MessageRecorder messages;
    TF_Fatura_Satis form;
    form.show();
    form.activate(OpenRequest{.key = anahtar});
    form.barkod()->setFocus();
    tus(Qt::Key_F4);
    ASSERT_EQ(acilan.size(), 1);
    EXPECT_EQ(acilan[0].formClass, tahsilat);
    EXPECT_TRUE(messages.shown.isEmpty());
}

// Ctrl+F7 takes the salesperson from the personnel picker and saves it; a
// line still without a price is dropped first. No choice asks to empty it.
// The header's list shows who it is.
TEST_F(SalesInvoiceFormTest, CtrlF7ChoosesTheSalespersonAndTheListShowsIt)
{
    exec(QStringLiteral("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD, MAAS, AKTIF) "
                        "VALUES (0, 'P7', 'Ayşe', 'Öztürk', 1000, 1)"));
    exec(QStringLiteral("INSERT INTO FATURA (TIP, CARIKOD, TARIH, FATNOSOL, FATNOSAG) VALUES (2, '120.01.001', "
                        "'2026-03-01', 'A', 5)"));
    const QString anahtar = QString::fromStdString(one(QStringLiteral("SELECT INDEXNO FROM FATURA")));
    std::optional<PersonnelPicker::Result> secim = PersonnelPicker::Result{QStringLiteral("P7"), 1, {}, {}};
    Pickers::registerWindow<PersonnelPicker>([&](const NoPickerArgs&) { return secim; });
    MessageRecorder messages;
    TF_Fatura_Satis form;
    form.show();
    QApplication::setActiveWindow(&form);
    form.activate(OpenRequest{.key = anahtar});
    Document& b = form.document();
    auto* personel = form.findChild<QComboBox*>(QStringLiteral("personel"));
    ASSERT_NE(personel, nullptr);

    b.lines().append(); // the stock picker's line, its price then taken away
    QApplication::processEvents();
    b.lines().setValue(QStringLiteral("FIYAT"), Decimal(0));
    ASSERT_EQ(b.lines().state(), Dataset::State::Insert);
    form.grid()->setFocus();
    ASSERT_EQ(b.lines().state(), Dataset::State::Insert);
    const std::string kayitli = one(QStringLiteral("SELECT COUNT(*) FROM FATURA_HAREKET"));
    tus(Qt::Key_F7, Qt::ControlModifier);
    EXPECT_FALSE(b.lines().isEditing());
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA_HAREKET")), kayitli) << "the priceless line was dropped";
    EXPECT_EQ(one(QStringLiteral("SELECT PERSONEL FROM FATURA")), "P7");
    EXPECT_EQ(personel->currentText(), QStringLiteral("Ayşe Öztürk"));

    secim.reset();
    messages.answer = false;
    tus(Qt::Key_F7, Qt::ControlModifier);
    EXPECT_EQ(one(QStringLiteral("SELECT PERSONEL FROM FATURA")), "P7") << "No keeps the salesperson";
    messages.answer = true;
    tus(Qt::Key_F7, Qt::ControlModifier);
    EXPECT_EQ(one(QStringLiteral("SELECT PERSONEL FROM FATURA")), "<null>");
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Confirm),
              (QStringList{personelBosaltSorusu(), personelBosaltSorusu()}));
    Pickers::registerWindow<PersonnelPicker>({});
}

// F9 prints the saved invoice, not one being edited; an electronic one is
// not printed here. After a print the form's next activation starts a new
// invoice.
TEST_F(SalesInvoiceFormTest, F9PrintsTheSavedInvoiceAndANewOneStartsOnceThePrintIsOver)
{
    exec(QStringLiteral("INSERT INTO FATURA (TIP, CARIKOD, TARIH, FATNOSOL, FATNOSAG) VALUES (2, '120.01.001', "
                        "'2026-03-01', 'A', 5)"));
    const qint64 anahtar = QString::fromStdString(one(QStringLiteral("SELECT INDEXNO FROM FATURA"))).toLongLong();
    MessageRecorder messages;
    TF_Fatura_Satis form;
    QList<qint64> basilan;
    form.yazdirici = [&](qint64 k) {
        basilan << k;
        return true;
    };
    form.show();
    form.activate(OpenRequest{.key = QString::number(anahtar)});
    Dataset& h = form.document().header();

    h.edit();
    form.teslimAlan()->setFocus();
    tus(Qt::Key_F9);
    EXPECT_TRUE(basilan.isEmpty()) << "an invoice being edited is not printed";
    h.cancel();

    tus(Qt::Key_F9);
    EXPECT_EQ(basilan, QList<qint64>{anahtar});
    EXPECT_EQ(h.state(), Dataset::State::Insert) << "a print is followed by a new invoice";
    h.cancel();
    form.activate(OpenRequest{});
    EXPECT_NE(h.state(), Dataset::State::Insert) << "once, not at a later activation";

    exec(QStringLiteral("UPDATE FATURA SET GONDERIM_SEKLI = 2 WHERE INDEXNO = ?"), {anahtar});
    form.activate(OpenRequest{.key = QString::number(anahtar)});
    h.refreshRecord();
    ASSERT_EQ(h.value(QStringLiteral("GONDERIM_SEKLI")).toInt(), 2);
    basilan.clear();
    tus(Qt::Key_F9);
    EXPECT_TRUE(basilan.isEmpty());
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_TRUE(messages.shown.last().mesaj.contains(QStringLiteral("E-Fatura")));
}

// The headers of the sales invoice and of its purchase twin: the order Tab
// and Enter take from the account code to the lines, and the caption each
// box stands beside.
TEST_F(SalesInvoiceFormTest, BothInvoiceHeadersKeepTheirOrderOfEntryAndTheirCaptions)
{
    // The header's field of a control, or its object name when it is not bound.
    const auto adi = [](FieldBinder& alanlar, QWidget* w) {
        const QString alan = alanlar.fieldOf(w);
        return alan.isEmpty() ? w->objectName() : alan;
    };
    // The controls Tab reaches from the account code until the pages of lines.
    const auto girisSirasi = [&adi](FaturaFormu& form, FieldBinder& alanlar) {
        QStringList sira{adi(alanlar, form.cariKodu())};
        for (QWidget* w = form.cariKodu()->nextInFocusChain(); w != form.cariKodu(); w = w->nextInFocusChain()) {
            if (w == form.sayfalar() || form.sayfalar()->isAncestorOf(w))
                break;
            // A date box's own line edit is part of the box.
            if ((w->focusPolicy() & Qt::TabFocus) && alanlar.fieldOf(w->parentWidget()).isEmpty())
                sira << adi(alanlar, w);
        }
        return sira;
    };
    // The caption in the grid column before the cell that holds `w`.
    const auto basligi = [](QWidget* w) {
        auto* g = qobject_cast<QGridLayout*>(w->parentWidget()->layout());
        if (!g)
            return QStringLiteral("<no grid>");
        for (int i = 0; i < g->count(); ++i) {
            QLayoutItem* item = g->itemAt(i);
            if (item->widget() != w && !(item->layout() && item->layout()->indexOf(w) >= 0))
                continue;
            int r, c, rs, cs;
            g->getItemPosition(i, &r, &c, &rs, &cs);
            QLayoutItem* once = c > 0 ? g->itemAtPosition(r, c - 1) : nullptr;
            auto* etiket = once ? qobject_cast<QLabel*>(once->widget()) : nullptr;
            return etiket ? etiket->text() : QString();
        }
        return QStringLiteral("<not in the grid>");
    };
    struct Pencere {
        const char* ad;
        std::function<std::unique_ptr<FaturaFormu>()> ac;
        QStringList sira;
        QList<QPair<QString, QString>> basliklar; // field, caption
    };
    const Pencere pencereler[] = {
        {"sales",
         [] { return std::make_unique<TF_Fatura_Satis>(); },
         {"CARIKOD", "GONDERIM_SEKLI", "FATNOSOL", "FATNOSAG", "TARIH", "SAAT", "ODEMETARIHI", "TESLIMALAN", "OZELKOD",
          "ACIKLAMA", "STOPAJ_ORAN", "PERSONEL", "S_MERKEZI", "ACIKKAPALI", "KDVDAHIL", "IADE"},
         {{"GONDERIM_SEKLI", "Gönderim Şekli"},
          {"FATNOSOL", "Fatura No"},
          {"FATNOSAG", "Fatura No"},
          {"TARIH", "Tarih / Saat"},
          {"SAAT", "Tarih / Saat"},
          {"ODEMETARIHI", "Ödeme Tarihi"},
          {"TESLIMALAN", "Teslim Alan"},
          {"OZELKOD", "Özel Kod"},
          {"ACIKLAMA", "Açıklama"},
          {"PERSONEL", "Satış Yapan Pe&rsonel :"},
          {"FATURANOTU", "Fatura Notu :"},
          {"STOPAJ_ORAN", "Stopaj %"},
          {"ACIKKAPALI", ""}}},
        {"purchase",
         [] { return std::make_unique<TF_Fatura_Alis>(); },
         {"CARIKOD", "FATNOSOL", "FATNOSAG", "TARIH", "ODEMETARIHI", "TESLIMALAN", "OZELKOD", "S_MERKEZI", "ACIKLAMA",
          "ACIKKAPALI", "KDVDAHIL", "IADE", "KDVSIZ", "KDVTEV", "TEVORAN", "PARABIRIMI", "PARAKUR", "DUZLEME_ISKONTO",
          "ISK1", "ISK2", "ISK3", "EKMASRAF", "EKMASRAF_ACIKLAMA", "E_FATURA", "E_FATURA_NO", "E_FATURA_ETTN",
          "E_FATURA_SENARYO", "E_FATURA_TIPI"},
         {{"FATNOSOL", "Fatura No"},
          {"TARIH", "Tarih"},
          {"ODEMETARIHI", "Ödeme Tarihi"},
          {"TESLIMALAN", "Teslim Alan"},
          {"OZELKOD", "Özel Kod"},
          {"S_MERKEZI", "S. Merkezi"},
          {"ACIKLAMA", "Fatura Notu"},
          {"TEVORAN", "Tev Oran : 1/ "},
          {"PARABIRIMI", "Para Birimi"},
          {"PARAKUR", "Para Kuru"},
          {"FATURATEV", "Fatura TEV."},
          {"DUZLEME_ISKONTO", "Düzeltme İSK :"},
          {"ISK1", ""}}},
    };
    for (const Pencere& p : pencereler) {
        SCOPED_TRACE(p.ad);
        std::unique_ptr<FaturaFormu> form = p.ac();
        form->resize(1366, 768);
        form->show();
        QApplication::processEvents();
        FieldBinder& alanlar = form->headerFields();
        EXPECT_EQ(girisSirasi(*form, alanlar).join(u' ').toStdString(), p.sira.join(u' ').toStdString());
        for (const auto& [alan, baslik] : p.basliklar) {
            QWidget* kutu = alanlar.controlOf(alan);
            ASSERT_NE(kutu, nullptr) << alan.toStdString();
            EXPECT_EQ(basligi(kutu), baslik) << alan.toStdString();
        }
        form->close();
    }
}

} // namespace
} // namespace darvo::test
