#include "stock/FiyatDegisim.h"

#include <algorithm>

namespace darvo {

Decimal FiyatDegisimSatiri::uygula(const Decimal& fiyat) const
{
    if (!etkin())
        return fiyat;
    Decimal fark = tutar;
    if (yuzde) {
        // A hundredth of the product is exact with two more decimals.
        const Decimal carpim = fiyat * tutar;
        fark = carpim.divide(Decimal(100), std::min(carpim.scale() + 2, Decimal::MaxScale));
    }
    return cikar ? fiyat - fark : fiyat + fark;
}

} // namespace darvo
