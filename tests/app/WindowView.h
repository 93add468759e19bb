#pragma once
// What of a window the user sees on a laptop screen: the area it shows in
// and the parts of it that are out of sight. Shared by the whole-program
// window tests.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRect>
#include <QScrollBar>
#include <QStringList>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>

namespace darvo::test {

inline QString rectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3×%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

inline QString buttonText(const QAbstractButton* b)
{
    return b->text().remove(QLatin1Char('&')).trimmed();
}

inline QMdiSubWindow* subWindowOf(const QWidget* form)
{
    return qobject_cast<QMdiSubWindow*>(form->parentWidget());
}

// The area the user sees a window in: the main window's work area for a
// child window, the screen (the main window's whole extent) for a window of
// its own.
inline QRect visibleArea(const QWidget* form, QWidget* mainWindow, QMdiArea* workArea)
{
    if (subWindowOf(form)) {
        QWidget* vp = workArea->viewport();
        return QRect(vp->mapToGlobal(QPoint(0, 0)), vp->size());
    }
    return QRect(mainWindow->mapToGlobal(QPoint(0, 0)), mainWindow->size());
}

// What of the window the user cannot see: a scroll bar of its body or of
// the work area, a control outside the area or cut off by what holds it, a
// caption narrower than its text, a tab pushed off its bar. Lists and memos
// keep their own scroll bars: what they hold is not the window's layout.
inline QStringList unseenParts(QWidget* form, const QRect& area, QMdiArea* workArea)
{
    QStringList out;
    const auto inContentView = [form](const QWidget* w) {
        for (const QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget()) {
            if (qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QPlainTextEdit*>(p)
                || qobject_cast<const QTextEdit*>(p))
                return true;
        }
        return false;
    };
    const auto name = [](const QWidget* w) {
        QString text;
        if (const auto* l = qobject_cast<const QLabel*>(w))
            text = l->text();
        else if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            text = b->text();
        else if (const auto* g = qobject_cast<const QGroupBox*>(w))
            text = g->title();
        text = text.simplified().left(40);
        return QStringLiteral("%1 %2 \"%3\"").arg(QString::fromLatin1(w->metaObject()->className()),
                                                   w->objectName(), text);
    };
    if (subWindowOf(form)) {
        for (QScrollBar* bar : workArea->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
            if (bar->isVisible())
                out << QStringLiteral("the work area scrolls");
    }
    for (QWidget* w : form->findChildren<QWidget*>()) {
        // An open drop-down list is a window over the form, not its layout.
        if (!w->isVisible() || w->window() != form->window() || inContentView(w))
            continue;
        if (auto* bar = qobject_cast<QScrollBar*>(w)) {
            out << QStringLiteral("%1 scroll bar of %2")
                       .arg(bar->orientation() == Qt::Horizontal ? QStringLiteral("a sideways") : QStringLiteral("an upright"),
                            name(bar->parentWidget() ? bar->parentWidget()->parentWidget() : bar));
            continue;
        }
        // The part shown: the control's rectangle cut by each container.
        const QRect whole(w->mapToGlobal(QPoint(0, 0)), w->size());
        QRect shown = whole & area;
        for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
            shown &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
        if (shown != whole) {
            out << QStringLiteral("%1 at %2 shows only %3").arg(name(w), rectText(whole), rectText(shown));
            continue;
        }
        const auto* label = qobject_cast<QLabel*>(w);
        if (label && !label->wordWrap() && !label->text().isEmpty() && label->width() < label->sizeHint().width())
            out << QStringLiteral("%1 is %2 wide for a text of %3").arg(name(w)).arg(label->width()).arg(label->sizeHint().width());
        // A push button's own hint keeps a style's least width ("..." needs
        // less); a check box's is its box and its text.
        const auto* button = qobject_cast<QToolButton*>(w) ? nullptr : qobject_cast<QAbstractButton*>(w);
        const int textWidth = !button ? 0
            : qobject_cast<const QPushButton*>(w)
            ? button->fontMetrics().horizontalAdvance(buttonText(button)) + 4
            : button->minimumSizeHint().width();
        if (button && !button->text().isEmpty() && button->width() < textWidth)
            out << QStringLiteral("%1 is %2 wide for a text of %3").arg(name(w)).arg(button->width()).arg(textWidth);
        if (const auto* tabs = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i) && !tabs->rect().contains(tabs->tabRect(i)))
                    out << QStringLiteral("the tab \"%1\" lies off its bar").arg(tabs->tabText(i).simplified());
        }
    }
    return out;
}

} // namespace darvo::test
