#pragma once
// F9 of a saved dispatch note: the print setup of design kind 2 titled
// "İrsaliye No " + series + "-" + number, then the chosen design file
// through dispatch/IrsaliyeDokum. The template designer of the print setup
// previews this note's datasets.

#include <QSqlDatabase>

class QWidget;

namespace darvo {
class UserPort;
}

namespace darvo::dispatch {

// True when the note went out (see report::belgeYazdir).
bool irsaliyeYazdir(const QSqlDatabase& db, qint64 indexNo, UserPort& port, QWidget* parent);

} // namespace darvo::dispatch
