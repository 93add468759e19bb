// A stock slip as a user at a laptop makes it: the program logged in, the
// main window at 1366x768, the menu opened with Alt and the arrows, the slip
// filled through its header, the quick entry and F2, and F9 reaching the
// print of the slip that was saved. Every key goes to the control that has
// the focus; no window is driven through its own functions.

#include "app/TF_Main.h"
#include "stock/forms/StokAktarimFisFormu.h"
#include "stock/forms/StokFisFormu.h"

#include "support/KeyboardProgram.h"

#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <gtest/gtest.h>

using namespace darvo;

namespace {

class KeyboardSlipTest : public test::KeyboardProgram {
protected:
    void SetUp() override
    {
        KeyboardProgram::SetUp();
        if (HasFatalFailure())
            return;
        exec("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, HANGIADRES) VALUES ('320.01.001', 'Kuzey Toptan', 1)");
        exec("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, DEPO, ALISFIYATI, SATISFIYATI1) "
             "VALUES ('K1', 'Koli Bandı', 0, 4, 0, 40, 60)");
    }
};

} // namespace

TEST_F(KeyboardSlipTest, AnEntrySlipFromTheMenuToItsPrintByKeysAlone)
{
    // Alt+2 drops the stock menu; the arrows reach "Giriş Fişi".
    QTest::keyClick(F_Main, Qt::Key_2, Qt::AltModifier);
    QApplication::processEvents();
    menudenSec(QStringLiteral("Stok Fişleri (Giriş / Çıkış)"));
    tus(Qt::Key_Right);
    menudenSec(QStringLiteral("Giriş Fişi"));
    tus(Qt::Key_Return);

    QMdiSubWindow* sub = F_Main->findChild<QMdiArea*>()->activeSubWindow();
    ASSERT_NE(sub, nullptr) << "the slip window did not open";
    auto* form = dynamic_cast<TF_Stok_Giris_Fisleri*>(sub->widget());
    ASSERT_NE(form, nullptr);
    QList<qint64> basilan;
    form->yazdirici = [&](qint64 k) {
        basilan << k;
        return true;
    };
    ASSERT_EQ(QApplication::focusWidget(), form->cariKodu()) << "a new slip starts at the account";

    // Enter in the code opens the account picker: the code typed into its
    // search box, Enter to the list and Enter on the row take the account.
    m_aranan = QStringLiteral("320.01.001");
    tus(Qt::Key_Return);
    EXPECT_EQ(form->document().header().text(QStringLiteral("CARIKOD")), QStringLiteral("320.01.001"));
    // The series stands proposed; Enter into the number proposes the next.
    m_aranan = QStringLiteral("K1");
    for (int i = 0; i < 12 && form->document().header().state() != Dataset::State::Browse; ++i)
        tus(Qt::Key_Return);
    ASSERT_EQ(form->document().header().state(), Dataset::State::Browse) << "the header was saved on the way";
    const qint64 anahtar = form->document().header().value(QStringLiteral("INDEXNO")).toLongLong();

    // The saved header sends the cursor to the lines, whose first line
    // starts with the stock picker; the quantity follows the description.
    ASSERT_EQ(form->document().lines().text(QStringLiteral("STOKKODU")), QStringLiteral("K1"));
    const int miktar = form->linesModel()->columnOf(QStringLiteral("MIKTAR"));
    for (int i = 0; i < 6 && form->grid()->currentIndex().column() != miktar; ++i)
        tus(Qt::Key_Return);
    ASSERT_EQ(form->grid()->currentIndex().column(), miktar);
    yaz(QStringLiteral("3"));
    // Enter through the last column saves the line; the picker of the next
    // line is left with Esc, and F9 prints the slip.
    Dataset& satirlar = form->document().lines();
    for (int i = 0; i < 20 && satirlar.state() == Dataset::State::Insert
                    && satirlar.text(QStringLiteral("STOKKODU")) == QStringLiteral("K1");
         ++i)
        tus(Qt::Key_Return);
    tus(Qt::Key_F9);
    EXPECT_EQ(basilan, QList<qint64>{anahtar});

    EXPECT_EQ(one(QStringLiteral("SELECT F.FISNO, F.CARIKOD, H.STOKKODU, CAST(H.MIKTAR AS NUMERIC(18,2)) "
                                 "FROM STOK_FIS F JOIN STOK_FIS_HAREKET H ON H.LINEINDEX = F.INDEXNO")),
              QStringLiteral("SG1|320.01.001|K1|3.00"));
    // The account, the payment date (a closed slip's term), the stock of the
    // first line and of the next, left with Esc.
    EXPECT_EQ(m_modallar, (QStringList{QStringLiteral("Cari Arama"), QStringLiteral("Ödeme Tarihi"),
                                       QStringLiteral("Stok Arama Formu"), QStringLiteral("Stok Arama Formu")}));
    EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QLatin1Char(',')).toStdString();
    for (const MessageRequest& m : messages.shown)
        ADD_FAILURE() << "a message came up: " << m.baslik.toStdString() << " / " << m.mesaj.toStdString();

    // Esc leaves the slip: the leave question comes up once, Enter answers
    // "Evet" and the window goes, asking nothing more once it is gone.
    tus(Qt::Key_Escape);
    bekle();
    EXPECT_EQ(m_siniflar.count(QStringLiteral("darvo::TF_Sorgu1")), 1);
    EXPECT_TRUE(F_Main->findChild<QMdiArea*>()->subWindowList().isEmpty());
}

