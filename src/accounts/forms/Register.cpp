#include "accounts/forms/Register.h"

#include "accounts/CariBordroEslestirme.h"
#include "accounts/CariDevir.h"
#include "accounts/forms/AccountPickers.h"
#include "accounts/forms/CariFisFormu.h"
#include "accounts/forms/TF_Cari.h"
#include "accounts/forms/TF_Genel_Gider.h"
#include "accounts/forms/TF_Genel_Giderler_Tanim.h"
#include "accounts/forms/TF_Il_Ilce.h"
#include "accounts/forms/TF_SHG_Fisi.h"
#include "accounts/forms/TF_Servis_Hizmet_Gelir.h"
#include "ui/AreaRegistry.h"

namespace darvo {

void registerAccountsArea(AreaRegistry& area)
{
    // ---- current accounts ----
    area.form<TF_Cari>(QStringLiteral("TF_Cari"));
    area.form<TF_Il_Ilce>(QStringLiteral("TF_Il_Ilce"));
    area.form<TF_Cari_Giris_Fis>(QStringLiteral("TF_Cari_Giris_Fis"));
    area.form<TF_Cari_Cikis_Fisi>(QStringLiteral("TF_Cari_Cikis_Fisi"));

    // ---- expenses and service income ----
    area.form<TF_Genel_Giderler_Tanim>(QStringLiteral("TF_Genel_Giderler_Tanim"));
    area.form<TF_Servis_Hizmet_Gelir>(QStringLiteral("TF_Servis_Hizmet_Gelir"));
    area.form<TF_Genel_Gider>(QStringLiteral("TF_Genel_Gider"));
    area.form<TF_SHG_Fisi>(QStringLiteral("TF_SHG_Fisi"));

    // ---- pickers ----
    accounts::registerPickers(area);

    // The opening-balance change undoes and redoes the collection slips'
    // matching around its write.
    CariDevir::setEslestirme(CariBordroEslestirme::kurulum());
}

} // namespace darvo
