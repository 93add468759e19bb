#pragma once
// "SAYIM LİSTESİ" (TF_Stok_sayim_Listesi): the rows of count sheets under
// their sheet's number, date and note, by shelf and code, with the listed
// quantity, the three counts and the posted difference. One sheet (the
// count window's "Stok Sayım Listesi"), or every sheet's rows of the stocks
// a stock criteria dialog chose.

#include "db/SqlKosulu.h"
#include "report/Report.h"

#include <QSqlDatabase>

namespace darvo::stock {

// The rows as printed (sheet, then shelf and code): LINEINDEX, TARIH,
// BASLIK_ACIKLAMA, ISLENMIS, STOKKODU, STOKAD, RAF, DEPOADI, MIKTAR,
// SAYIM1, SAYIM2, SAYIM3, ISLEM.
report::SourcePtr sayimListesiSatirlari(const QSqlDatabase& db, qint64 fis);
// The rows of every sheet whose stock meets `stokKosulu`, a condition over
// the stock card as "S" (S.STOKKODU, S.OZELKOD1 ...) with its bound values;
// an empty one takes every row.
report::SourcePtr sayimListesiSatirlari(const QSqlDatabase& db, const SqlKosulu& stokKosulu);

report::Report sayimListesiDokumu(const report::FirmaBasligi& firma, report::SourcePtr satirlar);

} // namespace darvo::stock
