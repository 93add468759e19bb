#include "accounts/forms/AccountPickers.h"

#include "accounts/forms/TF_Cari_Arama.h"
#include "accounts/forms/TF_Kalem_Ara.h"
#include "db/Connection.h"
#include "core/Pickers.h"

#include <QApplication>

namespace darvo::accounts {

void registerPickers(std::function<QSqlDatabase()> database)
{
    if (!database)
        database = [] { return Connection::main(); };
    // Each opening makes a fresh window, shows it modally and frees it; the
    // choice is in the session when it returns.
    Pickers::registerWindow(PickerKind::Cari, [database](Session&, const PickerArgs&) -> QVariant {
        TF_Cari_Arama picker(database(), QApplication::activeWindow());
        picker.exec();
        return {};
    });
    Pickers::registerWindow(PickerKind::Gider, [database](Session&, const PickerArgs&) -> QVariant {
        TF_Gider_Ara picker(database(), QApplication::activeWindow());
        picker.exec();
        return {};
    });
    Pickers::registerWindow(PickerKind::Gelir, [database](Session&, const PickerArgs&) -> QVariant {
        TF_Gelir_Ara picker(database(), QApplication::activeWindow());
        picker.exec();
        return {};
    });
}

} // namespace darvo::accounts
