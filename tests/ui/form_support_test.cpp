/*
 * Checks two form helpers on bare widgets, without a database. For captioned rows, addCaptionedRow
 * fills a grid, which is read back through cellOf and captionAt and compared with a table of
 * expected cells. For the closing key, a hand-made key event goes straight to
 * applyClosingFormKeys, and both its answer and the form's visibility are checked.
 */
#include "ui/FormSupport.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

using namespace darvo;

namespace {

struct Cell {
    int row, column, columnSpan;
};

// An index of -1 leaves the zeroed Cell untouched, and its span of 0 matches no expected cell, so
// a missing item fails the comparison.
Cell cellOf(QGridLayout* g, int index)
{
    Cell c{};
    int rowSpan = 0;
    g->getItemPosition(index, &c.row, &c.column, &rowSpan, &c.columnSpan);
    return c;
}

QString captionAt(QGridLayout* g, int row, int column)
{
    QLayoutItem* item = g->itemAtPosition(row, column);
    auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
    return label ? label->text() : QStringLiteral("<none>");
}

TEST(CaptionedRow, CaptionsStandBeforeTheirControlsAndALoneControlTakesTheRow)
{
    QWidget box;
    auto* g = new QGridLayout(&box);
    auto* number = new QLineEdit(&box);
    auto* date = new QLineEdit(&box);
    auto* note = new QLineEdit(&box);
    auto* pair = new QHBoxLayout;
    addCaptionedRow(g, 0, {{QStringLiteral("Fatura No"), pair}, {QStringLiteral("Tarih"), date}});
    auto* clerk = new QLabel(&box);
    addCaptionedRow(g, 2, {{QStringLiteral("Fatura Notu"), note}});
    addCaptionedRow(g, 1, {{QStringLiteral("Kasa"), number}, {QStringLiteral("Personel"), clerk}});

    EXPECT_EQ(captionAt(g, 0, 0), QStringLiteral("Fatura No"));
    EXPECT_EQ(captionAt(g, 0, 2), QStringLiteral("Tarih"));
    EXPECT_EQ(captionAt(g, 2, 0), QStringLiteral("Fatura Notu"));
    EXPECT_EQ(captionAt(g, 1, 0), QStringLiteral("Kasa"));
    EXPECT_EQ(captionAt(g, 1, 2), QStringLiteral("Personel"));

    struct Case {
        QLayoutItem* item;
        Cell at;
    };
    // pair is a layout and so its own layout item; the others are looked up by cell. Paired
    // controls stand in columns 1 and 3, while the lone note starts in column 1 and spans 3, up to
    // the same right edge.
    const Case cases[] = {
        {pair, {0, 1, 1}},
        {g->itemAtPosition(0, 3), {0, 3, 1}},
        {g->itemAtPosition(2, 1), {2, 1, 3}},
        {g->itemAtPosition(1, 1), {1, 1, 1}},
        {g->itemAtPosition(1, 3), {1, 3, 1}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.item, nullptr);
        const Cell got = cellOf(g, g->indexOf(c.item));
        EXPECT_EQ(got.row, c.at.row);
        EXPECT_EQ(got.column, c.at.column);
        EXPECT_EQ(got.columnSpan, c.at.columnSpan);
    }
    EXPECT_EQ(g->itemAtPosition(0, 3)->widget(), date);
    EXPECT_EQ(g->itemAtPosition(2, 1)->widget(), note);
    EXPECT_EQ(g->itemAtPosition(1, 1)->widget(), number);
    EXPECT_EQ(g->itemAtPosition(1, 3)->widget(), clerk);
    // The captions are the box's own, never focused.
    const QList<QLabel*> labels = box.findChildren<QLabel*>();
    // Five captions, 2 + 1 + 2, and clerk, which is itself a QLabel.
    EXPECT_EQ(labels.size(), 6);
    for (QLabel* l : labels) {
        EXPECT_EQ(l->parentWidget(), &box);
        EXPECT_EQ(l->focusPolicy(), Qt::NoFocus);
    }
}

TEST(ClosingFormKeys, F12AloneClosesTheFormOtherKeysAreLeftToTheControl)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        bool used;
        bool closes;
    };
    const Case cases[] = {
        {Qt::Key_F12, Qt::NoModifier, true, true},
        {Qt::Key_F12, Qt::ShiftModifier, false, false},
        {Qt::Key_A, Qt::NoModifier, false, false},
    };
    for (const Case& c : cases) {
        auto form = std::make_unique<QWidget>();
        // The unique_ptr owns the form and its visibility is read after closing, so closing must
        // hide it, not delete it.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        auto* edit = new QLineEdit(form.get());
        form->show();
        edit->setFocus();
        QKeyEvent press(QEvent::KeyPress, c.key, c.mods);
        EXPECT_EQ(applyClosingFormKeys(form.get(), &press), c.used) << c.key;
        EXPECT_EQ(form->isVisible(), !c.closes) << c.key;
        form->close();
    }
}

} // namespace
