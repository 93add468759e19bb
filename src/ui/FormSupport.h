#pragma once
// What every business form shares, whatever its kind: the open request its
// opener hands it, the activation at which it reads it, closing the form
// from inside, and the form-wide key preview.

#include "core/KeyFilter.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <QString>

#include <QList>

#include <functional>
#include <optional>
#include <utility>

#include "ui/WidgetsFwd.h"
class QKeyEvent;

namespace darvo {

// What an opener asks of the form it opens: a value handed to OpenForm,
// never a global. The main window delivers it to the form's activation that
// follows, once; every later activation gets an empty request.
//
//   F_Main->OpenForm<TF_Cari>(OpenRequest{.newRecord = true});
//   // TF_Cari::FormActivate
//   if (takeRequest().newRecord) ds().append();
struct OpenRequest {
    bool newRecord = false;     // start a new card or slip (the menu's "Yeni ..." items)
    QString key;                // the card or slip to show (a slip number, an account code)
    std::optional<int> number;  // a list, report or cost-type number the menu gives
    QString account;            // with newRecord: the account the new slip is for (a card's slip buttons)
    // With newRecord: the INDEXNO of the invoice the new slip is made from
    // (the expense slip of a purchase invoice, Ctrl+F7 there).
    std::optional<qint64> fromInvoice;

    bool isEmpty() const { return !newRecord && key.isEmpty() && !number && !fromInvoice; }
};

// A form that acts on being activated: the main window activates it each
// time it brings the form forward, also when it already was the active one
// (a menu item asking an open card for a new record).
class ActivatedForm {
public:
    virtual ~ActivatedForm() = default;
    virtual void FormActivate() = 0;

    // Runs FormActivate with the opener's request (empty for a plain
    // activation); a request the form does not read is dropped afterwards.
    void activate(const OpenRequest& request);

protected:
    // The request of this activation, once: a second call gives an empty one.
    OpenRequest takeRequest() { return std::exchange(m_request, OpenRequest()); }

private:
    OpenRequest m_request;
};

// A form class as the main window opens it: how to make one (given the
// request, for forms that need it while being made), and whether an open
// window is one (of the class or of a class derived from it).
struct FormClass {
    std::function<QWidget*(const OpenRequest&)> create;
    std::function<bool(const QWidget*)> isInstance;
    // The class's own name without its namespace, as the menu names the
    // forms it opens ("TF_Cari"); empty for a class without a meta-object of
    // its own. Opening asks the rights the menu asks for that name.
    QString name;

    template <class T>
    static FormClass of()
    {
        return of<T>([](const OpenRequest&) { return static_cast<QWidget*>(new T); });
    }
    template <class T>
    static FormClass of(std::function<QWidget*(const OpenRequest&)> create)
    {
        QString name;
        if constexpr (QtPrivate::HasQ_OBJECT_Macro<T>::Value) {
            name = QString::fromLatin1(T::staticMetaObject.className());
            name.remove(0, name.lastIndexOf(QLatin1Char(':')) + 1);
        }
        return {std::move(create), [](const QWidget* w) { return dynamic_cast<const T*>(w) != nullptr; },
                std::move(name)};
    }
};

// The form a widget belongs to: the content of its MDI sub-window, or its
// window.
QWidget* formOf(QWidget* widget);
// Closes the form a widget belongs to (its MDI sub-window, or its window).
void closeForm(QWidget* inside);
// Set on a dialog-made form (a picker) that the main window keeps in its
// frame like any form instead of as a window of its own.
inline constexpr char kFormInMainFrame[] = "formInMainFrame";
// Set on a form that its "Kapat" and close box only hide (its closeEvent
// hides it and ignores the close): the main window shows the hidden form
// again at the next opening, as it was, and frees it when the program ends.
inline constexpr char kFormHiddenOnClose[] = "formHiddenOnClose";

// Shows `window` as an application-modal dialog of `parent` and returns once
// it has closed; the window deletes itself on closing.
void showModalUntilClosed(QWidget* window, QWidget* parent);

// How the form-wide key filter treats the focused control.
FocusKind focusKindOf(const QWidget* control);

// Moves the focus inside `form` to the next or previous control that takes
// focus by Tab, wrapping round at the ends. False when there is none. From
// `from` when given (a window that is not active yet), else from the focus.
bool moveFocus(QWidget* form, FocusMove move, QWidget* from = nullptr);
// A window just opened is typed into at once: when the cursor is not in one
// of its boxes (it stayed on the menu bar the window was chosen from, or
// went to a page control's tabs or a button), it goes to the window's first
// box in Tab order. A window without a box keeps its cursor where it is.
void putCursorInFirstBox(QWidget* form);
// A focus-in that only gives the focus back as the window comes forward
// again (a question or picker closed, a popup gone): a box that asks or
// saves when the user enters it must not do it again then, or a cancelled
// question comes back for ever.
bool focusCameBack(const QEvent* focusIn);
// A focus-in or focus-out that only follows the window: another window or a
// popup came over it, or it came forward again. No move of the user's.
bool focusMovedWithWindow(const QEvent* focusEvent);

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

// A control or a row of controls, as a cell of a grid takes it.
struct GridCell {
    GridCell(QWidget* w) : widget(w) {}
    GridCell(QLayout* l) : layout(l) {}
    QWidget* widget = nullptr;
    QLayout* layout = nullptr;
};
struct CaptionedCell {
    QString caption;
    GridCell cell;
};
// Row `row` of a header grid of captions and controls: each caption in the
// column before its control (columns 0 and 1, then 2 and 3); a control alone
// in its row takes columns 1 to 3. The captions belong to the grid's widget.
void addCaptionedRow(QGridLayout* grid, int row, const QList<CaptionedCell>& cells);

// Applies the data module's key filter (KeyFilter.h) to a key press inside
// `form`: moves the focus, and delivers a changed key to the focused control
// in place of the typed one. Returns true when the typed key is used up;
// false leaves it to the control (and to `next`, the form's own keys, which
// runs for unchanged keys first).
bool applyFormKeys(QWidget* form, QKeyEvent* event, const std::function<bool(int key, Qt::KeyboardModifiers)>& next);
// The keys of a small dialog: Esc (alone) rejects it, the rest as on every
// form (applyFormKeys, with no keys of its own).
bool applyDialogKeys(QDialog* dialog, QKeyEvent* event);
// The keys of a window with no keys of its own beyond closing: F12 (alone;
// Esc arrives as F12) closes it, the rest as on every form. Run as an
// action: an error is shown and the key is used up.
bool applyClosingFormKeys(QWidget* form, QKeyEvent* event);

} // namespace darvo
