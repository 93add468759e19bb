#include "production/forms/Register.h"

#include "ui/AreaRegistry.h"

namespace darvo {

void registerProductionArea(AreaRegistry& area)
{
    (void)area;
}

} // namespace darvo
