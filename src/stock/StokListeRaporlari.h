#pragma once
// The stock list and valuation reports of TF_Stok_Kriter_2: one criteria
// window whose boxes follow the report kind, each kind's bound query and its
// banded print-out.
//
//   1 the stock list with purchase and sales prices, 3 the quantities per
//   warehouse, 4 the general list, 5 the valuation (by sales price, last
//   purchase price or average cost; with dates the period's movements),
//   6 the price list by group, 7 the stock status (in, out, left), 8 the
//   price list, 9 and 10 the financial lists (quantity at average cost,
//   last purchase and last sales price).
//
// Kinds 11 and 12 are the production area's; kind 2 (the count sheet) is
// printed by the stock count. Every choice travels bound; quantities are the
// main unit's (STOKMIKTAR); a date range takes its last day whole; amounts
// are quantity x price to kuruş as the database rounds them
// (MIKTAR_CARP_FIYAT).

#include "db/Decimal.h"
#include "report/Criteria.h"
#include "report/Report.h"
#include "report/Template.h"
#include "stock/StokKriterleri.h"

#include <QSqlDatabase>
#include <QStringList>

#include <array>

namespace darvo::stock {

enum class StokListeRaporu {
    AlisSatisFiyatlari = 1,
    SayimCizelgesi = 2,
    DepoListesi = 3,
    GenelListe = 4,
    FinansalDurum = 5,
    GrupluFiyatListesi = 6,
    StokDurumu = 7,
    FiyatListesi = 8,
    FinansalGenel = 9,
    FinansDetayli = 10,
};
// The kinds this file makes; other numbers (11, 12: production) are not its own.
bool stokListeRaporuMu(int raporTipi);

// "Değerleme ": what kind 5 values the quantities at.
enum class Degerleme { SatisFiyati = 0, AlisFiyati = 1, OrtalamaMaliyet = 2 };


// The window's title for a kind when the opener gives none.
QString stokListeBasligi(StokListeRaporu tur);
// The boxes of a kind: the stock boxes, the quantity range, the dates (5,
// 7), the warehouse (3, 5, 7), "Sıralama :" (5, 7, 8), "Değerleme " (5),
// the price ticks (8), "2. Birime Göre " (7).
QList<report::Criterion> stokListeKriterleri(StokListeRaporu tur);
// The chosen values the kinds read besides the stock boxes (stokFiltreleri)
// and the warehouse ("depo"): "sira" 1 by name, "ikincibirim", and
// "Değerleme " ("degerleme", the Degerleme's index)...
Degerleme degerlemesi(const report::Criteria& c);
// ... and the price ticks "fiyat1".."fiyat3" ("1. Fiyat", "2.Fiyat",
// "3.Fiyat"); without them, the first price. A quantity bound that is not
// a number throws with the text to show when the query is made.
std::array<bool, 3> fiyatSecimi(const report::Criteria& c);

// The rows of a kind.
//  - 1, 4, 6, 8, 9, 10: the cards (S.*, BIRIMADI, KDVORAN, GRUPADI, FIRMAADI,
//    ORT_DEGER, ALIS_DEGER, SATIS_DEGER: MIKTAR at MALIYETORT, ALISFIYATI,
//    SONSATISFIYATI), by code (8: by "Sıralama :"; 6: by group name);
//  - 3: STOKKODU, STOKAD, BARKODNO, DEPONO, DEPOADI, MIKTAR per warehouse;
//  - 5: STOKKODU, STOKAD, BARKODNO, DEPONO, DEPOADI, KDVORAN, MIKTAR, FIYAT,
//    TUTAR (FIYAT x MIKTAR) per warehouse, only MIKTAR > 0;
//  - 7: STOKKODU, STOKAD, BIRIMADI, TOPGIREN, TOPCIKAN, MIKTAR, KDVORAN,
//    MIKTAR2 (the card's quantity).
report::SourcePtr stokListeSatirlari(const QSqlDatabase& db, StokListeRaporu tur, const report::Criteria& k);

// The statement of kind 5 and its bound values (the plan tests read it).
struct BagliSorgu {
    QString sql;
    SqlKosulu kosul;
};
BagliSorgu finansalDurumSorgusu(const report::Criteria& k);
BagliSorgu stokDurumSorgusu(const report::Criteria& k);

// Kind 8's price columns as they print: (field, heading) of each ticked
// price, one column "Satış Fiyatı", two "Satış Fiyatı1"/"Satış Fiyatı2"
// when they are prices 1 and 2 (else "Satış Fiyatı" both), three numbered.
QList<QPair<QString, QString>> fiyatKolonlari(const bool fiyat[3]);

// Kind 5's print-out title by valuation.
QString finansalDurumBasligi(Degerleme d);

// The banded print-out of a kind over its rows.
report::Report stokListeDokumu(const report::FirmaBasligi& firma, StokListeRaporu tur, const report::Criteria& k,
                               report::SourcePtr satirlar);
// The query and its print-out.
report::Report stokListeRaporu(const QSqlDatabase& db, StokListeRaporu tur, const report::Criteria& k);

// ---- the user's templates ----

// Kind 5: design kind 11 ("Finansal Stok Raporu"), data set frxFinansalStok
// (kind 5's rows); kind 8: design kind 12 ("Fiyat Listesi"), data set
// frxFiyatListesi (the cards the dialog chose). Both with frxSirket.
inline constexpr int kFinansalStokDizaynTuru = 11;
inline constexpr int kFiyatListesiDizaynTuru = 12;
QString sablonBasligi(StokListeRaporu tur);
int sablonTuru(StokListeRaporu tur); // 0: the kind prints no template
report::Bindings sablonVerisi(const QSqlDatabase& db, StokListeRaporu tur, const report::Criteria& k);

} // namespace darvo::stock
