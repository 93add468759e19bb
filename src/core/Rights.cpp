#include "core/Rights.h"

#include "db/Dataset.h"
#include "db/Errors.h"

namespace darvo {

namespace {

// The two checks TF_Data installs at login: the one that tells the user when
// it refuses, and the silent one.
enum class RightsSlot { Told, Silent };

RightsCheck& installed(RightsSlot slot)
{
    static RightsCheck checks[2];
    return checks[int(slot)];
}

bool askInstalled(RightsSlot slot, const QString& code, QChar letter)
{
    const RightsCheck& c = installed(slot);
    return c ? c(code, letter) : true;
}

} // namespace

void setRightsCheck(RightsCheck check)
{
    installed(RightsSlot::Told) = std::move(check);
}

bool checkRight(const QString& code, QChar letter)
{
    return askInstalled(RightsSlot::Told, code, letter);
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

void setSilentRightsCheck(RightsCheck check)
{
    installed(RightsSlot::Silent) = std::move(check);
}

bool hasRight(const QString& code, QChar letter)
{
    return askInstalled(RightsSlot::Silent, code, letter);
}

} // namespace darvo
