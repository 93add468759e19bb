#include "core/UserPort.h"

#include "db/Errors.h"

namespace darvo {

void UserPort::refuse()
{
    throw SilentAbort();
}

} // namespace darvo
