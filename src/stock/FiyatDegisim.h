#pragma once
// What the bulk price change dialog (TF_Stok_Fiyat_Degistir) hands back for
// one of its rows, and what the callers turn into their update: add to or
// take from every price, either a percentage of the price or an amount.

#include "core/Pickers.h"
#include "db/Decimal.h"

#include <QString>

namespace darvo {

struct FiyatDegisim {
    enum class Yon { Ekle, Cikar };          // "Ekle" / "Çıkar"
    enum class Tur { Yuzde, Tutar };         // "%" / amount
    Yon yon = Yon::Ekle;
    Tur tur = Tur::Yuzde;
    Decimal miktar;                          // the typed value, never negative

    bool operator==(const FiyatDegisim&) const = default;

    // The value with its direction: negative for "Çıkar".
    Decimal isaretli() const { return yon == Yon::Cikar ? -miktar : miktar; }
    // A row with nothing to change (a zero or negative value) is skipped.
    bool bos() const { return miktar <= Decimal(0); }
};

// The dialog asked for one row of changes: its first row only, under a
// heading of the caller's (empty: the dialog's own). Registered by the
// stock area with the dialog's window.
struct FiyatDegisimSorusu {
    struct Args {
        QString baslik;
        bool tekSatir = true;
    };
    using Result = FiyatDegisim;
    static QString displayName() { return QStringLiteral("Stok Toplu Fiyat Değiştirme"); }
};

} // namespace darvo
