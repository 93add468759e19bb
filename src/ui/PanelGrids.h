#pragma once
// Layout pieces of the cards' pages and the dialogs: the tight grids their
// filter and totals panels sit in, a block of buttons laid out in a grid,
// and the row of a dialog's buttons.

#include <QString>

#include <initializer_list>

#include "ui/WidgetsFwd.h"

namespace darvo {

// A grid on `box`, `horizontal` and `vertical` from its edges, its rows
// `rowSpacing` apart.
QGridLayout* tightGrid(QWidget* box, int horizontal, int vertical, int rowSpacing = 2);

// A button of a block: where it is kept, its caption and its cell.
struct ButtonCell {
    QPushButton** button;
    QString caption;
    int row;
    int column;
};
// The buttons made in `parent` in the order given (the order Tab takes),
// each in its cell of the returned grid.
QGridLayout* buttonGrid(QWidget* parent, std::initializer_list<ButtonCell> cells);

// A row with `buttons` on its right, none of them pressed by Enter.
QHBoxLayout* dialogButtonRow(std::initializer_list<QPushButton*> buttons);

} // namespace darvo
