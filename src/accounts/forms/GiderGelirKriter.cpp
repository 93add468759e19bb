#include "accounts/forms/GiderGelirKriter.h"

#include "accounts/GiderGelirRaporlari.h"
#include "db/Connection.h"
#include "ui/AreaRegistry.h"

namespace darvo {

ReportDefinition ggKriterRaporu(GGTur tur)
{
    return {ggKriterFormu(tur), ggKriterleri(tur),
            [tur](const QSqlDatabase& db, const report::Criteria& c) { return ggHareketRaporu(db, tur, c); }};
}

void ggKriterAc(GGTur tur, const MenuCall& call)
{
    FormHost* host = formHost();
    CriteriaDialog dialog(ggKriterRaporu(tur), Connection::main(), host ? host->dialogParent() : nullptr);
    dressDialog(dialog, call);
    dialog.exec();
}

} // namespace darvo
