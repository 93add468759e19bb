#include "accounts/AccountDocumentKinds.h"

#include "document/BelgeTurleri.h"

namespace darvo {

void registerAccountsDocumentKinds()
{
    const QString cari = QStringLiteral("CARI_HAREKET");
    const QString kasa = QStringLiteral("KASA_HAREKET");
    // A transfer (5) is a payment or a collection by its direction.
    BelgeTurleri::ekle({QStringLiteral("TF_Cari_Cikis_Fisi"), QStringLiteral("Tediye Fişi"),
                        {{cari, 3}, {cari, 5, 1}, {kasa, 4}}});
    BelgeTurleri::ekle({QStringLiteral("TF_Cari_Giris_Fis"), QStringLiteral("Tahsilat Fişi"),
                        {{cari, 4}, {cari, 5, 2}, {kasa, 3}}});
    BelgeTurleri::ekle({QStringLiteral("TF_Genel_Gider"), QStringLiteral("Genel Gider Fişi"), {{cari, 14}}});
    BelgeTurleri::ekle({QStringLiteral("TF_SHG_Fisi"), QStringLiteral("Servis Hizmet Gelir Fişi"), {{cari, 24}}});
}

} // namespace darvo
