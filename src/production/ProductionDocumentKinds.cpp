#include "production/ProductionDocumentKinds.h"

#include "document/BelgeTurleri.h"

namespace darvo {

void registerProductionDocumentKinds()
{
    // ---- work orders ----
    // A work order moves no stock, so no movement row names it; it is
    // opened by its INDEXNO from its list and from the recipe card.
    BelgeTurleri::ekle({.formSinifi = QStringLiteral("TF_Uretim_Emir_Fisi"),
                        .ad = QStringLiteral("Stok Üretim Emir Fişi"),
                        .kodlar = {},
                        .anahtar = {},
                        .liste = {},
                        .dokumTurleri = {}});
}

} // namespace darvo
