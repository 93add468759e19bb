#include "restaurant/forms/Register.h"

#include "restaurant/forms/TF_Adisyon_Kriter.h"
#include "ui/AreaRegistry.h"

namespace darvo {

void registerRestaurantArea(AreaRegistry& area)
{
    (void)area;

    // ---- restaurant reports ----
    // The four report items open one window; their number is the report.
    area.form<TF_Adisyon_Kriter>(QStringLiteral("TF_Adisyon_Kriter"));
}

} // namespace darvo
