#pragma once
// "Cari Kriter ": the criteria window of the general activity report
// (accounts/CariKarRaporlari.h); the menu gives it "Cari Genel Faaliyet
// Raporu". "Tümünü Seç " ticks every operation kind, "Seçimi Çevir"
// inverts each; "Dikey Yazdır" chooses the vertical print-out.

#include "accounts/CariKarRaporlari.h"
#include "ui/AreaRegistry.h"
#include "ui/CriteriaDialog.h"

namespace darvo {

ReportDefinition cariKriter4Raporu();

class TF_Cari_Kriter4 : public CriteriaDialog {
    Q_OBJECT
public:
    explicit TF_Cari_Kriter4(const QSqlDatabase& db, QWidget* parent = nullptr);
};

void cariKriter4Ac(const MenuCall& call);

} // namespace darvo
