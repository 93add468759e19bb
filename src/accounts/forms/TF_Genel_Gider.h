#pragma once
// The expense slip ("Genel Gider Fişi") and its finder.
//
// Opened through TF_Main::OpenForm: the menu item "Genel  Gider Fişi"
// (rights code "a035") asks for a new slip (OpenRequest::newRecord); the
// account card's drill-down asks for a movement's DOSYANO (ISLEMKODU 14) as
// the request's key.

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
    explicit TF_Genel_Gider(QWidget* parent = nullptr)
        : GiderGelirFisFormu(GGTur::Gider, [](QWidget* p) { return TF_Genel_Gider_L(p).secimYap(); }, parent)
    {
    }
};

} // namespace darvo
