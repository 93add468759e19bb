/*
 * Connects Qt SQL to Firebird's client library: a driver object opens the attachment and hands out
 * results that prepare, bind, run and read statements. A run reads its whole row set into a cell
 * cache before it returns, so moving through rows later needs no engine call and the transaction
 * can end at once. Results share their connection's state: its handles, its transactions and a
 * cache of idle prepared statements. A statement takes the explicit transaction if one is open,
 * else the shared read transaction for plain reads, else one of its own that is committed
 * directly. Engine handles must be let go before the detach.
 */
#include "db/fbsql/FbDriver.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <list>
#include <mutex>
#include <new>
#include <optional>
#include <type_traits>
#include <vector>

namespace darvo::fbsql {

namespace {

// Indexed by scale, 0 to 18. 10^18 is the largest power of ten that fits a qint64, so a scale must
// be brought into that range before it is used here; setupColumns caps its scales at 18 for this
// reason.
constexpr qint64 kPow10[19] = {1LL,
                               10LL,
                               100LL,
                               1000LL,
                               10000LL,
                               100000LL,
                               1000000LL,
                               10000000LL,
                               100000000LL,
                               1000000000LL,
                               10000000000LL,
                               100000000000LL,
                               1000000000000LL,
                               10000000000000LL,
                               100000000000000LL,
                               1000000000000000LL,
                               10000000000000000LL,
                               100000000000000000LL,
                               1000000000000000000LL};

// ISC_DATE counts days from 1858-11-17, whose Julian day number is 2400001.
constexpr qint64 kIscDateEpoch = 2400001;
// ISC_TIME counts 1/10000 s.
constexpr int kTimeUnitsPerMs = 10;

// Firebird character set ids that matter here.
constexpr int kCharsetOctets = 1;
constexpr int kCharsetUnicodeFss = 3;
constexpr int kCharsetUtf8 = 4;

// The largest VARCHAR Firebird accepts, in bytes.
constexpr int kMaxVaryingBytes = 32765;

// DARVO_FB_TRACE=1 writes each call this driver makes to the engine to
// stderr, one line each: through a server most of them are a round trip, so
// a path's lines are what it costs on the wire.
bool tracing()
{
    // The environment is read once, at the first call; changing the variable later in the process
    // has no effect.
    static const bool on = qEnvironmentVariableIntValue("DARVO_FB_TRACE") != 0;
    return on;
}
void trace(const char* call, const QString& sql = {})
{
    // The test comes first so that the statement text is not simplified and converted when tracing
    // is off. Line breaks and runs of blanks become one blank, and the text is cut to 200
    // characters, which keeps a call on one line.
    if (tracing())
        std::fprintf(stderr, "fb %s %s\n", call, qPrintable(sql.simplified().left(200)));
}

// A status vector that starts zeroed and converts to the pointer the client calls take. Each call
// overwrites it, so cleanup after a failure uses a second Status where the first error is still
// wanted.
struct Status {
    ISC_STATUS_ARRAY v = {};
    operator ISC_STATUS*() { return v; }
};

// An XSQLDA of at least n variables.
class SqlDa {
public:
    SqlDa() = default;
    SqlDa(const SqlDa&) = delete;
    SqlDa& operator=(const SqlDa&) = delete;
    ~SqlDa() { std::free(m_da); }

    XSQLDA* get() const { return m_da; }
    // Makes room for n variables. Growing throws the old block away with its descriptions instead
    // of copying them, so the caller has to describe the statement again afterwards. A request for
    // 0 still allocates one variable, and a large enough block is kept as it is.
    void reserve(int n)
    {
        n = std::max(n, 1);
        if (m_da && m_da->sqln >= n)
            return;
        std::free(m_da);
        m_da = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(n)));
        if (!m_da)
            throw std::bad_alloc();
        // The client reads the version and the capacity sqln before it fills in anything; sqld,
        // the count it reports back, may be larger than sqln, which is how doPrepare learns that
        // the area was too small.
        m_da->version = SQLDA_VERSION1;
        m_da->sqln = static_cast<ISC_SHORT>(n);
    }

private:
    XSQLDA* m_da = nullptr;
};

// The cached cells of a result, row-major, in blocks of 64 KB: growing never
// copies, and the blocks come from (and go back to) the ordinary heap.
class CellStore {
public:
    CellStore() = default;
    CellStore(const CellStore&) = delete;
    CellStore& operator=(const CellStore&) = delete;
    ~CellStore() { clear(); }

    // Builds the next cell in place in raw memory; a new block is taken when the count reaches a
    // multiple of the block size. Cell 5000 lands in block 2 at position 904, since 2 * 2048 =
    // 4096. Existing cells stay where they are when blocks are added.
    template <typename... Args>
    void emplace(Args&&... args)
    {
        const size_t block = m_count / kBlockCells;
        if (block == m_blocks.size())
            m_blocks.push_back(static_cast<QVariant*>(::operator new(kBlockCells * sizeof(QVariant))));
        new (m_blocks[block] + m_count % kBlockCells) QVariant(std::forward<Args>(args)...);
        ++m_count;
    }
    const QVariant& operator[](size_t i) const { return m_blocks[i / kBlockCells][i % kBlockCells]; }
    QVariant& operator[](size_t i) { return m_blocks[i / kBlockCells][i % kBlockCells]; }
    // The blocks are raw memory, so the destructors of the m_count cells really built are run by
    // hand before the blocks are freed. The tail of the last block was not constructed and must
    // not be destroyed.
    void clear()
    {
        for (size_t i = 0; i < m_count; ++i)
            m_blocks[i / kBlockCells][i % kBlockCells].~QVariant();
        for (QVariant* block : m_blocks)
            ::operator delete(block);
        m_blocks.clear();
        m_count = 0;
    }

private:
    static constexpr size_t kBlockCells = 2048;
    std::vector<QVariant*> m_blocks;
    size_t m_count = 0;
};

// The most bytes one character takes in the character set, used to turn a column's byte length
// into characters: 40 bytes described as UTF8 are 10 characters. Character sets not named here
// count as one byte.
int bytesPerChar(int charset)
{
    switch (charset) {
    case kCharsetUtf8:
        return 4;
    case kCharsetUnicodeFss:
        return 3;
    default:
        return 1;
    }
}

// The Qt type that scaledValue gives under the same policy. The two switches must agree, because
// this type is what field descriptions and NULL cells carry while scaledValue makes the cells that
// hold a number.
QMetaType scaledMetaType(QSql::NumericalPrecisionPolicy policy)
{
    switch (policy) {
    case QSql::LowPrecisionInt32:
        return QMetaType::fromType<int>();
    case QSql::LowPrecisionInt64:
        return QMetaType::fromType<qlonglong>();
    case QSql::LowPrecisionDouble:
        return QMetaType::fromType<double>();
    default:
        return QMetaType::fromType<QString>();
    }
}

// Gives the double nearest to mantissa / 10^scale. Beyond 2^53 the mantissa may not be exact as a
// double and dividing would round twice, so the exact decimal text is parsed instead, which rounds
// once.
double scaledToDouble(qint64 mantissa, int scale)
{
    constexpr qint64 exact = qint64(1) << 53;
    if (mantissa <= exact && mantissa >= -exact) // both operands exact: one correctly rounded division
        return static_cast<double>(mantissa) / static_cast<double>(kPow10[scale]);
    const QByteArray text = formatScaled(mantissa, scale).toLatin1();
    double d = 0;
    std::from_chars(text.constData(), text.constData() + text.size(), d);
    return d;
}

// Turns a stored mantissa into what the caller's policy asks for. The integer policies cut the
// fraction off toward zero: 1999 at scale 2 gives 19, and -1999 gives -19. The default, which
// covers high precision, gives the exact text "19.99".
QVariant scaledValue(qint64 mantissa, int scale, QSql::NumericalPrecisionPolicy policy)
{
    switch (policy) {
    case QSql::LowPrecisionInt32:
        return QVariant(static_cast<int>(mantissa / kPow10[scale]));
    case QSql::LowPrecisionInt64:
        return QVariant(static_cast<qlonglong>(mantissa / kPow10[scale]));
    case QSql::LowPrecisionDouble:
        return QVariant(scaledToDouble(mantissa, scale));
    default:
        return QVariant(formatScaled(mantissa, scale));
    }
}

// Qt's convention: a null QString/QByteArray/QDate/... binds NULL too.
bool isNullValue(const QVariant& v)
{
    // In Qt 6 QVariant::isNull does not ask the contained object whether it is null, so a variant
    // holding a null QString passes this test. The switch below asks the contained types one by
    // one.
    if (!v.isValid() || v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(v.constData())->isNull();
    case QMetaType::QDate:
        return static_cast<const QDate*>(v.constData())->isNull();
    case QMetaType::QTime:
        return static_cast<const QTime*>(v.constData())->isNull();
    case QMetaType::QDateTime:
        return static_cast<const QDateTime*>(v.constData())->isNull();
    case QMetaType::Nullptr:
        return true;
    default:
        return false;
    }
}

bool isStringType(const QVariant& v)
{
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
}

// A bound value as an error message quotes it: its text, cut to 40 characters.
QString boundValueText(const QVariant& v)
{
    QString s = v.canConvert<QString>() ? v.toString() : QString::fromLatin1(v.typeName());
    if (s.size() > 40)
        s = s.left(40) + QStringLiteral("...");
    return s;
}

QString numericTypeName(int scale)
{
    return scale > 0 ? QStringLiteral("NUMERIC with scale %1").arg(scale) : QStringLiteral("an integer");
}

// value * 10^scale exactly, as a 64-bit mantissa.
bool scaleInteger(qint64 value, int scale, qint64* out)
{
    return !__builtin_mul_overflow(value, kPow10[scale], out);
}

// Any QVariant as the exact mantissa of a decimal with `scale` digits after the
// point (rounded half away from zero). On failure *why tells the reason.
bool toScaled(const QVariant& value, int scale, qint64* out, QString* why)
{
    auto overflow = [&] {
        *why = QStringLiteral("the value %1 is too large for %2").arg(boundValueText(value), numericTypeName(scale));
        return false;
    };
    auto check = [&](DecimalParse r) {
        if (r == DecimalParse::Ok)
            return true;
        if (r == DecimalParse::Overflow)
            return overflow();
        *why = QStringLiteral("'%1' is not a number").arg(boundValueText(value));
        return false;
    };
    switch (value.typeId()) {
    case QMetaType::Bool:
        return scaleInteger(value.toBool() ? 1 : 0, scale, out) || overflow();
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
        return scaleInteger(value.toLongLong(), scale, out) || overflow();
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        // Unsigned values are compared with the qint64 maximum before the cast; a larger one would
        // turn negative and be stored as a wrong number.
        const qulonglong u = value.toULongLong();
        if (u > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
            return overflow();
        return scaleInteger(static_cast<qint64>(u), scale, out) || overflow();
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        // The shortest text that reads back as the same double, then exact rounding:
        // 2.675 (binary 2.67499999...) becomes 2.68 at scale 2, never 2.67.
        char buffer[512];
        // A float is printed as a float, not widened to double first, since widening would bring
        // out digits the float does not stand for: 0.1f would become 0.10000000149. Fixed notation
        // is asked for because parseScaled takes no exponent.
        std::to_chars_result r;
        if (value.typeId() == QMetaType::Float) {
            const float f = value.value<float>();
            // Infinity and NaN are turned away by name here; to_chars would write them as words
            // that parseScaled could only call invalid.
            if (!std::isfinite(f)) {
                *why = QStringLiteral("%1 is not a finite number").arg(boundValueText(value));
                return false;
            }
            r = std::to_chars(buffer, buffer + sizeof buffer, f, std::chars_format::fixed);
        } else {
            const double d = value.toDouble();
            if (!std::isfinite(d)) {
                *why = QStringLiteral("%1 is not a finite number").arg(boundValueText(value));
                return false;
            }
            r = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::fixed);
        }
        if (r.ec != std::errc())
            return overflow();
        return check(parseScaled(buffer, r.ptr - buffer, scale, out));
    }
    case QMetaType::QString:
        return check(parseScaled(QStringView(*static_cast<const QString*>(value.constData())), scale, out));
    case QMetaType::QByteArray: {
        const QByteArray* b = static_cast<const QByteArray*>(value.constData());
        return check(parseScaled(b->constData(), b->size(), scale, out));
    }
    default:
        if (value.canConvert<QString>()) {
            const QString text = value.toString();
            return check(parseScaled(QStringView(text), scale, out));
        }
        *why = QStringLiteral("a value of type %1 cannot be converted to a number")
                   .arg(QString::fromLatin1(value.typeName()));
        return false;
    }
}

