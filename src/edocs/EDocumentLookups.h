#pragma once
// The lookups of the e-documents' code tables (core/Lookups.h).

#include "invoices/InvoiceLookups.h"

namespace darvo {

namespace Lookup {
inline constexpr LookupKey EInvoiceTypes{"EInvoiceTypes"}; // FATURA_TIPI (FATURA_TIPI, FATURA_TIPI) by number
// FATURA_SENARYO (FATURA_SENARYO, FATURA_SENARYO) by number
inline constexpr LookupKey EInvoiceScenarios{"EInvoiceScenarios"};
// FATURA_ILAVE_FATURA_TIPI (XML_DEGER, ILAVE_FATURA_TIPI) by number
inline constexpr LookupKey SgkInvoiceTypes{"SgkInvoiceTypes"};
inline constexpr LookupKey PaymentMethods{"PaymentMethods"}; // FATURA_ODEME_SEKLI (XML_DEGER, ODEME_SEKLI) by number
} // namespace Lookup

// Registers the lists of the e-documents' tables; the program calls it at
// start-up from its list of areas.
void registerEdocsLookups();

} // namespace darvo
