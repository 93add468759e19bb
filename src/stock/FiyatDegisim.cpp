/*
 * Applies one bulk change to a price: 200 with 10 percent added becomes 220.
 */
#include "stock/FiyatDegisim.h"

namespace darvo::stock {

Decimal FiyatDegisimSatiri::uygula(const Decimal& fiyat) const
{
    const Decimal fark = tur == Tur::Yuzde ? fiyat * miktar.divide(Decimal(100), Decimal::MaxScale - 4) : miktar;
    return yon == Yon::Ekle ? fiyat + fark : fiyat - fark;
}

} // namespace darvo::stock
