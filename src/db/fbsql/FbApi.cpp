/*
 * Converts scaled decimals to and from text, turns the engine's status vectors into errors, and
 * calls the Firebird client library for plans, cancelling, database creation and server services.
 * Errors carry the engine's codes as text, which is how a cancelled statement is recognised later.
 * A service job is built as a block of bytes, started on a manager attached for that one job, and
 * read to the end of its output, because its error may come long after the start. Jobs that report
 * through a callback throw such an error with a context text; validation returns it as a finding
 * instead.
 */
#include "db/fbsql/FbApi.h"

#include "db/Errors.h"
#include "db/fbsql/FbDriver.h"

#include <QSqlQuery>
#include <QSqlResult>
#include <QStringList>

#include <charconv>
#include <cstring>

namespace darvo::fbsql {

namespace {

// Doubles the quotes inside, since the text becomes part of the statement and is not bound as a
// parameter: O'Neil turns into 'O''Neil'.
QByteArray quotedLiteral(const QString& text)
{
    QByteArray utf8 = text.toUtf8();
    utf8.replace('\'', "''");
    return '\'' + utf8 + '\'';
}

// Gathers the digits into one whole number and brings it to `scale` places, without floating
// point. "12.345" at scale 2 collects 1234, notes the 5 and ends as 1235. The sign is applied
// last, so halves round away from zero: "-0.005" at scale 2 gives -1. `*mantissa` is written on Ok
// alone.
template <typename Char>
DecimalParse parseDigits(const Char* p, const Char* end, int scale, qint64* mantissa)
{
    // 10^18 is the largest power of ten a signed 64-bit number can hold, hence the upper bound.
    if (scale < 0 || scale > 18)
        return DecimalParse::Invalid;
    auto isBlank = [](Char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (p != end && isBlank(*p))
        ++p;
    while (end != p && isBlank(end[-1]))
        --end;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    // The magnitude; anything past 2^63 (the magnitude of INT64_MIN) is an overflow.
    constexpr quint64 limit = quint64(1) << 63;
    quint64 value = 0;
    bool overflow = false;
    int digits = 0;
    int fraction = 0; // digits taken after the point
    bool roundUp = false;
    bool seenPoint = false;
    bool decided = false; // the rounding digit was seen
    for (; p != end; ++p) {
        const Char c = *p;
        if (c == '.') {
            if (seenPoint)
                return DecimalParse::Invalid;
            seenPoint = true;
            continue;
        }
        if (c < '0' || c > '9')
            return DecimalParse::Invalid;
        ++digits;
        const unsigned d = static_cast<unsigned>(c - '0');
        if (seenPoint) {
            // The first digit beyond the scale settles the rounding. Later ones must still be
            // digits but change nothing, so "0.0049" at scale 2 gives 0.
            if (fraction == scale) {
                if (!decided) {
                    roundUp = d >= 5;
                    decided = true;
                }
                continue;
            }
            ++fraction;
        }
        // After an overflow the loop goes on without adding, so a stray letter further along still
        // makes the text Invalid rather than Overflow.
        if (!overflow) {
            overflow = __builtin_mul_overflow(value, quint64(10), &value) ||
                       __builtin_add_overflow(value, quint64(d), &value) || value > limit;
        }
    }
    // Catches empty text, a lone sign and a lone point, while "5." and ".5" pass.
    if (digits == 0)
        return DecimalParse::Invalid;
    if (overflow)
        return DecimalParse::Overflow;
    // Fills the missing places with zeros: "7.5" at scale 3 goes from 75 to 750 to 7500.
    for (; fraction < scale; ++fraction) {
        if (__builtin_mul_overflow(value, quint64(10), &value) || value > limit)
            return DecimalParse::Overflow;
    }
    // The value is at most 2^63 here, so adding one cannot wrap; the next test catches a step out
    // of range.
    if (roundUp)
        ++value;
    // A magnitude of exactly 2^63 is in range with a minus sign only.
    if (value > limit || (!negative && value == limit))
        return DecimalParse::Overflow;
    // INT64_MIN is written out by name because its magnitude does not exist as a positive qint64
    // that could be negated.
    if (negative)
        *mantissa = value == limit ? std::numeric_limits<qint64>::min()
                                   : -static_cast<qint64>(value);
    else
        *mantissa = static_cast<qint64>(value);
    return DecimalParse::Ok;
}

} // namespace

DecimalParse parseScaled(QStringView text, int scale, qint64* mantissa)
{
    return parseDigits(text.utf16(), text.utf16() + text.size(), scale, mantissa);
}

DecimalParse parseScaled(const char* text, qsizetype length, int scale, qint64* mantissa)
{
    return parseDigits(text, text + length, scale, mantissa);
}

// Places the point by counting digits, so nothing is rounded: at scale 2, -12345 gives "-123.45"
// and 5 gives "0.05". Trailing zeros are kept, so 0 at scale 2 gives "0.00".
QString formatScaled(qint64 mantissa, int scale)
{
    if (scale < 0)
        scale = 0;
    const bool negative = mantissa < 0;
    // The subtraction is done unsigned, where INT64_MIN yields 2^63; negating it as a signed
    // number would overflow.
    const quint64 magnitude = negative ? 0 - static_cast<quint64>(mantissa) : static_cast<quint64>(mantissa);
    char digits[24];
    const auto res = std::to_chars(digits, digits + sizeof digits, magnitude);
    int n = static_cast<int>(res.ptr - digits);
    char out[48];
    int pos = 0;
    if (negative)
        out[pos++] = '-';
    // Here no digit is left for the whole part. 75 at scale 2 has just enough digits for the
    // fraction and needs no filling zeros, only the leading 0.
    if (n <= scale) {
        // 0.000ddd
        out[pos++] = '0';
        if (scale > 0)
            out[pos++] = '.';
        for (int i = n; i < scale; ++i)
            out[pos++] = '0';
        std::memcpy(out + pos, digits, static_cast<size_t>(n));
        pos += n;
    } else {
        const int whole = n - scale;
        std::memcpy(out + pos, digits, static_cast<size_t>(whole));
        pos += whole;
        if (scale > 0) {
            out[pos++] = '.';
            std::memcpy(out + pos, digits + whole, static_cast<size_t>(scale));
            pos += scale;
        }
    }
    return QString::fromLatin1(out, pos);
}

bool hasError(const ISC_STATUS* status)
{
    // A successful call leaves the error tag with a zero code, possibly followed by warnings, so
    // the tag alone proves nothing.
    return status && status[0] == isc_arg_gds && status[1] != 0;
}

QString statusMessage(const ISC_STATUS* status)
{
    if (!hasError(status))
        return QString();
    QStringList lines;
    // fb_interpret moves this pointer on to the next message and returns 0 at the end, so a copy
    // is walked and `status` still points to the start.
    const ISC_STATUS* cursor = status;
    char buffer[1024];
    while (fb_interpret(buffer, sizeof buffer, &cursor) > 0)
        lines.append(QString::fromUtf8(buffer));
    return lines.join(QLatin1Char('\n'));
}

// Collects the error codes with a space between them: a vector holding code A, a string and code B
// gives "A B". isCancelled() splits the text at those spaces.
QString statusCodes(const ISC_STATUS* status)
{
    QString out;
    if (!hasError(status))
        return out;
    const ISC_STATUS* p = status;
    while (*p != isc_arg_end) {
        const ISC_STATUS kind = *p;
        if (kind == isc_arg_gds) {
            if (!out.isEmpty())
                out += QLatin1Char(' ');
            out += QString::number(static_cast<qint64>(p[1]));
            p += 2;
        } else if (kind == isc_arg_cstring) {
            // A step of two would take the string's pointer for the next tag and lose the place in
            // the vector.
            p += 3; // tag, length, pointer
        } else {
            p += 2; // tag and one value (number, string pointer, OS code, warning, SQLSTATE)
        }
    }
    return out;
}

QSqlError makeError(const QString& context, const ISC_STATUS* status, QSqlError::ErrorType type)
{
    // The codes travel as the native error code, which is where isCancelled() looks for them.
    return QSqlError(context, statusMessage(status), type, statusCodes(status));
}

QString statementPlan(const QSqlQuery& prepared)
{
    const QSqlResult* result = prepared.result();
    // The driver is checked before the handle is used, because the cast below holds only for
    // results of FbDriver. A null pointer or a zero handle means there is no prepared statement to
    // ask about.
    const bool ours = dynamic_cast<const FbDriver*>(prepared.driver()) != nullptr;
    auto* stmt = ours && result ? static_cast<isc_stmt_handle*>(result->handle().value<void*>()) : nullptr;
    if (!stmt || !*stmt)
        throw DatabaseError(QSqlError(QStringLiteral("Unable to read the plan: the statement is not prepared on a "
                                                     "DARVOFB connection"),
                                      QString(), QSqlError::StatementError));
    // The legacy call takes a buffer length of 16 bits; a plan longer than
    // that is reported rather than cut.
    QByteArray info(32767, '\0');
    const char item = isc_info_sql_get_plan;
    ISC_STATUS_ARRAY status = {};
    if (isc_dsql_sql_info(status, stmt, 1, &item, static_cast<short>(info.size()), info.data()))
        throw DatabaseError(makeError(QStringLiteral("Unable to read the plan"), status, QSqlError::StatementError));
    // An end mark in first place means that the statement has no plan, which is not an error.
    if (info[0] == isc_info_end)
        return QString();
    if (info[0] != isc_info_sql_get_plan)
        throw DatabaseError(QSqlError(QStringLiteral("Unable to read the plan: the engine's answer does not fit"),
                                      QString(), QSqlError::StatementError));
    // The answer is a tag byte, a length in two bytes with the low one first, and the text from
    // offset 3.
    const int length = isc_vax_integer(info.constData() + 1, 2);
    return QString::fromUtf8(info.constData() + 3, length).trimmed();
}

// Returns the engine's own number for the kind of statement, one of the isc_info_sql_stmt_
// constants. Like statementPlan(), it needs a statement prepared through FbDriver and throws
// without one.
int statementType(const QSqlQuery& prepared)
{
    const QSqlResult* result = prepared.result();
    const bool ours = dynamic_cast<const FbDriver*>(prepared.driver()) != nullptr;
    auto* stmt = ours && result ? static_cast<isc_stmt_handle*>(result->handle().value<void*>()) : nullptr;
    if (!stmt || !*stmt)
        throw DatabaseError(QSqlError(QStringLiteral("Unable to read the statement type: the statement is not "
                                                     "prepared on a DARVOFB connection"),
                                      QString(), QSqlError::StatementError));
    const char item = isc_info_sql_stmt_type;
    char info[16] = {};
    ISC_STATUS_ARRAY status = {};
    if (isc_dsql_sql_info(status, stmt, 1, &item, sizeof info, info))
        throw DatabaseError(makeError(QStringLiteral("Unable to read the statement type"), status,
                                      QSqlError::StatementError));
    if (info[0] != isc_info_sql_stmt_type)
        throw DatabaseError(QSqlError(QStringLiteral("Unable to read the statement type: the engine's answer "
                                                     "does not fit"),
                                      QString(), QSqlError::StatementError));
    const int length = isc_vax_integer(info + 1, 2);
    // The number takes as many bytes as the length before it says.
    return isc_vax_integer(info + 3, static_cast<short>(length));
}

// Asks the engine to break off what is running on the connection. The statement then fails in its
// own call with the code isCancelled() knows; true means that the request was accepted, not that
// the statement has already stopped.
bool cancelOperation(const QSqlDatabase& db)
{
    const auto* driver = dynamic_cast<const FbDriver*>(db.driver());
    isc_db_handle* handle = driver ? driver->databaseHandle() : nullptr;
    if (!handle || !*handle)
        return false;
    ISC_STATUS_ARRAY status = {};
    return fb_cancel_operation(status, handle, fb_cancel_raise) == 0;
}

bool isCancelled(const QSqlError& error)
{
    // Whole codes are compared, so a longer number that happens to contain this one does not
    // match.
    return error.nativeErrorCode().split(QLatin1Char(' ')).contains(QString::number(isc_cancelled));
}

// Leaves no connection behind: the new database is detached again, and the caller connects to it
// in the usual way.
void createDatabase(const QString& connectionString, const QString& user, const QString& password,
                    int pageSize)
{
    QByteArray sql = "CREATE DATABASE " + quotedLiteral(connectionString);
    if (!user.isEmpty())
        sql += " USER " + quotedLiteral(user);
    if (!password.isEmpty())
        sql += " PASSWORD " + quotedLiteral(password);
    sql += " PAGE_SIZE " + QByteArray::number(pageSize) + " DEFAULT CHARACTER SET UTF8";

    ISC_STATUS_ARRAY status = {};
    // Both handles start at zero. The statement makes its own attachment and fills in `db`, so no
    // connection is needed beforehand.
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, sql.constData(), SQL_DIALECT_V6, nullptr)) {
        const QSqlError error = makeError(QStringLiteral("Unable to create database"), status,
                                          QSqlError::ConnectionError);
        // The engine may have attached before it failed. The detach gets a status of its own and
        // cannot disturb the error built above.
        if (db) {
            ISC_STATUS_ARRAY ignored = {};
            isc_detach_database(ignored, &db);
        }
        throw DatabaseError(error);
    }
    // When this throws, the database has already been created.
    if (isc_detach_database(status, &db))
        throw DatabaseError(makeError(QStringLiteral("Unable to detach from the new database"), status,
                                      QSqlError::ConnectionError));
}

