#include "data/Rights.h"

namespace darvo {

static RightsCheck& installed()
{
    static RightsCheck c;
    return c;
}

void setRightsCheck(RightsCheck check)
{
    installed() = std::move(check);
}

bool checkRight(const QString& code, QChar letter)
{
    return installed() ? installed()(code, letter) : true;
}

} // namespace darvo
