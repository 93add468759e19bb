/*
 * Installs the windows behind the account, expense item and income item pickers. Each registered
 * function asks for the connection when it is called, runs its window modally over the active one
 * and returns what secim() holds afterwards.
 */
#include "accounts/forms/AccountPickers.h"

#include "accounts/AccountPicks.h"
#include "accounts/forms/TF_Cari_Arama.h"
#include "accounts/forms/TF_Kalem_Ara.h"
#include "ui/AreaRegistry.h"
#include "db/Connection.h"

#include <QApplication>

namespace darvo::accounts {

void registerPickers(AreaRegistry& area, std::function<QSqlDatabase()> database)
{
    // The default must be set before the lambdas below copy the function. They keep their own
    // copies, since they are called after this function has returned.
    if (!database)
        database = [] { return Connection::main(); };
    // Each opening makes a fresh window, shows it modally, takes its choice
    // and frees it.
    area.picker<AccountPicker>([database](const NoPickerArgs&) {
        TF_Cari_Arama picker(database(), QApplication::activeWindow());
        picker.exec();
        return picker.secim();
    });
    area.picker<ExpenseItemPicker>([database](const NoPickerArgs&) {
        TF_Gider_Ara picker(database(), QApplication::activeWindow());
        picker.exec();
        return picker.secim();
    });
    area.picker<IncomeItemPicker>([database](const NoPickerArgs&) {
        TF_Gelir_Ara picker(database(), QApplication::activeWindow());
        picker.exec();
        return picker.secim();
    });
}

} // namespace darvo::accounts
