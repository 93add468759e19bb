#include "core/Rights.h"

#include "db/Dataset.h"
#include "db/Errors.h"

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

void requireRightsOn(Dataset& ds, const QString& code)
{
    const auto require = [code](QChar letter) {
        if (!checkRight(code, letter))
            throw SilentAbort();
    };
    ds.beforeInsert += [require](Dataset&) { require(hak::Ekle); };
    ds.beforeEdit += [require](Dataset&) { require(hak::Degistir); };
    ds.beforeDelete += [require](Dataset&) { require(hak::Sil); };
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