// Text is trimmed before it is converted, and a number with a text around it fails with *why set.
// Other types go through QVariant's own conversion.
bool toDouble(const QVariant& value, double* out, QString* why)
{
    bool ok = false;
    if (value.typeId() == QMetaType::QString)
        *out = static_cast<const QString*>(value.constData())->trimmed().toDouble(&ok);
    else if (value.typeId() == QMetaType::QByteArray)
        *out = static_cast<const QByteArray*>(value.constData())->trimmed().toDouble(&ok);
    else if (value.typeId() == QMetaType::Float)
        *out = static_cast<double>(value.value<float>());
    else
        *out = value.toDouble(&ok);
    // The float branch converts by a plain cast that sets no flag, so success is noted here.
    if (value.typeId() == QMetaType::Float)
        ok = true;
    if (!ok)
        *why = QStringLiteral("'%1' is not a number").arg(boundValueText(value));
    return ok;
}

// The bytes a value is sent as when it goes as text. A QByteArray is passed on unchanged, so for a
// text parameter its content has to be UTF-8 already, the character set bindText labels it with. A
// date-time is written with a blank between date and time in place of the ISO "T", with
// milliseconds.
QByteArray textBytes(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString*>(value.constData())->toUtf8();
    case QMetaType::QByteArray:
        return *static_cast<const QByteArray*>(value.constData());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return (dt.date().toString(Qt::ISODate) + QLatin1Char(' ') + dt.time().toString(Qt::ISODateWithMs))
            .toUtf8();
    }
    case QMetaType::QTime:
        return value.toTime().toString(Qt::ISODateWithMs).toUtf8();
    default:
        return value.toString().toUtf8();
    }
}

// Firebird 3 reserved words: an identifier equal to one of them must be quoted.
const QSet<QString>& reservedWords()
{
    // Built at the first call and shared from then on. The words are in upper case, so a lookup
    // has to be made with an upper-case identifier, as isPlainUpperIdentifier does after its
    // character test.
    static const QSet<QString> words = [] {
        const char* list[] = {
            "ADD", "ADMIN", "ALL", "ALTER", "AND", "ANY", "AS", "AT", "AVG", "BEGIN", "BETWEEN", "BIGINT",
            "BIT_LENGTH", "BLOB", "BOOLEAN", "BOTH", "BY", "CASE", "CAST", "CHAR", "CHAR_LENGTH",
            "CHARACTER", "CHARACTER_LENGTH", "CHECK", "CLOSE", "COLLATE", "COLUMN", "COMMIT", "CONNECT",
            "CONSTRAINT", "CORR", "COUNT", "COVAR_POP", "COVAR_SAMP", "CREATE", "CROSS", "CURRENT",
            "CURRENT_CONNECTION", "CURRENT_DATE", "CURRENT_ROLE", "CURRENT_TIME", "CURRENT_TIMESTAMP",
            "CURRENT_TRANSACTION", "CURRENT_USER", "CURSOR", "DATE", "DAY", "DEC", "DECIMAL", "DECLARE",
            "DEFAULT", "DELETE", "DELETING", "DETERMINISTIC", "DISCONNECT", "DISTINCT", "DOUBLE", "DROP",
            "ELSE", "END", "ESCAPE", "EXECUTE", "EXISTS", "EXTERNAL", "EXTRACT", "FALSE", "FETCH", "FILTER",
            "FLOAT", "FOR", "FOREIGN", "FROM", "FULL", "FUNCTION", "GDSCODE", "GLOBAL", "GRANT", "GROUP",
            "HAVING", "HOUR", "IN", "INDEX", "INNER", "INSENSITIVE", "INSERT", "INSERTING", "INT",
            "INTEGER", "INTO", "IS", "JOIN", "LEADING", "LEFT", "LIKE", "LONG", "LOWER", "MAX",
            "MAXIMUM_SEGMENT", "MERGE", "MIN", "MINUTE", "MONTH", "NATIONAL", "NATURAL", "NCHAR", "NO",
            "NOT", "NULL", "NUMERIC", "OCTET_LENGTH", "OF", "OFFSET", "ON", "ONLY", "OPEN", "OR", "ORDER",
            "OUTER", "OVER", "PARAMETER", "PLAN", "POSITION", "POST_EVENT", "PRECISION", "PRIMARY",
            "PROCEDURE", "RDB$DB_KEY", "RDB$RECORD_VERSION", "REAL", "RECORD_VERSION", "RECREATE",
            "RECURSIVE", "REFERENCES", "REGR_AVGX", "REGR_AVGY", "REGR_COUNT", "REGR_INTERCEPT",
            "REGR_R2", "REGR_SLOPE", "REGR_SXX", "REGR_SXY", "REGR_SYY", "RELEASE", "RETURN",
            "RETURNING_VALUES", "RETURNS", "REVOKE", "RIGHT", "ROLLBACK", "ROW", "ROW_COUNT", "ROWS",
            "SAVEPOINT", "SCROLL", "SECOND", "SELECT", "SENSITIVE", "SET", "SIMILAR", "SMALLINT", "SOME",
            "SQLCODE", "SQLSTATE", "START", "STDDEV_POP", "STDDEV_SAMP", "SUM", "TABLE", "THEN", "TIME",
            "TIMESTAMP", "TO", "TRAILING", "TRIGGER", "TRIM", "TRUE", "UNION", "UNIQUE", "UNKNOWN",
            "UPDATE", "UPDATING", "UPPER", "USER", "USING", "VALUE", "VALUES", "VAR_POP", "VAR_SAMP",
            "VARCHAR", "VARIABLE", "VARYING", "VIEW", "WHEN", "WHERE", "WHILE", "WITH", "YEAR"};
        QSet<QString> set;
        for (const char* w : list)
            set.insert(QString::fromLatin1(w));
        return set;
    }();
    return words;
}

// Whether an identifier means the same with and without quotes. The engine folds unquoted names to
// upper case, so a lower-case letter makes the answer false, as do a leading digit or underscore,
// an empty name, more than 63 characters and a reserved word. CARI_KOD passes; Cari_Kod and ORDER
// do not.
bool isPlainUpperIdentifier(const QString& id)
{
    if (id.isEmpty() || id.size() > 63)
        return false;
    const QChar first = id.at(0);
    if (first < QLatin1Char('A') || first > QLatin1Char('Z'))
        return false;
    for (const QChar c : id) {
        const bool ok = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                        (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_') ||
                        c == QLatin1Char('$');
        if (!ok)
            return false;
    }
    return !reservedWords().contains(id);
}

// The first keyword of a statement, upper-cased, past blanks and comments.
QString firstKeyword(const QString& sql)
{
    qsizetype i = 0;
    const qsizetype n = sql.size();
    for (;;) {
        while (i < n && (sql.at(i).isSpace() || sql.at(i) == QLatin1Char('(')))
            ++i;
        if (i + 1 < n && sql.at(i) == QLatin1Char('-') && sql.at(i + 1) == QLatin1Char('-')) {
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
        } else if (i + 1 < n && sql.at(i) == QLatin1Char('/') && sql.at(i + 1) == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else {
            break;
        }
    }
    const qsizetype start = i;
    while (i < n && sql.at(i).isLetter())
        ++i;
    return sql.mid(start, i - start).toUpper();
}

// A table or column name as the catalog stores it: "Quoted" keeps its case,
// anything else is upper-cased.
QString catalogName(const QString& identifier)
{
    const QString id = identifier.trimmed();
    if (id.size() >= 2 && id.startsWith(QLatin1Char('"')) && id.endsWith(QLatin1Char('"'))) {
        QString inner = id.mid(1, id.size() - 2);
        inner.replace(QStringLiteral("\"\""), QStringLiteral("\""));
        return inner;
    }
    return id.toUpper();
}

// A SELECT whose text leaves the rows it reads as they are: no lock asked
// for (WITH LOCK), no monitoring table (their snapshot lives as long as the
// transaction that reads them, so each read must start its own). It runs in
// the connection's read transaction; one that turns out to write there (a
// selectable procedure) is refused by the engine and run again in a
// transaction of its own.
bool readsOnly(const QString& sql)
{
    // This is a test of the text only. MON$ inside a literal or a comment also makes the answer
    // false, which merely sends a harmless SELECT to a transaction of its own.
    static const QRegularExpression locks(QStringLiteral("\\bWITH\\s+LOCK\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return !sql.contains(QLatin1String("MON$"), Qt::CaseInsensitive) && !locks.match(sql).hasMatch();
}

// ---------------------------------------------------------------------------
// Prepared statements
// ---------------------------------------------------------------------------

enum class Kind : quint8 {
    Text,
    Varying,
    Short,
    Long,
    Int64,
    Float,
    Double,
    Date,
    Time,
    Timestamp,
    Boolean,
    Blob,
    Null,
    Unsupported
};

// A value as the engine laid it out in the row buffer, which need not be aligned for it.
template <typename T>
T loaded(const char* p)
{
    T x;
    std::memcpy(&x, p, sizeof x);
    return x;
}

// A scaled integer stays a 64-bit mantissa until takeCell scales it by the
// precision policy; a plain SMALLINT or INTEGER is an int.
QVariant integerCell(qint64 x, bool scaled)
{
    return scaled ? QVariant(static_cast<qlonglong>(x)) : QVariant(static_cast<int>(x));
}

// Shifts between the two day counts: ISC_DATE 0 is Julian day 2400001, that is 1858-11-17, and
// earlier dates are negative. toIscDate is the reverse.
QDate fromIscDate(ISC_DATE d)
{
    return QDate::fromJulianDay(kIscDateEpoch + d);
}

// The division drops what is finer than a millisecond, the limit of QTime: 432001234 units,
// 12:00:00.1234, become 43200123 ms and read as 12:00:00.123.
QTime fromIscTime(ISC_TIME t)
{
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(t / kTimeUnitsPerMs));
}

ISC_DATE toIscDate(const QDate& date)
{
    return static_cast<ISC_DATE>(date.toJulianDay() - kIscDateEpoch);
}

ISC_TIME toIscTime(const QTime& time)
{
    return static_cast<ISC_TIME>(time.msecsSinceStartOfDay()) * kTimeUnitsPerMs;
}

// A date or time parameter's value: the value itself, that part of a
// date-time, or ISO text; nothing for other text.
template <typename T>
std::optional<T> temporalParam(const QVariant& value, Qt::DateFormat isoFormat)
{
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = value.toDateTime();
        if constexpr (std::is_same_v<T, QDate>)
            return dt.date();
        else
            return dt.time();
    }
    if (isStringType(value)) {
        const T parsed = T::fromString(value.toString().trimmed(), isoFormat);
        return parsed.isValid() ? std::optional<T>(parsed) : std::nullopt;
    }
    return value.value<T>();
}

// How run executes the statement: Cursor opens and fetches rows, Singleton gets one output row
// along with the execute, Dml has a record count but no output, and Plain has neither. The last
// three are transaction statements, which are not sent to the engine as SQL.
enum class Mode : quint8 { Cursor, Singleton, Dml, Plain, Commit, Rollback, StartTransaction };

// One output column as the rest of the result needs it, worked out once by setupColumns from the
// engine's description. Cells of a scaled column hold a mantissa, and scale says how many of its
// digits stand after the point.
struct Column {
    Kind kind = Kind::Unsupported;
    bool bytes = false;  // OCTETS text or a binary blob: QByteArray
    bool scaled = false; // an integer type with a scale: exact decimal
    int scale = 0;       // digits after the point
    int length = 0;      // characters for text, digits for numerics, else bytes
    int sqlType = 0;
    QMetaType metaType;  // for columns that are not scaled
    QString name;
    QString table;
};

// One input parameter: the type the engine described, and the storage its value is sent from. The
// descriptor points into scalar, bytes and indicator, so the Param must stay in place from binding
// until the execute has returned.
struct Param {
    short type = 0; // as described, without the null bit
    short scale = 0;
    short subtype = 0;
    short length = 0;
    short indicator = 0;
    // Holds fixed-size values, the widest stored here being 8 bytes; the alignment suits the
    // 64-bit integer, the double, the timestamp and the blob id alike.
    alignas(8) char scalar[16] = {};
    // Text in the VARYING layout, a two-byte length followed by the characters.
    QByteArray bytes;
};

// What preparing a statement gives, kept with its handle so that the same
// text prepared again on the connection does not go to the engine again.
struct PreparedStatement {
    isc_stmt_handle stmt = 0;
    Mode mode = Mode::Plain;
    bool dmlReturning = false; // INSERT/UPDATE/DELETE ... RETURNING
    // A plain SELECT (or WITH ... SELECT) that may run in the connection's
    // read transaction; cleared for good once the engine refused it there
    // (a selectable procedure that writes).
    bool reads = false;
    int stmtType = 0;
    SqlDa out;
    SqlDa in;
    std::unique_ptr<quint64[]> outBuffer;
    std::vector<short> outIndicators;
    std::vector<Column> columns;
    std::vector<Param> params;
    // The columns as a record, made at the first ask for the policy it was
    // made for: a caller asks once a row, and a wide row has a field to make
    // for each column.
    std::optional<QSqlRecord> record;
    QSql::NumericalPrecisionPolicy recordPolicy = QSql::LowPrecisionDouble;

    PreparedStatement() = default;
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;
    ~PreparedStatement() { drop(); }
    // Frees the handle at the engine, so it must run while the attachment is still open. A second
    // call does nothing because the handle is zeroed; the destructor relies on that after an
    // explicit drop.
    void drop()
    {
        if (stmt) {
            Status st;
            trace("drop");
            isc_dsql_free_statement(st, &stmt, DSQL_drop);
            stmt = 0;
        }
    }
};

// The prepared statements of a connection that no result holds at the
// moment, by their text: a result preparing a text takes its statement from
// here and puts it back when it is done with it (destroyed, or prepared with
// another text). Bounded: the least recently put back are dropped first.
class StatementCache {
public:
    static constexpr size_t kCapacity = 96;

    // Moves the statement out of the cache, so two results do not share one handle and its open
    // cursor. The hashes are compared before the texts to keep the walk cheap. Null means the text
    // has to be prepared.
    std::unique_ptr<PreparedStatement> take(const QString& sql)
    {
        const size_t hash = qHash(sql);
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->hash == hash && it->sql == sql) {
                std::unique_ptr<PreparedStatement> s = std::move(it->statement);
                m_entries.erase(it);
                return s;
            }
        }
        return nullptr;
    }
    // The same text may be in the list more than once, when two results had it prepared at the
    // same time; take then gives the one put back last. The 97th entry pushes out the one at the
    // back, whose destructor frees it at the engine.
    void put(const QString& sql, std::unique_ptr<PreparedStatement> statement)
    {
        m_entries.push_front(Entry{qHash(sql), sql, std::move(statement)});
        if (m_entries.size() > kCapacity)
            m_entries.pop_back();
    }
    // Drops every statement (a metadata change, or the connection closing).
    void clear() { m_entries.clear(); }

private:
    struct Entry {
        size_t hash;
        QString sql;
        std::unique_ptr<PreparedStatement> statement;
    };
    std::list<Entry> m_entries; // most recently put back first
};

} // namespace

