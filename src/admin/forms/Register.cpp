#include "admin/forms/Register.h"

#include "ui/AreaRegistry.h"

// ---- internet backup ----
#include "admin/forms/TF_Web_Islemleri.h"

namespace darvo {

void registerAdminArea(AreaRegistry& area)
{
    (void)area;
    // Each tool registers its windows and menu items in its own block below.
    // ---- server tools ----
    // ---- internet backup ----
    area.form(QStringLiteral("TF_Web_Islemleri"), fullFrameOpener<TF_Web_Islemleri>());
    // ---- table import and export, SQL console ----
    // ---- web browser ----
    // ---- monthly analyses ----
}

} // namespace darvo
