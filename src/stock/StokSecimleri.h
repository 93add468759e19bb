#pragma once
// The stock side's small lookup lists as (key, name) choices, for the
// filters and grids of the stock card's pages: units, warehouses, groups,
// manufacturers, stock types and all responsibility centres. Each reads
// with the program's own statement; a failing one throws DatabaseError.

#include "core/Choices.h"

#include <QSqlDatabase>

namespace darvo::stock {

Choices birimSecimleri(const QSqlDatabase& db);     // STOK_BIRIMLER
Choices depoSecimleri(const QSqlDatabase& db);      // STOK_DEPO
Choices grupSecimleri(const QSqlDatabase& db);      // STOK_STOKGRUBU
Choices ureticiSecimleri(const QSqlDatabase& db);   // STOK_URETICI_FIRMA
Choices stokTipiSecimleri(const QSqlDatabase& db);  // STOK_TIPI
Choices merkezSecimleri(const QSqlDatabase& db);    // SORUMLULUK_MERKEZI, active or not
// The codes of special code `n` (1 to 4, STOK_OZELKOD1 .. 4) as (code, code).
Choices ozelKodSecimleri(const QSqlDatabase& db, int n);

} // namespace darvo::stock
