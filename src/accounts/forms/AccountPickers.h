#pragma once
// The picker windows of the current-account area for its picker kinds
// (accounts/AccountPicks.h): the account picker and the expense and income
// item pickers. The area's registration installs them once at start-up.

#include <QSqlDatabase>

#include <functional>

namespace darvo {
class AreaRegistry;
}

namespace darvo::accounts {

// `database` gives the connection the windows search, at each opening (the
// firm connection changes with a re-login or a firm change).
void registerPickers(AreaRegistry& area, std::function<QSqlDatabase()> database = {});

} // namespace darvo::accounts
