#include "portfolio/forms/Register.h"

#include "core/LoginSettings.h"
#include "portfolio/GirisTemizligi.h"
#include "ui/AreaRegistry.h"

namespace darvo {

void registerPortfolioArea(AreaRegistry&)
{
    // After every login: the endorsed items' risk flag and the abandoned
    // entries (portfolio/GirisTemizligi.h).
    static const bool housekeeping = [] {
        addLoginHousekeeping([](const QSqlDatabase& db, int cekGunu, int senetGunu) {
            portfolio::GirisTemizligi(db).calistir(cekGunu, senetGunu);
        });
        return true;
    }();
    (void)housekeeping;
}

} // namespace darvo
