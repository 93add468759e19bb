/*
 * Turns the numeric type and document codes of stock movements into the Turkish words shown to
 * users, giving an empty string for unknown codes.
 */
#include "stock/StockTexts.h"

#include <iterator>

namespace darvo::stock {

QString tipiText(int tipi)
{
    switch (tipi) {
    case TipDevir: return QStringLiteral("Devir");
    case TipGiris: return QStringLiteral("Giriş");
    case TipCikis: return QStringLiteral("Çıkış");
    default: return {};
    }
}

QString islemTuruText(int islemTuru)
{
    // "Irasliye" is the spelling the users know from the lists.
    static const char* const texts[] = {
        "Irasliye", "Fatura", "Stok Fişi", "Devir", "Adisyon", "Üretim",
        "Sipariş Teslim Fişi", "Zai", "Sarf", "Sair", "Depo Aktarım Fişi",
    };
    // The index is the code, so the order must follow IslemTuru; 11 reads empty.
    if (islemTuru < 0 || islemTuru >= int(std::size(texts)))
        return {};
    return QString::fromUtf8(texts[islemTuru]);
}

} // namespace darvo::stock
