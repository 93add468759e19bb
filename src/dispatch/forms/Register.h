#pragma once
// The dispatch notes' part of the program (ui/AreaRegistry.h): the sales and
// purchase notes, their print and layout, lists and reports, the notes made
// into invoices, and the sales and purchase orders.

namespace darvo {

class AreaRegistry;

void registerDispatchArea(AreaRegistry& area);
// The notes made into invoices (RegisterInvoicing.cpp), called by the above.
void registerDispatchInvoicing(AreaRegistry& area);
// The sales and purchase orders' windows (RegisterOrders.cpp), called by the
// above.
void registerOrders(AreaRegistry& area);
// Orders carried into invoices, dispatch notes and stock slips
// (RegisterOrderTransfers.cpp), called by the above.
void registerOrderTransfers(AreaRegistry& area);
// The order lists and the order's print-outs (RegisterOrderLists.cpp).
void registerOrderLists(AreaRegistry& area);

} // namespace darvo
