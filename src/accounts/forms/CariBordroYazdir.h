#pragma once
// Printing a collection or payment slip other than as text: the banded
// print-out TF_Cari_bordro_dokum in the preview (sablonTuru 0), or the
// user's template of kind 23, 8 or 22 chosen in the design-file dialog.
// Registered for the picker kind AccountSlipPrint, so the slips ask for it
// by kind.

#include "core/Pickers.h"
#include "accounts/AccountSlipPicks.h"

#include <QSqlDatabase>

class QWidget;

namespace darvo::accounts {

// True when something was shown. A missing design file is told; a design
// file that is not a template prints nothing.
bool cariBordroYazdir(const QSqlDatabase& db, const AccountSlipPrint::Args& args, QWidget* parent);

} // namespace darvo::accounts
