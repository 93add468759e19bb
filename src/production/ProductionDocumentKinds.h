#pragma once
// The documents of the production area (document/BelgeTurleri.h): the
// work order.

namespace darvo {

// Registers them; the program calls it at start-up from its list of areas.
void registerProductionDocumentKinds();

} // namespace darvo
