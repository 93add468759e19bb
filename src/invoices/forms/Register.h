#pragma once
// The invoices area's part of the program (ui/AreaRegistry.h): the sales
// invoice, its definition lists and dialogs.

namespace darvo {

class AreaRegistry;

void registerInvoicesArea(AreaRegistry& area);

} // namespace darvo
