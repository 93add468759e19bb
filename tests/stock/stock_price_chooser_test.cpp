// The price chooser of a line: the page it opens on, a sales price, a
// special price (not a negative one), the dimension filter, dimension rows
// and Esc, which leaves the line's price alone.

#include "StockFirm.h"

#include "stock/forms/TF_Fiyat_Secim.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

namespace darvo::test {
namespace {

using stock::TF_Fiyat_Secim;

// Drives the price chooser window through its own widgets and slots and reads the outcome from
// secim(), which stays empty until a price is taken. The fixture stores two stocks alike in sales
// prices and colour; only CAM has rows in STOK_FIYAT, so the stock code passed to the window
// decides which page it opens on. Each test opens its own window on these rows, and the expected
// prices, costs and descriptions come from them.
class StockPriceChooser : public StockFirm {
protected:
    void SetUp() override
    {
        StockFirm::SetUp();
        addStock(QStringLiteral("DUZ"));
        addStock(QStringLiteral("CAM"));
        exec(QStringLiteral("UPDATE STOK SET SATISFIYATI1 = 10, SATISFIYATI2 = '1234.5', RENK = 'Mavi' "
                            "WHERE STOKKODU IN ('DUZ', 'CAM')"));
        // In the order X, Y, Z, FIYAT, MALIYET. The negative price is the only row with X 120, so
        // filtering on 120 isolates it.
        const char* const prices[][5] = {
            {"100", "200", "0", "50", "30"},
            {"100", "300", "5", "75", "40"},
            {"120", "200", "0", "-1", "0"},
        };
        for (const auto& p : prices)
            exec(QStringLiteral("INSERT INTO STOK_FIYAT (STOKKODU, X, Y, Z, FIYAT, MALIYET) VALUES ('CAM', ?, ?, ?, ?, ?)"),
                 {QString::fromLatin1(p[0]), QString::fromLatin1(p[1]), QString::fromLatin1(p[2]),
                  QString::fromLatin1(p[3]), QString::fromLatin1(p[4])});
    }
};

TEST_F(StockPriceChooser, ASalesPriceIsChosenFromTheFirstPage)
{
    TF_Fiyat_Secim f(m_db, QStringLiteral("DUZ"));
    f.show();
    EXPECT_EQ(f.Sayfalar->currentIndex(), 0) << "no special prices: the sales prices";
    // Row 1 holds SATISFIYATI2: the stored 1234.5 is shown grouped and with two decimals, while
    // the choice below is compared as a number.
    EXPECT_EQ(f.Sgr1->item(1, 1)->text(), QStringLiteral("1,234.50"));
    QTest::keyClick(f.Sgr1, Qt::Key_Down);
    QTest::keyClick(f.Sgr1, Qt::Key_Return);
    ASSERT_TRUE(f.secim().has_value());
    EXPECT_EQ(f.secim()->fiyat, Decimal::fromVariant(QStringLiteral("1234.5")));
    EXPECT_FALSE(f.secim()->cokluAktar());

    // A second window, because the first one already holds a choice.
    TF_Fiyat_Secim g(m_db, QStringLiteral("DUZ"));
    g.show();
    QTest::keyClick(g.Sgr1, Qt::Key_Escape);
    EXPECT_FALSE(g.secim().has_value()) << "Esc is no price, not a price of 0";
}

TEST_F(StockPriceChooser, SpecialPricesAreFilteredByNumbersAndANegativeOneIsNotTaken)
{
    TF_Fiyat_Secim f(m_db, QStringLiteral("CAM"));
    f.show();
    EXPECT_EQ(f.Sayfalar->currentIndex(), 1) << "special prices: opens on them";
    QTest::keyClicks(f.En, "100");
    EXPECT_EQ(f.OzelFiyatlar->model()->rowCount(), 2);
    saveShot(&f, QStringLiteral("TF_Fiyat_Secim.png"));
    QTest::keyClicks(f.Boy, "x");
    EXPECT_EQ(f.OzelFiyatlar->model()->rowCount(), 2) << "a letter is no dimension: the list stays";
    f.Boy->clear();
    f.En->setText(QStringLiteral("120"));
    ASSERT_EQ(f.OzelFiyatlar->model()->rowCount(), 1);
    // ozelFiyatSec() is called directly here, so the row it should try is made current first.
    f.OzelFiyatlar->setCurrentIndex(f.OzelFiyatlar->model()->index(0, 0));
    f.ozelFiyatSec();
    EXPECT_FALSE(f.secim().has_value()) << "a negative price cannot be chosen";

    // The refusal leaves the window usable: 100 and 300 together leave the one row priced 75 with
    // cost 40.
    f.En->setText(QStringLiteral("100"));
    f.Boy->setText(QStringLiteral("300"));
    ASSERT_EQ(f.OzelFiyatlar->model()->rowCount(), 1);
    f.OzelFiyatlar->setFocus();
    QTest::keyClick(f.OzelFiyatlar, Qt::Key_Return);
    ASSERT_TRUE(f.secim().has_value());
    EXPECT_EQ(f.secim()->fiyat, Decimal(75));
    EXPECT_EQ(f.secim()->aciklama, QStringLiteral("100 * 300 * 5 * Mavi"));
    EXPECT_EQ(f.secim()->maliyet, Decimal(40));
}

TEST_F(StockPriceChooser, DimensionRowsBecomeLinesAndAnEmptyHeightMeansZero)
{
    MessageRecorder messages;
    TF_Fiyat_Secim f(m_db, QStringLiteral("CAM"));
    f.show();
    f.En3->setText(QStringLiteral("100"));
    f.Boy3->setText(QStringLiteral("200"));
    f.Adet->setText(QStringLiteral("4"));
    f.ekle();
    ASSERT_EQ(f.Sgr2->rowCount(), 1);
    // The row shows the price of one piece, 50, not 200 for the 4 pieces. Yuk3 was left empty and
    // matched the row whose Z is 0.
    EXPECT_EQ(f.Sgr2->item(0, 5)->text(), QStringLiteral("50.00"));
    EXPECT_TRUE(f.En3->text().isEmpty());
    f.En3->setText(QStringLiteral("120"));
    f.Boy3->setText(QStringLiteral("200"));
    // 120 x 200 x 0 is in STOK_FIYAT, but at -1: a negative price counts as not found, so a
    // warning comes and no row is added.
    f.ekle();
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Warning), QStringList{QStringLiteral("Fiyat Bulunamadı")});
    EXPECT_EQ(f.Sgr2->rowCount(), 1);
    f.En3->setText(QStringLiteral("100"));
    f.Boy3->setText(QStringLiteral("300"));
    f.Yuk3->setText(QStringLiteral("5"));
    f.ekle();
    EXPECT_EQ(f.Sgr2->rowCount(), 2);
    // Removes the row added last; the 100 x 200 one is left for the transfer.
    f.BtnSil->click();
    EXPECT_EQ(f.Sgr2->rowCount(), 1);
    f.BtnAktar->click();
    ASSERT_TRUE(f.secim().has_value());
    ASSERT_TRUE(f.secim()->cokluAktar());
    // The empty height stays empty in the description, hence the two spaces, although the price
    // was looked up with 0.
    EXPECT_EQ(f.secim()->satirlar[0].aciklama(), QStringLiteral("100 * 200 *  * Mavi"));
    EXPECT_EQ(f.secim()->satirlar[0].adet, QStringLiteral("4"));
}

} // namespace
} // namespace darvo::test
