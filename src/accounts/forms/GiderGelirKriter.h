#pragma once
// The movement reports of the expense and service/income cards
// (TF_Genel_Gider_Kriter, TF_Servis_Hizmet_Kriter) on the criteria base.

#include "accounts/GiderGelir.h"
#include "ui/CriteriaDialog.h"

namespace darvo {

// The report's window definition for `tur`, registered on the criteria
// base (the menu and the cards open it by its form class); it comes back
// with the user's last choices.
ReportDefinition ggKriterRaporu(GGTur tur);

} // namespace darvo
