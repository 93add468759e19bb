#pragma once
// "Sipariş Alış Listesi": the purchase order list (SiparisListeFormu.h).
#include "dispatch/forms/SiparisListeFormu.h"

namespace darvo {

class TF_Siparis_Alis_Liste : public SiparisListeFormu {
    Q_OBJECT
public:
    explicit TF_Siparis_Alis_Liste(QWidget* parent = nullptr) : SiparisListeFormu(dispatch::Tip::Alis, parent) { }
    // F10 of the purchase order: the chosen order's key.
    static std::optional<qint64> sec(QWidget* parent) { return TF_Siparis_Alis_Liste(parent).anahtarSec(); }
};

} // namespace darvo
