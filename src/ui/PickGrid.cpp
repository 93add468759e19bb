/*
 * Sets up a table view as a pick list and ties a dataset's current row to it.
 */
#include "ui/PickGrid.h"

#include "db/Dataset.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

namespace darvo {

QTableView* pickGrid(QTableView* grid)
{
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

// `grid` must have its model already: setModel() gives the view a new selection model, and the
// connection is made to the present one. It ends with `grid`, but `rows` is held by reference and
// must live as long.
void followCurrentRow(QTableView* grid, Dataset& rows, std::function<bool()> when)
{
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                     [&rows, when = std::move(when)](const QModelIndex& now) {
                         if (now.isValid() && (!when || when()))
                             rows.setRecNo(now.row());
                     });
}

} // namespace darvo
