#pragma once
// How the account card's rules speak to the user from a window (the full
// card and the quick card): warnings in a box, the group-code prompt over
// the window, the focus put where the window shows the field.

#include "accounts/CariKart.h"

#include <functional>

#include "ui/WidgetsFwd.h"

namespace darvo {

// Asks no rights: the window adds its own check where it has one.
CariKartEtkilesim cariKartEtkilesimi(QWidget* pencere, std::function<void(const QString& alan)> odakla);

} // namespace darvo
