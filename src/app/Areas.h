#pragma once
// The business areas that make up the program, and the main window as the
// host their forms open in.

#include "ui/AreaRegistry.h"

#include <initializer_list>

namespace darvo {

// Installs the main window of the moment (F_Main) as the form host and has
// every area of the program register its forms, menu items, pickers and
// layout dialogs, and its rules library its document and print kinds.
void registerAreas();
// The forms of the given areas only (tests).
void registerAreas(std::initializer_list<AreaRegistration> areas);
// Has every area's rules library register what needs no window: the
// document kinds its movements open (document/BelgeTurleri.h), the print
// kinds they print through (report/PrintKinds.h) and the tables its rights
// codes open in the database (core/RightsTables.h). The tests' shared main
// calls it too, so the rules find them without the program.
void registerDocumentKinds();
// Has every area's rules library register the lookups of its tables
// (core/Lookups.h); the tests' shared main calls it too.
void registerLookups();

} // namespace darvo
