/*
 * Ties each stock question type to the modal window that answers it, so callers ask by type and
 * need not know the form. The two windows that work on data get their connection from the database
 * function at the moment they open.
 */
#include "stock/forms/StockDialogs.h"

#include "db/Connection.h"
#include "stock/StockDialogPicks.h"
#include "stock/forms/TF_Stok_Devir.h"
#include "stock/forms/TF_Stok_Fiyat_Degistir.h"
#include "stock/forms/TF_Stok_Hizli_Tanim.h"
#include "ui/AreaRegistry.h"

#include <QApplication>

namespace darvo::stock {

void registerDialogs(AreaRegistry& area, std::function<QSqlDatabase()> database)
{
    // An empty function falls back to the main connection. The lambdas below copy the function, so
    // this must come before they are created.
    if (!database)
        database = [] { return Connection::main(); };
    // Each opening makes a fresh window, shows it modally, takes its answer
    // and frees it.
    area.picker<StokDevirSorusu>([database](const StokDevirSorusu::Args& args) {
        TF_Stok_Devir d(database(), args, QApplication::activeWindow());
        d.exec();
        return d.sonuc();
    });
    area.picker<FiyatDegisimSorusu>([](const FiyatDegisimSorusu::Args& args) {
        TF_Stok_Fiyat_Degistir d(QApplication::activeWindow());
        if (!args.baslik.isEmpty())
            d.setBaslik(args.baslik);
        d.satirlariSinirla(args.etkinSatir);
        d.exec();
        return d.sonuc();
    });
    area.picker<HizliStokTanimi>([database](const NoPickerArgs&) -> std::optional<QString> {
        TF_Stok_Hizli_Tanim d(database(), QApplication::activeWindow());
        // An accepted window without a saved code counts as no answer too.
        if (d.exec() != QDialog::Accepted || d.kaydedilenKod().isEmpty())
            return std::nullopt;
        return d.kaydedilenKod();
    });
    area.dialog<TF_Stok_Hizli_Tanim>(QStringLiteral("TF_Stok_Hizli_Tanim"));
}

} // namespace darvo::stock
