#pragma once
// "Personel Seçim": the employee picker, on the shared account picker design.

#include "treasury/forms/HesapAramaFormu.h"

namespace darvo {

class TF_Personel_Secim : public HesapAramaFormu {
    Q_OBJECT
public:
    explicit TF_Personel_Secim(const QSqlDatabase& db, QWidget* parent = nullptr)
        : HesapAramaFormu(treasury::HesapTuru::Personel, db, parent)
    {
        setObjectName(QStringLiteral("F_Personel_Secim"));
    }
};

} // namespace darvo
