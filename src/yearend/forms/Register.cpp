#include "yearend/forms/Register.h"

#include "ui/AreaRegistry.h"
#include "yearend/forms/CariDevirSekmesi.h"
#include "yearend/forms/DevirSekmesi.h"

namespace darvo {

void registerYearendArea(AreaRegistry& area)
{
    (void)area;
    // Each part registers its windows and tabs in its own block below. The
    // transfer window's tabs, in page order: 0 "Stok Devir", 1 "Cari Devir",
    // 2 "Kasa Devir", 3 "Cek / Senet     Devir", 4 "Banka Devir",
    // 5 "Personel Devir", 6 "Seçmeli Devir", 7 "Kontroller",
    // 8 "Stok Siparsiş Aktar".
    // ---- transfer window ----
    // ---- current accounts ----
    yearend::sekmeKaydet(1, [](yearend::DevirOrtami& o, QWidget* p) -> yearend::DevirSekmesi* {
        return new yearend::CariDevirSekmesi(o, p);
    });
    // ---- stock ----
    // ---- cash, bank, personnel ----
    // ---- cheques and notes ----
    // ---- chosen tables, checks, open orders ----
    // ---- maintenance runs, balance re-carry ----
}

} // namespace darvo
