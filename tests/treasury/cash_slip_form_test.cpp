// The cash receipt and payment windows: a new slip opened for a box (a card's
// slip button), the line-kind popup's answers, the counterpart picker on
// entering its column, and a slip asked for by a number of the other kind.

#include "CashSlipFirm.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include "accounts/AccountPicks.h"
#include "core/Pickers.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/EngineErrors.h"
#include "treasury/forms/KasaFisFormu.h"
#include "treasury/forms/TurListesiFormlari.h"
#include "treasury/TreasuryPicks.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTest>

#include <memory>

namespace darvo::test {
namespace {

// Drives the receipt and payment windows as a user would and reads the outcome from the document,
// the grid and the recorded texts. The fixture opens the firm's database under the main connection
// name and puts its own answers for rights, warnings and the account picker into program-wide
// hooks, which TearDown empties again. open() wires the kind popup to two lists: answers feeds it
// from the front, offered keeps the labels it was given. A test that enters the lines therefore
// fills answers before it moves the focus into the grid, then lets the event loop run before it
// checks the line.
class CashSlipFormTest : public CashSlipFirm {
protected:
    void SetUp() override
    {
        CashSlipFirm::SetUp();
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        // The popups below are built on Connection::main(), so the database has to be open under
        // that name before a test constructs one.
        Connection::open(Connection::mainName(), p);
        Session::instance().reset();
        setRightsCheck([](const QString&, QChar) { return true; });
        setSilentRightsCheck([](const QString&, QChar) { return true; });
        // The sink captures the fixture, so it must be cleared before the fixture is destroyed.
        setWarningSink([this](const QString& t) { warnings << t; });
        // Answers C1 at once, so entering the counterpart column does not wait for a window.
        Pickers::registerWindow<AccountPicker>([](const NoPickerArgs&) {
            return std::optional<AccountChoice>(AccountChoice{QStringLiteral("C1"), {}});
        });
    }
    void TearDown() override
    {
        Pickers::registerWindow<AccountPicker>({});
        setRightsCheck({});
        setSilentRightsCheck({});
        setWarningSink({});
        // Closed before the base class takes down its part, mirroring the order in SetUp.
        Connection::close(Connection::mainName());
        CashSlipFirm::TearDown();
    }
    // Shows a form and activates it with the request. turSor is replaced before activation, so a
    // popup asked for from then on is answered from the list instead of waiting for a user.
    template <class Form>
    std::unique_ptr<Form> open(const OpenRequest& r)
    {
        auto f = std::make_unique<Form>();
        // The unique_ptr owns the form; if closing deleted it as well, it would be destroyed
        // twice.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->turSor = [this](const QList<QPair<int, QString>>& kinds, const QPoint&) {
            for (const auto& k : kinds)
                offered << k.second;
            // With no answer queued the result is an empty string, the same answer Esc gives in
            // the real popup.
            return answers.isEmpty() ? QString() : answers.takeFirst();
        };
        f->resize(900, 480);
        f->show();
        // Keyboard focus works only in the active window, and the tests rely on setFocus and key
        // clicks.
        QApplication::setActiveWindow(f.get());
        f->activate(r);
        f->FormActivate();
        QApplication::processEvents();
        return f;
    }
    // Warnings come first, then the recorded message texts, so one comparison covers both
    // channels.
    QStringList shown() const
    {
        QStringList out = warnings;
        for (const auto& r : msgs.shown)
            out << r.mesaj;
        return out;
    }
    MessageRecorder msgs;
    // offered is never emptied here, so a test that compares it must do so before a second popup
    // adds its labels.
    QStringList warnings, offered, answers;
};

TEST_F(CashSlipFormTest, ANewSlipForABoxTakesLinesThroughThePopupAndThePicker)
{
    auto f = open<TF_Kasa_Giris_Fisi>(OpenRequest{.newRecord = true, .account = QStringLiteral("K1")});
    Document& d = f->document();
    EXPECT_EQ(d.header().state(), Dataset::State::Insert);
    EXPECT_EQ(d.header().text(QStringLiteral("KASAKODU")), QStringLiteral("K1"));
    d.header().setValue(QStringLiteral("FISNOSOL"), QStringLiteral("KT"));
    d.proposeNumber();
    // Typing another series empties the number, and entering the number
    // proposes one of that series.
    auto* seri = f->findChild<QLineEdit*>(QStringLiteral("seri"));
    ASSERT_TRUE(seri);
    // A stored receipt KX4 makes 5 the next number of that series.
    slip(1, QStringLiteral("KX"), 4);
    seri->setFocus();
    // Selecting first makes the typed KX replace KT instead of being added to it.
    seri->selectAll();
    QTest::keyClicks(seri, QStringLiteral("KX"));
    EXPECT_TRUE(d.header().isNull(QStringLiteral("FISNOSAG")));
    d.proposeNumber();
    EXPECT_EQ(d.header().value(QStringLiteral("FISNOSAG")).toLongLong(), 5);

    // Entering the grid saves the header and opens the popup for the line.
    answers << QStringLiteral("0");
    f->grid()->setFocus();
    // Two rounds, so that events posted during the first are handled as well.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Cari Hesap"), QStringLiteral("Banka Hesabı"),
                                    QStringLiteral("Personel"), QStringLiteral("Kasa Virman"),
                                    QStringLiteral("Dekont"), QStringLiteral("Hizmet / Gelir")}));
    ASSERT_TRUE(d.lines().isEditing());
    EXPECT_EQ(d.lines().text(QStringLiteral("CARI")), QStringLiteral("C1")) << "the picker ran on entering the column";
    d.lines().setValue(QStringLiteral("TUTARI"), *Decimal::parse("250"));
    d.lines().post();
    // The queue is empty by now, so a popup for this line gets the Esc answer; the cancel below
    // clears away a line still being edited.
    d.lines().append();
    QApplication::processEvents();
    answers.clear();
    d.lines().cancel();
    f->fis().belge().lines().append();
    // Hands over kind 5, the voucher, directly. It needs no counterpart picker, so the amount can
    // follow at once.
    f->fis().turSecildi(QStringLiteral("5"));
    d.lines().setValue(QStringLiteral("TUTARI"), *Decimal::parse("40.5"));
    d.lines().post();
    QApplication::processEvents();
    // 250 from the account line plus 40.5 from the voucher; the cancelled line adds nothing.
    EXPECT_EQ(d.header().decimal(QStringLiteral("TOPLAMTUTAR")), *Decimal::parse("290.5"));
    saveShot(f.get(), QStringLiteral("kasa_tahsilat_fisi.png"));
    EXPECT_TRUE(shown().isEmpty()) << shown().join(QLatin1Char('\n')).toStdString();
}

