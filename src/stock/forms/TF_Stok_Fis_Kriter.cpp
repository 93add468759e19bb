/*
 * Describes the stock slip criteria window as a ReportDefinition and opens it modally from the
 * menu, with the menu item's number choosing between the slip list and the detail list.
 */
#include "stock/forms/TF_Stok_Fis_Kriter.h"

#include "db/Connection.h"

namespace darvo {

ReportDefinition stokFisKriterRaporu(stock::StokFisRaporu tur)
{
    return {{QStringLiteral("TF_Stok_Fis_Kriter"), QStringLiteral("Stok Fiş Kriter"),
             QStringLiteral("F_Stok_Fis_Kriter"), QSize(520, 470)},
            stock::stokFisKriterleri(),
            [tur](const QSqlDatabase& db, const report::Criteria& c) { return stock::stokFisRaporu(db, tur, c); }};
}

// Any number other than 1 counts as 0, for the report and for Detayli() alike.
TF_Stok_Fis_Kriter::TF_Stok_Fis_Kriter(int detayli, const QSqlDatabase& db, QWidget* parent)
    : CriteriaDialog(stokFisKriterRaporu(detayli == 1 ? stock::StokFisRaporu::Detayli : stock::StokFisRaporu::Liste),
                     db, parent),
      m_detayli(detayli == 1 ? 1 : 0)
{
}

void stokFisKriterAc(const MenuCall& call)
{
    FormHost* host = formHost();
    TF_Stok_Fis_Kriter dialog(call.number.value_or(0), Connection::main(), host ? host->dialogParent() : nullptr);
    dressDialog(dialog, call);
    dialog.exec();
}

} // namespace darvo
