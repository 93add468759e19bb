// What the program itself answers in the main menu: the firm choice and the
// change of user, which log in again through the data module. Everything
// else comes from the areas (Areas.cpp); the exit question and the backups
// are installed by Shutdown.h.

#include "app/Areas.h"
#include "app/MainMenu.h"
#include "app/TF_Data.h"
#include "app/TF_Main.h"
#include "shell/forms/TF_Firms.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace darvo {

namespace {

// Logs in again: the login dialog comes back and the session is loaded anew
// for whoever logs in; cancelling it ends the program. With `closeWindows`
// every open window is asked to close first, each by its own rules.
void logInAgain(TF_Main& main, bool closeWindows)
{
    if (!F_Data)
        return;
    if (closeWindows) {
        for (QMdiSubWindow* w : main.mdiArea()->subWindowList(QMdiArea::CreationOrder))
            w->close();
    }
    if (!F_Data->baglan())
        QCoreApplication::quit();
}

} // namespace

void wireMenu(TF_Main& main)
{
    registerAreas();

    // ---- firm and login ----
    // The registrations outlive any one window: they reach the main window
    // of the moment through F_Main.
    registerItem(QStringLiteral("FirmaSeimi1"), [] {
        if (!F_Main || !F_Data || !F_Data->settings())
            return;
        {
            TF_Firms window(*F_Data->settings(), F_Main);
            window.tell = [](const QString& title, const QString& text) {
                F_Main->UyariEkrani(0, title, text, QStringLiteral("Tamam"));
            };
            window.exec();
        }
        // The firm or year in the settings may have changed: log in to it.
        logInAgain(*F_Main, false);
    });
    registerItem(QStringLiteral("KullancSeimi1"), [] {
        if (F_Main)
            logInAgain(*F_Main, false);
    });
    main.setQuickAction(main.PngSpeedButton4, [&main] { logInAgain(main, true); });
}

} // namespace darvo
