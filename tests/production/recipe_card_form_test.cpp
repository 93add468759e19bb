// The recipe card as the program opens it from its menu item at laptop size:
// the list page first, a recipe opened from it onto the card page with its
// costs, its runs and work-order pages; closing a recipe without products is
// refused with its warning. Pictures of the four pages when asked for.

#include "app/TF_Main.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "production/ReceteKarti.h"
#include "production/forms/TF_Uretim_Recete_Karti.h"
#include "report/PrintKinds.h"
#include "ui/TDBLabel.h"

#include "support/KeyboardUser.h"
#include "support/ReportText.h"
#include "support/Shots.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

using namespace darvo;

namespace {

// Runs the recipe card inside the whole program, on a seeded firm that holds one complete recipe,
// REC0001, and one inactive recipe, REC0002, that has a raw material but no product. The tests
// depend on exactly these rows: record counts, the next free code and the refusal to close all
// follow from them, so a row added here changes what several tests expect.
class RecipeCardForm : public darvo::test::ProgramAtLaptopSize {
protected:
    void SetUp() override
    {
        ProgramAtLaptopSize::SetUp();
        // Parents come before the rows that point at them. The recipes, the group and the work
        // order are inserted without their keys, while the detail rows name them as 1 and 2, so
        // the order of these inserts decides what belongs to what. Another recipe put ahead of
        // REC0001 would move its materials, overhead and product to the wrong recipe.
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
        // EXPECT rather than ASSERT: a failing statement is reported with its text and the
        // remaining ones still run, so one broken insert may bring further failures after it. The
        // texts hold Turkish letters, hence fromUtf8.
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
    // Goes through the menu item, as a user would. The cast gives null when the menu brought up no
    // form or a different one, so each test asserts the result before using it.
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
    // The pages are addressed by index throughout: 0 is the card, 1 the runs, 2 the work orders
    // and 3 the list. Reordering the tabs breaks these tests.
    EXPECT_EQ(f->PageControl1->currentIndex(), 3);
    auto* liste = f->findChild<QTableView*>();
    ASSERT_TRUE(liste);
    // Both recipes are counted, so the list as first opened does not leave out the inactive
    // REC0002.
    EXPECT_EQ(f->veri().liste().recordCount(), 2);
    darvo::test::saveShot(mainWindow(), QStringLiteral("recipe-3-list.png"));

    // The first row opened: the card page, basis set to last purchase.
    f->veri().liste().first();
    f->listedenAc();
    EXPECT_EQ(f->PageControl1->currentIndex(), 0);
    EXPECT_EQ(f->veri().receteKodu(), QStringLiteral("REC0001"));
    // Asks the table itself, not the form. The seed gave no MALIYETTURU, so finding 2 here shows
    // that opening the recipe from the list stored the basis and did not merely display it.
    QSqlQuery q(Connection::main());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT MALIYETTURU FROM STOK_URETIM_RECETESI WHERE RECETEKODU = 'REC0001'")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
    // Last purchase: 0.5 x 12 + 0.2 x 30 = 12, with 4 of overheads 16.
    EXPECT_EQ(f->maliyetAlanlari().StokAlisMaliyeti, QStringLiteral("12.00"));
    // The product row makes 2 of KEK, yet the figure expected is the full 12 + 4 = 16, not 8: it
    // is not divided by the product's quantity.
    EXPECT_EQ(f->maliyetAlanlari().SonAlisUretimBirimMaliyet, QStringLiteral("16.00"));
    EXPECT_EQ(f->veri().hammaddeler().recordCount(), 2);
    EXPECT_EQ(f->veri().urunler().recordCount(), 1);
    darvo::test::saveShot(mainWindow(), QStringLiteral("recipe-0-card.png"));
    f->DetayPageControl->setCurrentIndex(2);
    darvo::test::saveShot(mainWindow(), QStringLiteral("recipe-0-card-products.png"));
    // The product's cost share reads as a rate.
    auto* urunler = f->DetayPageControl->widget(2)->findChild<QTableView*>();
    ASSERT_TRUE(urunler);
    // The column is looked up by its heading, so columns may move without breaking the test. If
    // the heading is gone, oran stays -1 and the assertion after the loop stops the test before an
    // invalid index is read.
    int oran = -1;
    for (int c = 0; c < urunler->model()->columnCount(); ++c)
        if (urunler->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Maliyet Oran"))
            oran = c;
    ASSERT_GE(oran, 0);
    EXPECT_EQ(urunler->model()->index(0, oran).data().toString(), QStringLiteral("% 100"));
    f->DetayPageControl->setCurrentIndex(0);

    f->PageControl1->setCurrentIndex(1);
    // The seed has no production run, so this page is empty, while the work-order page below finds
    // the single order line for REC0001. Events are processed before each picture so that the page
    // just chosen is laid out and painted.
    EXPECT_EQ(f->veri().hareketler().recordCount(), 0);
    QCoreApplication::processEvents();
    darvo::test::saveShot(mainWindow(), QStringLiteral("recipe-1-runs.png"));
    f->PageControl1->setCurrentIndex(2);
    EXPECT_EQ(f->veri().isEmirleri().recordCount(), 1);
    QCoreApplication::processEvents();
    darvo::test::saveShot(mainWindow(), QStringLiteral("recipe-2-work-orders.png"));
}

// The three detail pages form a ring: from page 0 the key leads to 1, 2 and back to 0, and the
// reverse key leads from 0 to 2.
TEST_F(RecipeCardForm, CtrlTabTurnsTheDetailPagesFromTheKeyboard)
{
    TF_Uretim_Recete_Karti* f = open();
    ASSERT_NE(f, nullptr);
    f->veri().liste().first();
    f->listedenAc();
    // Keys are sent to QApplication::focusWidget(), which is null while the application has no
    // active window, so the window is made active before the grid takes the focus.
    QApplication::setActiveWindow(mainWindow());
    f->DetayPageControl->setCurrentIndex(0);
    QWidget* grid = f->DetayPageControl->currentWidget()->findChild<QTableView*>();
    ASSERT_TRUE(grid);
    grid->setFocus();
    // Every press goes to whatever holds the focus at that moment. The focus must therefore have
    // followed onto the new page, or the next press would start from a widget on a hidden page.
    for (const int beklenen : {1, 2, 0}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(f->DetayPageControl->currentIndex(), beklenen);
        EXPECT_TRUE(f->DetayPageControl->currentWidget()->isAncestorOf(QApplication::focusWidget()))
            << "the cursor stayed on the page left";
    }
    // Qt reports Tab with Shift held as Key_Backtab, so a handler that looks only for Key_Tab
    // would miss this press.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(f->DetayPageControl->currentIndex(), 2);
}

// REC0002 has one raw material and no product. Closing must return false and lead the user to the
// place of the omission: the card page, with the products page, index 2, in front.
TEST_F(RecipeCardForm, ARecipeWithoutProductsIsNotLeft)
{
    TF_Uretim_Recete_Karti* f = open();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->veri().receteyeGit(QStringLiteral("REC0002")));
    EXPECT_FALSE(f->close());
    EXPECT_EQ(f->PageControl1->currentIndex(), 0);
    EXPECT_EQ(f->DetayPageControl->currentIndex(), 2);
    // Looks through all the messages shown instead of only the last, so other messages before or
    // after the warning do not matter.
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

// The counterpart of the refusal above: BOS01 has no detail rows whatsoever, and the form closes
// without objection. Its row must survive, since the form only visited this recipe and did not
// create it.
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

// Follows one print callback through the pages: the list and the runs each add one report, the
// work orders add none, and the card goes to a setup dialog instead. The count of captured reports
// is thus checked after each step, and the steps depend on their order.
TEST_F(RecipeCardForm, F9PrintsWhatEachPageShowsFromTheStoredRows)
{
    // One run of REC0001: 4 units at a typed unit cost of 25.
    const char* komutlar[] = {
        "EXECUTE PROCEDURE STOK_HAREKET_YAZ (3, 1, 0, 'UN', 'DEVIR', CURRENT_DATE, NULL, 0, NULL, NULL, 100, 12)",
        "EXECUTE PROCEDURE STOK_HAREKET_YAZ (3, 2, 0, 'SEKER', 'DEVIR', CURRENT_DATE, NULL, 0, NULL, NULL, 100, 30)",
        "INSERT INTO STOK_URETIM_FISI (INDEXNO, FISNOSOL, FISNOSAG, TARIH) VALUES (7, 'U', 7, CURRENT_TIMESTAMP)",
        "INSERT INTO STOK_URETIM_FISI_HAREKET (LINEINDEXNO, RECETEKODU, MIKTAR, BIRIM_FIYATI, ACIKLAMA) "
        "VALUES (7, 'REC0001', 4, 25, 'Sipariş')",
    };
    // The opening stock has to precede the run, which consumes it: 4 units take 4 x 0.5 = 2 of UN
    // and 4 x 0.2 = 0.8 of SEKER from the 100 of each. The slip is given key 7 explicitly so that
    // its line can name it.
    for (const char* k : komutlar) {
        QSqlQuery q(Connection::main());
        ASSERT_TRUE(q.exec(QString::fromUtf8(k))) << k << q.lastError().text().toStdString();
    }
    TF_Uretim_Recete_Karti* f = open();
    ASSERT_NE(f, nullptr);
    std::vector<QString> basilan;
    // Takes the place of the printer: each report is turned into text and kept, so its size tells
    // how many reports were printed and its entries what they said.
    f->yazdirici = [&](const report::Report& r) { basilan.push_back(darvo::test::raporMetni(r)); };
    // An ASSERT inside a lambda leaves only the lambda, not the test. When a button is missing,
    // hidden or differently labelled nothing is clicked, and the checks after the call fail in
    // turn.
    const auto yazdir = [f](const char* dugme) {
        auto* b = f->findChild<QPushButton*>(QString::fromLatin1(dugme));
        ASSERT_TRUE(b && b->isVisibleTo(f) && b->text() == QStringLiteral("Yazdır (F9)")) << dugme;
        b->click();
    };

    // The list page: the recipes the list shows.
    production::ReceteListeFiltresi pasif;
    // The list is reopened with inactive recipes only, leaving REC0002. The report must then count
    // 1 and omit REC0001, which proves that it prints the list as filtered and not the whole
    // table.
    pasif.durum = production::ReceteListeFiltresi::Durum::Pasif;
    production::receteListesiniAc(f->veri().liste(), pasif);
    yazdir("ListeYazdir");
    ASSERT_EQ(basilan.size(), 1u);
    for (const char* beklenen : {"REÇETE LİSTE DÖKÜM", "REC0002", "Şekerli çörek", "Listelenen Kayıt Sayısı : 1"})
        EXPECT_TRUE(basilan[0].contains(QString::fromUtf8(beklenen))) << beklenen << "\n" << basilan[0].toStdString();
    EXPECT_FALSE(basilan[0].contains(QStringLiteral("REC0001")));

    // The movements page: the recipe's runs, by the key as a user presses it.
    ASSERT_TRUE(f->veri().receteyeGit(QStringLiteral("REC0001")));
    f->PageControl1->setCurrentIndex(1);
    f->PageControl1->setFocus();
    darvo::test::keyToFocus(mainWindow(), Qt::Key_F9);
    ASSERT_EQ(basilan.size(), 2u);
    // The amount comes from the typed unit cost: 4 x 25 = 100.00, both on the run's row and in the
    // total.
    for (const char* beklenen : {"ÜRETİM REÇETESİ HAREKET DÖKÜM", "REC0001", "Kek", "U7", "Sipariş", "100.00",
                                 "Elle Fiyat Girişi", "Listelenen Ürün Miktarı : 4", "Listelenen Üretim Tutarı : 100"})
        EXPECT_TRUE(basilan[1].contains(QString::fromUtf8(beklenen))) << beklenen << "\n" << basilan[1].toStdString();

    EXPECT_TRUE(f->nav()->isButtonVisible(TDBLabel::Yazdir));

    // The work-order page prints nothing, and its bar offers no print.
    f->PageControl1->setCurrentIndex(2);
    f->PageControl1->setFocus();
    darvo::test::keyToFocus(mainWindow(), Qt::Key_F9);
    EXPECT_EQ(basilan.size(), 2u);
    EXPECT_FALSE(f->nav()->isButtonVisible(TDBLabel::Yazdir));

    // The card page: the recipe through the print setup of its kind, whose
    // designer is handed the current recipe's stored rows.
    f->PageControl1->setCurrentIndex(0);
    EXPECT_TRUE(f->nav()->isButtonVisible(TDBLabel::Yazdir));
    QString kurulum;
    report::Bindings veri;
    // Must be queued before the click, because the modal dialog holds the click until it closes.
    // The timer fires in the dialog's own event loop, notes its name, fetches the preview data
    // while it is open, and closes it so that the test goes on. If no dialog appears, kurulum
    // stays empty and the comparison fails.
    QTimer::singleShot(0, [&] {
        if (QWidget* d = QApplication::activeModalWidget()) {
            kurulum = d->objectName();
            if (const report::PreviewData onizleme = report::PrintKinds::preview(18))
                veri = onizleme();
            d->close();
        }
    });
    yazdir("ReceteYazdir");
    EXPECT_EQ(kurulum, QStringLiteral("F_Dos_Yazdir"));
    // An unknown table name yields a null source, for which the loop does not run; the list comes
    // back empty and the comparison fails without a crash. Values are trimmed so that padding in
    // the database does not matter.
    const auto alan = [&](const char* tablo, const char* ad) {
        QStringList out;
        const report::SourcePtr src = veri.value(QString::fromLatin1(tablo));
        for (int r = 0; src && r < src->rowCount(); ++r)
            out << src->value(r, QString::fromLatin1(ad)).toString().trimmed();
        return out;
    };
    EXPECT_EQ(alan("frxRecete", "RECETEKODU"), QStringList{QStringLiteral("REC0001")});
    // The comparison is ordered: the materials must come in the order they were entered, UN before
    // SEKER.
    EXPECT_EQ(alan("frxStok", "STOKKODU"), (QStringList{QStringLiteral("UN"), QStringLiteral("SEKER")}));
    EXPECT_EQ(alan("frxGider", "GIDERKODU"), QStringList{QStringLiteral("ISCILIK")});
    EXPECT_EQ(alan("frxUrun", "STOKKODU"), QStringList{QStringLiteral("KEK")});
    // Still 2: the setup dialog was closed without printing, so the card sent nothing to the
    // callback.
    EXPECT_EQ(basilan.size(), 2u);
}

// However a recipe is begun, its code is asked at once: the bar's Ctrl+Ins
// from the list page as F2 on the card.
TEST_F(RecipeCardForm, ANewRecipeFromTheBarAsksItsCodeAtOnce)
{
    // The answers are queued before the key is pressed, since the prompt comes up while the key is
    // being handled and takes its answer from the queue.
    darvo::test::KeyboardUser user(mainWindow());
    TF_Uretim_Recete_Karti* f = open();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->PageControl1->currentIndex(), 3);
    user.answers << QString(); // "REC" as offered
    f->PageControl1->setFocus();
    user.key(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(f->PageControl1->currentIndex(), 0);
    // The new recipe must still be an unsaved insert after the prompt, now carrying a code. The
    // offered prefix REC is completed to REC0003, the number after the two seeded recipes.
    ASSERT_EQ(f->veri().recete().state(), Dataset::State::Insert);
    EXPECT_EQ(f->veri().receteKodu(), QStringLiteral("REC0003"));
    EXPECT_TRUE(user.answers.isEmpty()) << "no code prompt came up";
    EXPECT_TRUE(user.stuck.isEmpty()) << user.stuck.join(QLatin1Char(',')).toStdString();
}

// "Detay Ekle" chooses the stock first; the cursor then waits in the new
// raw material's description.
TEST_F(RecipeCardForm, ARawMaterialAddedFromThePickerWaitsForItsDescription)
{
    darvo::test::KeyboardUser user(mainWindow());
    TF_Uretim_Recete_Karti* f = open();
    ASSERT_NE(f, nullptr);
    // The last row of the list is REC0002; the assertion on its code guards this, so a change in
    // the list's order shows up here and not in the checks that follow.
    f->veri().liste().last();
    f->listedenAc();
    ASSERT_EQ(f->veri().receteKodu(), QStringLiteral("REC0002"));
    f->DetayPageControl->setCurrentIndex(0);
    QPushButton* ekle = nullptr;
    // The button is found by its caption, including the & that marks its shortcut letter, so a
    // change to either needs a change here.
    for (QPushButton* b : f->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Detay &Ekle"))
            ekle = b;
    ASSERT_NE(ekle, nullptr);
    user.answers << QStringLiteral("SEKER");
    ekle->click();
    QApplication::processEvents();
    // The chosen stock is already in the row, but the row is not yet saved: it has to stay in
    // insert state so that the description can be typed into it.
    ASSERT_EQ(f->veri().hammaddeler().state(), Dataset::State::Insert);
    EXPECT_EQ(f->veri().hammaddeler().text(QStringLiteral("STOKKODU")), QStringLiteral("SEKER"));
    auto* izgara = f->DetayPageControl->widget(0)->findChild<QTableView*>();
    ASSERT_NE(izgara, nullptr);
    // The grid's current cell and the dataset's current record must agree, or typing would land in
    // another row than the one just added. The column is again checked by its heading, not its
    // position.
    EXPECT_EQ(izgara->currentIndex().row(), f->veri().hammaddeler().recNo());
    EXPECT_EQ(izgara->model()->headerData(izgara->currentIndex().column(), Qt::Horizontal).toString(),
              QStringLiteral("Açıklama"));
}

TEST_F(RecipeCardForm, TheBarServesADetailGridWhileItHasTheFocusAndTheRecipeAfter)
{
    TF_Uretim_Recete_Karti* f = open();
    ASSERT_NE(f, nullptr);
    f->veri().liste().first();
    f->listedenAc();
    QApplication::processEvents();
    // Pairs each detail page with the caption and the dataset the bar should take over. The
    // pointers are compared for identity, so the bar must hold the form's own dataset, not another
    // one with equal rows.
    const struct {
        int sayfa;
        const char* baslik;
        Dataset* satirlar;
    } izgaralar[] = {{0, "Stok Kalemleri", &f->veri().hammaddeler()},
                     {1, "Masraf Gider", &f->veri().giderler()},
                     {2, "Ürün", &f->veri().urunler()}};
    for (const auto& g : izgaralar) {
        f->DetayPageControl->setCurrentIndex(g.sayfa);
        auto* izgara = qobject_cast<QTableView*>(f->DetayPageControl->currentWidget()->findChild<QTableView*>());
        ASSERT_TRUE(izgara);
        // The bar follows the focus, so events are processed after each move before it is read.
        izgara->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(f->nav()->DataSource(), g.satirlar) << g.baslik;
        EXPECT_EQ(f->nav()->DataSourceCaption(), QString::fromUtf8(g.baslik));
        // Leaving the grid for the header gives the bar back to the recipe.
        f->findChild<QLineEdit*>(QStringLiteral("AdEdit"))->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(f->nav()->DataSource(), &f->veri().recete()) << g.baslik;
        EXPECT_EQ(f->nav()->DataSourceCaption(), QStringLiteral("Ürün Reçetesi"));
    }
}

// Tab in the note is a command, not a character: it saves the recipe and moves the focus to the
// first detail grid.
TEST_F(RecipeCardForm, LeavingTheNoteOfARecipeBeingTypedSavesItAndGoesToTheRawMaterials)
{
    TF_Uretim_Recete_Karti* f = open();
    ASSERT_NE(f, nullptr);
    f->veri().liste().first();
    f->listedenAc();
    QApplication::processEvents();
    auto* notKutusu = f->findChild<QPlainTextEdit*>();
    auto* hammaddeler = f->DetayPageControl->widget(0)->findChild<QTableView*>();
    ASSERT_TRUE(notKutusu && hammaddeler);
    notKutusu->setFocus();
    QApplication::processEvents();
    notKutusu->setPlainText(QStringLiteral("Öğle üretimi"));
    QApplication::processEvents();
    // Confirms that the new text put the recipe into edit; without this, the check after Tab that
    // it is no longer editing could pass with nothing having been saved.
    ASSERT_TRUE(f->veri().recete().isEditing());
    QTest::keyClick(notKutusu, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_FALSE(f->veri().recete().isEditing());
    EXPECT_EQ(QApplication::focusWidget(), hammaddeler);
    // Leaving edit state would look the same if the change had been dropped, so the stored note is
    // read back to tell a save from a cancel.
    QSqlQuery q(Connection::main());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ACIKLAMA FROM STOK_URETIM_RECETESI WHERE RECETEKODU = 'REC0001'")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Öğle üretimi"));
}

} // namespace
