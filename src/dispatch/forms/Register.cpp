#include "dispatch/forms/Register.h"

#include "dispatch/forms/IrsaliyeFormu.h"
#include "dispatch/forms/RegisterPrint.h"
#include "dispatch/forms/TF_Sipari_Kriter_2.h"
#include "dispatch/forms/TF_Siparis_Kriter.h"
#include "ui/AreaRegistry.h"

namespace darvo {

void registerDispatchArea(AreaRegistry& area)
{
    // ---- the notes; the menu items "Satış İrsaliyesi" (a042) and "Alış
    // İrsaliyesi" (a041) open them for a new note, taking the whole frame:
    // their lines are wide ----
    area.form(QStringLiteral("TF_Irsaliye_Satis"), fullFrameOpener<TF_Irsaliye_Satis>());
    area.form(QStringLiteral("TF_Irsaliye_Alis"), fullFrameOpener<TF_Irsaliye_Alis>());
    registerDispatchPrint(area);
    registerDispatchInvoicing(area);
    registerOrders(area);
    registerOrderTransfers(area);
    registerOrderLists(area);
    // ---- the order reports: the order lists (SiparisRaporTuru 1 to 3) and
    // the stock order status (SiparisDurumRaporTuru 1 to 4) ----
    area.form(QStringLiteral("TF_Siparis_Kriter"), &siparisKriterAc);
    area.form(QStringLiteral("TF_Sipari_Kriter_2"), &siparisKriter2Ac);
}

} // namespace darvo
