#pragma once
// The business areas that make up the program, and the main window as the
// host their forms open in.

#include "ui/AreaRegistry.h"

#include <initializer_list>

namespace darvo {

// Installs the main window of the moment (F_Main) as the form host and has
// every area of the program register its forms, menu items, pickers and
// print kinds.
void registerAreas();
// The same for the given areas only (tests).
void registerAreas(std::initializer_list<AreaRegistration> areas);

} // namespace darvo
