#include "stock/forms/Register.h"

#include "ui/AreaRegistry.h"

namespace darvo {

void registerStockArea(AreaRegistry& area)
{
    (void)area;
}

} // namespace darvo
