#include "ui/Printers.h"

#include "core/Settings.h"

#include <QPrinterInfo>

namespace darvo {

void DefaultPrinterName(const QString& printer, Settings& settings)
{
    settings.regWriteString(QString::fromLatin1(Settings::ProgramKey),
                            QString::fromLatin1(DefaultPrinterValue), printer.trimmed());
}

void DefaultPrinterName(const QString& printer)
{
    Settings settings;
    DefaultPrinterName(printer, settings);
}

QString DefaultPrinterName(const Settings& settings)
{
    const QString remembered = settings.regReadString(QString::fromLatin1(Settings::ProgramKey),
                                                      QString::fromLatin1(DefaultPrinterValue));
    // A printer removed since it was chosen would make every print fail;
    // the system's default is the better guess then.
    if (!remembered.isEmpty() && !QPrinterInfo::printerInfo(remembered).isNull())
        return remembered;
    return QPrinterInfo::defaultPrinterName();
}

QString DefaultPrinterName()
{
    return DefaultPrinterName(Settings());
}

} // namespace darvo
