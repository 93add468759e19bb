#pragma once
// The documents of this area a movement row opens (document/BelgeTurleri.h):
// the sales and purchase invoices.

namespace darvo {

// Registers them, and first the area's print kinds (InvoicePrintKinds.h) they
// name, and the count of e-invoices waiting that the login warns of; the
// program calls it at start-up from its list of areas.
void registerInvoicesDocumentKinds();

} // namespace darvo
