/*
 * Puts a drop-down of key and name pairs on one grid column, while the cell itself goes on holding
 * the key. The constructor finds the column, hands the list to the model and installs the
 * delegate, so that moving onto a cell of the row being edited opens the box. Each opening runs
 * createEditor, which rereads the list if a reader was given, then setEditorData selects the
 * cell's key and setModelData writes the chosen one back.
 */
#include "ui/ChoiceCells.h"

#include "ui/DatasetGridModel.h"
#include "ui/LookupCombo.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QItemSelectionModel>

namespace darvo {

ChoiceCells::ChoiceCells(QAbstractItemView* grid, DatasetGridModel* model, const QString& field, Choices choices)
    : QStyledItemDelegate(grid), m_grid(grid), m_model(model), m_field(field), m_choices(std::move(choices))
{
    m_column = model->columnOf(field);
    model->setChoices(field, m_choices);
    if (m_column < 0)
        return;
    grid->setItemDelegateForColumn(m_column, this);
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& now) {
        if (!now.isValid() || now.column() != m_column || !m_model || !m_model->dataset()
            || !m_model->dataset()->isEditing() || m_model->dataset()->recNo() != now.row())
            return;
        // Queued: the grid finishes its own move before the editor opens.
        QMetaObject::invokeMethod(this, [this, now] {
            // By the time the queued call runs the user may have moved on, so the cell must still
            // be the current one.
            if (m_grid && m_grid->currentIndex() == now)
                m_grid->edit(now);
        }, Qt::QueuedConnection);
    });
}

ChoiceCells::ChoiceCells(QAbstractItemView* grid, DatasetGridModel* model, const QString& field,
                         std::function<Choices()> read)
    : ChoiceCells(grid, model, field, read ? read() : Choices())
{
    m_read = std::move(read);
}

void ChoiceCells::setChoices(Choices choices)
{
    m_choices = std::move(choices);
    if (m_model)
        m_model->setChoices(m_field, m_choices);
}

QWidget* ChoiceCells::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    // The model gets the reread list as well, so the cells name a new code just as the box does.
    if (m_read) {
        m_choices = m_read();
        if (m_model)
            m_model->setChoices(m_field, m_choices);
    }
    auto* combo = new QComboBox(parent);
    // Its list drops down under the cell, as a list: a style that lays the
    // list over the box made a list of one look like the cell itself chosen.
    combo->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    for (const auto& c : m_choices)
        combo->addItem(c.second, c.first);
    return combo;
}

void ChoiceCells::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    const QVariant key = index.data(Qt::EditRole);
    int i = key.isNull() ? -1 : combo->findData(key);
    // A key stored in another type than the list's may escape findData, so it is sought again by
    // its text.
    if (i < 0 && !key.isNull()) {
        for (int j = 0; j < combo->count(); ++j) {
            if (combo->itemData(j).toString() == key.toString())
                i = j;
        }
    }
    combo->setCurrentIndex(i < 0 ? 0 : i);
}

void ChoiceCells::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    // An empty list leaves the box at -1, and the cell keeps its key.
    if (combo->currentIndex() < 0)
        return;
    const QVariant key = combo->currentData();
    if (key != index.data(Qt::EditRole))
        model->setData(index, key, Qt::EditRole);
}

} // namespace darvo
