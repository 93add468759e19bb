#include "invoices/forms/Register.h"

#include "ui/AreaRegistry.h"

namespace darvo {

void registerInvoicesArea(AreaRegistry& area)
{
    (void)area;
}

} // namespace darvo
