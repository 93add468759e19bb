#pragma once
// The invoices area: sales and purchase invoices, their lines, packages,
// notes and withholding definitions. The rules live here, without widgets;
// the windows live in invoices/forms.

#include <QString>

namespace darvo::invoices {

// FATURA.TIP of the two invoice kinds.
enum class FaturaTipi { Alis = 1, Satis = 2 };

// The visible invoice number: the series followed by the number, without a
// separator ("EFA" and 2026000000001 give "EFA2026000000001"), as the
// database joins them into FATNO.
QString faturaNo(const QString& seri, qint64 numara);

} // namespace darvo::invoices
