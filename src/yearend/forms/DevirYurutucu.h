#pragma once
// How the year-end windows run a carry: the progress window (step, rows done
// of the total, "İptal") while it works, then the failure told with its step,
// row and reason, or the report window with the checks and the notes.

#include "yearend/DevirAdimi.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace darvo::yearend {

// Runs `is` under the progress window. Returns its report when it returned;
// nothing when it threw (a DevirHatasi, "İptal" included, or a database
// error), after telling the user why. The report is not shown here.
std::optional<DevirRaporu> pencereliCalistir(QWidget* parent, const QString& baslik,
                                             const std::function<DevirRaporu(DevirIlerlemesi&)>& is);

// The report window: failing checks first, then the passed ones, then the
// notes of amounts an option changed; modal.
void raporuGoster(QWidget* parent, const QString& baslik, const DevirRaporu& rapor);

} // namespace darvo::yearend
