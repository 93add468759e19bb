/*
 * Drives a card form and an amount grid with simulated keys and compares the screen, the dataset
 * state and the stored rows. CariKart binds its controls to a small table, and KartFormTest shows
 * it with two records and sends keys to whatever holds the focus. GridTest extends that fixture
 * with a second table shown in a grid on the same form. Edits travel from the control to the
 * dataset and reach the table only when posted, so the tests look at these stages separately.
 */
#include "db/Dataset.h"
#include "db/DatasetModel.h"
#include "core/KeyFilter.h"
#include "ui/AmountCells.h"
#include "ui/KartForm.h"
#include "ui/TDBLabel.h"

#include "support/MessageRecorder.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace darvo;
using darvo::test::MessageRecorder;
using darvo::test::TestDatabase;

namespace {

// A card form as a later form author writes one.
class CariKart : public KartForm {
public:
    // Members are initialised after the KartForm base is constructed, so body() can already serve
    // as their parent here.
    QLineEdit* kod = new QLineEdit(body());
    QLineEdit* adi = new QLineEdit(body());
    QLineEdit* bakiye = new QLineEdit(body());
    QDateEdit* tarih = new QDateEdit(body());
    QCheckBox* pasif = new QCheckBox(QStringLiteral("Pasif"), body());
    // Records the keys that reached formKey, so a test can tell that the bar let them through.
    QStringList formKeys;

    explicit CariKart(const QSqlDatabase& db)
    {
        setWindowTitle("Cari Kart");
        auto* layout = new QVBoxLayout(body());
        // The controls were created in this same order, which is also the order in which Enter is
        // expected to walk them.
        for (QWidget* w : std::initializer_list<QWidget*>{kod, adi, bakiye, tarih, pasif})
            layout->addWidget(w);
        ds().setDatabase(db);
        ds().setTable("CARI");
        // Sorting by KOD makes C1 the first record, which the tests rely on as the row shown at
        // the start.
        ds().setOrderBy("KOD");
        setRightsCode("a011");
        nav()->setDataSourceCaption("Cari");
        fields().bind(kod, "KOD");
        fields().bind(adi, "ADI");
        fields().bind(bakiye, "BAKIYE");
        fields().bind(tarih, "TARIH");
        fields().bind(pasif, "PASIF");
        ds().open();
    }

protected:
    // Returning true reports the key as used; F8 is the one key this form claims.
    bool formKey(int key, Qt::KeyboardModifiers) override
    {
        if (key == Qt::Key_F8) {
            formKeys << "F8";
            return true;
        }
        return false;
    }
};

class KartFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<TestDatabase>();
        db->exec("CREATE TABLE CARI (KOD VARCHAR(10) NOT NULL PRIMARY KEY, ADI VARCHAR(40), "
                 "BAKIYE NUMERIC(18,2), TARIH DATE, PASIF SMALLINT)");
        db->exec("INSERT INTO CARI VALUES ('C1', 'Ahmet', 1234.5, '2024-02-28', 0)");
        db->exec("INSERT INTO CARI VALUES ('C2', 'Ayşe', -3.25, NULL, 1)");
        form = std::make_unique<CariKart>(db->db());
        form->resize(820, 400);
        form->show();
        // QApplication::focusWidget() is null while the application has no active window, and
        // key() sends its events to that widget, so the window is activated before the focus is
        // set.
        QApplication::setActiveWindow(form.get());
        form->kod->setFocus();
    }
    void TearDown() override
    {
        form.reset();
        db.reset();
        // The key settings are shared by the whole program. A test that replaces them would
        // otherwise change the save and cancel keys for the tests after it.
        TusAyarlari::current() = TusAyarlari();
    }
    QWidget* focus() const { return QApplication::focusWidget(); }
    // The target is looked up at each press, so a run of keys follows the focus as it moves.
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(focus(), Qt::Key(k), m); }
    // Reads the table by SQL instead of through the form's dataset, so it shows what was really
    // stored and not an edit still pending.
    QVariant stored(const QString& sql) { return db->scalar(sql); }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<CariKart> form;
};

TEST_F(KartFormTest, EnterWalksTheFieldsAndTheArrowsMoveBetweenThem)
{
    ASSERT_EQ(focus(), form->kod);
    key(Qt::Key_Return);
    EXPECT_EQ(focus(), form->adi);
    // The keypad's Enter is a different key code and carries a modifier, yet must walk on like
    // Return.
    key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(focus(), form->bakiye);
    key(Qt::Key_Return);
    EXPECT_EQ(focus(), form->tarih);
    // By itself a date edit changes its date on Up, so the date is kept to show that the arrow
    // only moved the focus.
    const QDate before = form->tarih->date();
    key(Qt::Key_Up);
    EXPECT_EQ(focus(), form->bakiye);
    EXPECT_EQ(form->tarih->date(), before) << "the date edit does not step on the arrow that left it";
    // Down leads back from bakiye to tarih, and Return then goes on to pasif.
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(focus(), form->pasif);
    key(Qt::Key_Return);
    EXPECT_EQ(focus(), form->kod) << "round to the first field again";
    EXPECT_EQ(form->ds().state(), Dataset::State::Browse) << "walking edits nothing";
}

