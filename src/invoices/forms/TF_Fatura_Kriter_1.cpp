/*
 * Does the same for the reports on invoiced stock: a definition made of window, criteria and
 * report function, and a menu call that shows it modally.
 */
#include "invoices/forms/TF_Fatura_Kriter_1.h"

#include "db/Connection.h"

namespace darvo {

ReportDefinition faturaKriter1Raporu(invoices::FaturaStokRaporTuru tur)
{
    return {{QStringLiteral("TF_Fatura_Kriter_1"), QStringLiteral("Fatura Kriter 1"), QStringLiteral("F_Fatura_Kriter_1"),
             QSize(560, 560)},
            invoices::faturaStokKriterleri(tur),
            [tur](const QSqlDatabase& db, const report::Criteria& c) { return invoices::faturaStokRaporu(db, tur, c); }};
}

void faturaKriter1Ac(const MenuCall& call)
{
    // A missing number means report 1; any other number is checked before it is cast, and an
    // unknown one opens nothing.
    const int n = call.number.value_or(1);
    if (!invoices::faturaStokRaporTuruMu(n))
        return;
    FormHost* host = formHost();
    CriteriaDialog dialog(faturaKriter1Raporu(invoices::FaturaStokRaporTuru(n)), Connection::main(),
                          host ? host->dialogParent() : nullptr);
    dressDialog(dialog, call);
    dialog.exec();
}

} // namespace darvo
