#pragma once
// A user at the keyboard of the whole program (support/ProgramSession.h):
// every key goes to the control that has the focus, and the modal windows
// that come up on the way (a code prompt, a picker) are answered as a user
// answers them, by typing into their focus and pressing Enter.
//
//   KeyboardUser user(F_Main);
//   user.answers << QStringLiteral("BAN-");   // typed into the next prompt
//   user.key(Qt::Key_Insert, Qt::ControlModifier);
//   user.type(QStringLiteral("Merkez"));
//
// A window that comes up with no answer left is closed with Escape; one that
// is still open after a few Enters is closed and named in stuck(), so a test
// fails instead of hanging.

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

class KeyboardUser {
public:
    explicit KeyboardUser(QWidget* mainWindow);
    ~KeyboardUser();
    KeyboardUser(const KeyboardUser&) = delete;
    KeyboardUser& operator=(const KeyboardUser&) = delete;

    // A key, or text character by character, to what has the focus (the open
    // drop-down menu first). The main window is made active first when no
    // other window is: the window system does that when a modal closes.
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void type(const QString& text);
    // The control with the focus, after the window system's turn.
    QWidget* focus();

    // What is typed into the modal windows that come up, in turn: the text
    // replaces what the focus holds; an empty text keeps what is proposed.
    QStringList answers;
    // The titles of the modal windows that came up, in turn.
    QStringList modals;
    // Those that Enter did not close.
    QStringList stuck;
    // Called as each modal window comes up, before it is answered: what the
    // windows behind it show while the user is asked.
    std::function<void(QWidget* modal)> asked;

private:
    void activate();
    void watch();

    QPointer<QWidget> m_main;
    QTimer m_timer;
    QPointer<QWidget> m_open;
    int m_tries = 0;
};

} // namespace darvo::test
