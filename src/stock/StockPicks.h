#pragma once
// The picker kinds of the stock area (see core/Pickers.h). The windows are
// registered by the area (stock/forms/Register.cpp).

#include "core/Pickers.h"
#include "stock/FiyatSecim.h"
#include "stock/Muadil.h"
#include "stock/StokArama.h"

#include <vector>

namespace darvo::stock {

// What the stock picker hands back: one row, or the rows marked for a bulk
// entry ("ÇOKLU STOK"), in the order they were marked.
struct StokSecimi {
    std::vector<SecilenStok> satirlar;
    bool coklu = false;
    const SecilenStok& ilk() const { return satirlar.front(); }
    QString kod() const { return coklu ? QStringLiteral("ÇOKLU STOK") : satirlar.front().STOKKODU; }
};

// "Stok Arama Formu". `aramaDepo` presets the warehouse box (the document's
// warehouse); empty lets the picker start with the user's own.
struct StockPickerArgs {
    QString aramaDepo;
};

struct StockPicker : PickerKind<StockPickerArgs, StokSecimi, "Stok Arama"> {};

// "Parti & Lot Listesi": a lot of `stokKodu`; in receipt mode new lots may
// be defined. Empty when the user left without a choice.
struct LotPickerArgs {
    QString stokKodu;
    int tipi = 1; // PartiModu: 1 receipt, 2 issue
};

struct LotPicker : PickerKind<LotPickerArgs, QString, "Parti & Lot Listesi"> {};

// "Muadil Stok Seçim": an equivalent in stock of the stock `kod` (named `ad`
// in the header). Empty after Esc.
struct EquivalentPickerArgs {
    QString kod;
    QString ad;
};

struct EquivalentPicker : PickerKind<EquivalentPickerArgs, MuadilSecimi, "Muadil Stok Seçim"> {};

// "Fiyat Seçim": a price for a line of `stokKodu`. Empty after Esc: the
// line keeps its price.
struct PricePickerArgs {
    QString stokKodu;
};

struct PricePicker : PickerKind<PricePickerArgs, FiyatSecimi, "Fiyat Seçim"> {};

// "Eski Fiyat Listesi": the price history of a line's stock with the
// document's account, for reading only (true once it was shown).
struct PriceHistoryArgs {
    QString stokKodu, stokAdi, cariKod, cariAdi;
};

struct PriceHistoryPicker : PickerKind<PriceHistoryArgs, bool, "Eski Fiyat Listesi"> {};

// A line of a bulk entry as the edit dialog shows it: for a sales document
// the sales price and discounts of the stock, for a purchase document its
// purchase ones; the opener chooses.
struct SatirDuzenleme {
    QString stokKodu, stokAdi, birimAdi, paraBirimiAdi;
    Decimal miktar;          // ZORUNLUMIKTAR
    Decimal birimFiyat;      // SATISFIYATI or ALISFIYATI
    Decimal iskonto1;        // SATISISKONTOSU or ALISISKONTOSU
    Decimal iskonto2;        // the second discount, 0 at every pick
    bool sormayaDevam = true; // TopluGirisDuzenle: ask again for the next line
};

struct BulkLineEditPicker : PickerKind<SatirDuzenleme, SatirDuzenleme, "Stoğun Fiyat ve Miktar bilgisini Düzenleme"> {};

// F7 of an entry or exit slip: the invoice made of the slip, opened in its
// window. The invoices own the rule and the window; the key of the new
// invoice, empty when nothing was made.
struct SlipInvoicingArgs {
    qint64 fis = 0;
    int tip = 2; // STOK_FIS.TIP: 1 entry (a purchase invoice), 2 exit (a sale)
};

struct SlipInvoicing : PickerKind<SlipInvoicingArgs, qint64, "Fişi Faturalaştır"> {};

} // namespace darvo::stock
