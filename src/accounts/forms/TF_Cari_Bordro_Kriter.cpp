/*
 * Turns a menu number into one of two slip reports and opens its criteria window. The kind is
 * fixed when the definition is built, and the definition's function keeps it until the rows are
 * read with the chosen criteria.
 */
#include "accounts/forms/TF_Cari_Bordro_Kriter.h"

#include "db/Connection.h"

namespace darvo {

ReportDefinition cariBordroKriterRaporu(CariFisRaporu tur)
{
    return {{QStringLiteral("TF_Cari_Bordro_Kriter"), QStringLiteral("Cari Bordro Kriter"),
             QStringLiteral("F_Cari_Bordro_Kriter"), QSize(600, 560)},
            cariFisKriterleri(),
            [tur](const QSqlDatabase& db, const report::Criteria& c) { return cariFisRaporu(db, tur, c); }};
}

// Just 1 selects the detailed report. Any other number, such as 0 or 2, gives the list and is
// stored as 0.
TF_Cari_Bordro_Kriter::TF_Cari_Bordro_Kriter(int detayli, const QSqlDatabase& db, QWidget* parent)
    : CriteriaDialog(cariBordroKriterRaporu(detayli == 1 ? CariFisRaporu::Detayli : CariFisRaporu::Liste), db, parent),
      m_detayli(detayli == 1 ? 1 : 0)
{
}

void cariBordroKriterAc(const MenuCall& call)
{
    FormHost* host = formHost();
    TF_Cari_Bordro_Kriter dialog(call.number.value_or(0), Connection::main(), host ? host->dialogParent() : nullptr);
    dressDialog(dialog, call);
    dialog.exec();
}

} // namespace darvo
