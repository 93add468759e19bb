#pragma once

#include "db/Decimal.h"
#include <QString>

namespace darvo {

// Amounts in Turkish words, as printed on invoices, notes and receipts.
// The words of a number are written without blanks ("binikiyüzotuzdört"),
// one thousand is "bin", and a number is read group by group of three digits.

// One group of three digits, 0 to 999 (0 gives the empty text): 234 ->
// "ikiyüzotuzdört", 100 -> "yüz". Throws std::out_of_range outside 0..999.
QString HundredsInWords(int group);

// A whole number, rounded half away from zero first: 1001 -> "binbir",
// 11000 -> "onbirbin". 0, anything that rounds to 0 and negative numbers give
// the empty text. Up to 15 digits (999 trilyon ...); a larger number throws
// std::overflow_error rather than being read without its leading digits.
QString NumberInWords(const Decimal& x);

// The amount in words, as every document form stores and prints it:
//   1234.56, "TL", "Krs" -> "Binikiyüzotuzdört TL ellialtı Krs"
//   0.50 -> "Elli Krs"; 2000000 -> "Ikimilyon TL"; 0 -> ""
// The whole part is the amount truncated toward zero; the kuruş are the
// fraction times 100 rounded half to even, so 1.999 reads "Bir TL yüz Krs"
// (callers round to two decimals first). A negative amount gives the empty
// text. A blank currency name is "TL". `mode` 0 leaves the letters as they
// are; 2 maps them with PrinterCharMap base 0, any other non-zero mode with
// base 7. Last, a first letter a..z is capitalised (so "iki" gives "Iki",
// never "İki"). Throws std::overflow_error for a whole part of more than
// 15 digits.
QString AmountInWords(int mode, const QString& currencyName, const QString& subunitName,
                      const Decimal& amount);

// `text` with its first character upper-cased when it is one of a..z; every
// other character, Turkish letters included, stays as it is.
QString CapitalizeFirst(const QString& text);

} // namespace darvo
