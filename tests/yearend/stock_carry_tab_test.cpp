// The "Stok Devir" tab: its controls give the step its options, "&Listele"
// shows the old year's listed stocks with totals from their movements, and
// in an existing new year "Sadece Stok Miktarı Aktar" re-carries the
// openings and shows the new year again.

#include "IkiYilTest.h"

#include "support/Shots.h"
#include "yearend/forms/StokDevirSekmesi.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace darvo::test {
namespace {

using namespace yearend;


// Drives the tab through its own widgets and compares what it shows with both year databases.
// SetUp gives the old year three stocks: A1 with 1,234.5, B1 with -2 and C1 with no movement. Each
// test then builds a DenemeOrtami through ortam and hands it to the tab, which lists from the old
// year or runs a carry through calistir. The environment is declared before the tab in every test,
// so it is destroyed after it.
class StokDevirSekmesiTest : public IkiYilTest {
protected:
    void SetUp() override
    {
        IkiYilTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the inserts would run on a set-up that had failed.
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("INSERT INTO STOK_DEPO (DEPONO, DEPOADI) VALUES (1, 'ŞUBE')"));
        exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, KDV, ALISFIYATI) VALUES ('A1', 'Çay', 1, 10)"));
        exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, KDV, ALISFIYATI) VALUES ('B1', 'Şeker', 1, 10)"));
        exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, KDV, ALISFIYATI) VALUES ('C1', 'Boş', 1, 10)"));
        hareket(1, 1, QStringLiteral("A1"), 1, QStringLiteral("1234.5"));
        hareket(2, 1, QStringLiteral("B1"), 0, QStringLiteral("3"));
        hareket(3, 2, QStringLiteral("B1"), 0, QStringLiteral("5"));
        // The average costs differ from the purchase price of 10, so the inventory value shows
        // which of them was used: at 10 it would be 12,325 instead of 2,455.
        exec(QStringLiteral("UPDATE STOK SET MALIYETORT = 2 WHERE STOKKODU = 'A1'"));
        exec(QStringLiteral("UPDATE STOK SET MALIYETORT = 7 WHERE STOKKODU = 'B1'"));
    }
    // tipi 1 brings goods in and 2 takes them out, so B1's 3 in and 5 out leave -2. Each call in a
    // test uses a satir of its own.
    void hareket(int satir, int tipi, const QString& kod, int depo, const QString& miktar)
    {
        exec(QStringLiteral("EXECUTE PROCEDURE STOK_HAREKET_YAZ (2, ?, ?, ?, 'F1', '2026-05-01', NULL, ?, NULL, "
                            "NULL, ?, 10)"),
             {satir, tipi, kod, depo, miktar});
    }
    // vardi says whether the new year existed before the window opened; the tab offers the
    // re-carry only when it is true.
    std::unique_ptr<DenemeOrtami> ortam(bool vardi)
    {
        return std::make_unique<DenemeOrtami>(
            m_eski, m_yeni, [this](const std::function<void(const DevirBaglami&)>& is) { return calistir(is); },
            vardi);
    }
    // Reads one column from top to bottom as shown, so the tests check order and number format
    // too. Every cell of the column must hold an item, since item() gives null for an empty one.
    static QStringList sutun(const QTableWidget* t, int c)
    {
        QStringList out;
        for (int r = 0; r < t->rowCount(); ++r)
            out << t->item(r, c)->text();
        return out;
    }
};

TEST_F(StokDevirSekmesiTest, ControlsGiveTheStepItsOptions)
{
    auto o = ortam(false);
    StokDevirSekmesi tab(*o);
    EXPECT_EQ(tab.baslik(), QStringLiteral("Stok Devir"));
    // The tab is never shown here, so isVisible() would be false for any button; isVisibleTo asks
    // whether it would appear along with the tab.
    EXPECT_FALSE(tab.yenidenDugmesi()->isVisibleTo(&tab)) << "a fresh new year has no re-carry";

    // Defaults: average cost, negatives reset, every warehouse.
    StokDevirSecenekleri s = tab.secenekler();
    EXPECT_EQ(s.maliyet, DevirMaliyeti::Ortalama);
    EXPECT_TRUE(s.eksileriSifirla);
    EXPECT_FALSE(s.stokMiktarsiz || s.stoktaOlanlar || s.hareketGorenler || s.yalnizMiktar);
    EXPECT_FALSE(s.depo.has_value());
    EXPECT_EQ(tab.depo()->currentText(), QStringLiteral("<Hepsi>"));

    tab.maliyetDugmesi(DevirMaliyeti::Lifo)->setChecked(true);
    tab.s3()->setChecked(true);
    tab.s2()->setChecked(true);
    tab.s1()->setChecked(true);
    tab.s4()->setChecked(true);
    // Chosen by name, while the option checked below is the warehouse's number, 1, and not its
    // place in the box. A name not found gives index -1, which selects nothing.
    tab.depo()->setCurrentIndex(tab.depo()->findText(QStringLiteral("ŞUBE")));
    s = tab.secenekler();
    EXPECT_EQ(s.maliyet, DevirMaliyeti::Lifo);
    EXPECT_TRUE(s.stokMiktarsiz && s.stoktaOlanlar && s.hareketGorenler && s.yalnizMiktar);
    EXPECT_EQ(s.depo, std::optional<int>(1));
    EXPECT_FALSE(tab.s5()->isEnabled()) << "without quantities there is nothing negative to reset";

    const std::unique_ptr<DevirAdimi> adim = tab.adim();
    // The tab hands out the step as its base type; the cast proves that it is the stock carry and
    // gives access to the options it was built with.
    const auto* stok = dynamic_cast<const StokDevri*>(adim.get());
    ASSERT_NE(stok, nullptr);
    EXPECT_EQ(stok->secenekler().maliyet, DevirMaliyeti::Lifo);
}

