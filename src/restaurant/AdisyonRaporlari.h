#pragma once
// The restaurant reports of "Adisyon Kriter", without a window: the chosen
// values as one condition with bound values over the bills (ADISYON_FIS,
// aliased F), the rows of each report and their print-outs, each under the
// firm's page heading:
//   0 "ADİSYON FİŞİ LİSTE DÖKÜM": the bills, by date;
//   1 "Adisyon Fişi Gün Sonu Döküm ": the bills' lines summed per menu item;
//   2 "Adisyon Ödeme Analiz": the bills with their discount and payment type;
//   3 "PERSONEL SATIŞ ANALİZ ": the bills' count and total per waiter, the
//     bills without a waiter (or whose waiter's card is gone) as one group
//     without a name.
// The number range compares the bills' numbers as text; the date range takes
// both days whole (from the first day's start to before the day after the
// last); the amount bounds are read as amounts (tutarSiniri of
// AdisyonListesi.h), 0 or empty being no bound. A typed amount that is not
// one is refused with AdisyonHatasi.

#include "db/Decimal.h"
#include "db/SqlKosulu.h"
#include "report/Criteria.h"
#include "report/Report.h"

#include <QSqlDatabase>
#include <QString>


namespace darvo::restaurant {

enum class AdisyonRaporu { FisListe = 0, GunSonu = 1, OdemeAnalizi = 2, PersonelAnalizi = 3 };

// The report of a menu item's number (RaporTipi); an unknown number is the
// bill list.
AdisyonRaporu adisyonRaporuTuru(int raporTipi);

// The criteria the window shows for a report, in their order: "Tarih :"
// with its two dates and "Tarih Sınırı Uygular" for every report, "Fiş No :"
// and "Tutar :" for the bill list and the payment analysis, "Ödeme Tipi :"
// for the payment analysis.
QList<report::Criterion> adisyonKriterleri(AdisyonRaporu tur);

// The payment types (TIP, ADI) as the bill offers them.
Choices odemeTipiSecenekleri(const QSqlDatabase& db);

// The window's values (adisyonKriterleri()) as the condition over
// ADISYON_FIS F: "no" and "tutar" typed ranges, "tarih" the two days applied
// when "tarihSiniri" is ticked, "odeme" the payment type (none: every type);
// a value the report's window does not ask stays unbounded. AdisyonHatasi
// for an amount that is not one.
SqlKosulu adisyonRaporKosulu(const report::Criteria& c);

// The rows of a report under the condition:
// FisListe: INDEXNO, FIS_NO, TARIH, TUTAR, ACIKLAMA, by date and key.
// GunSonu: STOK, STOK_ADI, MIKTAR, TUTAR (the lines' sums), by item.
// OdemeAnalizi: INDEXNO, TARIH, FIS_NO, ISKONTO, ODEME_TIPI, ODEME_ADI, TUTAR,
//   ACIKLAMA, by date and key.
// PersonelAnalizi: PERSONEL, ADISOYADI, ADET, TUTAR, by name (the group
//   without a waiter first).
report::SourcePtr adisyonRaporSatirlari(const QSqlDatabase& db, AdisyonRaporu tur, const SqlKosulu& kosul);

// The print-out of the rows; the criteria give the day-end's dates beside
// its title.
report::Report adisyonRaporDokumu(const report::FirmaBasligi& firma, AdisyonRaporu tur, report::SourcePtr satirlar,
                                  const report::Criteria& c);

// The chosen values' rows, printed.
report::Report adisyonRaporu(const QSqlDatabase& db, AdisyonRaporu tur, const report::Criteria& c);

} // namespace darvo::restaurant
