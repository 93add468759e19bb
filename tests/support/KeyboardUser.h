#pragma once
// A user at the keyboard of the whole program (support/ProgramSession.h):
// every key goes to the control that has the focus, and the modal windows
// that come up on the way are answered as a user answers them. The pieces
// are shared by the card tests (KeyboardUser) and the document tests
// (support/KeyboardProgram.h).

#include "support/FirmFolder.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace darvo::test {

// The main window of a started program as the user has it on a laptop:
// 1366x768, not maximised, shown and active.
void showAtLaptopSize(QWidget* mainWindow);
// What the menu item of `formClass` opens (with `flag`: "YeniKartAc" for a
// new card), as the main window's child window; nullptr when none opened.
QWidget* openFromMenu(const QString& formClass, const QString& flag = {});

// A test of the whole program on a fresh firm folder, its main window at
// laptop size, the messages it would show recorded.
class ProgramAtLaptopSize : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    FirmFolder folder;
    MessageRecorder messages;
};

// What the window system does for a user of the main window: makes it
// active again when no modal window or popup is open (the offscreen
// platform has no window system to do it).
void activateMainWindow(QWidget* mainWindow);
// A key to the open drop-down menu, else to the control with the focus,
// else to the main window.
void keyToFocus(QWidget* mainWindow, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A key to the control that has the focus, for a window a test drives on its
// own (fails the test when nothing has the focus).
void keyToFocusedControl(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Text typed character by character into the control with the focus.
void typeToFocus(QWidget* mainWindow, const QString& text);

// Watches for the modal windows that come up and has `answer` answer each,
// as often as it stays open (`attempt` counts from 1, `target` is its
// control with the focus, or itself). One still open after three answers
// is closed and named in `stuck`, so a test fails instead of hanging.
class ModalWatch {
public:
    using Answer = std::function<void(QWidget* modal, QWidget* target, int attempt)>;
    explicit ModalWatch(Answer answer, int intervalMs = 150);
    ~ModalWatch();
    ModalWatch(const ModalWatch&) = delete;
    ModalWatch& operator=(const ModalWatch&) = delete;

    // The titles of the modal windows that came up, in turn, and their classes.
    QStringList modals;
    QStringList classes;
    // Those the answers did not close, as "class/title".
    QStringList stuck;
    // Called as each modal window comes up, before it is answered: what the
    // windows behind it show while the user is asked.
    std::function<void(QWidget* modal)> asked;
    // A modal window the test drives itself (a criteria window it walks):
    // neither answered nor closed, nor counted among those that came up.
    std::function<bool(QWidget* modal)> drivenByTest;

private:
    void watch();

    Answer m_answer;
    QTimer m_timer;
    QPointer<QWidget> m_open;
    int m_tries = 0;
};

// The user of the card tests: what is typed into the modal windows that
// come up (a code prompt, a picker) is queued in `answers`; the text
// replaces what the focus holds, an empty text keeps what is proposed. A
// window that comes up with no answer left is closed with Escape.
//
//   KeyboardUser user(F_Main);
//   user.answers << QStringLiteral("BAN-");   // typed into the next prompt
//   user.key(Qt::Key_Insert, Qt::ControlModifier);
//   user.type(QStringLiteral("Merkez"));
class KeyboardUser : public ModalWatch {
public:
    explicit KeyboardUser(QWidget* mainWindow);

    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { keyToFocus(m_main, key, modifiers); }
    void type(const QString& text) { typeToFocus(m_main, text); }
    // The control with the focus, after the window system's turn.
    QWidget* focus();

    QStringList answers;

private:
    QPointer<QWidget> m_main;
};

} // namespace darvo::test
