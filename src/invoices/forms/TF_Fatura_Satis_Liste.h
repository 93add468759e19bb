#pragma once
// "Satış Fatura Listesi": the sales invoice finder (FaturaListeFormu.h),
// with the e-invoice sending kind and status, the status filter and the
// rows of invoices waiting to be sent painted orange.
#include "invoices/forms/FaturaListeFormu.h"

namespace darvo {

class TF_Fatura_Satis_Liste : public FaturaListeFormu {
    Q_OBJECT
public:
    // As a window of its own (the account card's opening).
    explicit TF_Fatura_Satis_Liste(QWidget* parent = nullptr) : TF_Fatura_Satis_Liste(Acilis::Pencere, parent) {}
    TF_Fatura_Satis_Liste(Acilis acilis, QWidget* parent) : FaturaListeFormu(invoices::FaturaTipi::Satis, acilis, parent) {}

    // The sales invoice's F10: the list modally, with the number limits
    // preset and listed when given; the chosen invoice's key.
    static std::optional<qint64> sec(QWidget* parent, const QString& noBaslangic = {}, const QString& noBitis = {})
    {
        return TF_Fatura_Satis_Liste(Acilis::Secim, parent).anahtarSec(noBaslangic, noBitis);
    }
    // The barcode sale's F10: only an invoice chosen by Enter counts (a
    // double click closes the list and leaves the sale as it was).
    static std::optional<qint64> enterIleSec(QWidget* parent)
    {
        TF_Fatura_Satis_Liste liste(Acilis::Secim, parent);
        const auto anahtar = liste.anahtarSec({}, {});
        return liste.enterIleSecildi() ? anahtar : std::nullopt;
    }
};

} // namespace darvo
