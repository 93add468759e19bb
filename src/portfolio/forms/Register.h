#pragma once
// The cheque and note portfolio's part of the program (ui/AreaRegistry.h).

namespace darvo {

class AreaRegistry;

void registerPortfolioArea(AreaRegistry& area);

} // namespace darvo
