#pragma once
// Rendered print-outs on paper, in PDF, as page images and as a word
// processor document. Pages are painted from the layout's millimetre
// positions, so the preview, the printer and the PDF show the same page.

#include "report/Report.h"
#include "report/ReportExport.h"

#include <QImage>
#include <QString>

class QPainter;
class QPrinter;

namespace darvo::report {

// Paints one page with the painter's origin at the page's top-left corner;
// `pixelsPerMm` is the device's resolution.
void paintPage(QPainter& painter, const RenderedDocument& doc, int page, double pixelsPerMm);

// A page as an image at `dpi`, on white.
QImage pageImage(const RenderedDocument& doc, int page, double dpi);

// These throw std::runtime_error with a message for the user on failure.
void exportPdf(const RenderedDocument& doc, const QString& path);
// The report laid out and written to PDF a page at a time: no page is kept
// after it is painted, so a long list costs the memory of one page. The
// pages are those of layout(report, options); `pageCount` is their number
// when the caller knows it, else a first pass counts them (the pages show
// "page n of m"). Returns the number of pages.
int exportPdf(const Report& report, const QString& path, const LayoutOptions& options = {}, int pageCount = 0);
// One PNG per page: "name.png" for one page, else "name-1.png", "name-2.png" ...
QStringList exportPageImages(const RenderedDocument& doc, const QString& path, double dpi = 150);
// An OpenDocument text with the print-out's rows as a table.
void exportOdt(const RenderedDocument& doc, const QString& path);

// Prints on `printer` (its name, copies and the like already set).
void printDocument(const RenderedDocument& doc, QPrinter& printer);

// ---- A window's grid as a word-processor table ----

// DocumentTable: report/ReportExport.h.
// An OpenDocument text holding the table; throws std::runtime_error with a
// message for the user when the file cannot be written.
void exportTableOdt(const DocumentTable& table, const QString& path);

} // namespace darvo::report
