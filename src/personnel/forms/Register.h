#pragma once
// The personnel area's part of the program (ui/AreaRegistry.h).

namespace darvo {

class AreaRegistry;

void registerPersonnelArea(AreaRegistry& area);

} // namespace darvo
