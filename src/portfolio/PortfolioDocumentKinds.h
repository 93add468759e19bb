#pragma once
// The documents of this area a movement row opens (document/BelgeTurleri.h):
// the account's cheque and note operations.

namespace darvo {

// Registers them, and first the area's print kinds (PortfolioPrintKinds.h) they
// name; the program calls it at start-up from its list of areas.
void registerPortfolioDocumentKinds();

} // namespace darvo
