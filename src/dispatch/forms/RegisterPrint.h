#pragma once
// The dispatch notes' prints, layout designer, finders and reports.

namespace darvo {

class AreaRegistry;

void registerDispatchPrint(AreaRegistry& area);

} // namespace darvo
