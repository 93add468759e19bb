#pragma once
// The lookups of the invoices' tables (core/Lookups.h); the sending methods,
// which the shell and the account card offer too, have their key in
// shell/ShellLookups.h.

#include "stock/StockLookups.h"

namespace darvo {

namespace Lookup {
inline constexpr LookupKey InvoiceSpecialCodes{"InvoiceSpecialCodes"}; // FATURA_OZELKOD (OZELKOD, OZELKOD)
} // namespace Lookup

// Registers the lists of the invoices' tables; the program calls it at
// start-up from its list of areas.
void registerInvoicesLookups();

} // namespace darvo
