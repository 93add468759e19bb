#pragma once
// The expense slip ("Genel Gider Fişi") and its finder.
//
// Opened through TF_Main::OpenForm: the menu item "Genel  Gider Fişi"
// (rights code "a035") sets YeniFisAc first; the account card's drill-down
// sets AcilacakFisNo to a movement's DOSYANO (ISLEMKODU 14); the purchase
// invoice's transfer sets GiderFaturaIndexNo.

#include "accounts/forms/GiderGelirFisFormu.h"
#include "accounts/forms/GiderGelirFisListesi.h"

namespace darvo {

class TF_Genel_Gider_L : public GiderGelirFisListesi {
    Q_OBJECT
public:
    explicit TF_Genel_Gider_L(QWidget* parent = nullptr) : GiderGelirFisListesi(GGTur::Gider, parent) {}
};

class TF_Genel_Gider : public GiderGelirFisFormu {
    Q_OBJECT
public:
    static inline OpenParam<bool> YeniFisAc;
    static inline OpenParam<QString> AcilacakFisNo;
    static inline OpenParam<QString> GiderFaturaIndexNo;

    explicit TF_Genel_Gider(QWidget* parent = nullptr)
        : GiderGelirFisFormu(GGTur::Gider, {&YeniFisAc, &AcilacakFisNo, &GiderFaturaIndexNo},
                             [](QWidget* p) {
                                 TF_Genel_Gider_L l(p);
                                 l.exec();
                                 return l.secilen();
                             },
                             parent)
    {
    }
};

} // namespace darvo
