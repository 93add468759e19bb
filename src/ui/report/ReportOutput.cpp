/*
 * Sends a print-out to a file or to a printer. One table ties each file output to its dialog
 * filter and its writer, so the filter offered and the format written cannot drift apart. Outputs
 * that are not in the table, such as screen and printer, give an empty filter and write nothing.
 */
#include "ui/report/ReportOutput.h"

#include "report/ReportExport.h"
#include "ui/MessageBoxes.h"
#include "ui/Printers.h"
#include "ui/report/ReportPainter.h"

#include <QPrinter>

#include <stdexcept>

namespace darvo::report {

namespace {

// A file output: its save dialog's filter and its writer.
struct FileOutput {
    YazdirmaSecimi output;
    const char* filter;
    void (*write)(const RenderedDocument& doc, const QString& path);
};

// The lambda drops the resolution parameter and the returned file list of exportPageImages(),
// which would not fit the pointer type.
const FileOutput kFileOutputs[] = {
    {Resim, "Resim Dosyası (*.png)",
     [](const RenderedDocument& doc, const QString& path) { exportPageImages(doc, path); }},
    {Excel, "Excel Dosyası (*.xlsx)", exportXlsx},
    {Word, "Word Dosyası (*.odt)", exportOdt},
    {Pdf, "PDF Dosyası (*.pdf)", exportPdf},
    {Csv, "Comma Seperated (*.csv)", exportCsv},
};

const FileOutput* fileOutput(YazdirmaSecimi output)
{
    for (const FileOutput& f : kFileOutputs)
        if (f.output == output)
            return &f;
    return nullptr;
}

} // namespace

QString outputFilter(YazdirmaSecimi output)
{
    const FileOutput* f = fileOutput(output);
    return f ? QString::fromUtf8(f->filter) : QString();
}

void writeOutput(const RenderedDocument& doc, YazdirmaSecimi output, const QString& path)
{
    if (const FileOutput* f = fileOutput(output))
        f->write(doc, path);
}

void writeOutput(const Report& report, YazdirmaSecimi output, const QString& path, const LayoutOptions& options,
                 int pageCount)
{
    // PDF goes around the table because it can be written without holding the whole layout. For
    // the others the table is asked first, so an output that is no file costs no layout.
    if (output == Pdf)
        exportPdf(report, path, options, pageCount);
    else if (fileOutput(output))
        writeOutput(layout(report, options), output, path);
}

void printOnProgramPrinter(const RenderedDocument& doc, int copies)
{
    const QString name = DefaultPrinterName();
    if (name.isEmpty())
        throw std::runtime_error("Bu bilgisayarda tanımlı yazıcı yok.");
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(name);
    // Zero or a negative number still prints one copy.
    printer.setCopyCount(std::max(1, copies));
    printDocument(doc, printer);
}

void showOutputError(const QString& message, QWidget* parent)
{
    UyariEkrani(1, QStringLiteral("Hata"), message, QStringLiteral("Tamam"), QString(), false, parent);
}

} // namespace darvo::report
