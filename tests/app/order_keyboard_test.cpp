// A sales order entered as a new user at a laptop enters it in the whole
// program, by keys alone: the menu's "Satış Sipariş && Teklif", the
// customer and two lines from their pickers, F2; the ways out of the header
// into the lines, with the stock picker answered by Down and Enter alone;
// F2 on an order without lines. What the database stored is the judge.

#include "app/TF_Main.h"
#include "dispatch/SiparisKurallari.h"
#include "dispatch/forms/SiparisFormu.h"
#include "ui/PickerForm.h"

#include "support/KeyboardProgram.h"
#include "support/ProgramSession.h"
#include "support/Shots.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace darvo;
using darvo::test::saveShot;

namespace {

class OrderKeyboardTest : public test::KeyboardProgram {
protected:
    void SetUp() override
    {
        KeyboardProgram::SetUp();
        for (const char* sql : {
                 "INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, HANGIADRES) VALUES ('120.01.001', 'Kuzey Toptan Şirketi', 1)",
                 "INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, DEPO, ALISFIYATI, SATISFIYATI1, ZORUNLUMIKTAR) "
                 "VALUES ('K1', 'Koli Bandı', 0, 4, 0, 40, 60, 1)",
                 "INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, DEPO, ALISFIYATI, SATISFIYATI1, ZORUNLUMIKTAR) "
                 "VALUES ('K2', 'Streç Film Ağır', 0, 4, 0, 80, 125, 1)",
             })
            exec(sql);
    }
    // "Satış Sipariş && Teklif" from the menu: the window, with a new order.
    static TF_Siparis_Satis* siparisAc()
    {
        tus(Qt::Key_2, Qt::AltModifier);
        menudenSec(QStringLiteral("Sipariş (Alış / Satış)"));
        tus(Qt::Key_Right);
        menudenSec(QStringLiteral("Satış Sipariş && Teklif"));
        tus(Qt::Key_Return);
        QApplication::processEvents();
        QMdiSubWindow* sub = F_Main->mdiArea()->activeSubWindow();
        return sub ? dynamic_cast<TF_Siparis_Satis*>(sub->widget()) : nullptr;
    }
    // The cursor in the lines' grid or its cell editor.
    static bool satirlarda(DocumentForm* form)
    {
        QWidget* f = QApplication::focusWidget();
        return f && (f == form->grid() || form->grid()->isAncestorOf(f));
    }
    // One line: the stock from the picker, the quantity typed, Enter to the
    // end of the line, which saves it and starts the next one.
    void satir(SiparisFormu* form, const QString& stok, const QString& miktar)
    {
        Document& b = form->document();
        const int once = b.lines().recordCount();
        ASSERT_EQ(b.lines().text(QStringLiteral("STOKKODU")), stok) << "the picker gave the line its stock";
        EXPECT_EQ(form->grid()->currentIndex().column(), form->linesModel()->columnOf(QStringLiteral("MIKTAR")))
            << "the cursor waits at the quantity after the stock";
        yaz(miktar);
        for (int i = 0; i < 30 && b.lines().recordCount() <= once; ++i)
            tus(Qt::Key_Return);
    }
};

} // namespace

