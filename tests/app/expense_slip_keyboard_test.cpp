// The expense slip as the user meets it from the "&3 Kasa" menu at a
// laptop: the whole frame, and a slip walked through without its account
// refused in Turkish, the cursor back in the account code.

#include "accounts/forms/TF_Genel_Gider.h"
#include "app/TF_Main.h"

#include "support/KeyboardProgram.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <gtest/gtest.h>

using namespace darvo;

namespace {

class ExpenseSlipKeyboardTest : public test::KeyboardProgram {};

} // namespace

TEST_F(ExpenseSlipKeyboardTest, ASlipWithoutAnAccountIsRefusedInTurkish)
{
    QTest::keyClick(F_Main, Qt::Key_3, Qt::AltModifier);
    QApplication::processEvents();
    menudenSec(QStringLiteral("Genel  Gider Fişi"));
    tus(Qt::Key_Return);
    bekle();
    QMdiSubWindow* sub = F_Main->findChild<QMdiArea*>()->activeSubWindow();
    auto* form = sub ? dynamic_cast<TF_Genel_Gider*>(sub->widget()) : nullptr;
    ASSERT_NE(form, nullptr) << "the slip did not open";
    EXPECT_TRUE(sub->isMaximized());
    ASSERT_EQ(QApplication::focusWidget(), form->cariKodu());

    // Past the empty code by the mouse, then Enter through the header.
    QTest::mouseClick(form->headerFields().controlOf(QStringLiteral("BORNOSOL")), Qt::LeftButton);
    for (int i = 0; i < 12 && messages.shown.isEmpty(); ++i)
        tus(Qt::Key_Return);
    bekle();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].mesaj, QStringLiteral("Cari Kod Girilmesi Gerekli !"));
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(u'|').toStdString();
    EXPECT_EQ(QApplication::focusWidget(), form->cariKodu());
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM GIDER_BORDRO")), QStringLiteral("0"));
    EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QLatin1Char(',')).toStdString();
}

TEST_F(ExpenseSlipKeyboardTest, TheExpenseAndIncomeCardsAndTheIncomeSlipTakeTheWholeFrame)
{
    // The item under "&3 Kasa", then the one of its sub-menu when it has one.
    const QStringList yollar[] = {
        {QStringLiteral("Genel Gider Kartları"), QStringLiteral("Genel Gider Kart Listesi")},
        {QStringLiteral("Servis/Hizmet/Gelir Kartları"), QStringLiteral("Servis/Hizmet/Gelir Kart Listesi")},
        {QStringLiteral("Servis/Hizmet/Gelir Fişi")},
    };
    for (const QStringList& yol : yollar) {
        SCOPED_TRACE(yol.last().toStdString());
        QTest::keyClick(F_Main, Qt::Key_3, Qt::AltModifier);
        QApplication::processEvents();
        menudenSec(yol.first());
        if (yol.size() > 1) {
            tus(Qt::Key_Right);
            menudenSec(yol.last());
        }
        tus(Qt::Key_Return);
        bekle();
        QMdiSubWindow* sub = F_Main->mdiArea()->activeSubWindow();
        ASSERT_NE(sub, nullptr) << "the window did not open";
        EXPECT_TRUE(sub->isMaximized());
        sub->close();
        bekle();
    }
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(u'|').toStdString();
}
