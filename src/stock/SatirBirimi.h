#pragma once
// The unit of a document's stock line, whichever rules fill the line: the
// units its stock card keeps, and the unit price following the unit.
//
// A card keeps a main unit and up to two more, each with how many of the
// main unit it holds (BCARPAN2, BCARPAN3: a box of 12 pieces). A line moved
// from one of the card's units to another takes its unit price along: the
// price times the new unit's factor over the old one's, so a box costs
// twelve pieces and the line's amount stays what the user meant. The card
// keeps no price of a unit of its own, so its units' prices are the main
// unit's times the factor.

#include "db/Decimal.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <vector>

namespace darvo {
class Dataset;
}

namespace darvo::stock {

// One unit of a stock card and how many of the card's main unit it holds.
struct KartBirimi {
    int birim = 0;
    Decimal carpan;
};

// The card's units: the main unit (factor 1), then the second and third
// where the card has them (a factor left empty counts 1). None for a code
// that names no card.
std::vector<KartBirimi> kartBirimleri(const QSqlDatabase& db, const QString& stokKodu);

// The line `satir` (STOKKODU, BIRIM, FIYAT) went from unit `onceki` to the
// unit it holds now: its FIYAT becomes FIYAT x the new unit's factor / the
// old one's, to six places. Nothing changes when either unit is not the
// card's, or the line has no price.
void birimFiyatiniUyarla(Dataset& satir, const QSqlDatabase& db, const QVariant& onceki);

} // namespace darvo::stock
