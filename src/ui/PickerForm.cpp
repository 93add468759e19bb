/*
 * Drives a window that searches, lists and picks. A changed search field or a clicked filter runs
 * Ara(), which calls the picker's search() and puts the cursor on the first row; the list's cursor
 * moves the dataset's current row, which chosenRow() and chosen() read. Sec() and Iptal() call
 * choose() and cancel() before they close the window, and done() closes it either as a dialog or
 * as a form of the main frame. Keys arrive in key(), which decides by the widget that has the
 * focus. The list works only after setUpList() has given it a dataset and a model.
 */
#include "ui/PickerForm.h"

#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

PickerForm::PickerForm(QWidget* parent) : QDialog(parent)
{
    m_searchArea = new QWidget(this);
    m_fields = new QGridLayout(m_searchArea);
    m_fields->setContentsMargins(0, 0, 0, 0);
    m_fields->setColumnStretch(1, 1);

    Liste = new QTableView(this);
    Liste->setObjectName(QStringLiteral("Liste"));
    Liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    Liste->setSelectionMode(QAbstractItemView::SingleSelection);
    Liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Liste->verticalHeader()->hide();
    Liste->horizontalHeader()->setStretchLastSection(true);

    BtnIptal = new QPushButton(QStringLiteral("İptal"), this);
    BtnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    m_buttons = new QHBoxLayout;
    m_buttons->addStretch(1);
    for (QPushButton* b : {BtnIptal, BtnTamam}) {
        // With auto-default off, QDialog does not turn Enter into a press of one of these, and
        // key() can decide what it means. Without focus, a click on them leaves the cursor in the
        // field or list it was in.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        m_buttons->addWidget(b);
    }
    auto* v = new QVBoxLayout(this);
    v->addWidget(m_searchArea);
    v->addWidget(Liste, 1);
    v->addLayout(m_buttons);

    connect(Liste, &QTableView::doubleClicked, this, [this] { Sec(); });
    connect(BtnTamam, &QPushButton::clicked, this, [this] { Sec(); });
    connect(BtnIptal, &QPushButton::clicked, this, [this] { Iptal(); });
    new KeyPreview(this, [this](QKeyEvent* e) { return key(e); });
}

QLineEdit* PickerForm::addSearchField(const QString& caption, int maxLength)
{
    auto* e = new QLineEdit(m_searchArea);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    auto* l = new QLabel(caption, m_searchArea);
    l->setBuddy(e);
    m_fields->addWidget(l, m_fieldRows, 0);
    m_fields->addWidget(e, m_fieldRows, 1);
    // The next free row of the grid, shared by fields, widgets and rows of controls;
    // addStatusFilter() also reads it as the height to span.
    ++m_fieldRows;
    connect(e, &QLineEdit::textChanged, this, [this] { runAction([this] { Ara(); }); });
    // A picker opens in its first search field unless it names another:
    // the list comes first in the focus chain, and Enter there would choose
    // before the user typed anything.
    if (m_searchArea->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly).size() == 1)
        e->setFocus();
    return e;
}

void PickerForm::addSearchWidget(const QString& caption, QWidget* widget)
{
    widget->setParent(m_searchArea);
    auto* l = new QLabel(caption, m_searchArea);
    l->setBuddy(widget);
    m_fields->addWidget(l, m_fieldRows, 0);
    m_fields->addWidget(widget, m_fieldRows, 1);
    ++m_fieldRows;
}

QHBoxLayout* PickerForm::addSearchRow(const QString& caption)
{
    auto* row = new QWidget(m_searchArea);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    addSearchWidget(caption, row);
    return h;
}

QButtonGroup* PickerForm::addStatusFilter(const QString& caption, const QList<QPair<QString, int>>& options,
                                          int checked)
{
    auto* box = new QGroupBox(caption, m_searchArea);
    auto* v = new QVBoxLayout(box);
    auto* group = new QButtonGroup(this);
    for (const auto& [text, id] : options) {
        auto* b = new QRadioButton(text, box);
        b->setFocusPolicy(Qt::NoFocus);
        group->addButton(b, id);
        v->addWidget(b);
    }
    // An id that is not among the options leaves every button unchecked. Checking a button here
    // starts no search, since idClicked comes from clicks only.
    if (QAbstractButton* b = group->button(checked))
        b->setChecked(true);
    // Columns 0 and 1 hold the captions and fields, so the first filter goes to column 2 and the
    // next to 3. The box spans the rows added so far: after three fields it is three rows high,
    // before the first field one. Fields added later are not spanned, so a filter is best added
    // after them.
    m_fields->addWidget(box, 0, 2 + m_statusFilters++, qMax(1, m_fieldRows), 1, Qt::AlignTop);
    connect(group, &QButtonGroup::idClicked, this, [this] { runAction([this] { Ara(); }); });
    return group;
}

// Keeps a pointer to `rows`, which must outlive the list's use. The model has to be set before the
// connection is made, because setModel() replaces the selection model whose signal is connected.
// The model must list the rows in the dataset's order, as a row number of one is used for the
// other.
void PickerForm::setUpList(Dataset& rows, QAbstractItemModel* model)
{
    m_rows = &rows;
    Liste->setModel(model);
    // The dataset's current row follows the list's.
    connect(Liste->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& now) {
        if (now.isValid() && m_rows->isActive())
            m_rows->setRecNo(now.row());
    });
    // A dataset that is already open gets its first row now; one opened later gets it from Ara().
    if (m_rows->isActive() && !m_rows->isEmpty())
        toFirstRow();
}

