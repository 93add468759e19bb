#pragma once
// One change of the special prices or their costs, as the card's
// "Fiyat Değiştir" and "Maliyet Değiştir" take it from the first row of the
// bulk price change dialog: add to or take from every price, either a
// percentage of the price or an amount.

#include "db/Decimal.h"

#include <QString>

namespace darvo {

struct OzelFiyatDegisimi {
    enum class Yon { Ekle, Cikar };          // "Ekle" / "Çıkar"
    enum class Tur { Yuzde, Tutar };         // "%" / amount
    Yon yon = Yon::Ekle;
    Tur tur = Tur::Yuzde;
    Decimal miktar;                          // the typed value, never negative

    bool operator==(const OzelFiyatDegisimi&) const = default;

    // The value with its direction: negative for "Çıkar".
    Decimal isaretli() const { return yon == Yon::Cikar ? -miktar : miktar; }
    // A row with nothing to change (a zero or negative value) is skipped.
    bool bos() const { return miktar <= Decimal(0); }
};

} // namespace darvo
