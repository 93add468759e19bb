#pragma once
// Recognising the handful of engine errors a user can cause by ordinary data
// entry, so the dataset component can answer them with a Turkish warning
// instead of an engine message.

#include <QList>
#include <QString>
#include <functional>

namespace darvo {

class DatabaseError;

enum class EngineErrorKind {
    None,             // not one of ours: the error takes its normal way
    DuplicateKey,     // primary or unique key already taken
    MasterMissing,    // foreign key: the row it points to does not exist
    DetailsExist,     // foreign key: rows still point to this one
    Locked,           // another transaction holds the row
    ChangedOrDeleted, // another user changed or deleted the row since it was read
    NoPermission,     // the engine refused access
};

// Decides from the Firebird status-vector codes, first entry first: only the
// first entry names the error; the following ones only refine it (which side
// of a foreign key, a lock time-out behind a deadlock report). A user
// exception raised by a trigger is never one of ours, whatever follows it.
EngineErrorKind classifyEngineError(const QList<qint64>& codes);
EngineErrorKind classifyEngineError(const DatabaseError& error);

// A write that met another transaction's write of the same row: the row is
// held, the wait ended in a deadlock, or the holder committed while we
// waited (update conflict). Such a write may succeed when tried again once
// the other side is done; the user is told only when it never does.
bool isWriteConflict(const QList<qint64>& codes);
bool isWriteConflict(const DatabaseError& error);

// A sum or product past the engine's exact NUMERIC range: an arithmetic
// exception that is no text truncation. An exact aggregate that meets it is
// worked out again another way (by parts, or row by row in the program).
bool isNumericOverflow(const DatabaseError& error);

// The warning shown for a kind; empty for None. `cachedUpdate` selects the
// wording of the lock warning used when cached updates are applied.
QString engineErrorText(EngineErrorKind kind, bool cachedUpdate = false);

// Where translated warnings are shown. The main window installs a message
// box; without one the text goes to the log. Tests install a recorder.
using WarningSink = std::function<void(const QString& text)>;
void setWarningSink(WarningSink sink);
void showWarning(const QString& text);

namespace fbcode {
// Firebird status codes the program looks at.
constexpr qint64 NoDup = 335544349;
constexpr qint64 UniqueKeyViolation = 335544665;
constexpr qint64 ForeignKey = 335544466;
constexpr qint64 ForeignKeyTargetMissing = 335544838;
constexpr qint64 ForeignKeyReferencesPresent = 335544839;
constexpr qint64 LockConflict = 335544345;
constexpr qint64 LockTimeout = 335544510;
constexpr qint64 Deadlock = 335544336;
constexpr qint64 UpdateConflict = 335544451;
constexpr qint64 NoPrivilege = 335544352;
constexpr qint64 UserException = 335544517;
} // namespace fbcode

namespace fbcode {
// Errors any statement can meet whatever the user typed, named for the
// global handler's Turkish texts (core/ErrorTranslation.h).
constexpr qint64 ArithmeticException = 335544321; // overflow or truncation, refined by what follows
constexpr qint64 StringTruncation = 335544914;
constexpr qint64 TruncationLimits = 335545033;    // "expected length n, actual m"
constexpr qint64 NumericOutOfRange = 335544916;
constexpr qint64 IntegerOverflow = 335544779;
constexpr qint64 FloatOverflow = 335544775;
constexpr qint64 ConversionError = 335544334;
constexpr qint64 DateRangeExceeded = 335544810;
constexpr qint64 InvalidDateValue = 335545012;
constexpr qint64 MalformedString = 335544849;
constexpr qint64 TransliterationFailed = 335544565;
// The connection to the server is gone (a server process died, the network
// dropped, an administrator ended the attachment).
constexpr qint64 BadDatabaseHandle = 335544324;
constexpr qint64 DatabaseShutdown = 335544528;
constexpr qint64 ConnectionLost = 335544648;
constexpr qint64 NetworkError = 335544721;
constexpr qint64 NetReadError = 335544726;
constexpr qint64 NetWriteError = 335544727;
constexpr qint64 LostDatabaseConnection = 335544741;
constexpr qint64 AttachmentShutdown = 335544856;
} // namespace fbcode

} // namespace darvo
