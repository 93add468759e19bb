#pragma once
// "Personel Hareket Tipleri": the personnel movement types with their unit
// and unit wage, edited in the grid; rights "a084". The rules live in
// personnel::PersonelHareketTipleri.

#include "personnel/PersonelHareketTipleri.h"
#include "treasury/forms/TurListesiFormlari.h"

namespace darvo {

class TF_Personel_Hareket_Tipleri : public AdListesiFormu<personnel::PersonelHareketTipleri> {
    Q_OBJECT
public:
    explicit TF_Personel_Hareket_Tipleri(const QSqlDatabase& db, QWidget* parent = nullptr);
};

} // namespace darvo
