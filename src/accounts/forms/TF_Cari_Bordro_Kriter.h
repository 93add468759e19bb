#pragma once
// "Cari Bordro Kriter": the criteria window of the collection and payment
// slip reports (ui/CriteriaDialog.h over accounts/CariFisRaporlari.h). The
// main menu's two items give `Detayli`: 0 the slip list "CARİ FİŞ LİSTE",
// 1 the slips' lines "CARİ FİŞ DETAYLI", and their captions "Cari Fiş
// Liste" and "Cari Fiş Detaylı".

#include "accounts/CariFisRaporlari.h"
#include "ui/AreaRegistry.h"
#include "ui/CriteriaDialog.h"

namespace darvo {

ReportDefinition cariBordroKriterRaporu(CariFisRaporu tur);

class TF_Cari_Bordro_Kriter : public CriteriaDialog {
    Q_OBJECT
public:
    TF_Cari_Bordro_Kriter(int detayli, const QSqlDatabase& db, QWidget* parent = nullptr);
    int Detayli() const { return m_detayli; }

private:
    int m_detayli;
};

// The menu's opening: the report of the item's `Detayli`, modally.
void cariBordroKriterAc(const MenuCall& call);

} // namespace darvo
