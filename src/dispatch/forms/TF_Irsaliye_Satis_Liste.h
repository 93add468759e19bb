#pragma once
// "Satış Irsaliyesi Liste ": the sales dispatch-note finder
// (IrsaliyeListeFormu.h).
#include "dispatch/forms/IrsaliyeListeFormu.h"

namespace darvo {

class TF_Irsaliye_Satis_Liste : public IrsaliyeListeFormu {
    Q_OBJECT
public:
    explicit TF_Irsaliye_Satis_Liste(QWidget* parent = nullptr) : IrsaliyeListeFormu(dispatch::Tip::Satis, parent) { }
    // The sales note's F10: the chosen note's key.
    static std::optional<qint64> sec(QWidget* parent) { return TF_Irsaliye_Satis_Liste(parent).anahtarSec(); }
};

} // namespace darvo
