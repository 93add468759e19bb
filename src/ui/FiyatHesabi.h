#pragma once
// The arithmetic of the line calculator (TF_Fiyat_Hesap): a line's total,
// quantity and unit price, and the exchange rate the total is counted in.
// One of the first three is the value to compute ("Hesapla"); changing any
// other value recomputes it from the two others:
//
//   total      = quantity x unit price x rate
//   quantity   = total / (unit price x rate)
//   unit price = total / (quantity x rate)
//
// each only when the values it is made from are above 0, and nothing at all
// while the rate is 0. A result is exact in Decimal and rounded once to four
// decimals, half away from zero, as the box shows it ("0.####"). A change of
// the rate counts as a change of the total.
//
// The dialog (ui/TF_Fiyat_Hesap.h) only shows the four values and hands the
// user's changes here, so a test drives every rule without a window.

#include "db/Decimal.h"

#include <QString>

#include <optional>

namespace darvo {

class FiyatHesabi {
public:
    enum class Kutu { Tutar, Miktar, BirimFiyat, Kur };
    // The value computed: none, or the box of CheckBox1, 2 or 3.
    enum class Hesapla { Yok, Tutar, Miktar, BirimFiyat };
    static constexpr int kOndalik = 4;

    // As the calculator opens: mode 1, 2 or 3 ticks the total, the quantity
    // or the unit price (another mode ticks none); the rate is 1; then the
    // total, the quantity and the unit price are put in, in that order, each
    // as a change (so mode 1 shows the total of a quantity and a price at
    // once).
    void baslat(int mod, const Decimal& tutar, const Decimal& miktar, const Decimal& birimFiyat);

    // Ticks one box and unticks the other two.
    void isaretle(Hesapla h) { m_hesapla = h; }
    Hesapla isaretli() const { return m_hesapla; }
    static Hesapla modunIsareti(int mod);

    // A box now holds `deger`: recomputes the ticked value when the rules
    // allow. The box recomputed, or none.
    std::optional<Kutu> degistir(Kutu kutu, const Decimal& deger);

    Decimal deger(Kutu kutu) const;
    Decimal tutar() const { return m_tutar; }
    Decimal miktar() const { return m_miktar; }
    Decimal birimFiyat() const { return m_birimFiyat; }
    Decimal kur() const { return m_kur; }

    // "0.####": at most four decimals, without trailing zeros.
    static QString metin(const Decimal& d);

private:
    std::optional<Kutu> hesapla(Kutu degisen);
    Decimal& alan(Kutu kutu);

    Hesapla m_hesapla = Hesapla::Yok;
    Decimal m_tutar;
    Decimal m_miktar;
    Decimal m_birimFiyat;
    Decimal m_kur = Decimal(1);
};

} // namespace darvo
