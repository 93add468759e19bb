#include "ui/FormSupport.h"

#include "ui/ErrorReporting.h"

#include <QDialog>
#include <QEventLoop>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>

namespace darvo {

void ActivatedForm::activate(const OpenRequest& request)
{
    m_request = request;
    struct Drop {
        OpenRequest& r;
        ~Drop() { r = OpenRequest(); }
    } drop{m_request};
    FormActivate();
}

QWidget* formOf(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            return w;
        if (w->isWindow())
            return w;
    }
    return nullptr;
}

void showModalUntilClosed(QWidget* window, QWidget* parent)
{
    window->setParent(parent, Qt::Dialog);
    window->setWindowModality(Qt::ApplicationModal);
    window->setAttribute(Qt::WA_DeleteOnClose);
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->show();
    loop.exec();
}

void closeForm(QWidget* inside)
{
    QWidget* form = formOf(inside);
    if (!form)
        return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        sub->close();
    else
        form->close();
}

FocusKind focusKindOf(const QWidget* control)
{
    // A cell editor belongs to its grid, whatever control it is (a currency
    // cell's drop-down list too): Enter moves to the next column.
    for (const QWidget* w = control; w && !w->isWindow(); w = w->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(w))
            return FocusKind::Grid;
    }
    for (const QWidget* w = control; w && !w->isWindow(); w = w->parentWidget()) {
        if (qobject_cast<const QComboBox*>(w))
            return FocusKind::LookupCombo;
    }
    return FocusKind::Other;
}

static bool takesTabFocus(QWidget* form, QWidget* w)
{
    return form->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(form) && !w->focusProxy()
        && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

bool moveFocus(QWidget* form, FocusMove move, QWidget* from)
{
    if (!form || move == FocusMove::None)
        return false;
    QWidget* current = from ? from : QApplication::focusWidget();
    if (!current || !form->isAncestorOf(current))
        current = form;
    QWidget* w = current;
    // The focus chain is the whole window's; walk it once round.
    for (;;) {
        w = move == FocusMove::Next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == current)
            return false;
        if (takesTabFocus(form, w)) {
            w->setFocus(move == FocusMove::Next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
}

namespace {

enum class FieldRank { Box, List, Other };

FieldRank rankOf(QWidget* w)
{
    if (qobject_cast<QAbstractItemView*>(w))
        return FieldRank::List;
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return line->isReadOnly() ? FieldRank::Other : FieldRank::Box;
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
        return spin->isReadOnly() ? FieldRank::Other : FieldRank::Box;
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
        return memo->isReadOnly() ? FieldRank::Other : FieldRank::Box;
    if (auto* memo = qobject_cast<QTextEdit*>(w))
        return memo->isReadOnly() ? FieldRank::Other : FieldRank::Box;
    if (qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
        return FieldRank::Box;
    return FieldRank::Other;
}

} // namespace

void putCursorInFirstBox(QWidget* form)
{
    if (!form)
        return;
    // The control the form gave the cursor to, its window not active yet,
    // counts as much as the one that has it.
    const auto inForm = [form](QWidget* w) {
        if (w && w->parentWidget()
            && (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget())))
            w = w->parentWidget();
        return w && form->isAncestorOf(w) ? w : nullptr;
    };
    QWidget* focus = inForm(QApplication::focusWidget());
    if (!focus)
        focus = inForm(form->focusWidget());
    if (focus && rankOf(focus) != FieldRank::Other)
        return;
    // A box; without one, a control of the window rather than none, so its
    // keys (Esc) reach it. Never a list: entering one may start a row, which
    // the form does when the user goes there.
    QWidget* other = nullptr;
    for (QWidget* w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain()) {
        if (!takesTabFocus(form, w) || !w->isVisible())
            continue;
        if (rankOf(w) == FieldRank::Box) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (!other && rankOf(w) == FieldRank::Other)
            other = w;
    }
    if (other && !focus)
        other->setFocus(Qt::OtherFocusReason);
}

KeyPreview::KeyPreview(QWidget* root, Handler onKeyPress)
    : QObject(root), m_root(root), m_handler(std::move(onKeyPress))
{
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

namespace {
// The key press a form saw last and the control it saw it at. A question
// the form asked on it (a modal window) takes the focus away, so where
// the focus is no longer tells the parents the key travels on to.
const QEvent* g_seenKey = nullptr;
QPointer<QWidget> g_seenAt;
} // namespace

namespace {

// The drop-down whose open list `w` is part of, when the drop-down sits in
// `form`; none otherwise.
QComboBox* openListOf(QWidget* form, QWidget* w)
{
    QWidget* popup = w->window();
    auto* combo = popup->inherits("QComboBoxPrivateContainer") ? qobject_cast<QComboBox*>(popup->parentWidget()) : nullptr;
    return combo && form->isAncestorOf(combo) && combo->view()->isVisible() ? combo : nullptr;
}

// Tab in a drop-down's open list takes the entry it shows highlighted, as
// Enter does, closes the list and moves on, as the box itself would: the
// list must not keep the cursor.
bool tabOutOfOpenList(QWidget* form, QWidget* w, const QKeyEvent* key)
{
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
        return false;
    QComboBox* combo = openListOf(form, w);
    if (!combo)
        return false;
    const QModelIndex at = combo->view()->currentIndex();
    combo->hidePopup();
    if (at.isValid() && at.row() != combo->currentIndex()) {
        combo->setCurrentIndex(at.row());
        emit combo->activated(at.row());
        emit combo->textActivated(combo->itemText(at.row()));
    }
    const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
    moveFocus(form, back ? FocusMove::Previous : FocusMove::Next, combo);
    return true;
}

// A key of the window (a function key, Alt with a letter or digit) typed
// while a drop-down's list is open is the window's, as it is in the closed
// box: the list closes without a choice and the key goes on as typed there.
bool isWindowKey(const QKeyEvent* key)
{
    const int k = key->key();
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        return true;
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    return mods == Qt::AltModifier && ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9));
}

} // namespace

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !m_root || !m_handler || !watched->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(watched);
    if (tabOutOfOpenList(m_root, w, static_cast<QKeyEvent*>(event)))
        return true;
    if (QComboBox* combo = isWindowKey(static_cast<QKeyEvent*>(event)) ? openListOf(m_root, w) : nullptr) {
        combo->hidePopup();
        combo->setFocus(Qt::PopupFocusReason);
        g_seenKey = event;
        g_seenAt = combo;
        return m_handler(static_cast<QKeyEvent*>(event));
    }
    if (w != m_root && !m_root->isAncestorOf(w))
        return false;
    // A key a control did not take travels on to its parents; the form
    // has seen it at the control already.
    if (event == g_seenKey && g_seenAt && g_seenAt != w && w->isAncestorOf(g_seenAt))
        return false;
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != w && (focus == m_root || m_root->isAncestorOf(focus)))
        return false;
    if (!focus && w != m_root)
        return false;
    g_seenKey = event;
    g_seenAt = w;
    return m_handler(static_cast<QKeyEvent*>(event));
}

