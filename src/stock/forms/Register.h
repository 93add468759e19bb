#pragma once
// The stock area's part of the program (ui/AreaRegistry.h): the stock card,
// the stock definition lists and the stock dialogs.

namespace darvo {

class AreaRegistry;

void registerStockArea(AreaRegistry& area);

} // namespace darvo
