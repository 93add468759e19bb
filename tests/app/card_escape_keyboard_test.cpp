// The card windows the menu opens on a new card, by keys: Esc on the code
// prompt leaves the prompt and keeps the new card; Esc on a box of a card
// the user typed into leaves the card and its window as they are, to be
// saved by F2 or taken back by F3; the card the user never kept is not
// stored when he then leaves.

#include "app/MainMenu.h"
#include "app/TF_Main.h"
#include "db/Dataset.h"
#include "ui/KartForm.h"

#include "support/StdText.h"
#include "support/KeyboardProgram.h"

#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

using namespace darvo;

namespace {

class CardEscapeTest : public test::KeyboardProgram {
protected:
    void SetUp() override
    {
        KeyboardProgram::SetUp();
        if (HasFatalFailure())
            return;
        // Every prompt and question that comes up is left with Esc.
        cevap = [this](QWidget* w, int) {
            prompts << adOf(w);
            QWidget* at = QApplication::focusWidget() && w->isAncestorOf(QApplication::focusWidget())
                ? QApplication::focusWidget()
                : w;
            QTest::keyClick(at, Qt::Key_Escape);
            return true;
        };
    }
    void TearDown() override
    {
        pencereleriKapat();
        KeyboardProgram::TearDown();
    }
    static KartForm* openNew(const QString& item)
    {
        F_Main->AnaMenu->run(item);
        bekle();
        QMdiSubWindow* sub = F_Main->mdiArea()->activeSubWindow();
        return sub ? qobject_cast<KartForm*>(sub->widget()) : nullptr;
    }
    QStringList prompts;
};

} // namespace

// Each card as the menu starts it: the name typed by keys, then Esc on a
// box of the card (a drop-down left closed, the name itself); the window
// and the card stay as typed. F3 takes the card back and Esc then leaves,
// storing nothing.
TEST_F(CardEscapeTest, EscOnABoxOrPromptOfANewCardLeavesTheCardAsTyped)
{
    const struct {
        const char* item;
        const char* table;
        const char* nameField;
        const char* escBox; // the bound box Esc is typed in
    } cards[] = {
        {"a071_1", "BANKA", "BANKAADI", "KOMISYON_GIDER_KODU"},
        {"YeniGenelGiderKart1", "GIDER_BASLIK", "GIDERAD", "GIDERAD"},
        {"YeniServisHizmetGelirKart1", "GELIR_BASLIK", "GELIRAD", "GELIRAD"},
        {"a031_1", "KASA", "KASAADI", "KASAADI"},
        {"a011_1", "CARI_BASLIK", "FIRMAUNVANI1", "FIRMAUNVANI1"},
        {"a081_1", "PERSONEL", "AD", "AD"},
    };
    for (const auto& c : cards) {
        SCOPED_TRACE(c.item);
        const QString count = QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(c.table);
        const QString before = one(count);
        prompts.clear();
        QPointer<KartForm> form = openNew(QLatin1String(c.item));
        ASSERT_FALSE(form.isNull()) << "the card window did not open";
        Dataset& card = form->ds();
        // The code prompt, if the card asks one, was left with Esc: the new
        // card is still there.
        ASSERT_EQ(card.state(), Dataset::State::Insert) << "prompts: " << test::S(prompts.join(QLatin1Char(',')));

        QWidget* name = form->fields().controlOf(QLatin1String(c.nameField));
        ASSERT_NE(name, nullptr);
        name->setFocus();
        yaz(QStringLiteral("Deneme"));
        ASSERT_EQ(card.text(QLatin1String(c.nameField)), QStringLiteral("Deneme"));

        QWidget* box = form->fields().controlOf(QLatin1String(c.escBox));
        ASSERT_NE(box, nullptr);
        box->setFocus();
        tus(Qt::Key_Escape);
        bekle();
        ASSERT_FALSE(form.isNull()) << "Esc on a box closed the card window";
        EXPECT_EQ(card.state(), Dataset::State::Insert) << "Esc on a box dropped the card";
        EXPECT_EQ(card.text(QLatin1String(c.nameField)), QStringLiteral("Deneme"));

        // Taken back, then left: nothing stored.
        tus(Qt::Key_F3);
        bekle();
        EXPECT_FALSE(card.isEditing());
        tus(Qt::Key_Escape);
        bekle();
        EXPECT_TRUE(form.isNull()) << "Esc on a card not being entered left the window open";
        EXPECT_EQ(one(count), before);
        F_Main->mdiArea()->closeAllSubWindows();
        ASSERT_TRUE(m_takilan.isEmpty()) << test::S(m_takilan.join(QLatin1Char(',')));
    }
}

// A new bank card with a card account ticked is refused without its
// commission expense; with the tick taken off, F2 stores it and the
// window stays on it.
TEST_F(CardEscapeTest, ABankCardRefusedForItsExpenseCodeIsStoredOnceTheTickIsOff)
{
    // The code prompt takes its proposal.
    cevap = {};
    QPointer<KartForm> form = openNew(QStringLiteral("a071_1"));
    ASSERT_FALSE(form.isNull());
    Dataset& card = form->ds();
    ASSERT_EQ(card.state(), Dataset::State::Insert);
    const QString code = card.text(QStringLiteral("BANKAKODU"));
    for (const auto& [field, text] : {std::pair{"BANKAADI", "Ziraat"}, std::pair{"SUBEADI", "Kızılay"},
                                      std::pair{"HESAPNO", "123"}, std::pair{"VISAKOMISYON", "2"},
                                      std::pair{"VISA_GUN", "30"}}) {
        form->fields().controlOf(QLatin1String(field))->setFocus();
        yaz(QString::fromUtf8(text));
    }
    auto* visa = qobject_cast<QCheckBox*>(form->fields().controlOf(QStringLiteral("VISA")));
    ASSERT_NE(visa, nullptr);
    visa->setFocus();
    tus(Qt::Key_Space);
    ASSERT_EQ(card.toInt(QStringLiteral("VISA")), 1);
    const qsizetype said = messages.shown.size();
    tus(Qt::Key_F2);
    bekle();
    ASSERT_FALSE(form.isNull());
    EXPECT_GT(messages.shown.size(), said) << "the missing expense code went without a word";
    EXPECT_EQ(card.state(), Dataset::State::Insert);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM BANKA")), QStringLiteral("0"));

    visa->setFocus();
    tus(Qt::Key_Space);
    ASSERT_EQ(card.toInt(QStringLiteral("VISA")), 0);
    tus(Qt::Key_F2);
    bekle();
    ASSERT_FALSE(form.isNull()) << "F2 closed the bank card window";
    EXPECT_EQ(card.state(), Dataset::State::Browse);
    EXPECT_EQ(one(QStringLiteral("SELECT BANKAKODU, BANKAADI, SUBEADI, HESAPNO, VISA FROM BANKA")),
              code + QStringLiteral("|Ziraat|Kızılay|123|0"));
}
