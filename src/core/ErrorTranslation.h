#pragma once
// Turning the messages of errors nobody handled into the Turkish sentences
// users know.
//
// The firm database refuses bad writes by raising named exceptions from its
// triggers and procedures (CARI_PASIF, STOK_TANIMLI, ...); the engine and its
// client raise English texts. A fixed, ordered table maps what occurs in a
// message to the sentence shown instead. Matching is case-sensitive and looks
// anywhere in the text; the first row whose substring occurs decides, which is
// what makes BANKA_VISA_DEGISMEZ show its own sentence rather than the one of
// VISA_DEGISMEZ, the name it contains. A message no row knows is shown as it is.

#include <QList>
#include <QString>

namespace darvo {

class DatabaseError;

struct ErrorTranslation {
    QString substring; // an exception name or a fragment of an engine text
    QString text;      // what the user reads instead of the whole message
};

// The table in the order it is tested.
const QList<ErrorTranslation>& errorTranslationTable();

// The Turkish text for a message, or the message unchanged.
QString translateErrorMessage(const QString& message);

// The faults any statement can meet whatever table it reads or writes: a
// value that does not fit its column or cannot be converted to its type, a
// connection that is gone. Told from the engine's status codes, and for the
// values our driver refuses before the engine sees them, from the driver's
// text ("Unable to bind parameter 3: the value ... is too large for ...").
enum class DatabaseFault {
    None,
    TextTooLong,      // string truncation: a text longer than its column
    NumberTooLarge,   // numeric overflow: a number beyond its column's range
    NotConvertible,   // a value that is not a number, or not a date
    DateOutOfRange,   // a date the engine cannot hold
    ConnectionLost,   // the server process died or the network dropped
};

struct DatabaseFaultInfo {
    DatabaseFault kind = DatabaseFault::None;
    QString value;    // the value refused, when the error says which
    QString field;    // the column, when the error says which
    int maxLength = 0;    // a text too long: what the column takes
    bool date = false;    // not convertible: a date was expected
};

DatabaseFaultInfo classifyDatabaseFault(const QList<qint64>& codes, const QString& message);
DatabaseFaultInfo classifyDatabaseFault(const DatabaseError& error);

// The Turkish warning for a fault; empty for None.
QString databaseFaultText(const DatabaseFaultInfo& fault);

// The firm database's own sentence in an error raised by one of its named
// exceptions ("exception 7", "-CARI_PASIF", "-Bu Cari Pasif ...", "-At
// trigger ..."): the text the exception carries, without the engine's lines
// around it. Empty when the error is no named exception of the database.
QString databaseExceptionText(const DatabaseError& error);

// What the global handler shows for an error of the database: a row of the
// table above, else the sentence of a named exception of the database alone
// (databaseExceptionText), else the fault's text, else (an engine error
// nothing here knows) a Turkish lead sentence with the engine's own text
// below it for the administrator. An error the program raised with a text of
// its own (no engine or driver error behind it) keeps its text.
QString translateDatabaseError(const DatabaseError& error);

} // namespace darvo
