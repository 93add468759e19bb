#pragma once
// The documents of this area a movement row opens (document/BelgeTurleri.h):
// the stock entry and exit slips and, until they have an area of their own, the dispatch notes.

namespace darvo {

// Registers them, and first the area's print kinds (StockPrintKinds.h) they
// name; the program calls it at start-up from its list of areas.
void registerStockDocumentKinds();

} // namespace darvo
