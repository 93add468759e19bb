#pragma once
// The year-end area's part of the program (ui/AreaRegistry.h): the transfer
// into the next year with its tabs, the re-carry from an earlier year and
// the maintenance runs.

namespace darvo {

class AreaRegistry;

void registerYearendArea(AreaRegistry& area);

} // namespace darvo
