/*
 * Checks when dropDownWhenEntered opens a combo's list: on focus entering it, subject to an
 * optional condition, but not on focus returning from the popup. The combo used here counts
 * showPopup calls, and a window with a line edit beside it gives the focus somewhere to come from.
 */
#include "ui/LookupCombo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

using namespace darvo;

namespace {

class CountingCombo : public QComboBox {
public:
    int opened = 0;
    // The base is not called, so no real popup appears to take the focus and disturb the count.
    void showPopup() override { ++opened; }
};

struct Window {
    QWidget w;
    QLineEdit* before = new QLineEdit(&w);
    CountingCombo* combo = new CountingCombo;
    Window()
    {
        auto* l = new QVBoxLayout(&w);
        // The layout also makes the window the parent of the combo, which was created without one,
        // so the window deletes it.
        l->addWidget(before);
        l->addWidget(combo);
        combo->addItems({QStringLiteral("Merkez"), QStringLiteral("Şube")});
        w.show();
        w.activateWindow();
        (void)QTest::qWaitForWindowActive(&w);
        before->setFocus(Qt::OtherFocusReason);
    }
    void enter(Qt::FocusReason reason)
    {
        // Focus has to leave the combo first: setting it on a widget that already has it sends no
        // focus-in event.
        before->setFocus(Qt::OtherFocusReason);
        combo->setFocus(reason);
        QApplication::processEvents();
        QApplication::processEvents();
    }
};

} // namespace

TEST(DropDownWhenEntered, OpensOnEntryOnlyWhileAllowedAndNotWhenItsPopupCloses)
{
    Window win;
    bool editing = false;
    // The condition reads the flag by reference, so changing it later takes effect without
    // installing anything again.
    dropDownWhenEntered(win.combo, [&] { return editing; });

    win.enter(Qt::TabFocusReason);
    EXPECT_EQ(win.combo->opened, 0) << "browsing: the list stays closed";

    editing = true;
    win.enter(Qt::TabFocusReason);
    EXPECT_EQ(win.combo->opened, 1);
    win.enter(Qt::MouseFocusReason);
    EXPECT_EQ(win.combo->opened, 2);

    // Focus coming back from the popup itself must not reopen it.
    win.before->setFocus(Qt::OtherFocusReason);
    win.combo->setFocus(Qt::PopupFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(win.combo->opened, 2);

    // The condition still allows opening here, so being disabled is the sole reason the count
    // stays at 2.
    win.combo->setEnabled(false);
    win.enter(Qt::TabFocusReason);
    EXPECT_EQ(win.combo->opened, 2) << "a disabled list is never opened";
}

TEST(DropDownWhenEntered, WithoutAConditionAlwaysOpens)
{
    Window win;
    dropDownWhenEntered(win.combo);
    win.enter(Qt::BacktabFocusReason);
    EXPECT_EQ(win.combo->opened, 1);
}
