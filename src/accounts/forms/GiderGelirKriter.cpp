#include "accounts/forms/GiderGelirKriter.h"

#include "accounts/GiderGelirRaporlari.h"
#include "db/Connection.h"
#include "ui/AreaRegistry.h"
#include "ui/CriteriaDialog.h"

#include <QPointer>

namespace darvo {

CriteriaDialog* ggKriterAc(GGTur tur, const MenuCall& call)
{
    static QPointer<CriteriaDialog> pencereler[2];
    QPointer<CriteriaDialog>& p = pencereler[tur == GGTur::Gider ? 0 : 1];
    if (!p) {
        FormHost* host = formHost();
        p = new CriteriaDialog({ggKriterFormu(tur), ggKriterleri(tur),
                                [tur](const QSqlDatabase& db, const report::Criteria& c) {
                                    return ggHareketRaporu(db, tur, c);
                                }},
                               Connection::main(), host ? host->dialogParent() : nullptr);
        dressDialog(*p, call);
    }
    p->show();
    p->raise();
    p->activateWindow();
    return p;
}

} // namespace darvo
