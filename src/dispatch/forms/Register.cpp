#include "dispatch/forms/Register.h"

#include "ui/AreaRegistry.h"

namespace darvo {

void registerDispatchArea(AreaRegistry& area)
{
    registerDispatchInvoicing(area);
}

} // namespace darvo
