#include "stock/StockDocumentKinds.h"

#include "core/RightsTables.h"
#include "document/BelgeTurleri.h"
#include "stock/StockPrintKinds.h"
#include "stock/StockTexts.h"

namespace darvo {

namespace {

void declareRightsTables()
{
    // The stock cards, slips and counts, and the stock parameters' lists.
    RightsTables::declare(QStringLiteral("a021"), {QStringLiteral("STOK"), QStringLiteral("STOK_BIRIMLER"),
        QStringLiteral("STOK_FIYAT"), QStringLiteral("STOK_MUADIL"), QStringLiteral("STOK_URETICI_PARCA_NO")});
    RightsTables::declare(QStringLiteral("a022"), {QStringLiteral("STOK_FIS"), QStringLiteral("STOK_FIS_HAREKET")});
    RightsTables::declare(QStringLiteral("a251"), {QStringLiteral("STOK_DEPO_FIS"), QStringLiteral("STOK_DEPO_FIS_HAREKET")});
    for (const char* code : {"a252", "a253", "a254"})
        RightsTables::declare(QString::fromLatin1(code), {QStringLiteral("STOK_ZAI_SARF"), QStringLiteral("STOK_ZAI_SARF_HAREKET")});
    // A count is carried to the stock as a loss or surplus slip.
    RightsTables::declare(QStringLiteral("a203"), {QStringLiteral("STOK_SAYIM_BASLIK"), QStringLiteral("STOK_SAYIM_AYRINTI"),
        QStringLiteral("STOK_ZAI_SARF"), QStringLiteral("STOK_ZAI_SARF_HAREKET")});
    RightsTables::declare(QStringLiteral("a201"), {QStringLiteral("STOK_STOKGRUBU"), QStringLiteral("STOK_URETICI_FIRMA"),
        QStringLiteral("STOK_DEPO_TIPI_1"), QStringLiteral("STOK_DEPO_TIPI_2"), QStringLiteral("STOK_DEPO_TIPI_3"),
        QStringLiteral("STOK_DEPO"), QStringLiteral("KDVTIPLERI"), QStringLiteral("STOK_RAF"), QStringLiteral("STOK_BIRIM"),
        QStringLiteral("STOK_BARKODU_TIPLERI"), QStringLiteral("STOK_TIPI"), QStringLiteral("STOK_OTV_KOD_LISTESI")});
    // The item's opening balance is posted through its procedure, under the
    // card's change right.
    RightsTables::declareProcedures(QStringLiteral("a021"), QStringLiteral("D"), {QStringLiteral("STOK_DEVIR_YAZ")});
    // Serial and batch numbers are written with the lines of every area's documents.
    RightsTables::declareCommon({QStringLiteral("STOK_SERINO"), QStringLiteral("STOK_PARTINO_LISTESI")});
    // Each connection's own rows: the search's finds, the cost runs' layers.
    RightsTables::declareCommon({QStringLiteral("STOK_ARAMA_BULUNAN"), QStringLiteral("STOK_FIFO_KATMAN"),
        QStringLiteral("STOK_FIFO_DURUM"), QStringLiteral("STOK_FIFO_SONUC")});
    // The balances the windows read, and the costs worked out again from
    // the movements after a change.
    RightsTables::declareCommonProcedures({QStringLiteral("STOK_BAKIYE"), QStringLiteral("STOK_ORTALMA_MIKTAR"),
        QStringLiteral("STOK_FIFO_MALIYET_RUN"), QStringLiteral("STOK_ORTALAMA_MALIYET_RUN"),
        QStringLiteral("STOK_SON_MALIYET_RUN")});
    RightsTables::declareLedger({QStringLiteral("STOK_HAREKET"), QStringLiteral("STOK_DEPO_TOPLAM"),
        QStringLiteral("STOK_ORTALAMA_HESAP")});
    // The item's quantities, entries, exits and profits, kept by its movements.
    RightsTables::declareLedgerColumns(QStringLiteral("STOK"), {QStringLiteral("MIKTAR"), QStringLiteral("TOPGIREN"),
        QStringLiteral("TOPCIKAN"), QStringLiteral("DEVIR_MIKTAR"), QStringLiteral("HAREKET_SAYISI"),
        QStringLiteral("GIRIS_MIKTAR"), QStringLiteral("GIRIS_TL"), QStringLiteral("GIRIS_TL_ALT"),
        QStringLiteral("GIRIS_DOVIZ"), QStringLiteral("GIRIS_DOVIZ_ALT"), QStringLiteral("KAR_CIKIS_MIKTAR"),
        QStringLiteral("KAR_CIKIS_TL"), QStringLiteral("KAR_CIKIS_TL_ALT"), QStringLiteral("KAR_CIKIS_DOVIZ"),
        QStringLiteral("KAR_CIKIS_DOVIZ_ALT"), QStringLiteral("KAR_TL_ORT"), QStringLiteral("KAR_TL_ORT_ALT"),
        QStringLiteral("KAR_TL_SON"), QStringLiteral("KAR_TL_SON_ALT"), QStringLiteral("KAR_SBF_ORT"),
        QStringLiteral("KAR_SBF_ORT_ALT"), QStringLiteral("KAR_SBF_SON"), QStringLiteral("KAR_SBF_SON_ALT"),
        QStringLiteral("KAR_TL_FIFO"), QStringLiteral("KAR_TL_FIFO_ALT"), QStringLiteral("SONALISTARIHI")});
}

} // namespace

void registerStockDocumentKinds()
{
    // The tables its rights codes open in the database (core/RightsTables.h).
    declareRightsTables();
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