namespace {

// A services request or attach block under construction.
class Spb {
public:
    // The first byte is the action in a request and the version in an attach block.
    explicit Spb(char first) { m_data.append(first); }
    void tag(char t) { m_data.append(t); }
    // Attach blocks take one-byte lengths, requests two-byte ones.
    void attachString(char t, const QByteArray& value)
    {
        m_data.append(t);
        // A single byte can state a length of 255 at most, so a longer value is cut to fit it.
        m_data.append(char(std::min<qsizetype>(value.size(), 255)));
        m_data.append(value.left(255));
    }
    void requestString(char t, const QByteArray& value)
    {
        // The two length bytes go low byte first: 300 is sent as 2C 01 in hex.
        const qsizetype n = std::min<qsizetype>(value.size(), 65535);
        m_data.append(t);
        m_data.append(char(n & 0xFF));
        m_data.append(char((n >> 8) & 0xFF));
        m_data.append(value.left(n));
    }
    void requestInt(char t, quint32 value)
    {
        // The number takes four bytes, low byte first: 8192 is sent as 00 20 00 00 in hex.
        m_data.append(t);
        for (int i = 0; i < 4; ++i)
            m_data.append(char((value >> (8 * i)) & 0xFF));
    }
    const QByteArray& data() const { return m_data; }

private:
    QByteArray m_data;
};

// An attached service manager, detached however the caller leaves.
class ServiceManager {
public:
    // Attaches to the named server's service manager, or to the local one when `server` is empty.
    // If this throws, the destructor does not run, and there is no handle to detach.
    ServiceManager(const QString& server, const QString& user, const QString& password)
    {
        const QByteArray name = (server.isEmpty() ? QStringLiteral("service_mgr")
                                                  : server + QStringLiteral(":service_mgr"))
                                    .toUtf8();
        Spb spb(char(isc_spb_version));
        spb.tag(char(isc_spb_current_version));
        spb.attachString(char(isc_spb_user_name), user.toUtf8());
        if (!password.isEmpty())
            spb.attachString(char(isc_spb_password), password.toUtf8());
        // This tag with a zero length tells the engine that the strings are UTF-8, to match the
        // toUtf8() calls used to fill the blocks.
        spb.tag(char(isc_spb_utf8_filename));
        spb.tag(char(0));
        ISC_STATUS_ARRAY status = {};
        if (isc_service_attach(status, 0, name.constData(), &m_handle, static_cast<unsigned short>(spb.data().size()),
                               spb.data().constData()))
            throw DatabaseError(makeError(QStringLiteral("Unable to reach the service manager"), status,
                                          QSqlError::ConnectionError));
    }
    ~ServiceManager()
    {
        // A destructor has nobody to report to, so an error on detaching is dropped.
        ISC_STATUS_ARRAY ignored = {};
        if (m_handle)
            isc_service_detach(ignored, &m_handle);
    }
    ServiceManager(const ServiceManager&) = delete;
    ServiceManager& operator=(const ServiceManager&) = delete;

