#include "yearend/forms/Register.h"

#include "ui/AreaRegistry.h"
#include "ui/ErrorReporting.h"
#include "yearend/forms/CariDevirSekmesi.h"
#include "yearend/forms/CekSenetDevirSekmesi.h"
#include "yearend/forms/DevirSekmesi.h"
#include "yearend/forms/KasaBankaPersonelSekmeleri.h"
#include "yearend/forms/KontrollerSekmesi.h"
#include "yearend/forms/SecmeliDevirSekmesi.h"
#include "yearend/forms/SiparisDevriSekmesi.h"
#include "yearend/forms/StokDevirSekmesi.h"
#include "yearend/forms/TFBakiye_Connect.h"
#include "yearend/forms/TF_Devir.h"
#include "yearend/forms/TF_Servis_Islemleri.h"

#include <QPointer>

namespace darvo {

void registerYearendArea(AreaRegistry& area)
{
    // Each part registers its windows and tabs in its own block below. The
    // transfer window's tabs, in page order: 0 "Stok Devir", 1 "Cari Devir",
    // 2 "Kasa Devir", 3 "Cek / Senet     Devir", 4 "Banka Devir",
    // 5 "Personel Devir", 6 "Seçmeli Devir", 7 "Kontroller",
    // 8 "Stok Siparsiş Aktar".
    // ---- transfer window ----
    // The set-up runs before the window shows: a No, a cancel or a failure
    // opens nothing. One window at a time; the menu brings it forward.
    area.form(QStringLiteral("TF_Devir"), [](const MenuCall& call) {
        static QPointer<yearend::TF_Devir> acik;
        if (acik) {
            openForm(FormClass::of<yearend::TF_Devir>(), requestOf(call));
            return;
        }
        auto* pencere = new yearend::TF_Devir;
        bool kuruldu = false;
        runAction([&] { kuruldu = pencere->kur(); });
        if (!kuruldu) {
            delete pencere;
            return;
        }
        acik = pencere;
        maximiseForm(openForm(
            FormClass::of<yearend::TF_Devir>([pencere](const OpenRequest&) { return static_cast<QWidget*>(pencere); }),
            requestOf(call)));
    });
    // ---- current accounts ----
    yearend::sekmeKaydet(1, [](yearend::DevirOrtami& o, QWidget* p) -> yearend::DevirSekmesi* {
        return new yearend::CariDevirSekmesi(o, p);
    });
    // ---- stock ----
    yearend::sekmeKaydet(0, [](yearend::DevirOrtami& o, QWidget* parent) -> yearend::DevirSekmesi* {
        return new yearend::StokDevirSekmesi(o, parent);
    });
    // ---- cash, bank, personnel ----
    yearend::sekmeKaydet(2, [](yearend::DevirOrtami& o, QWidget* p) { return new yearend::KasaDevirSekmesi(o, p); });
    yearend::sekmeKaydet(4, [](yearend::DevirOrtami& o, QWidget* p) { return new yearend::BankaDevirSekmesi(o, p); });
    yearend::sekmeKaydet(5, [](yearend::DevirOrtami& o, QWidget* p) { return new yearend::PersonelDevirSekmesi(o, p); });
    // ---- cheques and notes ----
    yearend::sekmeKaydet(3, [](yearend::DevirOrtami& o, QWidget* p) -> yearend::DevirSekmesi* {
        return new yearend::CekSenetDevirSekmesi(o, p);
    });
    // ---- chosen tables, checks, open orders ----
    yearend::sekmeKaydet(6, [](yearend::DevirOrtami& o, QWidget* p) { return new yearend::SecmeliDevirSekmesi(o, p); });
    yearend::sekmeKaydet(7, [](yearend::DevirOrtami& o, QWidget* p) { return new yearend::KontrollerSekmesi(o, p); });
    yearend::sekmeKaydet(8, [](yearend::DevirOrtami& o, QWidget* p) { return new yearend::SiparisDevriSekmesi(o, p); });
    // ---- maintenance runs, balance re-carry ----
    area.form<TF_Servis_Islemleri>(QStringLiteral("TF_Servis_Islemleri"));
    // The year and file of an earlier year; "KAYDET" opens the transfer
    // window over the stock and current-account tabs.
    area.dialog<TFBakiye_Connect>(QStringLiteral("TFBakiye_Connect"));
}

} // namespace darvo
