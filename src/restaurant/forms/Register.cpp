#include "restaurant/forms/Register.h"

#include "db/Connection.h"
#include "restaurant/AdisyonFisi.h"
#include "restaurant/forms/TF_Adisyon_Fis.h"
#include "restaurant/forms/TF_Adisyon_Kriter.h"
#include "restaurant/forms/TF_Adisyon_Parametre.h"
#include "restaurant/forms/TF_Adisyon_Secim.h"
#include "restaurant/forms/TF_Adisyon_Stok.h"
#include "restaurant/forms/TF_Adisyon_Stok_Grup.h"
#include "restaurant/forms/TF_Masa_Takibi.h"
#include "ui/AreaRegistry.h"

#include <QApplication>

namespace darvo {

void registerRestaurantArea(AreaRegistry& area)
{
    // ---- the bill ----
    area.form<TF_Adisyon_Fis>(QStringLiteral("TF_Adisyon_Fis"));
    area.picker<restaurant::AdisyonUrunSecimi>(
        [](const NoPickerArgs&) -> std::optional<QString> {
            TF_Adisyon_Secim picker(Connection::main(), QApplication::activeWindow());
            picker.exec();
            return picker.secim();
        });
    // ---- menu items, groups and parameters ----
    area.form<TF_Adisyon_Stok>(QStringLiteral("TF_Adisyon_Stok"));
    area.form<TF_Adisyon_Stok_Grup>(QStringLiteral("TF_Adisyon_Stok_Grup"));
    area.form<TF_Adisyon_Parametre>(QStringLiteral("TF_Adisyon_Parametre"));
    // ---- restaurant reports ----
    // The four report items open one window; their number is the report.
    area.form<TF_Adisyon_Kriter>(QStringLiteral("TF_Adisyon_Kriter"));
    // ---- the table screen ----
    // The waiters' touch window takes the whole frame; its approval dialog
    // is opened by the screen itself.
    area.form(QStringLiteral("TF_Masa_Takibi"),
              fullFrameOpener<TF_Masa_Takibi>(FormClass::of<TF_Masa_Takibi>(
                  [](const OpenRequest&) { return static_cast<QWidget*>(new TF_Masa_Takibi(Connection::main())); })));
}

} // namespace darvo
