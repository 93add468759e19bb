#pragma once
// The movement reports of the expense and service/income cards
// (TF_Genel_Gider_Kriter, TF_Servis_Hizmet_Kriter): a window of the
// criteria base that closing hides, so the next opening shows it again
// with its last choices.

#include "accounts/GiderGelir.h"

namespace darvo {

struct MenuCall;
class CriteriaDialog;

// Opens (or shows again) the window of `tur`; the window itself.
CriteriaDialog* ggKriterAc(GGTur tur, const MenuCall& call);

} // namespace darvo
