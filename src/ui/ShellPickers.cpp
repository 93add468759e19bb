#include "ui/ShellPickers.h"

#include "core/Pickers.h"
#include "ui/TF_Sorgu1.h"
#include "ui/TF_Tarih.h"

#include <QApplication>
#include <QDateEdit>

namespace darvo {

void registerShellPickers()
{
    Pickers::registerWindow(PickerKind::Tarih, [](Session&, const PickerArgs& args) -> QVariant {
        TF_Tarih prompt(QApplication::activeWindow());
        prompt.setWindowTitle(args.caption);
        prompt.TarihFarki = args.dayOffset;
        prompt.TarihOnDeger = args.presetDate;
        prompt.exec();
        return prompt.Tarih->date();
    });
    Pickers::registerWindow(PickerKind::Sorgu, [](Session&, const PickerArgs&) -> QVariant {
        TF_Sorgu1 question(QApplication::activeWindow());
        return question.exec() == QDialog::Accepted;
    });
}

} // namespace darvo
