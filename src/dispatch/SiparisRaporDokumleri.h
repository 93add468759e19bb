#pragma once
// The print-outs of the order reports (dispatch/SiparisRaporlari.h), each
// under the firm's header, "Tarih :" and the page number, over the rows the
// rules read:
//   TF_Sipari_Liste_Dokum "GENEL SİPARİŞ RAPORU", one row per order;
//   TF_Sipari_Detayli_Dokum report 1 "AYRINTILI SİPARİŞ RAPORU" (delivered
//   and remaining values) and report 2 "AYRINTILI MİKTARSAL SİPARİŞ RAPORU"
//   (quantities), one row per line;
//   TF_Siparis_Miktarsal_Durum_Dokum reports 1 to 3 and
//   TF_Siparis_Finansal_Durum_Dokum over the TEMP rows of the stock status.
// A line's delivered and remaining values are NETFIYAT × quantity × its
// rate × (1 + KDV / 100), in lira, to the kuruş.

#include "dispatch/SiparisRaporlari.h"
#include "report/Report.h"

namespace darvo::dispatch {

report::Report siparisListeDokumu(const report::FirmaBasligi& firma, const report::SourcePtr& satirlar);
// `rapor` 1 values, 2 quantities.
report::Report siparisDetayliDokumu(const report::FirmaBasligi& firma, int rapor, const report::SourcePtr& satirlar);
// `rapor` 1 the quantities, 2 the approved orders, 3 the need against stock.
report::Report siparisMiktarsalDurumDokumu(const report::FirmaBasligi& firma, int rapor,
                                           const report::SourcePtr& satirlar);
report::Report siparisFinansalDurumDokumu(const report::FirmaBasligi& firma, const report::SourcePtr& satirlar);

// A kind's print-out of its rows.
report::Report siparisRaporDokumu(const QSqlDatabase& db, SiparisRaporTuru tur, const report::SourcePtr& satirlar);
// The stock status of the chosen values: TEMP filled, read back and printed.
report::Report siparisDurumRaporu(const QSqlDatabase& db, SiparisDurumRaporTuru tur, const report::Criteria& c);

} // namespace darvo::dispatch
