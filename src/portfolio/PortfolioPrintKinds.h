#pragma once
// The print kinds of the portfolio area (report/PrintKinds.h): the cheque
// and note operations' text layout.

#include <QString>

namespace darvo {

// The kinds the area's documents print through (BelgeTuru::dokumTurleri).
inline const QString kCekSenetDokumu = QStringLiteral("Çek / Senet İşlemleri");

// Registers them; registerPortfolioDocumentKinds calls it.
void registerPortfolioPrintKinds();

} // namespace darvo
