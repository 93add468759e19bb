#pragma once
// The documents of this area a movement row opens (document/BelgeTurleri.h):
// the three cheque and note operation slips. Their movements carry the
// line's key in ISLEMNO (the item's holding account's negated), and the
// lines of all three take their keys from one generator, so a movement
// leads to the slip whose line table holds |ISLEMNO|. That is how the cash
// account's code 11, posted by the transaction slip and by the bank's slip,
// and 28, posted by the bank exit slip (a positive key of its own lines)
// and the bank's slip (negated), reach the right one.

namespace darvo {

// Registers them, and first the area's print kinds (PortfolioPrintKinds.h) they
// name; the program calls it at start-up from its list of areas.
void registerPortfolioDocumentKinds();

} // namespace darvo
