/*
 * Drives the users window through its real buttons against a test firm, with the name and password
 * prompts replaced by queues of prepared answers. The fixture fills those queues, keeps the
 * prompts that were shown and lets a recorder answer the message boxes, so a test can check the
 * questions, their order and the outcome. Users and rights are partly written straight through
 * Kullanicilar, past the window; after that the window's list has to be loaded again before it is
 * used.
 */
#include "shell/Kullanicilar.h"
#include "core/PasswordHash.h"
#include "shell/forms/TF_Users.h"

#include "support/FirmTest.h"
#include "support/MessageRecorder.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace darvo;
using darvo::test::MessageRecorder;

namespace {

class UsersFormTest : public darvo::test::FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        // Created after the base has opened the firm's database and deleted before the base closes
        // it.
        form = new TF_Users(m_db);
        form->askText = [this](const QString& title, const QString& prompt, const QString&) -> std::optional<QString> {
            asked << title + "|" + prompt;
            // An empty queue acts as a user who cancels the prompt. An empty string in the queue
            // is different: it is an answer, and the window has to refuse it.
            if (names.isEmpty())
                return std::nullopt;
            return names.takeFirst();
        };
        form->askPassword = [this](const QString&, const QString& prompt) -> std::optional<QString> {
            asked << prompt;
            return passwords.isEmpty() ? std::nullopt : std::optional<QString>(passwords.takeFirst());
        };
    }
    void TearDown() override
    {
        delete form;
        FirmTest::TearDown();
    }
    // The blank after the code makes the match exact, so a longer name beginning with the same
    // letters is not taken. Gives -1 when the code is not listed, so callers of letters() must use
    // a code that is.
    int rowOfCode(const QString& code) const
    {
        for (int i = 0; i < form->Liste->count(); ++i) {
            if (form->Liste->item(i)->text().startsWith(code + " "))
                return i;
        }
        return -1;
    }
    // The letters stand after the first 35 characters, in fixed places for G, D, S and E. A lone S
    // therefore reads as two blanks, S and a blank.
    QString letters(const QString& code) const { return form->Liste->item(rowOfCode(code))->text().mid(35); }
    QStringList gridUsers() const
    {
        QStringList out;
        for (int r = 0; r < form->Kullanicilar_Grid->rowCount(); ++r)
            out << form->Kullanicilar_Grid->item(r, 0)->text();
        return out;
    }

    TF_Users* form = nullptr;
    // A member, so it is already recording when SetUp creates the window.
    MessageRecorder messages;
    QStringList names;
    QStringList passwords;
    QStringList asked;
};

} // namespace

TEST_F(UsersFormTest, AddingUsersAsksNameThenPasswordAndRefusesBadNames)
{
    EXPECT_TRUE(gridUsers().isEmpty()) << "SYSDBA is never listed";

    names = {"x\"; DROP TABLE USERS; --"};
    passwords = {"pw"};
    form->KullaniciEkle->click();
    // The name is judged only after both prompts have been answered, so the bad name still led to
    // the password question.
    EXPECT_EQ(asked, (QStringList{"Yeni Kullanıcı|Kullanıcı Adı:", "Şifresi:"}));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].mesaj.startsWith("Kullanıcı Adı Harfle Başlamalı"));
    EXPECT_TRUE(gridUsers().isEmpty());

    names = {""};
    form->KullaniciEkle->click();
    EXPECT_EQ(messages.shown.last().mesaj, "Bir Kullanıcı Adı Yazmalısınız.");
    EXPECT_EQ(messages.shown.last().kind, MessageRequest::Kind::Information);

    names = {"ayşe"};
    // An empty password that was confirmed, not a cancelled prompt; it earns a message of its own.
    passwords = {""};
    form->KullaniciEkle->click();
    EXPECT_EQ(messages.shown.last().mesaj, "Şifreyi Boş Geçemezsiniz.");

    // One pair is taken per click, VELİ first. The grid lists them sorted, so the current row has
    // to follow AYŞE to the top instead of staying at the bottom.
    names = {"veli", "ayşe"};
    passwords = {"1", "2"};
    form->KullaniciEkle->click();
    form->KullaniciEkle->click();
    // Kept in Turkish upper case, as the login finds them: "veli" is VELİ.
    EXPECT_EQ(gridUsers(), (QStringList{"AYŞE", "VELİ"}));
    EXPECT_EQ(form->currentUser(), "AYŞE") << "the grid stands on the new user";

    // Differs from the stored name in case alone; upper-casing turns it into VELİ, which is
    // already there.
    names = {"Veli"};
    passwords = {"3"};
    form->KullaniciEkle->click();
    EXPECT_EQ(messages.shown.last().mesaj, "VELİ Adlı Kullanıcı Zaten Tanımlı.");
    EXPECT_EQ(gridUsers().size(), 2);
}

