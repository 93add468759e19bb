#pragma once
// The lookups of the stock area's tables (core/Lookups.h); the warehouses,
// VAT groups, manufacturers and groups, which areas below offer too, have
// their keys where those see them (shell/ShellLookups.h,
// accounts/AccountLookups.h). Also the key of the dispatch notes' special
// codes, which the stock slips offer; the dispatch area registers it.

#include "accounts/AccountLookups.h"

namespace darvo {

namespace Lookup {
inline constexpr LookupKey Units{"Units"}; // STOK_BIRIMLER (BIRIMKODU, BIRIMADI) by code
// The units of the stock bound (STOKKODU): BIRIM (none: 0), BIRIM2, BIRIM3
inline constexpr LookupKey UnitsOfStock{"UnitsOfStock"};
inline constexpr LookupKey BarcodeKinds{"BarcodeKinds"};       // STOK_BARKODU_TIPLERI (KOD, BARKODTIP) by code
inline constexpr LookupKey SpecialTaxCodes{"SpecialTaxCodes"}; // STOK_OTV_KOD_LISTESI (OTV_KODU, VERGI_ADI) by code
inline constexpr LookupKey StockUnitNames{"StockUnitNames"};   // STOK_BIRIM (INDEXNO, STOKADI) by name
inline constexpr LookupKey StockKinds{"StockKinds"};           // STOK_TIPI (INDEXNO, STOK_TIPI) by number
inline constexpr LookupKey Shelves{"Shelves"};                 // STOK_RAF (INDEXNO, ACIKLAMA) by name
inline constexpr LookupKey Warehouse{"Warehouse"};             // the warehouse whose number is bound, alone

// Registered by the dispatch notes (dispatch/DispatchLookups.cpp):
// IRSALIYE_OZELKOD (OZELKOD, OZELKOD); the waste, consumption and
// other-entry slips offer it too.
inline constexpr LookupKey DispatchSpecialCodes{"DispatchSpecialCodes"};
} // namespace Lookup

// Registers the lists of the stock area's tables; the program calls it at
// start-up from its list of areas.
void registerStockLookups();

} // namespace darvo
