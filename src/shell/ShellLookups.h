#pragma once
// The lookups of the shell's tables (core/Lookups.h), and the keys of the
// lists of areas above that the shell's own windows offer: the user
// parameters' warehouses, centres, salespeople and sending methods. Those
// are registered by the areas whose tables they read.

#include "core/Lookups.h"

namespace darvo {

namespace Lookup {
inline constexpr LookupKey Currencies{"Currencies"};       // KUR_BASLIK (KURNO, KURADI) by number
inline constexpr LookupKey YesNo{"YesNo"};                 // EVET_HAYIR (INDEXNO, ACIKLAMA) by number: "Hayır" first
inline constexpr LookupKey YesNoYesFirst{"YesNoYesFirst"}; // the same, "Evet" first
inline constexpr LookupKey TaxpayerKinds{"TaxpayerKinds"}; // MUKELLEF_TIPLERI (TIPI, TIP_ADI) by kind
// CARI_KOD1..4 (KOD, KOD), the list's number given
inline constexpr LookupKey AccountSpecialCodes{"AccountSpecialCodes"};
// STOK_OZELKOD1..4 (OZELKOD, OZELKOD), the list's number given
inline constexpr LookupKey StockSpecialCodes{"StockSpecialCodes"};

// Registered by the current accounts (accounts/AccountLookups.cpp).
inline constexpr LookupKey Centres{"Centres"}; // SORUMLULUK_MERKEZI, active or not, by number
// Registered by the treasury (treasury/TreasuryLookups.cpp): PERSONEL
// (PERSONELKODU, ADISOYADI), active ones by name, as documents store who
// made the sale.
inline constexpr LookupKey SalesPersonnel{"SalesPersonnel"};
// Registered by the stock area (stock/StockLookups.cpp).
inline constexpr LookupKey Warehouses{"Warehouses"}; // STOK_DEPO (DEPONO, DEPOADI) by number
// Registered by the invoices (invoices/InvoiceLookups.cpp):
// FATURA_GONDERIM_SEKLI (INDEXNO, GONDERIM_SEKLI) by number.
inline constexpr LookupKey DispatchMethods{"DispatchMethods"};
} // namespace Lookup

// Registers the lists of the shell's tables; the program calls it at
// start-up from its list of areas.
void registerShellLookups();

} // namespace darvo
