// An account report run from the main menu by keys alone: Alt+1, the arrows
// to "Raporlar" and the address list, Enter for the criteria window, Enter
// for "Yazdır"; the output chooser shows the account the database stored.

#include "report/Report.h"
#include "support/KeyboardProgram.h"
#include "support/MessageRecorder.h"
#include "ui/report/ReportView.h"
#include "ui/report/TF_Yazdir.h"

#include <QApplication>
#include <QTest>

namespace darvo::test {
namespace {

// The fixture adds nothing to KeyboardProgram; it only gives the tests their own suite name.
class AccountReportKeys : public KeyboardProgram {};

TEST_F(AccountReportKeys, TheAddressListRunsFromTheMenuByKeysAlone)
{
    exec("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, VERGIDAIRESI, VERGINUMARASI, ISTEL) "
         "VALUES ('120.01', 'Ayşe Işık', 'Kadıköy', '1234567890', '0216 555 11 22')");
    // The trailing blank belongs to the window title, which is compared exactly below; the menu
    // entry picked later is spelled without it.
    const QString caption = QStringLiteral("Cari Adres -Tel - Fax - Vergi Dairesi / No  Listesi ");
    QString basilan;
    // This must be set before the first key, since it answers the windows those keys open. True
    // means the window was dealt with, false that it was not.
    cevap = [&](QWidget* modal, int deneme) {
        if (auto* secici = qobject_cast<report::TF_Yazdir*>(modal)) {
            // The page texts are gathered before Escape dismisses the chooser, and checked once
            // the run is over.
            if (const report::RenderedDocument* doc = secici->QRPreview1->document())
                for (int p = 0; p < doc->pageCount(); ++p)
                    basilan += doc->pageText(p) + QLatin1Char('\n');
            QTest::keyClick(modal, Qt::Key_Escape);
            return true;
        }
        // A criteria window still there after attempt 1 is not answered again, so a stuck window
        // cannot be fed keys forever.
        if (modal->windowTitle() != caption || deneme > 1)
            return false;
        // Return goes to whatever holds the focus, so the test also relies on the window opening
        // with the focus on the right button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(modal, Qt::Key_Escape);
        return true;
    };
    QTest::keyClick(F_Main, Qt::Key_1, Qt::AltModifier);
    QApplication::processEvents();
    menudenSec(QStringLiteral("Raporlar"));
    tus(Qt::Key_Right);
    menudenSec(QStringLiteral("Cari Adres -Tel - Fax - Vergi Dairesi / No  Listesi"));
    tus(Qt::Key_Return);
    bekle();

    // The comparison is exact: these two windows, in this order, and no third one.
    EXPECT_EQ(m_modallar, (QStringList{caption, QStringLiteral("Yazıcı Seçimi")}));
    EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(basilan.contains(QStringLiteral("120.01"))) << basilan.toStdString();
    EXPECT_TRUE(basilan.contains(QStringLiteral("Ayşe Işık"))) << basilan.toStdString();
    EXPECT_TRUE(basilan.contains(QStringLiteral("1234567890"))) << basilan.toStdString();
    for (const MessageRequest& m : messages.shown)
        ADD_FAILURE() << "a message came up: " << m.baslik.toStdString() << " / " << m.mesaj.toStdString();
}

} // namespace
} // namespace darvo::test
