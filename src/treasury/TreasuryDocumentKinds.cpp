#include "treasury/TreasuryDocumentKinds.h"

#include "core/RightsTables.h"
#include "document/BelgeTurleri.h"
#include "treasury/TreasuryPrintKinds.h"

namespace darvo {

namespace {

void declareRightsTables()
{
    // The cash and bank cards and slips, the card settlements.
    RightsTables::declare(QStringLiteral("a031"), {QStringLiteral("KASA")});
    RightsTables::declare(QStringLiteral("a032"), {QStringLiteral("KASA_FISI"), QStringLiteral("KASA_FISI_HAREKET")});
    RightsTables::declare(QStringLiteral("a037"), {QStringLiteral("KASA_TIPLERI")});
    RightsTables::declare(QStringLiteral("a071"), {QStringLiteral("BANKA")});
    RightsTables::declare(QStringLiteral("a072"), {QStringLiteral("BANKA_BORDRO"), QStringLiteral("BANKA_BORDRO_HAREKET")});
    RightsTables::declare(QStringLiteral("a073"), {QStringLiteral("BANKA_VISA_ISLEMLERI"), QStringLiteral("BANKA_VISA_ISLEMLERI_H")});
    RightsTables::declareCommon({QStringLiteral("KASA_HAREKET_TIPLERI"), QStringLiteral("BANKA_HAREKET_TIPLERI"),
        QStringLiteral("BANKA_ISIM"), QStringLiteral("BANKA_OZELKOD2"), QStringLiteral("BORDRO_OZELKODLARI"),
        QStringLiteral("AYLAR")});
    // A card's opening balance is posted through its procedure, under the
    // card's change right.
    RightsTables::declareProcedures(QStringLiteral("a031"), QStringLiteral("D"), {QStringLiteral("KASA_DEVIR_YAZ")});
    RightsTables::declareProcedures(QStringLiteral("a071"), QStringLiteral("D"), {QStringLiteral("BANKA_DEVIR_YAZ")});
    // The card payments waiting for their settlement are posted with the slips.
    RightsTables::declareLedger({QStringLiteral("KASA_HAREKET"), QStringLiteral("BANKA_HAREKET"), QStringLiteral("BANKA_VISA"),
        QStringLiteral("BANKA_FIRMA_VISA")});
    for (const char* card : {"KASA", "BANKA"})
        RightsTables::declareLedgerColumns(QString::fromLatin1(card), {QStringLiteral("TOPLAMBORC"),
            QStringLiteral("TOPLAMALACAK"), QStringLiteral("BAKIYE"), QStringLiteral("HAREKET_SAYISI")});
}

} // namespace

void registerTreasuryDocumentKinds()
{
    // The tables its rights codes open in the database (core/RightsTables.h).
    declareRightsTables();
    registerTreasuryPrintKinds();
    const QString cari = QStringLiteral("CARI_HAREKET");
    const QString kasa = QStringLiteral("KASA_HAREKET");
    const QString banka = QStringLiteral("BANKA_HAREKET");
    const QString personel = QStringLiteral("PERSONEL_HAREKET");
    BelgeTurleri::ekle({.formSinifi = QStringLiteral("TF_Kasa_Giris_Fisi"),
                        .ad = QStringLiteral("Kasa Giriş Fişi"),
                        .kodlar = {{cari, 12}, {kasa, 1}, {banka, 8}, {personel, 3}},
                        .dokumTurleri = {kKasaFisiDokumu}});
    BelgeTurleri::ekle({.formSinifi = QStringLiteral("TF_Kasa_Cikis_Fisi"),
                        .ad = QStringLiteral("Kasa Çıkış Fişi"),
                        .kodlar = {{cari, 13}, {kasa, 2}, {banka, 9}, {personel, 4}},
                        .dokumTurleri = {kKasaFisiDokumu}});
    // A bank transfer (4) is an exit slip's unless it came in (TIPI 2).
    // A cheque or note line moves its portfolio under 27 (entry) or 28 (exit)
    // with the line's key; the bank's cheque and note slip posts 28 negated
    // for an item returned unpaid (portfolio/PortfolioDocumentKinds.cpp),
    // which is not these slips' row.
    const BelgeAnahtari bankaFisi = [](const QSqlDatabase& db, const HareketSatiri& satir) -> std::optional<QString> {
        if (satir.tablo == QLatin1String("KASA_HAREKET") && satir.kod.toInt() == 28) {
            const auto no = BelgeTurleri::islemNumarasi(db, satir);
            if (no && *no < 0)
                return std::nullopt;
        }
        return satir.belgeNo;
    };
    BelgeTurleri::ekle({.formSinifi = QStringLiteral("TF_Banka_Giris_Fisi"),
                        .ad = QStringLiteral("Banka Giriş Fişi"),
                        .kodlar = {{cari, 6, 1}, {kasa, 16}, {kasa, 27}, {banka, 1}, {banka, 4, 2}},
                        .anahtar = bankaFisi,
                        .dokumTurleri = {kBankaFisiDokumu}});
    BelgeTurleri::ekle({.formSinifi = QStringLiteral("TF_Banka_Cikis_Fisi"),
                        .ad = QStringLiteral("Banka Çıkış Fişi"),
                        .kodlar = {{cari, 6, 2}, {kasa, 17}, {kasa, 28}, {banka, 2}, {banka, 4}},
                        .anahtar = bankaFisi,
                        .dokumTurleri = {kBankaFisiDokumu}});
    // A card settlement row (3) is the company-card payment slip's when it
    // went out (TIPI 2), the receipt slip's otherwise; the commission (7)
    // opens nothing.
    BelgeTurleri::ekle({QStringLiteral("TF_Banka_Visa_Tahsil"), QStringLiteral("Banka Visa Tahsil"), {{banka, 3}}});
    BelgeTurleri::ekle({QStringLiteral("TF_Banka_Firma_Visa_Odeme"), QStringLiteral("Banka Firma Visa Ödeme"),
                        {{banka, 3, 2}}});
    // The bank's cheque and note slip (bank codes 5, 6, 11) is the portfolio's
    // (portfolio/PortfolioDocumentKinds.cpp).
}

} // namespace darvo
