#pragma once
// The service/income slip ("SHG Fişi") and its finder.
//
// Opened through TF_Main::OpenForm: the menu item "Servis/Hizmet/Gelir
// Fişi" (rights code "a039") asks for a new slip (OpenRequest::newRecord);
// the account card's drill-down asks for a movement's DOSYANO (ISLEMKODU 24)
// as the request's key.

#include "accounts/forms/GiderGelirFisFormu.h"
#include "accounts/forms/GiderGelirFisListesi.h"

namespace darvo {

class TF_SHG_Fisi_Liste : public GiderGelirFisListesi {
    Q_OBJECT
public:
    explicit TF_SHG_Fisi_Liste(QWidget* parent = nullptr) : GiderGelirFisListesi(GGTur::Gelir, parent) {}
};

class TF_SHG_Fisi : public GiderGelirFisFormu {
    Q_OBJECT
public:
    explicit TF_SHG_Fisi(QWidget* parent = nullptr)
        : GiderGelirFisFormu(GGTur::Gelir, [](QWidget* p) { return TF_SHG_Fisi_Liste(p).secimYap(); }, parent)
    {
    }
};

} // namespace darvo
