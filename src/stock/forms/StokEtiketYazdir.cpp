#include "stock/forms/StokEtiketYazdir.h"

#include "core/Session.h"
#include "report/PrintSetup.h"
#include "ui/MessageBoxes.h"
#include "ui/report/TF_Dos_Yazdir.h"

#include <QDir>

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
    const QString folder = Session::instance().BagliYilKlasoru.isEmpty() ? QDir::currentPath()
                                                                          : Session::instance().BagliYilKlasoru;
    const QString path = report::dokumDosyasiYolu(secim->DokumDosyasi, folder);
    const TasarimDenetimi d = tasarimDosyasiDenetle(path);
    if (!d.mesaj.isEmpty())
        uyariGoster(d.mesaj);
    if (!d.yazdirilir)
        return false;
    return report::SablonYazdir(path, etiketVerileri(db, stokKodu, partiNo), parent);
}

} // namespace darvo::stock
