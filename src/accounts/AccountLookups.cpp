/*
 * Tells the shared lookup registry how to fill the lists that come from the current accounts' own
 * tables. Each entry ties a key to an SQL statement or to a reader function, and windows later ask
 * for the list by that key. One list is built on top of another, so both have to be defined before
 * the first window asks for it.
 */
#include "accounts/AccountLookups.h"

namespace darvo {

void registerAccountsLookups()
{
    Lookups::define(Lookup::Provinces, {QStringLiteral("SELECT ILKODU, ILADI FROM CARI_ILX ORDER BY ILADI")});
    // The 1 matches the single placeholder: the caller binds a province code. A null code matches
    // no row, so the list is then empty.
    Lookups::define(Lookup::Districts,
                    {QStringLiteral("SELECT ILCEID, ILCEADI FROM CARI_ILCEX WHERE ILKODU = ? ORDER BY ILCEADI"), 1});
    Lookups::define(Lookup::AccountKinds,
                    {.statement = QStringLiteral("SELECT INDEXNO, TIPADI FROM CARI_TIP_ADI ORDER BY INDEXNO"),
                     .kept = true});
    Lookups::define(Lookup::ActiveCentres,
                    {.statement = QStringLiteral("SELECT INDEXNO, ACIKLAMA FROM SORUMLULUK_MERKEZI WHERE AKTIF = 1 ORDER BY ACIKLAMA"),
                     .kept = true});
    Lookups::define(Lookup::CentresWithNone, {.read = [](const QSqlDatabase& db) {
                        Choices c{{QVariant(QMetaType::fromType<int>()), QStringLiteral("<Seçimsiz>")}};
                        // Read through the other key, so its filter and name order carry over
                        // while the empty entry stays first. With no active centre the list still
                        // has that one entry.
                        c += lookup(db, Lookup::ActiveCentres);
                        return c;
                    }, .kept = true});
    Lookups::define(Lookup::AccountMovementKinds,
                    {.statement = QStringLiteral("SELECT ISLEMKODU, KART_ADI FROM CARI_ISLEM_KODLARI ORDER BY ISLEMKODU"),
                     .kept = true});
    Lookups::define(Lookup::AccountMovementTypes,
                    {.statement = QStringLiteral("SELECT TIPI, KART_ADI FROM CARI_HAREKET_TIPLERI ORDER BY TIPI"),
                     .kept = true});
    Lookups::define(Lookup::AccountPaymentForms,
                    {.statement = QStringLiteral("SELECT ISLEMTURU, ADI FROM CARI_ISLEM_TURLERI ORDER BY ISLEMTURU"),
                     .kept = true});
    // Inactive centres are included, so a record that points to one can still show its name.
    Lookups::define(Lookup::Centres,
                    {.statement = QStringLiteral("SELECT INDEXNO, ACIKLAMA FROM SORUMLULUK_MERKEZI ORDER BY INDEXNO"),
                     .kept = true});
}

} // namespace darvo
