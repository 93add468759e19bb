#pragma once
// The treasury area's part of the program (ui/AreaRegistry.h).

namespace darvo {

class AreaRegistry;

void registerTreasuryArea(AreaRegistry& area);

} // namespace darvo
