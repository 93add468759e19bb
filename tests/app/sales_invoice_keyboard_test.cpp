// The sales invoice as a user at a laptop meets it in the whole program
// (whose start registers every area, so its tests live with the program's):
// opened from the menu, filled and changed by keys alone, the pickers
// answered as a user answers them, and checked by what the database stored.

#include "app/MainMenu.h"
#include "app/TF_Main.h"
#include "db/Connection.h"
#include "invoices/forms/TF_Fatura_Satis.h"

#include "support/KeyboardProgram.h"
#include "support/Shots.h"
#include "support/ProgramSession.h"

#include <QApplication>
#include <QLabel>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace darvo;

namespace {

class SalesInvoiceKeyboardTest : public test::KeyboardProgram {
protected:
    void SetUp() override
    {
        KeyboardProgram::SetUp();
        for (const char* sql : {
                 "UPDATE FIRMA SET CARIYIL = 2026",
                 "INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, HANGIADRES, VERGINUMARASI) "
                 "VALUES ('120.01.001', 'Kuzey Toptan', 1, '1234567890')",
                 "INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, DEPO, ALISFIYATI, SATISFIYATI1, ZORUNLUMIKTAR) "
                 "VALUES ('K1', 'Koli Bandı', 0, 4, 0, 40, 60, 1)",
             })
            exec(sql);
    }

    // The sales invoice window on screen; null when none is.
    static TF_Fatura_Satis* faturaFormu()
    {
        QMdiSubWindow* sub = F_Main->mdiArea()->activeSubWindow();
        return sub ? dynamic_cast<TF_Fatura_Satis*>(sub->widget()) : nullptr;
    }
    static void satisFaturasiAc()
    {
        tus(Qt::Key_5, Qt::AltModifier);
        menudenSec(QStringLiteral("Satış Faturası"));
        tus(Qt::Key_Return);
    }
};

} // namespace

// The menu's "Satış Faturası" starts a new invoice at the customer; the
// stock picked for its first line leaves the cursor at the quantity, so
// what the user types next is the quantity stored; a window opened and
// closed meanwhile gives the invoice back as it was.
TEST_F(SalesInvoiceKeyboardTest, TheMenuStartsOneNewInvoiceAndTheQuantityFollowsThePickedStock)
{
    satisFaturasiAc();
    TF_Fatura_Satis* form = faturaFormu();
    ASSERT_NE(form, nullptr) << "the invoice window did not open";
    Document& b = form->document();
    ASSERT_EQ(b.header().state(), Dataset::State::Insert) << "the menu starts a new invoice";
    EXPECT_EQ(QApplication::focusWidget(), form->cariKodu());
    test::saveShot(F_Main, QStringLiteral("app_satis_faturasi.png"));

    // The customer from its picker, Enter through the header, which is
    // saved on the way; the first line starts with the stock picker.
    m_aranan = QStringLiteral("120.01.001");
    tus(Qt::Key_Return);
    ASSERT_EQ(b.header().text(QStringLiteral("CARIKOD")), QStringLiteral("120.01.001"));
    m_aranan = QStringLiteral("K1");
    for (int i = 0; i < 12 && b.header().state() != Dataset::State::Browse; ++i)
        tus(Qt::Key_Return);
    ASSERT_EQ(b.header().state(), Dataset::State::Browse) << "the header was saved on the way";
    ASSERT_EQ(b.lines().text(QStringLiteral("STOKKODU")), QStringLiteral("K1"));
    EXPECT_EQ(form->grid()->currentIndex().column(), form->linesModel()->columnOf(QStringLiteral("MIKTAR")));
    yaz(QStringLiteral("3"));
    // Enter through the last column saves the line; the next line's picker
    // is left with Esc.
    for (int i = 0; i < 20 && b.lines().state() == Dataset::State::Insert
                    && b.lines().text(QStringLiteral("STOKKODU")) == QStringLiteral("K1");
         ++i)
        tus(Qt::Key_Return);
    const qint64 anahtar = b.header().value(QStringLiteral("INDEXNO")).toLongLong();
    EXPECT_EQ(one(QStringLiteral("SELECT F.CARIKOD, H.STOKKODU, CAST(H.MIKTAR AS NUMERIC(18,2)) "
                                 "FROM FATURA F JOIN FATURA_HAREKET H ON H.LINEINDEX = F.INDEXNO")),
              QStringLiteral("120.01.001|K1|3.00"));
    // The count is of the lines saved.
    auto* satirSayisi = form->findChild<QLabel*>(QStringLiteral("satirSayisi"));
    ASSERT_NE(satirSayisi, nullptr);
    EXPECT_EQ(satirSayisi->text(), QStringLiteral("Satır Sayısı :") + one(QStringLiteral("SELECT COUNT(*) FROM FATURA_HAREKET")));

    // Another window from the menu (its Alt key is the invoice's "İ&ade"),
    // closed with Esc: the invoice is shown again as it was, not replaced by
    // a new one.
    F_Main->AnaMenu->run(QStringLiteral("EFaturaArivTanmlar1"));
    QApplication::processEvents();
    ASSERT_NE(faturaFormu(), form) << "the settings window did not come forward";
    tus(Qt::Key_Escape);
    etkinlestir();
    ASSERT_EQ(faturaFormu(), form);
    EXPECT_EQ(b.header().state(), Dataset::State::Browse);
    EXPECT_EQ(b.header().value(QStringLiteral("INDEXNO")).toLongLong(), anahtar);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA")), QStringLiteral("1"));

    EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(QLatin1Char('|')).toStdString();
}

