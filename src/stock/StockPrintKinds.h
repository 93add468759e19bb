#pragma once
// The print kinds of the stock area (report/PrintKinds.h): the stock slips'
// template and text layout, dispatch notes, orders, production, labels and
// the stock reports' templates.

#include <QString>

namespace darvo {

// The kinds the area's documents print through (BelgeTuru::dokumTurleri).
inline const QString kStokFisiDokumu = QStringLiteral("Stok Fişi");  // 4, and the slips' text layout
inline const QString kIrsaliyeDokumu = QStringLiteral("İrsaliye");   // 2

// Registers them; registerStockDocumentKinds calls it.
void registerStockPrintKinds();

} // namespace darvo
