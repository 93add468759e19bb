// The personnel card as the user meets it from the "&9 Personel" menu at a
// laptop: the whole frame, the card without scrolling, the notes kept out of
// a card being entered and left by Tab, the tabs' buttons and F9 on the
// employee list.

#include "app/TF_Main.h"
#include "personnel/forms/PersonelSayfalari.h"
#include "personnel/forms/TF_Personel.h"
#include "ui/report/ReportView.h"
#include "ui/report/TF_Yazdir.h"

#include "support/KeyboardProgram.h"
#include "support/ReportText.h"
#include "support/Shots.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace darvo;

namespace {

class PersonnelCardKeyboardTest : public test::KeyboardProgram {
protected:
    void SetUp() override
    {
        KeyboardProgram::SetUp();
        if (HasFatalFailure())
            return;
        exec("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD, GOREVI, MAAS, MAASGUNU, AKTIF, ISTIHBARAT) "
             "VALUES (0, 'P1', 'Ayşe', 'Öztürk', 'Satış', 1000, 15, 1, 'Güvenilir')");
    }
    // The menu item of "&9 Personel": the card window.
    static TF_Personel* kartiAc(const QString& oge)
    {
        QTest::keyClick(F_Main, Qt::Key_9, Qt::AltModifier);
        QApplication::processEvents();
        menudenSec(oge);
        tus(Qt::Key_Return);
        bekle();
        QMdiSubWindow* sub = F_Main->findChild<QMdiArea*>()->activeSubWindow();
        return sub ? dynamic_cast<TF_Personel*>(sub->widget()) : nullptr;
    }
    // How far the card's body scrolls, in pixels.
    static int kaydirma(TF_Personel* f)
    {
        const auto* govde = f->findChild<QScrollArea*>(QStringLiteral("BodyArea"));
        return govde ? govde->verticalScrollBar()->maximum() : -1;
    }
};

} // namespace

TEST_F(PersonnelCardKeyboardTest, ANewCardTakesTheWholeFrameWithoutScrollingOrNotes)
{
    TF_Personel* f = kartiAc(QStringLiteral("Yeni Personel  Kartı"));
    ASSERT_NE(f, nullptr) << "the card did not open";
    test::saveShot(F_Main, QStringLiteral("app_personel_yeni_kart.png"));
    EXPECT_TRUE(f->parentWidget()->isMaximized());
    ASSERT_EQ(f->kart().kart().state(), Dataset::State::Insert);
    EXPECT_EQ(kaydirma(f), 0) << "the card scrolls at 1366x768";
    EXPECT_FALSE(f->ISTIHBARAT->isVisible()) << "a card being entered shows no notes";
    EXPECT_FALSE(f->IstihbaratBasligi->isVisible());
    EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QLatin1Char(',')).toStdString();
}

TEST_F(PersonnelCardKeyboardTest, TheNotesAreLeftByTabAndEachTabHasItsOwnButtons)
{
    TF_Personel* f = kartiAc(QStringLiteral("Personel Kart - Hesap - Durum İnceleme"));
    ASSERT_NE(f, nullptr) << "the card did not open";
    EXPECT_TRUE(f->parentWidget()->isMaximized());
    EXPECT_EQ(f->Sayfalar->currentWidget(), f->Liste) << "the window opens on the employee list";

    // F9 on the list prints the status list of the employees listed.
    QString basilan;
    cevap = [&](QWidget* modal, int) {
        auto* yazdir = qobject_cast<report::TF_Yazdir*>(modal);
        if (!yazdir)
            return false;
        if (const report::RenderedDocument* d = yazdir->QRPreview1->document())
            basilan = test::sayfaMetinleri(*d);
        QTest::keyClick(modal, Qt::Key_Escape);
        return true;
    };
    tus(Qt::Key_F9);
    bekle();
    EXPECT_TRUE(basilan.contains(QStringLiteral("Personel Durum  Listesi"))) << basilan.toStdString();
    EXPECT_FALSE(basilan.contains(QStringLiteral("PERSONEL LİSTESİ")));
    EXPECT_TRUE(basilan.contains(QStringLiteral("P1")));
    cevap = nullptr;

    // No tab scrolls at 1366x768.
    for (int i = f->Sayfalar->count() - 1; i >= 0; --i) {
        f->Sayfalar->setCurrentIndex(i);
        bekle();
        EXPECT_EQ(kaydirma(f), 0) << "tab " << i + 1 << " scrolls";
        test::saveShot(F_Main, QStringLiteral("app_personel_sekme_%1.png").arg(i + 1));
    }
    EXPECT_EQ(f->kart().kart().text(QStringLiteral("PERSONELKODU")), QStringLiteral("P1"));
    // The premium analysis is a button of the sales tab, not of the card.
    for (QPushButton* b : f->Sayfalar->widget(0)->findChildren<QPushButton*>())
        EXPECT_NE(b->text(), QStringLiteral("Prim &Analiz Yazdır ")) << "on the card tab";
    EXPECT_EQ(f->BtnPrimAnaliz->parentWidget(), f->Satislar);

    // Tab in the notes moves on and writes no tab into them.
    ASSERT_TRUE(f->ISTIHBARAT->isVisible());
    QTest::mouseClick(f->ISTIHBARAT->viewport(), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), f->ISTIHBARAT);
    tus(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), f->ISTIHBARAT) << "Tab stayed in the notes";
    EXPECT_EQ(f->ISTIHBARAT->toPlainText(), QStringLiteral("Güvenilir"));
    EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QLatin1Char(',')).toStdString();
}