TEST_F(UsersFormTest, TickedCodesGetTheTickedLettersAndTheListShowsThem)
{
    Kullanicilar(m_db).addUser("ALI", "x");
    // Gives the user an S that the form's G and E must replace, not join.
    Kullanicilar(m_db).writeRights("ALI", {"a052"}, "S");
    form->kullanicilariYukle();
    ASSERT_EQ(form->currentUser(), "ALI");
    ASSERT_GE(rowOfCode("a052"), 0);
    EXPECT_EQ(letters("a052"), "  S ");

    // One code that already has a right and one that has none, to show that both end with the same
    // letters.
    form->Liste->item(rowOfCode("a052"))->setCheckState(Qt::Checked);
    form->Liste->item(rowOfCode("A001"))->setCheckState(Qt::Checked);
    form->G->setChecked(true);
    form->E->setChecked(true);
    form->HaklariOnayla->click();
    EXPECT_EQ(letters("a052"), "G  E");
    EXPECT_EQ(letters("A001"), "G  E");
    // A code that was not ticked stays as it was.
    EXPECT_EQ(letters("a011"), "    ");
    EXPECT_EQ(form->Liste->item(rowOfCode("a052"))->checkState(), Qt::Checked) << "ticks are kept";

    // Another user shows that user's rights.
    Kullanicilar(m_db).addUser("VELI", "y");
    // The reload is told which user to stand on, so that the switch to VELI below is a real change
    // of user.
    form->kullanicilariYukle("ALI");
    ASSERT_TRUE(form->selectUser("VELI"));
    EXPECT_EQ(letters("a052"), "    ");

    // The tick on a052 outlived both the approval and the change of user, so inverting clears it,
    // while the unticked a011 becomes ticked.
    form->SecimiEvir->click();
    EXPECT_EQ(form->Liste->item(rowOfCode("a052"))->checkState(), Qt::Unchecked);
    EXPECT_EQ(form->Liste->item(rowOfCode("a011"))->checkState(), Qt::Checked);
}

