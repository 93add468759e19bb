#pragma once
// The line calculator as a picker kind (core/Pickers.h), so a rule class
// reaches it without a window: the data module's TolapToBFiyat. The window
// (ui/TF_Fiyat_Hesap.h) comes with the shell's pickers.
//
//   if (const auto d = TolapToBFiyat(2, Decimal(0), miktar, fiyat)) {
//       miktar = d->miktar;
//       fiyat = d->birimFiyat;
//   }

#include "core/Pickers.h"
#include "db/Decimal.h"

#include <optional>

namespace darvo {

struct FiyatHesapDegerleri {
    Decimal tutar;
    Decimal miktar;
    Decimal birimFiyat;
    bool operator==(const FiyatHesapDegerleri&) const = default;
};

// `hesapla` 1, 2 or 3: the total, the quantity or the unit price is the
// value computed from the other two. The three values when the user
// confirmed; nothing after "İptal".
struct FiyatHesapSorusuArgs {
    int hesapla = 0;
    FiyatHesapDegerleri degerler;
};
struct FiyatHesapSorusu : PickerKind<FiyatHesapSorusuArgs, FiyatHesapDegerleri, "Fiyat Hesap"> {};

inline std::optional<FiyatHesapDegerleri> TolapToBFiyat(int hesapla, const Decimal& tutar, const Decimal& miktar,
                                                        const Decimal& birimFiyat)
{
    return Pickers::pick<FiyatHesapSorusu>({hesapla, {tutar, miktar, birimFiyat}});
}

} // namespace darvo