// ---------------------------------------------------------------------------
// Driver state
// ---------------------------------------------------------------------------

// How long the read transaction serves before the next read starts a new one.
constexpr qint64 kReadTransactionLifeMs = 5 * 60 * 1000;

// What the results of one connection share with the driver. It lives as long as the driver object,
// across close and open, while the handles in it are zero when the connection is closed.
struct FbDriverPrivate {
    isc_db_handle db = 0;
    isc_tr_handle trans = 0; // the explicit transaction, 0 when none
    QByteArray tpb;
    // The results alive on this connection; each adds itself when made and removes itself when
    // destroyed. close needs them to free their statements before the detach.
    QSet<FbResult*> results;
    StatementCache statements;
    // Reads outside an explicit transaction run in this one: read only and
    // read committed (each statement sees what is committed when it starts,
    // a write of this connection as soon as it is committed), so the engine
    // takes it for committed from its start and it holds no record version
    // back from garbage collection. Started by the first read that needs it,
    // committed when it has served a while, on metadata changes and on close.
    isc_tr_handle readTrans = 0;
    QElapsedTimer readSince;
    // Which attachment this is (unique in the process) and how many of its
    // transactions that may have written were committed: what the
    // connection's own writes changed, without asking the engine.
    quint64 attachment = 0;
    quint64 commits = 0;

    // Gives the shared read transaction, starting one when there is none or the present one has
    // served its time. Replacing it here cuts off no reader, since a run fetches its rows to the
    // end and closes its cursor before it returns. Null means the start failed, with the reason in
    // status.
    isc_tr_handle* readTransaction(ISC_STATUS* status)
    {
        if (readTrans && readSince.elapsed() > kReadTransactionLifeMs)
            endReadTransaction();
        if (!readTrans) {
            static const char readTpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                           isc_tpb_rec_version, isc_tpb_nowait};
            trace("start read");
            if (isc_start_transaction(status, &readTrans, 1, &db, sizeof readTpb, readTpb)) {
                readTrans = 0;
                return nullptr;
            }
            readSince.start();
        }
        return &readTrans;
    }
    void endReadTransaction()
    {
        if (!readTrans)
            return;
        Status st;
        trace("commit read");
        // There is nothing to save in a read-only transaction, so a failed commit is answered with
        // a rollback and the handle is cleared in either case. The next read then starts a new
        // one.
        if (isc_commit_transaction(st, &readTrans))
            isc_rollback_transaction(st, &readTrans);
        readTrans = 0;
    }

    // Starts a transaction with the connection's parameters, or with own when it is given. It does
    // not clear *tr on failure; its callers do, since a handle that is not zero counts as an open
    // transaction.
    bool startTransaction(isc_tr_handle* tr, ISC_STATUS* status, const QByteArray* own = nullptr)
    {
        trace("start");
        const QByteArray& params = own ? *own : tpb;
        return isc_start_transaction(status, tr, 1, &db, static_cast<unsigned short>(params.size()),
                                     params.constData()) == 0;
    }
};

// ---------------------------------------------------------------------------
// Result
// ---------------------------------------------------------------------------

class FbResult final : public QSqlResult {
public:
    explicit FbResult(const FbDriver* driver);
    ~FbResult() override;

    QVariant handle() const override;
    // The driver is closing: free the statement before the detach.
    void release();
    // Hands the rows over by moving each cell; the result is empty afterwards.
    int takeRows(const RowSink& sink);
    int takeCells(std::vector<QVariant>& cells);

protected:
    bool prepare(const QString& query) override;
    bool exec() override;
    bool reset(const QString& query) override;
    QVariant data(int i) override;
    bool isNull(int i) override;
    bool fetch(int i) override;
    bool fetchFirst() override;
    bool fetchLast() override;
    int size() override;
    int numRowsAffected() override;
    QSqlRecord record() const override;
    // QSqlQuery::finish(): the cached rows are let go.
    void detachFromResultSet() override { clearRows(); }

private:
    // Null once the driver object is gone, because a query may outlive its connection. Being
    // non-null does not mean the connection is open; callers that need the engine also check db.
    FbDriverPrivate* driverState() const { return m_driver ? m_driver->m.get() : nullptr; }
    bool doPrepare(const QString& query);
    // Gives a prepared statement back to the connection's cache; the result
    // holds none afterwards.
    void park();
    bool run(bool* usedReadTransaction);
    isc_tr_handle* useTransaction(bool forRead, bool* autoCommit);
    bool endAutoTransaction(bool commit);
    bool failExecution(const QString& context, const ISC_STATUS* status, bool autoCommit);
    // The rows read so far let go and the statement's own transaction rolled back; false.
    bool abandonExecution(bool autoCommit);
    void setError(const QString& context, const ISC_STATUS* status,
                  QSqlError::ErrorType type = QSqlError::StatementError);
    void setErrorText(const QString& text, QSqlError::ErrorType type = QSqlError::StatementError);
    void setupColumns();
    void setupParams();
    bool bindParams(isc_tr_handle* tr);
    bool bindParam(int index, const QVariant& value, isc_tr_handle* tr, QString* why);
    bool bindText(XSQLVAR& var, Param& p, const QByteArray& bytes, QString* why);
    bool appendRow(isc_tr_handle* tr);
    bool readBlob(const ISC_QUAD& id, isc_tr_handle* tr, QByteArray* out);
    bool writeBlob(const QByteArray& data, isc_tr_handle* tr, ISC_QUAD* id);
    int recordsAffected();
    // Whether the output row of the last execute holds a value that is not NULL.
    bool returnedAValue() const;
    void clearRows();
    // One cached cell as value() gives it, moved out of the cache.
    QVariant takeCell(size_t index, const Column& c, QSql::NumericalPrecisionPolicy policy);

    // Guarded, so that it turns null when the driver is destroyed before the result.
    QPointer<FbDriver> m_driver;
    // Never null: where the statement is moved into the cache, an empty one takes its place at
    // once, so members can read m_s without asking.
    std::unique_ptr<PreparedStatement> m_s = std::make_unique<PreparedStatement>();
    QString m_sql;              // the text m_s was prepared from
    isc_tr_handle m_autoTr = 0; // the transaction of one autocommitted statement
    bool m_prepared = false;
    CellStore m_cells; // row-major: row * columns + column
    int m_rows = 0;
    // -1 means unknown or not applicable. While m_affectedAsked is set, the number here is not yet
    // the answer; numRowsAffected fetches it.
    int m_affected = -1;
    bool m_affectedAsked = false; // m_affected is to be asked of the engine when wanted

public:
    // The row window of setRowWindow, keepReadOnly and readCommitted (see FbDriver.h).
    int m_windowSkip = 0;
    int m_windowLimit = -1;
    bool m_rowsAfterWindow = false;
    bool m_keepReadOnly = false;
    bool m_committedView = false;
};

FbResult::FbResult(const FbDriver* driver)
    : QSqlResult(driver), m_driver(const_cast<FbDriver*>(driver))
{
    driver->m->results.insert(this);
    // The driver's policy is only the starting value; the query may change its own later, which is
    // why cells keep the mantissa and are converted when read.
    setNumericalPrecisionPolicy(driver->numericalPrecisionPolicy());
}

FbResult::~FbResult()
{
    // Parking comes first: it moves a reusable statement into the cache. The release after it then
    // drops what could not be parked and rolls back a transaction left open. The other way round
    // there would be no prepared handle left to keep.
    park();
    release();
    if (m_driver)
        m_driver->m->results.remove(this);
}

QVariant FbResult::handle() const
{
    // A pointer to the statement handle inside the current PreparedStatement. It stops being valid
    // when the result prepares another text or is destroyed, as the statement then moves to the
    // cache or is freed.
    return QVariant::fromValue(static_cast<void*>(const_cast<isc_stmt_handle*>(&m_s->stmt)));
}

// Lets go of what the result holds at the engine. Rows already read, and the column descriptions
// they need, stay readable; running again needs a new prepare.
void FbResult::release()
{
    Status st;
    if (m_autoTr) {
        isc_rollback_transaction(st, &m_autoTr);
        m_autoTr = 0;
    }
    m_s->drop();
    m_prepared = false;
}

void FbResult::park()
{
    FbDriverPrivate* d = driverState();
    // Statements that change metadata or control transactions are not worth keeping. When a
    // statement is not parked, m_s keeps its allocated handle, and doPrepare uses that handle
    // again for the next text instead of allocating another.
    const bool cacheable = m_s->stmtType != isc_info_sql_stmt_ddl && m_s->mode != Mode::Commit &&
                           m_s->mode != Mode::Rollback && m_s->mode != Mode::StartTransaction;
    if (m_prepared && m_s->stmt && cacheable && d && d->db) {
        d->statements.put(m_sql, std::move(m_s));
        m_s = std::make_unique<PreparedStatement>();
    }
    m_prepared = false;
}

void FbResult::setError(const QString& context, const ISC_STATUS* status, QSqlError::ErrorType type)
{
    setLastError(makeError(context, status, type));
}

void FbResult::setErrorText(const QString& text, QSqlError::ErrorType type)
{
    setLastError(QSqlError(text, QString(), type));
}

// A cell can be taken once, since an unscaled one is moved out and leaves nothing useful behind;
// callers clear the cache afterwards. A NULL comes back as a null variant that still has the
// column's type, so the caller can tell a missing date from a missing text.
QVariant FbResult::takeCell(size_t index, const Column& c, QSql::NumericalPrecisionPolicy policy)
{
    QVariant& cell = m_cells[index];
    if (c.scaled)
        return cell.isValid() ? scaledValue(*static_cast<const qlonglong*>(cell.constData()), c.scale, policy)
                              : QVariant(scaledMetaType(policy));
    if (cell.isValid())
        return std::move(cell);
    return QVariant(c.metaType);
}

int FbResult::takeRows(const RowSink& sink)
{
    const size_t width = m_s->columns.size();
    const QSql::NumericalPrecisionPolicy policy = numericalPrecisionPolicy();
    QList<QVariant> row;
    // After a statement without a row set isSelect is false, and nothing is handed over.
    const int rows = isSelect() ? m_rows : 0;
    for (int r = 0; r < rows; ++r) {
        row.clear();
        // The row was moved into the sink on the previous turn, so its room has to be reserved
        // anew each time.
        row.reserve(qsizetype(width));
        for (size_t i = 0; i < width; ++i)
            row.append(takeCell(size_t(r) * width + i, m_s->columns[i], policy));
        sink(std::move(row));
    }
    clearRows();
    // The position goes past the end, so data and isNull no longer point at cells that have been
    // let go.
    setAt(QSql::AfterLastRow);
    return rows;
}

// Appends the cells flat, row after row, to what is already in the vector. Three rows of four
// columns add 12 values, and column i of row r is at the old size + r * 4 + i. Returns the number
// of rows, not of cells.
int FbResult::takeCells(std::vector<QVariant>& cells)
{
    const size_t width = m_s->columns.size();
    const QSql::NumericalPrecisionPolicy policy = numericalPrecisionPolicy();
    const int rows = isSelect() ? m_rows : 0;
    cells.reserve(cells.size() + size_t(rows) * width);
    for (size_t r = 0; r < size_t(rows); ++r) {
        for (size_t i = 0; i < width; ++i)
            cells.push_back(takeCell(r * width + i, m_s->columns[i], policy));
    }
    clearRows();
    setAt(QSql::AfterLastRow);
    return rows;
}

void FbResult::clearRows()
{
    m_cells.clear();
    m_rows = 0;
}

