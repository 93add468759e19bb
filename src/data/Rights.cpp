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

static RightsCheck& installedSilent()
{
    static RightsCheck c;
    return c;
}

void setSilentRightsCheck(RightsCheck check)
{
    installedSilent() = std::move(check);
}

bool hasRight(const QString& code, QChar letter)
{
    return installedSilent() ? installedSilent()(code, letter) : true;
}

} // namespace darvo
