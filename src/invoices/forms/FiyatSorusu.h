#pragma once
// "&Fiyatı Bana Sor " of the sales screens (the sales invoice's stock page,
// the barcode sale): while it is ticked, each barcode line's price is asked
// for on the calculator, starting from the card's price. The box keeps its
// state between sessions, per workstation, under the window's own key.
#include "db/Decimal.h"

#include <QString>

#include <functional>

#include "ui/WidgetsFwd.h"

namespace darvo {

// The box ("fiyatSor") of the window `pencere` (its class name, the key its
// state is kept under).
QCheckBox* fiyatSorKutusu(QWidget* ebeveyn, const QString& pencere);

// The price question while `kutu` is ticked; none (the card's price) when
// it is not.
std::function<Decimal(const Decimal&)> fiyatSorusu(const QCheckBox* kutu, QWidget* ebeveyn);

} // namespace darvo
