#pragma once
// The operation-type popup of the cheque and note slips: a narrow borderless
// list of CEKSENET_HAREKET_TIPLERI's names at a screen position. Enter takes
// the current type, F2 the slip's save command ("kay"), Esc nothing.

#include "core/Pickers.h"
#include "portfolio/PortfolioPicks.h"
#include "ui/LineKindPopup.h"

#include <QSqlDatabase>

#include <optional>

namespace darvo {

class TF_Cek_Senet_Hareket_Tipleri : public LineKindPopup {
    Q_OBJECT
public:
    TF_Cek_Senet_Hareket_Tipleri(const QSqlDatabase& db, const ChequeNoteOperationType::Args& args,
                                 QWidget* parent = nullptr);

    // The type taken, or the save command; empty after Esc.
    std::optional<ChequeNoteOperationType::Result> secim() const;
};

} // namespace darvo
