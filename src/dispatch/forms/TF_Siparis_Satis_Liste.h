#pragma once
// "Sipariş Satış Liste": the sales order list (SiparisListeFormu.h).
#include "dispatch/forms/SiparisListeFormu.h"

namespace darvo {

class TF_Siparis_Satis_Liste : public SiparisListeFormu {
    Q_OBJECT
public:
    explicit TF_Siparis_Satis_Liste(QWidget* parent = nullptr) : SiparisListeFormu(dispatch::Tip::Satis, parent) { }
    // F10 of the sales order: the chosen order's key.
    static std::optional<qint64> sec(QWidget* parent) { return TF_Siparis_Satis_Liste(parent).anahtarSec(); }
};

} // namespace darvo
