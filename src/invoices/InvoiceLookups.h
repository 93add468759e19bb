#pragma once
// The lookups of the invoices' tables (core/Lookups.h); the sending methods,
// which the shell and the account card offer too, have their key in
// shell/ShellLookups.h.

#include "stock/StockLookups.h"

namespace darvo {

namespace Lookup {
inline constexpr LookupKey InvoiceSpecialCodes{"InvoiceSpecialCodes"}; // FATURA_OZELKOD (OZELKOD, OZELKOD)
// The e-invoice type and scenario a purchase invoice keeps by number
// (FATURA.E_FATURA_TIPI, E_FATURA_SENARYO): FATURA_TIPI and FATURA_SENARYO
// (INDEXNO, name).
inline constexpr LookupKey EInvoiceTypesByNumber{"EInvoiceTypesByNumber"};
inline constexpr LookupKey EInvoiceScenariosByNumber{"EInvoiceScenariosByNumber"};
} // namespace Lookup

// Registers the lists of the invoices' tables; the program calls it at
// start-up from its list of areas.
void registerInvoicesLookups();

} // namespace darvo
