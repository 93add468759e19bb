#pragma once
// "Stok Fiş Kriter": the criteria window of the stock slip lists
// (ui/CriteriaDialog.h over stock/StokFisRaporlari.h). The main menu's two
// items give `Detayli`: 0 the slip list "STOK FİŞ LİSTESİ", 1 the slips'
// lines "STOK FİŞ DETAY LİSTESİ"; "Yazdır" prints it and the window stays.

#include "stock/StokFisRaporlari.h"
#include "ui/AreaRegistry.h"
#include "ui/CriteriaDialog.h"

namespace darvo {

ReportDefinition stokFisKriterRaporu(stock::StokFisRaporu tur);

class TF_Stok_Fis_Kriter : public CriteriaDialog {
    Q_OBJECT
public:
    TF_Stok_Fis_Kriter(int detayli, const QSqlDatabase& db, QWidget* parent = nullptr);
    int Detayli() const { return m_detayli; }

private:
    int m_detayli;
};

// The menu's opening: the list of the item's `Detayli`, modally.
void stokFisKriterAc(const MenuCall& call);

} // namespace darvo
