#include "stock/forms/Register.h"

#include "stock/forms/StockDialogs.h"
#include "ui/AreaRegistry.h"

namespace darvo {

void registerStockArea(AreaRegistry& area)
{
    // ---- dialogs: opening balance, bulk price change, quick definition ----
    stock::registerDialogs(area);
}

} // namespace darvo
