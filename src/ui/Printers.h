#pragma once
// Which printer the program prints on when it prints to "the default
// printer".
//
// The program remembers its own choice in the workstation's settings rather
// than making it the system's default printer: other programs of the user
// keep printing where they did.

#include <QString>

namespace darvo {

class Settings;

// The registry value of the program's key that holds the remembered printer.
inline constexpr const char* DefaultPrinterValue = "DefaultPrinter";

// Remembers `printer` as the program's default printer; an empty name goes
// back to the system's default. Throws std::runtime_error when the setting
// cannot be written.
void DefaultPrinterName(const QString& printer, Settings& settings);
void DefaultPrinterName(const QString& printer);

// The printer to print on: the remembered one while it is still installed,
// else the system's default printer (empty when there is none).
QString DefaultPrinterName(const Settings& settings);
QString DefaultPrinterName();

} // namespace darvo
