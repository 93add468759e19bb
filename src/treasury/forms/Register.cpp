#include "treasury/forms/Register.h"

#include "ui/AreaRegistry.h"

namespace darvo {

void registerTreasuryArea(AreaRegistry& area)
{
    (void)area;
}

} // namespace darvo
