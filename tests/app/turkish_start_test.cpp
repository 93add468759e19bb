// What a new user sees first and the language of the toolkit: the wait form
// on a first start before the slow laying out of the data folder, and Qt's
// own words, names of months and dates in Turkish while the program's fixed
// number and date formats stay as they are.

#include "app/StartUp.h"
#include "app/TF_Data.h"
#include "app/TF_Main.h"
#include "core/DataFolder.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "db/Formats.h"
#include "report/ValueFormat.h"
#include "shell/forms/TF_Kurulum_Tipi.h"
#include "shell/forms/TPasswordDlg.h"
#include "support/FreshMachine.h"
#include "ui/TF_Uyari.h"
#include "ui/TarihKutusu.h"
#include "ui/report/TF_Onizleme.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace darvo;

namespace {

// The first start lays out the data folder while the wait form is up: the
// user sees it before the first question, not an empty screen.
TEST(FirstStart, TheWaitFormIsUpBeforeTheFirstQuestion)
{
    QTemporaryDir config, data;
    QStringList seen;
    const int rc = test::runOnFreshMachine(config.path(), data.path(), [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* wait = qobject_cast<TF_Uyari*>(w);
            if (wait && wait->isVisible() && !seen.contains(QStringLiteral("bekleyiniz")))
                seen << (wait->Label1->text().contains(QStringLiteral("ilk kez")) ? QStringLiteral("bekleyiniz")
                                                                                   : wait->Label1->text());
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* question = qobject_cast<TF_Kurulum_Tipi*>(modal)) {
            seen << QStringLiteral("Kurulum Tipi");
            question->AnaMakina->click();
        } else if (auto* login = qobject_cast<TPasswordDlg*>(modal)) {
            seen << QStringLiteral("Kullanıcı Girişi");
            login->CancelBtn->click();
        }
    });

    EXPECT_EQ(rc, 0);
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.first().toStdString(), "bekleyiniz") << seen.join(u',').toStdString();
    EXPECT_TRUE(seen.contains(QStringLiteral("Kurulum Tipi")));
    const QString year = QString::number(QDate::currentDate().year());
    EXPECT_TRUE(QFile::exists(DataFolder(data.path()).firmPath(year, TF_Data::firstFirmFile())));
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<TF_Uyari*>(w) && w->isVisible()) << "the wait form is gone";
}

// The toolkit's own texts are Turkish: a date box's calendar, a date box
// without the program's format, the standard buttons and the preview's
// export list; the program's own dates and amounts keep their formats.
TEST(TurkishLanguage, DateBoxesAndTheToolkitSpeakTurkishAndFixedFormatsStay)
{
    useTurkishLanguage();
    QWidget host;
    QDateEdit* filtre = tarihKutusu(QDate(2026, 1, 1), &host);
    EXPECT_EQ(filtre->text(), QStringLiteral("01/01/2026"));
    auto* ay = filtre->calendarWidget()->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(ay, nullptr);
    EXPECT_EQ(ay->text(), QStringLiteral("Ocak"));

    QDateEdit serbest(QDate(2026, 1, 1), &host);
    EXPECT_FALSE(serbest.text().contains(QStringLiteral("Jan"))) << serbest.text().toStdString();
    EXPECT_TRUE(serbest.text().contains(QStringLiteral("2026")));

    QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("İptal"));

    report::TF_Onizleme preview(std::make_shared<const report::RenderedDocument>());
    QStringList exports;
    for (QMenu* m : preview.findChildren<QMenu*>())
        for (QAction* a : m->actions())
            exports << a->text();
    EXPECT_TRUE(exports.contains(QStringLiteral("Virgülle Ayrılmış (CSV)"))) << exports.join(u',').toStdString();

    EXPECT_EQ(formatDate(QDate(2026, 1, 1)), QStringLiteral("01/01/2026"));
    EXPECT_EQ(report::formatNumber(Decimal::parse(QStringLiteral("1234.5")).value(), QStringLiteral(",0.00")),
              QStringLiteral("1,234.50"));
}

} // namespace
