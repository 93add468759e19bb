#include "personnel/PersonnelDocumentKinds.h"

#include "document/BelgeTurleri.h"
#include "personnel/PersonnelPrintKinds.h"

namespace darvo {

void registerPersonnelDocumentKinds()
{
    registerPersonnelPrintKinds();
    const QString personel = QStringLiteral("PERSONEL_HAREKET");
    // The personnel payment and collection slips: the employee's movement
    // and the cash box's (codes 7 and 8) open the slip.
    const QString kasa = QStringLiteral("KASA_HAREKET");
    BelgeTurleri::ekle({.formSinifi = QStringLiteral("TF_Personel_Giris_Fisi"),
                        .ad = QStringLiteral("Personel Ödeme Fişi"),
                        .kodlar = {{personel, 1}, {kasa, 7}},
                        .dokumTurleri = {kPersonelFisiDokumu}});
    BelgeTurleri::ekle({.formSinifi = QStringLiteral("TF_Personel_Cikis_Fisi"),
                        .ad = QStringLiteral("Personel Tahsilat Fişi"),
                        .kodlar = {{personel, 2}, {kasa, 8}},
                        .dokumTurleri = {kPersonelFisiDokumu}});
    BelgeTurleri::ekle({QStringLiteral("TF_Personel_Maas"), QStringLiteral("Personel Maaş Ödeme"),
                        {{personel, 5}, {personel, 6}}});
    BelgeTurleri::ekle({QStringLiteral("TF_Maas_Tahakkuk"), QStringLiteral("Maaş Tahakkuk Fişi"),
                        {{personel, 7}, {personel, 8}, {personel, 9}, {personel, 10}}});
}

} // namespace darvo
