#include "core/UserPort.h"

#include "core/Rights.h"
#include "db/Dataset.h"
#include "db/Errors.h"

namespace darvo {

void UserPort::refuse()
{
    throw SilentAbort();
}

bool removeAsked(Dataset& rows, UserPort& port, const QString& rightsCode)
{
    if (rows.isEmpty() && !rows.isEditing())
        return false;
    port.require(rightsCode, hak::Sil);
    if (!port.ask(deleteQuestion()))
        return false;
    rows.remove();
    return true;
}

} // namespace darvo
