/*
 * Drives the record bar over a real table, by key codes given to keyp and by mouse clicks at x
 * positions. Both ways lead to the same actions on the bound dataset: move, append, edit, post,
 * cancel and delete. What a click means depends on the dataset's state, as the first two areas
 * post and cancel while a row is being edited. The checks read the dataset for its state and
 * current row, and query the table to see what was really written.
 */
#include "db/Dataset.h"
#include "ui/TDBLabel.h"

#include "support/MessageRecorder.h"
#include "support/TestDatabase.h"

#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace darvo;
using darvo::test::MessageRecorder;
using darvo::test::TestDatabase;

namespace {

// Gives each test a fresh database with rows C1 to C3, ordered by KOD, so an opened dataset starts
// on C1. The dataset is left closed; a test that needs rows opens it itself.
class NavigatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<TestDatabase>();
        db->exec("CREATE EXCEPTION CARI_PASIF 'Pasif cari'");
        db->exec("CREATE TABLE CARI (KOD VARCHAR(10) NOT NULL PRIMARY KEY, ADI VARCHAR(40), "
                 "BAKIYE NUMERIC(18,2))");
        // The trigger refuses the name PASIF on insert and update, which gives a test a post that
        // fails in the database with a named exception.
        db->exec("CREATE TRIGGER CARI_BU FOR CARI BEFORE INSERT OR UPDATE AS BEGIN "
                 "IF (NEW.ADI = 'PASIF') THEN EXCEPTION CARI_PASIF; END");
        db->exec("INSERT INTO CARI VALUES ('C1', 'Ahmet', 10)");
        db->exec("INSERT INTO CARI VALUES ('C2', 'Ayşe', 20)");
        db->exec("INSERT INTO CARI VALUES ('C3', 'Can', 30)");
        ds = std::make_unique<Dataset>(db->db());
        ds->setTable("CARI");
        ds->setOrderBy("KOD");
        form = std::make_unique<QWidget>();
        bar = new TDBLabel(form.get());
        (new QVBoxLayout(form.get()))->addWidget(bar);
        bar->setDataSourceCaption("Cari");
        bar->setDataSource(ds.get());
        // Wide enough for the positions clicked below, the furthest being x 660, to fall on the
        // bar.
        form->resize(800, 60);
    }
    void TearDown() override
    {
        // Users go before what they use: the bar, deleted with its form, points to the dataset,
        // and the dataset works on the database.
        form.reset();
        ds.reset();
        db.reset();
    }
    // Counts in the table itself, not in the dataset, so unposted changes do not show. The default
    // condition holds for each row.
    int rows(const QString& where = "1=1") { return db->scalar("SELECT COUNT(*) FROM CARI WHERE " + where).toInt(); }
    void click(int x, Qt::MouseButton button = Qt::LeftButton)
    {
        // x is measured from the bar's own left edge, the same scale buttonAt uses; y 20 lies
        // within the row of buttons.
        QTest::mouseClick(bar, button, Qt::NoModifier, QPoint(x, 20));
    }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Dataset> ds;
    std::unique_ptr<QWidget> form;
    TDBLabel* bar = nullptr;
};

TEST_F(NavigatorTest, AClosedDatasetTakesNoKey)
{
    // The keys come with the modifiers that would make them act on an open dataset, so the closed
    // state alone is what turns them down.
    for (int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Insert, Qt::Key_Delete, Qt::Key_Return}) {
        EXPECT_FALSE(bar->keyp(key, Qt::ControlModifier));
    }
    for (int key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F5, Qt::Key_F12})
        EXPECT_FALSE(bar->keyp(key, Qt::NoModifier));
}

