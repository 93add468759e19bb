// A stock slip as a user at a laptop makes it: the program logged in, the
// main window at 1366x768, the menu opened with Alt and the arrows, the slip
// filled through its header, the quick entry and F2, and F9 reaching the
// print of the slip that was saved. Every key goes to the control that has
// the focus; no window is driven through its own functions.

#include "app/TF_Main.h"
#include "db/Connection.h"
#include "stock/forms/StokFisFormu.h"

#include "support/FirmFolder.h"
#include "support/MessageRecorder.h"
#include "support/KeyboardUser.h"
#include "support/ProgramSession.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace darvo;
using darvo::test::FirmFolder;
using darvo::test::KeyboardUser;
using darvo::test::firstRow;
using darvo::test::MessageRecorder;
using darvo::test::startProgram;
using darvo::test::stopProgram;

namespace {

class KeyboardSlipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(startProgram(folder));
        QSqlQuery q(Connection::main());
        for (const char* sql : {
                 "INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, HANGIADRES) VALUES ('320.01.001', 'Kuzey Toptan', 1)",
                 "INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, DEPO, ALISFIYATI, SATISFIYATI1) "
                 "VALUES ('K1', 'Koli Bandı', 0, 4, 0, 40, 60)",
             })
            ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << sql;
        KeyboardUser::showMainWindow();
    }
    void TearDown() override { stopProgram(); }

    FirmFolder folder;
    MessageRecorder messages;
    // Answers the pickers that open as a user answers them: what is queued
    // into the search box, Enter to the list, Enter on the row.
    KeyboardUser user;
};

} // namespace

TEST_F(KeyboardSlipTest, AnEntrySlipFromTheMenuToItsPrintByKeysAlone)
{
    // Alt+2 drops the stock menu; the arrows reach "Giriş Fişi".
    KeyboardUser::menu(Qt::Key_2, {QStringLiteral("Stok Fişleri (Giriş / Çıkış)"), QStringLiteral("Giriş Fişi")});

    QMdiSubWindow* sub = F_Main->findChild<QMdiArea*>()->activeSubWindow();
    ASSERT_NE(sub, nullptr) << "the slip window did not open";
    auto* form = dynamic_cast<TF_Stok_Giris_Fisleri*>(sub->widget());
    ASSERT_NE(form, nullptr);
    QList<qint64> basilan;
    form->yazdirici = [&](qint64 k) {
        basilan << k;
        return true;
    };
    ASSERT_EQ(QApplication::focusWidget(), form->cariKodu()) << "a new slip starts at the account";

    // Enter in the code opens the account picker: the code typed into its
    // search box, Enter to the list and Enter on the row take the account.
    user.answerNext(QStringLiteral("320.01.001"));
    KeyboardUser::key(Qt::Key_Return);
    EXPECT_EQ(form->document().header().text(QStringLiteral("CARIKOD")), QStringLiteral("320.01.001"));
    // The series stands proposed; Enter into the number proposes the next.
    user.answerNext(QStringLiteral("K1"));
    for (int i = 0; i < 12 && form->document().header().state() != Dataset::State::Browse; ++i)
        KeyboardUser::key(Qt::Key_Return);
    ASSERT_EQ(form->document().header().state(), Dataset::State::Browse) << "the header was saved on the way";
    const qint64 anahtar = form->document().header().value(QStringLiteral("INDEXNO")).toLongLong();

    // The saved header sends the cursor to the lines, whose first line
    // starts with the stock picker; the quantity follows the description.
    ASSERT_EQ(form->document().lines().text(QStringLiteral("STOKKODU")), QStringLiteral("K1"));
    const int miktar = form->linesModel()->columnOf(QStringLiteral("MIKTAR"));
    for (int i = 0; i < 6 && form->grid()->currentIndex().column() != miktar; ++i)
        KeyboardUser::key(Qt::Key_Return);
    ASSERT_EQ(form->grid()->currentIndex().column(), miktar);
    KeyboardUser::type(QStringLiteral("3"));
    // Enter through the last column saves the line; the picker of the next
    // line is left with Esc, and F9 prints the slip.
    Dataset& satirlar = form->document().lines();
    for (int i = 0; i < 20 && satirlar.state() == Dataset::State::Insert
                    && satirlar.text(QStringLiteral("STOKKODU")) == QStringLiteral("K1");
         ++i)
        KeyboardUser::key(Qt::Key_Return);
    KeyboardUser::key(Qt::Key_F9);
    EXPECT_EQ(basilan, QList<qint64>{anahtar});

    EXPECT_EQ(firstRow(QStringLiteral("SELECT F.FISNO, F.CARIKOD, H.STOKKODU, CAST(H.MIKTAR AS NUMERIC(18,2)) "
                                      "FROM STOK_FIS F JOIN STOK_FIS_HAREKET H ON H.LINEINDEX = F.INDEXNO")),
              QStringLiteral("SG1|320.01.001|K1|3.00"));
    // The account, the payment date (a closed slip's term), the stock of the
    // first line and of the next, left with Esc.
    EXPECT_EQ(user.modalTitles(), (QStringList{QStringLiteral("Cari Arama"), QStringLiteral("Ödeme Tarihi"),
                                               QStringLiteral("Stok Arama Formu"), QStringLiteral("Stok Arama Formu")}));
    EXPECT_TRUE(user.stuck().isEmpty()) << user.stuck().join(QLatin1Char(',')).toStdString();
    for (const MessageRequest& m : messages.shown)
        ADD_FAILURE() << "a message came up: " << m.baslik.toStdString() << " / " << m.mesaj.toStdString();
}
