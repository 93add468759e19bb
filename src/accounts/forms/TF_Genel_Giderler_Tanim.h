#pragma once
// The expense cards ("Genel Gider "). Opened through TF_Main::OpenForm from
// "Genel Gider Kart Listesi"; "Yeni Genel Gider Kartı" asks for a new card
// in its open request. Rights code "a034".

#include "accounts/forms/GiderGelirKartFormu.h"

namespace darvo {

class TF_Genel_Giderler_Tanim : public GiderGelirKartFormu {
    Q_OBJECT
public:
    explicit TF_Genel_Giderler_Tanim(QWidget* parent = nullptr)
        : GiderGelirKartFormu(GGTur::Gider, parent)
    {
    }
};

} // namespace darvo
