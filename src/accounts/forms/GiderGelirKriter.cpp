/*
 * Binds one card kind's form, criteria and report builder together; the builder keeps `tur` by
 * value.
 */
#include "accounts/forms/GiderGelirKriter.h"

#include "accounts/GiderGelirRaporlari.h"

namespace darvo {

ReportDefinition ggKriterRaporu(GGTur tur)
{
    return {ggKriterFormu(tur), ggKriterleri(tur),
            [tur](const QSqlDatabase& db, const report::Criteria& c) { return ggHareketRaporu(db, tur, c); }};
}

} // namespace darvo
