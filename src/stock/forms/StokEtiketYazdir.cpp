/*
 * Takes a label from the barcode check through setup and template to the printer; a refused
 * barcode, a cancelled setup or a refused template ends the run with false.
 */
#include "stock/forms/StokEtiketYazdir.h"

#include "ui/LayoutFilePath.h"
#include "ui/MessageBoxes.h"
#include "ui/report/TF_Dos_Yazdir.h"

namespace darvo::stock {

bool stokEtiketiYazdir(const QSqlDatabase& db, const QString& stokKodu, const QString& barkodNo,
                       const std::optional<QString>& partiNo, QWidget* parent)
{
    const QString engel = etiketEngeli(barkodNo);
    if (!engel.isEmpty()) {
        uyariGoster(engel);
        return false;
    }
    const EtiketTuru tur = partiNo ? EtiketTuru::PartiLot : EtiketTuru::Stok;
    const auto secim = report::DosYaziciget(etiketBasligi(tur), int(tur), parent);
    if (!secim)
        return false;
    const QString path = chosenLayoutPath(secim->DokumDosyasi);
    // Message and refusal are separate: a template may bring a warning and still be printed, since
    // yazdirilir alone decides.
    const TasarimDenetimi d = tasarimDosyasiDenetle(path);
    if (!d.mesaj.isEmpty())
        uyariGoster(d.mesaj);
    if (!d.yazdirilir)
        return false;
    return report::SablonYazdir(path, etiketVerileri(db, stokKodu, partiNo), parent);
}

} // namespace darvo::stock
