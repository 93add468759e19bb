// The recipe card as the program opens it from its menu item at laptop size:
// the list page first, a recipe opened from it onto the card page with its
// costs, its runs and work-order pages; closing a recipe without products is
// refused with its warning. Pictures of the four pages when asked for.

#include "app/TF_Main.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "production/forms/TF_Uretim_Recete_Karti.h"

#include "support/KeyboardUser.h"
#include "support/Shots.h"

#include <QApplication>
#include <QLabel>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

using namespace darvo;

namespace {

class RecipeCardForm : public darvo::test::ProgramAtLaptopSize {
protected:
    void SetUp() override
    {
        ProgramAtLaptopSize::SetUp();
        const char* komutlar[] = {
            "INSERT INTO STOK (STOKKODU, STOKAD, KDV, ALISFIYATI) VALUES ('UN', 'Un', 3, 12)",
            "INSERT INTO STOK (STOKKODU, STOKAD, KDV, ALISFIYATI) VALUES ('SEKER', 'Şeker', 3, 30)",
            "INSERT INTO STOK (STOKKODU, STOKAD, KDV) VALUES ('KEK', 'Kek', 4)",
            "INSERT INTO GIDER_BASLIK (GIDERKODU, GIDERAD) VALUES ('ISCILIK', 'İşçilik')",
            "INSERT INTO STOK_URETIM_GRUP (GRUP) VALUES ('Tatlı')",
            "INSERT INTO STOK_URETIM_RECETESI (RECETEKODU, RECETEADI, URETIM_GURUBU, ACIKLAMA) "
            "VALUES ('REC0001', 'Kek', 1, 'Sabah üretimi')",
            "INSERT INTO STOK_URETIM_RECETESI (RECETEKODU, RECETEADI, AKTIF) VALUES ('REC0002', 'Şekerli çörek', 0)",
            "INSERT INTO STOK_URETIM_RECETESI_STOK (LINEINDEX, STOKKODU, MIKTAR, DEPO, ACIKLAMA) "
            "VALUES (1, 'UN', 0.5, 0, 'elenmiş')",
            "INSERT INTO STOK_URETIM_RECETESI_STOK (LINEINDEX, STOKKODU, MIKTAR, DEPO) VALUES (1, 'SEKER', 0.2, 0)",
            "INSERT INTO STOK_URETIM_RECETESI_GIDER (LINEINDEX, GIDERKODU, TUTAR) VALUES (1, 'ISCILIK', 4)",
            "INSERT INTO STOK_URETIM_RECETESI_URUN (LINEINDEX, STOKKODU, MIKTAR, DEPO, MALIYET_ORANI) "
            "VALUES (1, 'KEK', 2, 0, 100)",
            "INSERT INTO STOK_URETIM_RECETESI_STOK (LINEINDEX, STOKKODU, MIKTAR, DEPO) VALUES (2, 'UN', 1, 0)",
            "INSERT INTO STOK_URETIM_EMRI_FISI (FISNOSOL, FISNOSAG, TARIH, URETIM_TARIHI) "
            "VALUES ('A', 1, CURRENT_TIMESTAMP, CURRENT_DATE)",
            "INSERT INTO STOK_URETIM_EMRI_FISI_HAREKET (LINEINDEXNO, RECETEKODU, MIKTAR, ACIKLAMA) "
            "VALUES (1, 'REC0001', 10, 'Bayram siparişi')",
        };
        for (const char* k : komutlar) {
            QSqlQuery q(Connection::main());
            EXPECT_TRUE(q.exec(QString::fromUtf8(k))) << k;
        }
    }
    static QStringList column(QTableView* grid, int col)
    {
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->model()->index(r, col).data().toString();
        return out;
    }
    TF_Uretim_Recete_Karti* open()
    {
        return dynamic_cast<TF_Uretim_Recete_Karti*>(
            darvo::test::openFromMenu(QStringLiteral("TF_Uretim_Recete_Karti")));
    }
    QWidget* mainWindow() const { return F_Main; }
};

TEST_F(RecipeCardForm, TheListOpensARecipeOntoItsCardWithItsCostsAndPages)
{
    TF_Uretim_Recete_Karti* f = open();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->PageControl1->currentIndex(), 3);
    auto* liste = f->findChild<QTableView*>();
    ASSERT_TRUE(liste);
    EXPECT_EQ(f->veri().liste().recordCount(), 2);
    darvo::test::saveShot(mainWindow(), QStringLiteral("recipe-3-list.png"));

    // The first row opened: the card page, basis set to last purchase.
    f->veri().liste().first();
    f->listedenAc();
    EXPECT_EQ(f->PageControl1->currentIndex(), 0);
    EXPECT_EQ(f->veri().receteKodu(), QStringLiteral("REC0001"));
    QSqlQuery q(Connection::main());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT MALIYETTURU FROM STOK_URETIM_RECETESI WHERE RECETEKODU = 'REC0001'")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
    // Last purchase: 0.5 x 12 + 0.2 x 30 = 12, with 4 of overheads 16.
    EXPECT_EQ(f->maliyetAlanlari().StokAlisMaliyeti, QStringLiteral("12.00"));
    EXPECT_EQ(f->maliyetAlanlari().SonAlisUretimBirimMaliyet, QStringLiteral("16.00"));
    EXPECT_EQ(f->veri().hammaddeler().recordCount(), 2);
    EXPECT_EQ(f->veri().urunler().recordCount(), 1);
    darvo::test::saveShot(mainWindow(), QStringLiteral("recipe-0-card.png"));
    f->DetayPageControl->setCurrentIndex(2);
    darvo::test::saveShot(mainWindow(), QStringLiteral("recipe-0-card-products.png"));
    f->DetayPageControl->setCurrentIndex(0);

    f->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(f->veri().hareketler().recordCount(), 0);
    QCoreApplication::processEvents();
    darvo::test::saveShot(mainWindow(), QStringLiteral("recipe-1-runs.png"));
    f->PageControl1->setCurrentIndex(2);
    EXPECT_EQ(f->veri().isEmirleri().recordCount(), 1);
    QCoreApplication::processEvents();
    darvo::test::saveShot(mainWindow(), QStringLiteral("recipe-2-work-orders.png"));
}

TEST_F(RecipeCardForm, ARecipeWithoutProductsIsNotLeft)
{
    TF_Uretim_Recete_Karti* f = open();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->veri().receteyeGit(QStringLiteral("REC0002")));
    EXPECT_FALSE(f->close());
    EXPECT_EQ(f->PageControl1->currentIndex(), 0);
    EXPECT_EQ(f->DetayPageControl->currentIndex(), 2);
    bool told = false;
    for (const auto& m : messages.shown)
        told = told || m.mesaj.contains(QStringLiteral("Reçeteye Ürün Tanımı yapılmamış"));
    EXPECT_TRUE(told);
    // Nothing was deleted: the form did not start that recipe.
    QSqlQuery q(Connection::main());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM STOK_URETIM_RECETESI")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
}

TEST_F(RecipeCardForm, AnEmptyRecipeBrowsedToIsNeverDeletedOnClosing)
{
    QSqlQuery q(Connection::main());
    ASSERT_TRUE(q.exec(
        QStringLiteral("INSERT INTO STOK_URETIM_RECETESI (RECETEKODU, RECETEADI) VALUES ('BOS01', 'Boş')")));
    TF_Uretim_Recete_Karti* f = open();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->veri().receteyeGit(QStringLiteral("BOS01")));
    EXPECT_TRUE(f->close());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM STOK_URETIM_RECETESI WHERE RECETEKODU = 'BOS01'")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

} // namespace
