#pragma once
// The restaurant area's part of the program (ui/AreaRegistry.h).

namespace darvo {

class AreaRegistry;

void registerRestaurantArea(AreaRegistry& area);

} // namespace darvo
