#include "core/Rights.h"

#include "db/Dataset.h"
#include "db/Errors.h"

#include <algorithm>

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

bool checkSeeRights(const QList<QStringList>& ways)
{
    if (ways.isEmpty())
        return true;
    for (const QStringList& way : ways) {
        if (std::all_of(way.cbegin(), way.cend(), [](const QString& code) { return hasRight(code, hak::Gor); }))
            return true;
    }
    // Told through the check that tells, for the first code missing on the
    // first way; it reads the rights again, so a right granted meanwhile
    // still counts.
    for (const QString& code : ways.first()) {
        if (!checkRight(code, hak::Gor))
            return false;
    }
    return true;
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
