/*
 * Keeps a grid and one dataset on the same row, and drives adding, saving, cancelling and deleting
 * rows from buttons and keys. The constructor only makes the widgets; setUpList() gives them their
 * dataset, layout and connections, and has to run before a navigator or side panel is added.
 * Clicks that change rows and the form's keys run inside runAction(). New rows and deletes go
 * either through the window's own questions or through actions handed in by the derived window.
 */
#include "ui/ListEditorForm.h"

#include "ui/DbNavigator.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"
#include "ui/InputQuery.h"
#include "ui/MessageBoxes.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

// Each direction moves the other side only when the two rows differ, which stops the echo: a click
// on grid row 4 calls setRecNo(4), and a currentChanged(4) coming back finds the grid already
// there.
void followRows(QTableView* grid, DatasetModel* model, Dataset& rows, int homeColumn)
{
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->setDefaultSectionSize(22);
    QObject::connect(&rows, &Dataset::currentChanged, grid, [grid, model, homeColumn](int row) {
        // A negative row leaves the grid's cursor where it is.
        if (row >= 0 && grid->currentIndex().row() != row)
            grid->setCurrentIndex(model->index(row, homeColumn));
    });
    // The grid may outlive the dataset, so the handler below tests a guarded pointer instead of
    // keeping the reference.
    QPointer<Dataset> ds(&rows);
    // setModel() gives the view a new selection model, so this connection has to come after it;
    // made earlier, it would listen to the wrong object.
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                     [ds](const QModelIndex& current) {
                         if (ds && ds->isActive() && current.isValid() && current.row() != ds->recNo())
                             runAction([&] { ds->setRecNo(current.row()); });
                     });
}

ListEditorForm::ListEditorForm(QWidget* parent) : QWidget(parent)
{
    YeniKayit = new QPushButton(QStringLiteral("Y&eni Kayıt"), this);
    KayitSil = new QPushButton(QStringLiteral("Kayıt &Sil"), this);
    Kaydet = new QPushButton(QStringLiteral("K&aydet"), this);
    Iptal = new QPushButton(QStringLiteral("İ&ptal"), this);
    Kapat = new QPushButton(QStringLiteral("&Kapat"), this);
    Grid = new QTableView(this);
}

// Call once per window: it installs the window's layout and connects the buttons, and a second
// call would connect each click twice.
void ListEditorForm::setUpList(Dataset& rows, const QList<DatasetModel::Column>& columns, const QList<Button>& order,
                               const QStringList& readOnlyFields, int homeColumn)
{
    m_rows = &rows;
    m_model = new DatasetGridModel(&rows, this);
    m_model->setColumns(columns);
    m_model->setReadOnlyFields(readOnlyFields);
    followRows(Grid, m_model, rows, homeColumn);

    auto* buttons = new QHBoxLayout;
    // Buttons missing from the order are hidden but stay children of the window, so their pointers
    // and the connections below remain valid.
    for (Button b : {Button::Yeni, Button::Sil, Button::Kaydet, Button::Iptal, Button::Kapat}) {
        if (!order.contains(b))
            button(b)->hide();
    }
    // A lone button ("Kapat" under a grid edited with its navigator) sits
    // at the right instead of spanning the window.
    if (order.size() == 1)
        buttons->addStretch(1);
    for (Button b : order) {
        button(b)->setAutoDefault(false);
        buttons->addWidget(button(b));
    }
    auto* layout = new QVBoxLayout(this);
    m_top = new QHBoxLayout;
    m_gridColumn = new QVBoxLayout;
    m_gridColumn->addWidget(Grid, 1);
    m_top->addLayout(m_gridColumn, 1);
    layout->addLayout(m_top, 1);
    // With no buttons asked for, their layout never gets a parent that would delete it, so it is
    // deleted here.
    if (!order.isEmpty())
        layout->addLayout(buttons);
    else
        delete buttons;

    connect(YeniKayit, &QPushButton::clicked, this, [this] { runAction([this] { yeniKayit(); }); });
    connect(KayitSil, &QPushButton::clicked, this, [this] { runAction([this] { kayitSil(); }); });
    connect(Kaydet, &QPushButton::clicked, this, [this] { runAction([this] { if (m_rows) m_rows->post(); }); });
    connect(Iptal, &QPushButton::clicked, this, [this] { runAction([this] { if (m_rows) m_rows->cancel(); }); });
    connect(Kapat, &QPushButton::clicked, this, &QWidget::close);

    connect(&rows, &Dataset::stateChanged, this, [this] { updateButtons(); });
    // The dataset is already open by now, so the starting state is set by hand instead of waiting
    // for the first signal.
    updateButtons();

    new KeyPreview(this, [this](QKeyEvent* e) {
        bool used = false;
        const bool completed = runAction([&] {
            used = applyFormKeys(this, e,
                                 [this](int key, Qt::KeyboardModifiers mods) { return handleKey(key, mods); });
        });
        // A key whose action did not complete counts as used too, so it is not handled a second
        // time elsewhere.
        return used || !completed;
    });
}

