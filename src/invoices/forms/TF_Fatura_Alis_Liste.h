#pragma once
// "Alış Faturası Liste": the purchase invoice finder (FaturaListeFormu.h),
// with its "Kapat" button. A chosen invoice of a window opens in the
// purchase invoice form, found in the form registry by its name.
#include "invoices/forms/FaturaListeFormu.h"

namespace darvo {

class TF_Fatura_Alis_Liste : public FaturaListeFormu {
    Q_OBJECT
public:
    // As a window of its own (the account card's opening).
    explicit TF_Fatura_Alis_Liste(QWidget* parent = nullptr) : TF_Fatura_Alis_Liste(Acilis::Pencere, parent) {}
    TF_Fatura_Alis_Liste(Acilis acilis, QWidget* parent) : FaturaListeFormu(invoices::FaturaTipi::Alis, acilis, parent) {}

    // The purchase invoice's F10: the list modally; the chosen invoice's key.
    static std::optional<qint64> sec(QWidget* parent) { return TF_Fatura_Alis_Liste(Acilis::Secim, parent).anahtarSec(); }
};

} // namespace darvo
