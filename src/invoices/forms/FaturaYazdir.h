#pragma once
// F9 of a saved paper invoice: the print setup of design kind 1, then the
// chosen design file through invoices/FaturaDokumu. The template designer
// of the print setup previews with this invoice's datasets.

#include "ui/report/BelgeYazdir.h"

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

// The print setup of a document printed through its design kind `tur`, in
// the user's print font (USERS.DOKUMFONT): the invoice's, and the dispatch
// note's and the order's, which print as the invoice does.
report::BelgeYazdirma kullaniciYazdirmasi(const QSqlDatabase& db, int tur, const QString& baslik,
                                          const QString& belgeAdi, report::PreviewData onizleme);

} // namespace darvo::invoices