TEST_F(KartFormTest, FieldsFollowTheRowAndTypingWritesThroughTheBar)
{
    EXPECT_EQ(form->adi->text(), "Ahmet");
    EXPECT_EQ(form->bakiye->text(), "1,234.50");
    EXPECT_EQ(form->tarih->date(), QDate(2024, 2, 28));
    EXPECT_FALSE(form->pasif->isChecked());

    // The second record covers the awkward values: a negative amount, a NULL date and a set flag.
    key(Qt::Key_Right, Qt::ControlModifier); // next record from a field
    EXPECT_EQ(form->kod->text(), "C2");
    EXPECT_EQ(form->bakiye->text(), "-3.25");
    EXPECT_EQ(form->tarih->text().trimmed(), "") << "an empty date shows blank";
    EXPECT_TRUE(form->pasif->isChecked());

    form->adi->setFocus();
    form->adi->selectAll();
    QTest::keyClicks(form->adi, "Aysel Nur");
    // Typing alone puts the dataset into Edit; nothing is called explicitly for it.
    EXPECT_EQ(form->ds().state(), Dataset::State::Edit);
    form->bakiye->setFocus();
    form->bakiye->selectAll();
    QTest::keyClicks(form->bakiye, "-0.5");
    form->pasif->setFocus();
    // Space clears the box that was checked for C2, so 0 is expected in the table below.
    QTest::keyClick(form->pasif, Qt::Key_Space);
    // Saves with the default keys while the check box has the focus; the texts typed in the other
    // two fields are stored along with it.
    key(Qt::Key_F2);
    EXPECT_EQ(form->ds().state(), Dataset::State::Browse);
    EXPECT_EQ(stored("SELECT ADI FROM CARI WHERE KOD = 'C2'").toString(), "Aysel Nur");
    // The cast makes the column's scale visible: the typed -0.5 is stored and shown as -0.50.
    EXPECT_EQ(stored("SELECT CAST(BAKIYE AS VARCHAR(20)) FROM CARI WHERE KOD = 'C2'").toString(), "-0.50");
    EXPECT_EQ(stored("SELECT PASIF FROM CARI WHERE KOD = 'C2'").toInt(), 0);
    EXPECT_EQ(form->bakiye->text(), "-0.50");
}

