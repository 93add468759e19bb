#pragma once
// "Stok Fişine Aktar" (Ctrl+F8 or "Sipariş Aktar (Ctrl+F8)" of the stock
// entry and exit slips): the open lines of the slip's account from
// purchase orders (an entry slip) or sales orders (an exit slip), marked
// in the list and carried into the slip by "&Stok Fişine Aktar (F2)"
// (dispatch::siparisSatirlariniAktar), each line with its open quantity
// and the order line it came from. "&Kapat" or Esc closes.
#include "dispatch/forms/SiparisSecimFormu.h"

namespace darvo {

class TF_Siparis_Aktar_StokFisi : public SiparisSecimFormu {
    Q_OBJECT
public:
    // For slip `fis` of `cariKod`, of TIP `tip` (1 entry, 2 exit).
    TF_Siparis_Aktar_StokFisi(qint64 fis, const QString& cariKod, int tip, QWidget* parent = nullptr);
};

} // namespace darvo
