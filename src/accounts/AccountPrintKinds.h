#pragma once
// The print kinds of the accounts area (report/PrintKinds.h): the account
// card's and the account reports' templates, the collection and payment
// slips' templates and their text layout.

#include <QString>

namespace darvo {

// The kinds the area's documents print through (BelgeTuru::dokumTurleri).
inline const QString kCariTahsilatFisiDokumu = QStringLiteral("Cari Tahsilat Fişi"); // 23
inline const QString kCariTediyeFisiDokumu = QStringLiteral("Cari Tediye Fişi");     // 22
inline const QString kSenetDokumu = QStringLiteral("Senet Döküm");                    // 8
inline const QString kCariFisiMetni = QStringLiteral("Cari Fişi"); // the slips' text layout

// Registers them; registerAccountsDocumentKinds calls it.
void registerAccountsPrintKinds();

} // namespace darvo
