#include "dispatch/forms/Register.h"

#include "dispatch/forms/RegisterPrint.h"
#include "ui/AreaRegistry.h"

namespace darvo {

void registerDispatchArea(AreaRegistry& area)
{
    (void)area;
    registerDispatchPrint(area);
}

} // namespace darvo
