#pragma once

#include <QString>

namespace darvo {

// The EAN check digit of the stock card's generated barcodes, as one digit
// text. Up to 7 digits are an EAN-8 body (weights 3,1,3,... from the left
// after padding to 7 with leading zeros), 8 to 12 digits an EAN-13 body
// (1,3,1,... after padding to 12). More than 12 characters give "0".
// Throws std::invalid_argument for a character that is not 0-9.
QString EanCheckDigit(const QString& digits);

} // namespace darvo
