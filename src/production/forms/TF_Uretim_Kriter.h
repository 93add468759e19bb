#pragma once
// TF_Uretim_Kriter ("Üretim Kriteleri"): the criteria window of the
// production reports, kind 1 the work-order status, 2 the production slips,
// 3 the raw materials the pending work orders need. The window of the
// produced and consumed stocks (kinds 11 and 12 of the stock criteria) is
// made from the same base. The conditions are built and bound by
// production::UretimRaporlari; the window stays open after printing.

#include "production/UretimRaporlari.h"
#include "ui/AreaRegistry.h"
#include "ui/CriteriaDialog.h"

namespace darvo {

// The window's criteria and print for a kind (1 to 3).
ReportDefinition uretimKriterRaporu(int raporTipi);
// The stock criteria's kinds 11 (produced) and 12 (consumed).
ReportDefinition uretimStokKriterRaporu(production::UretimStokRaporu tur);

class TF_Uretim_Kriter : public CriteriaDialog {
    Q_OBJECT
public:
    TF_Uretim_Kriter(int raporTipi, const QSqlDatabase& db, QWidget* parent = nullptr);
    int RaporTipi() const { return m_tip; }

private:
    int m_tip;
};

// The menu's and the recipe card's opening: the kind of the request's
// number, modally.
void uretimKriterAc(const MenuCall& call);
// The menu items of kinds 11 and 12.
void uretimStokKriterAc(production::UretimStokRaporu tur);

} // namespace darvo
