// The invoice layout designer over a firm database: its menus offer the
// renderer's tables and columns in order, placed items stand on their
// cells, and a saved layout loads into another designer the same.

#include "support/FirmTest.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include "core/Rights.h"
#include "db/Connection.h"
#include "invoices/FaturaDokumAyarlari.h"
#include "invoices/forms/TF_Fatura_Dokum.h"
#include "report/PrintKinds.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>

namespace darvo::test {
namespace {

using report::MvrBant;

// Each test starts from the tables faturaBaslikTablolari and faturaDetayTablolari give for m_db,
// or from the default layout, and checks the result twice: in the layout object behind tasarim()
// and in the QLineEdit children of each band's grid. Layout files go to a QTemporaryDir, so a run
// leaves none behind. Tests that save or load first install a rights check that grants everything
// and a MessageRecorder, and clear the check at the end.
class InvoiceLayoutDesignerTest : public FirmTest {};

TEST_F(InvoiceLayoutDesignerTest, MenusOfferTheRenderersColumnsInOrder)
{
    const auto baslik = invoices::faturaBaslikTablolari(m_db);
    // A fatal check, because the lines below index up to entry 3.
    ASSERT_EQ(baslik.size(), 4);
    EXPECT_EQ(baslik[0].baslik, QStringLiteral("Başlık Bilgisi Ekle "));
    EXPECT_EQ(baslik[0].tablo, QStringLiteral("Fatura"));
    // First name, last name and count pin the ends and the length of the list; the columns in
    // between are not compared.
    EXPECT_EQ(baslik[0].kolonlar.first(), QStringLiteral("FATNO"));
    EXPECT_EQ(baslik[0].kolonlar.last(), QStringLiteral("DOVIZ_KUR_3"));
    EXPECT_EQ(baslik[0].kolonlar.size(), 46);
    // This entry has no table behind it, which is why the next test places it with an empty column
    // name.
    EXPECT_TRUE(baslik[3].tablo.isEmpty()); // "Mesaj "
    const auto detay = invoices::faturaDetayTablolari(m_db);
    ASSERT_EQ(detay.size(), 4);
    EXPECT_EQ(detay[1].kolonlar, (QStringList{QStringLiteral("STOKAD"), QStringLiteral("STOKKODU"),
                                               QStringLiteral("BARKODNO"), QStringLiteral("ACIKLAMA")}));
    EXPECT_EQ(detay[2].kolonlar, QStringList{QStringLiteral("BIRIMADI")});
}

TEST_F(InvoiceLayoutDesignerTest, PlacedItemsStandOnTheirCellsAndComeBackFromTheirFile)
{
    MessageRecorder messages;
    QTemporaryDir dir;
    setRightsCheck([](const QString&, QChar) { return true; });
    const auto tablolar = invoices::faturaBaslikTablolari(m_db);
    const auto detay = invoices::faturaDetayTablolari(m_db);
    {
        // The first designer lives only in this block, so what the second one shows can come only
        // from the saved file.
        TF_Fatura_Dokum form(m_db);
        form.setKlasor(dir.path());
        form.resize(1366, 768);
        form.show();
        // Row comes before column here, while QPoint takes x first: row 2, column 100 is expected
        // at x = 100 * Hucre, y = 2 * Satir.
        form.yerlestir(MvrBant::Baslik, tablolar[0], QStringLiteral("FATNO"), 2, 100);
        form.yerlestir(MvrBant::Baslik, tablolar[1], QStringLiteral("FIRMAUNVANI1"), 4, 3);
        form.yerlestir(MvrBant::Detay, detay[1], QStringLiteral("STOKAD"), 0, 10);
        form.yerlestir(MvrBant::Alt, tablolar[3], {}, 1, 60);
        QApplication::processEvents();
        // Every item on its cell.
        const QList<QLineEdit*> ogeler = form.izgara(MvrBant::Baslik)->findChildren<QLineEdit*>();
        // Four items are placed, but only two go to the Baslik band; each grid holds just its own
        // edits.
        ASSERT_EQ(ogeler.size(), 2);
        EXPECT_EQ(ogeler[0]->pos(), QPoint(100 * MvrBantIzgarasi::Hucre, 2 * MvrBantIzgarasi::Satir));
        EXPECT_EQ(ogeler[0]->text(), QStringLiteral("FATNO"));
        saveShot(&form, QStringLiteral("fatura_dokum_ayarlari.png"));
        form.dosyaAdi()->setText(QStringLiteral("Fatura"));
        // Saved as "Fatura" and loaded below as "Fatura.Mvr", so this also covers the extension
        // being added on save.
        EXPECT_TRUE(form.tasarim().kaydet(form.dosyaAdi()->text(), dir.path()));
    }
    TF_Fatura_Dokum ikinci(m_db);
    ikinci.setKlasor(dir.path());
    ASSERT_TRUE(ikinci.tasarim().yukle(QStringLiteral("Fatura.Mvr"), dir.path()));
    // The load went through the layout object, not the form, so the grids are refreshed before
    // their edits are counted.
    ikinci.yenile();
    ASSERT_EQ(ikinci.tasarim().ogeler().size(), 4u);
    // Index 1 is the second item placed, so the order of placing must survive the file too.
    EXPECT_EQ(ikinci.tasarim().ogeler()[1].tablo(), QStringLiteral("Cari_Baslik"));
    EXPECT_EQ(ikinci.izgara(MvrBant::Detay)->findChildren<QLineEdit*>().size(), 1);
    // Only the two questions were asked; nothing went wrong.
    QStringList metinler;
    for (const auto& m : messages.shown)
        metinler << m.mesaj;
    EXPECT_EQ(metinler, (QStringList{QStringLiteral("Dosya Kaydedilecek Devam Edilsinmi?"),
                                     QStringLiteral("Dosya Yüklenecek Devam Edilsinmi?")}));
    setRightsCheck({});
}

// The designer is one page; "Seçim :" shows the focused item's position
// and is emptied when the focus goes anywhere else.
TEST_F(InvoiceLayoutDesignerTest, TheSelectionBoxFollowsTheFocus)
{
    const auto tablolar = invoices::faturaBaslikTablolari(m_db);
    TF_Fatura_Dokum form(m_db);
    form.resize(1366, 768);
    form.show();
    // Qt reports a focus widget only for the active window, so the form is activated before any
    // focus check.
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
    auto* sayfalar = form.findChild<QTabWidget*>();
    ASSERT_NE(sayfalar, nullptr);
    ASSERT_EQ(sayfalar->count(), 1);
    EXPECT_EQ(sayfalar->tabText(0), QStringLiteral("MS Dos Döküm Ayarı"));

    form.yerlestir(MvrBant::Baslik, tablolar[0], QStringLiteral("FATNO"), 2, 100);
    // Row 1 and column 5 return in the box as Satir [1] and Sutun [5]; the length 10 is not passed
    // in, so it is what a new item gets.
    form.yerlestir(MvrBant::Alt, tablolar[0], QStringLiteral("GENELTOPLAM"), 1, 5);
    QApplication::processEvents();
    // The item placed last has the focus and shows itself.
    EXPECT_EQ(form.secimKutusu()->text(), QStringLiteral("Satir [1] - Sutun [5] - Uzunluk[10]"));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), QStringLiteral("GENELTOPLAM"));

