#include "restaurant/RestaurantDocumentKinds.h"

namespace darvo {

void registerRestaurantDocumentKinds()
{
}

} // namespace darvo
