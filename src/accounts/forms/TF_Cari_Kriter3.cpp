/*
 * Puts the profit and loss report behind a criteria window: the boxes give the criteria that
 * cariKarRaporu turns into the print-out, and an account key in the call is preselected before the
 * modal loop starts.
 */
#include "accounts/forms/TF_Cari_Kriter3.h"

#include "db/Connection.h"

#include <QComboBox>

namespace darvo {

ReportDefinition cariKriter3Raporu()
{
    return {{QStringLiteral("TF_Cari_Kriter3"), QStringLiteral("Cari Kar / Zarar Kriter "),
             QStringLiteral("F_Cari_Kriter3"), QSize(600, 420)},
            cariKarKriterleri(),
            [](const QSqlDatabase& db, const report::Criteria& c) { return cariKarRaporu(db, c); }};
}

TF_Cari_Kriter3::TF_Cari_Kriter3(const QSqlDatabase& db, QWidget* parent) : CriteriaDialog(cariKriter3Raporu(), db, parent)
{
}

void TF_Cari_Kriter3::cariSec(const QString& cariKod)
{
    if (cariKod.isEmpty())
        return;
    auto* kod = control<QComboBox>(QStringLiteral("cari"), CodeFrom);
    // A missing box and an unknown code both end as -1, so one test covers them.
    const int at = kod ? kod->findData(cariKod) : -1;
    if (at >= 0)
        kod->setCurrentIndex(at);
}

void cariKriter3Ac(const MenuCall& call)
{
    FormHost* host = formHost();
    TF_Cari_Kriter3 dialog(Connection::main(), host ? host->dialogParent() : nullptr);
    dressDialog(dialog, call);
    dialog.cariSec(call.key);
    dialog.exec();
}

} // namespace darvo
