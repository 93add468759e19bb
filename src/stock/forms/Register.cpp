#include "stock/forms/Register.h"

#include "stock/forms/StokListeEditoru.h"
#include "stock/forms/TF_Depo.h"
#include "stock/forms/TF_Kdv_Gruplar.h"
#include "ui/AreaRegistry.h"

namespace darvo {

void registerStockArea(AreaRegistry& area)
{
    // ---- definition lists ----
    area.form<TF_Stok_Gruplari>(QStringLiteral("TF_Stok_Gruplari"));
    area.form<TF_Uretici_Firma>(QStringLiteral("TF_Uretici_Firma"));
    area.form<TF_Depo>(QStringLiteral("TF_Depo"));
    area.form<TF_Kdv_Gruplar>(QStringLiteral("TF_Kdv_Gruplar"));
    area.form<TF_Stok_Raf>(QStringLiteral("TF_Stok_Raf"));
    area.form<TF_Stok_Birimleri>(QStringLiteral("TF_Stok_Birimleri"));
}

} // namespace darvo
