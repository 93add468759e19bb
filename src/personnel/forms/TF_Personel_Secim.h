#pragma once
// "Personel Seçim": the employee picker, on the shared account picker design.

#include "treasury/forms/HesapAramaFormu.h"

namespace darvo {

using TF_Personel_Secim = HesapAramaPenceresi<treasury::HesapTuru::Personel>;

} // namespace darvo
