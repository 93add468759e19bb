#include "restaurant/forms/Register.h"

#include "ui/AreaRegistry.h"

namespace darvo {

void registerRestaurantArea(AreaRegistry& area)
{
    (void)area;
}

} // namespace darvo
