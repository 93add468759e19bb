#include "restaurant/forms/Register.h"

#include "db/Connection.h"
#include "restaurant/forms/TF_Masa_Takibi.h"
#include "ui/AreaRegistry.h"

namespace darvo {

void registerRestaurantArea(AreaRegistry& area)
{
    // ---- the table screen ----
    // The waiters' touch window takes the whole frame; its approval dialog
    // is opened by the screen itself.
    area.form(QStringLiteral("TF_Masa_Takibi"),
              fullFrameOpener<TF_Masa_Takibi>(FormClass::of<TF_Masa_Takibi>(
                  [](const OpenRequest&) { return static_cast<QWidget*>(new TF_Masa_Takibi(Connection::main())); })));
}

} // namespace darvo
