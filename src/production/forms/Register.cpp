#include "production/forms/Register.h"

#include "production/forms/TF_Uretim_Recete_Karti.h"
#include "ui/AreaRegistry.h"

namespace darvo {

void registerProductionArea(AreaRegistry& area)
{
    // ---- the recipe card ----
    area.form<TF_Uretim_Recete_Karti>(QStringLiteral("TF_Uretim_Recete_Karti"));
}

} // namespace darvo