// Chooses the transaction for one step. An explicit one wins, unless this is a read that was asked
// to see the committed state; reads then share the read transaction, and other statements get
// m_autoTr. *autoCommit tells the caller whether it has to end the transaction itself. Null means
// the error is set. The connection must be open.
isc_tr_handle* FbResult::useTransaction(bool forRead, bool* autoCommit)
{
    FbDriverPrivate* d = driverState();
    if (d->trans && !(forRead && m_committedView)) {
        // A transaction of the result's own that is still open is committed before the statement
        // joins the explicit one, so that it does not linger beside it.
        endAutoTransaction(true);
        *autoCommit = false;
        return &d->trans;
    }
    if (forRead) {
        *autoCommit = false;
        Status st;
        isc_tr_handle* tr = d->readTransaction(st);
        if (!tr)
            setError(QStringLiteral("Unable to start a transaction"), st, QSqlError::TransactionError);
        return tr;
    }
    *autoCommit = true;
    if (!m_autoTr) {
        Status st;
        if (!d->startTransaction(&m_autoTr, st)) {
            m_autoTr = 0;
            setError(QStringLiteral("Unable to start a transaction"), st, QSqlError::TransactionError);
            return nullptr;
        }
    }
    return &m_autoTr;
}

// Ends the statement's own transaction, if there is one, and leaves m_autoTr zero in each case.
// Only a failed commit gives false. A rollback keeps quiet about its own status because the caller
// has already set the error that led to it.
bool FbResult::endAutoTransaction(bool commit)
{
    if (!m_autoTr)
        return true;
    Status st;
    trace(commit ? "commit auto" : "rollback auto");
    if (commit) {
        if (isc_commit_transaction(st, &m_autoTr)) {
            setError(QStringLiteral("Unable to commit the transaction"), st, QSqlError::TransactionError);
            // The failed commit leaves the transaction open at the engine, so it is rolled back; a
            // separate vector is used for the rollback's own outcome.
            Status ignored;
            isc_rollback_transaction(ignored, &m_autoTr);
            m_autoTr = 0;
            return false;
        }
        if (FbDriverPrivate* d = driverState())
            ++d->commits;
    } else {
        isc_rollback_transaction(st, &m_autoTr);
    }
    m_autoTr = 0;
    return true;
}

bool FbResult::failExecution(const QString& context, const ISC_STATUS* status, bool autoCommit)
{
    setError(context, status);
    return abandonExecution(autoCommit);
}

bool FbResult::abandonExecution(bool autoCommit)
{
    clearRows();
    if (autoCommit)
        endAutoTransaction(false);
    return false;
}

// The path of QSqlQuery::exec(text): prepare and run in one go. Text equal to the one already held
// goes straight to the run.
bool FbResult::reset(const QString& query)
{
    setQuery(query);
    if (!doPrepare(query))
        return false;
    return exec();
}

bool FbResult::prepare(const QString& query)
{
    return doPrepare(query);
}

// Readies a statement in three steps of rising cost: keep the one held if the text is equal, take
// one from the connection's cache, or prepare it at the engine and describe its columns and
// parameters. m_prepared is set last, so after a failure on the way run refuses and park does not
// cache a half-made statement.
bool FbResult::doPrepare(const QString& query)
{
    clearRows();
    setActive(false);
    setSelect(false);
    setAt(QSql::BeforeFirstRow);
    m_affected = -1;
    m_affectedAsked = false;

    FbDriverPrivate* d = driverState();
    if (!d || !d->db) {
        m_prepared = false;
        setErrorText(QStringLiteral("Unable to prepare statement: the database is not open"),
                     QSqlError::ConnectionError);
        return false;
    }
    // The same text again (a query executed in a loop) keeps its statement;
    // another text is looked for among the connection's prepared statements.
    if (m_prepared && m_s->stmt && m_sql == query)
        return true;
    park();
    if (std::unique_ptr<PreparedStatement> cached = d->statements.take(query)) {
        trace("cached", query);
        // The empty or uncached statement held until now is destroyed by this assignment, which
        // frees its handle. The cached one brings its columns, buffers and mode along, so no
        // describe is needed.
        m_s = std::move(cached);
        m_sql = query;
        m_prepared = true;
        return true;
    }
    // The handle may be one reused from a statement that was not parked, so descriptions of the
    // earlier text are removed before the new ones are made.
    m_s->columns.clear();
    m_s->params.clear();
    m_s->record.reset();
    Status st;
    if (!m_s->stmt && isc_dsql_allocate_statement(st, &d->db, &m_s->stmt)) {
        m_s->stmt = 0;
        setError(QStringLiteral("Unable to allocate statement"), st);
        return false;
    }
    // Preparing reads the catalogue only: outside an explicit transaction
    // it runs in the connection's read transaction.
    bool autoCommit = false; // never: no explicit transaction means the read transaction
    isc_tr_handle* tr = useTransaction(true, &autoCommit);
    if (!tr)
        return false;

    const QByteArray sql = query.toUtf8();
    trace("prepare", query);
    // A first guess that saves a round trip: prepare itself describes up to 16 columns. With 20
    // columns sqld comes back as 20 against an sqln of 16, the area is made anew for 20 and a
    // describe fills it.
    m_s->out.reserve(16);
    if (isc_dsql_prepare(st, tr, &m_s->stmt, 0, sql.constData(), SQL_DIALECT_V6, m_s->out.get())) {
        setError(QStringLiteral("Unable to prepare statement"), st);
        return false;
    }
    if (m_s->out.get()->sqld > m_s->out.get()->sqln) {
        m_s->out.reserve(m_s->out.get()->sqld);
        trace("describe");
        if (isc_dsql_describe(st, &m_s->stmt, SQL_DIALECT_V6, m_s->out.get())) {
            setError(QStringLiteral("Unable to describe statement"), st);
            return false;
        }
    }
    // The reply is a tagged item: one byte repeating the code asked for, two bytes of length with
    // the low byte first, then the value. That is why the length is read at info + 1 and the value
    // at info + 3.
    char item = isc_info_sql_stmt_type;
    char info[16] = {};
    trace("info type");
    if (isc_dsql_sql_info(st, &m_s->stmt, 1, &item, sizeof info, info) || info[0] != isc_info_sql_stmt_type) {
        setError(QStringLiteral("Unable to get the statement type"), st);
        return false;
    }
    const int len = isc_vax_integer(info + 1, 2);
    m_s->stmtType = isc_vax_integer(info + 3, static_cast<short>(len));

    m_s->in.reserve(8);
    trace("describe bind");
    if (isc_dsql_describe_bind(st, &m_s->stmt, SQL_DIALECT_V6, m_s->in.get())) {
        setError(QStringLiteral("Unable to describe parameters"), st);
        return false;
    }
    if (m_s->in.get()->sqld > m_s->in.get()->sqln) {
        m_s->in.reserve(m_s->in.get()->sqld);
        trace("describe bind again");
        if (isc_dsql_describe_bind(st, &m_s->stmt, SQL_DIALECT_V6, m_s->in.get())) {
            setError(QStringLiteral("Unable to describe parameters"), st);
            return false;
        }
    }
    // Both read the descriptors, and setupColumns also points them at the row buffer, so they must
    // follow the last describe, which writes the descriptors afresh.
    setupColumns();
    setupParams();

    // What has output but is no select gives its one row with the execute itself and needs no
    // cursor. That covers RETURNING and procedures called with EXECUTE PROCEDURE.
    const bool hasOutput = m_s->out.get()->sqld > 0;
    switch (m_s->stmtType) {
    case isc_info_sql_stmt_select:
    case isc_info_sql_stmt_select_for_upd:
        m_s->mode = Mode::Cursor;
        break;
    case isc_info_sql_stmt_insert:
    case isc_info_sql_stmt_update:
    case isc_info_sql_stmt_delete:
        m_s->mode = hasOutput ? Mode::Singleton : Mode::Dml;
        break;
    case isc_info_sql_stmt_commit:
        m_s->mode = Mode::Commit;
        break;
    case isc_info_sql_stmt_rollback:
        m_s->mode = Mode::Rollback;
        break;
    case isc_info_sql_stmt_start_trans:
        m_s->mode = Mode::StartTransaction;
        break;
    default:
        m_s->mode = hasOutput ? Mode::Singleton : Mode::Plain;
        break;
    }
    const QString keyword = firstKeyword(query);
    m_s->dmlReturning = false;
    // Only for these keywords does a row of NULLs mean that nothing was touched. A procedure may
    // well return NULLs as its true answer, and its row has to be kept.
    if (m_s->mode == Mode::Singleton) {
        // Firebird 3 reports DML with RETURNING as EXECUTE PROCEDURE.
        m_s->dmlReturning = keyword == QLatin1String("INSERT") || keyword == QLatin1String("UPDATE") ||
                            keyword == QLatin1String("DELETE") || keyword == QLatin1String("MERGE");
    }
    // The engine's type alone is not enough: a statement that starts with another keyword is left
    // out of the shared read transaction even when it is reported as a select.
    const bool select = m_s->stmtType == isc_info_sql_stmt_select &&
                        (keyword == QLatin1String("SELECT") || keyword == QLatin1String("WITH"));
    m_s->reads = select && readsOnly(query);
    m_sql = query;
    m_prepared = true;
    return true;
}

namespace {

// The column types whose value has one size and one Qt type, whatever the column.
struct FixedType {
    int sqlType;
    Kind kind;
    QMetaType metaType;
};

// Looks a type up by its number without the null bit. A type not in the table gives the
// Unsupported entry, so the reference is valid in each case.
const FixedType& fixedType(int sqlType)
{
    static const FixedType types[] = {
        {SQL_FLOAT, Kind::Float, QMetaType::fromType<double>()},
        {SQL_DOUBLE, Kind::Double, QMetaType::fromType<double>()},
        {SQL_D_FLOAT, Kind::Double, QMetaType::fromType<double>()},
        {SQL_TYPE_DATE, Kind::Date, QMetaType::fromType<QDate>()},
        {SQL_TYPE_TIME, Kind::Time, QMetaType::fromType<QTime>()},
        {SQL_TIMESTAMP, Kind::Timestamp, QMetaType::fromType<QDateTime>()},
        {SQL_BOOLEAN, Kind::Boolean, QMetaType::fromType<bool>()},
    };
    for (const FixedType& t : types)
        if (t.sqlType == sqlType)
            return t;
    static const FixedType unsupported{0, Kind::Unsupported, QMetaType()};
    return unsupported;
}

} // namespace

// Turns the engine's description into Columns and lays out one buffer for the output row. The
// first pass measures, the second points the descriptors into the buffer; the addresses are known
// only once the total size is.
void FbResult::setupColumns()
{
    XSQLDA* da = m_s->out.get();
    const int n = da->sqld;
    m_s->columns.assign(static_cast<size_t>(n), Column());
    std::vector<size_t> offsets(static_cast<size_t>(n));
    size_t total = 0;
    for (int i = 0; i < n; ++i) {
        XSQLVAR& v = da->sqlvar[i];
        Column& c = m_s->columns[static_cast<size_t>(i)];
        // The lowest bit of sqltype says whether the value may be NULL and is not part of the
        // type.
        const int type = v.sqltype & ~1;
        // For text the low byte of the subtype is the character set; the bits above it carry the
        // collation.
        const int charset = v.sqlsubtype & 0xFF;
        size_t bytes = static_cast<size_t>(std::max<int>(v.sqllen, 0));
        c.sqlType = type;
        c.length = v.sqllen;
        switch (type) {
        case SQL_TEXT:
        case SQL_VARYING:
            c.kind = type == SQL_TEXT ? Kind::Text : Kind::Varying;
            c.bytes = charset == kCharsetOctets;
            c.metaType = c.bytes ? QMetaType::fromType<QByteArray>() : QMetaType::fromType<QString>();
            c.length = v.sqllen / bytesPerChar(charset);
            // A VARYING value begins with a two-byte length that sqllen leaves out. VARCHAR(10) in
            // UTF8 is described as 40 bytes, needs 42, and takes 48 after rounding, while c.length
            // is 10.
            if (type == SQL_VARYING)
                bytes += 2;
            break;
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64:
            c.kind = type == SQL_SHORT ? Kind::Short : type == SQL_LONG ? Kind::Long : Kind::Int64;
            // The engine gives the scale as a power of ten, so NUMERIC(9,2) arrives as a 32-bit
            // integer with sqlscale -2 and becomes scaled with scale 2. The cap keeps the scale a
            // valid index into kPow10.
            c.scaled = v.sqlscale < 0;
            c.scale = c.scaled ? std::min(-v.sqlscale, 18) : 0;
            // The number of decimal digits each integer size can hold in full, as the field length
            // callers see.
            c.length = type == SQL_SHORT ? 4 : type == SQL_LONG ? 9 : 18;
            c.metaType = type == SQL_INT64 ? QMetaType::fromType<qlonglong>() : QMetaType::fromType<int>();
            break;
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
        case SQL_TYPE_DATE:
        case SQL_TYPE_TIME:
        case SQL_TIMESTAMP:
        case SQL_BOOLEAN: {
            const FixedType& fixed = fixedType(type);
            c.kind = fixed.kind;
            c.metaType = fixed.metaType;
            break;
        }
        case SQL_BLOB:
            c.kind = Kind::Blob;
            // Blob subtype 1 is text; the others are handed out as bytes.
            c.bytes = v.sqlsubtype != 1;
            c.metaType = c.bytes ? QMetaType::fromType<QByteArray>() : QMetaType::fromType<QString>();
            c.length = -1;
            break;
        case SQL_NULL:
            c.kind = Kind::Null;
            break;
        default:
            c.kind = Kind::Unsupported;
            break;
        }
        // Each value gets a slot of at least 8 bytes, rounded up to a multiple of 8, so that the
        // next one starts aligned.
        bytes = std::max<size_t>(bytes, 8);
        offsets[static_cast<size_t>(i)] = total;
        total += (bytes + 7) & ~size_t(7);
        c.name = QString::fromUtf8(v.aliasname, v.aliasname_length);
        if (c.name.isEmpty())
            c.name = QString::fromUtf8(v.sqlname, v.sqlname_length);
        c.table = QString::fromUtf8(v.relname, v.relname_length);
    }
    m_s->outBuffer.reset(new quint64[std::max<size_t>(total / 8, 1)]);
    m_s->outIndicators.assign(static_cast<size_t>(n), 0);
    char* base = reinterpret_cast<char*>(m_s->outBuffer.get());
    for (int i = 0; i < n; ++i) {
        XSQLVAR& v = da->sqlvar[i];
        v.sqldata = base + offsets[static_cast<size_t>(i)];
        v.sqlind = &m_s->outIndicators[static_cast<size_t>(i)];
        // Setting the null bit makes the engine write the indicator even for a column described as
        // NOT NULL; appendRow and returnedAValue read the indicator without asking whether the
        // column can be NULL.
        v.sqltype = static_cast<ISC_SHORT>(v.sqltype | 1);
    }
}

