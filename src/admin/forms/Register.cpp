#include "admin/forms/Register.h"

#include "ui/AreaRegistry.h"

namespace darvo {

void registerAdminArea(AreaRegistry& area)
{
    (void)area;
    // Each tool registers its windows and menu items in its own block below.
    // ---- server tools ----
    // ---- internet backup ----
    // ---- table import and export, SQL console ----
    // ---- web browser ----
    // ---- monthly analyses ----
}

} // namespace darvo
