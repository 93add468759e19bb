#include "production/ProductionDocumentKinds.h"

#include "document/BelgeTurleri.h"
#include "production/ProductionPrintKinds.h"

namespace darvo {

void registerProductionDocumentKinds()
{
    // The slip's, the work order's and the recipe's print kinds (15, 20, 18),
    // with or without the windows.
    production::registerProductionPrintKinds();
    // ---- work orders ----
    // A work order moves no stock, so no movement row names it; it is
    // opened by its INDEXNO from its list and from the recipe card.
    BelgeTurleri::ekle({.formSinifi = QStringLiteral("TF_Uretim_Emir_Fisi"),
                        .ad = QStringLiteral("Stok Üretim Emir Fişi"),
                        .kodlar = {},
                        .anahtar = {},
                        .liste = {},
                        .dokumTurleri = {}});

    // ---- the production slip ----
    // Both directions of a run: the slip is opened by the movement's
    // BELGENO, the slip's FISNO.
    BelgeTurleri::ekle({.formSinifi = QStringLiteral("TF_Uretim_Fisi"),
                        .ad = QStringLiteral("Stok Üretim Fişi"),
                        .kodlar = {{QStringLiteral("STOK_HAREKET"), 5}}});
}

} // namespace darvo