// Keeps a copy of what the engine described. bindParam overwrites the descriptor with the type it
// really sends, so without this copy the next execution would start from the changed type.
void FbResult::setupParams()
{
    XSQLDA* da = m_s->in.get();
    const int n = da->sqld;
    m_s->params.assign(static_cast<size_t>(n), Param());
    for (int i = 0; i < n; ++i) {
        const XSQLVAR& v = da->sqlvar[i];
        Param& p = m_s->params[static_cast<size_t>(i)];
        p.type = static_cast<short>(v.sqltype & ~1);
        p.scale = v.sqlscale;
        p.subtype = v.sqlsubtype;
        p.length = v.sqllen;
    }
}

// Binds the values in order, one for each parameter marker. It takes the transaction because a
// BLOB value is written to the engine while it is bound. The numbers in the messages count from 1.
bool FbResult::bindParams(isc_tr_handle* tr)
{
    const int n = m_s->in.get()->sqld;
    const QList<QVariant>& values = boundValues();
    if (values.size() != n) {
        setErrorText(QStringLiteral("Unable to bind parameters: the statement has %1 parameters, %2 values "
                                    "were bound")
                         .arg(n)
                         .arg(values.size()));
        return false;
    }
    for (int i = 0; i < n; ++i) {
        QString why;
        if (!bindParam(i, values.at(i), tr, &why)) {
            if (!why.isEmpty()) // else the engine's error is already set
                setErrorText(QStringLiteral("Unable to bind parameter %1: %2").arg(i + 1).arg(why));
            return false;
        }
    }
    return true;
}

// Sends a value as VARYING text, whatever the parameter's own type, and leaves the conversion to
// the engine. "abc" becomes a length of 3 and three bytes. Besides text parameters it serves
// dates, times and booleans whose text was not recognised here.
bool FbResult::bindText(XSQLVAR& var, Param& p, const QByteArray& bytes, QString* why)
{
    const qsizetype n = bytes.size();
    if (n > kMaxVaryingBytes) {
        *why = QStringLiteral("a text of %1 bytes is longer than Firebird's limit of %2 bytes")
                   .arg(n)
                   .arg(kMaxVaryingBytes);
        return false;
    }
    p.bytes.resize(n + 2);
    const ISC_USHORT len = static_cast<ISC_USHORT>(n);
    std::memcpy(p.bytes.data(), &len, 2);
    if (n)
        std::memcpy(p.bytes.data() + 2, bytes.constData(), static_cast<size_t>(n));
    var.sqltype = SQL_VARYING | 1;
    // An empty text declares a length of 1, while the length stored in front of the data stays 0,
    // which is what makes it empty.
    var.sqllen = static_cast<ISC_SHORT>(std::max<qsizetype>(n, 1));
    var.sqlscale = 0;
    // The bytes are UTF-8 (OCTETS stays OCTETS). A parameter is described in
    // its column's character set (WIN1254, ...); labelled UTF8 the engine
    // transliterates and checks the length in characters.
    const bool octets = (p.type == SQL_TEXT || p.type == SQL_VARYING) && (p.subtype & 0xFF) == kCharsetOctets;
    var.sqlsubtype = octets ? kCharsetOctets : kCharsetUtf8;
    var.sqldata = p.bytes.data();
    return true;
}

// Puts the descriptor back to the described type, then lets the branch for that type change it to
// the form sent. false with *why filled is a conversion problem; false with *why empty means the
// engine's own error is already set.
bool FbResult::bindParam(int index, const QVariant& value, isc_tr_handle* tr, QString* why)
{
    XSQLVAR& var = m_s->in.get()->sqlvar[index];
    Param& p = m_s->params[static_cast<size_t>(index)];
    var.sqltype = static_cast<ISC_SHORT>(p.type | 1);
    var.sqlscale = p.scale;
    var.sqlsubtype = p.subtype;
    var.sqllen = p.length;
    var.sqlind = &p.indicator;
    var.sqldata = p.scalar;
    if (isNullValue(value)) {
        // The engine looks at the indicator and not at the data, so a NULL goes out with the
        // described type and needs no conversion.
        p.indicator = -1;
        return true;
    }
    p.indicator = 0;

    // Text that is not ISO goes as text: the engine reads its own date formats.
    const auto bindTemporal = [&](const auto& parsed, const char* what, auto toIsc) {
        if (!parsed)
            return bindText(var, p, textBytes(value), why);
        if (!parsed->isValid()) {
            *why = QStringLiteral("'%1' is not a valid %2").arg(boundValueText(value), QLatin1String(what));
            return false;
        }
        const auto stored = toIsc(*parsed);
        std::memcpy(p.scalar, &stored, sizeof stored);
        return true;
    };

    switch (p.type) {
    case SQL_NULL:
        return true;
    case SQL_TEXT:
    case SQL_VARYING:
        if (!isStringType(value) && !value.canConvert<QString>()) {
            *why = QStringLiteral("a value of type %1 cannot be converted to text")
                       .arg(QString::fromLatin1(value.typeName()));
            return false;
        }
        return bindText(var, p, textBytes(value), why);
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        // Sent as a 64-bit mantissa with the parameter's scale; the engine checks
        // the range of the column's own type.
        qint64 mantissa = 0;
        // The engine's scale is negative or zero and toScaled wants digits after the point: for a
        // parameter of scale -2 the text 12.345 gives the mantissa 1235. sqlscale keeps the -2 set
        // above, which tells the engine how to read the mantissa.
        if (!toScaled(value, p.scale < 0 ? -p.scale : 0, &mantissa, why))
            return false;
        var.sqltype = SQL_INT64 | 1;
        var.sqllen = sizeof(ISC_INT64);
        std::memcpy(p.scalar, &mantissa, sizeof mantissa);
        return true;
    }
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
        double d = 0;
        if (!toDouble(value, &d, why))
            return false;
        var.sqltype = SQL_DOUBLE | 1;
        var.sqllen = sizeof(double);
        // A double carries its own point, so a scale described for the parameter must not be
        // applied to it.
        var.sqlscale = 0;
        std::memcpy(p.scalar, &d, sizeof d);
        return true;
    }
    case SQL_TYPE_DATE:
        return bindTemporal(temporalParam<QDate>(value, Qt::ISODate), "date", toIscDate);
    case SQL_TYPE_TIME:
        return bindTemporal(temporalParam<QTime>(value, Qt::ISODateWithMs), "time", toIscTime);
    case SQL_TIMESTAMP: {
        QDate date;
        // Midnight is the time for a value that is only a date, as a QDate or as text like
        // 2024-05-01.
        QTime time(0, 0);
        if (value.typeId() == QMetaType::QDateTime) {
            const QDateTime dt = value.toDateTime();
            date = dt.date();
            time = dt.time();
        } else if (value.typeId() == QMetaType::QDate) {
            date = value.toDate();
        } else if (isStringType(value)) {
            const QString text = value.toString().trimmed();
            // Text is tried as a full ISO date-time first, then as a date alone. What matches
            // neither goes to the engine as text, so its own formats keep working.
            QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
            if (!dt.isValid()) {
                const QDate onlyDate = QDate::fromString(text, Qt::ISODate);
                if (onlyDate.isValid())
                    dt = QDateTime(onlyDate, QTime(0, 0));
            }
            if (!dt.isValid())
                return bindText(var, p, textBytes(value), why);
            date = dt.date();
            time = dt.time();
        } else {
            const QDateTime dt = value.toDateTime();
            date = dt.date();
            time = dt.time();
        }
        if (!date.isValid() || !time.isValid()) {
            *why = QStringLiteral("'%1' is not a valid timestamp").arg(boundValueText(value));
            return false;
        }
        ISC_TIMESTAMP ts;
        ts.timestamp_date = toIscDate(date);
        ts.timestamp_time = toIscTime(time);
        std::memcpy(p.scalar, &ts, sizeof ts);
        return true;
    }
    case SQL_BOOLEAN: {
        bool b = false;
        // The words in any letter case and the digits 1 and 0 are settled here. Other text is sent
        // on as it is, and the engine decides whether it is a boolean.
        if (isStringType(value)) {
            const QString text = value.toString().trimmed();
            if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1"))
                b = true;
            else if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 ||
                     text == QLatin1String("0"))
                b = false;
            else
                return bindText(var, p, textBytes(value), why);
        } else if (value.canConvert<bool>()) {
            b = value.toBool();
        } else {
            *why = QStringLiteral("a value of type %1 cannot be converted to a boolean")
                       .arg(QString::fromLatin1(value.typeName()));
            return false;
        }
        const FB_BOOLEAN fb = b ? FB_TRUE : FB_FALSE;
        std::memcpy(p.scalar, &fb, sizeof fb);
        return true;
    }
    case SQL_BLOB: {
        QByteArray bytes;
        if (value.typeId() == QMetaType::QByteArray)
            bytes = *static_cast<const QByteArray*>(value.constData());
        else if (value.typeId() == QMetaType::QString || value.canConvert<QString>())
            bytes = textBytes(value);
        else if (value.canConvert<QByteArray>())
            bytes = value.toByteArray();
        else {
            *why = QStringLiteral("a value of type %1 cannot be stored in a BLOB")
                       .arg(QString::fromLatin1(value.typeName()));
            return false;
        }
        ISC_QUAD id = {};
        // The blob is written before the statement runs, and the parameter carries just its id. It
        // has to be created in the same transaction the statement will run in.
        if (!writeBlob(bytes, tr, &id))
            return false; // error set
        if (p.subtype == 1) // text: the character set of a BLOB travels in sqlscale
            var.sqlscale = kCharsetUtf8;
        std::memcpy(p.scalar, &id, sizeof id);
        return true;
    }
    default:
        *why = QStringLiteral("parameters of SQL type %1 are not supported").arg(p.type);
        return false;
    }
}

// Creates a blob and fills it in segments, since one call takes at most what an unsigned short can
// count. 70000 bytes go as 32768, 32768 and 4464. Empty data writes no segment and gives an empty
// blob, which is not NULL.
bool FbResult::writeBlob(const QByteArray& data, isc_tr_handle* tr, ISC_QUAD* id)
{
    FbDriverPrivate* d = driverState();
    Status st;
    isc_blob_handle blob = 0;
    trace("blob create");
    if (isc_create_blob2(st, &d->db, tr, &blob, id, 0, nullptr)) {
        setError(QStringLiteral("Unable to create a BLOB"), st);
        return false;
    }
    constexpr qsizetype chunk = 32768;
    for (qsizetype pos = 0; pos < data.size(); pos += chunk) {
        const auto n = static_cast<unsigned short>(std::min(chunk, data.size() - pos));
        if (isc_put_segment(st, &blob, n, data.constData() + pos)) {
            setError(QStringLiteral("Unable to write a BLOB"), st);
            Status ignored;
            // Cancelling discards the unfinished blob and its handle, where closing would keep the
            // part already written.
            isc_cancel_blob(ignored, &blob);
            return false;
        }
    }
    if (isc_close_blob(st, &blob)) {
        setError(QStringLiteral("Unable to write a BLOB"), st);
        return false;
    }
    return true;
}

