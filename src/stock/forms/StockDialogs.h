#pragma once
// The windows of the stock dialogs' picker kinds (stock/StockDialogPicks.h):
// the opening balance, the bulk price change and the quick stock
// definition. The area's registration installs them once at start-up.

#include <QSqlDatabase>

#include <functional>

namespace darvo {
class AreaRegistry;
}

namespace darvo::stock {

// `database` gives the connection the windows work on, at each opening.
void registerDialogs(AreaRegistry& area, std::function<QSqlDatabase()> database = {});

} // namespace darvo::stock
