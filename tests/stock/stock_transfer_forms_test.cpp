// The transfer and waste-like slip windows over a real firm database, driven
// by keys as a user drives them; the stock picker is a stand-in.

#include "StockFirm.h"
#include "support/KeyboardUser.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include "core/Pickers.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "stock/StockPicks.h"
#include "stock/forms/StokFisYazdir.h"
#include "stock/forms/TF_Stok_Aktarim_Fisleri.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

namespace darvo::test {
namespace {

// Each test starts from the same stock position: S1 at a purchase price of 2.75, 20 units in
// warehouse 0 and none in warehouse 1. The totals expected below are worked out from these
// figures, so changing the set-up means recomputing them.
class StockTransferForms : public StockFirm {
protected:
    void SetUp() override
    {
        // The base set-up has to run first: the path of the main connection is built from its
        // m_dir, and the helpers that add the warehouse and stock come from it too.
        StockFirm::SetUp();
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        Connection::open(Connection::mainName(), p);
        // The session is one shared instance, so it is reset here before a test changes its
        // settings.
        Session::instance().reset();
        addDepo(1, QStringLiteral("ŞUBE DEPO"));
        addStock(QStringLiteral("S1"));
        exec(QStringLiteral("UPDATE STOK SET STOKAD = 'Çelik Vida 6x40', ALISFIYATI = '2.75' WHERE STOKKODU = 'S1'"));
        move(QStringLiteral("S1"), 1, "20");
        // The windows ask for their picker through this registry, so the lambda answers at once
        // with S1 and no dialog waits for input. Its quantity of 2 and price of 2.75 show up again
        // in the slips' lines and totals.
        Pickers::registerWindow<stock::StockPicker>([](const stock::StockPickerArgs&) {
            stock::SecilenStok s;
            s.STOKKODU = QStringLiteral("S1");
            s.ALISFIYATI = *Decimal::parse("2.75");
            s.ZORUNLUMIKTAR = 2;
            s.DEPONO = 0;
            return std::optional<stock::StokSecimi>(stock::StokSecimi{{s}, false});
        });
    }
    void TearDown() override
    {
        // The registration outlives the fixture, so an empty function replaces the lambda. The
        // connection is then closed before the base tears down, the reverse of the set-up order.
        Pickers::registerWindow<stock::StockPicker>({});
        Connection::close(Connection::mainName());
        StockFirm::TearDown();
    }

