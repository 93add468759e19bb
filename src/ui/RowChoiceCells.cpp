/*
 * Gives a row's editor the part of the column's choices that the row's keys allow, and commits the
 * value whenever the editor's selection moves.
 */
#include "ui/RowChoiceCells.h"

#include <QComboBox>

namespace darvo {

RowChoiceCells::RowChoiceCells(QAbstractItemView* grid, DatasetGridModel* model, const QString& field, Choices choices,
                               std::function<QVariantList(int row)> keysOfRow)
    : ChoiceCells(grid, model, field, std::move(choices)), m_keysOfRow(std::move(keysOfRow))
{
}

Choices RowChoiceCells::rowChoices(int row) const
{
    const QVariantList keys = m_keysOfRow ? m_keysOfRow(row) : QVariantList();
    if (keys.isEmpty())
        return choices();
    Choices out;
    for (const auto& c : choices()) {
        for (const QVariant& k : keys) {
            // Compared as text, so the number 3 matches "3". The outer loop runs over the choices,
            // so a repeated key adds nothing.
            if (k.toString() == c.first.toString()) {
                out.append(c);
                break;
            }
        }
    }
    return out.isEmpty() ? choices() : out;
}

QWidget* RowChoiceCells::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    // Filled before the signal is connected: the first item added moves the index from -1 to 0,
    // which would otherwise commit a value nobody chose.
    auto* combo = new QComboBox(parent);
    for (const auto& c : rowChoices(index.row()))
        combo->addItem(c.second, c.first);
    // Each move of the list's cursor is the cell's value, not only the one
    // the list closes on.
    connect(combo, &QComboBox::currentIndexChanged, this, [this, combo] {
        emit const_cast<RowChoiceCells*>(this)->commitData(combo);
    });
    return combo;
}

} // namespace darvo