// A list that drops down when the cursor reaches it takes Tab as the user
// of any list expects: the row under the cursor is chosen and the cursor
// goes on to the next box (here the transfer's source warehouse).
TEST_F(KeyboardSlipTest, TabInAnOpenListChoosesTheRowAndMovesOn)
{
    exec("INSERT INTO STOK_DEPO (DEPONO, DEPOADI) VALUES (1, 'ŞUBE')");
    QTest::keyClick(F_Main, Qt::Key_2, Qt::AltModifier);
    QApplication::processEvents();
    menudenSec(QStringLiteral("Depo Fişleri"));
    tus(Qt::Key_Right);
    menudenSec(QStringLiteral("Depo Aktarım Fişleri"));
    tus(Qt::Key_Return);
    QMdiSubWindow* sub = F_Main->findChild<QMdiArea*>()->activeSubWindow();
    ASSERT_NE(sub, nullptr) << "the transfer window did not open";
    auto* form = dynamic_cast<StokAktarimFisFormu*>(sub->widget());
    ASSERT_NE(form, nullptr);
    Dataset& h = form->document().header();
    ASSERT_EQ(h.state(), Dataset::State::Insert);

    // Tab through the header until the source warehouse's list is open.
    for (int i = 0; i < 6 && !QApplication::activePopupWidget(); ++i) {
        tus(Qt::Key_Tab);
        bekle();
    }
    ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "no list dropped down";
    auto* liste = qobject_cast<QComboBox*>(form->headerFields().controlOf(QStringLiteral("BASLANGICDEPO")));
    ASSERT_NE(liste, nullptr);
    ASSERT_TRUE(liste->view()->isVisible()) << "another list dropped down";
    const int once = liste->currentIndex();
    tus(Qt::Key_Down);
    const int secilen = liste->view()->currentIndex().row();
    ASSERT_NE(secilen, once);
    tus(Qt::Key_Tab);
    bekle();
    EXPECT_FALSE(liste->view()->isVisible()) << "the list stayed open";
    EXPECT_EQ(liste->currentIndex(), secilen);
    EXPECT_EQ(h.value(QStringLiteral("BASLANGICDEPO")).toInt(), liste->itemData(secilen).toInt());
    // On to the target warehouse, whose own list drops down in turn.
    auto* hedef = qobject_cast<QComboBox*>(form->headerFields().controlOf(QStringLiteral("HEDEFDEPO")));
    ASSERT_NE(hedef, nullptr);
    EXPECT_TRUE(hedef->hasFocus() || hedef->view()->isVisible()) << "the cursor did not move on";
    for (const MessageRequest& m : messages.shown)
        ADD_FAILURE() << "a message came up: " << m.baslik.toStdString() << " / " << m.mesaj.toStdString();
}
