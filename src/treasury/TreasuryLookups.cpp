/*
 * Ties the treasury's lookup keys to the two-column queries that fill them.
 */
#include "treasury/TreasuryLookups.h"

namespace darvo {

void registerTreasuryLookups()
{
    // A special code is its own text, so OZELKOD is selected twice to fill both columns.
    Lookups::define(Lookup::SlipSpecialCodes,
                    {QStringLiteral("SELECT OZELKOD, OZELKOD FROM BORDRO_OZELKODLARI ORDER BY 1")});
    Lookups::define(Lookup::ActivePersonnel,
                    {QStringLiteral("SELECT INDEXNO, ADISOYADI FROM PERSONEL WHERE AKTIF = 1 ORDER BY ADISOYADI")});
    // The same people in the same order as ActivePersonnel, but keyed by PERSONELKODU instead of
    // INDEXNO, so the keys of the two lists are not interchangeable.
    Lookups::define(Lookup::SalesPersonnel,
                    {QStringLiteral("SELECT PERSONELKODU, ADISOYADI FROM PERSONEL WHERE AKTIF = 1 ORDER BY ADISOYADI")});
    // Without the AKTIF test, so that inactive personnel are listed too.
    Lookups::define(Lookup::AllPersonnel,
                    {QStringLiteral("SELECT PERSONELKODU, ADISOYADI FROM PERSONEL ORDER BY ADISOYADI")});
    Lookups::define(Lookup::PersonnelMovementKinds,
                    {QStringLiteral("SELECT TIP, ADI FROM PERSONEL_HAREKET_TIPLERI ORDER BY TIP")});
    Lookups::define(Lookup::Months, {QStringLiteral("SELECT INDEXNO, AYLAR FROM AYLAR ORDER BY INDEXNO")});
}

} // namespace darvo