TEST_F(OrderKeyboardTest, ASalesOrderIsMadeByKeys)
{
    auto* form = siparisAc();
    ASSERT_NE(form, nullptr) << "the sales order did not open";
    Document& b = form->document();
    ASSERT_EQ(b.header().state(), Dataset::State::Insert);
    EXPECT_EQ(QApplication::focusWidget(), form->cariKodu()) << "a new order starts at the customer";
    EXPECT_TRUE(form->parentWidget()->isMaximized()) << "the wide lines take the whole frame";

    m_aranan = QStringLiteral("120.01.001");
    tus(Qt::Key_Return);
    ASSERT_EQ(b.header().text(QStringLiteral("CARIKOD")), QStringLiteral("120.01.001"));
    m_aranan = QStringLiteral("K1");
    // Through the header's boxes (Tab out of the remarks, which take Enter
    // as a new line), which saves it and starts the first line.
    for (int i = 0; i < 60 && b.lines().text(QStringLiteral("STOKKODU")) != QStringLiteral("K1"); ++i)
        tus(qobject_cast<QPlainTextEdit*>(QApplication::focusWidget()) ? Qt::Key_Tab : Qt::Key_Return);
    ASSERT_EQ(one(QStringLiteral("SELECT CARIKOD, SIPARISNO FROM SIPARIS_FIS")), QStringLiteral("120.01.001|1"))
        << "the header was saved on the way to the lines";
    auto* satirSayisi = form->findChild<QLabel*>(QStringLiteral("satirSayisi"));
    ASSERT_NE(satirSayisi, nullptr);
    EXPECT_EQ(satirSayisi->text(), QStringLiteral("Satır Sayısı :0")) << "the line being typed is not counted";
    m_aranan = QStringLiteral("K2");
    satir(form, QStringLiteral("K1"), QStringLiteral("3"));
    ASSERT_EQ(b.lines().state(), Dataset::State::Insert) << "the second line was started";
    EXPECT_EQ(satirSayisi->text(), QStringLiteral("Satır Sayısı :1"));
    satir(form, QStringLiteral("K2"), QStringLiteral("2"));
    saveShot(F_Main, QStringLiteral("app_satis_siparisi.png"));
    tus(Qt::Key_F2);
    bekle();
    // 3 × 60 + 2 × 125 = 430 before VAT.
    EXPECT_EQ(one(QStringLiteral("SELECT S.CARIKOD, COUNT(H.INDEXNO), CAST(S.KDVMATRAHI AS NUMERIC(18,2)) "
                                 "FROM SIPARIS_FIS S JOIN SIPARIS_FIS_HAREKET H ON H.LINEINDEX = S.INDEXNO "
                                 "GROUP BY S.CARIKOD, S.KDVMATRAHI")),
              QStringLiteral("120.01.001|2|430.00"));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM SIPARIS_FIS")), QStringLiteral("1")) << "F2 saved no second order";
    EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QLatin1Char(',')).toStdString();
}

// The customer's name box, clicked into, takes Enter as the code does: the
// account picker, the customer chosen, the cursor on to the series.
TEST_F(OrderKeyboardTest, EnterInTheCustomersNameOpensTheAccountPicker)
{
    auto* form = siparisAc();
    ASSERT_NE(form, nullptr) << "the sales order did not open";
    auto* ad = form->findChild<QLineEdit*>(QStringLiteral("cariAdi"));
    ASSERT_NE(ad, nullptr);
    QTest::mouseClick(ad, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), ad);
    m_aranan = QStringLiteral("120.01.001");
    tus(Qt::Key_Return);
    bekle();
    EXPECT_TRUE(m_modallar.join(QLatin1Char(',')).contains(QStringLiteral("Arama"))) << m_modallar.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(form->document().header().text(QStringLiteral("CARIKOD")), QStringLiteral("120.01.001"));
    EXPECT_EQ(ad->text(), QStringLiteral("Kuzey Toptan Şirketi"));
    EXPECT_EQ(QApplication::focusWidget(), form->findChild<QLineEdit*>(QStringLiteral("seri"))) << "on to the series";
    EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QLatin1Char(',')).toStdString();
}

