#pragma once
// The documents of the production area (document/BelgeTurleri.h): the
// work order, and the production slip, whose runs move raw materials out
// and products in (STOK_HAREKET ISLEMTURU 5).

namespace darvo {

// Registers them; the program calls it at start-up from its list of areas.
void registerProductionDocumentKinds();

} // namespace darvo
