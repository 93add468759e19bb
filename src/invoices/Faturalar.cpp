#include "invoices/Faturalar.h"

#include "document/Document.h"

namespace darvo::invoices {

DocumentSpec fiyatliBelgeTanimi(const FiyatliBelgeAlanlari& a)
{
    DocumentSpec s;
    s.headerTable = a.baslik;
    s.lineTable = a.satirlar;
    s.kindField = QStringLiteral("TIP");
    s.kindValue = a.tip;
    s.seriesField = a.seri;
    s.numberField = a.numara;
    s.visibleNumberField = a.gorunenNumara;
    s.totalField = QStringLiteral("GENELTOPLAM");
    s.lineAmountField = QStringLiteral("FIYAT");
    s.zeroAmountLineDropped = false;
    s.lineItemField = QStringLiteral("STOKKODU");
    return s;
}

DocumentSpec faturaTanimi(FaturaTipi tip)
{
    DocumentSpec s = fiyatliBelgeTanimi({QStringLiteral("FATURA"), QStringLiteral("FATURA_HAREKET"), static_cast<int>(tip),
                                         QStringLiteral("FATNOSOL"), QStringLiteral("FATNOSAG"), QStringLiteral("FATNO")});
    s.secondLineTable = QStringLiteral("FATURA_MASRAF");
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
