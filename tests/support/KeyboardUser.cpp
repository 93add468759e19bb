#include "support/KeyboardUser.h"

#include "app/TF_Main.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>

namespace darvo::test {

KeyboardUser::KeyboardUser()
{
    m_timer.setInterval(200);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { watch(); });
    m_timer.start();
}

KeyboardUser::~KeyboardUser() = default;

void KeyboardUser::watch()
{
    QWidget* w = QApplication::activeModalWidget();
    const bool fresh = w != m_open;
    m_open = w;
    if (!w)
        return;
    const QString name = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('/') + w->windowTitle();
    if (fresh) {
        m_tries = 0;
        m_titles << w->windowTitle();
    }
    if (++m_tries > 3) {
        m_stuck << name;
        w->close();
        m_tries = 0;
        return;
    }
    if (QApplication::activeWindow() != w)
        QApplication::setActiveWindow(w); // as the window system does
    if (m_handler && m_handler(w))
        return;
    QWidget* f = QApplication::focusWidget();
    QWidget* target = f && w->isAncestorOf(f) ? f : w;
    // The text into its search box, Enter to the list, Enter on the row.
    const bool picker = name.contains(QLatin1String("Arama"));
    if (picker && m_tries == 1 && m_answer.isEmpty()) {
        QTest::keyClick(target, Qt::Key_Escape); // nothing more to pick
        return;
    }
    if (picker && m_tries == 1)
        QTest::keyClicks(target, std::exchange(m_answer, QString()));
    QTest::keyClick(target, Qt::Key_Return);
}

void KeyboardUser::showMainWindow()
{
    F_Main->setWindowState(Qt::WindowNoState);
    F_Main->resize(1366, 768);
    F_Main->show();
    QApplication::setActiveWindow(F_Main);
    QApplication::processEvents();
}

void KeyboardUser::activateMainWindow()
{
    QApplication::processEvents();
    if (!QApplication::activeModalWidget() && !QApplication::activePopupWidget()
        && QApplication::activeWindow() != F_Main) {
        QApplication::setActiveWindow(F_Main);
        QApplication::processEvents();
    }
}

void KeyboardUser::key(int key, Qt::KeyboardModifiers modifiers)
{
    activateMainWindow();
    QWidget* w = QApplication::activePopupWidget();
    if (!w)
        w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr) << "nothing has the focus";
    QTest::keyClick(w, Qt::Key(key), modifiers);
    QApplication::processEvents();
}

void KeyboardUser::type(const QString& text)
{
    for (const QChar c : text) {
        activateMainWindow();
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr) << "nothing has the focus";
        QTest::keyClicks(w, QString(c));
    }
    QApplication::processEvents();
}

void KeyboardUser::menuItem(const QString& text)
{
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no menu is open";
    for (int i = 0; i < 40 && !(menu->activeAction() && menu->activeAction()->text() == text); ++i)
        key(Qt::Key_Down);
    ASSERT_NE(menu->activeAction(), nullptr);
    ASSERT_EQ(menu->activeAction()->text(), text);
}

void KeyboardUser::menu(int accelerator, const QStringList& path)
{
    activateMainWindow();
    QTest::keyClick(F_Main, Qt::Key(accelerator), Qt::AltModifier);
    QApplication::processEvents();
    for (int i = 0; i < path.size(); ++i) {
        menuItem(path[i]);
        key(i + 1 < path.size() ? Qt::Key_Right : Qt::Key_Return);
    }
}

} // namespace darvo::test
