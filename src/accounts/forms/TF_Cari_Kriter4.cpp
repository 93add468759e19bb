/*
 * Puts the activity report behind a modal criteria window whose boxes give the criteria for
 * cariFaaliyetRaporu.
 */
#include "accounts/forms/TF_Cari_Kriter4.h"

#include "db/Connection.h"

namespace darvo {

ReportDefinition cariKriter4Raporu()
{
    return {{QStringLiteral("TF_Cari_Kriter4"), QStringLiteral("Cari Kriter "), QStringLiteral("F_Cari_Kriter4"),
             QSize(640, 600)},
            cariFaaliyetKriterleri(),
            [](const QSqlDatabase& db, const report::Criteria& c) { return cariFaaliyetRaporu(db, c); }};
}

TF_Cari_Kriter4::TF_Cari_Kriter4(const QSqlDatabase& db, QWidget* parent) : CriteriaDialog(cariKriter4Raporu(), db, parent)
{
}

void cariKriter4Ac(const MenuCall& call)
{
    // There may be no form host; the dialog then opens without a parent instead of reading through
    // a null pointer.
    FormHost* host = formHost();
    TF_Cari_Kriter4 dialog(Connection::main(), host ? host->dialogParent() : nullptr);
    dressDialog(dialog, call);
    dialog.exec();
}

} // namespace darvo
