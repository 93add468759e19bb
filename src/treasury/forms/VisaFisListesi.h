#pragma once
// The finder of the card settlement slips, "Banka Visa  Bordro Liste"
// (TF_Banka_Visa_Tahsil_L), one window for both kinds told apart by the
// kind it lists (ListeBordroTipi: 1 the receipt slips, 2 the company-card
// payment slips): an account, a range of slip numbers and a period (both
// dates today at the start), newest number first, with "Listelenen Kayıt
// Sayısı : " and "Listelenen  Toplam Tutar: " under the list. Enter or a
// double click gives the slip's DOSYANO, Esc nothing
// (treasury/forms/FisListesiFormu.h).

#include "treasury/VisaFisi.h"
#include "treasury/forms/FisListesiFormu.h"

namespace darvo {

class TF_Banka_Visa_Tahsil_L : public HesapliFisListesi {
    Q_OBJECT
public:
    explicit TF_Banka_Visa_Tahsil_L(treasury::VisaFisTuru ListeBordroTipi, QWidget* parent = nullptr);
};

// Shows the kind's finder modally and returns the chosen DOSYANO; empty
// when it was closed without a choice.
QString visaFisiBul(treasury::VisaFisTuru tur, QWidget* parent);

} // namespace darvo
