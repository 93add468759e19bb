/*
 * Delivers a text document in two separate ways: as raw bytes to a resolved destination, or drawn
 * line by line on a system printer. The raw way may open the port setting once and then resolve
 * again; the drawn way places lines by font metrics and breaks pages itself.
 */
#include "ui/report/TextPrinting.h"

#include "core/Settings.h"
#include "ui/MessageBoxes.h"
#include "ui/report/TextPortDialog.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <stdexcept>

namespace darvo::textprint {

void sendRaw(const TextDocument& doc, const QString& printer, int copies)
{
    for (bool offered = false;; offered = true) {
        // Read inside the loop, so the second pass sees the mapping just stored by the port
        // setting.
        const TextPrintSettings settings = TextPrintSettings::read(Settings());
        TextDestination to;
        try {
            to = resolveDestination(printer, settings, QPrinterInfo::availablePrinterNames());
        } catch (const UnmappedPortError& e) {
            // The place to map it, once; a port still unmapped after it is
            // told as it is.
            if (!offered
                && evetHayir(QStringLiteral("%1: için bir yazıcı tanımlanmamış. Port Ayarlarında şimdi tanımlamak "
                                            "ister misiniz?")
                                 .arg(e.port()))
                && report::editPortSetting(e.port()))
                continue;
            throw;
        }
        send(doc.bytes(), to, settings, copies);
        return;
    }
}

void printLines(const TextDocument& doc, QPrinter& printer, int pointSize, bool bold)
{
    QPainter p;
    if (!p.begin(&printer))
        throw std::runtime_error(
            QStringLiteral("Yazıcıya gönderilemedi: %1").arg(printer.printerName()).toStdString());
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(std::max(1, pointSize));
    font.setBold(bold);
    p.setFont(font);
    // Measured for the printer, so heights are in the same pixels as the page.
    const QFontMetricsF fm(font, &printer);
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const double lineHeight = fm.lineSpacing();
    double y = fm.ascent();
    for (const QString& line : doc.lines()) {
        // Tested before drawing, so no blank page follows the last line. With ascent 8, descent 2,
        // spacing 10 and height 100, the tenth line at 98 still fits; the next, at 108, starts a
        // new page.
        if (y + fm.descent() > page.height()) {
            printer.newPage();
            y = fm.ascent();
        }
        p.drawText(QPointF(0, y), line);
        y += lineHeight;
    }
    p.end();
}

} // namespace darvo::textprint
