/*
 * Builds the rows of captions, controls and buttons that grid-based cards are made of, passing
 * each widget to a layout or back to the caller and keeping nothing between calls.
 */
#include "ui/GridRows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace darvo {

void captionRow(QGridLayout* grid, int row, int col, const QString& caption, QWidget* control, int span)
{
    // Made without a parent; the grid's widget takes it over with the layout.
    auto* label = new QLabel(caption);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(control);
    grid->addWidget(label, row, col);
    // With col 2 and span 3, the caption stands in column 2 and the control fills columns 3 to 5.
    grid->addWidget(control, row, col + 1, 1, span);
}

QLineEdit* captionedEdit(QGridLayout* grid, int row, int col, const QString& caption, QWidget* parent, int span)
{
    auto* edit = new QLineEdit(parent);
    captionRow(grid, row, col, caption, edit, span);
    return edit;
}

QWidget* sideBySide(std::initializer_list<QWidget*> widgets, std::initializer_list<int> stretches, int spacing)
{
    // Has no parent yet: the caller must put it in a layout or own it.
    auto* box = new QWidget;
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    if (spacing >= 0)
        h->setSpacing(spacing);
    // Stretches pair with widgets by position: three widgets with {1} get 1, 0 and 0.
    auto s = stretches.begin();
    for (QWidget* w : widgets) {
        h->addWidget(w, s != stretches.end() ? *s : 0);
        if (s != stretches.end())
            ++s;
    }
    return box;
}

QPushButton* clickOnlyButton(const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void buttonRow(QBoxLayout* row, std::initializer_list<QPushButton*> buttons, bool clickOnly)
{
    for (QPushButton* b : buttons) {
        // Inside a QDialog a push button is auto-default unless told otherwise, and Enter typed in
        // a text box could press it.
        b->setAutoDefault(false);
        if (clickOnly)
            b->setFocusPolicy(Qt::NoFocus);
        row->addWidget(b);
    }
}

QLineEdit* readOnlyBox(QLineEdit* box)
{
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus);
    return box;
}

void wideEnoughFor(QWidget* box, const QString& sample)
{
    // Measured once, in the font the box has now; a font set later does not widen it.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(sample) + 12);
}

} // namespace darvo
