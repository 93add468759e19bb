#pragma once
// The picker kinds (core/Pickers.h) of the stock dialogs: the opening
// balance, the bulk price change and the quick stock definition. Their
// windows are registered by the stock area (stock/forms/StockDialogs.h);
// callers ask for them by kind:
//
//   if (const auto d = Pickers::pick<FiyatDegisimSorusu>({QString(), 1}))
//       fiyat = d->satirlar[0].uygula(fiyat);

#include "core/Pickers.h"
#include "stock/FiyatDegisim.h"
#include "stock/StokDevir.h"

#include <QString>

namespace darvo {

// "Stok Devir Bilgileri": the opening's values, preset by the caller
// (StokDevir::oneri); nothing when the user cancelled.
struct StokDevirSorusuArgs {
    QString stokKodu;
    QString stokAdi;
    StokDevirBilgisi oneri;
};
struct StokDevirSorusu : PickerKind<StokDevirSorusuArgs, StokDevirBilgisi, "Stok Devir Bilgileri"> {};

// "Stok Fiyat Değiştir": how to change up to three prices; nothing when the
// user cancelled. An empty heading keeps " Stok Toplu Fiyat Değiştirme";
// rows after `etkinSatir` are disabled and come back at 0.
struct FiyatDegisimSorusuArgs {
    QString baslik;
    int etkinSatir = 3;
};
struct FiyatDegisimSorusu : PickerKind<FiyatDegisimSorusuArgs, FiyatDegisim, "Stok Fiyat Değiştir"> {};

// "Hızlı Stok Tanımm": the code of the stock item saved; nothing when the
// window was closed without saving.
struct HizliStokTanimi : PickerKind<NoPickerArgs, QString, "Hızlı Stok Tanımm"> {};

} // namespace darvo
