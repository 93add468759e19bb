#include "invoices/InvoiceDocumentKinds.h"

#include "document/BelgeTurleri.h"
#include "stock/StockTexts.h"

namespace darvo {

void registerInvoicesDocumentKinds()
{
    const QString cari = QStringLiteral("CARI_HAREKET");
    const QString stok = QStringLiteral("STOK_HAREKET");
    // A row names the invoice (ISLEMNO of the account's general tab) or one
    // of its lines (the account's detail tabs, every stock movement).
    const BelgeAnahtari fatura = BelgeTurleri::satirinBelgesi(QStringLiteral("FATURA_HAREKET"));
    BelgeTurleri::ekle({QStringLiteral("TF_Fatura_Satis"), QStringLiteral("Satış Faturası"),
                        {{cari, 1}, {stok, stock::Fatura, stock::TipCikis}}, fatura});
    BelgeTurleri::ekle({QStringLiteral("TF_Fatura_Alis"), QStringLiteral("Alış Faturası"),
                        {{cari, 2}, {stok, stock::Fatura, stock::TipGiris}}, fatura});
}

} // namespace darvo
