#include "production/forms/Register.h"

#include "db/Connection.h"
#include "production/ProductionPicks.h"
#include "production/forms/TF_Recete_Ara.h"
#include "production/forms/TF_Uretim_Emir_Fisi.h"
#include "production/forms/TF_Uretim_Gruplari.h"
#include "production/forms/TF_Uretim_Recete_Karti.h"
#include "ui/AreaRegistry.h"

#include <QApplication>

namespace darvo {

void registerProductionArea(AreaRegistry& area)
{
    // ---- the recipe card ----
    area.form<TF_Uretim_Recete_Karti>(QStringLiteral("TF_Uretim_Recete_Karti"));
    // ---- picker, groups, types and work orders ----
    // Each opening of the picker makes a fresh window, shows it modally,
    // takes its choice and frees it.
    area.picker<RecipePicker>([](const NoPickerArgs&) -> std::optional<QString> {
        TF_Recete_Ara picker(Connection::main(), QApplication::activeWindow());
        picker.exec();
        return picker.secim();
    });
    area.form<TF_Uretim_Gruplari>(QStringLiteral("TF_Uretim_Gruplari"));
    area.form<TF_Uretim_Tipi>(QStringLiteral("TF_Uretim_Tipi"));
    area.form<TF_Uretim_Emir_Fisi>(QStringLiteral("TF_Uretim_Emir_Fisi"));
}

} // namespace darvo
