#pragma once
// "Alış Iraliye Listesi": the purchase dispatch-note finder
// (IrsaliyeListeFormu.h).
#include "dispatch/forms/IrsaliyeListeFormu.h"

namespace darvo {

class TF_Irsaliye_Alis_Liste : public IrsaliyeListeFormu {
    Q_OBJECT
public:
    explicit TF_Irsaliye_Alis_Liste(QWidget* parent = nullptr) : IrsaliyeListeFormu(dispatch::Tip::Alis, parent) { }
    // The purchase note's F10: the chosen note's key.
    static std::optional<qint64> sec(QWidget* parent) { return TF_Irsaliye_Alis_Liste(parent).anahtarSec(); }
};

} // namespace darvo
