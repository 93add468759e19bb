#pragma once
// The two ways an action ends early.
//
// SilentAbort ends the calling action (a key press, a click, a post) with no
// further message: a check that refused the action has already told the user.
// The application's event filter swallows it.
//
// DatabaseError carries an engine error that nothing translated; it travels to
// the global error handler, which maps it to a Turkish text.

#include <QSqlError>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace darvo {

class SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "silent abort"; }
};

class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QSqlError& error);
    DatabaseError(const QString& message, const QSqlError& error = QSqlError());

    const QSqlError& sqlError() const { return m_error; }
    // The text shown to the user before translation: the engine's own message.
    QString message() const { return m_message; }
    // Firebird status-vector codes of the error, first entry first.
    QList<qint64> engineCodes() const;

private:
    QSqlError m_error;
    QString m_message;
};

// Splits the driver's native error code ("335544665 335544838") into codes.
QList<qint64> parseEngineCodes(const QString& nativeErrorCode);

} // namespace darvo
