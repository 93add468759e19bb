#pragma once
// The stock slip list reports of "Stok Fiş Kriter", without a window: the
// criteria as one condition with bound values over STOK_FIS (aliased F), the
// two sources and their print-outs:
//   Detayli 0 "STOK FİŞ LİSTESİ": one row per entry or exit slip, by date
//   and number;
//   Detayli 1 "STOK FİŞ DETAY LİSTESİ": one row per line of those slips, by
//   the slip's date and number.
// The account range, open/closed, kind, returns and the slip date (both
// days whole) all fall on the slip's own columns, also where its lines are
// listed. Opening slips (TIP 0) are neither entries nor exits and are not
// listed.

#include "db/Dataset.h"
#include "db/SqlKosulu.h"
#include "report/Criteria.h"
#include "report/Report.h"
#include "report/ReportKind.h"

#include <QSqlDatabase>
#include <QString>

namespace darvo::stock {

enum class StokFisRaporu { Liste = 0, Detayli = 1 };

// The window's values (stokFisKriterleri()) as the condition over the
// slips: "cari" a code range, "kapali" 0 "Hepsi" 1 "Açık Stok Fişi"
// 2 "Kapalı Stok Fişi", "tur" 0 "Hepsi" 1 "Alış" 2 "Satış", "iade" 0 "Hepsi"
// 1 "İade Olmayanlar" 2 "İade Olanlar", "tarih" ticked with its two days.
SqlKosulu stokFisKosulu(const report::Criteria& c);

// The criteria of "Stok Fiş Kriter", in the order the window shows them.
QList<report::Criterion> stokFisKriterleri();

// The lists of the slips (report/ReportKind.h: openKind opens a list's rows
// under stokFisKosulu, printKind prints them).
// Liste: INDEXNO, TIP, TARIH, FISNO, ODEME_TARIHI, CARIKOD, CARIAD, FATNO (the
// invoice's number), ARATOPLAM, TOPISKONTO, TOPLAMMASRAF, GENELTOPLAM.
// Detayli: the line's INDEXNO, LINEINDEX, STOKKODU, STOKAD, BIRIM, BIRIMADI,
// MIKTAR, FIYAT, TOPLAMTUTAR, PARABIRIMI, PARAKUR, ISKTOPLAM, MASRAFTUTAR,
// NETFIYAT and the slip's TIP, TARIH, FISNO, CARIKOD, CARIAD.
const report::ReportKind& stokFisListesi(StokFisRaporu tur);
// The rows of the criteria, printed.
report::Report stokFisRaporu(const QSqlDatabase& db, StokFisRaporu tur, const report::Criteria& c);

} // namespace darvo::stock
