#pragma once
// The administration area's part of the program (ui/AreaRegistry.h): the
// server tools, the internet backup, table import and export, the SQL
// console, the web browser and the monthly analyses.

namespace darvo {

class AreaRegistry;

void registerAdminArea(AreaRegistry& area);

} // namespace darvo
