#pragma once
// The production area's part of the program (ui/AreaRegistry.h).

namespace darvo {

class AreaRegistry;

void registerProductionArea(AreaRegistry& area);

} // namespace darvo