void PickerForm::toFirstRow()
{
    const QModelIndex first = Liste->model()->index(0, 0);
    // A list whose rows are marked one by one (Space, a click) gets its
    // cursor only: the view would mark the row it is set on.
    if (Liste->selectionMode() == QAbstractItemView::MultiSelection)
        Liste->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    else
        Liste->setCurrentIndex(first);
}

void PickerForm::addButton(QPushButton* button)
{
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    // Position 0 is left of the stretch, and a later button goes before an earlier one: adding A,
    // then B shows B, A, the gap, "İptal", "Tamam".
    m_buttons->insertWidget(0, button);
}

void PickerForm::addBarWidget(QWidget* widget)
{
    m_buttons->insertWidget(0, widget);
}

void PickerForm::Ara()
{
    search();
    // A search that lists nothing leaves the cursor alone, as there is no first row to go to.
    if (m_rows && m_rows->isActive() && !m_rows->isEmpty())
        toFirstRow();
}

void PickerForm::Sec()
{
    // Stays false unless choose() returns true, so a choice that breaks off in runAction() leaves
    // the window open, just like a refused one.
    bool close = false;
    runAction([&] { close = choose(); });
    if (close)
        accept();
}

void PickerForm::openInMainFrame()
{
    setModal(false);
    setProperty(kFormInMainFrame, true);
}

bool PickerForm::inMainFrame() const
{
    return property(kFormInMainFrame).toBool();
}

// QDialog's accept() and reject() both end here. In the frame the result is still stored, but
// closeForm() does the closing in place of QDialog::done().
void PickerForm::done(int result)
{
    if (!inMainFrame()) {
        QDialog::done(result);
        return;
    }
    setResult(result);
    closeForm(this);
}

// QDialog::closeEvent() calls reject(), which would lead back through done() to closeForm() for a
// form in the frame; QWidget's handler does not.
void PickerForm::closeEvent(QCloseEvent* event)
{
    // In the frame nothing is waiting for an answer: the form just closes.
    if (inMainFrame())
        QWidget::closeEvent(event);
    else
        QDialog::closeEvent(event);
}

void PickerForm::Iptal()
{
    runAction([this] { cancel(); });
    reject();
}

// Reads the row from the dataset, not from the view; the connection made in setUpList() keeps the
// two on the same row, counted from 0.
int PickerForm::chosenRow() const
{
    if (!m_rows || !m_rows->isActive() || m_rows->isEmpty())
        return -1;
    return m_rows->recNo();
}

QVariant PickerForm::chosen(const QString& field) const
{
    const int row = chosenRow();
    return row < 0 ? QVariant() : m_rows->valueAt(row, m_rows->fieldIndex(field));
}

void PickerForm::enterInField(QLineEdit*)
{
    // An empty field lists too: a user who does not know what to type gets
    // the list to choose from, and a second Enter chooses.
    Ara();
    if (!toList())
        focusNextChild();
}

// A row that is already current stays so; only a list without one is sent to its first row.
bool PickerForm::toList()
{
    if (!m_rows || !m_rows->isActive() || m_rows->isEmpty())
        return false;
    if (!Liste->currentIndex().isValid())
        toFirstRow();
    Liste->setFocus();
    return true;
}

bool PickerForm::key(QKeyEvent* e)
{
    // The keypad flag is let through so that the keypad's Enter works like Return. With Shift,
    // Ctrl or Alt held the key is left alone, and pickerKey() does not see it.
    if (e->modifiers() & ~Qt::KeypadModifier)
        return false;
    bool used = false;
    const bool completed = runAction([&] {
        switch (e->key()) {
        case Qt::Key_Escape:
            Iptal();
            used = true;
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            QWidget* f = focusWidget();
            if (f == Liste) {
                Sec();
            } else if (auto* edit = qobject_cast<QLineEdit*>(f)) {
                // Remembered before the cursor moves to the list, so that Up on the first row can
                // return to this field.
                m_lastField = edit;
                enterInField(edit);
            } else {
                enterInControl(f);
            }
            used = true;
            return;
        }
        case Qt::Key_Down:
            // From a search field Down goes into the list, where the rows
            // are, not on to the next field.
            if (qobject_cast<QLineEdit*>(focusWidget()) && m_searchArea->isAncestorOf(focusWidget())) {
                m_lastField = focusWidget();
                // With nothing listed toList() fails, and Down does what it does on other forms.
                used = toList() || applyFormKeys(this, e, {});
                return;
            }
            used = pickerKey(e->key()) || applyFormKeys(this, e, {});
            return;
        // The row test also covers -1, the row of an invalid index, so Up leaves a list with no
        // current row too. If the remembered field is gone, the QPointer is null and the key is
        // handled as usual.
        case Qt::Key_Up:
            // Up on the list's first row goes back to the field it came from.
            if (focusWidget() == Liste && Liste->currentIndex().row() <= 0 && m_lastField) {
                m_lastField->setFocus();
                used = true;
                return;
            }
            used = pickerKey(e->key()) || applyFormKeys(this, e, {});
            return;
        default:
            // Then the keys of every form (the arrows between the fields).
            used = pickerKey(e->key()) || applyFormKeys(this, e, {});
            return;
        }
    });
    // An action that did not complete counts as having used the key, so the same press is not
    // handled a second time elsewhere.
    return used || !completed;
}

} // namespace darvo
