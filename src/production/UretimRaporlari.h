#pragma once
// The production reports and print-outs:
//   - TF_Uretim_Kriter's three reports: the work-order status (kind 1), the
//     production slips (kind 2) and the raw materials the pending work
//     orders need beyond the stock on hand (kind 3);
//   - the produced and the consumed stocks of the stock criteria (kinds 11
//     and 12 of TF_Stok_Kriter_2);
//   - the banded print-outs of TF_Uretim_Fis_Dokum (the slip, the work order
//     with the runs that fulfil its lines, and the five report print-outs)
//     and of TF_Recete_Liste_Dokum (the recipe list).
//
// Every choice travels as a bound value; a date range takes its last day
// whole (up to the next midnight). Amounts are MIKTAR x price to kuruş as
// the database rounds them (MIKTAR_CARP_FIYAT), summed as Decimal.

#include "db/Decimal.h"
#include "db/SqlKosulu.h"
#include "report/Criteria.h"
#include "report/Report.h"
#include "stock/StokKriterleri.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>

#include <optional>

namespace darvo::production {

// TF_Uretim_Kriter's report kinds.
enum class UretimRaporu { IsEmriDurumu = 1, FisRaporu = 2, HammaddeIhtiyaci = 3 };

// The criteria the window asks for a kind: the personnel for kinds 1 and 2,
// the states for kind 1; the dates start at 1 January and today.
QList<report::Criterion> uretimKriterleri(UretimRaporu tur);
// The window's title for a kind.
QString uretimKriterBasligi(UretimRaporu tur);

// The condition of a kind over its statement's aliases (E work order, EH
// its line, F slip, FH slip line, R recipe), from the criteria window's
// values: "tarih" (ticked range, both days whole), "recete" (code), "grup",
// "tip", "personel" (kinds 1 and 2), the work-order line states
// "tamamlandi", "bekliyor", "kismen" (kind 1; none ticked: every line).
// Empty texts and no keys restrict nothing.
SqlKosulu uretimKosulu(UretimRaporu tur, const report::Criteria& c);

// Kind 1: one row per work-order line and slip line fulfilling it (a line
// nothing fulfilled once, with empty slip columns): IS_EMRI_TARIH,
// IS_EMRI_FISNO, RECETEKODU, RECETEADI, MIKTAR, URETILEN_MIKTAR,
// BEKLEYEN_MIKTAR, MALIYET_TIPI, FISNO, TARIH, INDEXNO (the slip), by work
// order and slip date.
report::SourcePtr isEmriDurumu(const QSqlDatabase& db, const report::Criteria& k);
// Kind 2: one row per slip line: TARIH, FISNO, RECETEKODU, RECETEADI,
// MIKTAR, MALIYET_TIPI, BIRIM_FIYATI, STOK_MALIYET, GIDER_MALIYET, TUTAR
// (MIKTAR x BIRIM_FIYATI), by date and number.
report::SourcePtr uretimFisleri(const QSqlDatabase& db, const report::Criteria& k);
// Kind 3: the raw materials whose need for every pending work-order quantity
// (recipe quantity x BEKLEYEN_MIKTAR) exceeds STOK.MIKTAR: STOKKODU, STOKAD,
// BIRIMADI, MEVCUT, IHTIYAC, EKSIK (need - stock), ALISFIYATI, EKSIK_TUTAR
// (EKSIK x ALISFIYATI to kuruş), by code.
report::SourcePtr hammaddeIhtiyaci(const QSqlDatabase& db, const report::Criteria& k);

// Kinds 11 (produced) and 12 (consumed) of the stock criteria.
enum class UretimStokRaporu { Uretilen = 11, Harcanan = 12 };
// "stok" (code range), "ozelkod1".."4", "grup", "uretici", "tarih" (the
// stock criteria's boxes, their conditions stock::stokFiltreleri).
QList<report::Criterion> uretimStokKriterleri();
QString uretimStokBasligi(UretimStokRaporu tur);
// One row per stock: STOKKODU, STOKAD, BIRIMADI, URETILENMIKTAR (produced or
// consumed in the period), MIKTAR (on hand), TUTAR (the movements' amounts),
// by code.
report::SourcePtr uretimStokDurumu(const QSqlDatabase& db, UretimStokRaporu tur, const report::Criteria& c);

// The recipes (code, name), the groups and the types, for the boxes.
QList<QPair<QString, QString>> receteler(const QSqlDatabase& db);
Choices uretimGruplari(const QSqlDatabase& db);
Choices uretimTipleri(const QSqlDatabase& db);

// The cost basis as the print-outs spell it: "Ort. Maliyet", "Son Alış
// Mal.", "Elle Fiyat Girilmiş"; the recipe print-outs "Elle Fiyat Girişi"
// for 3.
QString maliyetTuruMetni(const QVariant& tur, bool receteDokumu = false);
// A work-order line's state: "Bekliyor" nothing produced, "Tamamlandı" all
// of it, "Kısmi Üretim" otherwise.
QString isEmriDurumMetni(const Decimal& miktar, const Decimal& uretilen);

// ---- the print-outs (TF_Uretim_Fis_Dokum, TF_Recete_Liste_Dokum) ----

// 1 "Stok Üretim Fişi": the slip's lines, each with the raw materials its
// run consumed.
report::Report uretimFisiDokumu(const QSqlDatabase& db, qint64 fisIndexNo);
// 2 "Stok Üretim Emir Fişi": the work order's lines, each with the slip
// lines that fulfil it (slip number, date, quantity).
report::Report isEmriFisiDokumu(const QSqlDatabase& db, qint64 emirIndexNo);
// 3 to 5: the rows of kinds 1 to 3.
report::Report uretimRaporDokumu(const report::FirmaBasligi& firma, UretimRaporu tur, report::SourcePtr satirlar);
// 6 and 7: the rows of kinds 12 and 11.
report::Report uretimStokDokumu(const report::FirmaBasligi& firma, UretimStokRaporu tur, report::SourcePtr satirlar);
// A kind of TF_Uretim_Kriter made and printed.
report::Report uretimRaporu(const QSqlDatabase& db, UretimRaporu tur, const report::Criteria& k);

// " REÇETE LİSTE DÖKÜM": the rows the recipe list shows (RECETEKODU,
// RECETEADI, URETIM_ADET, TARIH, MALIYETTURU, SON_URETIM_MALIYET,
// SON_URETIM_TARIHI).
report::Report receteListeDokumu(const report::FirmaBasligi& firma, report::SourcePtr receteler);

// "ÜRETİM REÇETESİ HAREKET DÖKÜM": the recipe card's movement rows (TARIH,
// FISNO, ACIKLAMA, MIKTAR, BIRIM_FIYATI, MALIYET_TIPI, PERSONEL) under the
// recipe's figures and the page's two totals as it shows them.
struct ReceteHareketBasligi {
    QString receteKodu, receteAdi;
    QDateTime sonUretimTarihi;
    Decimal uretimAdet;
    QString listelenenMiktar, listelenenTutar; // the page's total texts
};
report::Report receteHareketDokumu(const report::FirmaBasligi& firma, const ReceteHareketBasligi& b,
                                   report::SourcePtr hareketler);

} // namespace darvo::production
