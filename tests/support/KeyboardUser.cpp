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
    mainWindow->setWindowState(Qt::WindowNoState);
    mainWindow->resize(1366, 768);
    mainWindow->show();
    QApplication::setActiveWindow(mainWindow);
    QApplication::processEvents();
}

void ProgramAtLaptopSize::SetUp()
{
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

KeyboardUser::KeyboardUser(QWidget* mainWindow) : m_main(mainWindow)
{
    m_timer.setInterval(150);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { watch(); });
    m_timer.start();
}

KeyboardUser::~KeyboardUser()
{
    m_timer.stop();
}

void KeyboardUser::activate()
{
    QApplication::processEvents();
    if (m_main && !QApplication::activeModalWidget() && !QApplication::activePopupWidget()
        && QApplication::activeWindow() != m_main) {
        QApplication::setActiveWindow(m_main);
        QApplication::processEvents();
    }
}

QWidget* KeyboardUser::focus()
{
    activate();
    return QApplication::focusWidget();
}

void KeyboardUser::key(int key, Qt::KeyboardModifiers modifiers)
{
    activate();
    QWidget* w = QApplication::activePopupWidget();
    if (!w)
        w = QApplication::focusWidget();
    if (!w)
        w = m_main;
    QTest::keyClick(w, Qt::Key(key), modifiers);
    QApplication::processEvents();
}

void KeyboardUser::type(const QString& text)
{
    for (const QChar c : text) {
        activate();
        QWidget* w = QApplication::focusWidget();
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

void KeyboardUser::watch()
{
    QWidget* w = QApplication::activeModalWidget();
    const bool opened = w != m_open;
    m_open = w;
    if (!w)
        return;
    if (opened) {
        m_tries = 0;
        modals << w->windowTitle();
        if (asked)
            asked(w);
    }
    if (QApplication::activeWindow() != w)
        QApplication::setActiveWindow(w);
    QWidget* f = QApplication::focusWidget();
    QWidget* target = f && w->isAncestorOf(f) ? f : w;
    if (++m_tries > 3) {
        stuck << w->windowTitle();
        w->close();
        return;
    }
    if (m_tries > 1) {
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
}

} // namespace darvo::test