    static void tus(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) { keyToFocusedControl(key, mods); }
    // Sends the text one key at a time and looks up the focused control anew for each, because a
    // key may open a cell editor in the grid that takes the focus for the next one. Text must be
    // Latin-1: toLatin1 gives 0 for anything else, which is why the callers type "Sube" and
    // "Kirik". A failed ASSERT leaves only this helper; the calling test goes on.
    static void yaz(const QString& text)
    {
        for (const QChar c : text) {
            QApplication::processEvents();
            QWidget* w = QApplication::focusWidget();
            ASSERT_NE(w, nullptr) << "no control has the focus";
            QTest::keyClick(w, c.toLatin1());
        }
        QApplication::processEvents();
    }
    // Enter by Enter until the control `hedef` (or the grid) has the focus.
    // A list drops down when entered: one Enter closes it on its row, the
    // next moves on.
    static void enterTo(StokAktarimFisFormu& f, QWidget* hedef)
    {
        // The grid ends the walk even when another control was asked for, and passing nullptr
        // means "through the whole header to the lines". The limit of 24 keeps a stuck focus from
        // looping for ever, so callers must assert afterwards where they arrived.
        for (int i = 0; i < 24 && QApplication::focusWidget() != hedef &&
                        !f.grid()->isAncestorOf(QApplication::focusWidget()) && QApplication::focusWidget() != f.grid();
             ++i)
            tus(Qt::Key_Return);
    }
};

// Walks one slip from empty header to posted movement. The controls are visited in their Enter
// order, target, giver, then description, since enterTo only goes forward and leaving the
// description saves the header.
TEST_F(StockTransferForms, ATransferSlipTypedByKeysMovesQuantityBetweenWarehousesOnly)
{
    MessageRecorder messages;
    exec(QStringLiteral("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD) VALUES (0, 'P1', 'Ali', 'Çelik')"));
    exec(QStringLiteral("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD, AKTIF) VALUES (0, 'P2', 'Eski', 'Kişi', 0)"));
    // Both employees are inserted with INDEXNO 0, so the key the combo box carries as item data is
    // read back from the table.
    const qint64 ali = std::stoll(one(QStringLiteral("SELECT INDEXNO FROM PERSONEL WHERE PERSONELKODU = 'P1'")));
    TF_Stok_Depo_Aktarim form;
    form.resize(1366, 700);
    form.show();
    // Keyboard focus belongs to the active window; without this focusWidget would not follow the
    // form and the key helpers would have no control to type into.
    QApplication::setActiveWindow(&form);
    form.activate(OpenRequest{.newRecord = true});
    Document& b = form.document();
    ASSERT_EQ(b.header().state(), Dataset::State::Insert);

    auto* aciklama = form.findChild<QLineEdit*>(QStringLiteral("aciklama"));
    auto* hedef = form.findChild<QComboBox*>(QStringLiteral("hedefDepo"));
    ASSERT_TRUE(aciklama && hedef);
    enterTo(form, hedef);
    ASSERT_EQ(QApplication::focusWidget(), hedef);
    // Chosen from the list as the popup chooses.
    hedef->setCurrentIndex(hedef->findData(1));
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
    // emits it itself for the form to write the choice to the header.
    emit hedef->activated(hedef->currentIndex());
    EXPECT_EQ(b.header().value(QStringLiteral("HEDEFDEPO")).toInt(), 1);
    // Who hands the goods over: only active employees are offered.
    auto* eden = form.findChild<QComboBox*>(QStringLiteral("teslimEden"));
    ASSERT_NE(eden, nullptr);
    EXPECT_GE(eden->findText(QStringLiteral("Ali Çelik")), 0);
    EXPECT_EQ(eden->findText(QStringLiteral("Eski Kişi")), -1) << "a passive employee is not offered";
    enterTo(form, eden);
    ASSERT_EQ(QApplication::focusWidget(), eden);
    eden->setCurrentIndex(eden->findData(ali));
    emit eden->activated(eden->currentIndex());
    // The description comes last: leaving it saves the header.
    enterTo(form, aciklama);
    ASSERT_EQ(QApplication::focusWidget(), aciklama);
    yaz(QStringLiteral("Sube ikmali"));
    tus(Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(b.header().state(), Dataset::State::Browse) << "leaving the description saved the header";
    EXPECT_EQ(b.header().text(QStringLiteral("FISNO")), QStringLiteral("DA1"));
    ASSERT_TRUE(form.grid()->hasFocus() || form.grid()->isAncestorOf(QApplication::focusWidget()))
        << "the lines are next";
    Dataset& l = b.lines();
    // Saving the header has already opened a new line, filled with the header's target warehouse
    // and with the cursor on that column.
    ASSERT_EQ(l.state(), Dataset::State::Insert);
    EXPECT_EQ(l.value(QStringLiteral("HEDEFDEPO")).toInt(), 1) << "the header's target";
    EXPECT_EQ(form.grid()->currentIndex().column(), form.linesModel()->columnOf(QStringLiteral("HEDEFDEPO")));
    EXPECT_TRUE(l.text(QStringLiteral("STOKKODU")).isEmpty()) << "no picker before the stock column";
    // One Enter does three things: it leaves the target column, has the picker fill the stock, and
    // carries the cursor on to the line's description.
    tus(Qt::Key_Return);                                  // the stock column opens the picker
    EXPECT_EQ(l.text(QStringLiteral("STOKKODU")), QStringLiteral("S1")) << "the picker named the stock";
    EXPECT_EQ(form.grid()->currentIndex().column(), form.linesModel()->columnOf(QStringLiteral("ACIKLAMA")));
    // Past the quantity without one, the cursor comes back to it.
    const int miktar = form.linesModel()->columnOf(QStringLiteral("MIKTAR"));
    // The jump goes two columns past the empty quantity. The cursor is checked only after events
    // have been processed, so that a deferred move back has taken place. Unlike the waste slip,
    // the transfer does not take the picker's quantity of 2.
    form.grid()->setCurrentIndex(form.linesModel()->index(l.recNo(), miktar + 2));
    QApplication::processEvents();
    EXPECT_EQ(form.grid()->currentIndex().column(), miktar);
    yaz(QStringLiteral("5"));
    EXPECT_EQ(l.decimal(QStringLiteral("MIKTAR")), Decimal(5));
    QApplication::processEvents();
    saveShot(&form, QStringLiteral("depo_aktarim_fisi.png"));
    tus(Qt::Key_F2);

    // Each entry is warehouse|quantity: 20 - 5 = 15 stay in warehouse 0 and 5 arrive in warehouse
    // 1. The stock card's own total below must remain 20, because a transfer neither adds nor
    // removes goods.
    EXPECT_EQ(depoTotals(QStringLiteral("S1")), (std::vector<std::string>{"0|15.00", "1|5.00"}));
    EXPECT_EQ(one(QStringLiteral("SELECT CAST(MIKTAR AS NUMERIC(18,2)) FROM STOK WHERE STOKKODU = 'S1'")), "20.00");
    // The selected columns come back joined by a bar. The total is 5 x 2.75 = 13.75.
    EXPECT_EQ(one(QStringLiteral("SELECT FISNO, TOPLAM_TUTAR, TESLIM_EDEN FROM STOK_DEPO_FIS")),
              "DA1|13.75|" + std::to_string(ali));
    EXPECT_EQ(b.header().state(), Dataset::State::Insert) << "F2 started the next slip";
    EXPECT_FALSE(stock::stokFisiYazdir(b, StokFisTuru::DepoAktarim, &form)) << "a new slip has nothing to print";
    // Checked after the print attempt, so it also proves that refusing to print an unsaved slip
    // shows no message.
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(u'\n').toStdString();
    EXPECT_EQ(one(QStringLiteral("SELECT COALESCE(S_MERKEZI, -1) FROM STOK_DEPO_FIS")), "-1")
        << "Enter on the centre's empty entry leaves it empty";

    TF_Stok_Depo_Aktarim_Liste liste(&form);
    // The slip F2 started is still an unsaved insert, so the list finds only the posted one.
    EXPECT_EQ(liste.liste().recordCount(), 1);
}

// Unlike the transfer, this slip opens the picker as soon as the lines are entered, so stock and
// quantity are filled before a key is pressed in the grid.
TEST_F(StockTransferForms, AWasteSlipPostsAWasteMovement)
{
    MessageRecorder messages;
    TF_Stok_Zai form;
    form.resize(1366, 700);
    form.show();
    QApplication::setActiveWindow(&form);
    form.activate(OpenRequest{.newRecord = true});
    Document& b = form.document();
    enterTo(form, nullptr);
    ASSERT_EQ(b.header().state(), Dataset::State::Browse);
    EXPECT_EQ(b.header().text(QStringLiteral("FISNO")), QStringLiteral("SZ1"));
    ASSERT_EQ(b.lines().state(), Dataset::State::Insert);
    EXPECT_EQ(b.lines().decimal(QStringLiteral("MIKTAR")), Decimal(2)) << "the stock's default quantity";
    // Without a quantity the cursor does not go right of it.
    const int aciklama = form.grid()->currentIndex().column();
    const int miktar = form.linesModel()->columnOf(QStringLiteral("MIKTAR"));
    // Zero counts as no quantity: the step one column to the right is turned back. The 2 must be
    // restored before the cursor may move on.
    b.lines().setValue(QStringLiteral("MIKTAR"), Decimal(0));
    form.grid()->setCurrentIndex(form.linesModel()->index(b.lines().recNo(), miktar + 1));
    QApplication::processEvents();
    EXPECT_EQ(form.grid()->currentIndex().column(), miktar);
    b.lines().setValue(QStringLiteral("MIKTAR"), Decimal(2));
    form.grid()->setCurrentIndex(form.linesModel()->index(b.lines().recNo(), aciklama));
    QApplication::processEvents();
    yaz(QStringLiteral("Kirik"));
    QApplication::processEvents();
    saveShot(&form, QStringLiteral("stok_zai_fisi.png"));
    tus(Qt::Key_F2);
    // The filter leaves out the opening stock entry, so the slip's own movement is the one row
    // read.
    EXPECT_EQ(one(QStringLiteral("SELECT ISLEMTURU, TIPI, BELGENO, CAST(MIKTAR AS NUMERIC(18,2)) FROM STOK_HAREKET "
                                 "WHERE ISLEMTURU <> 2")),
              "7|2|SZ1|2.00");
    // 20 - 2 = 18 in warehouse 0, with no row for warehouse 1, as nothing was sent there. The
    // slip's total below is 2 x 2.75 = 5.50.
    EXPECT_EQ(depoTotals(QStringLiteral("S1")), std::vector<std::string>{"0|18.00"});
    EXPECT_EQ(one(QStringLiteral("SELECT GENELTOPLAM FROM STOK_ZAI_SARF")), "5.50");

    TF_Stok_Zai_Fisleri_Liste liste(&form);
    EXPECT_EQ(liste.liste().recordCount(), 1);
    EXPECT_TRUE(messages.shown.isEmpty());
}

// The waste, consumption and other-entry slips offer the dispatch notes'
// special codes in their "Özel Kod", and keep a code typed that the list
// lacks, cut to the column's 15 characters.
TEST_F(StockTransferForms, TheWasteLikeSlipsOfferTheDispatchNotesSpecialCodes)
{
    exec(QStringLiteral("INSERT INTO IRSALIYE_OZELKOD (OZELKOD) VALUES ('HASAR')"));
    exec(QStringLiteral("INSERT INTO IRSALIYE_OZELKOD (OZELKOD) VALUES ('ARGE')"));
    struct Case {
        // A factory instead of a window, so each form is built inside the loop, after the codes
        // are in the table, and destroyed before the next one opens.
        std::function<std::unique_ptr<StokAktarimFisFormu>()> yeni;
        int tip;
        const char* yazilan;
        const char* kayitli;
    };
    // One code from the list, one the list lacks, and one too long: "BAGIS GIRISI 2026" has 17
    // characters and loses its last two.
    const Case cases[] = {
        {[] { return std::make_unique<TF_Stok_Zai>(); }, 2, "HASAR", "HASAR"},
        {[] { return std::make_unique<TF_Stok_Sarf>(); }, 1, "MUTFAK", "MUTFAK"},
        {[] { return std::make_unique<TF_Stok_Sair>(); }, 3, "BAGIS GIRISI 2026", "BAGIS GIRISI 20"},
    };
    MessageRecorder messages;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        const std::unique_ptr<StokAktarimFisFormu> form = c.yeni();
        form->resize(1366, 700);
        form->show();
        QApplication::setActiveWindow(form.get());
        form->activate(OpenRequest{.newRecord = true});
        auto* ozelKod = form->findChild<QComboBox*>(QStringLiteral("ozelKod"));
        ASSERT_NE(ozelKod, nullptr);
        QStringList kodlar;
        for (int i = 0; i < ozelKod->count(); ++i)
            kodlar << ozelKod->itemText(i);
        // An empty entry comes first, then the codes in alphabetical order although HASAR was
        // inserted before ARGE. The same list is expected on the third pass, so saving MUTFAK on a
        // slip does not add it to the offered codes.
        EXPECT_EQ(kodlar, (QStringList{QString(), QStringLiteral("ARGE"), QStringLiteral("HASAR")}));
        ASSERT_TRUE(ozelKod->isEditable());
        // Enter from the number (which the slip proposes) to the code.
        for (int i = 0; i < 12 && QApplication::focusWidget() != ozelKod
                        && QApplication::focusWidget() != ozelKod->lineEdit();
             ++i)
            tus(Qt::Key_Return);
        QTest::keyClicks(ozelKod->lineEdit(), QString::fromLatin1(c.yazilan));
        // The cut is already visible in the box while typing, before anything is saved.
        EXPECT_EQ(ozelKod->currentText(), QString::fromLatin1(c.kayitli));
        // Enter through the header saves it.
        enterTo(*form, nullptr);
        ASSERT_EQ(form->document().header().state(), Dataset::State::Browse);
        // The slips share one table, and TIP picks out the row of the slip just saved.
        EXPECT_EQ(one(QStringLiteral("SELECT OZELKOD FROM STOK_ZAI_SARF WHERE TIP = ?"), {c.tip}), c.kayitli);
    }
    EXPECT_TRUE(messages.shown.isEmpty());
}

// Enter in the barcode box saves the barcode's line and leaves the box
// empty for the next one; an unknown barcode is told and adds nothing.
TEST_F(StockTransferForms, TheBarcodeBoxOfAConsumptionSlipAddsSavedLines)
{
    // These values differ on purpose from the picker's 2 and 2.75, so the saved line shows which
    // source it was filled from.
    exec(QStringLiteral("UPDATE STOK SET BARKODNO = '8690001', SATISFIYATI1 = 4, ZORUNLUMIKTAR = 3 WHERE STOKKODU = 'S1'"));
    MessageRecorder messages;
    TF_Stok_Sarf form;
    form.resize(1366, 700);
    form.show();
    QApplication::setActiveWindow(&form);
    form.activate(OpenRequest{.newRecord = true});
    Document& b = form.document();
    // The header is saved first, so the barcode lines have a stored slip to belong to.
    enterTo(form, nullptr);
    ASSERT_EQ(b.header().state(), Dataset::State::Browse);
    ASSERT_NE(form.barkod(), nullptr);

    form.barkod()->setFocus();
    yaz(QStringLiteral("8690001"));
    tus(Qt::Key_Return);
    EXPECT_EQ(form.barkod()->text(), QString());
    // The focus stays in the box, so the next barcode can be typed without touching another key.
    EXPECT_EQ(QApplication::focusWidget(), form.barkod());
    yaz(QStringLiteral("999"));
    tus(Qt::Key_Return);
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(form.barkod()->text(), QString());

    // A single row of 3 at 4.00: quantity and price come from the stock's record, and the unknown
    // barcode left no line behind.
    EXPECT_EQ(rows(QStringLiteral("SELECT STOKKODU, CAST(MIKTAR AS NUMERIC(18,2)), CAST(FIYAT AS NUMERIC(18,2)) "
                                  "FROM STOK_ZAI_SARF_HAREKET")),
              std::vector<std::string>{"S1|3.00|4.00"});
    EXPECT_EQ(one(QStringLiteral("SELECT ISLEMTURU, TIPI, BELGENO FROM STOK_HAREKET WHERE ISLEMTURU <> 2")), "8|2|SR1");
    // The transfer slip has no barcode box.
    TF_Stok_Depo_Aktarim aktarim;
    EXPECT_EQ(aktarim.barkod(), nullptr);
}

// A user bound to his own warehouse chooses the transfer's source and
// default target among his own only; the lines may still send elsewhere.
TEST_F(StockTransferForms, ABoundUserChoosesTheTransfersWarehousesAmongHisOwn)
{
    // With 0 both warehouses are offered; with 1 or 2 only the user's own warehouse 1 remains.
    const struct {
        int diger;
        int choices;
    } cases[] = {{0, 2}, {1, 1}, {2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.diger);
        // The settings must be in place before the form is constructed, because the lists are
        // already filled when they are counted, ahead of activate.
        Session::instance().Ayarlar.OturumDepo = QStringLiteral("1");
        Session::instance().Ayarlar.DigerDepolarIslem = c.diger;
        TF_Stok_Depo_Aktarim form;
        auto* bas = form.findChild<QComboBox*>(QStringLiteral("baslangicDepo"));
        auto* hedef = form.findChild<QComboBox*>(QStringLiteral("hedefDepo"));
        ASSERT_TRUE(bas && hedef);
        EXPECT_EQ(bas->count(), c.choices);
        EXPECT_EQ(hedef->count(), c.choices + 1); // and the empty target
        // Warehouse 1 is the last entry in every case: after warehouse 0 when both are offered,
        // otherwise alone.
        EXPECT_EQ(bas->itemData(bas->count() - 1).toInt(), 1);
        // A new slip leaves the bound user's own warehouse.
        form.activate(OpenRequest{.newRecord = true});
        // The proposed source follows the restriction: an unrestricted user starts from warehouse
        // 0 even though his own is 1.
        EXPECT_EQ(form.document().header().value(QStringLiteral("BASLANGICDEPO")).toInt(), c.diger ? 1 : 0);
    }
}

// The currency and its rate are a transfer's columns only where the firm
// works with foreign currencies; the net amount stays either way.
TEST_F(StockTransferForms, TheCurrencyColumnsFollowTheFirmsForeignCurrencyWork)
{
    // A new form is built for each setting, since the columns are shown or hidden by the time the
    // constructor returns.
    for (const bool dovizli : {false, true}) {
        SCOPED_TRACE(dovizli ? "foreign currencies" : "lira only");
        Session::instance().Ayarlar.DovizleIslem = dovizli;
        TF_Stok_Depo_Aktarim form;
        for (const char* alan : {"PARABIRIMI", "PARAKUR"})
            EXPECT_EQ(form.grid()->isColumnHidden(form.linesModel()->columnOf(QString::fromLatin1(alan))), !dovizli)
                << alan;
        EXPECT_FALSE(form.grid()->isColumnHidden(form.linesModel()->columnOf(QStringLiteral("TUTAR"))));
    }
    // The session outlives this test's forms, so the setting is put back.
    Session::instance().Ayarlar.DovizleIslem = false;
}

// The warehouse, personnel and centre lists of a transfer drop down when
// the user enters them.
TEST_F(StockTransferForms, TheTransfersListsDropDownWhenEntered)
{
    MessageRecorder messages;
    TF_Stok_Depo_Aktarim form;
    form.resize(1366, 700);
    form.show();
    form.activateWindow();
    // The lists open as real popups, so the test waits until the window is truly active before it
    // moves the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.activate(OpenRequest{.newRecord = true});
    // Each list is entered from the date (leaving the description would
    // save the header and go on to the lines).
    QWidget* tarih = form.headerFields().controlOf(QStringLiteral("TARIH"));
    ASSERT_NE(tarih, nullptr);
    QList<QComboBox*> listeler;
    for (const char* ad : {"baslangicDepo", "hedefDepo", "teslimEden", "teslimAlan"})
        listeler << form.findChild<QComboBox*>(QString::fromLatin1(ad));
    // The centre's box is found through the header's field map instead of by object name. The cast
    // gives null for another kind of control, which the assertion in the loop catches.
    listeler << qobject_cast<QComboBox*>(form.headerFields().controlOf(QStringLiteral("S_MERKEZI")));
    for (QComboBox* c : std::as_const(listeler)) {
        ASSERT_NE(c, nullptr);
        SCOPED_TRACE(c->objectName().toStdString());
        tarih->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        // The focus arrives with the Tab reason, as when a user moves in by keyboard. Events are
        // then processed twice, so that work queued during the first round is also done before the
        // popup is checked.
        c->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_TRUE(c->view()->isVisible());
        // An open popup holds the keyboard, so it is closed before the focus returns to the date
        // for the next list.
        c->hidePopup();
        QApplication::processEvents();
    }
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(u'\n').toStdString();

    // The waste slip's centre does too.
    TF_Stok_Zai zai;
    zai.resize(1366, 700);
    zai.show();
    zai.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&zai));
    zai.activate(OpenRequest{.newRecord = true});
    auto* merkez = qobject_cast<QComboBox*>(zai.headerFields().controlOf(QStringLiteral("S_MERKEZI")));
    ASSERT_NE(merkez, nullptr);
    // Here the focus is put in the grid first, so that the centre's box is really entered and
    // receives a fresh focus event.
    zai.grid()->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    merkez->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(merkez->view()->isVisible());
    merkez->hidePopup();
}

} // namespace
} // namespace darvo::test
