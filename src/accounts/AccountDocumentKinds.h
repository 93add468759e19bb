#pragma once
// The documents of this area a movement row opens (document/BelgeTurleri.h):
// the current-account slips, the expense slip and the service/income slip.

namespace darvo {

// Registers them, and first the area's print kinds (AccountPrintKinds.h) they
// name; the program calls it at start-up from its list of areas.
void registerAccountsDocumentKinds();

} // namespace darvo
