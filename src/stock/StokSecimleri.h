#pragma once
// The stock side's small lookup lists as (key, name) choices, for the
// filters and grids of the stock card's pages: units, warehouses, groups,
// manufacturers, stock types and all responsibility centres. Each reads
// with the program's own statement; a failing one throws DatabaseError.

#include "core/Choices.h"
#include "core/Session.h"

#include <QSqlDatabase>

namespace darvo::stock {

Choices birimSecimleri(const QSqlDatabase& db);     // STOK_BIRIMLER
Choices depoSecimleri(const QSqlDatabase& db);      // STOK_DEPO

// The warehouses of STOK_DEPO a user bound to his own warehouse (USERS.Depo)
// is offered, by his rule for the others (USERS.DIGER_DEPOLAR_ISLEM): a
// choice of warehouse (Secim) is his own only unless he may work in every
// warehouse (0); a list (Liste) only when he may not see the others (2).
// A user without a warehouse of his own is offered all.
enum class DepoListesi { Secim, Liste };
Choices kullaniciDepolari(const QSqlDatabase& db, const OturumAyarlari& oturum, DepoListesi tur);
Choices grupSecimleri(const QSqlDatabase& db);      // STOK_STOKGRUBU
Choices ureticiSecimleri(const QSqlDatabase& db);   // STOK_URETICI_FIRMA
Choices stokTipiSecimleri(const QSqlDatabase& db);  // STOK_TIPI
Choices merkezSecimleri(const QSqlDatabase& db);    // SORUMLULUK_MERKEZI, active or not
// The codes of special code `n` (1 to 4, STOK_OZELKOD1 .. 4) as (code, code).
Choices ozelKodSecimleri(const QSqlDatabase& db, int n);

} // namespace darvo::stock