namespace {
// While a changed key is delivered, the filter has already run for it.
bool g_delivering = false;
struct Delivering {
    Delivering() { g_delivering = true; }
    ~Delivering() { g_delivering = false; }
};
} // namespace

bool applyFormKeys(QWidget* form, QKeyEvent* event,
                   const std::function<bool(int key, Qt::KeyboardModifiers)>& next)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (g_delivering)
        return next && next(event->key(), mods);

    QWidget* focus = QApplication::focusWidget();
    if (focus && !form->isAncestorOf(focus))
        focus = nullptr;
    const KeypResult r = keyp(event->key(), mods, focusKindOf(focus));
    if (r.move != FocusMove::None)
        moveFocus(form, r.move);
    if (r.key == 0)
        return true;
    if (r.key != event->key()) {
        QWidget* target = QApplication::focusWidget();
        if (!target || !form->isAncestorOf(target))
            target = form;
        const QString text = r.key == Qt::Key_Tab ? QStringLiteral("\t") : QString();
        QKeyEvent changed(QEvent::KeyPress, r.key, mods, text);
        Delivering guard;
        QCoreApplication::sendEvent(target, &changed);
        return true;
    }
    // The arrows moved the focus; the control the key was typed in must not
    // act on it as well (a date edit would step its date).
    if (r.move != FocusMove::None)
        return true;
    return next && next(r.key, mods);
}

void addCaptionedRow(QGridLayout* grid, int row, const QList<CaptionedCell>& cells)
{
    const int span = cells.size() == 1 ? 3 : 1;
    int column = 0;
    for (const CaptionedCell& c : cells) {
        grid->addWidget(new QLabel(c.caption, grid->parentWidget()), row, column);
        if (c.cell.widget)
            grid->addWidget(c.cell.widget, row, column + 1, 1, span);
        else
            grid->addLayout(c.cell.layout, row, column + 1, 1, span);
        column += 2;
    }
}

bool applyDialogKeys(QDialog* dialog, QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && !(event->modifiers() & ~Qt::KeypadModifier)) {
        dialog->reject();
        return true;
    }
    return applyFormKeys(dialog, event, {});
}

bool applyClosingFormKeys(QWidget* form, QKeyEvent* event)
{
    bool used = false;
    const bool completed = runAction([&] {
        used = applyFormKeys(form, event, [form](int key, Qt::KeyboardModifiers mods) {
            if (key == Qt::Key_F12 && mods == Qt::NoModifier) {
                closeForm(form);
                return true;
            }
            return false;
        });
    });
    return used || !completed;
}

bool focusCameBack(const QEvent* focusIn)
{
    return focusIn->type() == QEvent::FocusIn && focusMovedWithWindow(focusIn);
}

bool focusMovedWithWindow(const QEvent* focusEvent)
{
    if (focusEvent->type() != QEvent::FocusIn && focusEvent->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason why = static_cast<const QFocusEvent*>(focusEvent)->reason();
    return why == Qt::ActiveWindowFocusReason || why == Qt::PopupFocusReason;
}

} // namespace darvo
