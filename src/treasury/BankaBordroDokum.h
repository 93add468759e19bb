#pragma once
// TF_Banka_Bordro_Dokum, the banded print-out of bank entry and exit slips
// on A4: the firm's header on every page; per slip its title by kind, the
// bank's code, name, branch and account number, number, date, special code
// and note, one row per line (kind, due date, portfolio number,
// description, amount, currency) and the slip's own total; after several
// slips the sum of all of them.
//
// F9 on a slip prints the slip by its key; a criteria print hands its
// condition on BANKA_BORDRO (alias B).

#include "db/SqlKosulu.h"
#include "report/Report.h"

#include <QSqlDatabase>

namespace darvo::treasury {

// The print-out of the slips the condition selects, in key order.
report::Report bankaBordroDokumu(const QSqlDatabase& db, const SqlKosulu& kosul);
// The print-out of the slip with this key.
report::Report bankaBordroDokumu(const QSqlDatabase& db, qint64 fisKey);

} // namespace darvo::treasury
