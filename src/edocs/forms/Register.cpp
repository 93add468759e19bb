#include "edocs/forms/Register.h"

#include "edocs/TEFaturaEDM.h"
#include "edocs/forms/TF_Efatura_Arsiv_Tanimlar.h"
#include "ui/AreaRegistry.h"

#include <QDesktopServices>
#include <QMdiSubWindow>
#include <QUrl>

namespace darvo {

void registerEdocsArea(AreaRegistry& area)
{
    // Downloaded e-invoices open in the desktop's viewer.
    edocs::setBelgeAcici([](const QString& dosya) { QDesktopServices::openUrl(QUrl::fromLocalFile(dosya)); });
    // The settings take the whole frame. The menu knows them by the name
    // with the dotless ı. Their list editors, the number finder, the code
    // lists and the status history open from their callers, not the menu.
    area.form(QStringLiteral("TF_Efatura_Arsiv_Tanımlar"), [](const MenuCall& call) {
        QWidget* form = openForm(FormClass::of<TF_Efatura_Arsiv_Tanimlar>(), requestOf(call));
        if (auto* sub = qobject_cast<QMdiSubWindow*>(form ? form->parentWidget() : nullptr))
            sub->showMaximized();
    });
}

} // namespace darvo
