#pragma once
// The print kinds of the invoices area (report/PrintKinds.h): the invoice's
// text layout and template, the retail receipt and the VAT list.

#include <QString>

namespace darvo {

// The kinds the area's documents print through (BelgeTuru::dokumTurleri).
inline const QString kFaturaDokumu = QStringLiteral("Fatura"); // 1

// Registers them; registerInvoicesDocumentKinds calls it.
void registerInvoicesPrintKinds();

} // namespace darvo
