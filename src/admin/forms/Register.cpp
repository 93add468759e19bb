#include "admin/forms/Register.h"

#include "admin/forms/TF_Import_Export.h"
#include "admin/forms/TF_System.h"
#include "admin/forms/TF_Web_Islemleri.h"
#include "admin/forms/TF_Webtarayici.h"
#include "admin/forms/TF_sql.h"
#include "ui/AreaRegistry.h"

namespace darvo {

void registerAdminArea(AreaRegistry& area)
{
    // Each tool registers its windows and menu items in its own block below.
    // ---- server tools ----
    // Opened by the database tools gate of the main window, which has closed
    // the firm connection first; it takes the whole frame.
    area.form(QStringLiteral("TF_System"), fullFrameOpener<TF_System>());
    // ---- internet backup ----
    area.form(QStringLiteral("TF_Web_Islemleri"), fullFrameOpener<TF_Web_Islemleri>());
    // ---- table import and export, SQL console ----
    area.form(QStringLiteral("TF_Import_Export"), fullFrameOpener<TF_Import_Export>());
    area.form<TF_sql>(QStringLiteral("TF_sql"));
    // ---- web browser ----
    // In the whole frame; the exchange-rate window opens it on its rate page.
    area.form(QStringLiteral("TF_Webtarayici"), fullFrameOpener<TF_Webtarayici>());
    // ---- monthly analyses ----
}

} // namespace darvo
