#pragma once
// "BANKALAR DURUM LİSTESİ": the bank card's account listing printed, row for
// row as the listing tab shows it, with the totals of its footer.

#include "report/Report.h"
#include "report/ReportSource.h"
#include "treasury/BankaListeleri.h"

#include <QHash>

#include <vector>

namespace darvo::treasury {

report::Report bankalarDurumListesi(const report::FirmaBasligi& firma, const std::vector<BankaListeSatiri>& satirlar);

// "GENEL BANKA HAREKET RAPORU": the rows of the general movement tab
// (BankaGenelHareket::listele), the payment forms named from
// BANKA_HAREKET_TIPLERI, and their sums.
report::Report genelBankaHareketRaporu(const report::FirmaBasligi& firma, report::SourcePtr hareketler,
                                       const QHash<int, QString>& odemeTurleri, const HareketToplamlari& t);

} // namespace darvo::treasury
