#pragma once
// TF_Sipari_Kriter_2 ("Sipariş Kriter"): the criteria window of the stock
// order status reports, its caption given by the opener with the kind
// (SiparisDurumRaporTuru 1 to 4). "Sipariş Tipi" shows for kinds 2 and 3,
// the critical-only tick for kind 4. "Yazdır" writes the connection's TEMP
// rows and previews them; kind 3 refuses "Hepsi" as the order type. The
// rules are dispatch/SiparisRaporlari, the print-outs
// dispatch/SiparisRaporDokumleri.

#include "dispatch/SiparisRaporlari.h"
#include "ui/AreaRegistry.h"
#include "ui/CriteriaDialog.h"

#include <functional>

namespace darvo {

ReportDefinition siparisKriter2Raporu(dispatch::SiparisDurumRaporTuru tur);

class TF_Sipari_Kriter_2 : public CriteriaDialog {
    Q_OBJECT
public:
    TF_Sipari_Kriter_2(dispatch::SiparisDurumRaporTuru tur, const QSqlDatabase& db, QWidget* parent = nullptr);
    int SiparisDurumRaporTuru() const { return int(m_tur); }

    // "Yazdır".
    void yazdir();

    // What the machine does; tests replace it.
    std::function<void(const report::Report&)> goster;

private:
    dispatch::SiparisDurumRaporTuru m_tur;
    QSqlDatabase m_db;
};

// The menu's opening: the kind of the item's number (1 when it has none),
// modally.
void siparisKriter2Ac(const MenuCall& call);

} // namespace darvo
