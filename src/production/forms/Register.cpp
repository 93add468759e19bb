#include "production/forms/Register.h"

#include "production/ProductionPrintKinds.h"
#include "production/forms/TF_Uretim_Kriter.h"
#include "ui/AreaRegistry.h"

namespace darvo {

void registerProductionArea(AreaRegistry& area)
{
    // ---- production reports ----
    area.form(QStringLiteral("TF_Uretim_Kriter"), &uretimKriterAc);
    // The slip's, the work order's and the recipe's print kinds (15, 20, 18).
    production::registerProductionPrintKinds();
    // The stock criteria's production kinds are the production area's: their
    // two menu items open them whatever opens the stock criteria's others.
    area.item(QStringLiteral("retimStokDurumRaporu1"),
              [] { uretimStokKriterAc(production::UretimStokRaporu::Uretilen); });
    area.item(QStringLiteral("retimSarfiyatveStokDurumRaporu1"),
              [] { uretimStokKriterAc(production::UretimStokRaporu::Harcanan); });
}

} // namespace darvo
