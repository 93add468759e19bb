/*
 * Reprices a document line when its unit changes, by the factors on the stock card.
 * birimFiyatiniUyarla takes the card's units from kartBirimleri, looks up the old and the new unit
 * in that list and sets FIYAT on the row being edited; posting it is left to the caller.
 */
#include "stock/SatirBirimi.h"

#include "db/Connection.h"
#include "db/Dataset.h"

#include <QSqlQuery>

#include <algorithm>
#include <optional>

namespace darvo::stock {

std::vector<KartBirimi> kartBirimleri(const QSqlDatabase& db, const QString& stokKodu)
{
    std::vector<KartBirimi> out;
    if (stokKodu.trimmed().isEmpty())
        return out;
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT COALESCE(BIRIM, 0), BIRIM2, BCARPAN2, BIRIM3, BCARPAN3 FROM STOK "
                                          "WHERE STOKKODU = ?"),
                           {stokKodu.trimmed()});
    if (!q.next())
        return out;
    out.push_back({q.value(0).toInt(), Decimal(1)});
    // Columns 1 and 3 are BIRIM2 and BIRIM3; the factor of each stands in the column after it.
    for (int i : {1, 3}) {
        if (q.value(i).isNull())
            continue;
        const int birim = q.value(i).toInt();
        // A unit named twice on the card keeps its first factor, so a BIRIM2 equal to BIRIM stays
        // at 1.
        const bool varOlan = std::any_of(out.begin(), out.end(), [birim](const KartBirimi& b) { return b.birim == birim; });
        if (varOlan)
            continue;
        const Decimal carpan = q.value(i + 1).isNull() ? Decimal(1) : Decimal::fromVariant(q.value(i + 1));
        // A factor of zero or below becomes 1, so the price is not divided by zero later.
        out.push_back({birim, carpan > Decimal(0) ? carpan : Decimal(1)});
    }
    return out;
}

void birimFiyatiniUyarla(Dataset& satir, const QSqlDatabase& db, const QVariant& onceki)
{
    if (!satir.isEditing() || onceki.isNull() || satir.isNull(QStringLiteral("BIRIM")))
        return;
    const std::vector<KartBirimi> birimler = kartBirimleri(db, satir.text(QStringLiteral("STOKKODU")));
    const auto carpani = [&](int birim) -> std::optional<Decimal> {
        for (const KartBirimi& b : birimler)
            if (b.birim == birim)
                return b.carpan;
        return std::nullopt;
    };
    const auto eski = carpani(onceki.toInt());
    const auto yeni = carpani(satir.toInt(QStringLiteral("BIRIM")));
    const Decimal fiyat = satir.decimal(QStringLiteral("FIYAT"));
    if (!eski || !yeni || *eski == *yeni || fiyat == Decimal(0))
        return;
    // Multiplying first leaves one rounding, in the division: 30 for a box of 12 gives 30 x 1 / 12
    // = 2.5 a piece.
    satir.setValue(QStringLiteral("FIYAT"), (fiyat * *yeni).divide(*eski, 6));
}

} // namespace darvo::stock
