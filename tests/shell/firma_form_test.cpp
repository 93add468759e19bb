/*
 * Drives a shown TF_Firma form with simulated keys and clicks, then compares its widgets with what
 * SQL reads back from the FIRMA row. The fixture fills the row before it builds the form, so each
 * test starts from known values with no edit open. Typing in a field starts the edit, SpeedButton1
 * saves it and SpeedButton2 cancels it. The fixture sets the static callback SirketYenile, and one
 * test sets the rights check, so both must be cleared after each test.
 */
#include "db/Dataset.h"
#include "support/Shots.h"
#include "core/Rights.h"
#include "shell/forms/TF_Firma.h"

#include "support/FakeSecretStore.h"
#include "support/FirmTest.h"
#include "support/MessageRecorder.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

using namespace darvo;

namespace {

class FirmaFormTest : public test::FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        // WEB_SIFRE gets a plain value here so that the password test can prove a save clears it.
        QSqlQuery(m_db).exec(QStringLiteral(
            "UPDATE FIRMA SET FIRMAADI = 'Öztürk Şişecilik A.Ş.', WEB_SIFRE = 'gizli-42', CARIYIL = 2026"));
        QSqlQuery(m_db).exec(QStringLiteral("INSERT INTO MUKELLEF_TIPLERI (TIPI, TIP_ADI) VALUES (1, 'Gerçek Kişi')"));
        QSqlQuery(m_db).exec(QStringLiteral("INSERT INTO MUKELLEF_TIPLERI (TIPI, TIP_ADI) VALUES (2, 'Tüzel Kişi')"));
        // The callback is static and captures this fixture, so it must not outlive the test;
        // TearDown empties it.
        TF_Firma::SirketYenile = [this] { ++refreshed; };
        form = std::make_unique<TF_Firma>(m_db);
        // Takes the larger of hint and minimum per side: a hint of 700x800 gives 900x800.
        form->resize(form->sizeHint().expandedTo(QSize(900, 640)));
        form->show();
        // Keyboard focus only takes hold in the active window, and the tests rely on setFocus
        // before typing.
        QApplication::setActiveWindow(form.get());
    }
    void TearDown() override
    {
        // The form goes first, while the database of the base fixture and the callbacks it may use
        // are still there.
        form.reset();
        TF_Firma::SirketYenile = {};
        setRightsCheck({});
        FirmTest::TearDown();
    }
    // Looks a field up by its object name, which for these edits is the column name; the result is
    // null when no line edit has that name.
    QLineEdit* edit(const char* field) const { return form->findChild<QLineEdit*>(QString::fromLatin1(field)); }

    // The form is never handed this store, yet the password test finds the saved secret in it.
    test::FakeSecretStore store;
    std::unique_ptr<TF_Firma> form;
    int refreshed = 0;
};

} // namespace

TEST_F(FirmaFormTest, TheInternetBackupPasswordIsNeverShown)
{
    ASSERT_EQ(form->WebSifre, edit("WEB_SIFRE"));
    EXPECT_EQ(form->WebSifre->echoMode(), QLineEdit::Password);
    EXPECT_EQ(form->WebSifre->maxLength(), 10);
    EXPECT_FALSE(form->WebSifre->displayText().contains(QStringLiteral("gizli")));
    test::saveShot(form.get(), QStringLiteral("firma.png"));

    // Typed in masked; saving keeps it in the system's secret store under
    // the institution code the first save gives, and the row holds no
    // password, not even the one an earlier version left there.
    EXPECT_TRUE(form->WebSifre->text().isEmpty());
    form->WebSifre->setFocus();
    form->WebSifre->selectAll();
    // These are ten characters, exactly the maxLength checked above; a longer text would be cut
    // and the comparison with the store would fail.
    QTest::keyClicks(form->WebSifre, QStringLiteral("yeni-sifre"));
    EXPECT_FALSE(form->WebSifre->displayText().contains(QStringLiteral("yeni")));
    EXPECT_TRUE(form->SpeedButton1->isEnabled()); // typing alone starts the edit
    form->SpeedButton1->click();
    // The column must be NULL, not merely an empty string.
    EXPECT_TRUE(scalar("SELECT WEB_SIFRE FROM FIRMA").isNull());
    // The code can have twelve digits, more than a 32-bit integer holds, hence BIGINT and
    // toLongLong. Its decimal text is the second half of the store's key.
    const QString kod = QString::number(scalar("SELECT CAST(KURUMKODU AS BIGINT) FROM FIRMA").toLongLong());
    EXPECT_EQ(store.secrets.value({webYedekSifreServisi(), kod}), QStringLiteral("yeni-sifre"));
    EXPECT_EQ(store.secrets.size(), 1);
    EXPECT_TRUE(form->WebSifre->text().isEmpty());

    // Saving without typing keeps the stored one.
    form->FirmaAdi->setFocus();
    // Only the name changes in this edit. The password box is empty when saved, and empty means
    // "leave the secret alone", not "erase it".
    QTest::keyClicks(form->FirmaAdi, QStringLiteral(" Ltd"));
    form->SpeedButton1->click();
    EXPECT_EQ(store.secrets.value({webYedekSifreServisi(), kod}), QStringLiteral("yeni-sifre"));

}

