/*
 * Decides whether the web view may open at all, then loads its module. The refusal is checked
 * first, so a refused process never loads the module.
 */
#include "modules/HtmlViewModule.h"
#include "modules/Modules.h"

#include <unistd.h>

namespace darvo::modules {

QString htmlViewRefusal(const QString& purpose, bool root, bool sandboxOff)
{
    if (!root || sandboxOff)
        return {};
    return QStringLiteral("%1 yönetici (root) kullanıcısıyla açılamaz: web görünümü bu kullanıcıyla korumalı alanı "
                          "(sandbox) olmadan çalışır ve dışarıdan gelen belgeleri gösterir. Programı kendi "
                          "kullanıcınızla başlatınız.")
        .arg(purpose);
}

const HtmlViewTable* loadHtmlView(const QString& purpose, QString* error)
{
    // The effective user counts, so a start through sudo is root here. Any non-empty value of the
    // variable, even "0", counts as switched off.
    const QString refusal =
        htmlViewRefusal(purpose, ::geteuid() == 0, !qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"));
    if (!refusal.isEmpty()) {
        if (error)
            *error = refusal;
        return nullptr;
    }
    return load<HtmlViewTable>(purpose, error);
}

} // namespace darvo::modules
