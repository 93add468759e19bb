#pragma once
// TF_Siparis_Kriter ("Sipariş Kriter"): the criteria window of the order
// reports, its caption given by the opener with the kind (SiparisRaporTuru
// 1 to 3). "Teslim Durumu" shows for kinds 2 and 3. "Yazdır" previews the
// kind's print-out and leaves the window open; kind 1 with no order under
// the criteria says so instead. The queries are dispatch/SiparisRaporlari,
// the print-outs dispatch/SiparisRaporDokumleri.

#include "dispatch/SiparisRaporlari.h"
#include "ui/AreaRegistry.h"
#include "ui/CriteriaDialog.h"

#include <functional>

namespace darvo {

ReportDefinition siparisKriterRaporu(dispatch::SiparisRaporTuru tur);

class TF_Siparis_Kriter : public CriteriaDialog {
    Q_OBJECT
public:
    TF_Siparis_Kriter(dispatch::SiparisRaporTuru tur, const QSqlDatabase& db, QWidget* parent = nullptr);
    int SiparisRaporTuru() const { return int(m_tur); }

    // "Yazdır".
    void yazdir();

    // What the machine does; tests replace it.
    std::function<void(const report::Report&)> goster;

private:
    dispatch::SiparisRaporTuru m_tur;
    QSqlDatabase m_db;
};

// The menu's opening: the kind of the item's number (1 when it has none),
// modally.
void siparisKriterAc(const MenuCall& call);

} // namespace darvo
