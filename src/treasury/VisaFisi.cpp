#include "VisaFisi.h"

namespace darvo::treasury {

DocumentSpec visaFisiTanimi(VisaFisTuru tur)
{
    DocumentSpec s;
    s.headerTable = QStringLiteral("BANKA_VISA_ISLEMLERI");
    s.lineTable = QStringLiteral("BANKA_VISA_ISLEMLERI_H");
    s.kindField = QStringLiteral("BORDROTIPI");
    s.kindValue = static_cast<int>(tur);
    // Keyed and numbered by DOSYANO, with no series; the lines by INDEXNO.
    s.keyField = QStringLiteral("DOSYANO");
    s.lineKeyField = QStringLiteral("INDEXNO");
    s.lineLinkField = QStringLiteral("DOSYANO");
    s.seriesField.clear();
    s.numberField = QStringLiteral("DOSYANO");
    s.visibleNumberField = QStringLiteral("DOSYANO");
    s.numberGenerator = QStringLiteral("VISA_BASLIK");
    s.emptySeriesAllowed = true;
    s.numberCheckedOnLeave = false;
    s.centreField.clear();
    // The account is always chosen on the slip; the bank card's buttons
    // may name it.
    s.openerAccountField = QStringLiteral("BANKAKOD");
    s.lineKindField = QStringLiteral("ISLEMTIPI");
    s.lineDefaultKind = static_cast<int>(tur);
    s.lineAmountField = QStringLiteral("TUTAR");
    // The database copies the item's amount onto the line; a line without
    // an item is dropped.
    s.zeroAmountLineDropped = false;
    s.lineItemField = QStringLiteral("PORTFOYNO");
    s.rightsCode = QStringLiteral("a073");
    s.rightsTotalField = QStringLiteral("TOPLAMTUTAR");
    s.lineRightsAmountField = QStringLiteral("TUTAR");
    return s;
}

QString visaKayitTablosu(VisaFisTuru tur)
{
    return tur == VisaFisTuru::Tahsil ? QStringLiteral("BANKA_VISA") : QStringLiteral("BANKA_FIRMA_VISA");
}

} // namespace darvo::treasury
