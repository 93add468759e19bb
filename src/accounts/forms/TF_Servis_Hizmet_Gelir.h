#pragma once
// The service/income cards ("Servis/Hizmet/Gelir  Kartları"). Opened
// through TF_Main::OpenForm from "Servis/Hizmet/Gelir Kart Listesi";
// "Yeni Servis/Hizmet/Gelir Kartı" asks for a new card in its open
// request. Rights code "a038", the code of their menu item.

#include "accounts/forms/GiderGelirKartFormu.h"

namespace darvo {

class TF_Servis_Hizmet_Gelir : public GiderGelirKartFormu {
    Q_OBJECT
public:
    explicit TF_Servis_Hizmet_Gelir(QWidget* parent = nullptr)
        : GiderGelirKartFormu(GGTur::Gelir, parent)
    {
    }
};

} // namespace darvo