// Reads a whole blob into *out within the transaction that fetched its row. The length asked for
// first only sets the starting size; the loop goes on until the engine reports the end, so a
// missing or short answer still gives the whole content.
bool FbResult::readBlob(const ISC_QUAD& id, isc_tr_handle* tr, QByteArray* out)
{
    FbDriverPrivate* d = driverState();
    Status st;
    isc_blob_handle blob = 0;
    ISC_QUAD blobId = id;
    trace("blob open");
    if (isc_open_blob2(st, &d->db, tr, &blob, &blobId, 0, nullptr)) {
        setError(QStringLiteral("Unable to open a BLOB"), st);
        return false;
    }
    qsizetype capacity = 0;
    char item = isc_info_blob_total_length;
    char info[32] = {};
    if (!isc_blob_info(st, &blob, 1, &item, sizeof info, info) && info[0] == isc_info_blob_total_length) {
        const short len = static_cast<short>(isc_vax_integer(info + 1, 2));
        capacity = isc_vax_integer(info + 3, len);
    }
    out->resize(std::max<qsizetype>(capacity, 0));
    qsizetype pos = 0;
    for (;;) {
        // When the announced length was exact the buffer is full before the end has been reported,
        // and the last call still needs room to read into. A 10-byte blob is read at once, the
        // buffer grows to 65546, the end arrives, and the resize after the loop brings it back to
        // 10.
        if (pos == out->size())
            out->resize(pos + 65536);
        const auto room = static_cast<unsigned short>(std::min<qsizetype>(out->size() - pos, 65535));
        unsigned short got = 0;
        const ISC_STATUS rc = isc_get_segment(st, &blob, &got, room, out->data() + pos);
        // isc_segment means that the segment was longer than the room given; its rest comes with
        // the next call, so it counts as progress and not as an error.
        if (rc == 0 || rc == isc_segment) {
            pos += got;
            continue;
        }
        if (rc == isc_segstr_eof)
            break;
        setError(QStringLiteral("Unable to read a BLOB"), st);
        Status ignored;
        isc_close_blob(ignored, &blob);
        return false;
    }
    out->resize(pos);
    isc_close_blob(st, &blob);
    return true;
}

// Decodes the row in the buffer and adds one cell per column. Each branch must add exactly one, as
// cells are found by row * columns + column. A failed blob read leaves a partial row that m_rows
// does not count; run then clears the cache.
bool FbResult::appendRow(isc_tr_handle* tr)
{
    const XSQLDA* da = m_s->out.get();
    const int n = da->sqld;
    for (int i = 0; i < n; ++i) {
        const XSQLVAR& v = da->sqlvar[i];
        const Column& c = m_s->columns[static_cast<size_t>(i)];
        if (*v.sqlind < 0) {
            // An invalid variant stands for NULL in the cache; isNull, data and takeCell test for
            // it.
            m_cells.emplace();
            continue;
        }
        const char* p = v.sqldata;
        switch (c.kind) {
        case Kind::Text: {
            qsizetype len = v.sqllen;
            if (c.bytes) {
                m_cells.emplace(QByteArray(p, len));
            } else {
                // CHAR values arrive padded with blanks to their full width, so blanks at the end
                // are dropped, those that were stored on purpose included. OCTETS values keep
                // their full length, since there each byte may matter.
                while (len > 0 && p[len - 1] == ' ')
                    --len;
                m_cells.emplace(QString::fromUtf8(p, len));
            }
            break;
        }
        case Kind::Varying: {
            ISC_USHORT len = 0;
            std::memcpy(&len, p, 2);
            if (c.bytes)
                m_cells.emplace(QByteArray(p + 2, len));
            else
                m_cells.emplace(QString::fromUtf8(p + 2, len));
            break;
        }
        case Kind::Short:
            m_cells.emplace(integerCell(loaded<ISC_SHORT>(p), c.scaled));
            break;
        case Kind::Long:
            m_cells.emplace(integerCell(loaded<ISC_LONG>(p), c.scaled));
            break;
        case Kind::Int64:
            m_cells.emplace(static_cast<qlonglong>(loaded<ISC_INT64>(p)));
            break;
        case Kind::Float: {
            // Through the float's shortest text, so 0.1f reads as 0.1, not 0.10000000149.
            const float f = loaded<float>(p);
            // The widened value stands for infinity and NaN, which skip the detour through text.
            double d = f;
            if (std::isfinite(f)) {
                char buffer[64];
                const auto r = std::to_chars(buffer, buffer + sizeof buffer, f);
                if (r.ec == std::errc())
                    std::from_chars(buffer, r.ptr, d);
            }
            m_cells.emplace(d);
            break;
        }
        case Kind::Double:
            m_cells.emplace(loaded<double>(p));
            break;
        case Kind::Date:
            m_cells.emplace(fromIscDate(loaded<ISC_DATE>(p)));
            break;
        case Kind::Time:
            m_cells.emplace(fromIscTime(loaded<ISC_TIME>(p)));
            break;
        case Kind::Timestamp: {
            const auto ts = loaded<ISC_TIMESTAMP>(p);
            m_cells.emplace(QDateTime(fromIscDate(ts.timestamp_date), fromIscTime(ts.timestamp_time)));
            break;
        }
        case Kind::Boolean:
            m_cells.emplace(*reinterpret_cast<const FB_BOOLEAN*>(p) != 0);
            break;
        case Kind::Blob: {
            QByteArray bytes;
            if (!readBlob(loaded<ISC_QUAD>(p), tr, &bytes))
                return false;
            if (c.bytes)
                m_cells.emplace(std::move(bytes));
            else
                m_cells.emplace(QString::fromUtf8(bytes));
            break;
        }
        case Kind::Null:
        case Kind::Unsupported:
            // A column of a type not read here still takes its cell, so that the cells after it
            // keep their places.
            m_cells.emplace();
            break;
        }
    }
    ++m_rows;
    return true;
}

// The indicator is negative for NULL. It reads what the last execute wrote, so it has to be called
// before the statement runs again.
bool FbResult::returnedAValue() const
{
    return std::any_of(m_s->outIndicators.begin(), m_s->outIndicators.end(), [](short ind) { return ind >= 0; });
}

// Asks the engine for the counts of the last execute and adds up inserts, updates and deletes;
// rows merely selected are left out. Two inserted and three updated give 5. -1 means that the
// engine did not tell.
int FbResult::recordsAffected()
{
    char item = isc_info_sql_records;
    char info[64] = {};
    Status st;
    trace("info records");
    if (isc_dsql_sql_info(st, &m_s->stmt, 1, &item, sizeof info, info) || info[0] != isc_info_sql_records)
        return -1;
    int total = 0;
    // After the item code and its two-byte length come the counters, each as one byte of code, two
    // of length and the value, closed by isc_info_end.
    const char* p = info + 3;
    const char* end = info + sizeof info;
    while (p < end && *p != isc_info_end) {
        const char code = *p++;
        const short len = static_cast<short>(isc_vax_integer(p, 2));
        p += 2;
        const int value = isc_vax_integer(p, len);
        p += len;
        if (code == isc_info_req_insert_count || code == isc_info_req_update_count ||
            code == isc_info_req_delete_count)
            total += value;
    }
    return total;
}

// Runs the statement and repeats it once in two cases the caller need not see: a SELECT that
// turned out to write, and a statement prepared against metadata that has changed. The error of
// the first try is cleared before the second. The second try's own failure is final, which rules
// out an endless loop.
bool FbResult::exec()
{
    bool usedReadTransaction = false;
    if (run(&usedReadTransaction))
        return true;
    const QStringList codes = lastError().nativeErrorCode().split(QLatin1Char(' '));
    auto reported = [&codes](ISC_STATUS code) { return codes.contains(QString::number(code)); };
    // With keepReadOnly set the refusal is the wanted outcome, and the error is left for the
    // caller.
    if (usedReadTransaction && reported(isc_read_only_trans) && !m_keepReadOnly) {
        // A SELECT that writes (a selectable procedure): its own transaction, now and later.
        m_s->reads = false;
        setLastError(QSqlError());
        return run(&usedReadTransaction);
    }
    FbDriverPrivate* d = driverState();
    if (d && reported(isc_obsolete_metadata)) {
        // What the statement was prepared against has changed since: every
        // statement kept is let go and this one prepared again, once.
        d->statements.clear();
        m_s->drop();
        m_prepared = false;
        const QString sql = m_sql;
        setLastError(QSqlError());
        if (!doPrepare(sql))
            return false;
        return run(&usedReadTransaction);
    }
    return false;
}

// One execution from start to end: choose the transaction, bind, execute, read the rows, and
// commit if the transaction is the statement's own. The result becomes active only after all this
// has succeeded. *usedReadTransaction tells exec whether a refused write can be tried again
// elsewhere.
bool FbResult::run(bool* usedReadTransaction)
{
    clearRows();
    setAt(QSql::BeforeFirstRow);
    setActive(false);
    setSelect(false);
    m_affected = -1;
    m_affectedAsked = false;

    FbDriverPrivate* d = driverState();
    if (!d || !d->db) {
        setErrorText(QStringLiteral("Unable to execute statement: the database is not open"),
                     QSqlError::ConnectionError);
        return false;
    }
    if (!m_prepared || !m_s->stmt) {
        setErrorText(QStringLiteral("Unable to execute statement: nothing is prepared"));
        return false;
    }
    switch (m_s->mode) {
    case Mode::Commit:
    case Mode::Rollback: {
        // COMMIT and ROLLBACK as SQL text act on the driver's explicit transaction, so that its
        // handle and commit count stay right. Without an explicit transaction they succeed and do
        // nothing more.
        endAutoTransaction(true);
        bool ok = true;
        if (d->trans)
            ok = m_s->mode == Mode::Commit ? m_driver->commitTransaction() : m_driver->rollbackTransaction();
        if (!ok) {
            setLastError(m_driver->lastError());
            return false;
        }
        setActive(true);
        return true;
    }
    case Mode::StartTransaction:
        endAutoTransaction(true);
        setErrorText(QStringLiteral("Unable to execute statement: start transactions with "
                                    "QSqlDatabase::transaction()"),
                     QSqlError::TransactionError);
        return false;
    default:
        break;
    }

    if (m_s->stmtType == isc_info_sql_stmt_ddl) {
        // Statements kept prepared hold on to what they use: a change of it
        // would find it in use. They are prepared again as they come.
        d->statements.clear();
        d->endReadTransaction();
    }
    // Outside an explicit transaction the read transaction serves plain reads, and with
    // keepReadOnly anything that opens a cursor. Inside one it serves only plain reads that asked
    // for the committed view; the rest must see the transaction's own changes.
    const bool forRead = ((m_s->reads || (m_keepReadOnly && m_s->mode == Mode::Cursor)) && !d->trans)
                         || (m_committedView && m_s->reads);
    *usedReadTransaction = forRead;
    bool autoCommit = false;
    isc_tr_handle* tr = useTransaction(forRead, &autoCommit);
    if (!tr)
        return false;
    // A failed bind may have left blobs written in the statement's own transaction; rolling it
    // back removes them.
    if (!bindParams(tr))
        return abandonExecution(autoCommit);
    XSQLDA* in = m_s->in.get()->sqld > 0 ? m_s->in.get() : nullptr;
    Status st;
    switch (m_s->mode) {
    case Mode::Cursor: {
        // The client sends the execute of a SELECT with its first fetch:
        // one round trip to a server for a lookup's row (executing it as a
        // singleton, isc_dsql_execute2, measured slower).
        trace("open", m_sql);
        if (isc_dsql_execute(st, tr, &m_s->stmt, SQL_DIALECT_V6, in))
            return failExecution(QStringLiteral("Unable to execute query"), st, autoCommit);
        ISC_STATUS rc = 0;
        bool ok = true;
        int skipped = 0;
        m_rowsAfterWindow = false;
        // Fetch gives 0 for a row and 100 at the end of the rows; other codes are errors. A
        // skipped row is fetched but not decoded, so its blobs are not read.
        while ((rc = isc_dsql_fetch(st, &m_s->stmt, SQL_DIALECT_V6, m_s->out.get())) == 0) {
            if (skipped < m_windowSkip) {
                ++skipped;
                continue;
            }
            // With skip 20 and limit 10 at most 31 rows are fetched: 20 passed over, 10 kept, and
            // the 31st only proves that there are more. A limit of 0 keeps none and still tells
            // whether a row exists. A negative limit reads to the end.
            if (m_windowLimit >= 0 && m_rows >= m_windowLimit) {
                // One row past the window: there are more; the cursor closes here.
                m_rowsAfterWindow = true;
                rc = 100;
                break;
            }
            if (!appendRow(tr)) {
                ok = false; // error set by the blob reader
                break;
            }
        }
        if (ok && rc != 100) {
            setError(QStringLiteral("Unable to fetch row"), st);
            ok = false;
        }
        Status closeStatus;
        // Closes the cursor but keeps the statement prepared, so it can be executed again or
        // parked. This happens after errors too.
        isc_dsql_free_statement(closeStatus, &m_s->stmt, DSQL_close);
        if (!ok)
            return abandonExecution(autoCommit);
        setSelect(true);
        break;
    }
    case Mode::Singleton:
        trace("execute2", m_sql);
        if (isc_dsql_execute2(st, tr, &m_s->stmt, SQL_DIALECT_V6, in, m_s->out.get()))
            return failExecution(QStringLiteral("Unable to execute statement"), st, autoCommit);
        // An UPDATE/DELETE ... RETURNING that touched no row returns NULLs: no
        // row. A value that is not NULL is a row touched, and RETURNING
        // touches one at most; only all NULLs are asked of the engine (a
        // round trip through a server).
        if (m_s->dmlReturning)
            m_affected = returnedAValue() ? 1 : recordsAffected();
        else
            m_affectedAsked = true;
        if (!(m_s->dmlReturning && m_affected == 0) && !appendRow(tr))
            return abandonExecution(autoCommit); // error set by the blob reader
        setSelect(true);
        break;
    default:
        trace("execute", m_sql);
        if (isc_dsql_execute(st, tr, &m_s->stmt, SQL_DIALECT_V6, in))
            return failExecution(QStringLiteral("Unable to execute statement"), st, autoCommit);
        // Counted when asked for: one round trip less through a server.
        m_affectedAsked = m_s->mode == Mode::Dml;
        break;
    }
    // The rows, blob contents included, are already in the cache, so the transaction may end here.
    // If the commit fails the rows are withdrawn, since what they report did not come to stay.
    if (autoCommit && !endAutoTransaction(true)) {
        clearRows();
        setSelect(false);
        return false;
    }
    setActive(true);
    return true;
}

