#include "dispatch/forms/Register.h"

#include "dispatch/forms/SiparisFormu.h"
#include "ui/AreaRegistry.h"

namespace darvo {

void registerOrders(AreaRegistry& area)
{
    // The menu items "Alış Sipariş" (a231) and "Satış Sipariş && Teklif"
    // (a232) open them for a new order, taking the whole frame: their lines
    // are wide.
    area.form(QStringLiteral("TF_Siparis_Satis"), fullFrameOpener<TF_Siparis_Satis>());
    area.form(QStringLiteral("TF_Siparis_Alis"), fullFrameOpener<TF_Siparis_Alis>());
}

} // namespace darvo
