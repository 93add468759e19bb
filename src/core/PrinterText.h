#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

namespace darvo {

// Fixed-width text for dot-matrix slips. A column is `n` characters wide
// (0 to 255 on every layout; a negative width counts as 0). A text longer
// than its column keeps its first characters: the slips are laid out that
// way, and an amount that does not fit shows its leading digits.

QString PadLeftSpaces(const QString& text, int n);  // "  42"
QString PadLeftZeros(const QString& text, int n);   // "0042"
QString PadRightSpaces(const QString& text, int n); // "42  "

// `text` without any occurrence of `c`, wherever it stands: drops thousands
// separators or quotes before a conversion ("1,234.50" -> "1234.50").
QString StripTrailingChar(const QString& text, QChar c);

// ---------------------------------------------------------------------------
// Printer bytes in code page 857 (DOS Turkish), the code page the slip
// printers are set to.
//
// Turkish letters take these byte values:
//   Ç 128  ü 129  ç 135  ı 141  ö 148  Ö 153  Ü 154  ş 159  Ğ 166  ğ 167
//   İ  73 ("I")   Ş  83 ("S")
// Capital İ and Ş are printed as plain I and S, not as their code page 857
// values (152, 158): the slips have always been printed that way and the
// printers in the field are set up for it. ASCII passes through unchanged
// (the ESC sequences of a line among it). Any other character that code page
// 857 holds (é, â, î, û, £ ...) takes its code page 857 value, so that the
// printer shows the character that was typed; a character code page 857 does
// not hold becomes "?".
QByteArray ToDosTurkish(const QString& text);
// ToDosTurkish(text) when `flag` is set. Otherwise the text is left as it
// is, in the program's own text encoding (UTF-8): that branch feeds outputs
// that draw text themselves (a Windows-style printer) rather than a port.
QByteArray ToDosTurkishIf(const QString& text, bool flag);

// The Turkish letters in a printer's own downloadable character codes:
// ğĞ -> base, üÜ -> base+1, şŞ -> base+2, iİ -> base+3, ıI -> base+4,
// öÖ -> base+5, çÇ -> base+6. Every other character is lower-cased when
// `base` is 0 (the printer's small letters, codes 0 to 6) and upper-cased
// otherwise (base 7: its capitals, codes 7 to 13).
QString PrinterCharMap(const QString& text, int base);

} // namespace darvo
