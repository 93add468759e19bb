/*
 * Ties a criteria dialog's print button to the window's own handler, supplies the real show,
 * template print and warning actions as replaceable callables, and checks that a chosen design
 * file exists before handing on its path.
 */
#include "ui/report/SablonluKriter.h"

#include "report/PrintSetup.h"
#include "ui/CriteriaDialog.h"
#include "ui/LayoutFilePath.h"
#include "ui/MessageBoxes.h"
#include "ui/report/TF_Dos_Yazdir.h"
#include "ui/report/TF_Yazdir.h"

#include <QFileInfo>
#include <QPushButton>

namespace darvo {

SablonluKriter::SablonluKriter(CriteriaDialog* dialog, std::function<void()> yazdir)
{
    goster = [dialog](const report::Report& r) { report::Yazdir(r, dialog); };
    sablonYazdir = [dialog](const QString& dosya, const report::Bindings& veri) {
        return report::SablonYazdir(dosya, veri, dialog);
    };
    uyar = [](const QString& metin) { uyariGoster(metin); };
    // Drops the button's connections to the dialog itself; left in place, they would run beside
    // `yazdir` on the same click.
    dialog->printButton()->disconnect(dialog);
    QObject::connect(dialog->printButton(), &QPushButton::clicked, dialog, std::move(yazdir));
}

std::optional<QString> SablonluKriter::ulasilanSablon(const QString& secilenDosya) const
{
    const QString dosya = chosenLayoutPath(secilenDosya);
    if (dosya.isEmpty() || !QFileInfo::exists(dosya)) {
        uyar(report::dizaynDosyasiYokMesaji());
        return std::nullopt;
    }
    return dosya;
}

} // namespace darvo
