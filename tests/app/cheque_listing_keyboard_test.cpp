// The cheque and note listing used by keys alone: the menu's "Çek / Senet
// Litesi  ve Raporlar", Ctrl+Tab to the received cheques, Down to the second
// one, Enter for its detail window, F12 to close. The detail window that
// comes up must show the item the cursor stood on, as stored.

#include "app/TF_Main.h"
#include "portfolio/forms/PortfoyAyrintiFormu.h"
#include "portfolio/forms/TF_Cek_Senet_Listeleme.h"

#include "support/KeyboardProgram.h"
#include "support/Shots.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace darvo;
using darvo::test::saveShot;

// Walks the cheque listing in the running main window by key events, against rows the test itself
// inserts. The detail window is modal, so it is dealt with in the `cevap` callback, which has to
// be set before the Enter that opens it. The callback leaves what it read in a local string, and
// the checks compare that with the number the database holds.
class ChequeListingKeyboardTest : public test::KeyboardProgram {
protected:
    // Null stands for both no active window and an active window of another kind, so the same call
    // proves the listing open and, later, gone.
    static TF_Cek_Senet_Listeleme* liste()
    {
        QMdiSubWindow* sub = F_Main->mdiArea()->activeSubWindow();
        return sub ? dynamic_cast<TF_Cek_Senet_Listeleme*>(sub->widget()) : nullptr;
    }
};

TEST_F(ChequeListingKeyboardTest, TheSecondReceivedChequeOpensItsDetailWindowByKeys)
{
    exec("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, ADISOYADI, HANGIADRES) VALUES ('120.01.001', 'Kuzey Toptan', "
         "'Kuzey Toptan', 1)");
    exec("INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKDURUMU, CEKNO, TUTAR, VADE, ALINANKISI, ACIKLAMA) "
         "VALUES (0, 0, 'A-100', 1200, DATEADD(10 DAY TO CURRENT_DATE), '120.01.001', 'ilk')");
    exec("INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKDURUMU, CEKNO, TUTAR, VADE, ALINANKISI, ACIKLAMA) "
         "VALUES (0, 0, 'A-200', 800, DATEADD(20 DAY TO CURRENT_DATE), '120.01.001', 'ikinci')");
    // Both cheques go in with PORTFOYNO 0, so the number to expect is read back by CEKNO instead
    // of being assumed.
    const qint64 ikinci = one(QStringLiteral("SELECT PORTFOYNO FROM CEKLER_ALINAN WHERE CEKNO = 'A-200'")).toLongLong();

    QString acilan;
    cevap = [&](QWidget* modal, int) {
        auto* ayrinti = dynamic_cast<PortfoyAyrintiFormu*>(modal);
        if (!ayrinti)
            return false;
        // Read before `reject()` ends the dialog; for a stored number 7 this gives "7|A-200".
        acilan = ayrinti->kayit().text(QStringLiteral("PORTFOYNO")) + QLatin1Char('|') +
                 ayrinti->kayit().text(QStringLiteral("CEKNO"));
        saveShot(modal, QStringLiteral("app_cek_ayrinti.png"));
        ayrinti->reject();
        return true;
    };

    tus(Qt::Key_7, Qt::AltModifier);
    menudenSec(QStringLiteral("Çek / Senet Litesi  ve Raporlar"));
    tus(Qt::Key_Return);
    QApplication::processEvents();
    auto* w = liste();
    ASSERT_NE(w, nullptr) << "the listing did not open";
    EXPECT_TRUE(F_Main->mdiArea()->activeSubWindow()->isMaximized());
    ASSERT_EQ(w->Sayfalar->currentIndex(), 0) << "the firm's cheques first";
    EXPECT_EQ(QApplication::focusWidget(), w->etkinSayfa()->Izgara) << "the cursor waits in the list";

    tus(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(w->Sayfalar->currentIndex(), 1);
    // Fetched after the tab change, since `etkinSayfa()` goes by the page now showing.
    QTableView* g = w->etkinSayfa()->Izgara;
    ASSERT_EQ(QApplication::focusWidget(), g);
    ASSERT_EQ(g->model()->rowCount(), 2);
    tus(Qt::Key_Down);
    saveShot(F_Main, QStringLiteral("app_cek_senet_listesi.png"));
    tus(Qt::Key_Return);
    bekle();
    EXPECT_EQ(acilan, QStringLiteral("%1|A-200").arg(ikinci)) << m_modallar.join(QLatin1Char(',')).toStdString();
    // A second opening would overwrite `acilan` with the same text, so only the count reveals it.
    EXPECT_EQ(m_modallar.count(QStringLiteral("Çekler Ayrıntı")), 1) << m_modallar.join(QLatin1Char(',')).toStdString();

    tus(Qt::Key_F12);
    bekle();
    // Looked up afresh, as `w` may point to a destroyed window by now.
    EXPECT_EQ(liste(), nullptr) << "F12 closes the listing";
}
