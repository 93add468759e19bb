#pragma once
// The movement reports of the expense and service/income cards
// (TF_Genel_Gider_Kriter, TF_Servis_Hizmet_Kriter) on the criteria base.

#include "accounts/GiderGelir.h"
#include "ui/CriteriaDialog.h"

namespace darvo {

struct MenuCall;

// The report's window definition for `tur`.
ReportDefinition ggKriterRaporu(GGTur tur);
// Opens the window of `tur` modally, as the menu and the cards do.
void ggKriterAc(GGTur tur, const MenuCall& call);

} // namespace darvo