QPushButton* ListEditorForm::button(Button b) const
{
    switch (b) {
    case Button::Yeni: return YeniKayit;
    case Button::Sil: return KayitSil;
    case Button::Kaydet: return Kaydet;
    case Button::Iptal: return Iptal;
    case Button::Kapat: return Kapat;
    }
    return nullptr;
}

void ListEditorForm::setCaption(Button b, const QString& caption)
{
    button(b)->setText(caption);
}

// Once set, this wins over a prompt from setNewRowPrompt(), and the prompt's column is ignored.
void ListEditorForm::setNewRowAction(std::function<bool()> start, int column)
{
    m_startNew = std::move(start);
    m_newColumn = column;
}

void ListEditorForm::setDeleteAction(std::function<void()> remove)
{
    m_remove = std::move(remove);
}

// Later calls return the same bar. setUpList() has to come first, since it supplies the dataset,
// the grid's column and the model the inserted handler uses.
DbNavigator* ListEditorForm::addNavigator()
{
    if (!Navigator) {
        Navigator = new DbNavigator(this);
        Navigator->setDataSource(m_rows);
        if (m_gridColumn)
            m_gridColumn->insertWidget(0, Navigator);
        // A new row starts in its first column.
        connect(Navigator, &DbNavigator::inserted, this, [this] {
            Grid->setFocus();
            Grid->setCurrentIndex(m_model->index(m_rows->recNo(), 0));
        });
    }
    return Navigator;
}

void ListEditorForm::setSidePanel(QWidget* panel)
{
    if (m_top)
        m_top->addWidget(panel);
}

bool ListEditorForm::formKey(int, Qt::KeyboardModifiers)
{
    return false;
}

void ListEditorForm::setNewRowPrompt(Prompt prompt, std::function<bool(const QString&)> addNew)
{
    m_prompt = std::move(prompt);
    m_addNew = std::move(addNew);
}

// Without a dataset, or once it has been destroyed, both buttons are disabled.
void ListEditorForm::updateButtons()
{
    const bool entering = m_rows && m_rows->isEditing();
    Kaydet->setEnabled(entering);
    Iptal->setEnabled(entering);
}

// With no dataset left no key is used here, not even F12 to close.
bool ListEditorForm::handleKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (!m_rows)
        return false;
    if (formKey(key, modifiers))
        return true;
    switch (key) {
    case Qt::Key_F12: // Esc arrives as F12
        close();
        return true;
    case Qt::Key_F2:
        m_rows->post();
        return true;
    case Qt::Key_F3:
        m_rows->cancel();
        return true;
    default:
        return false;
    }
}

// Other methods use Grid without a check, so nothing that moves its cursor may run after this.
void ListEditorForm::deleteGrid()
{
    delete Grid;
    Grid = nullptr;
}

// With setNewRowAction(start, 2), a start that returns true puts the cursor in column 2 of the
// dataset's current row; false leaves the focus and cursor alone.
void ListEditorForm::yeniKayit()
{
    int column = m_prompt.column;
    if (m_startNew) {
        if (!m_startNew())
            return;
        column = m_newColumn;
    } else if (!m_addNew || !promptNewRow(m_prompt, m_addNew, this)) {
        // A list without a prompt rule, a cancelled prompt and a refused code all end here.
        return;
    }
    Grid->setFocus();
    Grid->setCurrentIndex(m_model->index(m_rows->recNo(), column));
}

void ListEditorForm::kayitSil()
{
    // A delete action replaces the whole flow, so the window's own question is not asked as well.
    if (m_remove) {
        m_remove();
        return;
    }
    if (m_rows)
        confirmDelete(*m_rows, QStringLiteral("Kayıt Silmek Üzersiniz Onaylıyormusunuz?"));
}

bool ListEditorForm::promptNewRow(const Prompt& prompt, const std::function<bool(const QString&)>& addNew,
                                  QWidget* parent)
{
    const std::optional<QString> text = InputQuery({prompt.baslik, prompt.soru, QString(), prompt.maxLength}, parent);
    // This tests whether there is an answer, not whether it has characters, so addNew has to
    // decide about an empty text.
    return text && addNew(*text);
}

bool ListEditorForm::confirmDelete(Dataset& rows, const QString& question)
{
    // A list without rows may still be entering its first one, so it counts as having nothing to
    // delete only when it is not editing either.
    if (rows.isEmpty() && !rows.isEditing())
        return false;
    if (!evetHayir(question))
        return false;
    rows.remove();
    return true;
}

} // namespace darvo
