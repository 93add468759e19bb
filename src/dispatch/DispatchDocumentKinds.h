#pragma once
// The dispatch notes as documents a movement leads to (document/BelgeTurleri.h).

namespace darvo {

// A stock movement of a note (ISLEMTURU 0) opens its note at its own line:
// the key "INDEXNO;STOKKODU;line INDEXNO" (a supplier's number is not unique
// across suppliers, the line is).
void registerDispatchDocumentKinds();

} // namespace darvo