// A paper invoice saved earlier becomes an e-invoice: Shift+Tab leaves the
// lines for the header's first box, the bar's edit key opens the header,
// "E-Fatura" chosen in "Gönderim Şekli" stays with the number of the
// e-invoice series, Up from "Teslim Alan" stays in the header, and F2
// stores it.
TEST_F(SalesInvoiceKeyboardTest, ASavedPaperInvoiceIsSwitchedToAnEInvoiceByKeys)
{
    exec("INSERT INTO EFATURA_ARSIV_TANIMLAR (ENTEGRATOR_ADI, FAALMI) VALUES ('Edm', 'Evet')");
    exec("INSERT INTO FATURA_SERI (USERNAME, SERI_NO, FATURA_GONDERIM_SEKLI) VALUES ('SYSDBA', 'EFA', 2)");
    exec("INSERT INTO FATURA (TIP, CARIKOD, TARIH, FATNOSOL, FATNOSAG, GONDERIM_SEKLI) "
         "VALUES (2, '120.01.001', CURRENT_DATE, 'A', 1, 1)");
    exec("INSERT INTO FATURA_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, DEPONO, PARABIRIMI, "
         "PARAKUR) SELECT INDEXNO, 'K1', 0, 2, 60, 0, 0, 1 FROM FATURA");
    satisFaturasiAc();
    TF_Fatura_Satis* form = faturaFormu();
    ASSERT_NE(form, nullptr);
    Document& b = form->document();
    // F10 lists the invoices; Enter takes the saved one.
    tus(Qt::Key_F10);
    ASSERT_EQ(b.header().text(QStringLiteral("FATNO")), QStringLiteral("A1"));

    form->grid()->setFocus();
    tus(Qt::Key_Tab, Qt::ShiftModifier);
    auto* gonderim = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(gonderim, nullptr) << "Shift+Tab in the lines goes to the header's first box";
    ASSERT_EQ(gonderim->objectName(), QStringLiteral("gonderimSekli"));
    tus(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(b.header().state(), Dataset::State::Edit);
    while (gonderim->currentData().toInt() != 2 && gonderim->currentIndex() + 1 < gonderim->count())
        tus(Qt::Key_Down);
    EXPECT_EQ(b.header().toInt(QStringLiteral("GONDERIM_SEKLI")), 2);

    // Going back up from "received by" is a move inside the header.
    form->teslimAlan()->setFocus();
    tus(Qt::Key_Up);
    EXPECT_EQ(b.header().state(), Dataset::State::Edit);
    EXPECT_FALSE(form->grid()->hasFocus());

    tus(Qt::Key_F2);
    EXPECT_EQ(one(QStringLiteral("SELECT GONDERIM_SEKLI, FATNO, E_FATURA_TIPISI, E_FATURA_SENARYOSU FROM FATURA "
                                 "WHERE CARIKOD = '120.01.001'")),
              QStringLiteral("2|EFA2026000000001|SATIS|TICARIFATURA"));
    EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QLatin1Char(',')).toStdString();
    for (const MessageRequest& m : messages.shown)
        ADD_FAILURE() << "a message came up: " << m.baslik.toStdString() << " / " << m.mesaj.toStdString();
}