    // Starts `request`; the engine's refusal is returned as text.
    QString start(const Spb& request)
    {
        // An empty text means that the job was accepted. It then runs in the server, and what goes
        // wrong there appears while the output is read.
        ISC_STATUS_ARRAY status = {};
        if (isc_service_start(status, &m_handle, nullptr, static_cast<unsigned short>(request.data().size()),
                              request.data().constData()))
            return statusMessage(status);
        return {};
    }

    // Reads the service's output to its end. Lines go to `lines`; an error
    // the service ends with is returned as text.
    QString readOutput(QStringList& lines)
    {
        return readOutput([&lines](const QString& line) { lines << line; });
    }

    // The same, each line handed to `take` as soon as the engine gives it.
    QString readOutput(const ServiceLines& take)
    {
        // Each query fetches one line, answered as a tag, two length bytes and the text.
        const char items[] = {char(isc_info_svc_line)};
        QByteArray buffer(16 * 1024, '\0');
        // Bounds the reading, so a service that keeps answering ends in an error text after a
        // million queries.
        for (int guard = 0; guard < 1000000; ++guard) {
            ISC_STATUS_ARRAY status = {};
            if (isc_service_query(status, &m_handle, nullptr, 0, nullptr, sizeof items, items,
                                  static_cast<unsigned short>(buffer.size()), buffer.data()))
                return statusMessage(status);
            const char* p = buffer.constData();
            // Another tag in first place is taken as the end of the output.
            if (*p != char(isc_info_svc_line))
                return {};
            const int length = isc_vax_integer(p + 1, 2);
            if (length <= 0) {
                // No line: the output's end once the service has stopped,
                // else an empty line of it (gstat's between tables).
                bool running = false;
                const QString failure = isRunning(&running);
                // The error text counts as much as the flag: a service that stopped with an error
                // must not pass for one that finished.
                if (!failure.isEmpty() || !running)
                    return failure;
            }
            // Without a callback the lines are dropped, yet reading goes on, so the job is still
            // waited for and its error still seen.
            if (take)
                take(QString::fromUtf8(p + 3, std::max(length, 0)));
        }
        return QStringLiteral("service output does not end");
    }

private:
    // Whether the service still runs; an error it ended with is returned.
    QString isRunning(bool* running)
    {
        // The answer is a tag and a four-byte flag. `*running` is left as it was when the query
        // fails, so the caller has to set it first.
        const char items[] = {char(isc_info_svc_running)};
        char buffer[32] = {};
        ISC_STATUS_ARRAY status = {};
        if (isc_service_query(status, &m_handle, nullptr, 0, nullptr, sizeof items, items, sizeof buffer, buffer))
            return statusMessage(status);
        *running = buffer[0] == char(isc_info_svc_running) && isc_vax_integer(buffer + 1, 4) != 0;
        return {};
    }

