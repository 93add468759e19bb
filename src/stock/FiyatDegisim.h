#pragma once
// What the bulk price change dialog ("Stok Fiyat Değiştir") hands back: up to
// three rows, each adding to or taking from a price either a percentage of
// it or a fixed amount. The dialog changes nothing itself; the stock list,
// the special-price page and the order lines apply the rows to their own
// prices, in their own transaction, and round as their column needs.
//
//   +10 % of 200 -> 220      -5 of 200 -> 195      a row at 0 -> unchanged

#include "db/Decimal.h"

#include <array>

namespace darvo {

struct FiyatDegisimSatiri {
    bool cikar = false; // "Çıkar" (subtract) instead of "Ekle"
    bool yuzde = true;  // "%": the amount is a percentage of the price
    Decimal tutar;      // the amount or percentage

    // Callers act on a row only when its amount is above 0.
    bool etkin() const { return tutar > Decimal(0); }
    // The price after this row, exact (no rounding); the price itself when
    // the row is not active.
    Decimal uygula(const Decimal& fiyat) const;

    bool operator==(const FiyatDegisimSatiri&) const = default;
};

struct FiyatDegisim {
    std::array<FiyatDegisimSatiri, 3> satirlar;

    bool operator==(const FiyatDegisim&) const = default;
};

} // namespace darvo
