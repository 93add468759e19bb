#include "production/forms/Register.h"

#include "db/Connection.h"
#include "production/ProductionPicks.h"
#include "production/forms/TF_Recete_Ara.h"
#include "production/forms/TF_Uretim_Emir_Fisi.h"
#include "production/forms/TF_Uretim_Fisi.h"
#include "production/forms/TF_Uretim_Gruplari.h"
#include "production/forms/TF_Uretim_Kriter.h"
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
    // ---- production reports ----
    area.form(QStringLiteral("TF_Uretim_Kriter"), &uretimKriterAc);
    // The stock criteria's production kinds are the production area's: their
    // two menu items open them whatever opens the stock criteria's others.
    area.item(QStringLiteral("retimStokDurumRaporu1"),
              [] { uretimStokKriterAc(production::UretimStokRaporu::Uretilen); });
    area.item(QStringLiteral("retimSarfiyatveStokDurumRaporu1"),
              [] { uretimStokKriterAc(production::UretimStokRaporu::Harcanan); });

    // ---- the production slip ----
    area.form<TF_Uretim_Fisi>(QStringLiteral("TF_Uretim_Fisi"));
}

} // namespace darvo
