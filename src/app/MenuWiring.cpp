// What the program itself answers in the main menu: the firm choice, the
// change of user, the database tools' gate and the system status
// (OturumYenileme.h), the calculator, the colours, the font and the
// shortcut panel. Everything else comes from the areas (Areas.cpp); the
// exit question and the backups are installed by Shutdown.h.

#include "app/Areas.h"
#include "app/MainMenu.h"
#include "app/OturumYenileme.h"
#include "app/TF_Data.h"
#include "app/ShortcutPanel.h"
#include "app/TF_Main.h"
#include "core/DataFolder.h"
#include "core/Settings.h"
#include "db/Connection.h"
#include "edocs/OtomatikGonderim.h"
#include "ui/HesapMakinesi.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QFontDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>

namespace darvo {

namespace {

// The workstation's settings of the moment, for the colour and font choices.
void withSettings(const std::function<void(Settings&)>& write)
{
    if (F_Data && F_Data->settings())
        write(*F_Data->settings());
}

// "Aktif Renk Seçimi" and "Form Renk Seçimi": the colour dialog on the
// colour in force; a confirmed colour is kept for this run and the next.
void chooseColour(QColor TF_Main::*colour, void (Settings::*store)(int))
{
    if (!F_Main)
        return;
    const QColor chosen = QColorDialog::getColor(F_Main->*colour, F_Main);
    if (!chosen.isValid())
        return;
    F_Main->*colour = chosen;
    withSettings([&](Settings& s) { (s.*store)(TF_Main::toTColor(chosen)); });
}

} // namespace

void wireMenu(TF_Main& main)
{
    registerAreas();

    // The automatic e-invoice sending: its log goes to the background
    // memo, the count to status panel 6. The window's events are let
    // through after the count and after each invoice; the integrator's
    // waits themselves hold back the user's input.
    main.setFaturaGonderPass([&main] {
        const QSqlDatabase db = Connection::main();
        if (!db.isOpen())
            return;
        edocs::OtomatikGonderim gonderim(db, DataFolder::defaultRoot());
        gonderim.gunluk = [&main](const QString& satir) { main.Memo_EFaturaBilgi->appendPlainText(satir); };
        gonderim.panel = [&main](const QString& metin) { main.setStatusText(TF_Main::PanelEFatura, metin); };
        gonderim.olaylariIsle = [] { QCoreApplication::processEvents(); };
        gonderim.gecis();
    });

    // ---- firm, login and the database tools (OturumYenileme.h) ----
    // The registrations outlive any one window: they reach the main window
    // and the data module of the moment through F_Main and F_Data.
    const auto withSession = [](void (*action)(TF_Main&, TF_Data&)) {
        return [action] {
            if (F_Main && F_Data)
                action(*F_Main, *F_Data);
        };
    };
    registerItem(QStringLiteral("FirmaSeimi1"), withSession(firmaSecimi));
    registerItem(QStringLiteral("KullancSeimi1"), [] {
        if (F_Main && F_Data)
            kullaniciDegistir(*F_Main, *F_Data, false);
    });
    main.setQuickAction(main.PngSpeedButton4, [] {
        if (F_Main && F_Data)
            kullaniciDegistir(*F_Main, *F_Data, true);
    });
    registerItem(QStringLiteral("s006"), withSession(veritabaniAraclari));
    registerItem(QStringLiteral("s009"), withSession(sistemDurumu));

    // ---- the main window's tools ----
    registerItem(QStringLiteral("s002"), [] { hesapMakinesi(QStringLiteral("Hesap Makinasi"), Decimal(), F_Main); });
    // The focused control takes the colour from its next focus change; the
    // forms opened afterwards take the form colour and the font.
    registerItem(QStringLiteral("AktifRenkSeimi1"), [] { chooseColour(&TF_Main::Aktifcolor, &Settings::setAktifRenk); });
    registerItem(QStringLiteral("FormRenhSeimi1"), [] { chooseColour(&TF_Main::FormColor, &Settings::setFormRenk); });
    registerItem(QStringLiteral("FontSeimi1"), [] {
        if (!F_Main)
            return;
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, F_Main->ScreenFont, F_Main);
        if (!ok)
            return;
        // Written for the record only: the next run starts with the design font.
        F_Main->ScreenFont = font;
        withSettings([&](Settings& s) { s.setEkranFont(font.family()); });
    });
    // The panel belongs to the main window of the moment, made when first asked for.
    registerItem(QStringLiteral("Ksayoltular1"), [] {
        if (!F_Main)
            return;
        auto* panel = F_Main->findChild<ShortcutPanel*>(QStringLiteral("Panel3"));
        if (!panel)
            panel = new ShortcutPanel(F_Main);
        panel->showPanel();
    });
}

} // namespace darvo
