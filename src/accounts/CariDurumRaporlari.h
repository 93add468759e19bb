#pragma once
// The reports of the second account criteria window (TF_Cari_Kirter2),
// without a window: its boxes per report kind, the chosen values, each
// kind's bound query and what it prints.
//
//   0 the general movement report: the accounts, their movements within the
//     dates and their totals per currency;
//   1 the detailed status report: the accounts and their movements with the
//     running balance after each, computed when read in the card's order
//     (CARI_HAREKET_BAKIYELI), whatever the stored column says;
//   2 the invoices with their VAT per rate: the five rate boxes start with
//     the first five VAT rates in KDVGRUP order, and an invoice's VAT slot
//     counts under a box when both are the same number ("18", "18.0000");
//   3 the sales turnover per account: sales invoices and the sales stock
//     slips not turned into an invoice, one grouped statement into TEMP,
//     read through VW_CIRODURUMSATIS in the chosen order;
//   4 Form Bs: the invoices of one side per account, one grouped statement
//     into TEMP, read through VW_BS_FATURA_DURUM_ANLIZ between the typed
//     bounds of the grand total (both included; 0 leaves a bound open).
//
// Every choice travels bound; the account condition is CariListesi::kosul
// on the cards (alias C), with the balance state applied whether or not the
// dates are ticked. A date range takes its last day whole.

#include "accounts/CariKriterleri.h"
#include "accounts/CariListesi.h"
#include "db/Decimal.h"
#include "report/Criteria.h"
#include "report/Report.h"
#include "report/Template.h"

#include <QHash>
#include <QSqlDatabase>
#include <QStringList>

#include <optional>

namespace darvo {

enum class CariDurumRaporu { HareketDetay = 0, DetayliDurum = 1, KdvDetay = 2, Ciro = 3, FormBs = 4 };
bool cariDurumRaporuMu(int raporTipi);
// The window's caption for a kind when the opener gives none.
QString cariDurumBasligi(CariDurumRaporu tur);

// "Fatura Tipi": the value is FATURA.TIP.
enum class FaturaTipiSecimi { Hepsi = 0, Alis = 1, Satis = 2 };
// "Sıralama " of the turnover, in the order of its items.
enum class CiroSirasi { CariKod, CariAd, FaturaAdet, FaturaTutar, FisAdet, FisTutar, Ciro };

// The boxes of a kind. `ayBasindan`: the dates start on the first of the
// month and are ticked (the invoice menu's VAT detail).
QList<report::Criterion> cariDurumKriterleri(CariDurumRaporu tur, bool ayBasindan = false);
// The window's values are read by name: the account boxes of
// cariKriterleri, "tarih", "kdv" (the rate boxes as typed), "faturaTipi",
// "ciroSira" and "sira" (0 "Büyükten Küçüğe"), "faturaTutari" (the typed
// "den Büyük " and "den Küçük Olanlar ").
FaturaTipiSecimi faturaTipiSecimi(const report::Criteria& c);
// The rate boxes as typed; the window's starting ones when there are none.
QStringList kdvKutulari(const report::Criteria& c);
// The first five VAT rates in KDVGRUP order, written as an invoice writes
// them ("18", "0.5"): what the rate boxes start with.
QStringList kdvOranlari(const QSqlDatabase& db);

// The account condition on CARI_BASLIK C. Throws CariListeHatasi for a
// balance limit that is not a number.
SqlKosulu cariDurumKosulu(const report::Criteria& k);

// ---- kinds 0 and 1 ----

// The accounts (CARIKOD, ADISOYADI, MUHATAPADI, the phones, addresses,
// RISK, TOPLAMBORC, TOPLAMALACAK, BAKIYE ...) by code; per account its
// movements within the dates (TARIHSAAT, TIPI, ISLEMKODU, ISLEMTURU,
// DOSYANO, VADE, IADE, ACIKLAMA, BORC, ALACAK and, for kind 1, DURUM_BAKIYE)
// in the card's order; for kind 0 its totals per currency (PARABIRIMI,
// KURADI, BORC, ALACAK, BAKIYE over every centre).
struct CariHareketVerisi {
    report::SourcePtr cariler;
    QHash<QString, report::SourcePtr> hareketler;
    QHash<QString, report::SourcePtr> paraBirimleri;
};
CariHareketVerisi cariHareketVerisi(const QSqlDatabase& db, CariDurumRaporu tur, const report::Criteria& k);

// The instrument column of the status report: blank for invoices and stock
// slips (1, 2, 10, 11), else the payment form by ISLEMTURU.
QString cariOdemeSekli(const QVariant& islemKodu, const QVariant& islemTuru);

// ---- kind 2 ----

// A rate box's number; none for an empty box or one that is not a number.
std::optional<Decimal> kdvOrani(const QString& metin);
// The invoices under the condition by date, type and number: CARIKOD,
// TARIH, TIP, FATNO, ARATOPLAM, KALEMISKONTOSU, ALTISKONTO, VERGIDAIRESI,
// VERGINUMARASI, KDVMATRAHI, KDV1..KDV5 (the VAT of the first slot whose
// rate is box n's, else 0), KDVTUTARI, GENELTOPLAM, ADISOYADI.
report::SourcePtr kdvDetaySatirlari(const QSqlDatabase& db, const report::Criteria& k);
// A template of design kind 19 reads the rows as "frxFaturaKDVDetay" and the
// firm's VERGIDAIRESI and VERGINO as "frxFirmaDataset" and "frxdatasetfirma".
inline constexpr int kKdvDetaySablonu = 19;
QString kdvDetaySablonBasligi(); // "Fatura KDV Detaylı"
report::Bindings kdvDetaySablonVerisi(const QSqlDatabase& db, const report::SourcePtr& satirlar);

// ---- kinds 3 and 4 ----

// Fills TEMP with one line per account that has sales invoices or sales
// slips not invoiced, and reads the view in the chosen order.
report::SourcePtr ciroSatirlari(const QSqlDatabase& db, const report::Criteria& k);
// "Fatura Tipi Seçimi Zorunludur. Hepsi Olamaz" when the side is "Hepsi".
std::optional<QString> formBsHatasi(const report::Criteria& k);
// Fills TEMP with one line per account that has invoices of the side and
// reads the view between the bounds, the largest first. Throws
// CariListeHatasi for "Hepsi" or a bound that is not a number.
report::SourcePtr formBsSatirlari(const QSqlDatabase& db, const report::Criteria& k);
// "BS FATURA DURUM ANALİZ", with "  (from - to)" when the dates are ticked.
QString formBsBasligi(const report::Criteria& k);

// ---- the whole run of a kind ----

report::Report cariDurumRaporu(const QSqlDatabase& db, CariDurumRaporu tur, const report::Criteria& k);

} // namespace darvo
