#pragma once
// F9 of a saved paper invoice: the print setup of design kind 1, then the
// chosen design file through invoices/FaturaDokumu. The template designer
// of the print setup previews with this invoice's datasets.

#include <QSqlDatabase>

class QWidget;

namespace darvo {
class UserPort;
}

namespace darvo::invoices {

// True when the invoice went out: the sales invoice form then starts a new
// invoice. A print that stopped (a port without a printer, a cancelled port
// setting, a layout it cannot read) has said why and leaves the invoice on
// screen.
bool faturaYazdir(const QSqlDatabase& db, qint64 indexNo, UserPort& port, QWidget* parent);

} // namespace darvo::invoices
