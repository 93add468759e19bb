#include "shell/ShellLookups.h"

namespace darvo {

void registerShellLookups()
{
    Lookups::define(Lookup::Currencies, {QStringLiteral("SELECT KURNO, KURADI FROM KUR_BASLIK ORDER BY KURNO")});
    Lookups::define(Lookup::YesNo, {QStringLiteral("SELECT INDEXNO, ACIKLAMA FROM EVET_HAYIR ORDER BY INDEXNO")});
    Lookups::define(Lookup::YesNoYesFirst,
                    {QStringLiteral("SELECT INDEXNO, ACIKLAMA FROM EVET_HAYIR ORDER BY INDEXNO DESC")});
    Lookups::define(Lookup::TaxpayerKinds, {QStringLiteral("SELECT TIPI, TIP_ADI FROM MUKELLEF_TIPLERI ORDER BY TIPI")});
    Lookups::define(Lookup::AccountSpecialCodes,
                    {.statement = QStringLiteral("SELECT KOD, KOD AS AD FROM CARI_KOD%1 ORDER BY 1"), .lists = 4});
    Lookups::define(Lookup::StockSpecialCodes,
                    {.statement = QStringLiteral("SELECT OZELKOD, OZELKOD FROM STOK_OZELKOD%1 ORDER BY 1"), .lists = 4});
}

} // namespace darvo
