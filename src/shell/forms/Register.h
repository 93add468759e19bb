#pragma once
// The shell's part of the program (ui/AreaRegistry.h): the own firm's
// settings, users and rights, currencies and rates, the special-code lists,
// the printer set-up and the slip print layouts.

namespace darvo {

class AreaRegistry;

void registerShellArea(AreaRegistry& area);

} // namespace darvo
