// Equivalents offered when a stock runs short: only those in stock, in the
// card's order; Enter chooses one with its price, Esc leaves none.

#include "StockFirm.h"

#include "stock/Muadil.h"
#include "stock/forms/TF_Stok_Muadil_Secim.h"

#include <QTableView>
#include <QTest>

namespace darvo::test {
namespace {

// ANA is the card running short, with M3, M1 and M2 as its equivalents. M1 gets no movement, so it
// is listed but has no stock.
class StockEquivalentTest : public StockFirm {
protected:
    void SetUp() override
    {
        StockFirm::SetUp();
        for (const char* c : {"ANA", "M1", "M2", "M3"})
            addStock(QString::fromLatin1(c));
        // M2 is the row the Enter test picks, so only this card gets a price that can be told from
        // the others.
        exec(QStringLiteral("UPDATE STOK SET SATISFIYATI1 = '1234.5' WHERE STOKKODU = 'M2'"));
        move(QStringLiteral("M2"), 1, "3");
        move(QStringLiteral("M3"), 1, "1");
        // SIRA runs with the loop: M3 is 1, M1 is 2, M2 is 3. This differs from the order of the
        // codes, so sorting by code would show.
        int sira = 1;
        for (const char* c : {"M3", "M1", "M2"})
            exec(QStringLiteral("INSERT INTO STOK_MUADIL (STOKKODU, MUADIL, SIRA) VALUES ('ANA', ?, ?)"),
                 {QString::fromLatin1(c), sira++});
    }
};

TEST_F(StockEquivalentTest, OnlyEquivalentsInStockAreOfferedInTheCardsOrder)
{
    EXPECT_TRUE(stock::stokMuadilVarmi(m_db, QStringLiteral("ANA")));
    // The relation goes one way: M1 stands in ANA's list but has no list of its own.
    EXPECT_FALSE(stock::stokMuadilVarmi(m_db, QStringLiteral("M1")));
    stock::MuadilListesi l(m_db, QStringLiteral("ANA"));
    std::vector<std::string> codes;
    for (l.liste().first(); !l.liste().eof(); l.liste().next())
        codes.push_back(l.liste().text(QStringLiteral("MUADIL")).toStdString());
    // M1 drops out at SIRA 2, and M3 stays before M2 although M2 has the lower code and the larger
    // stock.
    EXPECT_EQ(codes, (std::vector<std::string>{"M3", "M2"}));
}

TEST_F(StockEquivalentTest, EnterChoosesWithThePriceAndEscLeavesNone)
{
    stock::TF_Stok_Muadil_Secim f(m_db, QStringLiteral("ANA"), QStringLiteral("Stok ANA"));
    f.show();
    // Down leaves the first row, M3, for M2, so a form that took the first row regardless would
    // fail here.
    QTest::keyClick(f.Sgr1, Qt::Key_Down);
    QTest::keyClick(f.Sgr1, Qt::Key_Return);
    ASSERT_TRUE(f.secim().has_value());
    EXPECT_EQ(*f.secim(), (stock::MuadilSecimi{QStringLiteral("M2"), Decimal::fromVariant(QStringLiteral("1234.5"))}));

    stock::TF_Stok_Muadil_Secim g(m_db, QStringLiteral("ANA"), QStringLiteral("Stok ANA"));
    g.show();
    // A new form is needed, since f already holds a choice and could not show that Esc leaves
    // none.
    QTest::keyClick(g.Sgr1, Qt::Key_Escape);
    EXPECT_FALSE(g.secim().has_value());
    EXPECT_EQ(g.result(), int(QDialog::Rejected));
}

} // namespace
} // namespace darvo::test
