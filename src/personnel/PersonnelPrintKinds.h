#pragma once
// The print kinds of the personnel area (report/PrintKinds.h): the
// salespeople's analysis and the personnel slips' text layout.

#include <QString>

namespace darvo {

// The kinds the area's documents print through (BelgeTuru::dokumTurleri).
inline const QString kPersonelFisiDokumu = QStringLiteral("Personel Fişi");

// Registers them; registerPersonnelDocumentKinds calls it.
void registerPersonnelPrintKinds();

} // namespace darvo
