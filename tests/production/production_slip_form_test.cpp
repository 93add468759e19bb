// The production slip window on a real firm: opened by a short stock with
// its number filled and the recipe asked at once, a run entered by the
// keyboard alone, the pages that read back what the database posted, and
// the substitute and work-order windows. Pictures at 1366x768.

#include "support/ActivatingHost.h"
#include "support/FirmTest.h"
#include "support/Shots.h"

#include "core/Hooks.h"
#include "core/Pickers.h"
#include "core/Rights.h"
#include "db/Connection.h"
#include "production/ProductionPicks.h"
#include "production/UretimMuadil.h"
#include "production/forms/Register.h"
#include "production/forms/TF_Uretim_Emri_Secim.h"
#include "production/forms/TF_Uretim_Fisi.h"
#include "production/forms/TF_Uretin_Recete_Muadil.h"
#include "stock/StokYardimcilari.h"
#include "stock/forms/Register.h"
#include "ui/AreaRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

namespace darvo::test {
namespace {

// Drives the production windows against a small firm of two materials, one product and the recipe
// REC1 that joins them. SetUp opens the main connection on the firm's database file and fills in
// the process-wide services the windows rely on: the rights check, the form host and the recipe
// picker. A test then opens a window, sends keys to whatever widget has the focus, and compares
// what is shown with rows read by SQL. TearDown empties those services again, because they outlive
// the fixture.
class ProductionSlipFormTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        Connection::open(Connection::mainName(), p);
        setRightsCheck([](const QString&, QChar) { return true; });
        setFormHost(&host);
        // The stub answers at once with the fixture's recipe and counts each question. It captures
        // this, so TearDown has to replace it before the fixture is destroyed.
        Pickers::registerWindow<RecipePicker>([this](const NoPickerArgs&) -> std::optional<QString> {
            ++receteSoruldu;
            return recete;
        });
        exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, KDV) VALUES ('HAM1', 'Un', 4)"));
        exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, KDV) VALUES ('HAM2', 'Şeker', 4)"));
        exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, KDV) VALUES ('URUN1', 'Kek', 4)"));
        // No WHERE clause: the materials and the product all get the same 2.5.
        exec(QStringLiteral("UPDATE STOK SET MALIYETORT = 2.5"));
        exec(QStringLiteral("EXECUTE PROCEDURE STOK_HAREKET_YAZ (3, 1, 0, 'HAM1', 'DEVIR', '2026-01-01', NULL, 0, "
                            "NULL, NULL, 39.6, 0)"));
        exec(QStringLiteral("EXECUTE PROCEDURE STOK_HAREKET_YAZ (3, 2, 0, 'HAM2', 'DEVIR', '2026-01-01', NULL, 0, "
                            "NULL, NULL, 20, 0)"));
        // The key 1 is given by hand so that the LINEINDEX 1 of the rows below finds this recipe:
        // 10 of HAM1 and 1 of HAM2 for 4 of URUN1.
        exec(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI (INDEXNO, RECETEKODU, RECETEADI, MALIYETTURU) "
                            "VALUES (1, 'REC1', 'Kek Reçetesi', 1)"));
        exec(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI_STOK (LINEINDEX, STOKKODU, MIKTAR, DEPO) "
                            "VALUES (1, 'HAM1', 10, 0)"));
        exec(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI_STOK (LINEINDEX, STOKKODU, MIKTAR, DEPO) "
                            "VALUES (1, 'HAM2', 1, 0)"));
        exec(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI_URUN (LINEINDEX, STOKKODU, MIKTAR, DEPO) "
                            "VALUES (1, 'URUN1', 4, 0)"));
    }
    // The window goes first, while the host, the hooks and the main connection it was opened with
    // still exist; the connection is closed only after that. If a test opened no window the
    // pointer is null and the delete does nothing.
    void TearDown() override
    {
        delete host.opened.data();
        setFormHost(nullptr);
        Hooks::provide<stock::UretimFisiAcici>({});
        clearMenuRegistry();
        Pickers::registerWindow<RecipePicker>({});
        setRightsCheck({});
        Connection::close(Connection::mainName());
        FirmTest::TearDown();
    }
    // Press and release go straight to the focused widget, and pending events are then run so that
    // a change of focus has settled before the next key. A failed ASSERT here leaves only this
    // helper; the calling test carries on with the failure recorded.
    static void tus(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QKeyEvent press(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, mods);
        QApplication::sendEvent(w, &release);
        QApplication::processEvents();
    }
    static void yaz(const QString& text)
    {
        // One key press per character, Turkish letters included.
        for (const QChar c : text) {
            // The focus is looked up again for each character, since a key typed on a grid cell
            // can open an editor that takes the rest. The letter travels as the event's text with
            // no key code, so no keyboard layout is involved.
            QWidget* w = QApplication::focusWidget();
            ASSERT_NE(w, nullptr);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
            QApplication::processEvents();
        }
    }

    ActivatingHost host;
    std::optional<QString> recete = QStringLiteral("REC1");
    // Raised by the stub in SetUp and by the one the first test registers, so the count holds
    // whichever of them is asked.
    int receteSoruldu = 0;
};

