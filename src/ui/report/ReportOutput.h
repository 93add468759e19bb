#pragma once
// The outputs a print-out can go to, shared by the output chooser and the
// preview window.

#include "report/Report.h"

#include <QString>

class QWidget;

namespace darvo::report {

// The chooser's panels, by their digit.
enum YazdirmaSecimi {
    Hicbiri = 0,
    Ekrana = 1,
    Yaziciya = 2,
    Resim = 3,   // page images
    Excel = 4,
    Word = 5,    // OpenDocument text
    Pdf = 6,
    Csv = 7,
};

// The save dialog's filter of a file output ("Excel Dosyası (*.xlsx)").
QString outputFilter(YazdirmaSecimi output);

// Writes a file output. Throws std::runtime_error with the user's message.
void writeOutput(const RenderedDocument& doc, YazdirmaSecimi output, const QString& path);
// Writes a file output of a print-out not laid out yet: the PDF is laid out
// and painted a page at a time (no page kept once painted), the others from
// the whole layout. `pageCount` is the print-out's page count when the
// caller knows it (0: counted first). Throws as above, and what layout()
// throws.
void writeOutput(const Report& report, YazdirmaSecimi output, const QString& path, const LayoutOptions& options = {},
                 int pageCount = 0);

// Prints on the program's own printer (ui/Printers.h), `copies` times.
// Throws std::runtime_error when there is no printer.
void printOnProgramPrinter(const RenderedDocument& doc, int copies = 1);

// Shows an error of an output as the program shows errors.
void showOutputError(const QString& message, QWidget* parent);

} // namespace darvo::report
