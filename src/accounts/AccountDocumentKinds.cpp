#include "accounts/AccountDocumentKinds.h"

#include "accounts/AccountPrintKinds.h"
#include "document/BelgeTurleri.h"

namespace darvo {

void registerAccountsDocumentKinds()
{
    registerAccountsPrintKinds();
    const QString cari = QStringLiteral("CARI_HAREKET");
    const QString kasa = QStringLiteral("KASA_HAREKET");
    // A transfer (5) is a payment or a collection by its direction.
    BelgeTurleri::ekle({.formSinifi = QStringLiteral("TF_Cari_Cikis_Fisi"),
                        .ad = QStringLiteral("Tediye Fişi"),
                        .kodlar = {{cari, 3}, {cari, 5, 1}, {kasa, 4}},
                        .dokumTurleri = {kCariTediyeFisiDokumu, kCariFisiMetni}});
    BelgeTurleri::ekle({.formSinifi = QStringLiteral("TF_Cari_Giris_Fis"),
                        .ad = QStringLiteral("Tahsilat Fişi"),
                        .kodlar = {{cari, 4}, {cari, 5, 2}, {kasa, 3}},
                        .dokumTurleri = {kCariTahsilatFisiDokumu, kSenetDokumu, kCariFisiMetni}});
    BelgeTurleri::ekle({QStringLiteral("TF_Genel_Gider"), QStringLiteral("Genel Gider Fişi"), {{cari, 14}}});
    BelgeTurleri::ekle({QStringLiteral("TF_SHG_Fisi"), QStringLiteral("Servis Hizmet Gelir Fişi"), {{cari, 24}}});
}

} // namespace darvo
