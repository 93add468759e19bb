#include "stock/forms/Register.h"

#include "stock/forms/TF_Stok.h"
#include "ui/AreaRegistry.h"

namespace darvo {

void registerStockArea(AreaRegistry& area)
{
    area.form<TF_Stok>(QStringLiteral("TF_Stok"));
}

} // namespace darvo
