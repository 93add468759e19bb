#pragma once
// The production area's picker kinds (core/Pickers.h).

#include "core/Pickers.h"

#include <QString>

namespace darvo {

// The recipe search ("Recete Ara"): the chosen recipe's RECETEKODU. Every
// new production slip line and work-order line asks it for its recipe.
struct RecipePicker : PickerKind<NoPickerArgs, QString, "Recete Ara"> {};

} // namespace darvo
