#pragma once
// The salary accrual slips' finder (F10 on the slip, "Personel Detaylı Maaş
// Liste"): the slips of an employee ("<Hepsi>" for all), a range of numbers
// and a period, newest first, with the count and the total of the slips
// listed.

#include "treasury/forms/FisListesiFormu.h"

namespace darvo {

class TF_Maas_Tahakkuk_Liste : public HesapliFisListesi {
    Q_OBJECT
public:
    explicit TF_Maas_Tahakkuk_Liste(QWidget* parent = nullptr);
};

} // namespace darvo
