// The stock picker window as a user drives it with the keyboard: typing
// narrows the list, Enter chooses, Space marks rows for a bulk entry and F5
// hands them back, Esc leaves without a choice, a row of another warehouse
// is refused under the user's rule.

#include "StockFirm.h"

#include "core/Session.h"
#include "stock/forms/TF_Stok_Arama.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace darvo::test {
namespace {

using stock::TF_Stok_Arama;

class StockPickerForm : public StockFirm {
protected:
    void SetUp() override
    {
        StockFirm::SetUp();
        addDepo(1, QStringLiteral("ŞUBE"));
        for (const char* c : {"K100", "K200", "K300"})
            addStock(QString::fromLatin1(c));
        move(QStringLiteral("K300"), 1, "5", 1);
        Session::instance().AktifKullanici = QStringLiteral("AHMET");
        exec(QStringLiteral("INSERT INTO USERS (USERNAME, DEPO, DIGER_DEPOLAR_ISLEM, STOKARAMA) VALUES ('AHMET', 0, ?, 1)"),
             {rule});
    }
    void TearDown() override
    {
        Session::instance().AktifKullanici.clear();
        StockFirm::TearDown();
    }
    int rule = 0;
};

TEST_F(StockPickerForm, TypingNarrowsAndEnterChooses)
{
    TF_Stok_Arama f(m_db, QString());
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(f.focusWidget(), f.Ad) << "the user's STOKARAMA 1 starts in the name field";
    // The user's own warehouse 0 is preset: K300's row in warehouse 1 is not listed.
    EXPECT_EQ(f.Liste->model()->rowCount(), 3);
    f.Depo->setFocus();
    QTest::keyClick(f.Depo, Qt::Key_Return); // the warehouse box goes to the list too
    EXPECT_EQ(f.focusWidget(), f.Liste);
    f.Ad->setFocus();
    QTest::keyClicks(f.Ad, "stok k2");
    ASSERT_EQ(f.Liste->model()->rowCount(), 1);
    QTest::keyClick(f.Ad, Qt::Key_Return); // a filled field goes to the list
    EXPECT_EQ(f.focusWidget(), f.Liste);
    QTest::keyClick(f.Liste, Qt::Key_Return);
    ASSERT_TRUE(f.secim().has_value());
    EXPECT_FALSE(f.secim()->coklu);
    EXPECT_EQ(f.secim()->ilk().STOKKODU, QStringLiteral("K200"));
}

// Nothing typed: Down goes from the search field into the list and Up on
// its first row back; Enter in the empty field lists and a second Enter
// chooses the first row.
TEST_F(StockPickerForm, DownAndEnterReachTheListWithoutTyping)
{
    TF_Stok_Arama f(m_db, QString());
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    ASSERT_EQ(f.focusWidget(), f.Ad);
    QTest::keyClick(f.Ad, Qt::Key_Down);
    EXPECT_EQ(f.focusWidget(), f.Liste);
    QTest::keyClick(f.Liste, Qt::Key_Down);
    EXPECT_EQ(f.Liste->currentIndex().row(), 1) << "Down in the list moves along its rows";
    QTest::keyClick(f.Liste, Qt::Key_Up);
    EXPECT_EQ(f.focusWidget(), f.Liste);
    QTest::keyClick(f.Liste, Qt::Key_Up);
    EXPECT_EQ(f.focusWidget(), f.Ad) << "Up on the first row goes back to the field";
    QTest::keyClick(f.Ad, Qt::Key_Return);
    EXPECT_EQ(f.focusWidget(), f.Liste);
    QTest::keyClick(f.Liste, Qt::Key_Return);
    ASSERT_TRUE(f.secim().has_value());
    EXPECT_EQ(f.secim()->ilk().STOKKODU, QStringLiteral("K100"));
}

TEST_F(StockPickerForm, SpaceMarksAndF5HandsTheMarkedRowsBack)
{
    TF_Stok_Arama f(m_db, QString());
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.Liste->setFocus();
    QTest::keyClick(f.Liste, Qt::Key_Space);                   // K100
    QTest::keyClick(f.Liste, Qt::Key_Down);
    QTest::keyClick(f.Liste, Qt::Key_Down);
    QTest::keyClick(f.Liste, Qt::Key_Space);                   // K300
    QTest::keyClick(f.Liste, Qt::Key_Up);
    QTest::keyClick(f.Liste, Qt::Key_Space);                   // K200
    EXPECT_EQ(f.SKSayisi->text(), QStringLiteral("Seçilen Kayıt Sayısı : 3"));
    saveShot(&f, QStringLiteral("TF_Stok_Arama_marked.png"));
    QTest::keyClick(f.Liste, Qt::Key_F5);
    ASSERT_TRUE(f.secim().has_value());
    EXPECT_TRUE(f.secim()->coklu);
    EXPECT_EQ(f.secim()->kod(), QStringLiteral("ÇOKLU STOK"));
    // In the order they were marked, not the list's.
    ASSERT_EQ(f.secim()->satirlar.size(), 3u);
    EXPECT_EQ(f.secim()->satirlar[0].STOKKODU, QStringLiteral("K100"));
    EXPECT_EQ(f.secim()->satirlar[1].STOKKODU, QStringLiteral("K300"));
    EXPECT_EQ(f.secim()->satirlar[2].STOKKODU, QStringLiteral("K200"));
}

TEST_F(StockPickerForm, EscLeavesWithoutAChoice)
{
    TF_Stok_Arama f(m_db, QString());
    f.show();
    QTest::keyClick(f.Ad, Qt::Key_Escape);
    EXPECT_FALSE(f.secim().has_value());
    EXPECT_EQ(f.result(), int(QDialog::Rejected));
}

class StockPickerOwnWarehouse : public StockPickerForm {
protected:
    void SetUp() override
    {
        rule = 1;
        StockPickerForm::SetUp();
    }
};

TEST_F(StockPickerOwnWarehouse, ARowOfAnotherWarehouseIsRefusedAndTheWindowStays)
{
    MessageRecorder messages;
    TF_Stok_Arama f(m_db, QStringLiteral("1"));
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    ASSERT_EQ(f.Liste->model()->rowCount(), 1);
    f.Liste->setFocus();
    QTest::keyClick(f.Liste, Qt::Key_Return);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].baslik, QStringLiteral("Yetki Aşımı"));
    EXPECT_FALSE(f.secim().has_value());
    EXPECT_TRUE(f.isVisible());
}

} // namespace
} // namespace darvo::test
