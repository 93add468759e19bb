#pragma once
// The read-only grids a row is chosen from (the pick dialogs' lists): whole
// rows, one at a time, no row numbers, the last column taking the room
// left; and the dataset's current row following the grid's.

#include <functional>

#include "ui/WidgetsFwd.h"

namespace darvo {

class Dataset;

// `grid` as a read-only pick list; returned for chaining.
QTableView* pickGrid(QTableView* grid);

// Moving in `grid` (whose model lists `rows` in their order) moves `rows`
// to the same row; `when`, if given, must hold (e.g. not while a row is
// being edited).
void followCurrentRow(QTableView* grid, Dataset& rows, std::function<bool()> when = {});

} // namespace darvo
