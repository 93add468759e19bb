#pragma once
// The choices of the bulk price change ("Stok Fiyat Değiştir"): for each of
// up to three prices whether to add or subtract, whether the amount is a
// percentage or an absolute amount, and the amount. The dialog only asks;
// each caller applies the rows to its own price columns.

#include "core/Pickers.h"
#include "db/Decimal.h"

#include <array>

#include <QString>

namespace darvo::stock {

struct FiyatDegisimSatiri {
    enum class Yon { Ekle, Cikar };    // "Ekle" / "Çıkar"
    enum class Tur { Tutar, Yuzde };   // empty item / "%"

    Yon yon = Yon::Ekle;
    Tur tur = Tur::Yuzde;
    Decimal miktar;                    // the amount or the percentage

    // A row changes nothing unless its amount is above 0.
    bool etkin() const { return miktar > Decimal(0); }
    // The new value of a price: +10 % of 200 is 220, -5 of 200 is 195.
    // Exact; the caller rounds to what its column keeps.
    Decimal uygula(const Decimal& fiyat) const;
};

struct FiyatDegisim {
    std::array<FiyatDegisimSatiri, 3> satirlar; // "1. Fiyat ", "2. Fiyat ", "3. Fiyat "
};

// What a caller tells the dialog: its heading and how many rows it offers.
struct FiyatDegisimAyari {
    QString baslik = QStringLiteral(" Stok Toplu Fiyat Değiştirme");
    int satirSayisi = 3; // 1 disables rows 2 and 3
};

// The picker kind of the dialog (core/Pickers.h): an empty result is
// "İptal".
struct FiyatDegisimSorusu {
    using Args = FiyatDegisimAyari;
    using Result = FiyatDegisim;
    static QString displayName() { return QStringLiteral("Stok Fiyat Değiştir"); }
};

} // namespace darvo::stock
