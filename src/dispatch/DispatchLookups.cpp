/*
 * Gives two lookup keys their queries; both select OZELKOD twice, so a row's two columns match,
 * sorted by code.
 */
#include "dispatch/DispatchLookups.h"

namespace darvo {

void registerDispatchLookups()
{
    Lookups::define(Lookup::OrderSpecialCodes,
                    {QStringLiteral("SELECT OZELKOD, OZELKOD FROM SIPARIS_OZELKOD ORDER BY 1")});
    Lookups::define(Lookup::DispatchSpecialCodes,
                    {QStringLiteral("SELECT OZELKOD, OZELKOD FROM IRSALIYE_OZELKOD ORDER BY 1")});
}

} // namespace darvo
