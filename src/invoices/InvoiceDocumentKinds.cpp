/*
 * Announces the sales and purchase invoices to the program's shared registries at start-up: which
 * tables each rights code opens, what is printed, what the login counts, and which movement rows
 * lead to which invoice window. Both kinds find their invoice through the same key, built on the
 * invoice line table, and differ in the movement codes and windows they name. Nothing is opened or
 * queried here; the registries are filled for later use.
 */
#include "invoices/InvoiceDocumentKinds.h"

#include "core/Hooks.h"
#include "core/LoginSettings.h"
#include "core/RightsTables.h"
#include "document/BelgeTurleri.h"
#include "invoices/FaturaListesi.h"
#include "invoices/InvoicePrintKinds.h"
#include "stock/StockTexts.h"

namespace darvo {

namespace {

// Each rights code gets just the tables its screens work on: the five invoice codes share header,
// lines and expenses, while packages with the retail settings and the withholding definitions have
// codes of their own. The common entries are not tied to a code.
void declareRightsTables()
{
    // The invoices of every kind, their packages and retail settings.
    for (const char* code : {"a051", "a052", "a053", "a057", "a058"})
        RightsTables::declare(QString::fromLatin1(code), {QStringLiteral("FATURA"), QStringLiteral("FATURA_HAREKET"),
            QStringLiteral("FATURA_MASRAF")});
    RightsTables::declare(QStringLiteral("a055"), {QStringLiteral("FATURA_PAKET_BASLIK"), QStringLiteral("FATURA_PAKET_AYRINTI"),
        QStringLiteral("FATURA_PARAKENDE_AYARLAR"), QStringLiteral("FATURA_PARAKENDE_KISAYOLLAR")});
    RightsTables::declare(QStringLiteral("a201"), {QStringLiteral("TEFKIFAT_TANIM")});
    RightsTables::declareCommon({QStringLiteral("FATURA_GONDERIM_SEKLI"), QStringLiteral("FATURA_OZELKOD")});
    RightsTables::declareCommonProcedures({QStringLiteral("FATURA_ORAN_TOPLAMLARI"), QStringLiteral("FATURA_YAZI_YAZ"),
        QStringLiteral("STOK_FIS_FATURALA")});
    RightsTables::declareLedger({QStringLiteral("FATURA_KDV_TOPLAM")});
}

} // namespace

void registerInvoicesDocumentKinds()
{
    // The tables its rights codes open in the database (core/RightsTables.h).
    declareRightsTables();
    registerInvoicesPrintKinds();
    // Passed as a function, not called, so the count is taken when the hook is used and not at
    // start-up.
    Hooks::provide<PendingEInvoiceCount>(invoices::gonderimBekleyenEFaturalar);
    const QString cari = QStringLiteral("CARI_HAREKET");
    const QString stok = QStringLiteral("STOK_HAREKET");
    // A row names the invoice (ISLEMNO of the account's general tab) or one
    // of its lines (the account's detail tabs, every stock movement).
    const BelgeAnahtari fatura = BelgeTurleri::satirinBelgesi(QStringLiteral("FATURA_HAREKET"));
    // Two kinds of row lead here: an account movement with code 1, and a stock movement of the
    // invoice kind going out. The direction is needed because purchase invoices write stock
    // movements of the same kind, going in.
    BelgeTurleri::ekle({.formSinifi = QStringLiteral("TF_Fatura_Satis"),
                        .ad = QStringLiteral("Satış Faturası"),
                        .kodlar = {{cari, 1}, {stok, stock::Fatura, stock::TipCikis}},
                        .anahtar = fatura,
                        .liste = {.formSinifi = QStringLiteral("TF_Fatura_Satis_Liste"),
                                  .ad = QStringLiteral("Satış Fatura Listesi")},
                        .dokumTurleri = {kFaturaDokumu}});
    // The mirror of the sales entry: account code 2 and stock coming in. It names no print kind.
    BelgeTurleri::ekle({.formSinifi = QStringLiteral("TF_Fatura_Alis"),
                        .ad = QStringLiteral("Alış Faturası"),
                        .kodlar = {{cari, 2}, {stok, stock::Fatura, stock::TipGiris}},
                        .anahtar = fatura,
                        .liste = {.formSinifi = QStringLiteral("TF_Fatura_Alis_Liste"),
                                  .ad = QStringLiteral("Alış Faturası Liste")}});
}

} // namespace darvo
