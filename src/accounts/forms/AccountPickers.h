#pragma once
// The picker windows of the current-account subsystem, registered with the
// data module's picker operations (Pickers.h): the account picker for
// Pickers::Carget, the expense and income item pickers for
// Pickers::Giderget and Pickers::Gelirget. Called once at start-up.

#include <QSqlDatabase>

#include <functional>

namespace darvo::accounts {

// `database` gives the connection the windows search, at each opening (the
// firm connection changes with a re-login or a firm change).
void registerPickers(std::function<QSqlDatabase()> database = {});

} // namespace darvo::accounts
