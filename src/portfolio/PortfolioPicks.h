#pragma once
// The picker kinds (core/Pickers.h) of the cheque and note portfolio that
// only the portfolio asks for. The windows are registered by the area
// (portfolio/forms/Register.cpp). The kinds the account slips, below the
// portfolio, pick too (received item entry, instalment planner, the
// portfolio lists, the firm's cheques in bulk) are declared with them
// (accounts/AccountSlipPicks.h).

#include "core/Pickers.h"

#include <QList>
#include <QPair>
#include <QString>

namespace darvo {

// The operation types of the cheque and note slips as a popup
// (TF_Cek_Senet_Hareket_Tipleri, CSHrktTipget): the chosen TIP, or the
// slip's save command after F2. Empty after Esc.
struct ChequeNoteOperationArgs {
    int x = 0;
    int y = 0;
    int tipSiniri = -1;  // only types below it ("tip<6"); -1 all
    // The types offered with the names the slip gives them; empty: the rows
    // of CEKSENET_HAREKET_TIPLERI.
    QList<QPair<int, QString>> turler;
};
struct ChequeNoteOperation {
    bool kaydet = false;  // F2: "kay"
    int tip = 0;
};
struct ChequeNoteOperationType : PickerKind<ChequeNoteOperationArgs, ChequeNoteOperation, "Çek Senet Hareket Tipleri"> {};

} // namespace darvo
