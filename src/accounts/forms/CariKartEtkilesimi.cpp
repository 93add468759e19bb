/*
 * Bundles three callbacks into one value for the account card's rules; the prompt keeps the bare
 * window pointer and `odakla` is moved in, so the value must not be used after that window is
 * gone.
 */
#include "accounts/forms/CariKartEtkilesimi.h"

#include "ui/InputQuery.h"
#include "ui/MessageBoxes.h"

namespace darvo {

CariKartEtkilesim cariKartEtkilesimi(QWidget* pencere, std::function<void(const QString& alan)> odakla)
{
    CariKartEtkilesim etkilesim;
    etkilesim.uyari = [](const QString& metin) { uyariGoster(metin); };
    etkilesim.grupSor = [pencere](const QString& oneri) {
        return InputQuery({QStringLiteral("Otomatik Cari Kayıt Üret"), QStringLiteral("Cari Kart için Grup Kodu Girin"),
                           oneri},
                          pencere);
    };
    etkilesim.odakla = std::move(odakla);
    return etkilesim;
}

} // namespace darvo
