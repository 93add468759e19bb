#include "invoices/Faturalar.h"

#include "document/Document.h"

namespace darvo::invoices {

DocumentSpec faturaTanimi(FaturaTipi tip)
{
    DocumentSpec s;
    s.headerTable = QStringLiteral("FATURA");
    s.lineTable = QStringLiteral("FATURA_HAREKET");
    s.secondLineTable = QStringLiteral("FATURA_MASRAF");
    s.kindField = QStringLiteral("TIP");
    s.kindValue = static_cast<int>(tip);
    s.seriesField = QStringLiteral("FATNOSOL");
    s.numberField = QStringLiteral("FATNOSAG");
    s.visibleNumberField = QStringLiteral("FATNO");
    s.totalField = QStringLiteral("GENELTOPLAM");
    // F2 keeps a line with a price; one without is dropped.
    s.lineAmountField = QStringLiteral("FIYAT");
    s.zeroAmountLineDropped = false; // a saved line at price 0 stays
    s.lineItemField = QStringLiteral("STOKKODU");
    s.emptyNumberText = QStringLiteral("Fatura No Girilmemiş");
    return s;
}

Decimal kdvyeGoreFiyat(const Decimal& fiyat, int kdvOran, bool stokKdvDahil, bool faturaKdvDahil)
{
    if (stokKdvDahil == faturaKdvDahil)
        return fiyat;
    const Decimal oran = Decimal(kdvOran + 100);
    if (stokKdvDahil)
        return (fiyat * Decimal(100)).divide(oran, 6);
    return (fiyat * oran).divide(Decimal(100), 6);
}

} // namespace darvo::invoices
