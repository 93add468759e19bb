// The portfolio's pickers and windows: the picker filters over a table of
// cases, marking with Space, Esc; the entry and planner windows; the detail
// windows' delete with and without history; pictures of them.

#include "PortfolioFirm.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include "core/Rights.h"
#include "portfolio/PortfoySecimi.h"
#include "portfolio/forms/EvrakGirisFormu.h"
#include "portfolio/forms/PortfoyAyrintiFormu.h"
#include "portfolio/forms/PortfoySecimFormu.h"
#include "portfolio/forms/TF_Cek_Senet_Hareket_Tipleri.h"
#include "portfolio/forms/TF_Taksit.h"
#include "treasury/forms/Register.h"
#include "ui/AreaRegistry.h"
#include "ui/InputQuery.h"
#include "ui/PickerForm.h"
#include "accounts/AccountSlipPicks.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace darvo::test {
namespace {

using portfolio::PortfoySecimi;
using portfolio::SecimFiltresi;
using Uye = PortfolioItemPicker::Uye;

// The windows are driven as a user would, by keys, clicks and field texts, against customers C1
// and C2 and supplier S1. Rights checks are answered by the fixture: each one is logged in rights
// and gets the value of allow, so a test can withdraw a right midway and see what was asked. fill
// supplies the cheques for the picker tests, and amounts turns a listing into text to compare.
class PortfolioForms : public PortfolioFirm {
protected:
    void SetUp() override
    {
        PortfolioFirm::SetUp();
        // The handler captures this fixture, so it must not stay installed after the test;
        // TearDown replaces it with an empty one.
        setRightsCheck([this](const QString& code, QChar letter) {
            rights << code + letter;
            return allow;
        });
        addCustomer(QStringLiteral("C1"), QStringLiteral("Ayşe Işık"));
        addCustomer(QStringLiteral("C2"), QStringLiteral("İsmail Öz"));
        addCustomer(QStringLiteral("S1"), QStringLiteral("Tedarikçi"));
    }
    void TearDown() override
    {
        setRightsCheck({});
        // The planner test installs a presenter that refers to its local variables, which are gone
        // by now.
        setInputPresenter({});
        PortfolioFirm::TearDown();
    }
    // Received cheques: C1 in the portfolio (31 March, 1 April), bounced,
    // collected; C2 in the portfolio; one endorsed to S1.
    void fill()
    {
        // The amounts are all different, so in the tests an amount is enough to tell which cheque
        // is listed.
        addItem("CEKLER_ALINAN", 0, "100", QDate(2026, 3, 31), "C1");
        addItem("CEKLER_ALINAN", 0, "200", QDate(2026, 4, 1), "C1");
        addItem("CEKLER_ALINAN", 5, "300", QDate(2026, 3, 15), "C1");
        addItem("CEKLER_ALINAN", 2, "400", QDate(2026, 3, 10), "C1");
        addItem("CEKLER_ALINAN", 0, "500", QDate(2026, 3, 1), "C2");
        // Created in the portfolio and then moved to status 1, because the endorsee CIROKISI is
        // set together with that change.
        const qint64 e = addItem("CEKLER_ALINAN", 0, "600", QDate(2026, 2, 1), "C2");
        changeStatus("CEKLER_ALINAN", e, 1, "O-1", 1, QStringLiteral("CIROKISI = 'S1'"));
        exec("INSERT INTO CEKLER_VERILEN (CEKNO, CEKBANKA, VERILENKISI, TUTAR, VADE) VALUES ('F1', 'B1', 'S1', 10, '2026-05-01')");
        exec("INSERT INTO CEKLER_VERILEN (CEKNO, CEKBANKA, VERILENKISI, TUTAR, VADE) VALUES ('F2', 'B2', 'S1', 20, '2026-05-01')");
        exec("INSERT INTO CEKLER_VERILEN (CEKNO, CEKBANKA, VERILENKISI, TUTAR, VADE) VALUES ('F3', 'B1', 'S1', 30, '2026-05-01')");
        // A status other than 0 takes F3 out of the pickers for issued cheques, which leaves 10
        // and 20.
        exec("UPDATE CEKLER_VERILEN SET CEKDURUMU = 1 WHERE CEKNO = 'F3'");
    }
    // Keeps the order of the listing, so one comparison checks both the filter and the sorting.
    // Amounts are written without decimals, as in "500 100 200", and an empty listing gives an
    // empty string.
    static std::string amounts(PortfoySecimi& s)
    {
        QStringList out;
        Dataset& l = s.liste();
        for (int r = 0; r < l.recordCount(); ++r)
            out << Decimal::fromVariant(l.valueAt(r, l.fieldIndex("TUTAR"))).toString(0);
        return out.join(' ').toStdString();
    }
    // Holds the right's code and the letter of the action run together, such as "a062S" for a
    // delete.
    QStringList rights;
    // The answer to the next rights checks; a test that turns it off has to turn it on again for
    // its later steps.
    bool allow = true;
};

TEST_F(PortfolioForms, PickerFiltersOverATableOfCases)
{
    fill();
    // Unless a case sorts otherwise, rows come by due date. With both boxes off that gives 600 (1
    // February), 500 (1 March), 400 (10 March), 300 (15 March), 100 (31 March) and 200 (1 April).
    // The date and amount limits include their end values: 31 March keeps the 100, and an upper
    // limit of 500 keeps the 500.
    const struct {
        const char* name;
        Uye uye;
        // Changes a default filter, so a case states just what differs from a freshly opened
        // picker.
        std::function<void(SecimFiltresi&)> set;
        const char* expected;
    } cases[] = {
        {"default: in the portfolio", Uye::AlinanCekler, [](SecimFiltresi&) {}, "500 100 200"},
        {"bounced only", Uye::AlinanCekler, [](SecimFiltresi& f) { f.portfoy = false; f.karsiliksiz = true; }, "300"},
        {"both boxes ticked", Uye::AlinanCekler, [](SecimFiltresi& f) { f.karsiliksiz = true; }, "500 300 100 200"},
        {"both boxes off: every status", Uye::AlinanCekler, [](SecimFiltresi& f) { f.portfoy = false; },
         "600 500 400 300 100 200"},
        {"one account", Uye::AlinanCekler, [](SecimFiltresi& f) { f.cariKod = "C1"; }, "100 200"},
        {"account name, Turkish case", Uye::AlinanCekler, [](SecimFiltresi& f) { f.cariAdi = "ism"; }, "500"},
        {"account name, dotless i", Uye::AlinanCekler, [](SecimFiltresi& f) { f.cariAdi = "AYŞE ı"; }, "100 200"},
        {"due in March: 31 in, 1 April out", Uye::AlinanCekler,
         [](SecimFiltresi& f) { f.vadeBas = QDate(2026, 3, 1); f.vadeBit = QDate(2026, 3, 31); }, "500 100"},
        {"endorsed to S1", Uye::AlinanCekler, [](SecimFiltresi& f) { f.cirolu = true; f.cariKod = "S1"; }, "600"},
        {"endorsed to C2: none", Uye::AlinanCekler, [](SecimFiltresi& f) { f.cirolu = true; f.cariKod = "C2"; }, ""},
        {"endorsement window: amount range", Uye::CeklerCirolama,
         [](SecimFiltresi& f) { f.tutarAlt = Decimal(150); f.tutarUst = Decimal(500); }, "500 200"},
        {"sorted by amount", Uye::AlinanCekler, [](SecimFiltresi& f) { f.siralama = "TUTAR"; }, "100 200 500"},
        {"a sort column not offered falls back", Uye::AlinanCekler,
         [](SecimFiltresi& f) { f.siralama = "ACIKLAMA; DELETE"; }, "500 100 200"},
        {"issued cheques: unpaid only", Uye::VerilenCekler, [](SecimFiltresi&) {}, "10 20"},
        {"Çek Seçim, one bank", Uye::CekSecim, [](SecimFiltresi& f) { f.bankaKodu = "B2"; }, "20"},
        {"Çek Seçim, empty bank: every bank", Uye::CekSecim, [](SecimFiltresi&) {}, "10 20"},
        {"quote in a name is a quote", Uye::AlinanCekler, [](SecimFiltresi& f) { f.cariAdi = "a' OR '1'='1"; }, ""},
    };
    for (const auto& c : cases) {
        // A new selection and a new filter for each case keep one case's settings out of the next.
        PortfoySecimi s(m_db, c.uye);
        SecimFiltresi f;
        c.set(f);
        s.listele(f);
        EXPECT_EQ(amounts(s), c.expected) << c.name;
    }
}

// Each opener's window lists what it may take: a supplier's payment slip
// endorses the customers' cheques (the payee filters nothing), the bank
// entry slip sees the whole portfolio, the transaction slip keeps its
// account's filter and in endorsed-items mode the items endorsed to it.
TEST_F(PortfolioForms, EachOpenerListsTheItemsItMayTake)
{
    fill();
    MessageRecorder messages;
    const struct {
        // Appears in the failure message, since the loop does not say by itself which case broke.
        const char* name;
        Uye uye;
        // The account of the slip being written, passed apart from cariKod. The first case gives
        // S1 here and still expects the customers' cheques.
        QString yeniFisKodu;
        QString cariKod;
        // Changes the meaning of cariKod from the customer who gave the cheque to the one it was
        // endorsed to, so S1 finds the 600.
        bool cirolu;
        const char* expected;
    } cases[] = {
        {"payment slip of supplier S1", Uye::CeklerCirolama, QStringLiteral("S1"), {}, false, "500 100 200"},
        {"bank entry slip", Uye::CeklerCirolama, {}, {}, false, "500 100 200"},
        {"transaction slip, account C1", Uye::AlinanCekler, {}, QStringLiteral("C1"), false, "100 200"},
        {"transaction slip, endorsed to S1", Uye::AlinanCekler, {}, QStringLiteral("S1"), true, "600"},
    };
    for (const auto& c : cases) {
        PortfolioItemPicker::Args args;
        args.uye = c.uye;
        args.yeniFisKodu = c.yeniFisKodu;
        args.cariKod = c.cariKod;
        args.cirolu = c.cirolu;
        // The constructor already lists the items; the window is never shown here and the amounts
        // are read straight away.
        PortfoySecimFormu w(m_db, args);
        // The account box must show cariKod and stay empty for a payee, because its text is a
        // filter.
        EXPECT_EQ(w.CariKod->text(), c.cariKod) << c.name;
        EXPECT_EQ(amounts(w.secim()), c.expected) << c.name;
    }
}

TEST_F(PortfolioForms, SpaceMarksRowsKeptWhileMovingAndF2HandsThemBackInOrder)
{
    fill();
    MessageRecorder messages;
    PortfolioItemPicker::Args args;
    args.uye = Uye::AlinanCekler;
    PortfoySecimFormu w(m_db, args);
    w.show();
    // Keyboard focus belongs to the active window, so it is made active before the list is given
    // focus.
    QApplication::setActiveWindow(&w);
    // 500 (1 March), 100 (31 March), 200 (1 April).
    ASSERT_EQ(w.secim().liste().recordCount(), 3);
    EXPECT_EQ(w.KayitSayisi->text(), QStringLiteral("Listelenen Kayıt Sayısı : 3"));
    EXPECT_EQ(w.Toplam->text(), QStringLiteral("Toplam Tutar : 800.00"));
    w.Liste->setFocus();
    // The last row is marked before the first so that the order of marking differs from the order
    // of the list.
    w.Liste->setCurrentIndex(w.Liste->model()->index(2, 0));
    QTest::keyClick(w.Liste, Qt::Key_Space);
    w.Liste->setCurrentIndex(w.Liste->model()->index(0, 0));
    QTest::keyClick(w.Liste, Qt::Key_Space);
    // Moving to the row between them must neither mark it nor lose the other marks.
    w.Liste->setCurrentIndex(w.Liste->model()->index(1, 0));
    EXPECT_EQ(w.SecilenSayisi->text(), QStringLiteral("Seçilen Kayıt Sayısı : 2"));
    // The 200 and the 500 make 700.00, while the total over the whole list stays 800.00.
    EXPECT_EQ(w.SecilenToplam->text(), QStringLiteral("Seçilen Toplam Tutar : 700.00"));
    // Listing again (a filter ticked) keeps the marks of the rows still listed.
    w.Karsiliksiz->setChecked(true);
    // Ticking the box lists 500, 300, 100, 200, which moves the 200 from row 2 to row 3. The marks
    // therefore have to belong to the items and not to row positions.
    EXPECT_EQ(w.markedCount(), 2);
    saveShot(&w, QStringLiteral("portfolio_picker_marked.png"));
    QTest::keyClick(w.Liste, Qt::Key_F2);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    ASSERT_EQ(w.chosenItems().size(), 2);
    // The 200 comes first because it was marked first, although the list shows the 500 above it.
    EXPECT_EQ(w.chosenItems()[0].tutar, QStringLiteral("200.00"));
    EXPECT_EQ(w.chosenItems()[1].tutar, QStringLiteral("500.00"));
    // The two items belong to different customers, so a slip has to take the account from each
    // item.
    EXPECT_EQ(w.chosenItems()[0].cariKod, QStringLiteral("C1"));
    EXPECT_EQ(w.chosenItems()[1].cariKod, QStringLiteral("C2"));
    EXPECT_EQ(w.chosenItems()[0].vade, QDate(2026, 4, 1));
}

// A mark whose row a narrower listing drops is gone when the row comes back.
TEST_F(PortfolioForms, MarksOfRowsNoLongerListedAreForgotten)
{
    fill();
    MessageRecorder messages;
    PortfolioItemPicker::Args args;
    args.uye = Uye::AlinanCekler;
    PortfoySecimFormu w(m_db, args);
    w.show();
    QApplication::setActiveWindow(&w);
    w.Liste->setFocus();
    // 500 of C2 and 200 of C1 marked.
    for (int row : {0, 2}) {
        // Row 0 is the 500 of C2, row 2 the 200 of C1.
        w.Liste->setCurrentIndex(w.Liste->model()->index(row, 0));
        QTest::keyClick(w.Liste, Qt::Key_Space);
    }
    ASSERT_EQ(w.markedCount(), 2);
    // Setting the account relists at once and drops the 500, and its mark is dropped with it.
    w.CariKod->setText(QStringLiteral("C1"));
    EXPECT_EQ(w.markedCount(), 1);
    // Clearing the account brings the 500 back into the list, but unmarked. Kept marks for rows
    // out of sight would let a user hand over an item without seeing it chosen.
    w.CariKod->clear();
    ASSERT_EQ(w.secim().liste().recordCount(), 3);
    EXPECT_EQ(w.markedCount(), 1);
    EXPECT_EQ(w.SecilenToplam->text(), QStringLiteral("Seçilen Toplam Tutar : 200.00"));
}

TEST_F(PortfolioForms, UnmarkingTheLastRowAndEscLeaveNothing)
{
    fill();
    MessageRecorder messages;
    PortfolioItemPicker::Args args;
    args.uye = Uye::AlinanCekler;
    // With cirolu set, this account stands for the endorsee, so the list holds the single cheque
    // of 600.
    args.cariKod = QStringLiteral("S1");
    args.cirolu = true;
    PortfoySecimFormu w(m_db, args);
    w.show();
    QApplication::setActiveWindow(&w);
    // The status boxes have no use among endorsed items and are hidden.
    EXPECT_FALSE(w.DurumKutusu->isVisible());
    ASSERT_EQ(w.secim().liste().recordCount(), 1);
    // Column 8 shows the status as words instead of its number.
    EXPECT_EQ(w.Liste->model()->index(0, 8).data().toString(), QStringLiteral("Ciro Edildi"));
    w.Liste->setFocus();
    QTest::keyClick(w.Liste, Qt::Key_Space);
    // The second Space takes back the first. With one row there is nowhere to move, so both keys
    // meet the same item.
    QTest::keyClick(w.Liste, Qt::Key_Space);
    EXPECT_EQ(w.SecilenSayisi->text(), QStringLiteral("Seçilen Kayıt Sayısı : 0"));
    EXPECT_EQ(w.SecilenToplam->text(), QStringLiteral("Seçilen Toplam Tutar : 0.00"));
    // Marked once more, so that Esc has a choice to throw away.
    QTest::keyClick(w.Liste, Qt::Key_Space);
    QTest::keyClick(w.Liste, Qt::Key_Escape);
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_TRUE(w.chosenItems().isEmpty());
}

TEST_F(PortfolioForms, TheOperationTypePopupTakesEnterF2AndEsc)
{
    const struct {
        int key;
        // Limits the list to the types below this number: 6 leaves the rows 0 to 5, while -1 sets
        // no limit and shows all twelve.
        int siniri;
        // How often Down is pressed. Nine presses in a list of six stop on the last row, so type 5
        // is expected.
        int down;
        // The first value is true for F2 and false for Enter, the second is the chosen type. Esc
        // leaves no choice at all, which is different from choosing type 0.
        std::optional<std::pair<bool, int>> expected;
        int rows;
    } cases[] = {
        {Qt::Key_Return, -1, 3, std::make_pair(false, 3), 12},
        {Qt::Key_Return, 6, 9, std::make_pair(false, 5), 6},
        {Qt::Key_F2, -1, 0, std::make_pair(true, 0), 12},
        {Qt::Key_Escape, -1, 0, std::nullopt, 12},
    };
    for (const auto& c : cases) {
        TF_Cek_Senet_Hareket_Tipleri p(m_db, {10, 20, c.siniri});
        p.show();
        EXPECT_EQ(p.Liste->count(), c.rows);
        for (int i = 0; i < c.down; ++i)
            QTest::keyClick(p.Liste, Qt::Key_Down);
        QTest::keyClick(p.Liste, Qt::Key(c.key));
        // Stops the test on a mismatch, because the lines below read the value without asking
        // again.
        ASSERT_EQ(p.secim().has_value(), c.expected.has_value()) << c.key;
        if (c.expected) {
            EXPECT_EQ(p.secim()->kaydet, c.expected->first);
            EXPECT_EQ(p.secim()->tip, c.expected->second);
        }
    }
}

TEST_F(PortfolioForms, TheEntryWindowsSaveAndCancel)
{
    MessageRecorder messages;
    {
        TF_Cek_Giris w(m_db, QStringLiteral("C1"), QStringLiteral("Ayşe Işık"));
        w.show();
        // The drawer is filled in beforehand with the account's name.
        EXPECT_EQ(w.KesideEden->text(), QStringLiteral("Ayşe Işık"));
        EXPECT_EQ(w.KesideYeri->text(), QStringLiteral("İstanbul"));
        QTest::keyClicks(w.Banka, QStringLiteral("Garanti"));
        QTest::keyClicks(w.Sube, QStringLiteral("Moda"));
        QTest::keyClicks(w.HesapNo, QStringLiteral("12"));
        QTest::keyClicks(w.CekNo, QStringLiteral("C-9"));
        saveShot(&w, QStringLiteral("portfolio_cheque_entry.png"));
        w.Kaydet->click();
        ASSERT_TRUE(w.sonuc());
        // The description is put together from the fields. The name of nine characters appears
        // twice, cut to eight as "Ayşe Işı", followed by bank, cheque number and branch.
        EXPECT_EQ(w.sonuc()->aciklama, QStringLiteral("Ayşe Işı/Ayşe Işı/Garanti/C-9/Moda"));
    }
    {
        TF_Senet_Giris w(m_db, QStringLiteral("C1"), QStringLiteral("Ayşe Işık"));
        w.show();
        // The window was given a code and a name only, so the address must have been looked up for
        // C1.
        EXPECT_EQ(w.Adres1->text(), QStringLiteral("İş Cad. 1"));
        saveShot(&w, QStringLiteral("portfolio_note_entry.png"));
        QTest::keyClick(w.KesideEden, Qt::Key_Escape);
        // Esc leaves an empty result, and that is how a caller tells a cancelled entry from a
        // saved one.
        EXPECT_FALSE(w.sonuc());
    }
    // One cheque from the saved window and no note from the cancelled one.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CEKLER_ALINAN"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SENETLER_ALINAN"), 0);
}

TEST_F(PortfolioForms, LeavingAnEmptyChequeFieldTakesTheCursorBack)
{
    MessageRecorder messages;
    TF_Cek_Giris w(m_db, QStringLiteral("C1"), QStringLiteral("Ayşe Işık"));
    w.show();
    QApplication::setActiveWindow(&w);
    // Focus moves reliably only in a window that is really active, and the checks below depend on
    // it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Each of the four fields, left empty with Tab, keeps the cursor; the
    // drawer after them may be left empty.
    for (QLineEdit* e : {w.Banka, w.Sube, w.HesapNo, w.CekNo, w.KesideEden}) {
        SCOPED_TRACE(e->objectName().toStdString());
        e->setFocus();
        e->clear();
        QTest::keyClick(e, Qt::Key_Tab);
        // Lets events still waiting, such as a queued return of the focus, run before the focus is
        // looked at.
        QCoreApplication::processEvents();
        // Expects the cursor to stay for the first four fields and to leave KesideEden, the last
        // one in the loop.
        EXPECT_EQ(w.focusWidget() == e, e != w.KesideEden);
        // Puts text into the field before the loop goes on. Left empty, it would call the cursor
        // back from the next field.
        QTest::keyClicks(e, QStringLiteral("x"));
    }
    // A filled field lets the cursor go.
    w.Banka->setFocus();
    QTest::keyClick(w.Banka, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_NE(w.focusWidget(), w.Banka);
    // A click on the cancel button from an empty field still cancels.
    w.Sube->setFocus();
    w.Sube->clear();
    // click() alone does not move the focus, so the move is made by hand with the mouse as its
    // reason, as a real click would do.
    w.Iptal->setFocus(Qt::MouseFocusReason);
    w.Iptal->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.sonuc());
    // The empty field must not hold the window open, even after the waiting events have run.
    EXPECT_FALSE(w.isVisible());
}

TEST_F(PortfolioForms, ThePlannerBuildsItsGridAndRefusesBadInput)
{
    MessageRecorder messages;
    // Answers for the two cell edits further down, used in this order. Once they run out the
    // presenter returns no value, which is the same as cancelling.
    QStringList answers{QStringLiteral("abc"), QStringLiteral("50.00")};
    setInputPresenter([&](const InputRequest&) -> std::optional<QString> {
        if (answers.isEmpty())
            return std::nullopt;
        return answers.takeFirst();
    });
    TF_Taksit w(m_db, {QStringLiteral("C1"), QStringLiteral("Ayşe Işık"), 40, 0, QStringLiteral("1")});
    w.show();
    // Zero and a number that is not whole are both refused. Each gives one message and builds no
    // rows.
    for (const char* bad : {"0", "2.5"}) {
        w.EvrakSayisi->setText(QString::fromLatin1(bad));
        w.Olustur->click();
        EXPECT_EQ(w.Grid->rowCount(), 0) << bad;
    }
    EXPECT_EQ(messages.shown.size(), 2u);
    // Dividing 100.00 by 3 gives 33.33, and the missing cent goes to the last row, so 33.33 +
    // 33.33 + 33.34 = 100.00.
    w.EvrakSayisi->setText(QStringLiteral("3"));
    w.ToplamTutar->setText(QStringLiteral("100.00"));
    // Starts on a 31st on purpose: the second instalment falls in February and has to settle on
    // the 28th.
    w.BaslangicTarihi->setDate(QDate(2026, 1, 31));
    w.Olustur->click();
    ASSERT_EQ(w.Grid->rowCount(), 3);
    // Cells are padded with blanks on the left, so the expected texts begin with them.
    EXPECT_EQ(w.Grid->item(2, 1)->text(), QStringLiteral(" 33.34"));
    EXPECT_EQ(w.Grid->item(1, 2)->text(), QStringLiteral("28/02/2026"));
    EXPECT_EQ(w.Grid->item(0, 0)->text(), QStringLiteral("      1"));
    saveShot(&w, QStringLiteral("portfolio_planner.png"));
    // A cell typed over: "abc" is refused, the cell keeps its amount.
    w.hucreDegistir(0, 1);
    // Checked in the plan itself and not in the grid, since the plan is what must not take over
    // the refused text.
    EXPECT_EQ(w.plan()[0].tutar, *Decimal::parse("33.33"));
    w.hucreDegistir(0, 1);
    // The second edit takes the queued "50.00" and reaches the grid.
    EXPECT_EQ(w.Grid->item(0, 1)->text(), QStringLiteral(" 50.00"));
    // Building a plan and editing it stay within the window; no slip line is stored.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARI_BORDRO_HAREKET"), 0);
}

TEST_F(PortfolioForms, ThePlannerOffersOnlyPortfoliosOfItsCurrency)
{
    exec("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (7, 'EUR')");
    exec("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI, AKTIF) VALUES ('CE', 'Euro Çek Portföyü', 1, 7, 1)");
    exec("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI, AKTIF) VALUES ('SE', 'Euro Senet Portföyü', 2, 7, 1)");
    // This one has the right currency but is of type 0. It must appear in neither list, which
    // shows that currency alone does not decide.
    exec("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI, AKTIF) VALUES ('KE', 'Euro Kasa', 0, 7, 1)");
    // The cash-account picker as the program has it, on the program's connection.
    ConnectionParams p;
    // The same database file as the test's own connection, so the picker sees the rows inserted
    // above.
    p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    Connection::open(Connection::mainName(), p);
    AreaRegistry area;
    // Makes the cash box picker available to the planner. The registration would outlast this
    // test, so it is taken back at the end.
    registerTreasuryArea(area);
    const struct {
        int currency;
        bool cek;
        // Each combination of currency and kind leaves exactly one portfolio.
        QStringList offered;
    } cases[] = {
        {0, true, {"0003"}},
        {0, false, {"0005"}},
        {7, true, {"CE"}},
        {7, false, {"SE"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.currency).arg(c.cek).toStdString());
        TF_Taksit w(m_db, {QStringLiteral("C1"), QStringLiteral("Ayşe Işık"), 40, 0, QStringLiteral("1")});
        w.show();
        // Found by its data, the currency number, so the position in the box does not matter.
        w.PBirimi->setCurrentIndex(w.PBirimi->findData(c.currency));
        w.EvrakSayisi->setText(QStringLiteral("2"));
        w.ToplamTutar->setText(QStringLiteral("100.00"));
        w.Olustur->click();
        ASSERT_EQ(w.Grid->rowCount(), 2);
        // The user looks at what the picker offers and leaves it.
        QStringList offered;
        // Set up before the transfer starts, because the picker is modal and aktar does not return
        // while it is open. The timer fires inside the picker's own event loop.
        QTimer::singleShot(0, [&offered] {
            // Without an open picker the cast gives null and offered stays empty, so the
            // comparison below fails instead of the test crashing.
            auto* picker = qobject_cast<PickerForm*>(QApplication::activeModalWidget());
            if (!picker)
                return;
            const QAbstractItemModel* m = picker->Liste->model();
            for (int r = 0; r < m->rowCount(); ++r)
                offered << m->index(r, 0).data().toString();
            // Closes the picker without a choice; otherwise aktar would wait for ever.
            picker->Iptal();
        });
        w.aktar(c.cek);
        EXPECT_EQ(offered, c.offered);
        // Leaving the picker cancels the transfer, so no line counts as written.
        EXPECT_EQ(w.yazilan(), 0);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARI_BORDRO_HAREKET"), 0);
    // An empty registration removes the picker again, so that later tests do not open a real
    // window.
    Pickers::registerWindow<CashBoxPicker>({});
    Connection::close(Connection::mainName());
}

TEST_F(PortfolioForms, TheDetailWindowsDeleteOnlyAnUntouchedItem)
{
    for (bool cek : {true, false}) {
        const char* table = cek ? "CEKLER_ALINAN" : "SENETLER_ALINAN";
        const auto tur = cek ? portfolio::EvrakTuru::AlinanCek : portfolio::EvrakTuru::AlinanSenet;
        const qint64 used = addItem(table, 0, "75.50", QDate(2026, 6, 1), "C1");
        // Writes the one history row the window shows and for which it refuses the delete.
        changeStatus(table, used, 3, "B-4", 9, QStringLiteral("VERILENBANKAKODU = 'B1'"));
        const qint64 fresh = addItem(table, 0, "0", QDate(2026, 6, 1), "C1");
        {
            MessageRecorder messages;
            PortfoyAyrintiFormu w(m_db, tur, used);
            w.show();
            EXPECT_EQ(w.Durum->text(), QStringLiteral("Bankaya Tahsile Verildi"));
            EXPECT_EQ(w.hareketler().recordCount(), 1);
            if (cek)
                saveShot(&w, QStringLiteral("portfolio_cheque_detail.png"));
            // Refused with a single warning; a question would show up as a second message.
            EXPECT_FALSE(w.sil());
            ASSERT_EQ(messages.shown.size(), 1);
            EXPECT_EQ(messages.shown[0].mesaj, QStringLiteral("İşlem Görmüş Evrak Silinemez..!"));
        }
        {
            MessageRecorder messages;
            messages.answer = false;
            PortfoyAyrintiFormu w(m_db, tur, fresh);
            w.show();
            EXPECT_FALSE(w.sil());  // the question answered no
            // The right is withdrawn while the window is open, so it has to be checked at each
            // delete and not just on opening.
            allow = false;
            w.Sil->click();  // no delete right: no question either
            allow = true;
            // The one question counted comes from the first attempt, since the click without the
            // right never got that far.
            EXPECT_EQ(messages.texts(MessageRequest::Kind::Confirm).size(), 1);
            messages.answer = true;
            EXPECT_TRUE(w.sil());
        }
        // The untouched item is gone after the confirmed delete, and the one with history has
        // stayed.
        EXPECT_EQ(rows(QStringLiteral("SELECT PORTFOYNO FROM %1").arg(table)),
                  std::vector<std::string>{std::to_string(used)});
        EXPECT_TRUE(rights.contains(QStringLiteral("a062S")));
        // Emptied so that the next kind has to ask for the right itself.
        rights.clear();
    }
}

TEST_F(PortfolioForms, TheDetailWindowStoresAnEditedChequeNumber)
{
    MessageRecorder messages;
    const qint64 no = addItem("CEKLER_ALINAN", 0, "10", QDate(2026, 6, 1), "C1");
    PortfoyAyrintiFormu w(m_db, portfolio::EvrakTuru::AlinanCek, no);
    w.show();
    w.Duzenle->click();
    // The field is found by its object name, which is the name of the column.
    auto* cekNo = w.findChild<QLineEdit*>(QStringLiteral("CEKNO"));
    ASSERT_TRUE(cekNo);
    // A number emptied is refused; the row stays in edit for the number.
    cekNo->selectAll();
    QTest::keyClick(cekNo, Qt::Key_Delete);
    w.Kaydet->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].mesaj, QStringLiteral("Field 'CEKNO' must have a value"));
    // The refused save has left the stored number as it was.
    EXPECT_EQ(one("SELECT CEKNO FROM CEKLER_ALINAN"), "A-1");
    // Save must still be enabled, or the user could not correct the number and try again.
    ASSERT_TRUE(w.Kaydet->isEnabled());
    cekNo->selectAll();
    QTest::keyClicks(cekNo, QStringLiteral("YENI-1"));
    w.Kaydet->click();
    // The amount comes back unchanged, so saving a new number does not disturb the rest of the
    // row.
    EXPECT_EQ(one("SELECT CEKNO, TUTAR FROM CEKLER_ALINAN"), "YENI-1|10.00");
    // Exactly one right was asked for in the whole edit, and saving twice added no further check.
    EXPECT_EQ(rights.join(' '), QStringLiteral("a062D"));
}

} // namespace
} // namespace darvo::test
