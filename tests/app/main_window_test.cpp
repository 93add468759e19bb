#include "app/MainMenu.h"
#include "app/StartUp.h"
#include "app/TF_Main.h"
#include "db/EngineErrors.h"
#include "db/Errors.h"
#include "ui/FormSupport.h"

#include "support/MessageRecorder.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <utility>

using namespace darvo;
using darvo::test::MessageRecorder;

namespace {

class TestCard : public QWidget, public ActivatedForm {
public:
    QLineEdit* first = new QLineEdit(this);
    QLineEdit* second = new QLineEdit(this);
    QGroupBox* group = new QGroupBox(QStringLiteral("Grup"), this);
    QStringList seen; // what each activation's request asked
    int activations = 0;
    // Stays -1 unless a factory sets it, so a card made without a factory differs from one whose
    // request carried no number, which is stored as 0.
    int madeWithNumber = -1; // the request's number when the card was made

    TestCard()
    {
        setWindowTitle("Test Kartı");
        auto* l = new QVBoxLayout(this);
        l->addWidget(first);
        l->addWidget(second);
        l->addWidget(group);
        // A plain group box does not keep focus by default. With this policy the colour test can
        // put the focus on a container.
        group->setFocusPolicy(Qt::StrongFocus);
    }
    void FormActivate() override
    {
        // Counted before the request is looked at, so activations that ask nothing are counted
        // too.
        ++activations;
        const OpenRequest request = takeRequest();
        if (request.newRecord)
            seen << "yeni";
        if (!request.key.isEmpty())
            seen << request.key;
        // The first takeRequest must have emptied the request. This runs at each activation, so
        // every test that opens a card checks the rule as well.
        EXPECT_TRUE(takeRequest().isEmpty()) << "a request is read once";
    }
};

class DerivedCard : public TestCard {};

// OpenForm finds an open form by its class, so a second window of the same class would never
// appear. The number makes each instantiation a class of its own, and many can be open together.
template <int N>
class NumberedForm : public QWidget {
public:
    NumberedForm() { setWindowTitle(QStringLiteral("Pencere %1").arg(N)); }
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The side bar's work comes from the menu registry: start from none.
        clearMenuRegistry();
        F_Main = new TF_Main;
        F_Main->show();
        // Keyboard focus belongs to the active window; without this, the checks on
        // QApplication::focusWidget() could find nothing.
        QApplication::setActiveWindow(F_Main);
    }
    void TearDown() override
    {
        // The window takes its open forms with it. The global is cleared so that no later code
        // reaches a deleted window.
        delete F_Main;
        F_Main = nullptr;
    }
    int children() const { return int(F_Main->mdiArea()->subWindowList().size()); }
    QStringList visibleButtons() const
    {
        // The side bar lays its buttons out when it gets to it.
        QCoreApplication::sendPostedEvents();
        QStringList hints;
        for (QToolButton* b : F_Main->s) {
            // Asks whether the button itself is hidden relative to the main window, so the answer
            // does not depend on the main window being on screen. Tooltips serve as the window
            // titles.
            if (b->isVisibleTo(F_Main))
                hints << b->toolTip();
        }
        return hints;
    }
    void closeChild(QWidget* form)
    {
        // A form's parent is its QMdiSubWindow, and that is what has to be closed. The deletion is
        // only posted, and no event loop runs here, so it is delivered by hand. The form pointer
        // must not be used afterwards.
        qobject_cast<QMdiSubWindow*>(form->parentWidget())->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(MainWindowTest, OpenFormBringsAnOpenFormForwardInsteadOfASecond)
{
    auto* card = F_Main->OpenForm<TestCard>(F_Main);
    ASSERT_NE(card, nullptr);
    auto* other = F_Main->OpenForm<NumberedForm<1>>();
    EXPECT_EQ(F_Main->mdiArea()->currentSubWindow()->widget(), other);

    EXPECT_EQ(F_Main->OpenForm<TestCard>(), card);
    EXPECT_EQ(children(), 2);
    EXPECT_EQ(F_Main->mdiArea()->currentSubWindow()->widget(), card);
    EXPECT_EQ(F_Main->MYLASTFORM, card);
    // The first call passed F_Main as Sender and the later ones passed none, so a null here shows
    // that each call replaces the stored Sender, even when it just brings a form forward.
    EXPECT_EQ(F_Main->KalanForm, nullptr) << "the last Sender";

    // Font and colour are given also to a form that was open already.
    F_Main->FormColor = QColor(10, 20, 30);
    F_Main->OpenForm<TestCard>();
    EXPECT_EQ(card->palette().color(QPalette::Window), QColor(10, 20, 30));

    // A minimized form comes back.
    card->parentWidget()->showMinimized();
    F_Main->OpenForm<TestCard>();
    EXPECT_FALSE(card->parentWidget()->isMinimized());
}

// A window opened while the work area was larger (before the window
// manager framed the maximised main window) is brought back inside when the
// area shrinks, so its bottom bar stays in reach.
TEST_F(MainWindowTest, WindowsStayInsideTheWorkAreaWhenItShrinks)
{
    // The window must be in its normal state for the explicit sizes below to apply.
    F_Main->setWindowState(Qt::WindowNoState);
    F_Main->resize(1366, 768);
    QCoreApplication::processEvents();
    auto* card = F_Main->OpenForm<TestCard>();
    card->setMinimumHeight(300);
    QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(card->parentWidget());
    QWidget* area = F_Main->mdiArea()->viewport();
    // The top is at 60 and the height is the area's less 60, so the lower edge lies exactly on the
    // area's bottom and any loss of height pushes it out.
    sub->setGeometry(40, 60, 700, area->height() - 60);
    ASSERT_TRUE(area->rect().contains(sub->geometry()));

    // The main window loses 128 pixels of height. If the area loses the same, moving the child up
    // by its 60 is not enough: it must also become at least 68 shorter, which its form's minimum
    // height of 300 has to allow.
    F_Main->resize(1366, 640);
    QCoreApplication::processEvents();
    EXPECT_TRUE(area->rect().contains(sub->geometry()))
        << sub->geometry().bottom() << " below " << area->rect().bottom();
    EXPECT_EQ(sub->x(), 40) << "a window that still fits across keeps its place across";
}

TEST_F(MainWindowTest, AnOpenDerivedFormServesItsBaseClass)
{
    // The search accepts a subclass: the open DerivedCard answers a call for TestCard, and no
    // second window is made.
    auto* derived = F_Main->OpenForm<DerivedCard>();
    EXPECT_EQ(F_Main->OpenForm<TestCard>(), derived);
    EXPECT_EQ(children(), 1);
}

TEST_F(MainWindowTest, AnOpenRequestReachesTheFormOnceAtItsActivation)
{
    auto* card = F_Main->OpenForm<TestCard>(OpenRequest{.newRecord = true, .key = QStringLiteral("C-12")});
    EXPECT_EQ(card->seen, (QStringList{"yeni", "C-12"}));
    const int afterOpening = card->activations;

    // Brought forward again, or activated by the user: nothing new to do.
    F_Main->OpenForm<NumberedForm<1>>();
    F_Main->OpenForm<TestCard>();
    // The card was activated again but its log must not grow, which shows that the earlier request
    // was used up rather than replayed.
    EXPECT_GT(card->activations, afterOpening);
    // With two windows open, two steps go to the other one and back to the card, as a user
    // switching windows would.
    F_Main->mdiArea()->activateNextSubWindow();
    F_Main->mdiArea()->activateNextSubWindow();
    EXPECT_EQ(card->seen.size(), 2);

    // Asked again while it already is the active form (a menu item).
    ASSERT_EQ(F_Main->mdiArea()->currentSubWindow()->widget(), card);
    // The card is already in front, so bringing it forward changes nothing in the work area. The
    // request must still reach it.
    F_Main->OpenForm<TestCard>(OpenRequest{.key = QStringLiteral("C-13")});
    EXPECT_EQ(card->seen, (QStringList{"yeni", "C-12", "C-13"}));

    // Asked while another form is in front: the request goes to this one only.
    auto* other = F_Main->OpenForm<NumberedForm<1>>();
    ASSERT_EQ(F_Main->mdiArea()->currentSubWindow()->widget(), other);
    F_Main->OpenForm<TestCard>(OpenRequest{.key = QStringLiteral("C-14")});
    EXPECT_EQ(card->seen.last(), "C-14");
    // The entries are "yeni", "C-12", "C-13" and "C-14". A fifth would mean that a request was
    // delivered twice.
    EXPECT_EQ(card->seen.size(), 4);
}

TEST_F(MainWindowTest, AFormBeingMadeGetsTheRequestToo)
{
    // The factory sees the request while the form is being built, which suits forms that need a
    // value before their first activation.
    const FormClass numbered = FormClass::of<TestCard>([](const OpenRequest& r) {
        auto* card = new TestCard;
        card->madeWithNumber = r.number.value_or(0);
        return static_cast<QWidget*>(card);
    });
    auto* card = static_cast<TestCard*>(F_Main->OpenForm(nullptr, numbered, OpenRequest{.number = 3}));
    EXPECT_EQ(card->madeWithNumber, 3);
    // Already open: brought forward as it is.
    EXPECT_EQ(F_Main->OpenForm(nullptr, numbered, OpenRequest{.number = 4}), card);
    // The factory did not run again for number 4: the same card came back and still holds the 3 it
    // was made with.
    EXPECT_EQ(card->madeWithNumber, 3);
}

TEST_F(MainWindowTest, TheSideBarListsTwelveWindowsAndTheBackgroundShowsWhenNoneIsOpen)
{
    EXPECT_TRUE(F_Main->SecretPanel1->isVisible());
    EXPECT_TRUE(visibleButtons().isEmpty());

    QList<QWidget*> forms;
    // Expands 0 to 12 into NumberedForm<1> to NumberedForm<13>. The comma fold runs left to right,
    // so the forms open in number order, which the expected button order relies on.
    [&]<int... N>(std::integer_sequence<int, N...>) {
        (forms.append(F_Main->OpenForm<NumberedForm<N + 1>>()), ...);
    }(std::make_integer_sequence<int, 13>());
    EXPECT_FALSE(F_Main->SecretPanel1->isVisible());
    QStringList expected;
    for (int i = 1; i <= 12; ++i)
        expected << QStringLiteral("Pencere %1").arg(i);
    EXPECT_EQ(visibleButtons(), expected) << "the thirteenth window gets no button";

    // A button brings its window forward.
    F_Main->s[4]->click();
    EXPECT_EQ(F_Main->mdiArea()->currentSubWindow()->widget(), forms[4]);

    closeChild(forms[0]);
    expected.removeFirst();
    // Closing the first window moves the others up one place and frees the twelfth button for the
    // window that had none.
    expected << QStringLiteral("Pencere 13");
    EXPECT_EQ(visibleButtons(), expected);

    // Starts at 1 because forms[0] has already been closed and deleted.
    for (int i = 1; i < 13; ++i)
        closeChild(forms[i]);
    EXPECT_TRUE(F_Main->SecretPanel1->isVisible());
    EXPECT_TRUE(visibleButtons().isEmpty());
}

TEST_F(MainWindowTest, TheCloseButtonClosesTheActiveWindowFirst)
{
    auto* card = F_Main->OpenForm<TestCard>();
    F_Main->PngSpeedButton1->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(children(), 0);
    EXPECT_TRUE(F_Main->isVisible());
    // The card is gone by now, so the pointer must not be followed.
    Q_UNUSED(card);
    F_Main->PngSpeedButton1->click();
    EXPECT_FALSE(F_Main->isVisible()) << "with no window open it closes the program";
}

TEST_F(MainWindowTest, TheFocusedControlIsPaintedInTheActiveColourAndGetsItsColourBack)
{
    F_Main->Aktifcolor = QColor(250, 240, 150);
    auto* card = F_Main->OpenForm<TestCard>();
    // Read from the second field because opening the card may already have put the focus, and with
    // it the active colour, on the first.
    const QColor plain = card->second->palette().color(QPalette::Base);
    ASSERT_NE(plain, F_Main->Aktifcolor);

    card->first->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), card->first);
    EXPECT_EQ(card->first->palette().color(QPalette::Base), F_Main->Aktifcolor);

