/*
 * Writes one picked item into a slip's line dataset and posts it. writeItemLine leaves the line in
 * editing, and postItemLine must follow to store it or drop it.
 */
#include "document/ItemLines.h"

#include "core/ErrorTranslation.h"
#include "db/Errors.h"

#include <QDateTime>
#include <QTime>

namespace darvo {

void writeItemLine(Dataset& lines, int kind, const QVariant& item, const Decimal& amount, const QDate& due,
                   const QString& description)
{
    if (!lines.isEditing())
        lines.append();
    lines.setValue(QStringLiteral("ISLEMTIPI"), kind);
    lines.setValue(QStringLiteral("PORTFOYNO"), item);
    lines.setValue(QStringLiteral("TUTAR"), amount);
    // An invalid date is stored as a null value; a valid one as midnight of that day.
    lines.setValue(QStringLiteral("VADE"), due.isValid() ? QVariant(QDateTime(due, QTime(0, 0))) : QVariant());
    lines.setValue(QStringLiteral("ACIKLAMA"), description.left(50));
}

bool postItemLine(Dataset& lines, const std::function<void(const QString&)>& warn)
{
    try {
        lines.post();
        return true;
    } catch (const DatabaseError& err) {
        // Cancel only while still editing, so the refused values don't stay in the line for the
        // next writeItemLine to reuse.
        if (lines.isEditing())
            lines.cancel();
        if (warn)
            warn(translateDatabaseError(err));
    } catch (const SilentAbort&) {
        if (lines.isEditing())
            lines.cancel();
    }
    return false;
}

} // namespace darvo
