/*
 * Describes a criteria window and its report for the chosen kind of invoice list, and opens it
 * from the menu. The kind is captured by value because the dialog runs the report later.
 */
#include "invoices/forms/TF_Fatura_Kriter.h"

#include "db/Connection.h"

namespace darvo {

ReportDefinition faturaKriterRaporu(invoices::FaturaRaporTuru tur)
{
    const bool tutarli = tur == invoices::FaturaRaporTuru::Liste;
    return {{QStringLiteral("TF_Fatura_Kriter"), QStringLiteral("Fatura Kriter"), QStringLiteral("F_Fatura_Kriter"),
             QSize(560, tutarli ? 640 : 580)},
            invoices::faturaKriterleri(tur),
            [tur](const QSqlDatabase& db, const report::Criteria& c) { return invoices::faturaRaporu(db, tur, c); }};
}

void faturaKriterAc(const MenuCall& call)
{
    const int n = call.number.value_or(0);
    // Checked before the cast: an unknown number opens nothing, a missing one counts as 0.
    if (!invoices::faturaRaporTuruMu(n))
        return;
    FormHost* host = formHost();
    CriteriaDialog dialog(faturaKriterRaporu(invoices::FaturaRaporTuru(n)), Connection::main(),
                          host ? host->dialogParent() : nullptr);
    dressDialog(dialog, call);
    dialog.exec();
}

} // namespace darvo
