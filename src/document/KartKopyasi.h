#pragma once
// What copying a card shares, whatever the card (a stock, an account ...):
// a card is copied only from a saved one being browsed, and the copy starts
// from the card's values less those that must be new (its key, code,
// totals).

#include "db/Dataset.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace darvo {

using KartDegerleri = QList<QPair<QString, QVariant>>;

// A saved card is shown: not being typed and not an empty table.
bool kartKopyalanabilir(const Dataset& kart);

// The current card's fields and values, in field order, but those named in
// `kopyalanmayanlar`.
KartDegerleri kopyalanacakDegerler(const Dataset& kart, const QStringList& kopyalanmayanlar);

// Writes them into the card being entered.
void degerleriYaz(Dataset& kart, const KartDegerleri& degerler);

} // namespace darvo
