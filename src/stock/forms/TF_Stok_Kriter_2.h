#pragma once
// TF_Stok_Kriter_2 ("Stok Kriter"): the criteria window of the stock list
// and valuation reports. Its boxes follow the report kind (RaporTipi, given
// by the opener with the window's caption); "Yazdır" previews the kind's
// print-out and leaves the window open. The financial report (5) then
// offers the user's template of design kind 11 over the same rows; the
// price list (8) prints through the user's template of design kind 12 when
// one is chosen, else through its print-out. The queries and print-outs are
// stock::StokListeRaporlari.

#include "report/Template.h"
#include "stock/StokListeRaporlari.h"
#include "ui/AreaRegistry.h"
#include "ui/CriteriaDialog.h"
#include "ui/report/SablonluKriter.h"
#include "ui/report/TF_Dos_Yazdir.h"

#include <functional>
#include <optional>

namespace darvo {

// The window's criteria and print-out for a kind.
ReportDefinition stokKriter2Raporu(stock::StokListeRaporu tur);

class TF_Stok_Kriter_2 : public CriteriaDialog, public SablonluKriter {
    Q_OBJECT
public:
    TF_Stok_Kriter_2(stock::StokListeRaporu tur, const QSqlDatabase& db, QWidget* parent = nullptr);
    int RaporTipi() const { return int(m_tur); }

    // "Yazdır".
    void yazdir();

    // The print setup's choice; tests replace it (and SablonluKriter's).
    std::function<std::optional<report::DokumSecimi>()> yaziciSec;

private:
    // The user's template when one was chosen: true when the run ends here.
    bool sablonla(const report::Criteria& k);

    stock::StokListeRaporu m_tur;
    QSqlDatabase m_db;
};

// The menu's and the stock card's opening: the kind of the request's number
// (1, 3 to 10; 1 when the request has none), modally; other kinds are not
// this window's.
void stokKriter2Ac(const MenuCall& call);

} // namespace darvo
