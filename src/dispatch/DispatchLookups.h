#pragma once
// The lookups of the dispatch notes' and orders' tables (core/Lookups.h);
// the dispatch notes' special codes, which the stock slips offer too, have
// their key in stock/StockLookups.h.

#include "invoices/InvoiceLookups.h"

namespace darvo {

namespace Lookup {
inline constexpr LookupKey OrderSpecialCodes{"OrderSpecialCodes"}; // SIPARIS_OZELKOD (OZELKOD, OZELKOD)
} // namespace Lookup

// Registers the lists of the dispatch notes' and orders' tables; the
// program calls it at start-up from its list of areas.
void registerDispatchLookups();

} // namespace darvo
