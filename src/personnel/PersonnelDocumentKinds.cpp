#include "personnel/PersonnelDocumentKinds.h"

#include "document/BelgeTurleri.h"

namespace darvo {

void registerPersonnelDocumentKinds()
{
    const QString personel = QStringLiteral("PERSONEL_HAREKET");
    BelgeTurleri::ekle({QStringLiteral("TF_Personel_Giris_Fisi"), QStringLiteral("Personel Ödeme Fişi"),
                        {{personel, 1}}});
    BelgeTurleri::ekle({QStringLiteral("TF_Personel_Cikis_Fisi"), QStringLiteral("Personel Tahsilat Fişi"),
                        {{personel, 2}}});
    BelgeTurleri::ekle({QStringLiteral("TF_Personel_Maas"), QStringLiteral("Personel Maaş Ödeme"),
                        {{personel, 5}, {personel, 6}}});
    BelgeTurleri::ekle({QStringLiteral("TF_Maas_Tahakkuk"), QStringLiteral("Maaş Tahakkuk Fişi"),
                        {{personel, 7}, {personel, 8}, {personel, 9}, {personel, 10}}});
}

} // namespace darvo
