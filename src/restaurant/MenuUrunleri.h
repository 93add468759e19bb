#pragma once
// The menu items as the bill window's menu, the item picker, the menu-item
// editor and the table screen's tabs list them.

#include "db/SqlKosulu.h"

#include <QString>

#include <optional>

namespace darvo::restaurant {

// The search of the picker and the editor: items whose code starts with
// `kodOnEki` and whose name starts with `adOnEki` (either may be empty),
// compared by the Turkish case rules ("ç" finds "Çay"); with `grup` only
// that group's items (a tab of the table screen). The condition is on
// ADISYON_STOK without an alias.
SqlKosulu menuKosulu(const QString& kodOnEki, const QString& adOnEki, std::optional<int> grup = std::nullopt);

// "SELECT STOKKODU, STOK_ADI, FIYAT, ZORUNLUMIKTAR, ASIL_STOK, GRUP FROM
// ADISYON_STOK [WHERE ...] ORDER BY STOKKODU".
QString menuSorgusu(const SqlKosulu& kosul);

} // namespace darvo::restaurant
