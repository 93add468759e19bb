#include "stock/StockDocumentKinds.h"

#include "document/BelgeTurleri.h"
#include "stock/StockPrintKinds.h"
#include "stock/StockTexts.h"

namespace darvo {

void registerStockDocumentKinds()
{
    registerStockPrintKinds();
    const QString cari = QStringLiteral("CARI_HAREKET");
    const QString stok = QStringLiteral("STOK_HAREKET");
    // The slip lists are shown modally.
    BelgeTurleri::ekle({.formSinifi = QStringLiteral("TF_Stok_Giris_Fisleri"),
                        .ad = QStringLiteral("Stok Giriş Fişi"),
                        .kodlar = {{cari, 10}, {stok, stock::StokFisi, stock::TipGiris}},
                        .liste = {.formSinifi = QStringLiteral("TF_Stok_Giris_Fisleri_Liste"),
                                  .ad = QStringLiteral("Stok Giriş Fişleri Listesi"),
                                  .modal = true},
                        .dokumTurleri = {kStokFisiDokumu}});
    BelgeTurleri::ekle({.formSinifi = QStringLiteral("TF_Stok_Cikis_Fisleri"),
                        .ad = QStringLiteral("Stok Çıkış Fişi"),
                        .kodlar = {{cari, 11}, {stok, stock::StokFisi, stock::TipCikis}},
                        .liste = {.formSinifi = QStringLiteral("TF_Stok_Cikis_Fisleri_Liste"),
                                  .ad = QStringLiteral("Stok Çıkış Fişleri Listesi"),
                                  .modal = true},
                        .dokumTurleri = {kStokFisiDokumu}});
    BelgeTurleri::ekle({.formSinifi = QStringLiteral("TF_Irsaliye_Alis"),
                        .ad = QStringLiteral("Alış İrsaliyesi"),
                        .kodlar = {{stok, stock::Irsaliye, stock::TipGiris}},
                        .dokumTurleri = {kIrsaliyeDokumu}});
    BelgeTurleri::ekle({.formSinifi = QStringLiteral("TF_Irsaliye_Satis"),
                        .ad = QStringLiteral("Satış İrsaliyesi"),
                        .kodlar = {{stok, stock::Irsaliye, stock::TipCikis}},
                        .dokumTurleri = {kIrsaliyeDokumu}});
}

} // namespace darvo
