#pragma once
// The open-items print-out (TF_Fatura_Vade_Durum_Raporu): which documents
// make up each account's balance, summed per account or line by line. The
// account open-items analyses and the invoice reports print through it.
//
// Its rows carry the report work table's columns (TEMP, ALAN*):
//   ALAN1  the account's code
//   ALAN5  its name (blank on an account's later document lines)
//   ALAN2  a document line's document number; a summary line's number of documents
//   ALAN3  a document line's date; empty on a summary line (that is how the
//          detailed layout tells the two apart)
//   ALAN4  the due date; a summary line's average due date
//   ALAN6  a document line's operation code (ISLEMKODU)
//   ALAN11 days until the due date (negative when overdue)
//   ALAN12 the open amount
//   ALAN13 a summary line's sum of amount x age
//   ISTEL, ISTEL_2  the account's two work phones (summary layouts)
// ALAN3 and ALAN4 may be dates or "dd/mm/yyyy" texts: TEMP holds texts.

#include "report/Report.h"
#include "report/ReportSource.h"

#include <QSqlDatabase>
#include <QString>

namespace darvo {

enum class AcikKalemDuzeni {
    Ozet,      // portrait, the summary lines
    OzetYatay, // landscape, the summary lines and an empty column for notes
    Detayli,   // portrait, document lines on white and summary lines on silver
};

// The titles the layouts are designed with; the openers replace the
// portrait ones (the landscape one stays).
QString acikKalemOzetBasligi();    // "FATURA TAHSİLAT DURUM RAPORU"
QString acikKalemDetayBasligi();   // "DETAYLI FATURA TAHSİLAT DURUM RAPORU"

// The layout over `satirlar`, titled `baslik` (ignored by the landscape
// layout). The summary layouts sum every row given, so they are handed the
// summary lines only; the detailed layout's "Toplam Tutar :" sums its
// summary lines, so every amount counts once though it shows twice.
report::Report faturaVadeDurumRaporu(const report::FirmaBasligi& firma, report::SourcePtr satirlar,
                                     AcikKalemDuzeni duzen, const QString& baslik);

// TEMP's rows in the order they were written, each with its account's two
// work phones: for a report that wrote its lines into TEMP.
report::SourcePtr acikKalemTempSatirlari(const QSqlDatabase& db);

} // namespace darvo
