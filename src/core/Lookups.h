#pragma once
// The lookup catalogue: every list of (key, name) pairs the windows offer in
// their combo boxes, lookup cells and pickers, by name. A window asks
//
//   fillLookup(ui.paraBirimi, lookup(db, Lookup::Currencies));
//   fillLookup(ui.ilce, lookup(db, Lookup::Districts, {ilKodu}));
//   fillLookup(ui.ozelKod[i], lookup(db, {Lookup::StockSpecialCodes, i + 1}));
//
// and holds no statement of its own. Each lookup reads its table in the
// order its windows show it; values are bound, names shown without the
// blanks around them, keys as stored. A failing statement throws
// DatabaseError. The entries that stand for no choice ("<Hepsi>",
// "<Seçimsiz>") stay with the window that shows them, except where a list
// always has one (CentresWithNone).

#include "core/Choices.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

namespace darvo {

enum class Lookup {
    // ---- shell ----
    Currencies,      // KUR_BASLIK (KURNO, KURADI) by number
    YesNo,           // EVET_HAYIR (INDEXNO, ACIKLAMA) by number: "Hayır" first
    YesNoYesFirst,   // the same, "Evet" first
    TaxpayerKinds,   // MUKELLEF_TIPLERI (TIPI, TIP_ADI) by kind
    // ---- accounts ----
    Provinces,          // CARI_ILX (ILKODU, ILADI) by name
    Districts,          // CARI_ILCEX (ILCEID, ILCEADI) of the province bound, by name
    AccountKinds,       // CARI_TIP_ADI (INDEXNO, TIPADI) by number
    AccountSpecialCodes, // CARI_KOD1..4 (KOD, KOD), the list's number given
    SlipSpecialCodes,   // BORDRO_OZELKODLARI (OZELKOD, OZELKOD)
    ActiveCentres,      // SORUMLULUK_MERKEZI (INDEXNO, ACIKLAMA), active ones by name
    // The same after a first entry "<Seçimsiz>" whose key is an empty
    // number: choosing it empties the centre (an entry without a key would
    // be written as its caption).
    CentresWithNone,
    Centres,         // SORUMLULUK_MERKEZI, active or not, by number (the movement lists' filters)
    ActivePersonnel, // PERSONEL (INDEXNO, ADISOYADI), active ones by name
    SalesPersonnel,  // the same keyed by PERSONELKODU, as documents store who made the sale
    AllPersonnel,    // PERSONEL (PERSONELKODU, ADISOYADI), active or not, by name
    PersonnelMovementKinds, // PERSONEL_HAREKET_TIPLERI (TIP, ADI) by kind
    Months,          // AYLAR (INDEXNO, AYLAR) by number
    // ---- stock ----
    VatGroups,         // KDVTIPLERI (KDVGRUP, KDVACIKLAMA); 0 to 8 while the firm has no such table
    Units,             // STOK_BIRIMLER (BIRIMKODU, BIRIMADI) by code
    UnitsOfStock,      // the units of the stock bound (STOKKODU): BIRIM (none: 0), BIRIM2, BIRIM3
    BarcodeKinds,      // STOK_BARKODU_TIPLERI (KOD, BARKODTIP) by code
    SpecialTaxCodes,   // STOK_OTV_KOD_LISTESI (OTV_KODU, VERGI_ADI) by code
    StockUnitNames,    // STOK_BIRIM (INDEXNO, STOKADI) by name
    StockKinds,        // STOK_TIPI (INDEXNO, STOK_TIPI) by number
    Shelves,           // STOK_RAF (INDEXNO, ACIKLAMA) by name
    Warehouses,        // STOK_DEPO (DEPONO, DEPOADI) by number
    Warehouse,         // the warehouse whose number is bound, alone
    Manufacturers,     // STOK_URETICI_FIRMA (FIRMAKODU, FIRMAADI) by name
    StockGroups,       // STOK_STOKGRUBU (STOKGRUBU, GRUPADI) by name
    StockSpecialCodes, // STOK_OZELKOD1..4 (OZELKOD, OZELKOD), the list's number given
    // ---- invoices ----
    // FATURA_GONDERIM_SEKLI (INDEXNO, GONDERIM_SEKLI) by number; a firm made
    // before it knows the three methods by number (2 e-invoice, 3 e-archive).
    DispatchMethods,
    InvoiceSpecialCodes, // FATURA_OZELKOD (OZELKOD, OZELKOD)
    // ---- orders and dispatch notes ----
    OrderSpecialCodes,   // SIPARIS_OZELKOD (OZELKOD, OZELKOD)
    // IRSALIYE_OZELKOD (OZELKOD, OZELKOD): the dispatch notes' codes, which
    // the waste, consumption and other-entry slips offer too
    DispatchSpecialCodes,
    // ---- e-documents ----
    EInvoiceTypes,     // FATURA_TIPI (FATURA_TIPI, FATURA_TIPI) by number
    EInvoiceScenarios, // FATURA_SENARYO (FATURA_SENARYO, FATURA_SENARYO) by number
    SgkInvoiceTypes,   // FATURA_ILAVE_FATURA_TIPI (XML_DEGER, ILAVE_FATURA_TIPI) by number
    PaymentMethods,    // FATURA_ODEME_SEKLI (XML_DEGER, ODEME_SEKLI) by number
};

// A lookup and, for the numbered special-code lists, the list's number.
struct LookupName {
    LookupName(Lookup l, int n = 0) : lookup(l), list(n) {} // NOLINT: a plain Lookup names a list
    Lookup lookup;
    int list;
};

// The rows of a lookup. `values` are bound to the lookup's parameters
// (Districts, UnitsOfStock, Warehouse take one each); a count that does
// not fit, or a list number a numbered lookup does not have, throws
// std::invalid_argument.
Choices lookup(const QSqlDatabase& db, LookupName name, const QVariantList& values = {});

// The codes of a special-code list the program names by its table (KOD, KOD):
// the expense and income cards' lists, PERSONEL_KOD1 and 2.
Choices specialCodeChoices(const QSqlDatabase& db, const QString& table);

// A list of the rules' own statement (program text, values bound): column 0
// the key, column 1 the name, trimmed.
Choices readChoices(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

} // namespace darvo
