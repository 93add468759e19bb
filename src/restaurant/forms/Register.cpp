#include "restaurant/forms/Register.h"

#include "restaurant/forms/TF_Adisyon_Parametre.h"
#include "restaurant/forms/TF_Adisyon_Stok.h"
#include "restaurant/forms/TF_Adisyon_Stok_Grup.h"
#include "ui/AreaRegistry.h"

namespace darvo {

void registerRestaurantArea(AreaRegistry& area)
{
    // ---- menu items, groups and parameters ----
    area.form<TF_Adisyon_Stok>(QStringLiteral("TF_Adisyon_Stok"));
    area.form<TF_Adisyon_Stok_Grup>(QStringLiteral("TF_Adisyon_Stok_Grup"));
    area.form<TF_Adisyon_Parametre>(QStringLiteral("TF_Adisyon_Parametre"));
}

} // namespace darvo
