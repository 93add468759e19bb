#pragma once
// Two account reports over movements, without a window:
//
// "Cari Kar / Zarar Kriter ": per account, its sales lines counted for
// profit (STOK_HAREKET TIPI 2, ISLEMTURU 1 invoice or 2 stock slip, KAR 1)
// with the unit cost of the chosen kind, unit profit, profit rate and line
// profit, then the totals. The sale price is the line's TL_FIYAT: lira,
// without VAT, the same footing as the costs (FIYAT holds VAT on invoice
// lines). A line's amounts are quantity x unit price to the kuruş, and the
// totals come from one grouped query over the same condition, so the line
// profits add up to the printed total.
//
// "Cari Kriter " (the general activity report): the movements of an
// account range, by side (TIPI) and operation kind (ISLEMKODU 0 to 13), in
// the order of the account card (TARIHSAAT, DOSYANO, INDEXNO). With every
// kind ticked, as the window starts, kinds 14 and above are left out; with
// none ticked every kind is listed. Printed vertically ("CARİ GENEL
// FAALİYET RAPORU") or as the general movement report.
//
// The stock boxes read STOK's code and name here: the account reports do
// not use the stock area's library.

#include "accounts/CariKriterleri.h"
#include "db/Dataset.h"
#include "db/Decimal.h"
#include "db/SqlKosulu.h"
#include "report/Criteria.h"
#include "report/Report.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>

#include <array>

namespace darvo {

// ---- profit and loss per account ----

enum class MaliyetTuru { Ortalama = 0, SonAlis = 1 };

// Every stock's code and name (STOKAD) by code.
QList<QPair<QString, QString>> stokKodlariVeAdlari(const QSqlDatabase& db);

// The boxes of "Cari Kar / Zarar Kriter ": "stok" (range), "cari" (one
// account), "tarih", "maliyet".
QList<report::Criterion> cariKarKriterleri();

// The condition on the stock movement H: the stock range (both ends
// included), the one account ("<Seçimsiz>": every account) and the line's
// date, both days whole.
SqlKosulu cariKarKosulu(const report::Criteria& c);
// The cost "maliyet" chooses: 0 the average, otherwise the last purchase.
MaliyetTuru cariKarMaliyeti(const report::Criteria& c);

// The lines, read-only, by account, date and key: the account's CARIKOD,
// ADISOYADI, HANGIADRES, EVADRES1, EVADRES2, ISADRES1, ISADRES2, ISTEL,
// ISFAX, MOBIL, EVTEL, ISTEL_2, TOPLAMBORC, TOPLAMALACAK, BAKIYE; the line's
// INDEXNO, STOKKODU, STOKAD, BELGENO, ISLEMTURU, TARIH, MIKTAR, SATIS_FIYATI
// (TL_FIYAT), BIRIM_MALIYET (the chosen cost, 0 when none), BIRIM_KAR and
// SATIR_KAR (MIKTAR x BIRIM_KAR to the kuruş).
void cariKarSatirlariniAc(Dataset& ds, const report::Criteria& c);

struct CariKarToplami {
    Decimal fiyat, maliyet, kar; // ToplamFiyat, ToplamMaliyet, ToplamKazZarar
};
CariKarToplami cariKarToplami(const QSqlDatabase& db, const report::Criteria& c);

// The profit rate of a line: unit profit x 100 / unit cost, 0 when the cost
// is not above 0.
Decimal karOrani(const Decimal& birimKar, const Decimal& birimMaliyet);

// "CARİ KAR / ZARAR ANALİZ" (TF_Cari_KarzZarar_Analiz, average cost, or
// TF_Cari_KarzZarar_Analiz_SonMaliyet, last purchase cost).
report::Report cariKarDokumu(const report::FirmaBasligi& firma, MaliyetTuru maliyet, const Dataset& satirlar,
                             const CariKarToplami& toplam);
report::Report cariKarRaporu(const QSqlDatabase& db, const report::Criteria& c);

// ---- the general activity report ----

// The captions of the fourteen kind boxes, ISLEMKODU 0 to 13.
QStringList faaliyetTurleri();
// The boxes of "Cari Kriter ": "cari", "tarih", "tipi", "turu", "dikey".
QList<report::Criterion> cariFaaliyetKriterleri();

// The condition on the movements H from the window's values: "cari" a
// range (both ends included), "tarih" ("Tarih Sınırı Uygula": TARIHSAAT,
// both days whole), "tipi" (" İşlem Tipi": TIPI 0, 1, 2) and "turu" ("İşlem
// Türü": ISLEMKODU 0 to 13) the ticked ones, none ticked: all.
SqlKosulu cariFaaliyetKosulu(const report::Criteria& c);
// The movements, read-only: INDEXNO, CARIKOD, ADISOYADI, TARIHSAAT,
// ISLEMKODU, ISLEMNO, DOSYANO, BORC, ALACAK, IADE, ACIKLAMA, TIPI, TIPI_ADI.
void cariFaaliyetRaporunuAc(Dataset& ds, const report::Criteria& c);

// The operation's name on the vertical print-out: the full names, with
// 12 "Kasa Giriş Fişi" and 13 "Kasa Çıkış Fişi"; "Tanınsız" above 26.
QString faaliyetIslemAdi(const QVariant& islemKodu);
// "CARİ GENEL FAALİYET RAPORU" (TF_Cari_Genel_Faliyet_Dokum1).
report::Report cariFaaliyetDikeyDokumu(const report::FirmaBasligi& firma, const Dataset& satirlar);
// The vertical print-out or, without "Dikey Yazdır", the general movement
// report (genelFaliyetDokumu).
report::Report cariFaaliyetRaporu(const QSqlDatabase& db, const report::Criteria& c);

} // namespace darvo
