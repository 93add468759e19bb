#include "production/ProductionDocumentKinds.h"

#include "document/BelgeTurleri.h"

namespace darvo {

void registerProductionDocumentKinds()
{
    // ---- the production slip ----
    // Both directions of a run: the slip is opened by the movement's
    // BELGENO, the slip's FISNO.
    BelgeTurleri::ekle({.formSinifi = QStringLiteral("TF_Uretim_Fisi"),
                        .ad = QStringLiteral("Stok Üretim Fişi"),
                        .kodlar = {{QStringLiteral("STOK_HAREKET"), 5}}});
}

} // namespace darvo
