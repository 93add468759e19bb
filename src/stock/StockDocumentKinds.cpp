#include "stock/StockDocumentKinds.h"

#include "document/BelgeTurleri.h"
#include "stock/StockTexts.h"

namespace darvo {

void registerStockDocumentKinds()
{
    const QString cari = QStringLiteral("CARI_HAREKET");
    const QString stok = QStringLiteral("STOK_HAREKET");
    BelgeTurleri::ekle({QStringLiteral("TF_Stok_Giris_Fisleri"), QStringLiteral("Stok Giriş Fişi"),
                        {{cari, 10}, {stok, stock::StokFisi, stock::TipGiris}}});
    BelgeTurleri::ekle({QStringLiteral("TF_Stok_Cikis_Fisleri"), QStringLiteral("Stok Çıkış Fişi"),
                        {{cari, 11}, {stok, stock::StokFisi, stock::TipCikis}}});
    BelgeTurleri::ekle({QStringLiteral("TF_Irsaliye_Alis"), QStringLiteral("Alış İrsaliyesi"),
                        {{stok, stock::Irsaliye, stock::TipGiris}}});
    BelgeTurleri::ekle({QStringLiteral("TF_Irsaliye_Satis"), QStringLiteral("Satış İrsaliyesi"),
                        {{stok, stock::Irsaliye, stock::TipCikis}}});
}

} // namespace darvo
