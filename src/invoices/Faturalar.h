#pragma once
// The invoices area: sales and purchase invoices, their lines, packages,
// notes and withholding definitions. The rules live here, without widgets;
// the windows live in invoices/forms.

#include "db/Decimal.h"

#include <QString>

namespace darvo {
struct DocumentSpec;
} // namespace darvo

namespace darvo::invoices {

// FATURA.TIP of the two invoice kinds.
enum class FaturaTipi { Alis = 1, Satis = 2 };

// The names a document priced line by line (an invoice, a dispatch note, an
// order) is stored under: its header and line tables, its TIP, its series
// and number fields and the number they make.
struct FiyatliBelgeAlanlari {
    QString baslik;
    QString satirlar;
    int tip = 0;
    QString seri;
    QString numara;
    QString gorunenNumara;
};

// What such a document shares: the header under its TIP, totalled in
// GENELTOPLAM; F2 keeps a line with a price and drops one without, a saved
// line at price 0 stays (free goods), each line naming its stock.
DocumentSpec fiyatliBelgeTanimi(const FiyatliBelgeAlanlari& alanlar);

// How an invoice of kind `tip` is stored: FATURA under its TIP, its stock
// lines (FATURA_HAREKET, a line kept with a price and a stock code) and its
// service lines (FATURA_MASRAF), numbered in FATNOSOL/FATNOSAG as FATNO,
// totalled in GENELTOPLAM; saved after the back-date lock with a customer
// and then a number; changed and deleted under the rights while its total
// (and a line while its amount) is above zero.
DocumentSpec faturaTanimi(FaturaTipi tip);
// Said when an invoice is saved without its series or number.
QString faturaNoBosMesaji(); // "Fatura Nosu Boş Geçilemez"

// The unit price a line takes from a stock's price `fiyat` at VAT rate
// `kdvOran` (percent): a price with VAT on an invoice without it loses the
// VAT (118 at 18 % gives 100), one without VAT on an invoice with it gains
// it (100 gives 118); otherwise it stays. Kept to the line price's six
// decimals.
Decimal kdvyeGoreFiyat(const Decimal& fiyat, int kdvOran, bool stokKdvDahil, bool faturaKdvDahil);

} // namespace darvo::invoices
