#include "invoices/Faturalar.h"

namespace darvo::invoices {

Decimal kdvyeGoreFiyat(const Decimal& fiyat, int kdvOran, bool stokKdvDahil, bool faturaKdvDahil)
{
    if (stokKdvDahil == faturaKdvDahil)
        return fiyat;
    const Decimal oran = Decimal(kdvOran + 100);
    if (stokKdvDahil)
        return (fiyat * Decimal(100)).divide(oran, 6);
    return (fiyat * oran).divide(Decimal(100), 6);
}

} // namespace darvo::invoices
