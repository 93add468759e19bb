#pragma once
// The stock movement and profit reports of the three stock criteria windows:
//   - TF_Stok_Kriter: 1 the profit of each sale ("Stok Kar/Zarar Analiz"),
//     2 the movements grouped by stock, 3 the stock special report;
//   - TF_Stok_Kriter_3: 0 the stock movements per account, 1 the account
//     summary of invoices and slips;
//   - TF_Stok_Kriter_4: 0 the general movement list, 1 the sales profit per
//     stock.
//
// Every choice travels as a bound value; the movement columns are asked on
// the movement alias H, the stock's on S, the account's on C. A date range
// takes its last day whole (up to the next midnight).
//
// Profit counts the sales (TIPI 2) of invoices and stock slips
// (ISLEMTURU 1, 2) marked KAR = 1. The sales price is TL_FIYAT, the lira
// price without VAT the costs are reckoned in; a row's cost is per unit of
// the row, so a row's profit is MIKTAR x (TL_FIYAT - cost). Quantities summed
// over rows of different units are STOKMIKTAR, the stock's main unit.
// Amounts are summed as Decimal.

#include "db/Decimal.h"
#include "db/SqlKosulu.h"
#include "report/Criteria.h"
#include "report/Report.h"
#include "stock/StokKriterleri.h"

#include <QSqlDatabase>

