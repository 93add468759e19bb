/*
 * Keeps the picker windows in two maps keyed by the type of the kind: one holds the type-erased
 * window function, the other the name and default opener used for listing. Both are changed
 * together in one place, so a kind should be in both or in neither.
 */
#include "core/Pickers.h"

#include "db/EngineErrors.h"
#include "db/Errors.h"

#include <unordered_map>

namespace darvo {

static std::unordered_map<std::type_index, std::any>& registry()
{
    static std::unordered_map<std::type_index, std::any> r;
    return r;
}

static std::unordered_map<std::type_index, Pickers::Registered>& entries()
{
    static std::unordered_map<std::type_index, Pickers::Registered> r;
    return r;
}

void Pickers::store(std::type_index kind, std::any window, Registered entry)
{
    if (window.has_value()) {
        registry().insert_or_assign(kind, std::move(window));
        entries().insert_or_assign(kind, std::move(entry));
    } else {
        registry().erase(kind);
        entries().erase(kind);
    }
}

std::vector<Pickers::Registered> Pickers::registered()
{
    std::vector<Registered> out;
    for (const auto& [kind, entry] : entries())
        out.push_back(entry);
    return out;
}

// The pointer leads into the map itself: registering the kind again changes what it points to, and
// removing the kind leaves it dangling.
const std::any* Pickers::find(std::type_index kind)
{
    const auto it = registry().find(kind);
    return it == registry().end() ? nullptr : &it->second;
}

QString Pickers::unavailableText(const QString& displayName)
{
    return displayName + QStringLiteral(" penceresi bu sürümde henüz yok. İşlem yapılamadı.");
}

void Pickers::unavailable(const QString& displayName)
{
    showWarning(unavailableText(displayName));
    throw SilentAbort();
}

} // namespace darvo
