#pragma once
// The lookups of the current accounts' tables (core/Lookups.h), and the keys
// of the lists of areas above that the accounts' windows, or areas beside
// each other above them, offer: the stock area's VAT groups, manufacturers
// and groups, the treasury's slip special codes and personnel. Those are
// registered by the areas whose tables they read.

#include "shell/ShellLookups.h"

namespace darvo {

namespace Lookup {
inline constexpr LookupKey Provinces{"Provinces"};       // CARI_ILX (ILKODU, ILADI) by name
inline constexpr LookupKey Districts{"Districts"};       // CARI_ILCEX (ILCEID, ILCEADI) of the province bound, by name
inline constexpr LookupKey AccountKinds{"AccountKinds"}; // CARI_TIP_ADI (INDEXNO, TIPADI) by number
// SORUMLULUK_MERKEZI (INDEXNO, ACIKLAMA), active ones by name
inline constexpr LookupKey ActiveCentres{"ActiveCentres"};
// The same after a first entry "<Seçimsiz>" whose key is an empty number:
// choosing it empties the centre (an entry without a key would be written
// as its caption).
inline constexpr LookupKey CentresWithNone{"CentresWithNone"};
// The names of a movement row's three code sets, as the account card's
// pages show them: CARI_ISLEM_KODLARI (ISLEMKODU, KART_ADI),
// CARI_HAREKET_TIPLERI (TIPI, KART_ADI), CARI_ISLEM_TURLERI (ISLEMTURU, ADI).
inline constexpr LookupKey AccountMovementKinds{"AccountMovementKinds"};
inline constexpr LookupKey AccountMovementTypes{"AccountMovementTypes"};
inline constexpr LookupKey AccountPaymentForms{"AccountPaymentForms"};

// Registered by the stock area (stock/StockLookups.cpp).
// KDVTIPLERI (KDVGRUP, KDVACIKLAMA); 0 to 8 while the firm has no such table
inline constexpr LookupKey VatGroups{"VatGroups"};
inline constexpr LookupKey Manufacturers{"Manufacturers"}; // STOK_URETICI_FIRMA (FIRMAKODU, FIRMAADI) by name
inline constexpr LookupKey StockGroups{"StockGroups"};     // STOK_STOKGRUBU (STOKGRUBU, GRUPADI) by name
// Registered by the treasury (treasury/TreasuryLookups.cpp).
inline constexpr LookupKey SlipSpecialCodes{"SlipSpecialCodes"}; // BORDRO_OZELKODLARI (OZELKOD, OZELKOD)
inline constexpr LookupKey ActivePersonnel{"ActivePersonnel"};   // PERSONEL (INDEXNO, ADISOYADI), active ones by name
// PERSONEL (PERSONELKODU, ADISOYADI), active or not, by name
inline constexpr LookupKey AllPersonnel{"AllPersonnel"};
} // namespace Lookup

// Registers the lists of the current accounts' tables; the program calls it
// at start-up from its list of areas.
void registerAccountsLookups();

} // namespace darvo
