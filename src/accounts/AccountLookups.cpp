#include "accounts/AccountLookups.h"

namespace darvo {

void registerAccountsLookups()
{
    Lookups::define(Lookup::Provinces, {QStringLiteral("SELECT ILKODU, ILADI FROM CARI_ILX ORDER BY ILADI")});
    Lookups::define(Lookup::Districts,
                    {QStringLiteral("SELECT ILCEID, ILCEADI FROM CARI_ILCEX WHERE ILKODU = ? ORDER BY ILCEADI"), 1});
    Lookups::define(Lookup::AccountKinds, {QStringLiteral("SELECT INDEXNO, TIPADI FROM CARI_TIP_ADI ORDER BY INDEXNO")});
    Lookups::define(Lookup::ActiveCentres,
                    {QStringLiteral("SELECT INDEXNO, ACIKLAMA FROM SORUMLULUK_MERKEZI WHERE AKTIF = 1 ORDER BY ACIKLAMA")});
    Lookups::define(Lookup::CentresWithNone, {.read = [](const QSqlDatabase& db) {
                        Choices c{{QVariant(QMetaType::fromType<int>()), QStringLiteral("<Seçimsiz>")}};
                        c += lookup(db, Lookup::ActiveCentres);
                        return c;
                    }});
    Lookups::define(Lookup::Centres,
                    {QStringLiteral("SELECT INDEXNO, ACIKLAMA FROM SORUMLULUK_MERKEZI ORDER BY INDEXNO")});
}

} // namespace darvo
