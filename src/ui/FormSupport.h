#pragma once
// What every business form shares, whatever its kind: the open parameters
// its openers hand it, the activation at which it reads them, closing the
// form from inside, and the form-wide key preview.

#include "core/KeyFilter.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QKeyEvent;

namespace darvo {

// A form that acts on being activated: the main window calls FormActivate()
// each time it brings the form forward, also when it already was the active
// one (a menu item asking an open card for a new record).
class ActivatedForm {
public:
    virtual ~ActivatedForm() = default;
    virtual void FormActivate() = 0;
};

// An open parameter: a value the opener sets in the target form's module
// before opening it (a new-record flag, a key to show, a report kind). The
// target reads it when activated (a dialog: when shown, never when created,
// since openers often set it after creating the dialog), and reading clears
// it, so a later activation of the same instance does nothing again.
//
// Every form has parameters of the same names (YeniKartAc, YeniFisAc), so
// each is a static member of its form class:
//
//   // TF_Cari.h
//   static inline OpenParam<bool> YeniKartAc;   // in class TF_Cari
//   // the menu
//   TF_Cari::YeniKartAc = true; F_Main->OpenForm<TF_Cari>();
//   // TF_Cari::FormActivate
//   if (YeniKartAc.take().value_or(false)) ds().append();
template <typename T>
class OpenParam {
public:
    OpenParam& operator=(T value)
    {
        m_value = std::move(value);
        return *this;
    }
    bool isSet() const { return m_value.has_value(); }
    // The value, once; afterwards the parameter is empty.
    std::optional<T> take()
    {
        std::optional<T> v;
        v.swap(m_value);
        return v;
    }
    void clear() { m_value.reset(); }

private:
    std::optional<T> m_value;
};

// The form a widget belongs to: the content of its MDI sub-window, or its
// window.
QWidget* formOf(QWidget* widget);
// Closes the form a widget belongs to (its MDI sub-window, or its window).
void closeForm(QWidget* inside);

// How the form-wide key filter treats the focused control.
FocusKind focusKindOf(const QWidget* control);

// Moves the focus inside `form` to the next or previous control that takes
// focus by Tab, wrapping round at the ends. False when there is none.
bool moveFocus(QWidget* form, FocusMove move);

// Forms see keys before their controls do ("key preview"): the handler gets
// each key press meant for a control inside `root`, once, and returns true
// to swallow it.
class KeyPreview : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<bool(QKeyEvent* event)>;
    KeyPreview(QWidget* root, Handler onKeyPress);
    ~KeyPreview() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_root;
    Handler m_handler;
};

// Applies the data module's key filter (KeyFilter.h) to a key press inside
// `form`: moves the focus, and delivers a changed key to the focused control
// in place of the typed one. Returns true when the typed key is used up;
// false leaves it to the control (and to `next`, the form's own keys, which
// runs for unchanged keys first).
bool applyFormKeys(QWidget* form, QKeyEvent* event, const std::function<bool(int key, Qt::KeyboardModifiers)>& next);

} // namespace darvo
