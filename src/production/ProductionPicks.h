#pragma once
// The production area's picker kinds (core/Pickers.h).

#include "core/Pickers.h"

#include <QString>

namespace darvo {

// The recipe search ("Recete Ara"): the chosen recipe's RECETEKODU. Every
// new production slip line and work-order line asks it for its recipe.
struct RecipePicker : PickerKind<NoPickerArgs, QString, "Recete Ara"> {};

} // namespace darvo

namespace darvo {

// The production slip's print-out (print kind 15) for the slip keyed by
// the argument: true when it was printed. Registered by the area's reports;
// F9 on the slip does nothing while none is.
struct ProductionSlipPrint : PickerKind<qint64, bool, "Üretim Fişi Dökümü"> {};

} // namespace darvo
