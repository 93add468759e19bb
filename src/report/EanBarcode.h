#pragma once
// EAN-8 and EAN-13 bar codes: a code's digits as the run of dark and light
// modules a printer draws. The code is taken whole, check digit included,
// and refused when a character is not a digit, the length is not the
// kind's or the check digit does not match; a label with a wrong code on it
// would scan as another item or not at all.

#include <QString>

namespace darvo::report {

enum class EanKind { Ean8, Ean13 };

struct EanSymbol {
    // One character a module, '1' dark and '0' light, from the start guard
    // to the end guard (quiet zones not included): 67 for EAN-8, 95 for EAN-13.
    QString modules;
    QString digits; // the code as printed under the bars
    QString error;  // why the code was refused; empty otherwise
    bool ok() const { return error.isEmpty(); }
    bool isEmpty() const { return modules.isEmpty(); }
};

// The number of digits of the kind (8 or 13).
int eanLength(EanKind kind);
// The light modules a reader needs before and after the bars. EAN-13 prints
// its first digit inside the left one.
int eanLeftQuietZone(EanKind kind);
int eanRightQuietZone(EanKind kind);

// The code's modules. Spaces around the code (a CHAR column) are ignored; an
// empty code gives an empty symbol and no error.
EanSymbol encodeEan(const QString& code, EanKind kind);

// True for the modules of the start, middle and end guards, which are drawn
// longer than the digits' bars.
bool isEanGuard(EanKind kind, int module);

} // namespace darvo::report
