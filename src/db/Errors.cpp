/*
 * Builds the exception that carries an engine error, choosing its message from the QSqlError, and
 * splits the native code string into numbers.
 */
#include "db/Errors.h"

namespace darvo {

static QString textOf(const QSqlError& e)
{
    // The engine's text wins; the driver's serves only when that is blank.
    QString t = e.databaseText().trimmed();
    if (t.isEmpty())
        t = e.driverText().trimmed();
    return t;
}

DatabaseError::DatabaseError(const QSqlError& error)
    : DatabaseError(textOf(error), error)
{
}

DatabaseError::DatabaseError(const QString& message, const QSqlError& error)
    : std::runtime_error(message.toStdString()), m_error(error), m_message(message)
{
}

QList<qint64> DatabaseError::engineCodes() const
{
    return parseEngineCodes(m_error.nativeErrorCode());
}

QList<qint64> parseEngineCodes(const QString& nativeErrorCode)
{
    QList<qint64> codes;
    const auto parts = nativeErrorCode.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const auto& p : parts) {
        bool ok = false;
        const qint64 c = p.toLongLong(&ok);
        // Parts that are not numbers are dropped, so a blank string gives an empty list.
        if (ok)
            codes.append(c);
    }
    return codes;
}

} // namespace darvo
