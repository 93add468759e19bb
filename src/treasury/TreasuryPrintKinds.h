#pragma once
// The print kinds of the treasury area (report/PrintKinds.h): the cash and
// bank slips' text layouts.

#include <QString>

namespace darvo {

// The kinds the area's documents print through (BelgeTuru::dokumTurleri).
inline const QString kKasaFisiDokumu = QStringLiteral("Kasa Fişi");
inline const QString kBankaFisiDokumu = QStringLiteral("Banka Fişi"); // with the bank's cheque and note slips

// Registers them; registerTreasuryDocumentKinds calls it.
void registerTreasuryPrintKinds();

} // namespace darvo
