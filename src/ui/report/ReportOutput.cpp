#include "ui/report/ReportOutput.h"

#include "report/ReportExport.h"
#include "ui/MessageBoxes.h"
#include "ui/Printers.h"
#include "ui/report/ReportPainter.h"

#include <QPrinter>

#include <stdexcept>

namespace darvo::report {

QString outputFilter(YazdirmaSecimi output)
{
    switch (output) {
    case Resim:
        return QStringLiteral("Resim Dosyası (*.png)");
    case Excel:
        return QStringLiteral("Excel Dosyası (*.xlsx)");
    case Word:
        return QStringLiteral("Word Dosyası (*.odt)");
    case Pdf:
        return QStringLiteral("PDF Dosyası (*.pdf)");
    case Csv:
        return QStringLiteral("Comma Seperated (*.csv)");
    default:
        return QString();
    }
}

void writeOutput(const RenderedDocument& doc, YazdirmaSecimi output, const QString& path)
{
    switch (output) {
    case Resim:
        exportPageImages(doc, path);
        return;
    case Excel:
        exportXlsx(doc, path);
        return;
    case Word:
        exportOdt(doc, path);
        return;
    case Pdf:
        exportPdf(doc, path);
        return;
    case Csv:
        exportCsv(doc, path);
        return;
    default:
        return;
    }
}

void printOnProgramPrinter(const RenderedDocument& doc, int copies)
{
    const QString name = DefaultPrinterName();
    if (name.isEmpty())
        throw std::runtime_error("Bu bilgisayarda tanımlı yazıcı yok.");
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(name);
    printer.setCopyCount(std::max(1, copies));
    printDocument(doc, printer);
}

void showOutputError(const QString& message, QWidget* parent)
{
    UyariEkrani(1, QStringLiteral("Hata"), message, QStringLiteral("Tamam"), QString(), false, parent);
}

} // namespace darvo::report
