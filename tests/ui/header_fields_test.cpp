/*
 * Builds slip and invoice headers from declarative field lists and checks the outcome against one
 * database row. The fixture opens a one-row table in a Dataset and puts a FieldBinder over it;
 * each test hands an empty widget, a list and the binder to buildHeader. What comes back gives the
 * grid, the controls by name and the order of entry. The tests then look at where things sit, at
 * what the bound controls show, and at how Tab walks through them.
 */
#include "db/Dataset.h"
#include "ui/FieldBinder.h"
#include "ui/HeaderFields.h"

#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace darvo;
using darvo::test::TestDatabase;

namespace {

// The test framework makes a new fixture object for each test, so each one starts with its own
// table, dataset, binder and empty box.
class HeaderFieldsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<TestDatabase>();
        db->exec("CREATE TABLE FIS (FISNO INTEGER NOT NULL PRIMARY KEY, SERI VARCHAR(2), SAG VARCHAR(10), "
                 "TARIH DATE, DEPO INTEGER, KAPALI SMALLINT, IADE SMALLINT, MASRAF NUMERIC(18,2), NOTU VARCHAR(40))");
        db->exec("INSERT INTO FIS VALUES (1, 'AB', '17', '2024-03-05', 2, 1, 0, 1250.5, 'not')");
        ds = std::make_unique<Dataset>();
        // The dataset is already open on its single row when a test calls buildHeader, so the
        // controls show values without any move between records.
        ds->setDatabase(db->db());
        ds->setTable("FIS");
        ds->open();
        binder = std::make_unique<FieldBinder>(ds.get());
        box = std::make_unique<QWidget>();
    }
    void TearDown() override
    {
        // Torn down against the order of creation: the controls go before the binder that serves
        // them, the binder before the dataset it was given, and the dataset before the database
        // whose connection it uses.
        box.reset();
        binder.reset();
        ds.reset();
        db.reset();
    }
    // Where a control or a caption sits on the grid: row, column, span.
    static std::tuple<int, int, int> cell(QGridLayout* g, QLayoutItem* item)
    {
        int r, c, rs, cs;
        g->getItemPosition(g->indexOf(item), &r, &c, &rs, &cs);
        return {r, c, cs};
    }
    // Gives null for an empty cell and also for a cell holding a layout or another kind of widget,
    // so a null result means "no caption here".
    static QLabel* captionAt(QGridLayout* g, int row, int column)
    {
        QLayoutItem* item = g->itemAtPosition(row, column);
        return item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
    }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Dataset> ds;
    std::unique_ptr<FieldBinder> binder;
    std::unique_ptr<QWidget> box;
};

// A slip header as the stock slips declare theirs: the number beside the
// series in one cell, two check boxes sharing a cell, a caption before each
// other control.
const QList<HeaderField> fisBasligi{
    {.field = "SERI", .caption = "Fiş No", .row = 0, .maxLength = 2, .width = 40, .order = 1},
    {.field = "SAG", .stretch = 1, .sameCell = true, .order = 2, .name = "numara"},
    {.field = "TARIH", .caption = "Tarih", .kind = HeaderKind::Date, .row = 0, .column = 3, .order = 3},
    {.field = "NOTU", .caption = "Fis Notu", .row = 1, .columnSpan = 3, .maxLength = 40, .order = 5},
    {.field = "DEPO", .caption = "Depo", .kind = HeaderKind::Combo, .row = 2,
     .items = {{1, "Merkez"}, {2, "Şube"}}, .blankFirst = true, .order = 4},
    {.field = "KAPALI", .caption = "&Kapalı", .kind = HeaderKind::Check, .row = 2, .column = 2, .columnSpan = 2},
    {.field = "IADE", .caption = "İ&ade", .kind = HeaderKind::Check, .sameCell = true},
    {.field = "MASRAF", .caption = "Masraf", .kind = HeaderKind::Number, .row = 3},
    {.caption = "Toplam", .kind = HeaderKind::Label, .row = 3, .column = 3, .name = "toplam"},
};