    // Zero means not attached, which the destructor tests.
    isc_svc_handle m_handle = 0;
};

} // namespace

// Returns the findings as lines of text, empty when there are none. A refused start or an error
// during reading becomes a finding as well, whereas a failed attach is thrown.
QString validateDatabase(const QString& server, const QString& path, const QString& user, const QString& password)
{
    ServiceManager service(server, user, password);
    Spb request(char(isc_action_svc_repair));
    request.requestString(char(isc_spb_dbname), path.toUtf8());
    request.requestInt(char(isc_spb_options), isc_spb_rpr_validate_db | isc_spb_rpr_full);
    QString failure = service.start(request);
    QStringList lines;
    if (failure.isEmpty())
        failure = service.readOutput(lines);
    // A sound database gives no output at all; anything said is a finding.
    QStringList found = lines;
    if (!failure.isEmpty())
        found << failure;
    // Two blank lines would join into a text that is not empty and pass for a finding.
    found.removeAll(QString());
    return found.join(QLatin1Char('\n'));
}

bool serviceAccepts(const QString& server, const QString& user, const QString& password)
{
    // Attaching is the whole test, and the manager is detached on return. False covers a wrong
    // password and an unreachable server alike.
    try {
        ServiceManager service(server, user, password);
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}

namespace {

// gsec's add or modify of `account` through the services API.
void writeUser(char action, const QString& server, const QString& user, const QString& password,
               const QString& account, const QString& newPassword)
{
    // `user` and `password` log in to the service; `account` and `newPassword` belong to the user
    // being written.
    ServiceManager service(server, user, password);
    Spb request(action);
    request.requestString(char(isc_spb_sec_username), account.toUtf8());
    // Deletion shares this function but sends no password, so the value passed for it is not used.
    if (action != char(isc_action_svc_delete_user))
        request.requestString(char(isc_spb_sec_password), newPassword.toUtf8());
    QString failure = service.start(request);
    // The lines are gathered and dropped; the output is read for the error that may stand at its
    // end.
    QStringList lines;
    if (failure.isEmpty())
        failure = service.readOutput(lines);
    if (!failure.isEmpty())
        throw DatabaseError(failure);
}

} // namespace

void changeUserPassword(const QString& server, const QString& user, const QString& password, const QString& account,
                        const QString& newPassword)
{
    writeUser(char(isc_action_svc_modify_user), server, user, password, account, newPassword);
}

void addUser(const QString& server, const QString& user, const QString& password, const QString& account,
             const QString& newPassword)
{
    writeUser(char(isc_action_svc_add_user), server, user, password, account, newPassword);
}

void deleteUser(const QString& server, const QString& user, const QString& password, const QString& account)
{
    writeUser(char(isc_action_svc_delete_user), server, user, password, account, QString());
}

} // namespace darvo::fbsql

