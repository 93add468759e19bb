#pragma once
// The documents of this area a movement row opens (document/BelgeTurleri.h):
// the cash slips and the bank slips, their visa and cheque and note slips.

namespace darvo {

// Registers them, and first the area's print kinds (TreasuryPrintKinds.h) they
// name; the program calls it at start-up from its list of areas.
void registerTreasuryDocumentKinds();

} // namespace darvo