// A field's column names the cell of the control, and a caption goes one to the left: TARIH with
// column 3 has its caption in column 2. Without a column, as for SERI, the control lands in column
// 1 and the caption in column 0.
TEST_F(HeaderFieldsTest, TheFieldsAreLaidOutWithTheirCaptionsAndShowTheRow)
{
    const HeaderControls h = buildHeader(box.get(), fisBasligi, *binder);
    QGridLayout* g = h.grid;
    ASSERT_EQ(g, box->layout());

    auto* seri = h.get<QLineEdit>("SERI");
    auto* numara = h.get<QLineEdit>("SAG");
    ASSERT_TRUE(seri && numara);
    EXPECT_EQ(numara->objectName(), "numara");
    EXPECT_EQ(seri->maxLength(), 2);
    EXPECT_EQ(seri->minimumWidth(), 40);
    EXPECT_EQ(seri->maximumWidth(), 40) << "a width is fixed";
    // Series and number share the cell right of "Fiş No", the number taking
    // the room left.
    ASSERT_NE(captionAt(g, 0, 0), nullptr);
    EXPECT_EQ(captionAt(g, 0, 0)->text(), "Fiş No");
    QLayoutItem* noHucresi = g->itemAtPosition(0, 1);
    // A cell shared by several controls holds a box layout instead of a widget, so the item's
    // layout() is asked here, and positions inside the cell come from that layout's own index.
    ASSERT_NE(noHucresi, nullptr);
    ASSERT_NE(noHucresi->layout(), nullptr);
    EXPECT_EQ(noHucresi->layout()->indexOf(seri), 0);
    EXPECT_EQ(noHucresi->layout()->indexOf(numara), 1);
    // Index 1 is the number: the stretch declared on SAG must reach its place in the shared
    // layout, not the grid column.
    EXPECT_EQ(static_cast<QBoxLayout*>(noHucresi->layout())->stretch(1), 1);

    EXPECT_EQ(captionAt(g, 0, 2)->text(), "Tarih");
    EXPECT_EQ(cell(g, g->itemAtPosition(0, 3)), std::make_tuple(0, 3, 1));
    EXPECT_EQ(cell(g, g->itemAtPosition(1, 1)), std::make_tuple(1, 1, 3)) << "the note spans to the right edge";

    // Check boxes carry their own text and no caption; two share a cell.
    auto* kapali = h.get<QCheckBox>("KAPALI");
    auto* iade = h.get<QCheckBox>("IADE");
    ASSERT_TRUE(kapali && iade);
    EXPECT_EQ(kapali->text(), "&Kapalı");
    QLayoutItem* kutular = g->itemAtPosition(2, 2);
    ASSERT_NE(kutular->layout(), nullptr);
    // The span declared on KAPALI, the first box of the cell, applies to the shared cell as a
    // whole: it starts in column 2 and covers 2 and 3.
    EXPECT_EQ(cell(g, kutular), std::make_tuple(2, 2, 2));
    EXPECT_EQ(kutular->layout()->indexOf(iade), 1);

    // The combo's own list follows an empty entry; the label is the window's.
    auto* depo = h.get<QComboBox>("DEPO");
    ASSERT_NE(depo, nullptr);
    // Two declared items and the blank one make three. The blank entry moves the others down by
    // one, so "Şube" with the value 2 stands at index 2 and "Merkez" with the value 1 at index 1.
    ASSERT_EQ(depo->count(), 3);
    EXPECT_EQ(depo->itemText(0), "");
    EXPECT_EQ(depo->itemText(2), "Şube");
    auto* toplam = h.get<QLabel>("toplam");
    ASSERT_NE(toplam, nullptr);
    EXPECT_EQ(captionAt(g, 3, 2)->text(), "Toplam");
    // A Label entry without a field name gets a control but no binding, so the binder knows no
    // field for it and the window sets its text itself.
    EXPECT_EQ(binder->fieldOf(toplam), QString());

    // Every other control is bound: it shows the current row.
    EXPECT_EQ(seri->text(), "AB");
    EXPECT_EQ(numara->text(), "17");
    EXPECT_EQ(h.get<QDateEdit>("TARIH")->date(), QDate(2024, 3, 5));
    // The row stores the number 2 in DEPO; the combo shows the text declared for that value.
    EXPECT_EQ(depo->currentText(), "Şube");
    EXPECT_TRUE(kapali->isChecked());
    EXPECT_FALSE(iade->isChecked());
    // The stored 1250.5 is shown with a thousands separator and with the two decimals of the
    // NUMERIC(18,2) column.
    EXPECT_EQ(h.get<QLineEdit>("MASRAF")->text(), "1,250.50");
    EXPECT_EQ(binder->controlOf("NOTU"), h.control("NOTU"));
}

// NOTU is listed before DEPO but carries order 5 against 4, so it is entered last. The entries
// without an order, such as the check boxes and MASRAF, are left out of entryOrder.
TEST_F(HeaderFieldsTest, TabFollowsTheOrderOfEntryNotTheOrderOfTheList)
{
    box->show();
    const HeaderControls h = buildHeader(box.get(), fisBasligi, *binder);
    const QList<QWidget*> sira = h.entryOrder();
    const QList<QWidget*> beklenen{h.control("SERI"), h.control("SAG"), h.control("TARIH"), h.control("DEPO"),
                                   h.control("NOTU")};
    EXPECT_EQ(sira, beklenen);

    // Joined with a control before and one after, as a window joins the
    // account code and the grid.
    auto* once = new QLineEdit(box.get());
    auto* sonra = new QLineEdit(box.get());
    // The groups are joined end to end, so the last control of one group leads to the first of the
    // next.
    chainTabOrder({{once}, sira, {sonra}});
    QList<QWidget*> yurunen{once};
    // Qt's focus chain is a ring that also holds labels and other widgets, so those outside the
    // expected set are skipped. The walk ends on coming round to the start or once seven are
    // gathered: the one before, five header controls and the one after.
    for (QWidget* w = once->nextInFocusChain(); w != once && yurunen.size() < 7; w = w->nextInFocusChain())
        if (w == sonra || sira.contains(w))
            yurunen << w;
    EXPECT_EQ(yurunen, QList<QWidget*>{once} + beklenen + QList<QWidget*>{sonra});
    // The walk above would not notice a stray widget between these two, because it skips unknown
    // ones; this asks for the direct neighbour.
    EXPECT_EQ(h.control("NOTU")->nextInFocusChain(), sonra) << "the note hands over to what follows directly";
}

