#pragma once
// The cheque and note criteria windows (ui/CriteriaDialog.h):
//   "Çek Senek Kriter" (TF_Cek_Senet_Kriter): one of the four item reports,
//     chosen by the menu item's number (RaporTipi 0 issued cheques,
//     1 received cheques, 2 issued notes, 3 received notes);
//   "Banka Çek  Senet Kriter" (TF_Banka_Cek_Senet_Kriter): the bank cheque
//     and note slips of the criteria with their lines.

#include "portfolio/CekSenetBaskilari.h"
#include "ui/CriteriaDialog.h"

namespace darvo {

class AreaRegistry;

ReportDefinition cekSenetKriterRaporu(portfolio::CekSenetRaporu rapor);
ReportDefinition bankaCekSenetKriterRaporu();

// Registers both windows; the item reports' window takes its report from
// the menu item's number.
void registerCekSenetRaporlari(AreaRegistry& area);

} // namespace darvo