TEST_F(ProductionSlipFormTest, AShortStockOpensAFilledSlipAndTheKeyboardEntersTheRun)
{
    AreaRegistry area;
    registerStockArea(area);
    // Has to come before the stub below, as the later registration is the one that counts.
    registerProductionArea(area);
    // The area registers the real recipe search; the user's choice here.
    Pickers::registerWindow<RecipePicker>([this](const NoPickerArgs&) -> std::optional<QString> {
        ++receteSoruldu;
        return recete;
    });
    ASSERT_TRUE(stock::stokUretimiYap());
    auto* f = qobject_cast<TF_Uretim_Fisi*>(host.opened.data());
    ASSERT_NE(f, nullptr);
    f->resize(1366, 768);
    // QApplication::focusWidget() is null while no window is active, and the key helpers would
    // then stop at their ASSERT.
    QApplication::setActiveWindow(f);
    QApplication::processEvents();

    // Numbered and straight on to the lines: the recipe was asked once.
    EXPECT_EQ(receteSoruldu, 1);
    Dataset& l = f->document().lines();
    ASSERT_TRUE(l.isEditing());
    EXPECT_EQ(l.text(QStringLiteral("RECETEKODU")), QStringLiteral("REC1"));
    // The firm has no slip yet, so the first number is A followed by 1.
    EXPECT_EQ(f->document().header().text(QStringLiteral("FISNO")), QStringLiteral("A1"));

    // The description, Enter, the quantity, F2: the run is saved and a new
    // slip started.
    yaz(QStringLiteral("Sabah üretimi"));
    tus(Qt::Key_Return);
    yaz(QStringLiteral("3"));
    // F2 is pressed with no Enter after the 3, so saving must also take the quantity still being
    // typed. The 3.0000 read back below proves that it did, and that Enter had moved from the
    // description to the quantity.
    tus(Qt::Key_F2);
    EXPECT_EQ(one(QStringLiteral("SELECT F.FISNO, H.RECETEKODU, H.ACIKLAMA, H.MIKTAR FROM STOK_URETIM_FISI_HAREKET H "
                                 "JOIN STOK_URETIM_FISI F ON F.INDEXNO = H.LINEINDEXNO")),
              "A1|REC1|Sabah üretimi|3.0000");
    // The pages read back what the database posted, row for row.
    f->document().showSlip(QStringLiteral("A1"));
    QApplication::processEvents();
    // The run's total is an amount: right-aligned as the price beside it.
    const int toplam = f->linesModel()->columnCount() - 1;
    // The total is found by position, as the last column; checking its title keeps the alignment
    // test from passing on some other column.
    ASSERT_EQ(f->linesModel()->headerData(toplam, Qt::Horizontal).toString(), QStringLiteral("Toplam Tutar"));
    // The mask drops the vertical part of the alignment: right and vertically centred is 0x82,
    // which leaves 0x02, AlignRight.
    for (const int sutun : {toplam, f->linesModel()->columnOf(QStringLiteral("BIRIM_FIYATI"))})
        EXPECT_EQ(f->linesModel()->index(0, sutun).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
                  int(Qt::AlignRight))
            << sutun;
    // Joins the code and the quantity of each row with a bar, the form in which rows() returns its
    // columns, so both lists compare directly.
    const auto sayfa = [](QTableView* v) {
        std::vector<std::string> out;
        for (int r = 0; r < v->model()->rowCount(); ++r)
            out.push_back((v->model()->index(r, 0).data().toString().trimmed() + QLatin1Char('|')
                           + v->model()->index(r, 2).data().toString())
                              .toStdString());
        return out;
    };
    // Used materials are expected once per stock, summed and in code order. The cast drops the
    // decimals the column carries, as the page shows whole quantities without them.
    EXPECT_EQ(sayfa(f->kullanilanIzgara()),
              rows(QStringLiteral("SELECT STOKKODU, CAST(SUM(MIKTAR) AS INTEGER) FROM STOK_HAREKET WHERE ISLEMTURU = 5 "
                                  "AND TIPI = 2 AND BELGENO = 'A1' GROUP BY STOKKODU ORDER BY STOKKODU")));
    // Produced goods are not summed: one row per movement, in the order they were posted.
    EXPECT_EQ(sayfa(f->uretilenIzgara()),
              rows(QStringLiteral("SELECT STOKKODU, CAST(MIKTAR AS INTEGER) FROM STOK_HAREKET WHERE ISLEMTURU = 5 "
                                  "AND TIPI = 1 AND BELGENO = 'A1' ORDER BY INDEXNO")));
    // Two empty lists would also be equal, so the two materials of the recipe are counted.
    EXPECT_EQ(sayfa(f->kullanilanIzgara()).size(), 2u);
    saveShot(f, QStringLiteral("uretim-fisi.png"));
    f->sayfalar()->setCurrentIndex(1);
    saveShot(f, QStringLiteral("uretim-fisi-kullanilan.png"));
    f->sayfalar()->setCurrentIndex(2);
    saveShot(f, QStringLiteral("uretim-fisi-uretilen.png"));
}

