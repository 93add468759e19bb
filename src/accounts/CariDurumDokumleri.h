#pragma once
// The print-outs of the second account criteria window: the general
// movement report, the detailed status report, the invoices with their VAT
// per rate and the turnover and Form Bs analyses. Each prints the rows its
// query in CariDurumRaporlari read, nothing else.

#include "accounts/CariDurumRaporlari.h"
#include "report/Report.h"

#include <QStringList>

namespace darvo {

// "GENEL CARİ HAREKET RAPORU" (TF_Cari_Hareket_Detay_Dokumu): per account
// its block, its movements (short operation names) and its totals per
// currency.
report::Report cariHareketDetayDokumu(const report::FirmaBasligi& firma, const CariHareketVerisi& veri);
// "CARİ DETAYLI DURUM RAPORU" (TF_Cari_Detayli_Durum_Dokum): per account
// its movements with the running balance; the count of accounts under them.
report::Report cariDetayliDurumDokumu(const report::FirmaBasligi& firma, const CariHareketVerisi& veri);
// "FATURA RAPORU KDV DETAYLI" (TF_Fatura_Raporu_Kdv_Detay), landscape: the
// first four rate columns titled "% " + rate + " KDV"; the page footer sums
// every line printed up to its page.
report::Report kdvDetayDokumu(const report::SourcePtr& satirlar, const QStringList& oranlar);
// "CARİ CİRO DURUM (SATIŞ)" over VW_CIRODURUMSATIS rows (TF_Cari_Ciro_Durum_Dokum).
report::Report ciroDurumDokumu(const report::FirmaBasligi& firma, const report::SourcePtr& satirlar);
// The Form Bs layout over VW_BS_FATURA_DURUM_ANLIZ rows, under `baslik`.
report::Report formBsDokumu(const report::FirmaBasligi& firma, const report::SourcePtr& satirlar,
                            const QString& baslik);

} // namespace darvo