TEST_F(FirmaFormTest, SaveAndCancelWorkOnlyWhileEditingAndTellTheReaders)
{
    EXPECT_EQ(edit("FIRMAADI")->text(), QStringLiteral("Öztürk Şişecilik A.Ş."));
    EXPECT_FALSE(form->SpeedButton1->isEnabled());
    EXPECT_FALSE(form->SpeedButton2->isEnabled());
    EXPECT_TRUE(form->KurumKodu->isReadOnly());
    EXPECT_TRUE(form->KurumKodu->text().isEmpty());

    // Cancel puts the row back.
    form->FirmaAdi->setFocus();
    form->FirmaAdi->selectAll();
    QTest::keyClicks(form->FirmaAdi, QStringLiteral("Yanlis Ad"));
    EXPECT_TRUE(form->SpeedButton1->isEnabled());
    EXPECT_TRUE(form->SpeedButton2->isEnabled());
    form->SpeedButton2->click();
    EXPECT_EQ(form->ds().state(), Dataset::State::Browse);
    EXPECT_EQ(form->FirmaAdi->text(), QStringLiteral("Öztürk Şişecilik A.Ş."));
    // Cancelling calls SirketYenile too, so the count is 1 here and 2 after the save below.
    EXPECT_EQ(refreshed, 1);

    // Save writes the row, gives the institution code and shows it.
    form->FirmaAdi->selectAll();
    QTest::keyClicks(form->FirmaAdi, QStringLiteral("Igdir Celik"));
    const int pick = form->CariAramaTipi->findText(QStringLiteral("İçeren"));
    ASSERT_GE(pick, 0);
    form->CariAramaTipi->setCurrentIndex(pick);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
    // test emits it to act as that choice.
    emit form->CariAramaTipi->activated(pick);
    const int tip = form->MukellefTipi->findText(QStringLiteral("Tüzel Kişi"));
    ASSERT_GE(tip, 0);
    form->MukellefTipi->setCurrentIndex(tip);
    emit form->MukellefTipi->activated(tip);
    edit("VADEFARKI")->setFocus();
    QTest::keyClicks(edit("VADEFARKI"), QStringLiteral("2.5"));
    form->SpeedButton1->click();
    EXPECT_EQ(form->ds().state(), Dataset::State::Browse);
    EXPECT_FALSE(form->SpeedButton1->isEnabled());
    EXPECT_EQ(refreshed, 2);
    EXPECT_EQ(scalar("SELECT FIRMAADI FROM FIRMA").toString(), QStringLiteral("Igdir Celik"));
    // The row stores a number for the search type, not the text picked: "İçeren" becomes 1.
    EXPECT_EQ(scalar("SELECT CARI_ARAMA_TIPI FROM FIRMA").toInt(), 1);
    // The 2 is the TIPI that SetUp inserted beside "Tüzel Kişi", so the combo box writes the key
    // and not the name.
    EXPECT_EQ(scalar("SELECT MUKELLEF_TIPI FROM FIRMA").toInt(), 2);
    EXPECT_DOUBLE_EQ(scalar("SELECT VADEFARKI FROM FIRMA").toDouble(), 2.5);
    const qint64 code = scalar("SELECT CAST(KURUMKODU AS BIGINT) FROM FIRMA").toLongLong();
    EXPECT_GT(code, 0);
    EXPECT_EQ(form->KurumKodu->text(), QString::number(code));
}

TEST_F(FirmaFormTest, WithoutTheChangeRightTheRowCannotBeEdited)
{
    test::MessageRecorder messages;
    QStringList asked;
    // Records each question and refuses only the change right, so a refusal can come from no other
    // letter.
    setRightsCheck([&](const QString& code, QChar letter) {
        asked << code + letter;
        return letter != hak::Degistir;
    });
    form->FirmaAdi->setFocus();
    QTest::keyClicks(form->FirmaAdi, QStringLiteral("x"));
    // Code "s004" plus letter "D" gives the one entry; a second question for the same key press
    // would make the list longer and fail.
    EXPECT_EQ(asked, QStringList{QStringLiteral("s004D")});
    EXPECT_EQ(form->ds().state(), Dataset::State::Browse);
    EXPECT_EQ(form->FirmaAdi->text(), QStringLiteral("Öztürk Şişecilik A.Ş."));
    EXPECT_FALSE(form->SpeedButton1->isEnabled());
    EXPECT_EQ(scalar("SELECT FIRMAADI FROM FIRMA").toString(), QStringLiteral("Öztürk Şişecilik A.Ş."));
}
