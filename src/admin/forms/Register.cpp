#include "admin/forms/Register.h"

#include "ui/AreaRegistry.h"

#include "admin/forms/TF_Import_Export.h"
#include "admin/forms/TF_sql.h"

namespace darvo {

void registerAdminArea(AreaRegistry& area)
{
    (void)area;
    // Each tool registers its windows and menu items in its own block below.
    // ---- server tools ----
    // ---- internet backup ----
    // ---- table import and export, SQL console ----
    area.form(QStringLiteral("TF_Import_Export"), fullFrameOpener<TF_Import_Export>());
    area.form<TF_sql>(QStringLiteral("TF_sql"));
    // ---- web browser ----
    // ---- monthly analyses ----
}

} // namespace darvo
