// A sales order entered as a new user at a laptop enters it in the whole
// program, by keys alone: the menu's "Satış Sipariş && Teklif", the
// customer and two lines from their pickers, F2. What the database stored
// is the judge.

#include "app/TF_Main.h"
#include "dispatch/forms/SiparisFormu.h"

#include "support/KeyboardProgram.h"
#include "support/ProgramSession.h"
#include "support/Shots.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTableView>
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
    tus(Qt::Key_2, Qt::AltModifier);
    menudenSec(QStringLiteral("Sipariş (Alış / Satış)"));
    tus(Qt::Key_Right);
    menudenSec(QStringLiteral("Satış Sipariş && Teklif"));
    tus(Qt::Key_Return);
    QApplication::processEvents();
    QMdiSubWindow* sub = F_Main->mdiArea()->activeSubWindow();
    auto* form = sub ? dynamic_cast<TF_Siparis_Satis*>(sub->widget()) : nullptr;
    ASSERT_NE(form, nullptr) << "the sales order did not open";
    Document& b = form->document();
    ASSERT_EQ(b.header().state(), Dataset::State::Insert);
    EXPECT_EQ(QApplication::focusWidget(), form->cariKodu()) << "a new order starts at the customer";
    EXPECT_TRUE(sub->isMaximized()) << "the wide lines take the whole frame";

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
    m_aranan = QStringLiteral("K2");
    satir(form, QStringLiteral("K1"), QStringLiteral("3"));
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
    tus(Qt::Key_2, Qt::AltModifier);
    menudenSec(QStringLiteral("Sipariş (Alış / Satış)"));
    tus(Qt::Key_Right);
    menudenSec(QStringLiteral("Satış Sipariş && Teklif"));
    tus(Qt::Key_Return);
    QApplication::processEvents();
    QMdiSubWindow* sub = F_Main->mdiArea()->activeSubWindow();
    auto* form = sub ? dynamic_cast<TF_Siparis_Satis*>(sub->widget()) : nullptr;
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
