/*
 * Covers the message box and the error handler that leads to it. Two cases drive the box itself:
 * one must be confirmed by a tick before its button or Enter works, the other closes at once. The
 * last case installs a presenter that records requests instead of showing them, and passes raw
 * exception texts to the handler.
 */
#include "ui/TFormHata.h"

#include "support/MessageRecorder.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace darvo;

namespace {

TEST(MessageBoxTest, AMustConfirmBoxClosesOnlyOnceTicked)
{
    TFormHata box;
    box.hazirla(1, "Uyarı", "Mükellef tipi değişti", "Tamam", true);
    box.show();
    EXPECT_TRUE(box.Ck_kontrol->isVisible());
    EXPECT_EQ(box.Ck_kontrol->text(), "Okudum (Devam etmek için işaretleyim)");
    EXPECT_FALSE(box.Ck_kontrol->isChecked());
    EXPECT_FALSE(box.Tus1->isEnabled());

    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_TRUE(box.isVisible()) << "neither Enter nor Esc closes it unticked";

    box.Ck_kontrol->click();
    EXPECT_TRUE(box.Tus1->isEnabled());
    box.Ck_kontrol->click();
    EXPECT_FALSE(box.Tus1->isEnabled()) << "unticking disables the button again";
    QTest::mouseClick(box.Tus1, Qt::LeftButton);
    EXPECT_TRUE(box.isVisible());

    // The third click ticks the box again (on, off, on), so the same Enter that was ignored above
    // now accepts.
    box.Ck_kontrol->click();
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), QDialog::Accepted);
}

TEST(MessageBoxTest, AnOrdinaryBoxClosesAtOnceAndShowsItsPicture)
{
    // Kind 0 has picture 0 and the other three share picture 1, up to 255, the largest value a
    // quint8 holds.
    for (quint8 tip : {0, 1, 2, 255}) {
        SCOPED_TRACE(tip);
        TFormHata box;
        box.hazirla(tip, "Hata", "Birinci satır\rİkinci satır", "Tamam", false);
        box.show();
        EXPECT_EQ(box.resimNo(), tip == 0 ? 0 : 1);
        EXPECT_FALSE(box.Ck_kontrol->isVisible());
        EXPECT_TRUE(box.Tus1->isEnabled());
        EXPECT_EQ(box.windowTitle(), "Hata");
        EXPECT_EQ(box.Tus1->text(), "Tamam");
        // The carriage return in the message has become a newline, so the label breaks the line
        // there.
        EXPECT_EQ(box.LabelMesaj->text(), "Birinci satır\nİkinci satır");
        QTest::keyPress(&box, Qt::Key_Escape);
        EXPECT_TRUE(box.isVisible()) << "Esc closes on its release";
        QTest::keyRelease(&box, Qt::Key_Escape);
        EXPECT_FALSE(box.isVisible());
    }
}

TEST(MessageBoxTest, TheErrorHandlerShowsTheTranslatedTextInTheBox)
{
    // Without a reporter, the handler's text goes through UyariEkrani.
    QList<MessageRequest> shown;
    setMessagePresenter([&](const MessageRequest& r) {
        shown << r;
        return true;
    });
    // The second line carries the exception's name; the text shown is a full sentence, not the
    // "stok pasif" of the third line.
    ApplicationEvents1Exception("exception 4\nSTOK_PASIF\nstok pasif");
    ApplicationEvents1Exception("");
    // Taken out before the ASSERT, since an early return would leave a presenter holding a
    // reference to a list that no longer exists.
    setMessagePresenter({});
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].kind, MessageRequest::Kind::UyariEkrani);
    EXPECT_EQ(shown[0].tip, 1);
    EXPECT_EQ(shown[0].baslik, "Hata");
    EXPECT_EQ(shown[0].mesaj, "Seçili Stok  Pasif Durumda İşlem yapılamaz !");
    EXPECT_EQ(shown[0].tus1, "Tamam");
    EXPECT_FALSE(shown[0].zorunluluk);
    EXPECT_EQ(shown[1].mesaj, "") << "an empty message shows an empty box";
    EXPECT_EQ(shown[1].baslik, "Hata");
}

} // namespace
