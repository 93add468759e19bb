#pragma once
// The picker kind of the serial-number dialog "Stok Seri No" (see
// core/Pickers.h and stock/SeriNo.h). The window is registered by the area
// (stock/forms/Register.cpp).

#include "core/Pickers.h"
#include "stock/SeriNo.h"

#include <optional>

namespace darvo::stock {

// The line asking: its stock, direction (1 receipt, 2 issue), document kind
// (seri_fis), key when it is saved already, and quantity.
struct SerialPickerArgs {
    QString stokKodu;
    int islemTipi = 1;
    int fisTipi = seri_fis::StokFisi;
    std::optional<qint64> lineIndex;
    Decimal miktar;

    SeriSatir satir() const
    {
        return {stokKodu, islemTipi == 2 ? SeriIslem::Cikis : SeriIslem::Giris, fisTipi, lineIndex, miktar};
    }
};

// The numbers gathered, exactly as many as the quantity; empty when the user
// left without them. Nothing is written until the line's save (yaz).
struct SerialPicker : PickerKind<SerialPickerArgs, SeriSecimi, "Stok Seri No"> {};

} // namespace darvo::stock
