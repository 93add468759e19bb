#pragma once
// The e-documents area's part of the program (ui/AreaRegistry.h): the
// e-document settings, their list editors, the code lists and the status
// history of an e-invoice.

namespace darvo {

class AreaRegistry;

void registerEdocsArea(AreaRegistry& area);

} // namespace darvo