// Password changes and removals each go through a refusal at the confirmation box first, to prove
// that a "no" leaves everything in place.
TEST_F(UsersFormTest, RemovingAskedFirstAndPasswordsChangeAfterConfirmation)
{
    Kullanicilar(m_db).addUser("ALI", "eski");
    form->kullanicilariYukle();

    form->SifreyiDegistir->click();
    EXPECT_EQ(messages.shown.last().mesaj, "Şifresi Boş Olamaz");
    EXPECT_EQ(form->YeniSifre->echoMode(), QLineEdit::Password);
    form->YeniSifre->setText("yeni");
    messages.answer = false;
    form->SifreyiDegistir->click();
    EXPECT_EQ(messages.shown.last().mesaj, "ALI Adlı Kullanıcının Şifresini Değiştirmek İstediğinizden Emin misiniz?");
    // After a "no" the typed password stays in its field; it is cleared once the change has been
    // made.
    EXPECT_EQ(form->YeniSifre->text(), "yeni");
    messages.answer = true;
    form->SifreyiDegistir->click();
    EXPECT_EQ(messages.shown.last().mesaj, "Kullanıcı Şifresi Değişti");
    EXPECT_TRUE(form->YeniSifre->text().isEmpty());
    QSqlQuery q(m_db);
    ASSERT_TRUE(q.exec("SELECT PASSWD FROM USER_PASSWORD WHERE USERNAME = 'ALI'") && q.next());
    // The stored value is a hash, so it can only be verified against the password, not compared
    // with it.
    EXPECT_TRUE(verifyPassword("yeni", q.value(0).toString()));

    messages.answer = false;
    form->KullaniciKaldir->click();
    EXPECT_EQ(messages.shown.last().mesaj, "ALI Adlı Kullanıcıyı Silmek İstediğinizden Emin misiniz?");
    EXPECT_EQ(gridUsers(), QStringList{"ALI"});
    messages.answer = true;
    form->KullaniciKaldir->click();
    EXPECT_TRUE(gridUsers().isEmpty()) << "last message: " << messages.shown.last().mesaj.toStdString();

    // An "admin" row an earlier version left: asked first, then refused and kept.
    ASSERT_TRUE(QSqlQuery(m_db).exec("INSERT INTO USERS (USERNAME) VALUES ('ADMIN')"));
    form->kullanicilariYukle();
    ASSERT_EQ(gridUsers(), QStringList{"ADMIN"});
    // Counted first because one click must now bring exactly two boxes: the confirmation at this
    // index and the refusal after it.
    const qsizetype before = messages.shown.size();
    form->KullaniciKaldir->click();
    ASSERT_EQ(messages.shown.size(), before + 2);
    EXPECT_EQ(messages.shown[before].mesaj, "ADMIN Adlı Kullanıcıyı Silmek İstediğinizden Emin misiniz?");
    EXPECT_EQ(messages.shown.last().mesaj, "SYSDBA ve ADMIN özel bir kullanıcıdır ve kaldıramazsınız.");
    EXPECT_EQ(messages.shown.last().kind, MessageRequest::Kind::Information);
    EXPECT_EQ(gridUsers(), QStringList{"ADMIN"});
}

TEST_F(UsersFormTest, DoubleClickingAChoiceAddsItToThePersonalMenu)
{
    Kullanicilar(m_db).addUser("ALI", "x");
    form->kullanicilariYukle();
    // The positions depend on the order of the menu table; the six leading blanks checked below
    // confirm that the second one is a third-level item.
    const int top = 0;                                  // "1 Cari İşlem "
    const int third = 4;                                // its "Tahsilat Fişi ..."
    ASSERT_EQ(form->MenuListesi->item(third)->text().left(6), "      ");
    // Calls the slot with the row number instead of simulating the double click.
    form->kisiselMenuyeEkle(top);
    form->kisiselMenuyeEkle(third);
    ASSERT_EQ(form->KisiselMenu_Grid->rowCount(), 2);
    EXPECT_EQ(form->KisiselMenu_Grid->item(0, 0)->text(), "1 Cari İşlem ");

    // The delete button works on the current row, and the question quotes that row's caption.
    form->KisiselMenu_Grid->setCurrentCell(0, 0);
    form->KisiselMenuSil->click();
    EXPECT_EQ(messages.shown.last().mesaj, "Kişisel Menüden 1 Cari İşlem i Silmek İstediğinizden Emin misiniz?");
    ASSERT_EQ(form->KisiselMenu_Grid->rowCount(), 1);
    EXPECT_TRUE(form->KisiselMenu_Grid->item(0, 0)->text().startsWith("Tahsilat Fişi"));
    const QList<PersonalMenuRow> rows = personalMenuRows(m_db, "ALI");
    ASSERT_EQ(rows.size(), 1);
    // The stored path of the remaining entry: first menu, its third item, that item's first child.
    // It shows that the right row was deleted from the table and not just from the grid.
    EXPECT_EQ(rows[0].path, (QList<int>{0, 2, 0}));
}