TEST_F(ProductionSlipFormTest, SubstituteAndWorkOrderWindows)
{
    ReceteMuadilleri m = receteMuadilleriOku(m_db, QStringLiteral("REC1"));
    // The substitute is set before the window is built from m; the checks below look for it in the
    // second row.
    m.stoklar[1].yeniKod = QStringLiteral("HAM1");
    m.stoklar[1].yeniAd = QStringLiteral("Un");
    m.stoklar[1].yeniMiktar = Decimal(2);
    TF_Uretin_Recete_Muadil d(m);
    d.resize(1366, 768);
    d.show();
    QApplication::processEvents();
    // An ASSERT, because item() returns null for a row that is not there and the next lines
    // dereference it.
    ASSERT_EQ(d.stoklar()->rowCount(), 2);
    EXPECT_EQ(d.stoklar()->item(1, 5)->text(), QStringLiteral("HAM1"));
    EXPECT_EQ(d.stoklar()->item(1, 7)->text(), QStringLiteral("2"));
    EXPECT_EQ(d.urunler()->item(0, 2)->text(), QStringLiteral("4"));
    saveShot(&d, QStringLiteral("uretim-muadil.png"));
    QTest::keyClick(&d, Qt::Key_F2);
    EXPECT_EQ(d.result(), QDialog::Accepted);

    exec(QStringLiteral("INSERT INTO STOK_URETIM_EMRI_FISI (INDEXNO, FISNOSOL, FISNOSAG, TARIH, URETIM_TARIHI) "
                        "VALUES (1, 'E', 1, CURRENT_DATE, CURRENT_DATE)"));
    exec(QStringLiteral("INSERT INTO STOK_URETIM_EMRI_FISI_HAREKET (LINEINDEXNO, RECETEKODU, ACIKLAMA, MIKTAR) "
                        "VALUES (1, 'REC1', 'Acil', 2)"));
    exec(QStringLiteral("INSERT INTO STOK_URETIM_FISI (INDEXNO, FISNOSOL, FISNOSAG, TARIH) VALUES (5, 'A', 1, CURRENT_DATE)"));
    // The 5 is the key of the production slip inserted just above.
    TF_Uretim_Emri_Secim s(Connection::main(), 5);
    s.resize(1366, 768);
    s.show();
    QApplication::processEvents();
    EXPECT_EQ(s.KayitSayisi->text(), QStringLiteral("Listelenen Kayıt Sayısı : 1"));
    s.Liste->setFocus();
    // No row is chosen here first: Space acts on the list as the window opened it.
    QTest::keyClick(s.Liste, Qt::Key_Space);
    EXPECT_EQ(s.SecilenSayisi->text(), QStringLiteral("Seçilen Kayıt Sayısı : 1"));
    saveShot(&s, QStringLiteral("uretim-emri-secim.png"));
}