// What an invoice header needs besides: a captioned control sharing a cell
// (its caption in the cell before it), a caption whose mnemonic enters its
// control, a masked and a read-only box, a button, a caption of its own
// cell, and room kept after the last control of a cell.
TEST_F(HeaderFieldsTest, SharedCellsTakeCaptionsButtonsAndRoomAfter)
{
    const HeaderControls h = buildHeader(box.get(),
                                         {
                                             {.field = "MASRAF", .caption = "Masraf", .row = 0, .width = 60},
                                             {.field = "DEPO", .caption = "Depo", .kind = HeaderKind::Combo,
                                              .items = {{1, "Merkez"}, {2, "Şube"}}, .stretch = 1, .sameCell = true},
                                             {.field = "SAG", .caption = "&Numara", .row = 1, .inputMask = "90:00;_",
                                              .buddy = true},
                                             {.field = "NOTU", .row = 2, .readOnly = true, .stretch = 1},
                                             {.caption = "...", .kind = HeaderKind::Button, .width = 28,
                                              .sameCell = true, .name = "notDugmesi"},
                                             {.caption = "Açıklama", .kind = HeaderKind::Caption, .row = 3,
                                              .column = 0, .columnSpan = 2},
                                             {.field = "KAPALI", .caption = "&Kapalı", .kind = HeaderKind::Check,
                                              .row = 4, .column = 0},
                                             {.field = "IADE", .caption = "İ&ade", .kind = HeaderKind::Check,
                                              .sameCell = true, .stretchAfter = true},
                                         },
                                         *binder);
    QGridLayout* g = h.grid;

    // "Masraf" | masraf, "Depo", depo (taking the room left) in one cell.
    auto* hucre = static_cast<QBoxLayout*>(g->itemAtPosition(0, 1)->layout());
    ASSERT_NE(hucre, nullptr);
    // Three items, because DEPO shares the cell and has no grid cell to its left for a caption:
    // its label becomes an item of the same box layout, between the two controls.
    ASSERT_EQ(hucre->count(), 3);
    EXPECT_EQ(hucre->itemAt(0)->widget(), h.control("MASRAF"));
    auto* depoBasligi = qobject_cast<QLabel*>(hucre->itemAt(1)->widget());
    ASSERT_NE(depoBasligi, nullptr);
    EXPECT_EQ(depoBasligi->text(), "Depo");
    EXPECT_EQ(hucre->itemAt(2)->widget(), h.control("DEPO"));
    // The combo's stretch sits at index 2, since its caption takes index 1.
    EXPECT_EQ(hucre->stretch(2), 1);
    EXPECT_EQ(h.get<QComboBox>("DEPO")->currentText(), "Şube");

    EXPECT_EQ(captionAt(g, 1, 0)->buddy(), h.control("SAG"));
    EXPECT_EQ(captionAt(g, 0, 0)->buddy(), nullptr) << "a caption has a buddy only when asked";
    EXPECT_EQ(h.get<QLineEdit>("SAG")->inputMask(), "90:00;_");

    auto* notu = h.get<QLineEdit>("NOTU");
    EXPECT_TRUE(notu->isReadOnly());
    // Stricter than readOnlyBox, which leaves click focus: a header field declared read-only takes
    // no focus at all, though it is still bound and shows the row.
    EXPECT_EQ(notu->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(notu->text(), "not");
    auto* dugme = h.get<QPushButton>("notDugmesi");
    // The button has no field, so it is looked up by its declared name.
    ASSERT_NE(dugme, nullptr);
    EXPECT_EQ(dugme->text(), "...");
    EXPECT_EQ(dugme->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(dugme->maximumWidth(), 28);
    EXPECT_EQ(g->itemAtPosition(2, 1)->layout()->indexOf(dugme), 1);

    EXPECT_EQ(captionAt(g, 3, 0)->text(), "Açıklama");
    // A Caption entry is placed in the very cell it names, here column 0 with span 2, and is not
    // shifted left like the caption of a control.
    EXPECT_EQ(cell(g, g->itemAtPosition(3, 0)), std::make_tuple(3, 0, 2));

    auto* kutular = static_cast<QBoxLayout*>(g->itemAtPosition(4, 0)->layout());
    // The two check boxes and the spacer that stretchAfter adds behind them.
    ASSERT_EQ(kutular->count(), 3);
    EXPECT_EQ(kutular->itemAt(1)->widget(), h.control("IADE"));
    EXPECT_NE(kutular->itemAt(2)->spacerItem(), nullptr) << "the room left stays after the last box";
    EXPECT_EQ(kutular->stretch(2), 1);
}

} // namespace
