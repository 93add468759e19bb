// The bases of the tool windows and of the small dialogs: what a window
// built on them gets without writing it again.

#include "ui/PlainDialog.h"
#include "ui/ToolPage.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace darvo;

namespace {

// A page with one key of its own (F5).
class Page : public ToolPage {
public:
    Page() : ToolPage(QStringLiteral("F_Deneme"), QStringLiteral("Deneme"))
    {
        line = new QLineEdit(this);
        // The base makes the button and connects its closing; placing it in a layout is left to
        // the page.
        kapat = closeButton(QStringLiteral("Kapat"), QStringLiteral("BtnKapat"));
        auto* l = new QVBoxLayout(this);
        l->addWidget(line);
        l->addWidget(kapat);
    }
    QLineEdit* line;
    QPushButton* kapat;
    QList<int> own;

protected:
    // Returning true marks the key as used. Keys the page does not know go on to the base, so its
    // handling is kept.
    bool pageKeyPress(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_F5) {
            own << e->key();
            return true;
        }
        return ToolPage::pageKeyPress(e);
    }
};

TEST(ToolPage, ItsOwnKeysComeFirstAndF12OrItsButtonCloseIt)
{
    // A new page is made for each way of closing, so the second round does not start from a closed
    // one.
    for (const bool byButton : {false, true}) {
        SCOPED_TRACE(byButton ? "Kapat" : "F12");
        Page page;
        page.show();
        page.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
        page.line->setFocus();
        EXPECT_EQ(page.objectName(), QStringLiteral("F_Deneme"));
        EXPECT_EQ(page.windowTitle(), QStringLiteral("Deneme"));
        EXPECT_EQ(page.kapat->objectName(), QStringLiteral("BtnKapat"));

        // The key is sent to the line edit, not to the page: the page has to receive its keys
        // while one of its children has the focus.
        QTest::keyClick(page.line, Qt::Key_F5);
        EXPECT_EQ(page.own, QList<int>{Qt::Key_F5});
        EXPECT_TRUE(page.isVisible()) << "a key of the page's own closes nothing";

        if (byButton)
            page.kapat->click();
        else
            QTest::keyClick(page.line, Qt::Key_F12);
        EXPECT_FALSE(page.isVisible());
    }
}

class Dialog : public PlainDialog {
public:
    // Uses the base's helpers in both styles: the line and the buttons come back unplaced and are
    // added to body() here, while addField places the field and its caption itself.
    Dialog() : PlainDialog(QStringLiteral("F_Soru"), QStringLiteral("Soru"))
    {
        line = acceptingLine(QStringLiteral("Edit1"));
        body()->addWidget(line);
        // The assignment inside the argument keeps the pointer for the tests while handing the
        // same field to the base.
        addField(QStringLiteral("Bir :"), bir = new QLineEdit(this));
        addField(QStringLiteral("İki :"), iki = new QLineEdit(this));
        tamam = acceptingButton(QStringLiteral("Tamam"), QStringLiteral("BtnTamam"));
        vazgec = rejectingButton(QStringLiteral("Vazgeç"));
        body()->addWidget(tamam);
        body()->addWidget(vazgec);
    }
    using PlainDialog::askLine;

    QLineEdit *line, *bir, *iki;
    QPushButton *tamam, *vazgec;
};

TEST(PlainDialog, AskLineHandsBackTheTextTakenAndNothingOnceLeft)
{
    struct Case {
        const char* how;
        std::function<void(Dialog&)> leave;
        // An empty optional stands for a dialog left without accepting, which keeps it apart from
        // an accepted empty text.
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"Enter in the line", [](Dialog& d) { QTest::keyClick(d.line, Qt::Key_Return); }, QStringLiteral("2027")},
        {"the accepting button", [](Dialog& d) { d.tamam->click(); }, QStringLiteral("2027")},
        {"the closing button", [](Dialog& d) { d.vazgec->click(); }, std::nullopt},
        {"Esc", [](Dialog& d) { QTest::keyClick(d.line, Qt::Key_Escape); }, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Dialog d;
        // Queued before askLine, because that call returns only once the dialog has been left; the
        // callback runs while it waits.
        QTimer::singleShot(0, &d, [&] {
            EXPECT_EQ(d.line->selectedText(), QStringLiteral("2026")) << "the preset is selected, typing replaces it";
            // Sent as keystrokes so that the selection matters: with nothing selected and the
            // cursor at the end, the text would become 20262027.
            QTest::keyClicks(d.line, QStringLiteral("2027"));
            c.leave(d);
        });
        EXPECT_EQ(d.askLine(d.line, QStringLiteral("2026")), c.expected);
    }
}

TEST(PlainDialog, FieldsStandUnderEachOtherBesideTheirCaptions)
{
    Dialog d;
    EXPECT_EQ(d.objectName(), QStringLiteral("F_Soru"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Soru"));
    EXPECT_EQ(d.line->objectName(), QStringLiteral("Edit1"));
    QGridLayout* grid = nullptr;
    // The grid is nested in the dialog's own layout. Items holding a widget have no layout and
    // cast to null, so the search runs on until the first grid.
    for (int i = 0; i < d.layout()->count() && !grid; ++i)
        grid = qobject_cast<QGridLayout*>(d.layout()->itemAt(i)->layout());
    ASSERT_NE(grid, nullptr);
    const QLineEdit* fields[] = {d.bir, d.iki};
    // Rows follow the order of the addField calls, with the caption in column 0 and its field in
    // column 1.
    for (int row = 0; row < 2; ++row) {
        auto* caption = qobject_cast<QLabel*>(grid->itemAtPosition(row, 0)->widget());
        ASSERT_NE(caption, nullptr);
        // The buddy ties a caption to its field, so that a shortcut in the caption would move the
        // focus there.
        EXPECT_EQ(caption->buddy(), fields[row]);
        EXPECT_EQ(grid->itemAtPosition(row, 1)->widget(), fields[row]);
    }
}

} // namespace