namespace darvo::stock {

// "Maliyet Türü", in the window's order.
enum class KarMaliyeti { Ortalama = 0, SonAlis = 1, Fifo = 2 };
// The movement's cost column of a kind: MALIYETORT, SONMALIYET, MALIYETFIFO.
QString maliyetKolonu(KarMaliyeti t);

// ---------------------------------------------------------- TF_Stok_Kriter

enum class StokRaporu { KarZarar = 1, GrupluHareket = 2, OzelRapor = 3 };

// "stok", "ozelkod1".."4", "miktar", and for kinds 1 and 2 "tarih"; for
// kind 1 "maliyet" (default "Son Alış Maliyet").
QList<report::Criterion> stokRaporKriterleri(StokRaporu tur);

// Kind 1: one row per sale: STOKKODU, BELGENO, ISLEMTURU, MIKTAR, SATIS
// (TL_FIYAT), TARIH, CARIKOD, MALIYET (the kind's cost), by stock and date.
// The stock conditions fall on the movement's stock card.
report::SourcePtr karZararSatirlari(const QSqlDatabase& db, const report::Criteria& c, KarMaliyeti t);
// TF_Stok_KarZara_Analiz (average or FIFO cost) and
// TF_Stok_KarZara_Analiz_SonMaliyet (last purchase cost).
report::Report karZararDokumu(const report::FirmaBasligi& firma, KarMaliyeti t, report::SourcePtr satirlar);

// Kind 2: the rows of grupluStokHareketDokumu (stock/StokDokumleri.h): the
// chosen stocks, each with its movements in the date range, by code, date
// and key.
report::SourcePtr grupluHareketSatirlari(const QSqlDatabase& db, const report::Criteria& c);

// Kind 3: one row per chosen stock: STOKKODU, STOKAD, BIRIMADI, TOPGIREN,
// TOPCIKAN, MIKTAR, MALIYETORT, ALISFIYATI, SONSATISFIYATI, by code.
report::SourcePtr ozelRaporSatirlari(const QSqlDatabase& db, const report::Criteria& c);
// TF_Stok_Ozel_Dokum, "STOK ÖZEL RAPORU".
report::Report ozelRaporDokumu(const report::FirmaBasligi& firma, report::SourcePtr satirlar);

report::Report stokRaporu(const QSqlDatabase& db, StokRaporu tur, const report::Criteria& c);

// -------------------------------------------------------- TF_Stok_Kriter_3

enum class CariStokRaporu { Hareketler = 0, Ozet = 1 };

// "cari" (code range), "cariozel1".."4"; for kind 0 also the stock boxes
// "stok", "miktar", "tarih" and "kur" ("Para Kuru Göster").
QList<report::Criterion> cariStokKriterleri(CariStokRaporu tur);
// The account boxes on the card C (CARIKOD, KOD1..4), after those `into`
// holds.
SqlKosulu cariKosulu(const report::Criteria& c, SqlKosulu into = {});

// Kind 0: one row per account and movement of it: the account's CARIKOD,
// ADISOYADI, MUHATAPADI, ISTEL, ISFAX, MOBIL, EVTEL, ISTEL_2, ADRES1, ADRES2
// (home address when HANGIADRES is 0, else work), BORC, ALACAK (its lira
// totals); the movement's INDEXNO (NULL for an account without movements),
// STOKKODU, STOKAD, BELGENO, ISLEMTURU, TIPI, TARIH, MIKTAR, FIYAT, PARAKUR,
// KURADI; by account, date and key. The stock boxes' code range and
// quantity fall on the movement (H.STOKKODU, H.MIKTAR).
report::SourcePtr cariHareketSatirlari(const QSqlDatabase& db, const report::Criteria& c);
// TF_Stok_Cari_Hareket_Dokum (with currency and rate, `paraKuru`) or
// TF_Stok_Cari_Hareket_Dokum_1 (amount and document).
report::Report cariHareketDokumu(const report::FirmaBasligi& firma, report::SourcePtr satirlar, bool paraKuru);

// Kind 1: one row per chosen account with a non-zero total: CARIKOD,
// ADISOYADI, ALIS_FATURA, SATIS_FATURA (GENELTOPLAM of invoices TIP 1, 2),
// GIRIS_FISI, CIKIS_FISI (of stock slips TIP 1, 2 not invoiced), by code.
// Four grouped sums joined to the accounts in one statement: no working
// table, so two users running it at once do not meet.
report::SourcePtr cariOzetSatirlari(const QSqlDatabase& db, const report::Criteria& c);
// TF_Stok_Satis_Analiz, "STOK HAREKET LİSTESİ CARİLERE GÖRE".
report::Report cariOzetDokumu(const report::FirmaBasligi& firma, report::SourcePtr satirlar);

report::Report cariStokRaporu(const QSqlDatabase& db, CariStokRaporu tur, const report::Criteria& c);

// -------------------------------------------------------- TF_Stok_Kriter_4

enum class GenelStokRaporu { HareketListesi = 0, SatisKar = 1 };
// "Sıralama", in the window's order.
enum class KarSirasi { StokKodu = 0, Miktar = 1, SatisTutari = 2, Kar = 3 };
// The movement kinds of "Giriş ", "Çıkış ", "Devir"; none ticked: every
// movement.
struct HareketTipleri {
    bool giris = true, cikis = true, devir = true;
};

// "stok", "ozelkod1".."4", "grup", "uretici", "tarih"; for kind 0 "giris",
// "cikis", "devir"; for kind 1 "maliyet" and "sira".
QList<report::Criterion> genelStokKriterleri(GenelStokRaporu tur);

// Kind 0: one row per movement: INDEXNO, TARIH, BELGENO, ISLEMTURU,
// STOKKODU, STOKAD, KDVORAN (the card's VAT rate), DEPOADI, MIKTAR,
// BIRIMADI, TIPI, FIYAT, PARAKUR, by date, document and key. The
// conditions are the general movement list's (GenelStokHareket).
report::SourcePtr genelHareketSatirlari(const QSqlDatabase& db, const report::Criteria& c, HareketTipleri tipler);
// TF_Genel_Stok_Hareket_liste.
report::Report genelHareketListesi(const report::FirmaBasligi& firma, report::SourcePtr satirlar);

// Kind 1: one row per stock with sales: STOKKODU, MIKTAR (sum of
// STOKMIKTAR), FIYAT (sales amount), KAR (FIYAT - MALIYET), MALIYET, STOKAD,
// in the chosen order. A row's amounts are MIKTAR x price to kuruş as the
// database rounds them (MIKTAR_CARP_FIYAT).
report::SourcePtr satisKarSatirlari(const QSqlDatabase& db, const report::Criteria& c, KarMaliyeti t, KarSirasi sira);
// TF_Stok_Kar_Durum_Raporu.
report::Report satisKarDokumu(const report::FirmaBasligi& firma, KarMaliyeti t, report::SourcePtr satirlar);

report::Report genelStokRaporu(const QSqlDatabase& db, GenelStokRaporu tur, const report::Criteria& c);

// The ratio of the profit reports: (satis - maliyet) x 100 / maliyet to two
// decimals; 0 when the cost is not above 0.
Decimal karOrani(const Decimal& satis, const Decimal& maliyet);

} // namespace darvo::stock
