#include "production/ProductionDocumentKinds.h"

#include "core/RightsTables.h"
#include "document/BelgeTurleri.h"
#include "production/ProductionPrintKinds.h"

namespace darvo {

namespace {

void declareRightsTables()
{
    // The recipes, work orders and production slips.
    RightsTables::declare(QStringLiteral("a211"), {QStringLiteral("STOK_URETIM_RECETESI"), QStringLiteral("STOK_URETIM_RECETESI_STOK"),
        QStringLiteral("STOK_URETIM_RECETESI_GIDER"), QStringLiteral("STOK_URETIM_RECETESI_URUN")});
    RightsTables::declare(QStringLiteral("a212"), {QStringLiteral("STOK_URETIM_EMRI_FISI"), QStringLiteral("STOK_URETIM_EMRI_FISI_HAREKET")});
    RightsTables::declare(QStringLiteral("a213"), {QStringLiteral("STOK_URETIM_FISI"), QStringLiteral("STOK_URETIM_FISI_HAREKET")});
    RightsTables::declare(QStringLiteral("a201"), {QStringLiteral("STOK_URETIM_GRUP"), QStringLiteral("STOK_URETIM_TIPI")});
    RightsTables::declareCommon({QStringLiteral("STOK_URETIM_RECETESI_OZELKOD"), QStringLiteral("STOK_URETIM_FISI_OZELKOD")});
    RightsTables::declareLedger({QStringLiteral("STOK_URETIM_FISI_KALEM")});
}

} // namespace

void registerProductionDocumentKinds()
{
    // The tables its rights codes open in the database (core/RightsTables.h).
    declareRightsTables();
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
