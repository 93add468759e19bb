// Which form or action answers which main-menu item: one plain list, run
// once at start-up. An item whose form is not listed here stays disabled.
//
// A business form:      registerForm("TF_X", formOpener<TF_X>([](const MenuCall& c) { ...open params... }));
// A modal dialog:       registerForm("TF_X", dialogOpener<TF_X>([](const MenuCall& c, TF_X& d) { ... }));
// An action of its own: registerItem("s005", [] { ... });

#include "accounts/forms/TF_Cari.h"
#include "accounts/forms/TF_Genel_Gider.h"
#include "accounts/forms/TF_Genel_Giderler_Tanim.h"
#include "accounts/forms/TF_Il_Ilce.h"
#include "accounts/forms/TF_SHG_Fisi.h"
#include "accounts/forms/TF_Servis_Hizmet_Gelir.h"
#include "app/MainMenu.h"
#include "app/TF_Data.h"
#include "app/TF_Main.h"
#include "db/Connection.h"
#include "core/Session.h"
#include "ui/MessageBoxes.h"
#include "shell/forms/OzelKodEditor.h"
#include "ui/Printers.h"
#include "shell/forms/TF_Firma.h"
#include "shell/forms/TF_Firms.h"
#include "shell/forms/TF_Kur_Baslik.h"
#include "shell/forms/TF_ParaKuru.h"
#include "shell/forms/TF_Users.h"
#include "ui/report/FisParametreDialogs.h"
#include "ui/report/TF_Yazdir.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>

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

// A form that needs the firm connection when it is made.
template <class T>
TF_Main::FormClass onFirmConnection()
{
    return {[] { return static_cast<QWidget*>(new T(Connection::main())); },
            [](const QWidget* w) { return dynamic_cast<const T*>(w) != nullptr; }};
}

// A business form made on the firm connection, opened as the menu says.
template <class T>
void registerOnFirmConnection(const char* formClass)
{
    registerForm(QString::fromLatin1(formClass), formOpener<T>({}, onFirmConnection<T>()));
}

} // namespace

void wireMenu(TF_Main& main)
{
    // ---- users and rights ----
    registerForm(QStringLiteral("TF_Users"), [](const MenuCall&) {
        // Only the administrator's own name, typed exactly so.
        if (!mayOpenUserEditor(Session::instance().AktifKullanici)) {
            uyariGoster(QStringLiteral("Sistem Kullanıcısından Başka Bir Kullanıcı Bu Alana Giremez!..."));
            return;
        }
        QWidget* form = F_Main->OpenForm(nullptr, onFirmConnection<TF_Users>());
        // The rights list is long and wide: the editor takes the whole frame.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(form ? form->parentWidget() : nullptr))
            sub->showMaximized();
    });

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

    // ---- printers ----
    registerItem(QStringLiteral("YazcAyarlar1"), [] {
        if (!F_Main)
            return;
        {
            // The printer set-up: a printer chosen here becomes the one the
            // program prints on, as the output chooser then shows.
            QPrinter printer;
            if (!DefaultPrinterName().isEmpty())
                printer.setPrinterName(DefaultPrinterName());
            QPrintDialog setup(&printer, F_Main);
            setup.setWindowTitle(QStringLiteral("Yazıcı Ayarları"));
            if (setup.exec() == QDialog::Accepted && !printer.printerName().isEmpty())
                DefaultPrinterName(printer.printerName());
        }
        // The output chooser without a report: a place to pick the printer.
        const TF_Main::FormClass chooser{
            [] { return static_cast<QWidget*>(new report::TF_Yazdir(nullptr)); },
            [](const QWidget* w) { return dynamic_cast<const report::TF_Yazdir*>(w) != nullptr; }};
        F_Main->OpenForm(nullptr, chooser);
    });

    // ---- slip print layouts ----
    using namespace report;
    registerOnFirmConnection<TF_Cari_Fis_Parametre>("TF_Cari_Fis_Parametre");
    registerOnFirmConnection<TF_Stok_Fisi_Dokum_Parameter>("TF_Stok_Fisi_Dokum_Parameter");
    registerOnFirmConnection<TF_Kasa_Fisi_Parametre>("TF_Kasa_Fisi_Parametre");
    registerOnFirmConnection<TF_CekSenet_Parametre>("TF_CekSenet_Parametre");
    registerOnFirmConnection<TF_Banka_Fis_Parametre>("TF_Banka_Fis_Parametre");
    registerOnFirmConnection<TF_Personel_Fis_Paremetre>("TF_Personel_Fis_Paremetre");

    // ---- own firm and currencies ----
    registerForm(QStringLiteral("TF_Firma"), formOpener<TF_Firma>());
    registerForm(QStringLiteral("TF_ParaKuru"), formOpener<TF_ParaKuru>());
    registerForm(QStringLiteral("TF_Kur_Baslik"), formOpener<TF_Kur_Baslik>());

    // ---- special-code lists: the menu gives the list number ----
    registerForm(QStringLiteral("TF_Cari_OzelKod1"), formOpener<TF_Cari_OzelKod1>([](const MenuCall& c) {
                     CariOzelKodListeNo = c.number.value_or(0);
                 }));
    registerForm(QStringLiteral("TF_Stok_OzelKod"), formOpener<TF_Stok_OzelKod>([](const MenuCall& c) {
                     StokOzelKodListeNo = c.number.value_or(0);
                 }));
    registerForm(QStringLiteral("TF_Banka_OzelKod"), formOpener<TF_Banka_OzelKod>([](const MenuCall& c) {
                     BankaOzelKodListeNo = c.number.value_or(0);
                 }));
    registerForm(QStringLiteral("TF_Personel_OzelKod"), formOpener<TF_Personel_OzelKod>([](const MenuCall& c) {
                     PersonelOzelKodListeNo = c.number.value_or(0);
                 }));

    // ---- current accounts ----
    registerForm(QStringLiteral("TF_Cari"), formOpener<TF_Cari>([](const MenuCall& c) {
                     if (c.flag == QLatin1String("YeniKartAc"))
                         TF_Cari::YeniKartAc = true;
                 }));
    registerForm(QStringLiteral("TF_Il_Ilce"), formOpener<TF_Il_Ilce>());

    // ---- expenses and service income ----
    registerForm(QStringLiteral("TF_Genel_Giderler_Tanim"), formOpener<TF_Genel_Giderler_Tanim>([](const MenuCall& c) {
                     if (c.flag == QLatin1String("YeniKartAc"))
                         TF_Genel_Giderler_Tanim::YeniKartAc = true;
                 }));
    registerForm(QStringLiteral("TF_Servis_Hizmet_Gelir"), formOpener<TF_Servis_Hizmet_Gelir>([](const MenuCall& c) {
                     if (c.flag == QLatin1String("YeniKartAc"))
                         TF_Servis_Hizmet_Gelir::YeniKartAc = true;
                 }));
    registerForm(QStringLiteral("TF_Genel_Gider"), formOpener<TF_Genel_Gider>([](const MenuCall& c) {
                     if (c.flag == QLatin1String("YeniFisAc"))
                         TF_Genel_Gider::YeniFisAc = true;
                 }));
    registerForm(QStringLiteral("TF_SHG_Fisi"), formOpener<TF_SHG_Fisi>([](const MenuCall& c) {
                     if (c.flag == QLatin1String("YeniFisAc"))
                         TF_SHG_Fisi::YeniFisAc = true;
                 }));
}

} // namespace darvo