TEST_F(ProductionSlipFormTest, TheWorkOrderPickerChoosesARecipeByCodeOrNameAndAddsUpQuantities)
{
    // Ayran sorts before Kek Reçetesi while REC2 sorts after REC1, so the two boxes hold the
    // recipes in opposite order and a match by position would be caught.
    exec(QStringLiteral("INSERT INTO STOK_URETIM_RECETESI (INDEXNO, RECETEKODU, RECETEADI) VALUES (2, 'REC2', 'Ayran')"));
    // CURRENT_TIMESTAMP gives the dates a time of day, which the list must leave out.
    exec(QStringLiteral("INSERT INTO STOK_URETIM_EMRI_FISI (INDEXNO, FISNOSOL, FISNOSAG, TARIH, URETIM_TARIHI) "
                        "VALUES (1, 'E', 1, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP)"));
    exec(QStringLiteral("INSERT INTO STOK_URETIM_EMRI_FISI_HAREKET (LINEINDEXNO, RECETEKODU, ACIKLAMA, MIKTAR) "
                        "VALUES (1, 'REC1', 'Acil', 2.125)"));
    exec(QStringLiteral("INSERT INTO STOK_URETIM_EMRI_FISI_HAREKET (LINEINDEXNO, RECETEKODU, ACIKLAMA, MIKTAR) "
                        "VALUES (1, 'REC2', 'Yarın', 1000)"));
    exec(QStringLiteral("INSERT INTO STOK_URETIM_FISI (INDEXNO, FISNOSOL, FISNOSAG, TARIH) VALUES (5, 'A', 1, CURRENT_DATE)"));
    TF_Uretim_Emri_Secim s(Connection::main(), 5);
    s.show();
    QApplication::processEvents();
    const auto ogeler = [](QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    };
    // The code box in code order, the name box in name order.
    EXPECT_EQ(ogeler(s.receteKodu()), (QStringList{"<Hepsi>", "REC1", "REC2"}));
    EXPECT_EQ(ogeler(s.receteAdi()), (QStringList{"<Hepsi>", "Ayran", "Kek Reçetesi"}));
    EXPECT_EQ(s.KayitSayisi->text(), QStringLiteral("Listelenen Kayıt Sayısı : 2"));

    // A name chosen chooses its code, and the list follows; and back.
    s.receteAdi()->setCurrentIndex(1);
    // Entry 1 of the name box is Ayran, whose code REC2 is entry 2 of the code box.
    EXPECT_EQ(s.receteKodu()->currentText(), QStringLiteral("REC2"));
    EXPECT_EQ(s.KayitSayisi->text(), QStringLiteral("Listelenen Kayıt Sayısı : 1"));
    // Entry 1 here is REC1, so the name box has to move to its entry 2.
    s.receteKodu()->setCurrentIndex(1);
    EXPECT_EQ(s.receteAdi()->currentText(), QStringLiteral("Kek Reçetesi"));
    EXPECT_EQ(s.Liste->model()->index(0, 3).data().toString(), QStringLiteral("REC1"));
    // Dates without their time.
    const QString bugun = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(s.Liste->model()->index(0, 1).data().toString(), bugun);
    EXPECT_EQ(s.Liste->model()->index(0, 5).data().toString(), bugun);

    // The chosen quantities with their own decimals and thousands.
    s.receteKodu()->setCurrentIndex(0);
    // The filter was put back to <Hepsi> first, otherwise only the REC1 line would be selected.
    // With both, 2.125 + 1000 gives 1,002.125.
    s.tumunuSec();
    EXPECT_EQ(s.SecilenToplam->text(), QStringLiteral("Seçilen Toplam Miktar = 1,002.125"));
    EXPECT_FALSE(s.Toplam->isVisible());
}

} // namespace
} // namespace darvo::test
