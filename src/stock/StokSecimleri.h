#pragma once
// The warehouses a user may choose or list. The plain lists (units,
// warehouses, groups, manufacturers, stock types, centres, special codes)
// are lookups (core/Lookups.h, stock/StockLookups.h).

#include "core/Choices.h"
#include "core/Session.h"

#include <QSqlDatabase>

namespace darvo::stock {

// The warehouses of STOK_DEPO a user bound to his own warehouse (USERS.Depo)
// is offered, by his rule for the others (USERS.DIGER_DEPOLAR_ISLEM): a
// choice of warehouse (Secim) is his own only unless he may work in every
// warehouse (0); a list (Liste) only when he may not see the others (2).
// A user without a warehouse of his own is offered all.
enum class DepoListesi { Secim, Liste };
Choices kullaniciDepolari(const QSqlDatabase& db, const OturumAyarlari& oturum, DepoListesi tur);

} // namespace darvo::stock