// A copy of one cell, leaving the cache intact, so a value may be read repeatedly. Outside the
// rows or columns it gives an invalid variant, whereas a NULL inside them is a null variant with
// the column's type.
QVariant FbResult::data(int i)
{
    if (i < 0 || static_cast<size_t>(i) >= m_s->columns.size() || at() < 0 || at() >= m_rows)
        return QVariant();
    const Column& c = m_s->columns[static_cast<size_t>(i)];
    const QVariant& cell = m_cells[static_cast<size_t>(at()) * m_s->columns.size() + static_cast<size_t>(i)];
    if (!c.scaled)
        return cell.isValid() ? cell : QVariant(c.metaType);
    const QSql::NumericalPrecisionPolicy policy = numericalPrecisionPolicy();
    if (!cell.isValid())
        return QVariant(scaledMetaType(policy));
    return scaledValue(*static_cast<const qlonglong*>(cell.constData()), c.scale, policy);
}

bool FbResult::isNull(int i)
{
    if (i < 0 || static_cast<size_t>(i) >= m_s->columns.size() || at() < 0 || at() >= m_rows)
        return true;
    return !m_cells[static_cast<size_t>(at()) * m_s->columns.size() + static_cast<size_t>(i)].isValid();
}

// Moves freely over the cached rows, backward as well. Outside them the position is left alone and
// false is returned. With no rows fetchLast asks for -1 and so fails here too.
bool FbResult::fetch(int i)
{
    if (i < 0 || i >= m_rows)
        return false;
    setAt(i);
    return true;
}

bool FbResult::fetchFirst()
{
    return fetch(0);
}

bool FbResult::fetchLast()
{
    return fetch(m_rows - 1);
}

// The exact number of rows kept, known without fetching because they are all in the cache; with a
// row window it counts the window, not the whole set.
int FbResult::size()
{
    return isSelect() ? m_rows : -1;
}

int FbResult::numRowsAffected()
{
    // The engine answers for the last execute of this handle, so the question has to come before
    // the statement is run again or given up. The answer is kept, and a second call costs nothing.
    if (m_affectedAsked && m_s->stmt) {
        m_affected = recordsAffected();
        m_affectedAsked = false;
    }
    return m_affected;
}

QSqlRecord FbResult::record() const
{
    const QSql::NumericalPrecisionPolicy policy = numericalPrecisionPolicy();
    // A scaled column's type depends on the precision policy, so a record made under another
    // policy cannot be reused. It is kept with the prepared statement and comes back with it from
    // the cache.
    if (m_s->record && m_s->recordPolicy == policy)
        return *m_s->record;
    QSqlRecord rec;
    for (const Column& c : m_s->columns) {
        QSqlField f(c.name, c.scaled ? scaledMetaType(policy) : c.metaType, c.table);
        f.setLength(c.length);
        f.setPrecision(c.scale);
        f.setSqlType(c.sqlType);
        rec.append(f);
    }
    m_s->record = rec;
    m_s->recordPolicy = policy;
    return rec;
}

// ---------------------------------------------------------------------------
// Driver
// ---------------------------------------------------------------------------

int takeRows(QSqlQuery& query, const RowSink& sink)
{
    // QSqlQuery gives its result only as const; the rows are ours to move
    // because the query was executed by the caller and is read no further.
    auto* result = dynamic_cast<FbResult*>(const_cast<QSqlResult*>(query.result()));
    // A query of another driver is not an FbResult; -1 sets that apart from a result of 0 rows.
    if (!result)
        return -1;
    return result->takeRows(sink);
}

int takeCells(QSqlQuery& query, std::vector<QVariant>& cells)
{
    auto* result = dynamic_cast<FbResult*>(const_cast<QSqlResult*>(query.result()));
    if (!result)
        return -1;
    return result->takeCells(cells);
}

// Takes effect at the next run; rows already read are not cut. A negative skip counts as 0, and a
// negative limit means no limit.
void setRowWindow(QSqlQuery& query, int skip, int limit)
{
    auto* result = dynamic_cast<FbResult*>(const_cast<QSqlResult*>(query.result()));
    if (!result)
        return;
    result->m_windowSkip = std::max(skip, 0);
    result->m_windowLimit = limit;
}

bool rowsAfterWindow(const QSqlQuery& query)
{
    const auto* result = dynamic_cast<const FbResult*>(query.result());
    return result && result->m_rowsAfterWindow;
}

// Nothing shown here switches this off again: it holds for the later runs of this query's result.
// A query of another driver is left alone without a word.
void keepReadOnly(QSqlQuery& query)
{
    if (auto* result = dynamic_cast<FbResult*>(const_cast<QSqlResult*>(query.result())))
        result->m_keepReadOnly = true;
}

// Lets a plain read inside an explicit transaction go to the shared read transaction, so it sees
// what is committed and not the explicit transaction's own pending changes. Statements that are
// not plain reads are unaffected.
void readCommitted(QSqlQuery& query)
{
    if (auto* result = dynamic_cast<FbResult*>(const_cast<QSqlResult*>(query.result())))
        result->m_committedView = true;
}

QString driverName()
{
    return QStringLiteral("DARVOFB");
}

void registerDriver()
{
    static std::once_flag once;
    std::call_once(once, [] { QSqlDatabase::registerSqlDriver(driverName(), new QSqlDriverCreator<FbDriver>); });
}

FbDriver::FbDriver(QObject* parent)
    : QSqlDriver(parent), m(std::make_unique<FbDriverPrivate>())
{
    // Decimals come out as exact text unless a caller chooses another policy; new results take
    // this setting over.
    setNumericalPrecisionPolicy(QSql::HighPrecision);
}

FbDriver::~FbDriver()
{
    close();
}

// QuerySize holds because rows are cached in full. Named placeholders are not among these, so Qt
// rewrites them to question marks before the text reaches the result.
bool FbDriver::hasFeature(DriverFeature feature) const
{
    switch (feature) {
    case Transactions:
    case QuerySize:
    case BLOB:
    case Unicode:
    case PreparedQueries:
    case PositionalPlaceholders:
    case LowPrecisionNumbers:
        return true;
    default:
        return false;
    }
}

// Checks the options, builds the attach parameters, attaches, and only then stores the handle and
// the transaction parameters. A failure before that leaves the driver closed with its error set.
// An open connection is closed first, which ends its transactions and statements.
bool FbDriver::open(const QString& db, const QString& user, const QString& password, const QString& host,
                    int port, const QString& connectOptions)
{
    if (isOpen())
        close();

    QString charset = QStringLiteral("UTF8");
    QString role;
    // -1 waits for a lock without limit, 0 does not wait, and a positive number waits that many
    // seconds.
    int lockTimeout = -1;
    const QStringList options = connectOptions.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& raw : options) {
        const QString option = raw.trimmed();
        if (option.isEmpty())
            continue;
        const qsizetype eq = option.indexOf(QLatin1Char('='));
        const QString key = (eq < 0 ? option : option.left(eq)).trimmed().toUpper();
        const QString value = eq < 0 ? QString() : option.mid(eq + 1).trimmed();
        if (key == QLatin1String("ISC_DPB_LC_CTYPE")) {
            // Text goes both ways as UTF-8; UNICODE_FSS is UTF-8 too.
            const QString upper = value.toUpper();
            if (upper == QLatin1String("UNICODE_FSS")) {
                charset = upper;
            } else if (!value.isEmpty() && upper != QLatin1String("UTF8") && upper != QLatin1String("UTF-8")) {
                setLastError(QSqlError(QStringLiteral("Unable to open database: the DARVOFB driver supports "
                                                      "only the UTF8 connection character set, not '%1'")
                                           .arg(value),
                                       QString(), QSqlError::ConnectionError));
                setOpenError(true);
                return false;
            }
        } else if (key == QLatin1String("ISC_DPB_SQL_ROLE_NAME")) {
            role = value;
        } else if (key == QLatin1String("DARVO_LOCK_TIMEOUT")) {
            bool ok = false;
            lockTimeout = value.toInt(&ok);
            if (!ok) {
                setLastError(QSqlError(QStringLiteral("Unable to open database: invalid DARVO_LOCK_TIMEOUT '%1'")
                                           .arg(value),
                                       QString(), QSqlError::ConnectionError));
                setOpenError(true);
                return false;
            }
        } else {
            qWarning("DARVOFB: unknown connect option '%s' ignored", qPrintable(option));
        }
    }

    // The parameter block is a version byte followed by items of tag, one length byte and value.
    // As the length is a single byte, addString takes at most 255 bytes of a value.
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    auto addString = [&dpb](char tag, const QByteArray& value) {
        dpb.append(tag);
        dpb.append(char(std::min<qsizetype>(value.size(), 255)));
        dpb.append(value.left(255));
    };
    dpb.append(char(isc_dpb_utf8_filename));
    dpb.append(char(0));
    if (!user.isEmpty())
        addString(isc_dpb_user_name, user.toUtf8());
    if (!password.isEmpty())
        addString(isc_dpb_password, password.toUtf8());
    addString(isc_dpb_lc_ctype, charset.toUtf8());
    if (!role.isEmpty())
        addString(isc_dpb_sql_role_name, role.toUtf8());
    // A four-byte number with the low byte first: the dialect, then three zero bytes.
    dpb.append(char(isc_dpb_sql_dialect));
    dpb.append(char(4));
    dpb.append(char(SQL_DIALECT_V6));
    dpb.append(3, char(0));
    // Firm databases linger on a server after their last user leaves; the
    // embedded engine of a program must not keep the file to itself after
    // the program is done with it (tools and other programs open it next).
    if (host.isEmpty()) {
        dpb.append(char(isc_dpb_nolinger));
        dpb.append(char(0));
    }

    QString target = db;
    // For host srv and port 3055 this gives srv/3055: followed by the database; without a port the
    // engine's default applies. An empty host leaves the bare path, which the embedded engine
    // opens.
    if (!host.isEmpty())
        target = host + (port > 0 ? QLatin1Char('/') + QString::number(port) : QString()) + QLatin1Char(':') + db;
    const QByteArray path = target.toUtf8();

    Status st;
    isc_db_handle handle = 0;
    if (isc_attach_database(st, 0, path.constData(), &handle, static_cast<short>(dpb.size()), dpb.constData())) {
        setLastError(makeError(QStringLiteral("Unable to open database"), st, QSqlError::ConnectionError));
        setOpenError(true);
        return false;
    }

    // The default for explicit and autocommitted transactions: writing, read committed, with
    // readers taking the last committed version of a record. Wait or nowait decides what happens
    // on a lock conflict.
    QByteArray tpb;
    tpb.append(char(isc_tpb_version3));
    tpb.append(char(isc_tpb_write));
    tpb.append(char(isc_tpb_read_committed));
    tpb.append(char(isc_tpb_rec_version));
    tpb.append(char(lockTimeout == 0 ? isc_tpb_nowait : isc_tpb_wait));
    if (lockTimeout > 0) {
        const qint32 seconds = std::min(lockTimeout, 32767);
        tpb.append(char(isc_tpb_lock_timeout));
        tpb.append(char(4));
        // The seconds go low byte first: 300 becomes 2C 01 00 00. The cap above keeps the number
        // within a signed 16-bit value.
        for (int i = 0; i < 4; ++i)
            tpb.append(char((seconds >> (8 * i)) & 0xFF));
    }
    static quint64 attachments = 0;
    m->db = handle;
    m->trans = 0;
    m->tpb = tpb;
    // Opening again gives a new number and sets the commit count back to 0, so two counts can be
    // compared only when their attachment numbers are equal.
    m->attachment = ++attachments;
    m->commits = 0;
    setOpen(true);
    setOpenError(false);
    return true;
}