TEST_F(NavigatorTest, BrowseKeysMoveOnlyWithCtrlAlone)
{
    ds->open();
    EXPECT_TRUE(bar->keyp(Qt::Key_Right, Qt::ControlModifier));
    EXPECT_EQ(ds->text("KOD"), "C2");
    // These three must change nothing: a plain Right taken by mistake would show C3 below, a
    // Shift+Ctrl+Left C1, and an Alt+Insert the Insert state.
    EXPECT_FALSE(bar->keyp(Qt::Key_Right, Qt::NoModifier));
    EXPECT_FALSE(bar->keyp(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_FALSE(bar->keyp(Qt::Key_Insert, Qt::AltModifier));
    EXPECT_EQ(ds->text("KOD"), "C2");
    EXPECT_EQ(ds->state(), Dataset::State::Browse);
    EXPECT_TRUE(bar->keyp(Qt::Key_Left, Qt::ControlModifier));
    // The first Left goes from C2 to C1; the second has nowhere to go and stays on C1.
    EXPECT_TRUE(bar->keyp(Qt::Key_Left, Qt::ControlModifier)) << "on the first record it still answers";
    EXPECT_EQ(ds->text("KOD"), "C1");
    EXPECT_FALSE(bar->keyp(Qt::Key_F8, Qt::NoModifier)) << "find belongs to the form";
    EXPECT_FALSE(bar->keyp(Qt::Key_F9, Qt::NoModifier)) << "print belongs to the form";
}

TEST_F(NavigatorTest, AppendAndPostWriteTheRowEditAndCancelLeaveIt)
{
    ds->open();
    ASSERT_TRUE(bar->keyp(Qt::Key_Insert, Qt::ControlModifier));
    ASSERT_EQ(ds->state(), Dataset::State::Insert);
    ds->setValue("KOD", "C4");
    ds->setValue("ADI", "Derya");
    EXPECT_TRUE(bar->keyp(Qt::Key_F2, Qt::ShiftModifier)) << "F2 posts whatever the modifiers";
    EXPECT_EQ(ds->state(), Dataset::State::Browse);
    EXPECT_EQ(rows("KOD = 'C4' AND ADI = 'Derya'"), 1);

    // The row just posted is still the current one, so the edit works on C4 and the cancel brings
    // back "Derya".
    ASSERT_TRUE(bar->keyp(Qt::Key_Return, Qt::ControlModifier));
    ASSERT_EQ(ds->state(), Dataset::State::Edit);
    ds->setValue("ADI", "Değişti");
    EXPECT_TRUE(bar->keyp(Qt::Key_F3, Qt::NoModifier));
    EXPECT_EQ(ds->state(), Dataset::State::Browse);
    EXPECT_EQ(ds->text("ADI"), "Derya");
    EXPECT_EQ(rows("ADI = 'Değişti'"), 0);
}

TEST_F(NavigatorTest, DeleteAsksFirstAndRefreshShowsOtherUsersRows)
{
    MessageRecorder messages;
    ds->open();
    ds->locate("KOD", "C2");

    // The recorder answers the question with no: the row stays, and keyp returns false although
    // the key is one of the bar's.
    messages.answer = false;
    EXPECT_FALSE(bar->keyp(Qt::Key_Delete, Qt::ControlModifier));
    EXPECT_EQ(rows(), 3);
    ASSERT_EQ(messages.texts(MessageRequest::Kind::Confirm), QStringList{"Bu Cari silinecektir! Onaylıyor musunuz?"});

    messages.answer = true;
    EXPECT_TRUE(bar->keyp(Qt::Key_Delete, Qt::ControlModifier));
    EXPECT_EQ(rows("KOD = 'C2'"), 0);
    EXPECT_EQ(ds->recordCount(), 2);

    // Inserted past the dataset, which goes on showing C1 and C3 until F5 reads the table again
    // and finds C9 as well.
    db->exec("INSERT INTO CARI VALUES ('C9', 'Başkası', 0)");
    EXPECT_EQ(ds->recordCount(), 2);
    EXPECT_TRUE(bar->keyp(Qt::Key_F5, Qt::NoModifier));
    EXPECT_EQ(ds->recordCount(), 3);

    bar->setDataSourceCaption("");
    // The caption is put between fixed words, so an empty one leaves two spaces in a row.
    EXPECT_EQ(bar->deleteQuestion(), "Bu  silinecektir! Onaylıyor musunuz?");
}

// A button is a second way to press its key: with a form's key chain
// installed, a click goes through it (the form's own F2 comes before the
// bar's), and only what the chain leaves to the bar reaches the bar.
TEST_F(NavigatorTest, ClicksPressTheirKeysThroughTheFormsChain)
{
    MessageRecorder messages;
    ds->open();
    QList<QPair<int, Qt::KeyboardModifiers>> pressed;
    // The route's result tells whether the key was used. It calls keyp itself, so the bar's action
    // happens inside the route and a click must not run it a second time.
    bar->setKeyRoute([&](int key, Qt::KeyboardModifiers mods) {
        pressed.append({key, mods});
        // The form keeps F2 for itself; everything else is the bar's.
        return key == Qt::Key_F2 || bar->keyp(key, mods);
    });
    click(185); // next
    EXPECT_EQ(ds->text("KOD"), "C2") << "what the form leaves to the bar still acts";
    click(420); // edit
    ASSERT_EQ(ds->state(), Dataset::State::Edit);
    ds->setValue("ADI", "Değişti");
    click(110); // "F2 Onayla": the form's F2, not the bar's post
    EXPECT_EQ(ds->state(), Dataset::State::Edit);
    EXPECT_EQ(rows("ADI = 'Değişti'"), 0);
    click(185); // "F3 İptal"
    EXPECT_EQ(ds->state(), Dataset::State::Browse);
    // The clicks at x 185 gave two different keys: Ctrl+Right while browsing, F3 while editing.
    const QList<QPair<int, Qt::KeyboardModifiers>> expected{{Qt::Key_Right, Qt::ControlModifier},
                                                            {Qt::Key_Return, Qt::ControlModifier},
                                                            {Qt::Key_F2, Qt::NoModifier},
                                                            {Qt::Key_F3, Qt::NoModifier}};
    EXPECT_EQ(pressed, expected);
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(NavigatorTest, ClicksActInsideTheButtonAreasOnly)
{
    MessageRecorder messages;
    ds->open();
    // The bounds belong to no button: 80 and 150 give -1, while 81 and 149 give button 0 and 151
    // already gives button 1. From 260 on, one point is tried in each area.
    struct {
        int x;
        int button;
    } const areas[] = {{79, -1}, {80, -1}, {81, 0}, {149, 0}, {150, -1}, {151, 1}, {220, -1},
                       {260, 2}, {340, 3}, {420, 4}, {500, 5}, {580, 6}, {660, 7}, {740, 8}, {780, -1}};
    for (const auto& a : areas)
        EXPECT_EQ(TDBLabel::buttonAt(a.x), a.button) << a.x;

    click(185); // next
    EXPECT_EQ(ds->text("KOD"), "C2");
    click(150); // on the bound: nothing
    click(185, Qt::RightButton);
    EXPECT_EQ(ds->text("KOD"), "C2");
    click(580); // "Bul": the form's business
    click(660); // "Yazdır"
    EXPECT_EQ(ds->state(), Dataset::State::Browse);

    click(260); // append
    ASSERT_EQ(ds->state(), Dataset::State::Insert);
    ds->setValue("KOD", "C5");
    // The same place is the first button while browsing; with a row being inserted it posts.
    click(110); // "Onayla" while editing
    EXPECT_EQ(ds->state(), Dataset::State::Browse);
    EXPECT_EQ(rows("KOD = 'C5'"), 1);

    click(420); // edit
    ASSERT_EQ(ds->state(), Dataset::State::Edit);
    click(185); // "İptal" while editing
    EXPECT_EQ(ds->state(), Dataset::State::Browse);

    // The cancelled edit left C5 current, so that is the row deleted.
    click(340); // delete, confirmed
    EXPECT_EQ(rows("KOD = 'C5'"), 0);
    EXPECT_TRUE(messages.errors.isEmpty());
}

TEST_F(NavigatorTest, HiddenButtonsAreNeitherDrawnNorClickable)
{
    ds->open();
    // Grabbing renders the bar into an image, so the colours can be read without showing the form.
    auto colourAt = [&](int x, int y) { return bar->grab().toImage().pixelColor(x, y); };
    const QColor face(255, 128, 128);
    const QColor barBack(191, 196, 249);
    // The point lies on the face of the Bul button, so hiding that button must uncover the bar's
    // background there.
    EXPECT_EQ(colourAt(545, 35), face);
    EXPECT_EQ(colourAt(5, bar->height() - 3), QColor(0, 0, 255)) << "the hint strip";

    bar->setButtonVisible(TDBLabel::Bul, false);
    bar->setButtonVisible(TDBLabel::Sonraki, false);
    EXPECT_EQ(colourAt(545, 35), barBack);
    click(185);
    EXPECT_EQ(ds->text("KOD"), "C1") << "a hidden button ignores clicks";
}

TEST_F(NavigatorTest, F12CancelsAnEditAndClosesTheForm)
{
    ds->open();
    form->show();
    ds->edit();
    ds->setValue("ADI", "Yarım");
    // The typed name is dropped, not posted, before the form closes; the row count below confirms
    // it.
    bar->keyp(Qt::Key_F12, Qt::NoModifier);
    EXPECT_EQ(ds->state(), Dataset::State::Browse);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(rows("ADI = 'Yarım'"), 0);

    // A new record is left to the form's own closing.
    form->show();
    ds->append();
    // False means the key was not used up, yet the form has closed and the new record is still
    // pending.
    EXPECT_FALSE(bar->keyp(Qt::Key_F12, Qt::NoModifier));
    EXPECT_EQ(ds->state(), Dataset::State::Insert);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(NavigatorTest, AnErrorOfAClickedPostReachesTheGlobalHandler)
{
    MessageRecorder messages;
    ds->open();
    ds->edit();
    ds->setValue("ADI", "PASIF");
    // The trigger's exception is raised inside a mouse event, where no caller can catch it for the
    // test; it shows up in the recorder as the translated text, not as "Pasif cari".
    click(110); // "Onayla"
    EXPECT_EQ(messages.errors, QStringList{"Bu Cari Pasif Durumda İşlem Yapılamaz !"});
    EXPECT_EQ(ds->state(), Dataset::State::Edit) << "the failed post leaves the row being edited";
}

} // namespace
