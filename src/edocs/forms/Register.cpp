#include "edocs/forms/Register.h"

#include "ui/AreaRegistry.h"

namespace darvo {

void registerEdocsArea(AreaRegistry& area)
{
    Q_UNUSED(area);
}

} // namespace darvo
