#pragma once
// The print-outs of the invoice reports, each over the rows its statement
// returned (invoices/FaturaRaporlari.h), and the monthly analyses the main
// window computes into the connection's TEMP:
//
//   TF_fatura_Durum_Raporu  the monthly VAT status: faturaDurumRaporu(db)
//   TF_Aylara_Gore_Satis_Raporu  the monthly profitability (report 1):
//       aylaraGoreSatisRaporu(db, title); the firm's monthly position,
//       three months side by side (report 2): aylaraGoreMaliDurumRaporu(db, title)
//
// The monthly print-outs compute nothing but their derived columns: the
// caller empties TEMP, writes its rows (numbers in ALAN11 onward) and asks
// for the print-out on the same connection.

#include "invoices/FaturaRaporlari.h"
#include "report/Report.h"
#include "report/ReportSource.h"

#include <QSqlDatabase>
#include <QString>

namespace darvo::invoices {

// "Fatura Kriter"'s print-outs over faturaRaporSorgusu's rows.
report::Report faturaRaporDokumu(const report::FirmaBasligi& firma, FaturaRaporTuru tur, report::SourcePtr satirlar);
// "Fatura Kriter 1"'s over faturaStokHareketSorgusu's rows (with the firm's
// currency name for the lira total) or the inventory rows of TEMP.
report::Report faturaStokMizanDokumu(const report::FirmaBasligi& firma, FaturaStokRaporTuru tur,
                                     report::SourcePtr satirlar, const QString& paraBirimi);
// The ÖTV list, portrait or landscape ("Raporu Yatay Dök ").
report::Report otvDokumu(const report::FirmaBasligi& firma, const QString& baslik, bool yatay,
                         report::SourcePtr satirlar);

// The firm's currency name (FIRMA.PBIRIMI).
QString firmaParaBirimi(const QSqlDatabase& db);

// The monthly analyses over the rows given (TEMP's columns), and over the
// connection's own TEMP rows in the order they were written. An empty title
// keeps the print-out's own.
report::Report faturaDurumDokumu(const report::FirmaBasligi& firma, report::SourcePtr satirlar);
report::Report faturaDurumRaporu(const QSqlDatabase& db);
report::Report aylaraGoreSatisDokumu(const report::FirmaBasligi& firma, const QString& baslik,
                                     report::SourcePtr satirlar);
report::Report aylaraGoreSatisRaporu(const QSqlDatabase& db, const QString& baslik);
report::Report aylaraGoreMaliDurumDokumu(const report::FirmaBasligi& firma, const QString& baslik,
                                         report::SourcePtr satirlar);
report::Report aylaraGoreMaliDurumRaporu(const QSqlDatabase& db, const QString& baslik);

// The net-profit percentage of a period by the analyses' rule: 0 without a
// gross result; else the net result against the cost; 100 without a cost.
Decimal netKarYuzdesi(const Decimal& satis, const Decimal& maliyet, const Decimal& gelir, const Decimal& net);

} // namespace darvo::invoices
