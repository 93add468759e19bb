#pragma once
// The print-outs of the account list-and-balance reports (CariRaporlari.h),
// each over the rows its query read:
//
//   TF_Cari_Listesi                "Cari Adres -Tel - Fax - Vergi Dairesi / No Listesi" (kind 0)
//   TF_Fatura_Kapatma_Listesi      "FATURA DURUM RAPORU": accounts with their invoices (2)
//   TF_Cari_Adersli_Bakiye_Listesi "CARİ ADRES - BAKİYE - DURUM-  BİLGİ RAPORU", landscape (3)
//   TF_Cari_Ciro_Dokum             "CARİ FİNANS ANALİZ": credits per payment form (4)
//   TF_Mutabakat_Mektubu           the reconciliation letter, one page per account (5)
//
// Their page headers are the firm's with " * " between its phone numbers.

#include "accounts/CariRaporlari.h"
#include "report/Report.h"

#include <QSqlDatabase>

namespace darvo {

report::Report cariListesiDokumu(const report::FirmaBasligi& firma, report::SourcePtr cariler);
report::Report faturaKapatmaDokumu(const report::FirmaBasligi& firma, report::SourcePtr cariler,
                                   report::SourcePtr faturalar);
report::Report adresliBakiyeDokumu(const report::FirmaBasligi& firma, report::SourcePtr cariler);
// Instruments without a movement print "0", the others and the total ",0.00".
report::Report cariCiroDokumu(const report::FirmaBasligi& firma, report::SourcePtr satirlar);
// Over mutabakatCarileri's rows: the balance's absolute value, the
// account's currency and "BORÇ" above zero, else "ALACAK", as of the
// printing date.
report::Report mutabakatMektubu(const report::FirmaBasligi& firma, report::SourcePtr cariler);

// The query and the print-out of a kind that prints one (0, 2, 3, 4, 5's
// letter, 7 to 10); `bugun` dates the letter's balances and the open items.
// Throws std::invalid_argument for 1 and 6, which print through templates.
report::Report cariRaporDokumu(const QSqlDatabase& db, CariRaporTipi tur, const CariRaporSecimi& s,
                               const QDate& bugun);

} // namespace darvo
