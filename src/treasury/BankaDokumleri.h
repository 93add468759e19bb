#pragma once
// "BANKALAR DURUM LİSTESİ": the bank card's account listing printed, row for
// row as the listing tab shows it, with the totals of its footer.

#include "report/Report.h"
#include "treasury/BankaListeleri.h"

#include <vector>

namespace darvo::treasury {

report::Report bankalarDurumListesi(const report::FirmaBasligi& firma, const std::vector<BankaListeSatiri>& satirlar);

} // namespace darvo::treasury