    card->second->setFocus();
    EXPECT_EQ(card->first->palette().color(QPalette::Base), plain);
    EXPECT_EQ(card->second->palette().color(QPalette::Base), F_Main->Aktifcolor);

    card->group->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), card->group);
    EXPECT_EQ(card->second->palette().color(QPalette::Base), plain);
    // Qt sets this attribute once a widget is given a palette of its own, so its absence shows the
    // group was never painted, not merely painted back.
    EXPECT_FALSE(card->group->testAttribute(Qt::WA_SetPalette)) << "a container is not painted";

    // A control with a colour of its own gets that colour back.
    QPalette own = card->first->palette();
    own.setColor(QPalette::Base, Qt::yellow);
    // Set while the focus is elsewhere, so yellow is the colour in place when the field is next
    // entered and the one that must return when it is left.
    card->first->setPalette(own);
    card->first->setFocus();
    card->second->setFocus();
    EXPECT_EQ(card->first->palette().color(QPalette::Base), QColor(Qt::yellow));
}

// Alt and a letter in a window of the work area press the window's own
// button of that letter, though the menu bar has the letter too; without
// such a button the menu drops as ever.
TEST_F(MainWindowTest, AltAndALetterPressTheWindowsOwnButtonBeforeTheMenus)
{
    // Both this menu and the button below claim the letter A, which creates the conflict under
    // test.
    QMenu* tools = F_Main->menuBar()->addMenu(QStringLiteral("Sistem &Araçları"));
    tools->addAction(QStringLiteral("Hesap Makinesi"));
    auto* card = F_Main->OpenForm<TestCard>();
    auto* save = new QPushButton(QStringLiteral("K&aydet"), card);
    card->layout()->addWidget(save);
    save->show();
    int pressed = 0;
    QObject::connect(save, &QPushButton::clicked, [&pressed] { ++pressed; });
    card->first->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), card->first);

    QTest::keyClick(card->first, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(F_Main->menuBar()->activeAction(), nullptr) << "the menu stays closed";

    // A disabled button gives up its claim to the letter, so the same key now goes to the menu bar
    // and the press count stays at 1.
    save->setEnabled(false);
    QTest::keyClick(card->first, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(pressed, 1);
    EXPECT_NE(F_Main->menuBar()->activeAction(), nullptr) << "the menu bar takes the key";
    // Closes whatever the menu opened, so that it cannot swallow the Alt+B sent further down.
    // Escape goes to the popup if there is one, otherwise to the main window.
    QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget() : F_Main, Qt::Key_Escape);

    // A box of the window is ticked by its letter and takes the cursor.
    auto* box = new QCheckBox(QStringLiteral("Sıfır &Bakiye"), card);
    card->layout()->addWidget(box);
    box->show();
    card->first->setFocus();
    QTest::keyClick(card->first, Qt::Key_B, Qt::AltModifier);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), box);
}