    form.dosyaAdi()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(form.secimKutusu()->text(), QString()) << "the file name box is no item";

    // FATNO is the only edit on this band, since GENELTOPLAM went to Alt, so the first child found
    // is the right one.
    QLineEdit* fatno = form.izgara(MvrBant::Baslik)->findChild<QLineEdit*>();
    ASSERT_NE(fatno, nullptr);
    fatno->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(form.secimKutusu()->text(), QStringLiteral("Satir [2] - Sutun [100] - Uzunluk[10]"));
    form.izgara(MvrBant::Detay)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(form.secimKutusu()->text(), QString()) << "an empty grid is no item";
}

// The default layout the print writes on first use opens in the designer
// with every item on its band.
TEST_F(InvoiceLayoutDesignerTest, TheDefaultLayoutOpensInTheDesigner)
{
    MessageRecorder messages;
    QTemporaryDir dir;
    setRightsCheck([](const QString&, QChar) { return true; });
    // Written into the folder given to setKlasor below, so the bare file name is enough to load
    // it.
    ASSERT_TRUE(report::PrintKinds::ensureDefaultTemplate(1, dir.filePath(QStringLiteral("Fatura.Mvr"))));
    TF_Fatura_Dokum form(m_db);
    form.setKlasor(dir.path());
    form.resize(1366, 768);
    form.show();
    form.dosyaAdi()->setText(QStringLiteral("Fatura.Mvr"));
    form.yukle();
    QApplication::processEvents();
    // The same layout built in memory; comparing the whole item list shows that nothing is lost or
    // reordered through the file.
    const report::MvrDuzeni varsayilan = report::PrintKinds::defaultTextLayout(1);
    EXPECT_EQ(form.tasarim().ogeler(), varsayilan.ogeler);
    int detay = 0;
    // Each comparison adds 0 or 1, so the expected count follows the default layout instead of
    // being fixed here.
    for (const auto& o : varsayilan.ogeler)
        detay += o.bant == MvrBant::Detay;
    EXPECT_EQ(form.izgara(MvrBant::Detay)->findChildren<QLineEdit*>().size(), detay);
    saveShot(&form, QStringLiteral("fatura_dokum_varsayilan.png"));
    setRightsCheck({});
}

} // namespace
} // namespace darvo::test
