#pragma once
// The documents of this area a movement row opens (document/BelgeTurleri.h):
// the restaurant bill, whose lines take their items' stock out.

namespace darvo {

// Registers them; the program calls it at start-up from its list of areas.
void registerRestaurantDocumentKinds();

} // namespace darvo