TEST_F(StokDevirSekmesiTest, ListShowsTheOldYearsStocksWithQuantitiesFromMovements)
{
    auto o = ortam(false);
    StokDevirSekmesi tab(*o);
    tab.resize(1366, 700);
    tab.listeleDugmesi()->click();
    EXPECT_EQ(sutun(tab.liste(), 0), (QStringList{"A1", "B1", "C1"}));
    EXPECT_EQ(sutun(tab.liste(), 2), (QStringList{"1,234.5", "-2", "0"}));
    EXPECT_EQ(tab.bStokSayisi()->text(), QStringLiteral("Bulunan Stok Sayısı : 3"));
    // The negative stock lowers the total: 1,234.5 - 2 + 0 = 1,232.5.
    EXPECT_EQ(tab.bToplamAdet()->text(), QStringLiteral("Bulunan Stok Adet : 1,232.5"));
    // 1,234.5 x 2 - 2 x 7
    EXPECT_EQ(tab.bEnvanterDegeri()->text(), QStringLiteral("OrtMaliyet Envanter Değeri :2,455.00"));

    tab.s2()->setChecked(true); // in stock by the movements: A1 only
    tab.listeleDugmesi()->click();
    EXPECT_EQ(sutun(tab.liste(), 0), (QStringList{"A1"}));
    saveShot(&tab, QStringLiteral("stok-devir-sekmesi.png"));
}

TEST_F(StokDevirSekmesiTest, ReCarryButtonRunsTheQuantityOnlyCarryAndShowsTheNewYear)
{
    {
        // Default options, so negatives are reset: B1's -2 arrives in the new year as 0.
        StokDevri ilk;
        kurulumlaTasi(ilk);
    }
    // The old year gets 10 more of A1 after the first carry.
    hareket(4, 1, QStringLiteral("A1"), 1, QStringLiteral("10"));
    auto o = ortam(true);
    StokDevirSekmesi tab(*o);
    EXPECT_TRUE(tab.yenidenDugmesi()->isVisibleTo(&tab));
    // Filled before any click, from the new year as the first carry left it; the 10 added to the
    // old year since then do not show yet.
    EXPECT_EQ(sutun(tab.yeniStoklar(), 2), (QStringList{"1,234.5", "0", "0"}));

    tab.yenidenDugmesi()->click();
    EXPECT_EQ(o->basliklar, QStringList{QStringLiteral("Sadece Stok Miktarı Aktar")});
    EXPECT_TRUE(o->rapor.hepsiTamam());
    EXPECT_EQ(o->degisti, 1);
    // 1,234.5 + 10 = 1,244.5 for A1; B1 is still negative in the old year and stays at 0.
    EXPECT_EQ(sutun(tab.yeniStoklar(), 2), (QStringList{"1,244.5", "0", "0"}));
    // Stocks with quantity 0 are counted as well, hence 3 although only A1 has any.
    EXPECT_EQ(tab.aStokSayisi()->text(), QStringLiteral("Aktarılan Stok : 3"));
    EXPECT_EQ(tab.aToplamAdet()->text(), QStringLiteral("Aktarılan Stok Adet :1,244.5"));
    EXPECT_EQ(tab.durum()->text(), QStringLiteral("Stok Aktarım Tamamlandı"));
    // The opening is replaced, not topped up: a second row of 10 would give the same total, and
    // only the row count tells the two apart.
    EXPECT_EQ(yeniRows(QStringLiteral("SELECT COUNT(*) FROM STOK_HAREKET WHERE STOKKODU = 'A1'")),
              std::vector<std::string>{"1"});
}

} // namespace
} // namespace darvo::test
