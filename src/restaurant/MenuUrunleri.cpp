/*
 * Builds the menu items' search condition and list query; the values travel inside the SqlKosulu,
 * so a caller must bind them from it to the query it runs.
 */
#include "restaurant/MenuUrunleri.h"

#include "core/TurkceMetin.h"

namespace darvo::restaurant {

SqlKosulu menuKosulu(const QString& kodOnEki, const QString& adOnEki, std::optional<int> grup)
{
    SqlKosulu k;
    if (!kodOnEki.isEmpty()) {
        k.ekle(QStringLiteral("ARA_KOD STARTING WITH :KOD"));
        k.deger(QStringLiteral("KOD"), trBuyuk(kodOnEki));
    }
    if (!adOnEki.isEmpty()) {
        k.ekle(QStringLiteral("ARA_AD STARTING WITH :AD"));
        k.deger(QStringLiteral("AD"), trBuyuk(adOnEki));
    }
    // Presence is tested, not the value, so group 0 filters too; without a group or texts the
    // condition stays empty.
    if (grup) {
        k.ekle(QStringLiteral("GRUP = :GRUP"));
        k.deger(QStringLiteral("GRUP"), *grup);
    }
    return k;
}

QString menuSorgusu(const SqlKosulu& kosul)
{
    return QStringLiteral("SELECT STOKKODU, STOK_ADI, FIYAT, ZORUNLUMIKTAR, ASIL_STOK, GRUP FROM ADISYON_STOK")
           + kosul.whereIle() + QStringLiteral(" ORDER BY STOKKODU");
}

} // namespace darvo::restaurant
