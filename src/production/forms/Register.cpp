#include "production/forms/Register.h"

#include "production/forms/TF_Uretim_Fisi.h"
#include "ui/AreaRegistry.h"

namespace darvo {

void registerProductionArea(AreaRegistry& area)
{
    // ---- the production slip ----
    area.form<TF_Uretim_Fisi>(QStringLiteral("TF_Uretim_Fisi"));
}

} // namespace darvo
