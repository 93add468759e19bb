/*
 * Makes the layouts of panels, button blocks and dialog bars. tightGrid() installs its grid on the
 * box at once, while the other two return layouts made without a parent, which the caller has to
 * put into one.
 */
#include "ui/PanelGrids.h"

#include "ui/GridRows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace darvo {

QGridLayout* tightGrid(QWidget* box, int horizontal, int vertical, int rowSpacing)
{
    auto* g = new QGridLayout(box);
    // With 6 and 4 the grid keeps 6 free left and right, 4 above and below.
    g->setContentsMargins(horizontal, vertical, horizontal, vertical);
    g->setVerticalSpacing(rowSpacing);
    return g;
}

QGridLayout* buttonGrid(QWidget* parent, std::initializer_list<ButtonCell> cells)
{
    auto* g = new QGridLayout;
    for (const ButtonCell& c : cells) {
        *c.button = new QPushButton(c.caption, parent);
        g->addWidget(*c.button, c.row, c.column);
    }
    return g;
}

QHBoxLayout* dialogButtonRow(std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    buttonRow(row, buttons);
    return row;
}

} // namespace darvo