TEST_F(CashSlipFormTest, TheHeaderKeepsTheCursorOnAnEmptySeriesAndReachesTheCentreBeforeTheNote)
{
    auto f = open<TF_Kasa_Giris_Fisi>(OpenRequest{.newRecord = true, .account = QStringLiteral("K1")});
    // Without an active window the Tab checks below would say nothing about the form.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    // An empty series, left with Tab, keeps the cursor; a filled one lets
    // it go.
    QLineEdit* seri = f->seri();
    seri->setFocus();
    seri->clear();
    QTest::keyClick(seri, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(f->focusWidget(), seri);
    QTest::keyClicks(seri, QStringLiteral("KT"));
    QTest::keyClick(seri, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_NE(f->focusWidget(), seri);
    // The header's tab order: special code, centre, note, then the lines.
    QList<QWidget*> order;
    const QList<QWidget*> watched{f->ozelKod(), f->merkez(), f->aciklama(), f->grid()};
    QWidget* w = f->seri();
    // The focus chain is a ring, so the walk is capped at 200 steps in case a watched widget is
    // not on it. Each watched widget is noted at its first sighting, which makes order the real
    // tab sequence.
    for (int i = 0; i < 200 && order.size() < watched.size(); ++i) {
        w = w->nextInFocusChain();
        if (watched.contains(w) && !order.contains(w))
            order << w;
    }
    EXPECT_EQ(order, watched);
}

// Both forms get the same bank answer, yet the cursor ends in ILGILI on a receipt and in ACIKLAMA
// on a payment.
TEST_F(CashSlipFormTest, ABankAccountOnAReceiptLeavesTheCursorOnItsName)
{
    Pickers::registerWindow<BankPicker>([](const BankPickerArgs&) {
        return std::optional<BankChoice>(BankChoice{QStringLiteral("B1"), QStringLiteral("Ziraat /  / ")});
    });
    struct Case {
        bool receipt;
        const char* column;
    };
    for (const Case c : {Case{true, "ILGILI"}, Case{false, "ACIKLAMA"}}) {
        SCOPED_TRACE(c.column);
        const OpenRequest r{.newRecord = true, .account = QStringLiteral("K1")};
        std::unique_ptr<KasaFisFormu> f;
        if (c.receipt)
            f = open<TF_Kasa_Giris_Fisi>(r);
        else
            f = open<TF_Kasa_Cikis_Fisi>(r);
        Document& d = f->document();
        d.header().setValue(QStringLiteral("FISNOSOL"), QStringLiteral("KB"));
        d.proposeNumber();
        // Assigned, not appended, so nothing left from the first case can answer the second; 1 is
        // the bank account kind.
        answers = {QStringLiteral("1")};
        f->grid()->setFocus();
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        ASSERT_TRUE(d.lines().isEditing());
        EXPECT_EQ(d.lines().text(QStringLiteral("CARI")), QStringLiteral("B1"));
        EXPECT_EQ(f->grid()->currentIndex().column(), f->linesModel()->columnOf(QLatin1String(c.column)));
        // Ends the edit before the form goes out of scope at the end of this round.
        d.lines().cancel();
    }
    // TearDown clears only the account picker, so this one has to be removed here.
    Pickers::registerWindow<BankPicker>({});
}

TEST_F(CashSlipFormTest, AReceiptsNumberOpenedInThePaymentFormIsNotFound)
{
    // Kind 1 is a receipt. The payment form looks within its own kind and so misses KT3, although
    // the number exists.
    const qint64 r = slip(1, QStringLiteral("KT"), 3);
    line(r, 0, QStringLiteral("C1"), "10");
    auto f = open<TF_Kasa_Cikis_Fisi>(OpenRequest{.key = QStringLiteral("KT3")});
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Kayıt Bulunamadı !\rF5 Yapın")});
    // The receipt form finds it.
    msgs.shown.clear();
    auto g = open<TF_Kasa_Giris_Fisi>(OpenRequest{.key = QStringLiteral("KT3")});
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(g->document().header().text(QStringLiteral("FISNO")), QStringLiteral("KT3"));
    saveShot(g.get(), QStringLiteral("kasa_tahsilat_bulunan.png"));
}

TEST_F(CashSlipFormTest, ThePopupAnswersEnterAKindF2OrNothing)
{
    // The receipt's popup narrowed to two kinds: the current account and the voucher.
    treasury::HareketTipiFiltresi filtre;
    // Leaves kinds 0 and 5, so row 1 is the voucher and Enter must answer its code 5, not its row.
    filtre.haric = {1, 2, 3, 4, 6};
    filtre.ustSinir = 7;
    struct Case {
        int key;
        QString answer;
    };
    for (const Case& c : {Case{Qt::Key_Return, QStringLiteral("5")}, Case{Qt::Key_F2, QStringLiteral("kay")},
                          Case{Qt::Key_Escape, QString()}}) {
        // A new popup for each key, so no answer carries over from the case before.
        TF_Kasa_Hareket_Tipleri popup(Connection::main(), filtre);
        ASSERT_EQ(popup.Liste->count(), 2);
        popup.Liste->setCurrentRow(1);
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
        // sendEvent delivers synchronously and does not take ownership, so the event can live on
        // the stack and the answer can be read on the next line.
        QApplication::sendEvent(&popup, &press);
        EXPECT_EQ(popup.sonuc(), c.answer);
    }
    // This local hides the fixture's shown() for the rest of the test.
    TF_Kasa_Hareket_Tipleri shown(Connection::main(), filtre);
    shown.show();
    saveShot(&shown, QStringLiteral("kasa_hareket_tipleri.png"));
}

TEST_F(CashSlipFormTest, TheNetColumnAndCtrlCOnALine)
{
    const qint64 r = slip(1, QStringLiteral("KT"), 7, QStringLiteral("KD"));
    // Amount 10 at a rate of 32.4567 is 324.567, which the net column shows as 324.57.
    line(r, 5, QStringLiteral("Dekont"), "10", 1, "32.4567");
    for (const bool doviz : {false, true}) {
        // Set before the form opens, with a new form for each value. The rate and currency columns
        // follow the setting; the net column stays visible either way.
        Session::instance().Ayarlar.DovizleIslem = doviz;
        auto f = open<TF_Kasa_Giris_Fisi>(OpenRequest{.key = QStringLiteral("KT7")});
        auto* m = f->grid()->model();
        const int net = f->linesModel()->columnOf(QStringLiteral("NET_TUTAR"));
        ASSERT_GE(net, 0);
        EXPECT_EQ(m->index(0, net).data().toString(), QStringLiteral("324.57"));
        EXPECT_EQ(f->grid()->isColumnHidden(f->linesModel()->columnOf(QStringLiteral("PARAKUR"))), !doviz);
        EXPECT_EQ(f->grid()->isColumnHidden(f->linesModel()->columnOf(QStringLiteral("PARABIRIMI"))), !doviz);
        EXPECT_FALSE(f->grid()->isColumnHidden(net));
        if (doviz)
            saveShot(f.get(), QStringLiteral("kasa_tahsilat_net.png"));
    }
    Session::instance().Ayarlar.DovizleIslem = false;

    auto f = open<TF_Kasa_Giris_Fisi>(OpenRequest{.key = QStringLiteral("KT7")});
    Document& d = f->document();
    f->grid()->setFocus();
    QApplication::processEvents();
    d.lines().first();
    // The line is put into edit first; Ctrl+C then has to leave the slip's note in its ACIKLAMA.
    d.lines().edit();
    QKeyEvent ctrlC(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QApplication::sendEvent(f->grid(), &ctrlC);
    EXPECT_EQ(d.lines().text(QStringLiteral("ACIKLAMA")), QStringLiteral("FİŞ NOTU"));
}

// The current-account slips' popup (HrktTipget) over CARI_BORDRO_TIPLERI,
// through the picker kind its slips ask for.
TEST_F(CashSlipFormTest, TheAccountSlipsPopupOffersTheirKinds)
{
    TF_Cari_Hareket_Tipleri popup(Connection::main());
    QStringList names;
    for (int i = 0; i < popup.Liste->count(); ++i)
        names << popup.Liste->item(i)->text();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Nakit"), QStringLiteral("Çek"), QStringLiteral("Senet"),
                                  QStringLiteral("Dekont"), QStringLiteral("Virman"), QStringLiteral("Visa")}));
    // Row 3 is Dekont, and its code in this list is 3, whereas the cash slips use 5 for theirs.
    popup.Liste->setCurrentRow(3);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&popup, &press);
    EXPECT_EQ(popup.sonuc(), QStringLiteral("3"));
}

} // namespace
} // namespace darvo::test
