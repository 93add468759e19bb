/*
 * Sends synthetic keys to the program and answers its modal windows from a timer. Targets come
 * from QApplication's global state (popup, focus widget, active window), so keyToFocus and
 * typeToFocus first give the main window its activation back. ModalWatch polls the same state,
 * counts its tries for the window in front and posts each answer to the event loop; KeyboardUser
 * is a ModalWatch whose answers come from a queue. Answers arrive only while events are handled,
 * which a modal window's own loop does while the test's call is blocked.
 */
#include "support/KeyboardUser.h"

#include "app/TF_Main.h"
#include "support/ProgramSession.h"
#include "ui/AreaRegistry.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace darvo::test {

void showAtLaptopSize(QWidget* mainWindow)
{
    // The state goes first: a window still maximised would not keep the size set next.
    mainWindow->setWindowState(Qt::WindowNoState);
    mainWindow->resize(1366, 768);
    mainWindow->show();
    QApplication::setActiveWindow(mainWindow);
    QApplication::processEvents();
}

void ProgramAtLaptopSize::SetUp()
{
    // A failed start ends SetUp here; googletest then skips the test body but still calls
    // TearDown, which releases what was made.
    ASSERT_TRUE(startProgram(folder));
    showAtLaptopSize(F_Main);
}

void ProgramAtLaptopSize::TearDown()
{
    stopProgram();
}

QWidget* openFromMenu(const QString& formClass, const QString& flag)
{
    MenuCall call;
    call.formClass = formClass;
    call.flag = flag;
    const FormOpener open = formOpenerOf(formClass);
    if (!open)
        return nullptr;
    open(call);
    QApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* area = w->findChild<QMdiArea*>(); area && area->activeSubWindow())
            return area->activeSubWindow()->widget();
    }
    return nullptr;
}

void activateMainWindow(QWidget* mainWindow)
{
    // Pending events go first, so a window just closing no longer counts as modal or popup; while
    // one is open, the activation is left to it.
    QApplication::processEvents();
    if (mainWindow && !QApplication::activeModalWidget() && !QApplication::activePopupWidget()
        && QApplication::activeWindow() != mainWindow) {
        QApplication::setActiveWindow(mainWindow);
        QApplication::processEvents();
    }
}

void keyToFocus(QWidget* mainWindow, int key, Qt::KeyboardModifiers modifiers)
{
    activateMainWindow(mainWindow);
    // An open drop-down takes the keys first, at its own focus (a combo's
    // list inside its popup), as the window system delivers them.
    QWidget* w = QApplication::activePopupWidget();
    if (w && w->focusWidget())
        w = w->focusWidget();
    if (!w)
        w = QApplication::focusWidget();
    if (!w)
        w = mainWindow;
    QTest::keyClick(w, Qt::Key(key), modifiers);
    QApplication::processEvents();
}

void keyToFocusedControl(int key, Qt::KeyboardModifiers modifiers)
{
    QApplication::processEvents();
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr) << "no control has the focus";
    QTest::keyClick(w, Qt::Key(key), modifiers);
    QApplication::processEvents();
}

void typeToFocus(QWidget* mainWindow, const QString& text)
{
    // The focus is looked up again for each character, since the one before may have moved it.
    for (const QChar c : text) {
        activateMainWindow(mainWindow);
        QWidget* w = QApplication::focusWidget();
        EXPECT_NE(w, nullptr) << "nothing has the focus";
        if (!w)
            continue;
        // The test library spells only ASCII as keys; a Turkish letter
        // travels as the text of a key it does not name.
        if (c.unicode() < 0x80)
            QTest::keyClicks(w, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QApplication::processEvents();
}

ModalWatch::ModalWatch(Answer answer, int intervalMs) : m_answer(std::move(answer))
{
    m_timer.setInterval(intervalMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { watch(); });
    m_timer.start();
}

ModalWatch::~ModalWatch()
{
    m_timer.stop();
}

void ModalWatch::watch()
{
    QWidget* w = QApplication::activeModalWidget();
    if (w && drivenByTest && drivenByTest(w))
        w = nullptr;
    // A window also counts as opened when it returns to the front after another modal closed over
    // it: seen as A, B, A, it gives three entries in `modals`, and A's tries start again.
    const bool opened = w != m_open;
    m_open = w;
    if (!w)
        return;
    if (opened) {
        m_tries = 0;
        modals << w->windowTitle();
        classes << QString::fromLatin1(w->metaObject()->className());
        if (asked)
            asked(w);
    }
    // Ticks one to three are answered, the fourth closes the window. If it refuses to close, the
    // count restarts and it gets three more answers before it is named again.
    if (++m_tries > 3) {
        stuck << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('/') + w->windowTitle();
        w->close();
        m_tries = 0;
        return;
    }
    if (QApplication::activeWindow() != w)
        QApplication::setActiveWindow(w); // as the window system does
    QWidget* f = QApplication::focusWidget();
    // Answered from the event loop, not from inside this timer's call: an
    // answer that brings up a further window (a print-out's preview) runs
    // that window's loop, and the timer must stay free to answer it too.
    const QPointer<QWidget> modal(w);
    const QPointer<QWidget> target(f && w->isAncestorOf(f) ? f : w);
    const int attempt = m_tries;
    // With the timer as context, an answer still queued when the watch is destroyed is dropped;
    // the guarded pointers cover a window or control deleted before its turn.
    QTimer::singleShot(0, &m_timer, [this, modal, target, attempt] {
        if (modal && target)
            m_answer(modal, target, attempt);
    });
}

KeyboardUser::KeyboardUser(QWidget* mainWindow)
    : ModalWatch([this](QWidget*, QWidget* target, int attempt) {
          // Only the first attempt takes from the queue: with "BAN-" queued, attempt 1 replaces
          // the text and presses Return, attempts 2 and 3 press just Return.
          if (attempt > 1) {
              QTest::keyClick(target, Qt::Key_Return);
              return;
          }
          if (answers.isEmpty()) {
              QTest::keyClick(target, Qt::Key_Escape);
              return;
          }
          const QString text = answers.takeFirst();
          if (!text.isEmpty()) {
              QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
              QTest::keyClicks(target, text);
          }
          QTest::keyClick(target, Qt::Key_Return);
      }),
      m_main(mainWindow)
{
}

QWidget* KeyboardUser::focus()
{
    activateMainWindow(m_main);
    return QApplication::focusWidget();
}

} // namespace darvo::test
