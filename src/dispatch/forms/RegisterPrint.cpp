#include "dispatch/forms/RegisterPrint.h"

#include "dispatch/IrsaliyeDokum.h"
#include "dispatch/forms/TF_Irsaliye_Dokum.h"
#include "dispatch/forms/TF_Irsaliye_Kriter.h"
#include "ui/AreaRegistry.h"

namespace darvo {

void registerDispatchPrint(AreaRegistry& area)
{
    // Design kind 2 with its default designs.
    dispatch::registerDispatchPrintKinds();
    // The layout's grids are wide: the designer takes the whole frame.
    area.form(QStringLiteral("TF_Irsaliye_Dokum"), fullFrameOpener<TF_Irsaliye_Dokum>());
    // "İrsaliye Listesi", "İrsaliye Detaylı Liste", "Cari İrsaliye Durum".
    area.form(QStringLiteral("TF_Irsaliye_Kriter"), &irsaliyeKriterAc);
    // The finders are opened by the notes' F10 (TF_Irsaliye_Satis_Liste::sec,
    // TF_Irsaliye_Alis_Liste::sec).
}

} // namespace darvo
