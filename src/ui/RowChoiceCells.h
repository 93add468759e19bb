#pragma once
// A choice column whose list depends on its row (a line's units: those of
// the line's stock card, not every unit of the firm), and whose choice
// reaches the row as the list's cursor moves: Up and Down in the closed
// list change the cell at once, as the user sees them change it.
//
//   new RowChoiceCells(grid, model, "BIRIM", lookup(db, Lookup::Units),
//                      [](int row) { return the keys the row offers; });
//
// A row that offers no keys of its own (no stock yet) offers the whole list.

#include "ui/ChoiceCells.h"

#include <QVariantList>

#include <functional>

namespace darvo {

class RowChoiceCells : public ChoiceCells {
    Q_OBJECT
public:
    RowChoiceCells(QAbstractItemView* grid, DatasetGridModel* model, const QString& field, Choices choices,
                   std::function<QVariantList(int row)> keysOfRow);

    // The choices offered in `row`, in the list's order.
    Choices rowChoices(int row) const;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    std::function<QVariantList(int row)> m_keysOfRow;
};

} // namespace darvo
