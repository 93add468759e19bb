#pragma once
// Sending a text print where the user's choice says: raw to a port, queue or
// file (print type "Ms Dos"), or through a system printer in a fixed-pitch
// font (print type "Windows").

#include "report/TextPrint.h"

#include <QString>

class QPrinter;

namespace darvo::textprint {

// Raw bytes to the chosen printer or port, resolved against the
// workstation's settings and the machine's print queues. A port nobody
// mapped yet offers the port setting first and prints when the user gave it
// a destination there. Throws TextPrintError with the message for the user.
void sendRaw(const TextDocument& doc, const QString& printer, int copies = 1);

// The lines on a system printer in a fixed-pitch font of `pointSize`
// points (bold when asked, as invoices print), a new page when the page is
// full. Throws std::runtime_error when the printer cannot be opened.
void printLines(const TextDocument& doc, QPrinter& printer, int pointSize, bool bold = false);

} // namespace darvo::textprint
