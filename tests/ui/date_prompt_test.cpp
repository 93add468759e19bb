/*
 * Drives the date prompt through its boxes and checks which date it proposes, how its date box and
 * calendar follow each other, and whether closing counts as cancelling. The preset and offset are
 * set before show(), and the results are read after it. The fixture fixes today at 10 June 2024
 * and resets the shared session around each test, so the expected dates do not depend on the
 * clock.
 */
#include "core/Session.h"
#include "ui/TF_Tarih.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace darvo;

namespace {

class DatePromptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TF_Tarih::setToday(QDate(2024, 6, 10));
        Session::instance().reset();
    }
    void TearDown() override
    {
        // The fixed day is static and would outlast the test; the null date takes it away.
        TF_Tarih::setToday(QDate());
        Session::instance().reset();
    }
};

TEST_F(DatePromptTest, ProposesTheGivenDateOrTodayPlusTheOffset)
{
    // The offset is added to the preset when that is a date: 28/02/2024 plus 2 passes the leap day
    // to 1 March.
    const struct {
        const char* preset;
        int offset;
        QDate shown;
    } cases[] = {
        {"", 1, QDate(2024, 6, 11)},
        {"28/02/2024", 2, QDate(2024, 3, 1)},
        {"31/12/2023", 0, QDate(2023, 12, 31)},
        {"31/02/2024", 0, QDate(2024, 6, 10)}, // not a date: today
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preset);
        TF_Tarih prompt;
        prompt.TarihOnDeger = QString::fromLatin1(c.preset);
        prompt.TarihFarki = c.offset;
        prompt.show();
        EXPECT_EQ(prompt.Tarih->date(), c.shown);
        EXPECT_EQ(prompt.T2->selectedDate(), c.shown);
    }
}

TEST_F(DatePromptTest, DaysTypedCountFromTodayAndTheCalendarFollows)
{
    TF_Tarih prompt;
    prompt.TarihOnDeger = "01/01/2020";
    prompt.show();
    prompt.Edit1->setFocus();
    // Ten days from 10 June give 20 June; the preset of 2020 plays no part.
    QTest::keyClicks(prompt.Edit1, "10");
    EXPECT_EQ(prompt.Tarih->date(), QDate(2024, 6, 20));
    EXPECT_EQ(prompt.T2->selectedDate(), QDate(2024, 6, 20));
    prompt.T2->setSelectedDate(QDate(2024, 7, 1));
    // Selecting a date in code does not emit clicked, so the signal is sent by hand.
    emit prompt.T2->clicked(QDate(2024, 7, 1));
    EXPECT_EQ(prompt.Tarih->date(), QDate(2024, 7, 1));
}

TEST_F(DatePromptTest, EnterTakesTheDateEscCancelsTheCloseBoxTakesTheDateShown)
{
    {
        TF_Tarih prompt;
        prompt.show();
        QTest::keyClick(prompt.Tarih, Qt::Key_Escape);
        EXPECT_FALSE(prompt.isVisible());
        EXPECT_TRUE(prompt.iptalEdildi());
        // Shown again, Enter takes the date: the earlier Esc is forgotten.
        prompt.show();
        QTest::keyClick(prompt.Tarih, Qt::Key_Return);
        EXPECT_EQ(prompt.result(), QDialog::Accepted);
        EXPECT_FALSE(prompt.iptalEdildi());
    }
    {
        TF_Tarih prompt;
        prompt.TarihFarki = 3;
        prompt.show();
        prompt.close();
        EXPECT_FALSE(prompt.iptalEdildi());
        EXPECT_EQ(prompt.Tarih->date(), QDate(2024, 6, 13));
    }
}

} // namespace