// An approved order made into its invoice by keys alone: the menu's
// "Satış Sipariş && Teklif", F10 and Enter on the order in its list, F7 and
// the confirmation's F2. The invoice's lines, the order's deliveries and
// its status are the judge.
TEST_F(OrderKeyboardTest, AnApprovedOrderBecomesItsInvoiceByKeys)
{
    exec("INSERT INTO SIPARIS_FIS (TIP, CARIKOD, TARIH, SIPNOSOL, SIPNOSAG, KABUL) "
         "VALUES (2, '120.01.001', CURRENT_DATE, '', 7, 1)");
    exec("INSERT INTO SIPARIS_FIS_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, DEPONO) "
         "SELECT INDEXNO, 'K1', 0, 3, 60, 0 FROM SIPARIS_FIS");
    exec("INSERT INTO SIPARIS_FIS_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, DEPONO) "
         "SELECT INDEXNO, 'K2', 0, 2, 125, 0 FROM SIPARIS_FIS");
    const QString siparis = one(QStringLiteral("SELECT INDEXNO FROM SIPARIS_FIS"));
    cevap = [this](QWidget* modal, int) {
        if (modal->windowTitle() != QStringLiteral("Faturalaştırma"))
            return false;
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal, Qt::Key_F2);
        return true;
    };
    auto* form = siparisAc();
    ASSERT_NE(form, nullptr) << "the sales order did not open";
    // F10: the list answers with Enter on its first row, the stored order.
    tus(Qt::Key_F10);
    bekle();
    ASSERT_EQ(form->document().header().text(QStringLiteral("INDEXNO")), siparis) << "the list's order is shown";
    tus(Qt::Key_F7);
    bekle();
    EXPECT_EQ(m_modallar.count(QStringLiteral("Faturalaştırma")), 1) << m_modallar.join(QLatin1Char(',')).toStdString();
    const QString fatura = one(QStringLiteral("SELECT INDEXNO FROM FATURA"));
    ASSERT_NE(fatura, QStringLiteral("<none>")) << "no invoice was made";
    EXPECT_EQ(one(QStringLiteral("SELECT TIP, CARIKOD, ACIKLAMA FROM FATURA")), QStringLiteral("2|120.01.001|Sip No :7"));
    // Each invoice line carries its order line's open quantity and key; the
    // order line counts it delivered, and the order is delivered in full.
    for (const char* stok : {"K1", "K2"}) {
        SCOPED_TRACE(stok);
        const QString sql = QStringLiteral(
            "SELECT CAST(H.MIKTAR AS NUMERIC(18,2)), IIF(H.SIP_NO = S.INDEXNO, 'its order line', H.SIP_NO), "
            "CAST(S.ONAY AS NUMERIC(18,2)) FROM FATURA_HAREKET H JOIN SIPARIS_FIS_HAREKET S ON S.STOKKODU = H.STOKKODU "
            "WHERE H.STOKKODU = '%1'").arg(QLatin1String(stok));
        const QString miktar = QLatin1String(stok) == QLatin1String("K1") ? QStringLiteral("3.00") : QStringLiteral("2.00");
        EXPECT_EQ(one(sql), miktar + QStringLiteral("|its order line|") + miktar);
    }
    EXPECT_EQ(one(QStringLiteral("SELECT DURUM FROM SIPARIS_FIS")), QStringLiteral("2"));
    EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QLatin1Char(',')).toStdString();
}

