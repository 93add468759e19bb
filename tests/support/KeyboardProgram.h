#pragma once
// The whole program driven as a user at a laptop drives it: the main window
// at 1366x768, every key sent to the control that has the focus (or to the
// open drop-down menu), and the modal windows that come up answered by a
// watchdog, as the user would answer them (support/KeyboardUser.h). A
// window that still waits after a few answers is closed and remembered, so
// a test fails instead of hanging.
//
//   class MyTest : public test::KeyboardProgram {};
//   TEST_F(MyTest, ...) {
//       QTest::keyClick(F_Main, Qt::Key_1, Qt::AltModifier);  // the menu
//       menudenSec("..."); tus(Qt::Key_Return);
//       m_aranan = "320.01.001";   // typed into the next search window
//       tus(Qt::Key_Return);
//   }
//
// By default a search window ("... Arama") gets m_aranan typed into it and
// Enter until it closes (Esc when there is nothing to search for), any
// other window Enter. `cevap` answers a window first, when it says it did.

#include "support/FakeSecretStore.h"
#include "support/KeyboardUser.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace darvo::test {

class KeyboardProgram : public ProgramAtLaptopSize {
protected:
    // The window system gives the main window back its activation when a
    // modal window closes; the offscreen platform has none to do it.
    static void etkinlestir();
    // The user waits half a second: events handled, a question that would
    // still come up comes (and is answered), the main window active again.
    static void bekle();
    // The queued moves done (a cursor sent back, a line started), the main
    // window active again: a shorter wait than bekle(), between keys.
    static void settle();
    // Leaves a modal window as a user who wants nothing of it: the leave
    // question answered "Evet", any other window left with Esc.
    static bool escIleBirak(QWidget* w);
    // Closes every inner window of the main window, leave questions answered
    // as `cevap` answers them.
    static void pencereleriKapat();
    // A key to whatever has the focus: the open drop-down menu first.
    static void tus(int key, Qt::KeyboardModifiers mods = Qt::NoModifier);
    // Text typed a character at a time into whatever has the focus.
    static void yaz(const QString& text);
    // Down the open drop-down until the item with `text` is active.
    static void menudenSec(const QString& text);
    // The first row of `sql` as its columns joined by '|'; "<none>" without one.
    static QString one(const QString& sql);
    // Runs `sql` on the firm; a failure fails the test.
    static void exec(const char* sql);
    // The integrator's settings of the firm, its e-invoice and e-dispatch
    // ports both at `adres` (the stand-in integrator's); fails the test on error.
    static void entegratoruTanimla(const QString& adres);
    // A modal window as "class/title".
    static QString adOf(QWidget* modal);
    // The form of the main window's active inner window; null when none is open.
    static QWidget* etkinPencere();

    // The program's kept passwords (the integrator's, the internet backup's)
    // in memory: a test never reads or writes the desktop's keyring.
    test::FakeSecretStore m_sifreler;
    QString m_aranan;       // what the user types into the next search window
    // Answers a modal window before the default; `deneme` counts from 1.
    std::function<bool(QWidget* modal, int deneme)> cevap;

    ModalWatch m_bekci{[this](QWidget* w, QWidget* hedef, int deneme) { cevapla(w, hedef, deneme); }, 200};
    QStringList& m_modallar = m_bekci.modals;  // the titles of the modal windows that came up, in turn
    QStringList& m_siniflar = m_bekci.classes; // their classes, in the same turn
    QStringList& m_takilan = m_bekci.stuck;    // those the answers did not close

private:
    void cevapla(QWidget* w, QWidget* hedef, int deneme);
};

} // namespace darvo::test
