// The recipe picker: every recipe until the user searches, then code and
// name prefixes in the Turkish case rules with the status choice, typed text
// a bound value; "Tamam" hands back the code, "İptal"/Esc nothing. A picture
// of the picker at 1366x768.

#include "support/FirmTest.h"
#include "support/Shots.h"

#include "production/ReceteArama.h"
#include "production/forms/TF_Recete_Ara.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QImage>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace darvo::test {
namespace {

using production::ReceteArama;
using Durum = ReceteArama::Durum;

class RecipePickerTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        const struct {
            const char* kod;
            const char* ad;
            int aktif;
        } receteler[] = {
            {"REC01", "Çorba", 1},
            {"REC02", "çikolatalı Kek", 0},
            {"ic1", "İç Pilav", 1},
            {"IS1", "ıspanak", 1},
            {"XB", "Ayran", 0},
        };
        for (const auto& r : receteler)
            exec(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI (RECETEKODU, RECETEADI, AKTIF) VALUES (?, ?, ?)"),
                 {QString::fromUtf8(r.kod), QString::fromUtf8(r.ad), r.aktif});
    }
    static QStringList kodlar(const Dataset& ds)
    {
        QStringList out;
        const int k = ds.fieldIndex(QStringLiteral("RECETEKODU"));
        for (int r = 0; r < ds.recordCount(); ++r)
            out << ds.valueAt(r, k).toString().trimmed();
        return out;
    }
};

TEST_F(RecipePickerTest, OpensOnEveryRecipeThenFiltersByPrefixStatusAndTurkishCase)
{
    ReceteArama arama(m_db);
    // Passive ones too, before any search (in the code column's order).
    EXPECT_EQ(kodlar(arama.liste()), (QStringList{"IS1", "ic1", "REC01", "REC02", "XB"}));

    struct Case {
        const char* ne;
        const char* kod;
        const char* ad;
        Durum durum;
        QStringList beklenen;
    };
    const Case cases[] = {
        {"the status alone", "", "", Durum::Aktif, {"IS1", "ic1", "REC01"}},
        {"passive ones", "", "", Durum::Pasif, {"REC02", "XB"}},
        {"code prefix, any status", "rec", "", Durum::Hepsi, {"REC01", "REC02"}},
        {"code prefix with the status", "rec", "", Durum::Aktif, {"REC01"}},
        {"dotted i: 'ic' is İC, not IC", "ic", "", Durum::Hepsi, {"ic1"}},
        {"dotless ı: 'ıs' is IS", "ıs", "", Durum::Hepsi, {"IS1"}},
        {"name prefix ç meets Ç and ç", "", "ç", Durum::Hepsi, {"REC01", "REC02"}},
        {"name prefix i meets İç, not ıspanak", "", "i", Durum::Hepsi, {"ic1"}},
        {"the middle of a name is no prefix", "", "pilav", Durum::Hepsi, {}},
        {"code and name both", "rec", "çi", Durum::Hepsi, {"REC02"}},
        {"a quote is a value", "' OR '1'='1", "", Durum::Hepsi, {}},
    };
    for (const Case& c : cases) {
        arama.ara(QString::fromUtf8(c.kod), QString::fromUtf8(c.ad), c.durum);
        EXPECT_EQ(kodlar(arama.liste()), c.beklenen) << c.ne;
    }
    arama.ara(QString(), QStringLiteral("zzz"), Durum::Hepsi);
    EXPECT_EQ(arama.sec(), std::nullopt);
}

TEST_F(RecipePickerTest, TheWindowHandsBackTheCodeOrNothing)
{
    auto f = std::make_unique<TF_Recete_Ara>(m_db);
    f->resize(1366, 768);
    f->show();
    QApplication::setActiveWindow(f.get());
    QApplication::processEvents();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Recete Ara"));
    EXPECT_TRUE(f->ReceteAdi->hasFocus());
    EXPECT_EQ(f->Durum->checkedId(), int(Durum::Aktif));
    EXPECT_EQ(f->Liste->model()->rowCount(), 5);
    saveShot(f.get(), QStringLiteral("recete_ara.png"));

    // The first letter typed brings the preselected status in.
    f->ReceteAdi->setText(QStringLiteral("ç"));
    EXPECT_EQ(kodlar(f->arama().liste()), QStringList{"REC01"});
    f->Durum->button(int(Durum::Hepsi))->click();
    EXPECT_EQ(kodlar(f->arama().liste()), (QStringList{"REC01", "REC02"}));
    f->Liste->setCurrentIndex(f->Liste->model()->index(1, 0));
    f->Liste->setFocus();
    QTest::keyClick(f->Liste, Qt::Key_Return);
    EXPECT_EQ(f->secim(), std::optional<QString>(QStringLiteral("REC02")));
    EXPECT_FALSE(f->isVisible());

    // Esc after moving to a row still chooses nothing.
    auto g = std::make_unique<TF_Recete_Ara>(m_db);
    g->show();
    QApplication::processEvents();
    g->Liste->setCurrentIndex(g->Liste->model()->index(2, 0));
    QTest::keyClick(g->Liste, Qt::Key_Escape);
    EXPECT_EQ(g->secim(), std::nullopt);
    EXPECT_FALSE(g->isVisible());
}

// The current row is drawn in the chosen row's colour, the others on the
// lists' light ground, while the focus is still in the name box.
TEST_F(RecipePickerTest, TheCurrentRowStandsOutOfTheOthers)
{
    TF_Recete_Ara f(m_db);
    f.resize(800, 500);
    f.show();
    QApplication::setActiveWindow(&f);
    QApplication::processEvents();
    ASSERT_TRUE(f.ReceteAdi->hasFocus());
    f.Liste->setCurrentIndex(f.Liste->model()->index(1, 0));
    QApplication::processEvents();
    const QImage resim = f.Liste->viewport()->grab().toImage();
    // The description column is empty: a point near its right end shows
    // the row's ground.
    const int x = f.Liste->columnViewportPosition(2) + f.Liste->columnWidth(2) - 6;
    const auto zemin = [&](int row) {
        return QColor(resim.pixel(x, f.Liste->rowViewportPosition(row) + f.Liste->rowHeight(row) / 2));
    };
    EXPECT_EQ(zemin(1), PickerForm::chosenRowColour());
    EXPECT_EQ(zemin(0), PickerForm::plainRowColour());
    EXPECT_EQ(zemin(2), PickerForm::plainRowColour());
}

} // namespace
} // namespace darvo::test
