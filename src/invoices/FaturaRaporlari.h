#pragma once
// The invoice reports without a window: the criteria of "Fatura Kriter",
// "Fatura Kriter 1" and "ÖTV Kriter " as data, the chosen values as one
// condition with bound values, and each report's statement.
//
// "Fatura Kriter" (FaturaRaporTuru):
//   0 the invoice list, 1 the invoices' lines, 2 the purchase and sales VAT
//   status, 5 the invoices with their salesperson.
// "Fatura Kriter 1" (FaturaStokRaporTuru):
//   1 the invoiced stock movements, 2 the invoiced-stock inventory, built in
//   the connection's TEMP by one grouped statement.
// "ÖTV Kriter ": the invoice lines with ÖTV, over VW_OTV_LISTESI.
//
// The conditions name the invoice's own columns (F.CARIKOD, F.OZELKOD,
// F.TARIH ...); the end day of a date range is taken whole. A return
// (IADE 1) counts against its own side wherever sides are summed.

#include "db/Decimal.h"
#include "db/SqlKosulu.h"
#include "report/Criteria.h"
#include "report/Report.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace darvo::invoices {

enum class FaturaRaporTuru { Liste = 0, DetayliListe = 1, KdvDurum = 2, Personel = 5 };
enum class FaturaStokRaporTuru { Hareket = 1, Envanter = 2 };

bool faturaRaporTuruMu(int n);
bool faturaStokRaporTuruMu(int n);

// The values of the criteria windows below, read by name: "cari", "stok",
// "fatNo" and "tutar" ranges (an amount is read as one; one that is not a
// number throws with the text to show), "ozelKod", "merkez", "personel",
// "acikKapali" 0 "Hepsi" 1 "Açık Faturalar" 2 "Kapalı Faturalar", "tur"
// 0 "Hepsi" 1 "Alış" 2 "Satış", "iade" 0 "Hepsi" 1 "İade Olmayanlar"
// 2 "İade Olanlar", "tarih" ticked with its two days (both whole),
// "pozitif" (the inventory: only stocks bought more than sold) and, for
// "ÖTV Kriter " only, the stock's "ozelkod1".."ozelkod4" and the line's "depo".

// The criteria of each window, in the order it shows them.
QList<report::Criterion> faturaKriterleri(FaturaRaporTuru tur);
QList<report::Criterion> faturaStokKriterleri(FaturaStokRaporTuru tur);
QList<report::Criterion> otvKriterleri();

// The invoice conditions on FATURA F; the stock range on `stokKolonu`
// ("H.STOKKODU") when one is given.
SqlKosulu faturaRaporKosulu(const report::Criteria& c, const QString& stokKolonu = QString());
// The conditions on VW_OTV_LISTESI V.
SqlKosulu otvKosulu(const report::Criteria& c);

struct RaporSorgusu {
    QString sql;
    SqlKosulu kosul;
};

// The statement of a report of "Fatura Kriter", in print order.
// Liste: INDEXNO, TARIH, FATNO, ODEMETARIHI, TIP, CARIKOD, CARIAD, IRSNOLARI,
//   KDVMATRAHI, KDVTUTARI, GENELTOPLAM, FATURATEV.
// DetayliListe: the line's INDEXNO, STOKKODU, STOKAD, BIRIMADI, NETFIYAT,
//   MIKTAR, KDVMATRAHI, KDVTUTARI, TOPLAMFIYAT and the invoice's FATURA
//   (key), TIP, TARIH, FATNO, CARIKOD, CARIAD.
// KdvDurum: INDEXNO, TARIH, ODEMETARIHI, CARIKOD, CARIAD, TIP, IADE, FATNO and
//   each side's ALIS_MATRAH, ALIS_KDV, ALIS_TUTAR, SATIS_MATRAH, SATIS_KDV,
//   SATIS_TUTAR (0 on the other side, negative for a return).
// Personel: INDEXNO, TARIH, PERSONELAD, FATNO, ODEMETARIHI, CARIKOD, CARIAD,
//   ARATOPLAM, ISKONTO (KALEMISKONTOSU + ALTISKONTO), KDVMATRAHI, KDVTUTARI,
//   GENELTOPLAM.
RaporSorgusu faturaRaporSorgusu(FaturaRaporTuru tur, const report::Criteria& c);

// The invoiced stock movements: TARIH, FATNO, TIP, CARIKOD, CARIAD, STOKKODU,
// STOKAD, FIYAT, MIKTAR, ISK1, ISK2, NETFIYAT, TUTAR (NETFIYAT × MIKTAR, in
// the line's currency), PARABIRIMIADI, TL_TUTAR (the net amount in lira the
// database keeps).
RaporSorgusu faturaStokHareketSorgusu(const report::Criteria& c);

// Empties the connection's TEMP and writes one row per stock of the range:
// ALAN1 the code, ALAN11 bought, ALAN12 sold (in the stock's main unit, the
// invoices of the criteria; a return takes back from its own side), ALAN13
// the average cost MALIYETORT. With "pozitif" ticked only stocks bought more
// than sold. Returns the rows written.
int faturaliStokEnvanteriniYaz(const QSqlDatabase& db, const report::Criteria& c);
// TEMP's inventory rows as printed: STOKKODU, STOKAD, GIRIS, CIKIS, KALAN,
// MALIYET, TUTAR (KALAN × MALIYET), by code.
QString envanterSatirlariSql();

// The ÖTV lines: the view's columns, by date and number.
RaporSorgusu otvSorgusu(const report::Criteria& c);
// "ÖTV DURUM ANALİZ GENEL", "... ALIŞ" or "... SATIŞ" by the type chosen.
QString otvBasligi(int tur);

// The reports of the chosen values, printed.
report::Report faturaRaporu(const QSqlDatabase& db, FaturaRaporTuru tur, const report::Criteria& c);
report::Report faturaStokRaporu(const QSqlDatabase& db, FaturaStokRaporTuru tur, const report::Criteria& c);
report::Report otvRaporu(const QSqlDatabase& db, const report::Criteria& c);

} // namespace darvo::invoices