namespace darvo::fbsql {

namespace {

// Runs `request` on a service manager of its own and hands its lines on;
// the refusal or the error it ends with is thrown.
void runReportingService(const ServiceLogin& login, const Spb& request, const ServiceLines& lines,
                         const QString& context)
{
    ServiceManager service(login.server, login.user, login.password);
    // Lines already handed on stay with the caller even when the job fails later, so they are no
    // sign of success.
    QString failure = service.start(request);
    if (failure.isEmpty())
        failure = service.readOutput(lines);
    // No native code is set here, so isCancelled() does not recognise such an error.
    if (!failure.isEmpty())
        throw DatabaseError(QSqlError(context, failure, QSqlError::UnknownError));
}

void requestPath(Spb& request, char tag, const QString& path)
{
    request.requestString(tag, path.toUtf8());
}

} // namespace

// The server process opens both paths, so they are meant as seen from the server's machine, not
// from the caller's.
void backupDatabase(const ServiceLogin& login, const QString& database, const QString& backupFile,
                    const BackupOptions& options, const ServiceLines& lines)
{
    Spb request(char(isc_action_svc_backup));
    requestPath(request, char(isc_spb_dbname), database);
    requestPath(request, char(isc_spb_bkp_file), backupFile);
    // Without this tag the engine sends no progress lines, and `lines` has little to receive.
    if (options.verbose)
        request.tag(char(isc_spb_verbose));
    quint32 flags = 0;
    if (options.ignoreLimbo)
        flags |= isc_spb_bkp_ignore_limbo;
    if (options.nonTransportable)
        flags |= isc_spb_bkp_non_transportable;
    // With no flag set the options entry is left out altogether.
    if (flags)
        request.requestInt(char(isc_spb_options), flags);
    runReportingService(login, request, lines, QStringLiteral("Yedek alınamadı"));
}

// The backup file is the source and the database the target, so the two paths stand the other way
// round from backupDatabase(). Replacing is meant for a database that exists, creating for one
// that does not.
void restoreDatabase(const ServiceLogin& login, const QString& backupFile, const QString& database,
                     const RestoreOptions& options, const ServiceLines& lines)
{
    Spb request(char(isc_action_svc_restore));
    requestPath(request, char(isc_spb_bkp_file), backupFile);
    requestPath(request, char(isc_spb_dbname), database);
    if (options.verbose)
        request.tag(char(isc_spb_verbose));
    // A size of zero or less sends nothing and leaves the choice to the engine; the page buffers
    // below work the same way.
    if (options.pageSize > 0)
        request.requestInt(char(isc_spb_res_page_size), quint32(options.pageSize));
    if (options.pageBuffers > 0)
        request.requestInt(char(isc_spb_res_buffers), quint32(options.pageBuffers));
    quint32 flags = 0;
    if (options.replace)
        flags |= isc_spb_res_replace;
    if (options.createNew)
        flags |= isc_spb_res_create;
    if (options.useAllSpace)
        flags |= isc_spb_res_use_all_space;
    request.requestInt(char(isc_spb_options), flags);
    // A backup file cut short ends the restore early, half made, without
    // an error from the embedded engine (gbak only asks on its console for
    // the next volume): a verbose restore is complete only when gbak says
    // it is going home.
    bool complete = false;
    runReportingService(login, request,
                        [&](const QString& line) {
                            if (line.contains(QLatin1String("finishing, closing, and going home")))
                                complete = true;
                            // The caller's callback may be empty. readOutput() sees only this
                            // wrapper, which is not, so the test has to be repeated here.
                            if (lines)
                                lines(line);
                        },
                        QStringLiteral("Yedekten geri alınamadı"));
    // Without verbose the closing line is not sent at all, so its absence tells nothing and the
    // check is skipped. When this throws, whatever was restored so far is left in place for the
    // caller to deal with.
    if (options.verbose && !complete)
        throw DatabaseError(QStringLiteral("Yedek dosyası eksik ya da bozuk: geri alma sonuna kadar gitmedi."));
}

void serverLog(const ServiceLogin& login, const ServiceLines& lines)
{
    // The log belongs to the server as a whole, so the request names no database.
    const Spb request(char(isc_action_svc_get_fb_log));
    runReportingService(login, request, lines, QStringLiteral("Sunucu günlüğü okunamadı"));
}

void databaseStatistics(const ServiceLogin& login, const QString& database, const StatisticsOptions& options,
                        const ServiceLines& lines)
{
    Spb request(char(isc_action_svc_db_stats));
    requestPath(request, char(isc_spb_dbname), database);
    quint32 flags = 0;
    if (options.dataPages)
        flags |= isc_spb_sts_data_pages;
    if (options.indexPages)
        flags |= isc_spb_sts_idx_pages;
    // Sent even when no flag is set, unlike the options of backupDatabase().
    request.requestInt(char(isc_spb_options), flags);
    runReportingService(login, request, lines, QStringLiteral("Veritabanı istatistiği alınamadı"));
}

// Puts the database into full shutdown, which admits no connections until bringDatabaseOnline()
// returns it to normal.
void shutDownDatabase(const ServiceLogin& login, const QString& database, int waitSeconds)
{
    Spb request(char(isc_action_svc_properties));
    requestPath(request, char(isc_spb_dbname), database);
    request.tag(char(isc_spb_prp_shutdown_mode));
    request.tag(char(isc_spb_prp_sm_full));
    // Connections still open after this many seconds are forced off. A negative wait becomes 0, as
    // the cast to unsigned would otherwise turn -1 into a wait of over four billion seconds.
    request.requestInt(char(isc_spb_prp_force_shutdown), quint32(std::max(0, waitSeconds)));
    // No callback is given, but the output is still read to its end, so a shutdown that fails
    // later is thrown as well.
    runReportingService(login, request, {}, QStringLiteral("Veritabanı kapatılamadı"));
}

void bringDatabaseOnline(const ServiceLogin& login, const QString& database)
{
    // Uses the same properties action as shutDownDatabase(), with the online tag and the normal
    // mode in place of the shutdown ones.
    Spb request(char(isc_action_svc_properties));
    requestPath(request, char(isc_spb_dbname), database);
    request.tag(char(isc_spb_prp_online_mode));
    request.tag(char(isc_spb_prp_sm_normal));
    runReportingService(login, request, {}, QStringLiteral("Veritabanı açılamadı"));
}

// Attaches once with the no-linger option and detaches at once, so the engine need not keep the
// database open for its linger time after the last connection has gone.
void endLinger(const ServiceLogin& login, const QString& database)
{
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    dpb.append(char(isc_dpb_utf8_filename));
    dpb.append(char(0));
    // Entries here are a tag, one length byte and the value, as in an attach block for services,
    // with the same cut at 255 bytes.
    auto addString = [&dpb](char tag, const QByteArray& value) {
        dpb.append(tag);
        dpb.append(char(std::min<qsizetype>(value.size(), 255)));
        dpb.append(value.left(255));
    };
    addString(char(isc_dpb_user_name), login.user.toUtf8());
    if (!login.password.isEmpty())
        addString(char(isc_dpb_password), login.password.toUtf8());
    // An option without a value still needs its length byte, here zero.
    dpb.append(char(isc_dpb_nolinger));
    dpb.append(char(0));
    const QByteArray path = (login.server.isEmpty() ? database : login.server + QLatin1Char(':') + database).toUtf8();
    ISC_STATUS_ARRAY status = {};
    isc_db_handle handle = 0;
    // A failed attach is passed over in silence, so the caller cannot tell from here whether the
    // linger was ended.
    if (isc_attach_database(status, 0, path.constData(), &handle, static_cast<short>(dpb.size()), dpb.constData()))
        return;
    isc_detach_database(status, &handle);
}

// Hands the engine's lines to the callback and throws on failure, where validateDatabase() gathers
// both into one text. Validation here is requested without the full flag which that function adds.
void repairDatabase(const ServiceLogin& login, const QString& database, const RepairOptions& options,
                    const ServiceLines& lines)
{
    Spb request(char(isc_action_svc_repair));
    requestPath(request, char(isc_spb_dbname), database);
    quint32 flags = 0;
    if (options.limboTransactions)
        flags |= isc_spb_rpr_list_limbo_trans;
    if (options.sweep)
        flags |= isc_spb_rpr_sweep_db;
    if (options.validate)
        flags |= isc_spb_rpr_validate_db;
    // With no option chosen the request goes out with the database path alone.
    if (flags)
        request.requestInt(char(isc_spb_options), flags);
    runReportingService(login, request, lines, QStringLiteral("Veritabanı denetlenemedi"));
}

} // namespace darvo::fbsql
