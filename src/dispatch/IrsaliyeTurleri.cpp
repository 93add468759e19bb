/*
 * Holds the fixed codes and captions of the two note kinds and works out which way a note's lines
 * move stock.
 */
#include "dispatch/IrsaliyeTurleri.h"

#include "stock/StockTexts.h"

namespace darvo::dispatch {

const TurBilgisi& tur(Tip tip)
{
    static const TurBilgisi alis{Tip::Alis, QStringLiteral("a041"), QStringLiteral("Irsaliye Alış"),
                                 QStringLiteral("  Alış İrsaliyesi"), QStringLiteral("Alış İrsaliyesi")};
    static const TurBilgisi satis{Tip::Satis, QStringLiteral("a042"), QStringLiteral("Irsaliye Satış"),
                                  QStringLiteral("  Satış İrsaliyesi"), QStringLiteral("Satış İrsaliyesi")};
    return tip == Tip::Alis ? alis : satis;
}

int stokHareketTipi(Tip tip, bool iade)
{
    // A return flips the direction: a returned sale gives true != true, so false, and goods come
    // in.
    const bool cikis = (tip == Tip::Satis) != iade;
    return cikis ? stock::TipCikis : stock::TipGiris;
}

} // namespace darvo::dispatch
