/*
 * Turns a list of field descriptions into the controls of a form's header and adds entry help to
 * single text boxes. buildHeader walks the list once: each control is made and bound, gets its
 * caption, and goes into the grid or into a cell shared with its neighbours. The controls and
 * their entry numbers collect in HeaderControls, whose sorted entryOrder has the form
 * chainTabOrder takes. Apart from that, keepCursorWhenLeftEmpty and offerNames hang helper objects
 * on a line edit, which owns them.
 */
#include "ui/HeaderFields.h"

#include "core/TurkceMetin.h"
#include "db/Connection.h"
#include "ui/FieldBinder.h"
#include "ui/FormSupport.h"
#include "ui/LookupCombo.h"
#include "ui/MessageBoxes.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <QTimer>

#include <algorithm>

namespace darvo {

namespace {

// Binding comes last in each kind that can be bound, so the binder meets a control whose mask,
// length limit and entries are already set. Labels, captions and buttons are not bound here, even
// when the description names a field.
QWidget* makeControl(const HeaderField& f, QWidget* box, FieldBinder& binder)
{
    switch (f.kind) {
    case HeaderKind::Text:
    case HeaderKind::Number: {
        auto* edit = new QLineEdit(box);
        if (f.maxLength > 0)
            edit->setMaxLength(f.maxLength);
        if (!f.inputMask.isEmpty())
            edit->setInputMask(f.inputMask);
        if (f.readOnly) {
            edit->setReadOnly(true);
            // Neither Tab nor a click gets into the box, unlike readOnlyBox in GridRows, which a
            // click still reaches.
            edit->setFocusPolicy(Qt::NoFocus);
        }
        // Only a hint for input methods such as on-screen keyboards; it does not check what is
        // typed.
        if (f.kind == HeaderKind::Number)
            edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        if (!f.field.isEmpty())
            binder.bind(edit, f.field);
        return edit;
    }
    case HeaderKind::Date: {
        auto* date = new QDateEdit(box);
        date->setCalendarPopup(true);
        if (!f.field.isEmpty())
            binder.bind(date, f.field);
        return date;
    }
    case HeaderKind::Combo: {
        auto* combo = new QComboBox(box);
        combo->setEditable(f.editable);
        // lineEdit() is null on a combo that is not editable, so `editable` has to be tested
        // first.
        if (f.editable && f.maxLength > 0)
            combo->lineEdit()->setMaxLength(f.maxLength);
        if (!f.placeholder.isEmpty())
            combo->setPlaceholderText(f.placeholder);
        if (f.list || !f.items.isEmpty()) {
            Choices items;
            // The blank entry carries an invalid QVariant as its key and stands before the others.
            // It is added only when there is a list or fixed items to fill from; when both are
            // given, the list wins.
            if (f.blankFirst)
                items.append({QVariant(), QString()});
            items += f.list ? lookup(Connection::main(), *f.list) : f.items;
            fillLookup(combo, items);
        }
        if (f.dropDown)
            dropDownWhenEntered(combo);
        if (!f.field.isEmpty())
            binder.bind(combo, f.field);
        return combo;
    }
    case HeaderKind::Check: {
        auto* check = new QCheckBox(f.caption, box);
        if (!f.field.isEmpty())
            binder.bind(check, f.field);
        return check;
    }
    case HeaderKind::Label:
        return new QLabel(box);
    case HeaderKind::Caption:
        return new QLabel(f.caption, box);
    case HeaderKind::Button: {
        auto* button = new QPushButton(f.caption, box);
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    }
    }
    // buildHeader uses the control without a null check, so a new kind needs its own case above.
    return nullptr;
}

// The kinds that show their caption themselves, not in a label before them.
bool ownsCaption(HeaderKind kind)
{
    return kind == HeaderKind::Check || kind == HeaderKind::Caption || kind == HeaderKind::Button;
}

QLabel* captionOf(const HeaderField& f, QWidget* control, QWidget* box)
{
    if (ownsCaption(f.kind) || f.caption.isEmpty())
        return nullptr;
    auto* label = new QLabel(f.caption, box);
    if (f.buddy)
        label->setBuddy(control);
    return label;
}

} // namespace

QList<QWidget*> HeaderControls::entryOrder() const
{
    QList<QPair<int, QWidget*>> order = m_order;
    // Stable, so controls with the same number keep the order of the field list: numbers 2, 1, 2
    // give the second control, then the first, then the third.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<QWidget*> widgets;
    for (const auto& [n, w] : order)
        widgets.append(w);
    return widgets;
}

HeaderControls buildHeader(QWidget* box, const QList<HeaderField>& fields, FieldBinder& binder)
{
    HeaderControls made;
    // Installs the grid as the layout of `box`, which must not have a layout yet.
    made.grid = new QGridLayout(box);
    QHBoxLayout* cell = nullptr; // the cell the next controls share
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const HeaderField& f = fields[i];
        QWidget* control = makeControl(f, box, binder);
        if (!f.name.isEmpty())
            control->setObjectName(f.name);
        if (f.width > 0)
            control->setFixedWidth(f.width);
        // Filed under the field; the name serves as the key only for a control without one.
        made.m_controls.insert(f.field.isEmpty() ? f.name : f.field, control);
        if (f.order > 0)
            made.m_order.append({f.order, control});
        QLabel* caption = captionOf(f, control, box);
        // A joining control goes where the cell's first control was put, so its own row, column
        // and span are not read. `cell` can be null here only for the first field of the list,
        // which is then placed like any other.
        if (f.sameCell && cell) {
            if (caption)
                cell->addWidget(caption);
            cell->addWidget(control, f.stretch);
            if (f.stretchAfter)
                cell->addStretch(1);
            continue;
        }
        // The caption takes the column to the left, so a captioned field needs column 1 or higher.
        if (caption)
            made.grid->addWidget(caption, f.row, f.column - 1);
        // Looks one field ahead, as the row layout must exist before the first control is placed.
        // For A, B (sameCell), C: A opens the cell, B joins it, and C goes straight into the grid
        // and ends the sharing.
        const bool shared = i + 1 < fields.size() && fields[i + 1].sameCell;
        cell = shared ? new QHBoxLayout : nullptr;
        if (cell) {
            cell->addWidget(control, f.stretch);
            made.grid->addLayout(cell, f.row, f.column, 1, f.columnSpan);
        } else {
            made.grid->addWidget(control, f.row, f.column, 1, f.columnSpan);
        }
    }
    return made;
}

