#pragma once
// "Cari Kar / Zarar Kriter ": the criteria window of the profit and loss per
// account (accounts/CariKarRaporlari.h). The menu opens it with its caption;
// the account card opens it with the card's account chosen.

#include "accounts/CariKarRaporlari.h"
#include "ui/AreaRegistry.h"
#include "ui/CriteriaDialog.h"

namespace darvo {

ReportDefinition cariKriter3Raporu();

class TF_Cari_Kriter3 : public CriteriaDialog {
    Q_OBJECT
public:
    explicit TF_Cari_Kriter3(const QSqlDatabase& db, QWidget* parent = nullptr);
    // Chooses the account in the code and name boxes; an unknown code leaves them.
    void cariSec(const QString& cariKod);
};

void cariKriter3Ac(const MenuCall& call);

} // namespace darvo