// A cash invoice on a firm without a cash box: entering the lines saves the
// header, which asks for the box; Esc gives the save up, and the lines the
// focus comes back to do not ask again.
TEST_F(SalesInvoiceKeyboardTest, ACancelledCashBoxQuestionIsNotAskedAgainAtTheLines)
{
    satisFaturasiAc();
    TF_Fatura_Satis* form = faturaFormu();
    ASSERT_NE(form, nullptr);
    Document& b = form->document();
    m_aranan = QStringLiteral("120.01.001");
    tus(Qt::Key_Return);
    ASSERT_EQ(b.header().text(QStringLiteral("CARIKOD")), QStringLiteral("120.01.001"));
    b.header().setValue(QStringLiteral("ACIKKAPALI"), 1);
    cevap = [](QWidget* modal, int) {
        if (!modal->windowTitle().startsWith(QLatin1String("Kasa Listesi")))
            return false;
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal, Qt::Key_Escape);
        return true;
    };
    // Enter through the header until the save asks; then the user waits.
    for (int i = 0; i < 12 && !m_modallar.contains(QStringLiteral("Kasa Listesi")); ++i)
        tus(Qt::Key_Return);
    bekle();
    bekle();
    EXPECT_EQ(m_modallar.count(QStringLiteral("Kasa Listesi")), 1) << m_modallar.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(b.header().state(), Dataset::State::Insert) << "the save was given up";
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA")), QStringLiteral("0"));
    EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QLatin1Char(',')).toStdString();
}

// A number typed over the proposal that another invoice holds: the save
// says so and starts the invoice again on the next number, the customer
// kept, with the cursor on the series.
TEST_F(SalesInvoiceKeyboardTest, ATypedNumberTakenRestartsTheInvoiceAtItsSeries)
{
    exec("INSERT INTO FATURA (TIP, CARIKOD, TARIH, FATNOSOL, FATNOSAG) VALUES (2, '120.01.001', CURRENT_DATE, 'A', 1)");
    satisFaturasiAc();
    TF_Fatura_Satis* form = faturaFormu();
    ASSERT_NE(form, nullptr) << "the invoice window did not open";
    Document& b = form->document();
    m_aranan = QStringLiteral("120.01.001");
    tus(Qt::Key_Return);
    ASSERT_EQ(b.header().text(QStringLiteral("CARIKOD")), QStringLiteral("120.01.001"));
    auto* numara = qobject_cast<QLineEdit*>(form->headerFields().controlOf(QStringLiteral("FATNOSAG")));
    ASSERT_NE(numara, nullptr);
    numara->setFocus(Qt::MouseFocusReason);
    bekle();
    ASSERT_EQ(numara->text(), QStringLiteral("2")) << "entering the number proposes the next";
    tus(Qt::Key_A, Qt::ControlModifier);
    yaz(QStringLiteral("1"));
    for (int i = 0; i < 12 && messages.shown.isEmpty(); ++i)
        tus(Qt::Key_Return);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].mesaj, QStringLiteral("1 Nolu Fatura Oluşturulmuş Seri No 2 Olaral Değiştirilecek"));
    bekle();
    EXPECT_EQ(QApplication::focusWidget(), form->headerFields().controlOf(QStringLiteral("FATNOSOL")));
    EXPECT_EQ(b.header().state(), Dataset::State::Insert);
    EXPECT_EQ(b.header().text(QStringLiteral("CARIKOD")), QStringLiteral("120.01.001"));
    EXPECT_EQ(numara->text(), QStringLiteral("2"));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA")), QStringLiteral("1"));
}

