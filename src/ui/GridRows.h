#pragma once
// Small layout pieces the code cards share: a captioned control in a grid
// row, controls side by side in one cell, a button Tab passes by, and a box
// that shows a value the user does not type into.

#include <QString>

#include <initializer_list>

#include "ui/WidgetsFwd.h"

class QBoxLayout;

namespace darvo {

// A right-aligned caption (the control's buddy) in cell (row, col) and the
// control beside it, over `span` columns.
void captionRow(QGridLayout* grid, int row, int col, const QString& caption, QWidget* control, int span = 1);
// A new text box of `parent` placed so, after its caption.
QLineEdit* captionedEdit(QGridLayout* grid, int row, int col, const QString& caption, QWidget* parent,
                         int span = 1);

// The widgets in a row without margins, each with its stretch (0 for those
// past the list); the spacing is the style's unless given.
QWidget* sideBySide(std::initializer_list<QWidget*> widgets, std::initializer_list<int> stretches = {},
                    int spacing = -1);

// A button that a click presses and Tab passes by.
QPushButton* clickOnlyButton(const QString& caption, QWidget* parent);

// The buttons added to `row` in order, none of them pressed by Enter; with
// `clickOnly`, Tab passes them by too.
void buttonRow(QBoxLayout* row, std::initializer_list<QPushButton*> buttons, bool clickOnly = false);

// The box read-only and reached only by a click (Tab passes it by).
QLineEdit* readOnlyBox(QLineEdit* box);

// The box never narrower than it needs to show `sample` whole in its own
// font, its frame and margins included ("00/00/0000" for a date).
void wideEnoughFor(QWidget* box, const QString& sample);

} // namespace darvo
