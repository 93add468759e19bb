#include "support/KeyboardUser.h"

#include "app/TF_Main.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <utility>

namespace darvo::test {

KeyboardUser::KeyboardUser()
{
    m_watch.setInterval(200);
    QObject::connect(&m_watch, &QTimer::timeout, [this] { answerModal(); });
    m_watch.start();
}

KeyboardUser::~KeyboardUser()
{
    m_watch.stop();
}

void KeyboardUser::answerModal()
{
    QWidget* w = QApplication::activeModalWidget();
    const bool fresh = w != m_open;
    m_open = w;
    if (!w)
        return;
    const QString name = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('/') + w->windowTitle();
    if (fresh) {
        m_tries = 0;
        modalTitles << w->windowTitle();
    }
    if (++m_tries > 3) {
        stuck << name;
        w->close();
        m_tries = 0;
        return;
    }
    if (QApplication::activeWindow() != w)
        QApplication::setActiveWindow(w); // as the window system does
    QWidget* f = QApplication::focusWidget();
    QWidget* target = f && w->isAncestorOf(f) ? f : w;
    if (m_tries == 1) {
        if (searchText.isEmpty()) {
            QTest::keyClick(target, Qt::Key_Escape);
            return;
        }
        QTest::keyClicks(target, std::exchange(searchText, QString()));
    }
    QTest::keyClick(target, Qt::Key_Return);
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

void KeyboardUser::key(int k, Qt::KeyboardModifiers modifiers)
{
    activateMainWindow();
    QWidget* w = QApplication::activePopupWidget();
    if (!w)
        w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr) << "nothing has the focus";
    QTest::keyClick(w, Qt::Key(k), modifiers);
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

void KeyboardUser::openFromMenu(Qt::Key menuKey, const QString& item)
{
    activateMainWindow();
    QTest::keyClick(F_Main, menuKey, Qt::AltModifier);
    QApplication::processEvents();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no menu is open";
    for (int i = 0; i < 40 && !(menu->activeAction() && menu->activeAction()->text() == item); ++i)
        key(Qt::Key_Down);
    ASSERT_NE(menu->activeAction(), nullptr);
    ASSERT_EQ(menu->activeAction()->text(), item);
    key(Qt::Key_Return);
}

} // namespace darvo::test