// Three ways out of a new order's header, each as the user takes it: Enter
// in "İlgil Personel", a click on the lines, Enter past the last box. Each
// saves the header, numbered after the orders without a series (this user
// has none), and starts the first line; its stock picker is answered with
// Down into the list and Enter, nothing typed.
TEST_F(OrderKeyboardTest, AnOrderHeaderLeadsIntoItsLines)
{
    exec("INSERT INTO SIPARIS_FIS (TIP, CARIKOD, TARIH, SIPNOSAG) VALUES (2, '120.01.001', CURRENT_DATE, 7)");
    exec("INSERT INTO SIPARIS_FIS (TIP, CARIKOD, TARIH, SIPNOSOL, SIPNOSAG) VALUES (1, '120.01.001', CURRENT_DATE, 'AS', 40)");
    QStringList stokAramalari;
    cevap = [&](QWidget* modal, int deneme) {
        auto* p = qobject_cast<PickerForm*>(modal);
        if (!p || modal->windowTitle() != QStringLiteral("Stok Arama Formu") || deneme > 1)
            return false;
        QWidget* alan = QApplication::focusWidget();
        QTest::keyClick(alan, Qt::Key_Down);
        stokAramalari << (QApplication::focusWidget() == p->Liste ? QStringLiteral("list") : QStringLiteral("field"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return true;
    };
    auto* form = siparisAc();
    ASSERT_NE(form, nullptr) << "the sales order did not open";
    Document& b = form->document();
    auto* personel = form->findChild<QComboBox*>(QStringLiteral("personel"));
    auto* redAciklama = form->findChild<QLineEdit*>(QStringLiteral("redAciklama"));
    ASSERT_TRUE(personel && redAciklama);

    const struct {
        const char* yol;
        std::function<void()> git;
    } yollar[] = {
        {"Enter in İlgil Personel",
         [&] {
             for (int i = 0; i < 15 && QApplication::focusWidget() != personel; ++i)
                 tus(Qt::Key_Return);
             ASSERT_EQ(QApplication::focusWidget(), personel) << "Enter did not reach the personnel box";
             tus(Qt::Key_Return);
         }},
        {"a click on the lines",
         [&] { QTest::mouseClick(form->grid()->viewport(), Qt::LeftButton, {}, QPoint(20, 20)); }},
        {"Enter past Red Açıklama",
         [&] {
             redAciklama->setFocus();
             tus(Qt::Key_Return);
         }},
    };
    qint64 numara = 8;
    for (const auto& y : yollar) {
        SCOPED_TRACE(y.yol);
        ASSERT_EQ(b.header().state(), Dataset::State::Insert);
        m_aranan = QStringLiteral("120.01.001");
        tus(Qt::Key_Return);
        ASSERT_EQ(b.header().text(QStringLiteral("CARIKOD")), QStringLiteral("120.01.001"));
        y.git();
        bekle();
        EXPECT_EQ(one(QStringLiteral("SELECT SIPNOSAG, COALESCE(SIPNOSOL, '') FROM SIPARIS_FIS WHERE TIP = 2 AND INDEXNO = ")
                      + b.header().text(QStringLiteral("INDEXNO"))),
                  QString::number(numara) + QStringLiteral("|"))
            << "the header was not saved with the next number of the orders without a series";
        EXPECT_EQ(b.lines().text(QStringLiteral("STOKKODU")), QStringLiteral("K1")) << "the first line has no stock";
        EXPECT_TRUE(satirlarda(form));
        if (y.yol == yollar[0].yol)
            test::saveShot(F_Main, QStringLiteral("app_siparis_satirlara_gecis.png"));
        tus(Qt::Key_F2);
        bekle();
        ++numara;
    }
    EXPECT_EQ(stokAramalari, QStringList(3, QStringLiteral("list"))) << "Down in the stock picker's field";
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM SIPARIS_FIS_HAREKET H JOIN SIPARIS_FIS S ON S.INDEXNO = H.LINEINDEX "
                                 "WHERE S.SIPNOSAG IN (8, 9, 10) AND H.STOKKODU = 'K1'")),
              QStringLiteral("3"));
    EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QLatin1Char(',')).toStdString();
}

// F2 on an order whose header was typed but that has no line asks before
// anything is dropped: "Hayır" keeps the header, saved, and goes on to the
// lines; "Evet" drops the order, as an order without lines is not kept.
TEST_F(OrderKeyboardTest, F2OnAnOrderWithoutLinesAsksBeforeDroppingIt)
{
    auto* form = siparisAc();
    ASSERT_NE(form, nullptr) << "the sales order did not open";
    m_aranan = QStringLiteral("120.01.001");
    tus(Qt::Key_Return);
    ASSERT_EQ(form->document().header().text(QStringLiteral("CARIKOD")), QStringLiteral("120.01.001"));
    const QString soru = dispatch::SiparisKurallari::satirsizSiparisSorusu();

    messages.answer = false;
    tus(Qt::Key_F2);
    bekle();
    ASSERT_EQ(messages.texts(MessageRequest::Kind::Confirm).count(soru), 1);
    EXPECT_EQ(one(QStringLiteral("SELECT CARIKOD FROM SIPARIS_FIS")), QStringLiteral("120.01.001"))
        << "the typed header was not kept";
    EXPECT_TRUE(satirlarda(form)) << "the cursor did not go on to the lines";

    // The line the lines started is left without a stock, as the picker was.
    messages.answer = true;
    tus(Qt::Key_F2);
    bekle();
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Confirm).count(soru), 2);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM SIPARIS_FIS")), QStringLiteral("0")) << "the agreed drop";
    EXPECT_EQ(form->document().header().state(), Dataset::State::Insert) << "no new order started";
}