void chainTabOrder(std::initializer_list<QList<QWidget*>> parts)
{
    // Carried over from part to part, so the last widget of one is followed by the first of the
    // next: {a, b}, {}, {c} links a to b and b to c. Qt needs both widgets of a link in the same
    // window.
    QWidget* before = nullptr;
    for (const QList<QWidget*>& part : parts)
        for (QWidget* w : part) {
            if (before)
                QWidget::setTabOrder(before, w);
            before = w;
        }
}

namespace {

// Acts in two steps: the focus-out only queues a check, and the queued check puts the cursor back
// and shows the message.
class EmptyLeaveWatch : public QObject {
public:
    EmptyLeaveWatch(QLineEdit* edit, QString why, std::function<bool()> when)
        : QObject(edit), m_edit(edit), m_why(std::move(why)), m_when(std::move(when))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_edit && event->type() == QEvent::FocusOut) {
            // Losing the focus to another window or a popup does not count as leaving. Without
            // this test, the message taking the focus from the box would queue the next one.
            if (!focusMovedWithWindow(event) && m_edit->text().trimmed().isEmpty()
                && m_when()) {
                // Once the move that left it has finished.
                QTimer::singleShot(0, m_edit, [edit = QPointer<QLineEdit>(m_edit), why = m_why, when = m_when] {
                    // Asked again because the move may have closed the form, hidden or filled the
                    // box, or changed what `when` answers. The lambda holds its own copies and
                    // does not touch the watch.
                    if (!edit || !edit->isVisible() || !edit->text().trimmed().isEmpty() || !when())
                        return;
                    // The cursor first, so that it is back in the box when
                    // the message closes.
                    edit->setFocus(Qt::OtherFocusReason);
                    UyariEkrani(0, QStringLiteral("Uyarı"), why, QStringLiteral("Tamam"));
                });
            }
        }
        // The event is not swallowed; the edit still handles its own focus-out.
        return false;
    }

private:
    // The edit is also the parent of this watch, so the plain pointer holds for as long as the
    // watch lives.
    QLineEdit* m_edit;
    QString m_why;
    // Called without a test for empty, so a callable must be given.
    std::function<bool()> m_when;
};

} // namespace

namespace {

// The names that hold the typed text anywhere, both upper-cased the Turkish
// way.
class TurkishNameFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void setText(const QString& text)
    {
        // Upper-cased once here, so that filtering converts only the names. Typing "ali" looks for
        // "ALİ" and finds "Veli Alioğlu"; blanks alone count as no text and let all names through.
        m_text = trBuyuk(text.trimmed());
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        return m_text.isEmpty() || trBuyuk(sourceModel()->index(row, 0, parent).data().toString()).contains(m_text);
    }

private:
    QString m_text;
};

} // namespace

void offerNames(QLineEdit* edit, const Choices& names, std::function<void(const QVariant& key)> chosen)
{
    // The names are copied into the model now; later changes to the caller's list do not show.
    auto* model = new QStandardItemModel(edit);
    for (const auto& c : names) {
        auto* item = new QStandardItem(c.second);
        // The key travels with its row, so two equal names still lead to their own keys.
        item->setData(c.first, Qt::UserRole);
        model->appendRow(item);
    }
    auto* filter = new TurkishNameFilter(edit);
    filter->setSourceModel(model);
    auto* offer = new QCompleter(filter, edit);
    // TurkishNameFilter has already done the choosing; the completer's default mode would keep
    // only names that begin with the text.
    offer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    edit->setCompleter(offer);
    // textEdited comes from the user's typing, not from setText, so loading a value into the box
    // does not open the list.
    QObject::connect(edit, &QLineEdit::textEdited, offer, [edit, filter, offer](const QString& text) {
        // Must run before rowCount is read, which counts the rows the new text leaves.
        filter->setText(text);
        if (filter->rowCount() > 0 && edit->hasFocus())
            offer->complete();
        else
            offer->popup()->hide();
    });
    // The overload with the index is needed, as the one with the text would lose the key.
    QObject::connect(offer, qOverload<const QModelIndex&>(&QCompleter::activated), edit,
                     [chosen = std::move(chosen)](const QModelIndex& i) { chosen(i.data(Qt::UserRole)); });
}

void keepCursorWhenLeftEmpty(QLineEdit* edit, const QString& why, std::function<bool()> when)
{
    // Each call adds another watch, so call it once for a box.
    edit->installEventFilter(new EmptyLeaveWatch(edit, why, std::move(when)));
}

} // namespace darvo
