// The account card's list of accounts ("4 Cari Listesi") over more accounts
// than one window by keys alone: the card from the menu, Alt+4, the grid
// shows its first window; Ctrl+End reaches the last account of all and Enter
// opens it on the card.
//
// DARVO_SHOTS_DIR=<folder> saves the main window at 1366x768 with the list.

#include "accounts/CariListesi.h"
#include "accounts/forms/CariSayfalari.h"
#include "accounts/forms/TF_Cari.h"
#include "app/TF_Main.h"

#include "support/KeyboardProgram.h"
#include "support/Shots.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

using namespace darvo;

namespace {

class AccountListKeyboard : public test::KeyboardProgram {};

TEST_F(AccountListKeyboard, ALongListShowsAWindowAndCtrlEndReachesTheLastAccount)
{
    // Two and a half windows of accounts.
    exec("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) SELECT 'L' || LPAD(N, 4, '0'), 'Liste Cari ' || N "
         "FROM (SELECT ROW_NUMBER() OVER () N FROM RDB$FIELDS A CROSS JOIN RDB$FIELDS B ROWS 457)");

    m_aranan = QStringLiteral("L0001");
    tus(Qt::Key_1, Qt::AltModifier);
    menudenSec(QStringLiteral("Cari Kart - Hesap Durum İnceleme"));
    tus(Qt::Key_Return);
    bekle();
    QMdiSubWindow* sub = F_Main->mdiArea()->activeSubWindow();
    auto* kart = sub ? dynamic_cast<TF_Cari*>(sub->widget()) : nullptr;
    ASSERT_NE(kart, nullptr) << "the card did not open";
    tus(Qt::Key_4, Qt::AltModifier);
    bekle();
    ASSERT_EQ(kart->PageControl1->currentWidget(), kart->ListeSayfasi);
    QTableView* izgara = kart->ListeSayfasi->Izgara;
    EXPECT_EQ(izgara->model()->rowCount(), CariListesi::Pencere) << "the first window only";
    EXPECT_EQ(kart->ListeSayfasi->Sayi->text(), QStringLiteral("Listelenen Cari Sayısı :457"));

    for (int i = 0; i < 40 && QApplication::focusWidget() != izgara; ++i)
        tus(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), izgara) << "Tab never reaches the grid";
    tus(Qt::Key_End, Qt::ControlModifier);
    bekle();
    const QModelIndex son = izgara->currentIndex();
    ASSERT_TRUE(son.isValid());
    EXPECT_EQ(izgara->model()->data(izgara->model()->index(son.row(), 0)).toString(), QStringLiteral("L0457"));
    test::saveShot(F_Main, QStringLiteral("app_cari_listesi_son.png"));

    tus(Qt::Key_Return);
    bekle();
    EXPECT_EQ(kart->PageControl1->currentIndex(), 1);
    EXPECT_EQ(kart->ds().value(QStringLiteral("CARIKOD")).toString(), QStringLiteral("L0457"));
    EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QStringLiteral(", ")).toStdString();
    tus(Qt::Key_Escape);
    bekle();
}

} // namespace