// An invoice a killed workstation left without lines under a later one is
// kept for its number: opened from the menu and found with F10, the window
// says why it is there; its first line saved by keys makes it a real
// invoice, the notice goes and so does its mark in the register.
TEST_F(SalesInvoiceKeyboardTest, AnInvoiceKeptEmptyForItsNumberSaysSoUntilItsFirstLine)
{
    exec("INSERT INTO FATURA (TIP, CARIKOD, TARIH, FATNOSOL, FATNOSAG) VALUES (2, '120.01.001', CURRENT_DATE, 'A', 1)");
    exec("INSERT INTO FATURA (TIP, CARIKOD, TARIH, FATNOSOL, FATNOSAG) VALUES (2, '120.01.001', CURRENT_DATE, 'A', 2)");
    exec("INSERT INTO FATURA_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, DEPONO, PARABIRIMI, PARAKUR) "
         "SELECT INDEXNO, 'K1', 0, 1, 60, 0, 0, 1 FROM FATURA WHERE FATNOSAG = 2");
    // What the login clean-up leaves of them.
    exec("UPDATE BELGE_YENI SET BAGLANTI = 0 WHERE TABLO = 'FATURA'");
    exec("UPDATE BELGE_YENI SET BAGLANTI = -1 WHERE TABLO = 'FATURA' AND ANAHTAR = "
         "(SELECT INDEXNO FROM FATURA WHERE FATNOSAG = 1)");
    const QString kept = one(QStringLiteral("SELECT INDEXNO FROM FATURA WHERE FATNOSAG = 1"));
    const QString notice = QStringLiteral("Bu belge yarıda kalan bir kayıttan boş olarak korunuyor");

    satisFaturasiAc();
    TF_Fatura_Satis* form = faturaFormu();
    ASSERT_NE(form, nullptr) << "the invoice window did not open";
    Document& b = form->document();
    auto* uyari = form->findChild<QLabel*>(QStringLiteral("Uyari"));
    EXPECT_TRUE(uyari == nullptr || !uyari->isVisible()) << "a new invoice is no kept one";

    // The saved invoices, A1 taken, then A2 and back: the notice follows
    // the invoice shown.
    const auto showInvoice = [&](const char* number) {
        cevap = [number](QWidget* modal, int) {
            auto* list = modal->findChild<QTableView*>();
            if (!list)
                return false;
            for (int r = 0; r < list->model()->rowCount(); ++r)
                for (int c = 0; c < list->model()->columnCount(); ++c)
                    if (list->model()->index(r, c).data().toString() == QLatin1String(number))
                        list->setCurrentIndex(list->model()->index(r, c));
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal, Qt::Key_Return);
            return true;
        };
        tus(Qt::Key_F10);
        bekle();
        cevap = nullptr;
    };
    showInvoice("A1");
    ASSERT_EQ(b.header().text(QStringLiteral("FATNO")), QStringLiteral("A1"));
    uyari = form->findChild<QLabel*>(QStringLiteral("Uyari"));
    ASSERT_NE(uyari, nullptr);
    EXPECT_TRUE(uyari->isVisible());
    EXPECT_TRUE(uyari->text().startsWith(notice)) << uyari->text().toStdString();
    test::saveShot(F_Main, QStringLiteral("app_satis_faturasi_korunan_bos.png"));
    showInvoice("A2");
    ASSERT_EQ(b.header().text(QStringLiteral("FATNO")), QStringLiteral("A2"));
    EXPECT_FALSE(uyari->isVisible());
    showInvoice("A1");
    ASSERT_EQ(b.header().text(QStringLiteral("FATNO")), QStringLiteral("A1"));
    EXPECT_TRUE(uyari->isVisible());

    // Into the lines: the stock from its picker, a quantity, Enter through.
    m_aranan = QStringLiteral("K1");
    form->grid()->setFocus();
    bekle();
    ASSERT_EQ(b.lines().text(QStringLiteral("STOKKODU")), QStringLiteral("K1"));
    yaz(QStringLiteral("4"));
    for (int i = 0; i < 20 && b.lines().state() == Dataset::State::Insert
                    && b.lines().text(QStringLiteral("STOKKODU")) == QStringLiteral("K1");
         ++i)
        tus(Qt::Key_Return);
    EXPECT_EQ(one(QStringLiteral("SELECT F.FATNO, CAST(H.MIKTAR AS NUMERIC(18,2)) FROM FATURA F "
                                 "JOIN FATURA_HAREKET H ON H.LINEINDEX = F.INDEXNO WHERE F.INDEXNO = ")
                  + kept),
              QStringLiteral("A1|4.00"));
    EXPECT_FALSE(uyari->isVisible()) << "the invoice has its line";
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM BELGE_YENI WHERE BAGLANTI = -1")), QStringLiteral("0"));
    EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(QLatin1Char('|')).toStdString();
}
