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
    // The entry and exit slips; their lists are shown modally.
    const auto stokFisi = [&](const char* sinif, const QString& ad, int cariKodu, int tipi, const QString& listeAdi) {
        const QString formSinifi = QString::fromLatin1(sinif);
        BelgeTurleri::ekle({.formSinifi = formSinifi,
                            .ad = ad,
                            .kodlar = {{cari, cariKodu}, {stok, stock::StokFisi, tipi}},
                            .liste = {.formSinifi = formSinifi + QStringLiteral("_Liste"),
                                      .ad = listeAdi,
                                      .modal = true},
                            .dokumTurleri = {kStokFisiDokumu}});
    };
    stokFisi("TF_Stok_Giris_Fisleri", QStringLiteral("Stok Giriş Fişi"), 10, stock::TipGiris,
             QStringLiteral("Stok Giriş Fişleri Listesi"));
    stokFisi("TF_Stok_Cikis_Fisleri", QStringLiteral("Stok Çıkış Fişi"), 11, stock::TipCikis,
             QStringLiteral("Stok Çıkış Fişleri Listesi"));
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
