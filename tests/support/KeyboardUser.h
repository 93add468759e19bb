#pragma once
// A user at the keyboard of the whole program (support/ProgramSession.h):
// every key goes to the control that has the focus (the open drop-down menu
// first), and the pickers that come up are answered as a user answers them:
// the text queued with `answerNext` typed into the search box, Enter to the
// list and Enter on the row; a picker with nothing queued is left with Esc.
// A modal window still open after a few Enters is closed and recorded, so
// a test fails instead of hanging.
//
// The offscreen platform has no window system to give the main window its
// activation back when a modal window closes: every key first does what
// the window system would.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class QWidget;

namespace darvo::test {

class KeyboardUser {
public:
    KeyboardUser();
    ~KeyboardUser();
    KeyboardUser(const KeyboardUser&) = delete;
    KeyboardUser& operator=(const KeyboardUser&) = delete;

    // The main window shown at the size of a 1366×768 laptop screen.
    static void showMainWindow();
    // The main window active again when no modal window or popup is open.
    static void activateMainWindow();

    // A key to whatever has the focus; false (with a failure) when nothing has it.
    static void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Text typed key by key.
    static void type(const QString& text);
    // Alt+`accelerator` on the main window, then down the drop-downs to
    // each item of `path` (Right into a submenu), Enter on the last.
    static void menu(int accelerator, const QStringList& path);
    // Down the open drop-down until the item with `text` is active.
    static void menuItem(const QString& text);

    // What the user types into the next picker's search box.
    void answerNext(const QString& searchText) { m_answer = searchText; }
    // A window that comes up modally is handled by `handler` instead (true:
    // handled, no Enter given); for dialogs other than pickers.
    void onModal(std::function<bool(QWidget* modal)> handler) { m_handler = std::move(handler); }

    // The titles of the modal windows that came up, in turn.
    const QStringList& modalTitles() const { return m_titles; }
    // Those Enter did not close (class/title).
    const QStringList& stuck() const { return m_stuck; }

private:
    void watch();

    QTimer m_timer;
    QPointer<QWidget> m_open;
    int m_tries = 0;
    QString m_answer;
    std::function<bool(QWidget*)> m_handler;
    QStringList m_titles;
    QStringList m_stuck;
};

} // namespace darvo::test
