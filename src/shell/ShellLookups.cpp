/*
 * Ties the shell's lookup keys to the SQL that fills their lists. Each statement selects the
 * stored value first and the text to show second.
 */
#include "shell/ShellLookups.h"

namespace darvo {

void registerShellLookups()
{
    Lookups::define(Lookup::Currencies,
                    {.statement = QStringLiteral("SELECT KURNO, KURADI FROM KUR_BASLIK ORDER BY KURNO"),
                     .kept = true});
    Lookups::define(Lookup::YesNo,
                    {.statement = QStringLiteral("SELECT INDEXNO, ACIKLAMA FROM EVET_HAYIR ORDER BY INDEXNO"),
                     .kept = true});
    // Same table as YesNo, with the order reversed by DESC.
    Lookups::define(Lookup::YesNoYesFirst,
                    {.statement = QStringLiteral("SELECT INDEXNO, ACIKLAMA FROM EVET_HAYIR ORDER BY INDEXNO DESC"),
                     .kept = true});
    Lookups::define(Lookup::TaxpayerKinds,
                    {.statement = QStringLiteral("SELECT TIPI, TIP_ADI FROM MUKELLEF_TIPLERI ORDER BY TIPI"),
                     .kept = true});
    // The list number takes the place of %1, so list 3 reads CARI_KOD3; the count of 4 matches the
    // tables CARI_KOD1 to CARI_KOD4.
    Lookups::define(Lookup::AccountSpecialCodes,
                    {.statement = QStringLiteral("SELECT KOD, KOD AS AD FROM CARI_KOD%1 ORDER BY 1"), .lists = 4});
    Lookups::define(Lookup::StockSpecialCodes,
                    {.statement = QStringLiteral("SELECT OZELKOD, OZELKOD FROM STOK_OZELKOD%1 ORDER BY 1"), .lists = 4});
}

} // namespace darvo
