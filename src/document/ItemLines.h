#pragma once
// The lines a slip of portfolio items (itemSlipSpec in document/Document.h)
// takes from a picker's marked rows: each line written from its item and
// posted alone, so the lines before a refused one stay stored.

#include "db/Dataset.h"
#include "db/Decimal.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>

namespace darvo {

// The line being entered (a new one when none is): its kind, the item, its
// amount, its due date and its description cut to the column.
void writeItemLine(Dataset& lines, int kind, const QVariant& item, const Decimal& amount, const QDate& due,
                   const QString& description);

// Posts the line; false when it was refused and cancelled. The database's
// refusal (the item moved by another workstation since it was listed) is
// told through `warn` in the user's words; a handler's quiet refusal is not.
bool postItemLine(Dataset& lines, const std::function<void(const QString&)>& warn);

} // namespace darvo
