#include "dispatch/forms/Register.h"

#include "dispatch/forms/IrsaliyeFormu.h"
#include "dispatch/forms/RegisterPrint.h"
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
}

} // namespace darvo
