#pragma once
// The documents of this area a movement row opens (document/BelgeTurleri.h):
// the production slip, whose runs move raw materials out and products in
// (STOK_HAREKET ISLEMTURU 5).

namespace darvo {

// Registers them; the program calls it at start-up from its list of areas.
void registerProductionDocumentKinds();

} // namespace darvo
