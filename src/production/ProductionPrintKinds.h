#pragma once
// The production print kinds and what their templates print with:
//   15 the production slip and 20 the work order: "frxSirket" (FIRMA),
//      "frxUretimFisiBaslik" (the slip or work order: FISNO, FISNOSOL,
//      FISNOSAG, TARIH, ACIKLAMA, OZELKOD, PERSONEL, TOPLAM_TUTAR; the work
//      order's URETIM_TARIHI too), "frxUretimFisDetay" (its lines:
//      RECETEKODU, RECETEADI, MIKTAR, BIRIM_FIYATI, TUTAR, MALIYET_TIPI,
//      MALIYET_TURU; the work order's ACIKLAMA, URETILEN_MIKTAR and
//      BEKLEYEN_MIKTAR too), "frxHarcananStok" and "frxUretilenStok" (the
//      stocks its runs consumed and produced, one row a stock and lot:
//      STOKKODU, STOKAD, PARTINO, MIKTAR, TUTAR; the work order's are those
//      of the runs that fulfil its lines, never of a slip that merely shares
//      its number);
//   18 the recipe: "frxSirket", "frxRecete", "frxStok", "frxGider",
//      "frxUrun" and "frxToplam" (the recipe's costs as they stand and the
//      day's dollar and euro rates).
// The default templates are what a firm prints until it designs its own.

#include "report/Template.h"

#include <QDate>
#include <QSqlDatabase>

namespace darvo::production {

inline constexpr int kUretimFisiDokumTuru = 15;
inline constexpr int kReceteDokumTuru = 18;
inline constexpr int kIsEmriDokumTuru = 20;

report::Bindings uretimFisiSablonVerisi(const QSqlDatabase& db, qint64 fisIndexNo);
report::Bindings isEmriSablonVerisi(const QSqlDatabase& db, qint64 emirIndexNo);
// The recipe `receteKodu` with its costs; the rates of `bugun` (the newest
// earlier one when the day has none; "Kur Girilmemiş" when there is none).
report::Bindings receteSablonVerisi(const QSqlDatabase& db, const QString& receteKodu, const QDate& bugun);

// "Dolar Kuru:1.2345 Euro Kuru:1.5000": the dollar and the euro found by
// their currency code (DOVIZKODU USD / EUR, else their usual names).
QString dolarEuroKurlari(const QSqlDatabase& db, const QDate& bugun);

void registerProductionPrintKinds();

} // namespace darvo::production