// The order matters: statements held by results, then the cached ones, then the transactions, and
// the detach last, because the earlier handles belong to the attachment. An explicit transaction
// still open is rolled back, so work that was not committed is lost.
void FbDriver::close()
{
    if (!m->db) {
        if (isOpen())
            setOpen(false);
        return;
    }
    for (FbResult* r : std::as_const(m->results))
        r->release();
    m->statements.clear();
    m->endReadTransaction();
    Status st;
    if (m->trans) {
        isc_rollback_transaction(st, &m->trans);
        m->trans = 0;
    }
    isc_detach_database(st, &m->db);
    m->db = 0;
    setOpen(false);
    setOpenError(false);
}

QSqlResult* FbDriver::createResult() const
{
    return new FbResult(this);
}

// Sets the error and returns false, so that a caller can fail in one return statement. The other
// overload adds the engine's own message and codes.
bool FbDriver::transactionFailed(const QString& text)
{
    setLastError(QSqlError(text, QString(), QSqlError::TransactionError));
    return false;
}

bool FbDriver::transactionFailed(const QString& context, const ISC_STATUS* status)
{
    setLastError(makeError(context, status, QSqlError::TransactionError));
    return false;
}

// A read-only transaction that sees the database as it stood at its start, whatever others commit
// meanwhile. It takes the place of the explicit transaction, so it cannot be started beside one
// and is ended by the ordinary commit or rollback.
bool FbDriver::beginSnapshot()
{
    if (!m->db || m->trans)
        return transactionFailed(QStringLiteral("Unable to start a snapshot: %1")
                                     .arg(m->db ? QStringLiteral("a transaction is already active")
                                                : QStringLiteral("the database is not open")));
    static const QByteArray snapshotTpb = [] {
        QByteArray t;
        t.append(char(isc_tpb_version3));
        t.append(char(isc_tpb_read));
        t.append(char(isc_tpb_concurrency));
        t.append(char(isc_tpb_nowait));
        return t;
    }();
    Status st;
    if (!m->startTransaction(&m->trans, st, &snapshotTpb)) {
        m->trans = 0;
        return transactionFailed(QStringLiteral("Unable to start a snapshot"), st);
    }
    return true;
}

// Gives the attachment number and the count of its commits. If both are the same at two moments,
// this connection committed nothing in between; writes of other connections do not show. Without
// an open connection of this driver the answer is the empty value.
ConnectionWrites connectionWrites(const QSqlDatabase& db)
{
    auto* driver = qobject_cast<FbDriver*>(db.driver());
    if (!driver || !driver->isOpen())
        return {};
    return {driver->m->attachment, driver->m->commits};
}

bool beginReadOnlySnapshot(const QSqlDatabase& db)
{
    auto* driver = qobject_cast<FbDriver*>(db.driver());
    return driver && driver->beginSnapshot();
}

bool FbDriver::beginTransaction()
{
    if (!m->db)
        return transactionFailed(QStringLiteral("Unable to start a transaction: the database is not open"));
    if (m->trans)
        return transactionFailed(QStringLiteral("Unable to start a transaction: one is already active"));
    Status st;
    if (!m->startTransaction(&m->trans, st)) {
        m->trans = 0;
        return transactionFailed(QStringLiteral("Unable to start a transaction"), st);
    }
    return true;
}

bool FbDriver::commitTransaction()
{
    if (!m->trans)
        return transactionFailed(QStringLiteral("Unable to commit: no transaction is active"));
    Status st;
    trace("commit");
    // The handle is left alone on failure, unlike in endAutoTransaction: here the transaction
    // belongs to the caller, who still has to end it.
    if (isc_commit_transaction(st, &m->trans)) {
        // The transaction stays active; the caller rolls it back.
        return transactionFailed(QStringLiteral("Unable to commit the transaction"), st);
    }
    m->trans = 0;
    ++m->commits;
    return true;
}

bool FbDriver::rollbackTransaction()
{
    if (!m->trans)
        return transactionFailed(QStringLiteral("Unable to roll back: no transaction is active"));
    Status st;
    trace("rollback");
    const bool failed = isc_rollback_transaction(st, &m->trans) != 0;
    m->trans = 0; // a transaction that cannot be rolled back is lost with its connection
    if (failed)
        return transactionFailed(QStringLiteral("Unable to roll back the transaction"), st);
    return true;
}

// Reads the names from the catalog. The system flag decides first, so a system view counts as a
// system table; a relation with stored view code is a view, and the rest are tables. A closed
// connection or a failed query gives an empty list.
QStringList FbDriver::tables(QSql::TableType type) const
{
    QStringList out;
    if (!isOpen())
        return out;
    QSqlQuery q(createResult());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT RDB$RELATION_NAME, IIF(RDB$VIEW_BLR IS NULL, 0, 1), "
                               "COALESCE(RDB$SYSTEM_FLAG, 0) FROM RDB$RELATIONS ORDER BY RDB$RELATION_NAME")))
        return out;
    while (q.next()) {
        const bool view = q.value(1).toInt() != 0;
        const bool system = q.value(2).toInt() != 0;
        const bool wanted = system ? (type & QSql::SystemTables) != 0
                                   : view ? (type & QSql::Views) != 0 : (type & QSql::Tables) != 0;
        if (wanted)
            out.append(q.value(0).toString());
    }
    return out;
}

// Describes a table from the catalog without running a query on it. The name is matched as
// catalogName gives it, so an unquoted name finds the upper-case table. An unknown table gives an
// empty record.
QSqlRecord FbDriver::record(const QString& tableName) const
{
    QSqlRecord rec;
    if (!isOpen())
        return rec;
    const QString table = catalogName(tableName);
    QSqlQuery q(createResult());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "SELECT rf.RDB$FIELD_NAME, f.RDB$FIELD_TYPE, f.RDB$FIELD_SUB_TYPE, f.RDB$FIELD_LENGTH, "
        "f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_SCALE, f.RDB$FIELD_PRECISION, "
        "COALESCE(rf.RDB$NULL_FLAG, f.RDB$NULL_FLAG, 0), "
        "COALESCE(rf.RDB$DEFAULT_SOURCE, f.RDB$DEFAULT_SOURCE), f.RDB$CHARACTER_SET_ID, "
        "IIF(f.RDB$COMPUTED_BLR IS NULL, 0, 1), rf.RDB$IDENTITY_TYPE "
        "FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
        "WHERE rf.RDB$RELATION_NAME = ? ORDER BY rf.RDB$FIELD_POSITION"));
    q.addBindValue(table);
    if (!q.exec())
        return rec;
    const QSql::NumericalPrecisionPolicy policy = numericalPrecisionPolicy();
    while (q.next()) {
        const QString name = q.value(0).toString();
        const int type = q.value(1).toInt();
        const int subType = q.value(2).toInt();
        const int byteLength = q.value(3).toInt();
        const QVariant charLength = q.value(4);
        // Turned round because the catalog stores it negative: -2 becomes 2 digits after the
        // point.
        const int scale = -q.value(5).toInt();
        const int precision = q.value(6).toInt();
        // The query has already merged the column's own NOT NULL flag with that of its domain, and
        // it treats the default the same way, the column's first.
        const bool required = q.value(7).toInt() != 0;
        const QString defaultSource = q.value(8).toString().trimmed();
        const int charset = q.value(9).toInt();
        const bool computed = q.value(10).toInt() != 0;
        const bool identity = !q.value(11).isNull();

        QMetaType metaType;
        int length = byteLength;
        switch (type) {
        case 7:  // SMALLINT
        case 8:  // INTEGER
        case 16: // BIGINT
            if (scale > 0)
                metaType = scaledMetaType(policy);
            else
                metaType = type == 16 ? QMetaType::fromType<qlonglong>() : QMetaType::fromType<int>();
            // The declared precision where there is one, else the digits the integer type holds in
            // full, as in setupColumns.
            length = precision > 0 ? precision : (type == 7 ? 4 : type == 8 ? 9 : 18);
            break;
        case 10: // FLOAT
        case 11: // D_FLOAT
        case 27: // DOUBLE PRECISION
            metaType = QMetaType::fromType<double>();
            break;
        case 12:
            metaType = QMetaType::fromType<QDate>();
            break;
        case 13:
            metaType = QMetaType::fromType<QTime>();
            break;
        case 35:
            metaType = QMetaType::fromType<QDateTime>();
            break;
        case 14: // CHAR
        case 37: // VARCHAR
        case 40: // CSTRING
            metaType = charset == kCharsetOctets ? QMetaType::fromType<QByteArray>() : QMetaType::fromType<QString>();
            // Characters where the catalog knows them, so a VARCHAR(10) in UTF8 shows 10 and not
            // 40.
            length = charLength.isNull() ? byteLength : charLength.toInt();
            break;
        case 23:
            metaType = QMetaType::fromType<bool>();
            break;
        case 261: // BLOB
            metaType = subType == 1 ? QMetaType::fromType<QString>() : QMetaType::fromType<QByteArray>();
            length = -1;
            break;
        default:
            break;
        }
        QSqlField f(name, metaType, table);
        f.setLength(length);
        f.setPrecision(scale > 0 ? scale : 0);
        f.setRequiredStatus(required ? QSqlField::Required : QSqlField::Optional);
        f.setSqlType(type);
        f.setReadOnly(computed);
        f.setAutoValue(identity);
        if (!defaultSource.isEmpty()) {
            QString def = defaultSource;
            // The catalog keeps the clause as it was written; "DEFAULT 0" is cut to "0", leaving
            // the bare expression.
            if (def.startsWith(QLatin1String("DEFAULT"), Qt::CaseInsensitive))
                def = def.mid(7).trimmed();
            f.setDefaultValue(def);
        }
        rec.append(f);
    }
    return rec;
}

// Adds the key's columns in their order within the index. A table without a primary key, or one
// that is unknown, gives an index with no fields.
QSqlIndex FbDriver::primaryIndex(const QString& tableName) const
{
    const QString table = catalogName(tableName);
    QSqlIndex index(table);
    if (!isOpen())
        return index;
    QSqlQuery q(createResult());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "SELECT rc.RDB$INDEX_NAME, s.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS rc "
        "JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = rc.RDB$INDEX_NAME "
        "WHERE rc.RDB$RELATION_NAME = ? AND rc.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
        "ORDER BY s.RDB$FIELD_POSITION"));
    q.addBindValue(table);
    if (!q.exec())
        return index;
    QSqlRecord rec;
    bool haveRecord = false;
    while (q.next()) {
        // The table's record is read at the first key column, so a table without a key costs one
        // query less. Running it inside this loop does not disturb q, whose rows are already
        // cached.
        if (!haveRecord) {
            rec = record(tableName);
            haveRecord = true;
        }
        index.setName(q.value(0).toString());
        const QString field = q.value(1).toString();
        const int pos = rec.indexOf(field);
        // A key column not found in the record is still listed, by name and without a type.
        index.append(pos >= 0 ? rec.field(pos) : QSqlField(field, QMetaType(), table));
    }
    return index;
}

// Quotes a name only when it would change its meaning without quotes, and leaves one that is
// already quoted alone. A quote inside is doubled: a"b becomes "a""b".
QString FbDriver::escapeIdentifier(const QString& identifier, IdentifierType type) const
{
    if (identifier.isEmpty() || isIdentifierEscaped(identifier, type) || isPlainUpperIdentifier(identifier))
        return identifier;
    QString inner = identifier;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

// Writes a value as a Firebird literal for SQL text. Bytes become a hexadecimal literal, 01 FF
// giving x'01ff', and times carry milliseconds. Text and numbers are left to Qt's own formatting.
QString FbDriver::formatValue(const QSqlField& field, bool trimStrings) const
{
    if (field.isNull())
        return QStringLiteral("NULL");
    const QVariant v = field.value();
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case QMetaType::QDate:
        return QLatin1Char('\'') + v.toDate().toString(Qt::ISODate) + QLatin1Char('\'');
    case QMetaType::QTime:
        return QLatin1Char('\'') + v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")) + QLatin1Char('\'');
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return QLatin1Char('\'') + dt.date().toString(Qt::ISODate) + QLatin1Char(' ') +
               dt.time().toString(QStringLiteral("HH:mm:ss.zzz")) + QLatin1Char('\'');
    }
    case QMetaType::QByteArray:
        return QStringLiteral("x'") + QString::fromLatin1(v.toByteArray().toHex()) + QLatin1Char('\'');
    default:
        return QSqlDriver::formatValue(field, trimStrings);
    }
}

// A pointer to the attachment handle inside the driver's state, valid as long as the driver lives;
// the handle it points to is zero while the connection is closed.
QVariant FbDriver::handle() const
{
    return QVariant::fromValue(static_cast<void*>(&m->db));
}

isc_db_handle* FbDriver::databaseHandle() const
{
    return &m->db;
}

// Null when no explicit transaction is open; the shared read transaction is not offered here. The
// pointer leads to the driver's own handle, so ending the transaction through it bypasses the
// commit count.
isc_tr_handle* FbDriver::explicitTransaction() const
{
    return m->trans ? &m->trans : nullptr;
}

} // namespace darvo::fbsql
