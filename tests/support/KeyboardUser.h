#pragma once
// A user at the keyboard of the whole program (support/ProgramSession.h):
// every key goes to what has the focus, the open drop-down menu first, and
// a modal window that comes up (a picker) is answered as a user answers it:
// the text he means typed into its search box, Enter to the list and Enter
// on the row. A modal window that still waits after a few Enters is closed
// and named in `stuck`, so a test fails instead of hanging.
//
// The offscreen platform has no window system: when a modal window closes,
// the main window gets its activation back from here before the next key.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <Qt>

class QWidget;

namespace darvo::test {

class KeyboardUser {
public:
    KeyboardUser();
    ~KeyboardUser();
    KeyboardUser(const KeyboardUser&) = delete;
    KeyboardUser& operator=(const KeyboardUser&) = delete;

    // One key to the open drop-down menu or the focused control.
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Text to the focused control, a character at a time.
    void type(const QString& text);
    // Alt+`menuKey` on the main window, then Down through the drop-down
    // until `item` is active, then Enter.
    void openFromMenu(Qt::Key menuKey, const QString& item);

    // What the user types into the next picker's search box; empty: Esc,
    // he wants nothing from it.
    QString searchText;
    QStringList modalTitles; // the modal windows that came up, in turn
    QStringList stuck;       // those the Enters did not close

    // The main window active again when nothing modal is open.
    static void activateMainWindow();

private:
    void answerModal();

    QTimer m_watch;
    QPointer<QWidget> m_open;
    int m_tries = 0;
};

} // namespace darvo::test
