#pragma once
// "İrsaliye Kriter": the criteria window of the three dispatch-note reports
// (ui/CriteriaDialog.h over dispatch/IrsaliyeRapor.h). The main menu's item
// gives the report (IrsaliyeRaporTuru 0, 1 or 2); "Yazdır" prints it.
#include "dispatch/IrsaliyeRapor.h"
#include "ui/AreaRegistry.h"
#include "ui/CriteriaDialog.h"

namespace darvo {

ReportDefinition irsaliyeKriterRaporu(dispatch::IrsaliyeRaporTuru tur);

// The menu's opening: the report of the item's number, modally.
void irsaliyeKriterAc(const MenuCall& call);

} // namespace darvo