TEST_F(MainWindowTest, StatusBarBackgroundAndTimersStartAsDesigned)
{
    EXPECT_EQ(F_Main->statusText(TF_Main::PanelCalismaYili), "Çalışma Yılı :");
    EXPECT_EQ(F_Main->statusText(TF_Main::PanelFirma), "Firma :");
    EXPECT_EQ(F_Main->statusText(TF_Main::PanelKullanici), "Kullanıcı :");
    EXPECT_EQ(F_Main->statusText(TF_Main::PanelTarih),
              "Tarih : " + QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_EQ(F_Main->statusText(TF_Main::PanelEFatura), "eFatura Gönderim Bekleyen Kayıt Sayısı : 0");
    // The title panel follows the window title without a separate call.
    F_Main->setWindowTitle("Darvo Orlavex  Ticari Paket Versiyon 1.1");
    EXPECT_EQ(F_Main->statusText(TF_Main::PanelBaslik), "Darvo Orlavex  Ticari Paket Versiyon 1.1");

    EXPECT_EQ(F_Main->Memo_EFaturaBilgi->toPlainText(), "E-Fatura Kuyruk Durum");
    EXPECT_FALSE(F_Main->Memo_EFaturaBilgi->isVisible()) << "the log shows only while sending is armed";
    for (QTimer* t : {F_Main->FaturaGonder, F_Main->Banner, F_Main->BannerHelp, F_Main->BannerKurum,
                      F_Main->BilgiGonder, F_Main->SmsGonder, F_Main->SmsOlustur})
        EXPECT_FALSE(t->isActive());
    // In milliseconds, so two minutes between sending passes once the timer is started.
    EXPECT_EQ(F_Main->FaturaGonder->interval(), 120000);
    EXPECT_FALSE(F_Main->PngSpeedButton3->isEnabled()) << "no work behind it yet";
    int runs = 0;
    // click() does nothing on a disabled button, so the single run below also proves that setting
    // an action enables the button.
    F_Main->setQuickAction(F_Main->PngSpeedButton3, [&] { ++runs; });
    F_Main->PngSpeedButton3->click();
    EXPECT_EQ(runs, 1);
}

TEST_F(MainWindowTest, ASendingPassNeverOverlapsItself)
{
    int passes = 0;
    // The pass calls the timer's handler from inside itself. Without a guard this would recurse
    // without end; with it the inner call returns at once and the count stays at 1.
    F_Main->setFaturaGonderPass([&] {
        ++passes;
        F_Main->FaturaGonderTimer(); // the timer firing while the pass lets events through
    });
    F_Main->FaturaGonderTimer();
    EXPECT_EQ(passes, 1);
}

TEST_F(MainWindowTest, EscapedErrorsAreTranslatedAndTranslatedEngineErrorsWarn)
{
    MessageRecorder messages;
    QObject target;
    // Thrown from timers so that the exceptions escape an event handler and reach the
    // application's own handling instead of the test body.
    QTimer::singleShot(0, &target, [] { throw DatabaseError(QStringLiteral("exception 1\nCARI_PASIF\nPasif")); });
    QTimer::singleShot(0, &target, [] { throw SilentAbort(); });
    QTimer::singleShot(0, &target, [] { throw std::logic_error("bilinmeyen durum"); });
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // Three throws give two messages: the engine's CARI_PASIF text becomes a readable sentence,
    // SilentAbort shows nothing, and the plain exception appears with its own text.
    EXPECT_EQ(messages.errors, (QStringList{"Bu Cari Pasif Durumda İşlem Yapılamaz !", "bilinmeyen durum"}));

    showWarning(QStringLiteral("HATALI KAYIT: Aynı Kayıttan daha önce girilmiş"));
    // The two errors above went to a separate list, so the warning is the first entry here.
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].kind, MessageRequest::Kind::Warning);
    EXPECT_EQ(messages.shown[0].baslik, "Uyarı");
    EXPECT_EQ(messages.shown[0].mesaj, "HATALI KAYIT: Aynı Kayıttan daha önce girilmiş");

    F_Main->UyariEkrani(0, "E-Fatura Durum", "3 Adet E-Fatura GÖNDERİLEMEMİŞ.", "Tamam");
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[1].kind, MessageRequest::Kind::UyariEkrani);
    EXPECT_EQ(messages.shown[1].tip, 0);
    EXPECT_EQ(messages.shown[1].baslik, "E-Fatura Durum");
}

} // namespace
