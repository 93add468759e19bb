#include "invoices/Faturalar.h"

#include "document/Document.h"
#include "invoices/FaturaKurallari.h"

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
    // Their triggers move the header, the account and the stock, never the
    // line's own row.
    s.lineRowAsReturned = true;
    // The date, the customer, then the number.
    s.backDateCheckedFirst = true;
    s.requiredField = QStringLiteral("CARIKOD");
    s.requiredFieldText = FaturaKurallari::cariBosMesaji();
    // Either part of the number left empty: the same refusal.
    s.emptySeriesText = faturaNoBosMesaji();
    s.emptyNumberText = faturaNoBosMesaji();
    // An invoice of total 0, and a line of amount 0, are changed and deleted
    // without the rights; a service line's amount is its KDVMATRAHI.
    s.rightsTotalField = QStringLiteral("GENELTOPLAM");
    s.lineRightsAmountField = QStringLiteral("TUTAR");
    s.secondLineRightsAmountField = QStringLiteral("KDVMATRAHI");
    return s;
}

QString faturaNoBosMesaji()
{
    return QStringLiteral("Fatura Nosu Boş Geçilemez");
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
