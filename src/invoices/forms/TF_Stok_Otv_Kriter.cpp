/*
 * Joins the criteria of otvKriterleri() to the query otvRaporu(), which runs only when the
 * definition's function is called with a connection and the chosen criteria.
 */
#include "invoices/forms/TF_Stok_Otv_Kriter.h"

namespace darvo {

ReportDefinition stokOtvKriterRaporu()
{
    return {{QStringLiteral("TF_Stok_Otv_Kriter"), QStringLiteral("ÖTV Kriter "), QStringLiteral("F_Stok_Otv_Kriter"),
             QSize(560, 680)},
            invoices::otvKriterleri(),
            [](const QSqlDatabase& db, const report::Criteria& c) { return invoices::otvRaporu(db, c); }};
}

} // namespace darvo
