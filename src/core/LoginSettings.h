#pragma once
// What a login reads and tidies once the connection is open: the user's and
// the firm's settings, and the housekeeping on received cheques and notes.
// Each step touches only tables the firm database already has, so a firm
// made before a subsystem existed opens all the same.

#include "core/Session.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace darvo {

class Dataset;

// True when the database has a table or view of that name.
bool tableExists(const QSqlDatabase& db, const QString& name);

// The user's part of the session settings, from the row of `user` (compared
// upper-cased, as names are stored); empty and 0 without a row.
void loadUserSettings(const QSqlDatabase& db, const QString& user, OturumAyarlari& into);
// The firm's part, from the current row of an open dataset over FIRMA.
// Returns true when the firm has no name yet: its settings form is due.
bool loadFirmSettings(const Dataset& firma, OturumAyarlari& into);

// The housekeeping after a login belongs to the areas whose tables it
// tidies (the portfolio's endorsed and abandoned items): each registers its
// step once at start-up, and every login runs them in the order registered
// with the firm's endorsed-item day counts. A step must be safe at every
// login of every workstation.
using LoginHousekeeping = std::function<void(const QSqlDatabase& db, int cekGun, int senetGun)>;
void addLoginHousekeeping(LoginHousekeeping step);
void clearLoginHousekeeping();
void runLoginHousekeeping(const QSqlDatabase& db, int cekGun, int senetGun);

// The automatic e-invoice sending of the integrator's settings row: the
// interval in milliseconds when it is switched on, 0 when off or not set up.
int autoSendIntervalMs(const QSqlDatabase& db);
// Sales invoices still waiting to be sent as e-invoices: the invoices' own
// count, which their area provides at start-up (the shell does not read
// their table); 0 when nobody provided it.
struct PendingEInvoiceCount {
    using Function = std::function<int(const QSqlDatabase& db)>;
};
int pendingEInvoices(const QSqlDatabase& db);
// The warning shown at login when some are waiting.
QString pendingEInvoicesText(int count);

} // namespace darvo
