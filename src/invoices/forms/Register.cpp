#include "invoices/forms/Register.h"

#include "invoices/forms/TF_Tefkifat_Tanimim.h"
#include "ui/AreaRegistry.h"

namespace darvo {

void registerInvoicesArea(AreaRegistry& area)
{
    area.form<TF_Tefkifat_Tanimim>(QStringLiteral("TF_Tefkifat_Tanimim"));
}

} // namespace darvo
