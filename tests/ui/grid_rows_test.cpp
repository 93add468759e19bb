// The layout pieces the code cards share, and the modal run of a window
// that deletes itself on closing.

#include "ui/FormSupport.h"
#include "ui/GridRows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <memory>
#include <gtest/gtest.h>

using namespace darvo;

namespace {

// The control goes one column right of its caption: the first pair fills columns 0 and 1; the
// second, asked at column 2 with span 3, has its caption in 2 and its control over 3 to 5.
TEST(GridRows, CaptionRowPutsABuddyCaptionBesideTheControl)
{
    QWidget page;
    auto* g = new QGridLayout(&page);
    auto* kod = new QLineEdit(&page);
    auto* adi = new QLineEdit(&page);
    captionRow(g, 0, 0, QStringLiteral("Kod :"), kod);
    captionRow(g, 1, 2, QStringLiteral("Adı :"), adi, 3);

    struct Case {
        int row, col, span;
        QWidget* control;
        QString caption;
    };
    for (const Case& c : {Case{0, 0, 1, kod, QStringLiteral("Kod :")}, Case{1, 2, 3, adi, QStringLiteral("Adı :")}}) {
        auto* label = qobject_cast<QLabel*>(g->itemAtPosition(c.row, c.col)->widget());
        ASSERT_NE(label, nullptr) << c.caption.toStdString();
        EXPECT_EQ(label->text(), c.caption);
        EXPECT_EQ(label->buddy(), c.control);
        EXPECT_EQ(label->alignment(), Qt::AlignRight | Qt::AlignVCenter);
        const int index = g->indexOf(c.control);
        // getItemPosition leaves these values alone when the index is -1, so a control missing
        // from the grid fails on row -1.
        int row = -1, col = -1, rowSpan = 0, colSpan = 0;
        g->getItemPosition(index, &row, &col, &rowSpan, &colSpan);
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(col, c.col + 1);
        EXPECT_EQ(colSpan, c.span);
    }
}

TEST(GridRows, SideBySideGivesEachWidgetItsStretchAndTheSpacingAsked)
{
    auto* a = new QLineEdit;
    auto* b = new QLineEdit;
    auto* c = new QLineEdit;
    // The line edits start without a parent; the box adopts them through its layout, so the
    // unique_ptr frees them with the box.
    std::unique_ptr<QWidget> box(sideBySide({a, b, c}, {1, 2}, 3));
    auto* h = qobject_cast<QHBoxLayout*>(box->layout());
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(h->count(), 3);
    EXPECT_EQ(h->itemAt(0)->widget(), a);
    EXPECT_EQ(h->itemAt(2)->widget(), c);
    EXPECT_EQ(a->parentWidget(), box.get());
    EXPECT_EQ(h->stretch(0), 1);
    EXPECT_EQ(h->stretch(1), 2);
    EXPECT_EQ(h->stretch(2), 0);  // past the list
    EXPECT_EQ(h->spacing(), 3);
    EXPECT_EQ(h->contentsMargins(), QMargins(0, 0, 0, 0));
    // Without a spacing the style's stays.
    std::unique_ptr<QWidget> plain(sideBySide({new QLineEdit}));
    // A fresh layout on a plain widget supplies the style's spacing to compare with, so no pixel
    // number is fixed here.
    QWidget other;
    EXPECT_EQ(plain->layout()->spacing(), (new QHBoxLayout(&other))->spacing());
}

TEST(GridRows, ReadOnlyBoxIsPassedByTab)
{
    QLineEdit e;
    EXPECT_EQ(readOnlyBox(&e), &e);
    EXPECT_TRUE(e.isReadOnly());
    // Click focus still lets the mouse select and copy the text, while Tab skips the box.
    EXPECT_EQ(e.focusPolicy(), Qt::ClickFocus);
}

TEST(GridRows, ClickOnlyButtonIsPassedByTab)
{
    QWidget parent;
    QPushButton* b = clickOnlyButton(QStringLiteral("&Kod Üret"), &parent);
    EXPECT_EQ(b->parentWidget(), &parent);
    EXPECT_EQ(b->text(), QStringLiteral("&Kod Üret"));
    EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
}

TEST(FormSupport, ShowModalUntilClosedReturnsOnceTheWindowHasGone)
{
    QWidget parent;
    // The QPointer turns null when the button is destroyed, which shows the deletion without
    // touching a dangling pointer.
    QPointer<QWidget> window = new QPushButton(QStringLiteral("Kapat"));
    bool modalWhileShown = false;
    // Queued before the modal call, which does not return while the window is open: the timer
    // fires inside its event loop, notes the state and closes the window. Without it the test
    // would hang.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(window);
        modalWhileShown = window->isVisible() && window->isModal() && window->parentWidget() == &parent &&
                          window->windowType() == Qt::Dialog;
        window->close();
    });
    showModalUntilClosed(window, &parent);
    EXPECT_TRUE(modalWhileShown);
    EXPECT_TRUE(window.isNull());  // deleted on closing
}

} // namespace
