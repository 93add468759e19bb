#include "personnel/forms/Register.h"

#include "ui/AreaRegistry.h"

namespace darvo {

void registerPersonnelArea(AreaRegistry& area)
{
    (void)area;
}

} // namespace darvo
