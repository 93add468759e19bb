/*
 * Describes the dispatch-note report as a criteria dialog and opens it modally from the menu. The
 * kind captured in the definition's lambda decides which report is made from the chosen criteria.
 */
#include "dispatch/forms/TF_Irsaliye_Kriter.h"

#include "db/Connection.h"

namespace darvo {

ReportDefinition irsaliyeKriterRaporu(dispatch::IrsaliyeRaporTuru tur)
{
    return {{QStringLiteral("TF_Irsaliye_Kriter"), QStringLiteral("İrsaliye Kriter"),
             QStringLiteral("F_Irsaliye_Kriter"), QSize(520, 520)},
            dispatch::irsaliyeKriterleri(),
            [tur](const QSqlDatabase& db, const report::Criteria& c) { return dispatch::irsaliyeRaporu(db, tur, c); }};
}

void irsaliyeKriterAc(const MenuCall& call)
{
    // A missing number gives 0 and others are pulled into range, so 5 becomes 2 before the cast to
    // the enum.
    const int n = std::clamp(call.number.value_or(0), 0, 2);
    FormHost* host = formHost();
    CriteriaDialog dialog(irsaliyeKriterRaporu(dispatch::IrsaliyeRaporTuru(n)), Connection::main(),
                          host ? host->dialogParent() : nullptr);
    dressDialog(dialog, call);
    dialog.exec();
}

} // namespace darvo