TEST_F(KartFormTest, EscClosesAndTheConfiguredKeysCancelAndSave)
{
    TusAyarlari::current() = TusAyarlari::fromCodes("115", "116"); // F4 cancel, F5 save
    form->adi->setFocus();
    QTest::keyClicks(form->adi, "X");
    ASSERT_EQ(form->ds().state(), Dataset::State::Edit);
    key(Qt::Key_F4);
    EXPECT_EQ(form->ds().state(), Dataset::State::Browse);
    EXPECT_EQ(form->adi->text(), "Ahmet");

    QTest::keyClicks(form->adi, "Y");
    key(Qt::Key_F5);
    // "AhmetY" and not "AhmetXY": the cancelled letter is gone from the record as well as from the
    // field.
    EXPECT_EQ(stored("SELECT ADI FROM CARI WHERE KOD = 'C1'").toString(), "AhmetY");

    key(Qt::Key_F8);
    EXPECT_EQ(form->formKeys, QStringList{"F8"}) << "keys the bar does not take reach the form";

    key(Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(KartFormTest, ARefusedRightLeavesTheRecordAlone)
{
    MessageRecorder messages;
    QList<QPair<QString, QChar>> asked;
    // Grants the letter G alone, so the three attempts below are refused, and notes what was asked
    // in order.
    form->setRightsHook([&](const QString& code, QChar letter) {
        asked << qMakePair(code, letter);
        return letter == u'G';
    });
    form->adi->setFocus();
    QTest::keyClicks(form->adi, "Z");
    EXPECT_EQ(form->ds().state(), Dataset::State::Browse);
    EXPECT_EQ(form->adi->text(), "Ahmet") << "the field shows the record again";
    key(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(form->ds().state(), Dataset::State::Browse);
    // The refusal must hold even with a yes to the confirmation, so both rows are still counted.
    key(Qt::Key_Delete, Qt::ControlModifier); // the confirmation answers yes
    EXPECT_EQ(stored("SELECT COUNT(*) FROM CARI").toInt(), 2);
    // One question per attempt, under the code set in the form's constructor: typing asks for D,
    // inserting for E and deleting for S.
    const QList<QPair<QString, QChar>> expected{{"a011", u'D'}, {"a011", u'E'}, {"a011", u'S'}};
    EXPECT_EQ(asked, expected);
}

// Adds a grid over a second table to the card form, with a dataset of its own, so moving or
// editing in the grid leaves the card's record alone.
class GridTest : public KartFormTest {
protected:
    void SetUp() override
    {
        KartFormTest::SetUp();
        db->exec("CREATE TABLE HAREKET (SIRA INTEGER NOT NULL PRIMARY KEY, ACIKLAMA VARCHAR(20), "
                 "TUTAR NUMERIC(18,2), KUR NUMERIC(18,4))");
        db->exec("INSERT INTO HAREKET VALUES (1, 'bir', 10, 1)");
        db->exec("INSERT INTO HAREKET VALUES (2, 'iki', 20, 1)");
        lines = std::make_unique<Dataset>(db->db());
        lines->setTable("HAREKET");
        lines->setOrderBy("SIRA");
        lines->open();
        // The form is the model's parent and deletes it, so the pointers kept in the fixture are
        // plain ones that end with the form.
        model = new DatasetModel(lines.get(), form.get());
        model->setColumns({{"ACIKLAMA", "Açıklama"}, {"TUTAR", "Tutar"}, {"KUR", "Kur"}});
        grid = new QTableView(form->body());
        grid->setModel(model);
        form->body()->layout()->addWidget(grid);
        grid->show();
        new AmountCells(grid, model, {"TUTAR", "KUR"});
        grid->setFocus();
    }
    void TearDown() override
    {
        // The model belongs to the form and was given the lines dataset, so the form goes first.
        // The dataset goes before the database, which the base TearDown drops; its own reset of
        // the form then finds nothing left to do.
        form.reset();
        lines.reset();
        KartFormTest::TearDown();
    }
    // Sees posted values only; an amount still being typed is read from the dataset instead.
    QString tutar(int no)
    {
        return stored(QStringLiteral("SELECT CAST(TUTAR AS VARCHAR(20)) FROM HAREKET WHERE SIRA = %1").arg(no)).toString();
    }

    std::unique_ptr<Dataset> lines;
    DatasetModel* model = nullptr;
    QTableView* grid = nullptr;
};

TEST_F(GridTest, EnterMovesToTheNextColumnAndAmountsArriveExactly)
{
    grid->setCurrentIndex(model->index(0, 0));
    ASSERT_EQ(focus(), grid);
    key(Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex().column(), 1) << "Enter in a grid is Tab";

    // The keys go to the grid itself, not to a cell editor. The amount is already in the dataset
    // before post() writes it to the table.
    QTest::keyClicks(grid, "1234.56");
    EXPECT_EQ(lines->decimal("TUTAR"), *Decimal::parse("1234.56"));
    lines->post();
    EXPECT_EQ(tutar(1), "1234.56");

    grid->setCurrentIndex(model->index(1, 1));
    // Typing passes through "-", "-0" and "-0.", which are not finished amounts; the sign and the
    // separator must survive until the last digit.
    QTest::keyClicks(grid, "-0.5");
    EXPECT_EQ(lines->decimal("TUTAR"), *Decimal::parse("-0.5"));
    lines->post();
    EXPECT_EQ(tutar(2), "-0.50");

    // The first digit in a cell reached again replaces its value.
    grid->setCurrentIndex(model->index(0, 1));
    // The cell held 1234.56 from before, so appending would give a longer number; the result is
    // exactly 7.
    QTest::keyClicks(grid, "7");
    EXPECT_EQ(lines->decimal("TUTAR"), *Decimal::parse("7"));
}

TEST_F(GridTest, GridsDoNotShareAHalfTypedAmount)
{
    Dataset other(db->db());
    other.setTable("HAREKET");
    other.setOrderBy("SIRA");
    other.open();
    auto* otherModel = new DatasetModel(&other, form.get());
    otherModel->setColumns({{"TUTAR", "Tutar"}});
    auto* otherGrid = new QTableView(form->body());
    otherGrid->setModel(otherModel);
    form->body()->layout()->addWidget(otherGrid);
    otherGrid->show();
    new AmountCells(otherGrid, otherModel, {"TUTAR"});

    grid->setCurrentIndex(model->index(0, 1));
    QTest::keyClicks(grid, "3."); // a separator waits in this grid
    otherGrid->setFocus();
    // This model has a single column, so TUTAR is column 0 here, while it is column 1 in the first
    // grid.
    otherGrid->setCurrentIndex(otherModel->index(1, 0));
    QTest::keyClicks(otherGrid, "5");
    // If the waiting separator were shared, the 5 would be taken as a decimal digit here.
    EXPECT_EQ(other.decimal("TUTAR"), *Decimal::parse("5"));
    grid->setFocus();
    // Coming back by focus alone, with the current cell unchanged, continues the entry: "3." and
    // "2" make 3.2, neither 32 nor a fresh 2.
    QTest::keyClicks(grid, "2");
    EXPECT_EQ(lines->decimal("TUTAR"), *Decimal::parse("3.2"));
}

} // namespace
