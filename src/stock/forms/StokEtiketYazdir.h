#pragma once
// Prints the barcode label of a stock or of one of its lots: the print
// setup of kind 9 or 24, then the chosen template over the stock's data.

#include "stock/StokEtiketi.h"

class QWidget;

namespace darvo::stock {

// False when nothing was printed (a message told the user why, or the user
// left the print setup).
bool stokEtiketiYazdir(const QSqlDatabase& db, const QString& stokKodu, const QString& barkodNo,
                       const std::optional<QString>& partiNo, QWidget* parent);

} // namespace darvo::stock
