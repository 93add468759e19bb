#include "personnel/forms/Register.h"

#include "core/Pickers.h"
#include "db/Connection.h"
#include "personnel/forms/PersonelFisFormu.h"
#include "personnel/forms/TF_Maas_Tahakkuk.h"
#include "personnel/forms/TF_Personel.h"
#include "personnel/forms/TF_Personel_Fisi.h"
#include "personnel/forms/TF_Personel_Hareket_Tipleri.h"
#include "personnel/forms/TF_Personel_Maas.h"
#include "personnel/forms/TF_Personel_Kriter.h"
#include "personnel/forms/TF_Personel_Secim.h"
#include "ui/AreaRegistry.h"

#include <QApplication>

namespace darvo {

void registerPersonnelArea(AreaRegistry& area)
{
    // ---- cards ----
    // The personnel window takes the whole frame, its card in two columns.
    area.form(QStringLiteral("TF_Personel"),
              fullFrameOpener<TF_Personel>(FormClass::of<TF_Personel>([](const OpenRequest&) {
                  return static_cast<QWidget*>(new TF_Personel(Connection::main()));
              })));

    area.form<TF_Personel_Hareket_Tipleri>(
        QStringLiteral("TF_Personel_Hareket_Tipleri"), FormClass::of<TF_Personel_Hareket_Tipleri>([](const OpenRequest&) {
            return static_cast<QWidget*>(new TF_Personel_Hareket_Tipleri(Connection::main()));
        }));
    area.slipLayout(QStringLiteral("TF_Personel_Fis_Paremetre"));

    // ---- personnel payment and collection slips ----
    area.form<TF_Personel_Giris_Fisi>(QStringLiteral("TF_Personel_Giris_Fisi"), FormClass::of<TF_Personel_Giris_Fisi>());
    area.form<TF_Personel_Cikis_Fisi>(QStringLiteral("TF_Personel_Cikis_Fisi"), FormClass::of<TF_Personel_Cikis_Fisi>());
    // ---- the bulk salary payment slip: opened with a new slip or, from the
    // card's movements (ISLEMKODU 5 and 6), on a slip number ----
    area.form<TF_Personel_Maas>(QStringLiteral("TF_Personel_Maas"));
    // ---- personnel reports: the statement and the sales analysis ----
    area.form(QStringLiteral("TF_Personel_Kriter"), &personelKriterAc);
    // ---- the salary accrual slip and the personnel accrual and payment slips ----
    area.form<TF_Maas_Tahakkuk>(QStringLiteral("TF_Maas_Tahakkuk"), FormClass::of<TF_Maas_Tahakkuk>());
    area.form<TF_Personel_Tahakkuk>(QStringLiteral("TF_Personel_Tahakkuk"), FormClass::of<TF_Personel_Tahakkuk>());
    area.form<TF_Personel_Odeme>(QStringLiteral("TF_Personel_Odeme"), FormClass::of<TF_Personel_Odeme>());

    // ---- pickers ----
    area.picker<PersonnelPicker>([](const NoPickerArgs&) -> std::optional<PersonnelPicker::Result> {
        TF_Personel_Secim picker(Connection::main(), QApplication::activeWindow());
        const auto& s = picker.secimYap();
        if (!s)
            return std::nullopt;
        return PersonnelPicker::Result{s->kod, s->indexNo, s->maas.toString(), s->ad};
    });
}

} // namespace darvo
