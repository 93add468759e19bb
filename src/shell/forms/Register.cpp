#include "shell/forms/Register.h"

#include "core/Session.h"
#include "db/Connection.h"
#include "shell/Kullanicilar.h"
#include "shell/forms/OzelKodEditor.h"
#include "shell/forms/TF_Firma.h"
#include "shell/forms/TF_Kullanici_Parametreleri.h"
#include "shell/forms/TF_Kur_Baslik.h"
#include "shell/forms/TF_ParaKuru.h"
#include "shell/forms/TF_Users.h"
#include "ui/AreaRegistry.h"
#include "ui/MessageBoxes.h"
#include "ui/Printers.h"
#include "ui/report/TF_Yazdir.h"

#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrinter>

namespace darvo {

namespace {

// A form that needs the firm connection when it is made: the connection of
// the moment, which changes with a re-login or a firm change.
template <class T>
FormClass onFirmConnection()
{
    return FormClass::of<T>([](const OpenRequest&) { return static_cast<QWidget*>(new T(Connection::main())); });
}

void openUserEditor()
{
    // Only the administrator's own name, typed exactly so.
    if (!mayOpenUserEditor(Session::instance().AktifKullanici)) {
        uyariGoster(QStringLiteral("Sistem Kullanıcısından Başka Bir Kullanıcı Bu Alana Giremez!..."));
        return;
    }
    QWidget* form = openForm(onFirmConnection<TF_Users>());
    // The rights list is long and wide: the editor takes the whole frame.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form ? form->parentWidget() : nullptr))
        sub->showMaximized();
}

void setUpPrinter()
{
    FormHost* host = formHost();
    if (!host)
        return;
    {
        // The printer set-up: a printer chosen here becomes the one the
        // program prints on, as the output chooser then shows.
        QPrinter printer;
        if (!DefaultPrinterName().isEmpty())
            printer.setPrinterName(DefaultPrinterName());
        QPrintDialog setup(&printer, host->dialogParent());
        setup.setWindowTitle(QStringLiteral("Yazıcı Ayarları"));
        if (setup.exec() == QDialog::Accepted && !printer.printerName().isEmpty())
            DefaultPrinterName(printer.printerName());
    }
    // The output chooser without a report: a place to pick the printer.
    openForm(FormClass::of<report::TF_Yazdir>(
        [](const OpenRequest&) { return static_cast<QWidget*>(new report::TF_Yazdir(nullptr)); }));
}

} // namespace

void registerShellArea(AreaRegistry& area)
{
    // ---- users and rights ----
    area.form(QStringLiteral("TF_Users"), [](const MenuCall&) { openUserEditor(); });

    // ---- the user's own parameters ----
    area.form<TF_Kullanici_Parametreleri>(QStringLiteral("TF_Kullanici_Parametreleri"));

    // ---- own firm and currencies ----
    area.form<TF_Firma>(QStringLiteral("TF_Firma"));
    area.form<TF_ParaKuru>(QStringLiteral("TF_ParaKuru"));
    area.form<TF_Kur_Baslik>(QStringLiteral("TF_Kur_Baslik"));

    // ---- special-code lists: the menu gives the list number ----
    area.form<TF_Cari_OzelKod1>(QStringLiteral("TF_Cari_OzelKod1"), ozelKodPenceresi<TF_Cari_OzelKod1>());
    area.form<TF_Stok_OzelKod>(QStringLiteral("TF_Stok_OzelKod"), ozelKodPenceresi<TF_Stok_OzelKod>());
    area.form<TF_Banka_OzelKod>(QStringLiteral("TF_Banka_OzelKod"), ozelKodPenceresi<TF_Banka_OzelKod>());
    area.form<TF_Personel_OzelKod>(QStringLiteral("TF_Personel_OzelKod"), ozelKodPenceresi<TF_Personel_OzelKod>());

    // ---- printers ----
    area.item(QStringLiteral("YazcAyarlar1"), setUpPrinter);
}

} // namespace darvo
