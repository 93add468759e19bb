// The DARVOFB Qt SQL driver against real embedded Firebird databases.

#include "db/Errors.h"
#include "db/fbsql/FbApi.h"
#include "db/fbsql/FbDriver.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

using namespace darvo;

namespace {

// Firebird status codes the program classifies errors by.
constexpr qint64 kUniqueKey = 335544665;
// Arrives as the leading code of both foreign key failures; the code after it, kMasterMissing or
// kDetailsPresent, tells which side of the relation was at fault.
constexpr qint64 kForeignKey = 335544466;
constexpr qint64 kMasterMissing = 335544838;
constexpr qint64 kDetailsPresent = 335544839;
constexpr qint64 kLockConflict = 335544345;
constexpr qint64 kLockTimeout = 335544510;
// Leads the three codes of a record conflict, followed by kUpdateConflict and
// kConcurrentTransaction. By itself it doesn't tell a true deadlock from a row another transaction
// has changed.
constexpr qint64 kDeadlock = 335544336;
constexpr qint64 kUpdateConflict = 335544451;
constexpr qint64 kConcurrentTransaction = 335544878;
constexpr qint64 kNoPermission = 335544352;
constexpr qint64 kUserException = 335544517;
// Shared by numbers out of range and by text too long for its column; kStringTruncation beside it
// marks the second case.
constexpr qint64 kArithmetic = 335544321;
constexpr qint64 kStringTruncation = 335544914;
constexpr qint64 kDsqlError = 335544569;

// Twelve letters that take two bytes each in UTF-8, 24 bytes in all, so code that mixes up
// character and byte counts gives a wrong length or a cut letter.
const QString kTurkish = QStringLiteral("ğüşıöçİĞÜŞÖÇ");

// A value type of the program's kind: it reaches the driver through its QString converter.
struct TestDecimal {
    QString text;
};

} // namespace

// The macro specializes a Qt template and so has to stand outside the unnamed namespace, which is
// closed before it and opened again after it. QVariant::fromValue needs the type declared here.
Q_DECLARE_METATYPE(TestDecimal)

namespace {

// The driver puts the engine's whole list of codes into the one native error string;
// parseEngineCodes splits it again, keeping the order the tests compare.
QList<qint64> codesOf(const QSqlError& e)
{
    return parseEngineCodes(e.nativeErrorCode());
}

// Gives each test a new database file in its own temporary directory, with m_db as the main
// connection. Further connections come from connect(), which records their names so that TearDown
// can close and remove them.
class FbDriverTest : public ::testing::Test {
protected:
    // The order matters: the driver must be registered before a connection can name it, and the
    // file must exist before m_db opens it. A failed ASSERT leaves this method early.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("test.fdb"));
        fbsql::registerDriver();
        fbsql::createDatabase(m_path, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        m_db = connect();
        ASSERT_TRUE(m_db.isOpen());
    }

    void TearDown() override
    {
        // Qt warns and leaves queries invalid when a connection is removed while a QSqlDatabase
        // handle to it is alive. The fixture's own handle goes first; those local to a test are
        // gone once its body has returned.
        m_db = QSqlDatabase();
        for (const QString& name : std::as_const(m_names)) {
            {
                // Looked up with open = false, so a connection that a test closed or failed to
                // open isn't opened again here. The inner block ends this handle's life before
                // removeDatabase.
                QSqlDatabase db = QSqlDatabase::database(name, false);
                db.close();
            }
            QSqlDatabase::removeDatabase(name);
        }
    }

    // Opens one more connection to the test's database. `options` is the driver's connect option
    // string, such as DARVO_LOCK_TIMEOUT=2, and must be set before open() to take effect.
    QSqlDatabase connect(const QString& options = QString(), const QString& user = QStringLiteral("SYSDBA"))
    {
        // Qt's connection names are global to the process, so the counter is static and goes on
        // across tests: fbtest_1, fbtest_2 and so on.
        static std::atomic<int> counter{0};
        const QString name = QStringLiteral("fbtest_%1").arg(++counter);
        QSqlDatabase db = QSqlDatabase::addDatabase(fbsql::driverName(), name);
        db.setDatabaseName(m_path);
        db.setUserName(user);
        db.setPassword(QStringLiteral("masterkey"));
        db.setConnectOptions(options);
        // ASSERT can't be used in a function that returns a value. A failed open is reported and
        // the closed connection is still recorded and returned, which is why some callers check
        // isOpen().
        EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
        m_names.append(name);
        return db;
    }

    // For setup statements. The ASSERT inside ends just this helper: the test is marked failed but
    // goes on with its next line.
    void run(const QString& sql) { run(m_db, sql); }
    static void run(QSqlDatabase db, const QString& sql)
    {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << "\n" << q.lastError().text().toStdString();
    }

    // Runs one query with positional parameters and returns the first column of its first row.
    // After a failure it returns an invalid QVariant, which reads as 0 or as empty text. The query
    // object ends with the call, so a later statement meets no open result from here.
    static QVariant scalar(QSqlDatabase db, const QString& sql, const QVariantList& params = {})
    {
        QSqlQuery q(db);
        EXPECT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (const QVariant& p : params)
            q.addBindValue(p);
        EXPECT_TRUE(q.exec()) << sql.toStdString() << "\n" << q.lastError().text().toStdString();
        EXPECT_TRUE(q.next()) << sql.toStdString();
        return q.value(0);
    }
    QVariant scalar(const QString& sql, const QVariantList& params = {}) { return scalar(m_db, sql, params); }

    // Declared first and so destroyed last: the directory and the database in it are deleted after
    // the connections are closed.
    QTemporaryDir m_dir;
    QString m_path;
    QSqlDatabase m_db;
    QStringList m_names;
};

// ---------------------------------------------------------------------------
// Exact decimals
// ---------------------------------------------------------------------------

TEST(FbDecimalText, ParsesAndFormatsExactly)
{
    // `mantissa` is the value times ten to the power `scale`, the integer form in which Firebird
    // stores a NUMERIC: 12.50 at scale 2 is 1250.
    struct Case {
        const char* text;
        int scale;
        fbsql::DecimalParse result;
        qint64 mantissa;
    };
    const qint64 min = std::numeric_limits<qint64>::min();
    const qint64 max = std::numeric_limits<qint64>::max();
    // Digits beyond the scale are rounded half away from zero: 1.005 at scale 2 is 100.5 and gives
    // 101, -1.005 gives -101, 1.00499 gives 100. Rounding comes before the range check:
    // 922337203685477.58075 at scale 4 is half above the largest qint64 and rounds up out of
    // range. The comma and the exponent are refused, not read in part.
    const Case cases[] = {
        {"1.005", 2, fbsql::DecimalParse::Ok, 101},
        {"-1.005", 2, fbsql::DecimalParse::Ok, -101},
        {"1.00499", 2, fbsql::DecimalParse::Ok, 100},
        {" +7 ", 2, fbsql::DecimalParse::Ok, 700},
        {".5", 0, fbsql::DecimalParse::Ok, 1},
        {"-922337203685477.5808", 4, fbsql::DecimalParse::Ok, min},
        {"922337203685477.5807", 4, fbsql::DecimalParse::Ok, max},
        {"922337203685477.5808", 4, fbsql::DecimalParse::Overflow, 0},
        {"922337203685477.58075", 4, fbsql::DecimalParse::Overflow, 0},
        {"123456789012345678901234567890", 0, fbsql::DecimalParse::Overflow, 0},
        {"", 2, fbsql::DecimalParse::Invalid, 0},
        {"-", 2, fbsql::DecimalParse::Invalid, 0},
        {"1,5", 2, fbsql::DecimalParse::Invalid, 0},
        {"1e5", 2, fbsql::DecimalParse::Invalid, 0},
        {"1.2.3", 2, fbsql::DecimalParse::Invalid, 0},
    };
    for (const Case& c : cases) {
        qint64 m = 0;
        EXPECT_EQ(fbsql::parseScaled(QString::fromLatin1(c.text), c.scale, &m), c.result) << c.text;
        // The mantissa is compared for accepted texts alone, so the test sets no rule for what a
        // refused text leaves in it.
        if (c.result == fbsql::DecimalParse::Ok) {
            EXPECT_EQ(m, c.mantissa) << c.text;
        }
    }
    // The sign has to be written separately when the whole part is zero: -29 / 100 is 0 in integer
    // arithmetic and has lost it.
    EXPECT_EQ(fbsql::formatScaled(-29, 2), QStringLiteral("-0.29"));
    EXPECT_EQ(fbsql::formatScaled(1250, 2), QStringLiteral("12.50"));
    EXPECT_EQ(fbsql::formatScaled(0, 4), QStringLiteral("0.0000"));
    // The smallest qint64 has no positive counterpart, so a formatter that simply negates its
    // input would overflow here.
    EXPECT_EQ(fbsql::formatScaled(min, 4), QStringLiteral("-922337203685477.5808"));
    EXPECT_EQ(fbsql::formatScaled(-5, 0), QStringLiteral("-5"));
}

TEST_F(FbDriverTest, NumericValuesRoundTripExactly)
{
    // The driver's default policy. Under it columns with a scale are read as text, which the
    // expected strings below rely on.
    EXPECT_EQ(m_db.driver()->numericalPrecisionPolicy(), QSql::HighPrecision);
    // The precision picks the storage: NUMERIC(4,2) is a SMALLINT, NUMERIC(9,2) an INTEGER and
    // NUMERIC(18,x) a BIGINT, so the cases pass through three integer widths.
    run(QStringLiteral("CREATE TABLE NUM (ID INTEGER NOT NULL PRIMARY KEY, N2 NUMERIC(18,2), "
                       "N3 NUMERIC(18,3), N4 NUMERIC(18,4), S2 NUMERIC(4,2), I2 NUMERIC(9,2), "
                       "I0 INTEGER, B0 BIGINT)"));
    // Must be registered before the TestDecimal case is bound: without a converter the QVariant
    // can't be turned into text. The registration holds for the whole process.
    QMetaType::registerConverter<TestDecimal, QString>([](const TestDecimal& d) { return d.text; });

    struct Case {
        const char* column;
        QVariant value;
        QString expected;
    };
    // Each value goes through a bound parameter and is read back from the table. Doubles are
    // expected to round as their short decimal spelling does: 0.1 + 0.2 gives 0.30, and 1.0005 at
    // scale 3 gives 1.001. The longest texts sit at the ends of the 64-bit range, where a detour
    // through double would lose digits.
    const Case cases[] = {
        {"N2", QStringLiteral("1.005"), QStringLiteral("1.01")},
        {"N2", QStringLiteral("-1.005"), QStringLiteral("-1.01")},
        {"N2", QStringLiteral("1.00499"), QStringLiteral("1.00")},
        {"N2", QStringLiteral(" 12.5 "), QStringLiteral("12.50")},
        {"N2", QStringLiteral("-0.29"), QStringLiteral("-0.29")},
        {"N2", QStringLiteral("92233720368547.75"), QStringLiteral("92233720368547.75")},
        {"N2", QStringLiteral("-92233720368547.758"), QStringLiteral("-92233720368547.76")},
        {"N2", 42, QStringLiteral("42.00")},
        {"N2", qlonglong(-92233720368547), QStringLiteral("-92233720368547.00")},
        {"N2", 2.675, QStringLiteral("2.68")}, // binary 2.67499999...: rounded, never truncated
        {"N2", 0.1 + 0.2, QStringLiteral("0.30")},
        {"N2", -1.005, QStringLiteral("-1.01")},
        {"N2", 92233720368547.75, QStringLiteral("92233720368547.75")},
        {"N2", QVariant::fromValue(TestDecimal{QStringLiteral("1234.565")}), QStringLiteral("1234.57")},
        {"N3", QStringLiteral("1.0005"), QStringLiteral("1.001")},
        {"N3", 1.0005, QStringLiteral("1.001")},
        {"N3", QStringLiteral("-0.0005"), QStringLiteral("-0.001")},
        {"N3", uint(7), QStringLiteral("7.000")},
        {"N4", QStringLiteral("0.29"), QStringLiteral("0.2900")},
        {"N4", 0.29, QStringLiteral("0.2900")},
        {"N4", QStringLiteral("-922337203685477.5808"), QStringLiteral("-922337203685477.5808")},
        {"N4", QStringLiteral("922337203685477.5807"), QStringLiteral("922337203685477.5807")},
        {"N4", QStringLiteral("0.00004"), QStringLiteral("0.0000")},
        {"N4", QStringLiteral("-0.00005"), QStringLiteral("-0.0001")},
        {"S2", QStringLiteral("12.345"), QStringLiteral("12.35")},
        {"I2", QStringLiteral("-1234567.125"), QStringLiteral("-1234567.13")},
        {"I0", QStringLiteral("2147483647"), QStringLiteral("2147483647")},
        {"I0", 2.5, QStringLiteral("3")},
        {"B0", QStringLiteral("-9223372036854775808"), QStringLiteral("-9223372036854775808")},
        {"B0", qlonglong(9223372036854775807LL), QStringLiteral("9223372036854775807")},
    };
    int id = 0;
    for (const Case& c : cases) {
        // A row of its own for each case, so the primary key holds and the SELECT below reads back
        // just the value written now.
        ++id;
        const QString column = QString::fromLatin1(c.column);
        SCOPED_TRACE(QStringLiteral("%1 <- %2").arg(column, c.value.toString()).toStdString());
        QSqlQuery ins(m_db);
        ASSERT_TRUE(ins.prepare(QStringLiteral("INSERT INTO NUM (ID, %1) VALUES (?, ?)").arg(column)));
        ins.addBindValue(id);
        ins.addBindValue(c.value);
        ASSERT_TRUE(ins.exec()) << ins.lastError().text().toStdString();
        const QVariant back = scalar(QStringLiteral("SELECT %1 FROM NUM WHERE ID = ?").arg(column), {id});
        EXPECT_EQ(back.toString(), c.expected);
        // Columns without a scale keep their integer types; a column with one comes back as text
        // even for a whole value such as 42.00.
        if (column == QLatin1String("I0"))
            EXPECT_EQ(back.typeId(), QMetaType::Int);
        else if (column == QLatin1String("B0"))
            EXPECT_EQ(back.typeId(), QMetaType::LongLong);
        else
            EXPECT_EQ(back.typeId(), QMetaType::QString);
    }

    // Refused: the exec fails with a message and nothing is stored.
    struct Refusal {
        const char* column;
        QVariant value;
    };
    // The long integer is refused for its scaled form: 92233720368547759 times 100 is
    // 9223372036854775900, 93 above the largest qint64. Empty text is an error here, neither zero
    // nor NULL, and "12abc" isn't cut to 12.
    const Refusal refusals[] = {
        {"N2", QStringLiteral("abc")},
        {"N2", QStringLiteral("1,5")},
        {"N2", QStringLiteral("")},
        {"N2", QStringLiteral("1.2.3")},
        {"N2", QStringLiteral("1e5")},
        {"N2", QStringLiteral("99999999999999999999")},
        {"N2", qlonglong(92233720368547759)},
        {"N4", QStringLiteral("922337203685477.58075")},
        {"N2", std::numeric_limits<double>::quiet_NaN()},
        {"N2", 1e300},
        {"I0", QStringLiteral("12abc")},
    };
    for (const Refusal& r : refusals) {
        const QString column = QString::fromLatin1(r.column);
        SCOPED_TRACE(QStringLiteral("%1 <- %2").arg(column, r.value.toString()).toStdString());
        QSqlQuery ins(m_db);
        // The refusals share ID 1000. A row stored by mistake would be found by the COUNT below.
        ASSERT_TRUE(ins.prepare(QStringLiteral("INSERT INTO NUM (ID, %1) VALUES (1000, ?)").arg(column)));
        ins.addBindValue(r.value);
        EXPECT_FALSE(ins.exec());
        EXPECT_TRUE(ins.lastError().isValid());
        EXPECT_FALSE(ins.lastError().text().isEmpty());
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM NUM WHERE ID = 1000")).toInt(), 0);
    }

    // NUMERIC(4,2) lives in a SMALLINT: the engine refuses 400.00 with its own codes.
    QSqlQuery big(m_db);
    // At scale 2 the value is 40000, more than the 32767 a SMALLINT can hold, though it would fit
    // the wider NUMERIC columns.
    ASSERT_TRUE(big.prepare(QStringLiteral("INSERT INTO NUM (ID, S2) VALUES (1001, ?)")));
    big.addBindValue(QStringLiteral("400"));
    EXPECT_FALSE(big.exec());
    EXPECT_TRUE(codesOf(big.lastError()).contains(kArithmetic)) << big.lastError().nativeErrorCode().toStdString();
}

// Reads the same stored numbers under the default policy and then under the three low precision
// ones, set on each query and not on the connection.
TEST_F(FbDriverTest, NumericPrecisionPolicies)
{
    run(QStringLiteral("CREATE TABLE P (A NUMERIC(18,4), B NUMERIC(9,2), C NUMERIC(18,2))"));
    run(QStringLiteral("INSERT INTO P VALUES (0.29, -12.75, NULL)"));

    QSqlQuery high(m_db);
    ASSERT_TRUE(high.exec(QStringLiteral("SELECT A, B, C FROM P")));
    ASSERT_TRUE(high.next());
    EXPECT_EQ(high.value(0), QVariant(QStringLiteral("0.2900")));
    EXPECT_EQ(high.value(1), QVariant(QStringLiteral("-12.75")));
    // The third column is a null that still carries its column's type, so code choosing by
    // metaType() treats it like the other amounts.
    EXPECT_TRUE(high.isNull(2));
    EXPECT_TRUE(high.value(2).isNull());
    EXPECT_EQ(high.value(2).metaType(), QMetaType::fromType<QString>());
    const QSqlRecord rec = high.record();
    EXPECT_EQ(rec.field(0).name(), QStringLiteral("A"));
    EXPECT_EQ(rec.field(0).tableName(), QStringLiteral("P"));
    EXPECT_EQ(rec.field(0).metaType(), QMetaType::fromType<QString>());
    // For a column with a scale, precision() is the number of digits after the point: 4 for
    // NUMERIC(18,4).
    EXPECT_EQ(rec.field(0).precision(), 4);
    EXPECT_EQ(rec.field(1).precision(), 2);

    struct Case {
        QSql::NumericalPrecisionPolicy policy;
        QVariant a;
        QVariant b;
    };
    // The integer policies cut toward zero and don't round: 0.29 gives 0 and -12.75 gives -12, not
    // -13.
    const Case cases[] = {
        {QSql::LowPrecisionDouble, QVariant(0.29), QVariant(-12.75)},
        {QSql::LowPrecisionInt64, QVariant(qlonglong(0)), QVariant(qlonglong(-12))},
        {QSql::LowPrecisionInt32, QVariant(0), QVariant(-12)},
    };
    for (const Case& c : cases) {
        QSqlQuery q(m_db);
        // Has to come before exec(), which decides the types of the columns read.
        q.setNumericalPrecisionPolicy(c.policy);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT A, B FROM P")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0), c.a) << int(c.policy);
        EXPECT_EQ(q.value(1), c.b) << int(c.policy);
        // QVariant compares numbers of different types by value, so an int 0 would pass for a
        // qlonglong 0 above; the type needs this check of its own.
        EXPECT_EQ(q.value(0).metaType(), c.a.metaType());
        // The same text's kept statement describes its columns by the policy asked now.
        EXPECT_EQ(q.record().field(0).metaType(), c.a.metaType()) << int(c.policy);
    }
}

// ---------------------------------------------------------------------------
// Every other type
// ---------------------------------------------------------------------------

TEST_F(FbDriverTest, AllTypesRoundTripAndNulls)
{
    // Fifteen columns; `values` below is bound by position and must keep this order.
    run(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, V VARCHAR(40), C CHAR(20), "
                       "O VARCHAR(8) CHARACTER SET OCTETS, TB BLOB SUB_TYPE TEXT, BB BLOB SUB_TYPE BINARY, "
                       "D DATE, TM TIME, TS TIMESTAMP, BO BOOLEAN, DP DOUBLE PRECISION, FL FLOAT, "
                       "SI SMALLINT, II INTEGER, BI BIGINT)"));
    // A Firebird blob segment holds at most 65535 bytes. This text and the binary below are
    // longer, so both need several segments, and the two-byte letters can fall across a segment's
    // edge.
    QString longText;
    while (longText.size() < 150000)
        longText += kTurkish + QStringLiteral(" satır ") + QString::number(longText.size()) + QLatin1Char('\n');
    QByteArray binary(300000, '\0');
    // The i / 256 term shifts the pattern from one 256-byte block to the next: byte 0 is 0 and
    // byte 256 is 1. A block repeated or left out therefore shows, and the zero bytes would end a
    // value treated as a C string.
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char((i * 7 + i / 256) & 0xFF);
    // A leap day, then a time with milliseconds and the last second of a year: values that an
    // error of one day or a dropped fraction would change.
    const QDate date(2024, 2, 29);
    const QTime time(13, 45, 10, 123);
    const QDateTime stamp(QDate(1999, 12, 31), QTime(23, 59, 58, 999));

    QSqlQuery ins(m_db);
    ASSERT_TRUE(ins.prepare(QStringLiteral("INSERT INTO T VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")));
    // The byte array is given its length, 3, because it starts with a zero byte and would
    // otherwise be taken as empty.
    const QVariantList values = {1,        kTurkish, kTurkish, QByteArray("\x00\x01\xff", 3), longText,
                                 binary,   date,     time,     stamp,   true,
                                 -1.5e-7,  0.1,      -32768,   2147483647, qlonglong(-9223372036854775807LL)};
    for (const QVariant& v : values)
        ins.addBindValue(v);
    ASSERT_TRUE(ins.exec()) << ins.lastError().text().toStdString();
    // The same prepared statement with every value NULL (id aside).
    ins.addBindValue(2);
    // QVariant(metaType) is a null of that type. The position used by addBindValue starts again
    // after each exec(), so these fill the statement's parameters from the first one on.
    for (int i = 1; i < values.size(); ++i)
        ins.addBindValue(QVariant(values.at(i).metaType()));
    ASSERT_TRUE(ins.exec()) << ins.lastError().text().toStdString();

    QSqlQuery q(m_db);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT * FROM T ORDER BY ID")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1), QVariant(kTurkish));
    EXPECT_EQ(q.value(2), QVariant(kTurkish)); // CHAR(20): trailing blanks removed
    // The OCTETS character set marks raw bytes, so the column is read as a QByteArray and its
    // bytes aren't decoded as text.
    EXPECT_EQ(q.value(3), QVariant(QByteArray("\x00\x01\xff", 3)));
    EXPECT_EQ(q.value(4).typeId(), QMetaType::QString);
    EXPECT_EQ(q.value(4).toString(), longText);
    EXPECT_EQ(q.value(5).typeId(), QMetaType::QByteArray);
    EXPECT_EQ(q.value(5).toByteArray(), binary);
    EXPECT_EQ(q.value(6), QVariant(date));
    EXPECT_EQ(q.value(7), QVariant(time));
    EXPECT_EQ(q.value(8), QVariant(stamp));
    // A Firebird TIMESTAMP carries no time zone; the driver gives it as local time, which the
    // comparison with `stamp` also needs.
    EXPECT_EQ(q.value(8).toDateTime().timeSpec(), Qt::LocalTime);
    EXPECT_EQ(q.value(9), QVariant(true));
    EXPECT_EQ(q.value(10), QVariant(-1.5e-7));
    // The float nearest to 0.1, widened directly to double, is about 0.10000000149 and would not
    // equal 0.1.
    EXPECT_EQ(q.value(11), QVariant(0.1)); // FLOAT read through its shortest text
    EXPECT_EQ(q.value(12), QVariant(-32768));
    EXPECT_EQ(q.value(13), QVariant(2147483647));
    EXPECT_EQ(q.value(14), QVariant(qlonglong(-9223372036854775807LL)));

    ASSERT_TRUE(q.next());
    const QSqlRecord rec = q.record();
    // Starts at 1 because the ID is set in this row too. A null cell must have the type the record
    // announces for its column.
    for (int i = 1; i < rec.count(); ++i) {
        EXPECT_TRUE(q.isNull(i)) << i;
        EXPECT_TRUE(q.value(i).isNull()) << i;
        EXPECT_EQ(q.value(i).metaType(), rec.field(i).metaType()) << i;
    }
    EXPECT_EQ(rec.field(1).metaType(), QMetaType::fromType<QString>());
    // The length is in characters: the engine reserves up to four bytes for each in UTF-8, which
    // would make it 160 if bytes were counted.
    EXPECT_EQ(rec.field(1).length(), 40);
    EXPECT_EQ(rec.field(3).metaType(), QMetaType::fromType<QByteArray>());
    EXPECT_EQ(rec.field(6).metaType(), QMetaType::fromType<QDate>());
    EXPECT_EQ(rec.field(7).metaType(), QMetaType::fromType<QTime>());
    EXPECT_EQ(rec.field(8).metaType(), QMetaType::fromType<QDateTime>());
    EXPECT_EQ(rec.field(9).metaType(), QMetaType::fromType<bool>());
    EXPECT_EQ(rec.field(14).metaType(), QMetaType::fromType<qlonglong>());
    EXPECT_FALSE(q.next());
}

TEST_F(FbDriverTest, DateAndTimeParametersTakeTheirPartOfADateTimeOrTheirText)
{
    const QDateTime stamp(QDate(2024, 2, 29), QTime(8, 9, 10, 250));
    struct Case {
        const char* cast; // the parameter's type
        QVariant bound;
        QVariant stored;
    };
    const Case cases[] = {
        {"DATE", stamp, QDate(2024, 2, 29)},
        {"DATE", QDate(2024, 2, 29), QDate(2024, 2, 29)},
        {"DATE", QStringLiteral(" 2024-02-29 "), QDate(2024, 2, 29)},
        {"DATE", QStringLiteral("29.02.2024"), QDate(2024, 2, 29)}, // the engine's own format
        {"TIME", stamp, QTime(8, 9, 10, 250)},
        {"TIME", QTime(23, 59, 58, 999), QTime(23, 59, 58, 999)},
        {"TIME", QStringLiteral("08:09:10.250"), QTime(8, 9, 10, 250)},
    };
    for (const Case& c : cases) {
        // The CAST gives the placeholder its type without a table of our own, and RDB$DATABASE
        // holds exactly one row.
        const QString sql = QStringLiteral("SELECT CAST(? AS %1) FROM RDB$DATABASE").arg(QLatin1String(c.cast));
        EXPECT_EQ(scalar(sql, {c.bound}), c.stored) << c.cast << " " << c.bound.toString().toStdString();
    }

    // A value that is neither a date nor text is refused before the engine sees it.
    for (const char* cast : {"DATE", "TIME"}) {
        QSqlQuery q(m_db);
        ASSERT_TRUE(q.prepare(QStringLiteral("SELECT CAST(? AS %1) FROM RDB$DATABASE").arg(QLatin1String(cast))));
        q.addBindValue(3.5);
        // prepare() succeeds because the parameter's type is known but its value isn't yet; the
        // refusal comes at exec(), when 3.5 is converted.
        EXPECT_FALSE(q.exec());
        EXPECT_TRUE(q.lastError().text().contains(
            QStringLiteral("is not a valid %1").arg(QString::fromLatin1(cast).toLower())))
            << q.lastError().text().toStdString();
    }
}

TEST_F(FbDriverTest, TextLimitsStringsForOtherTypesAndNullParams)
{
    // The declared lengths are characters. The first row fills V with five two-byte letters, 10
    // bytes, which a byte limit of 5 would refuse.
    run(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, V VARCHAR(5), C CHAR(3), "
                       "D DATE, TS TIMESTAMP, BO BOOLEAN)"));
    QSqlQuery ins(m_db);
    ASSERT_TRUE(ins.prepare(QStringLiteral("INSERT INTO T (ID, V, C, D, TS, BO) VALUES (?, ?, ?, ?, ?, ?)")));
    // Text for the other types is accepted in ISO form, and "false" must become a false BOOLEAN,
    // not true for being a text with content.
    const QVariantList ok = {1, QStringLiteral("ğüşıö"), QStringLiteral("İ"), QStringLiteral("2024-02-29"),
                             QStringLiteral("2024-02-29T08:09:10.250"), QStringLiteral("false")};
    for (const QVariant& v : ok)
        ins.addBindValue(v);
    ASSERT_TRUE(ins.exec()) << ins.lastError().text().toStdString();
    // Text the engine converts by itself (dd.mm.yyyy) and an empty string.
    const QVariantList engine = {2, QStringLiteral(""), QStringLiteral(""), QStringLiteral("01.03.2024"),
                                 QDate(2024, 3, 1), 1};
    // In this row a QDate goes into the TIMESTAMP column and the integer 1 into the BOOLEAN; they
    // are read back as midnight of that day and as true.
    for (const QVariant& v : engine)
        ins.addBindValue(v);
    ASSERT_TRUE(ins.exec()) << ins.lastError().text().toStdString();

    QSqlQuery q(m_db);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT V, C, D, TS, BO FROM T ORDER BY ID")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("ğüşıö"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("İ"));
    EXPECT_EQ(q.value(2).toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(q.value(3).toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(8, 9, 10, 250)));
    EXPECT_EQ(q.value(4), QVariant(false));
    ASSERT_TRUE(q.next());
    // Empty text is stored as empty text: a null check alone would tell it from NULL, as the
    // comparison below doesn't.
    EXPECT_FALSE(q.isNull(0));
    EXPECT_EQ(q.value(0), QVariant(QString()));
    EXPECT_EQ(q.value(2).toDate(), QDate(2024, 3, 1));
    EXPECT_EQ(q.value(3).toDateTime(), QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    EXPECT_EQ(q.value(4), QVariant(true));

    // Six characters into VARCHAR(5): Firebird's own truncation error.
    ins.addBindValue(3);
    ins.addBindValue(QStringLiteral("ğüşıöç"));
    // The remaining four columns accept NULL, so the text that is too long is the statement's
    // single fault.
    for (int i = 0; i < 4; ++i)
        ins.addBindValue(QVariant());
    EXPECT_FALSE(ins.exec());
    const QList<qint64> codes = codesOf(ins.lastError());
    EXPECT_TRUE(codes.contains(kArithmetic)) << ins.lastError().nativeErrorCode().toStdString();
    EXPECT_TRUE(codes.contains(kStringTruncation)) << ins.lastError().nativeErrorCode().toStdString();

    // Firebird 3 types "? IS NULL" parameters as SQL_NULL.
    QSqlQuery sel(m_db);
    // Positional placeholders: the same logical value must be bound twice, once for the null test
    // and once for the comparison.
    ASSERT_TRUE(sel.prepare(QStringLiteral("SELECT COUNT(*) FROM T WHERE (? IS NULL OR ID = ?)")));
    sel.addBindValue(QVariant());
    sel.addBindValue(QVariant());
    ASSERT_TRUE(sel.exec()) << sel.lastError().text().toStdString();
    ASSERT_TRUE(sel.next());
    // With NULL bound the first condition holds for both rows, so the filter is off and the count
    // is 2.
    EXPECT_EQ(sel.value(0).toInt(), 2);
    // The two values differ on purpose to show their places: the first just has to be non-null,
    // the second picks ID 2, so one row is counted.
    sel.addBindValue(1);
    sel.addBindValue(2);
    ASSERT_TRUE(sel.exec()) << sel.lastError().text().toStdString();
    ASSERT_TRUE(sel.next());
    EXPECT_EQ(sel.value(0).toInt(), 1);

    // Columns in a legacy single-byte character set: the engine transliterates
    // our UTF-8 and counts characters, not bytes.
    run(QStringLiteral("CREATE TABLE W (A VARCHAR(8) CHARACTER SET WIN1254, B CHAR(8) CHARACTER SET ISO8859_9, "
                       "C BLOB SUB_TYPE TEXT CHARACTER SET WIN1254)"));
    // Eight letters fill the columns to their full width. In UTF-8 they are 16 bytes, so a length
    // check in bytes would refuse them.
    const QString eight = QStringLiteral("ğüşıöçİĞ");
    QSqlQuery w(m_db);
    ASSERT_TRUE(w.prepare(QStringLiteral("INSERT INTO W VALUES (?, ?, ?)")));
    for (int i = 0; i < 3; ++i)
        w.addBindValue(eight);
    ASSERT_TRUE(w.exec()) << w.lastError().text().toStdString();
    // The same QSqlQuery takes a new statement. The comparison in WHERE also needs the bound text
    // converted to the column's character set, or no row would be found.
    ASSERT_TRUE(w.prepare(QStringLiteral("SELECT A, B, C, OCTET_LENGTH(A) FROM W WHERE A = ?")));
    w.addBindValue(eight);
    ASSERT_TRUE(w.exec()) << w.lastError().text().toStdString();
    ASSERT_TRUE(w.next());
    EXPECT_EQ(w.value(0).toString(), eight);
    EXPECT_EQ(w.value(1).toString(), eight);
    EXPECT_EQ(w.value(2).toString(), eight);
    // One byte for each letter shows the text was stored as WIN1254; UTF-8 would give 16.
    EXPECT_EQ(w.value(3).toInt(), 8);

    // Wrong parameter count.
    QSqlQuery wrong(m_db);
    ASSERT_TRUE(wrong.prepare(QStringLiteral("SELECT ID FROM T WHERE ID = ?")));
    // Nothing was bound for the one placeholder. exec() must fail and not take the missing value
    // for NULL.
    EXPECT_FALSE(wrong.exec());
}

// ---------------------------------------------------------------------------
// Statement kinds
// ---------------------------------------------------------------------------

TEST_F(FbDriverTest, ReturningProceduresBlocksAndRowCounts)
{
    // The identity numbers the rows 1, 2, 3 in the order of the inserts, which the loop below and
    // the WHERE clauses further down count on.
    run(QStringLiteral("CREATE TABLE R (ID INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, "
                       "AD VARCHAR(20), TUTAR NUMERIC(18,2))"));
    run(QStringLiteral("CREATE PROCEDURE TOPLA (A NUMERIC(18,2), B NUMERIC(18,2)) "
                       "RETURNS (S NUMERIC(18,2), ADET INTEGER) AS BEGIN S = A + B; ADET = 2; END"));

    QSqlQuery ins(m_db);
    ASSERT_TRUE(ins.prepare(QStringLiteral("INSERT INTO R (AD, TUTAR) VALUES (?, ?) RETURNING ID, TUTAR")));
    // One prepared statement run three times. Each run gives a result of exactly one row, read
    // like that of a SELECT, with the amount as stored: 10.505 comes back rounded to 10.51.
    for (int i = 1; i <= 3; ++i) {
        ins.addBindValue(QStringLiteral("kalem %1").arg(i));
        ins.addBindValue(QStringLiteral("10.505"));
        ASSERT_TRUE(ins.exec()) << ins.lastError().text().toStdString();
        EXPECT_TRUE(ins.isSelect());
        ASSERT_TRUE(ins.next());
        EXPECT_EQ(ins.value(0), QVariant(i));
        EXPECT_EQ(ins.value(1), QVariant(QStringLiteral("10.51")));
        EXPECT_FALSE(ins.next());
    }

    QSqlQuery proc(m_db);
    ASSERT_TRUE(proc.prepare(QStringLiteral("EXECUTE PROCEDURE TOPLA(?, ?)")));
    proc.addBindValue(QStringLiteral("1.25"));
    proc.addBindValue(2.5);
    // The procedure's output parameters come as one row, reached by name or by position. 1.25
    // bound as text and 2.5 bound as a double add up to an exact 3.75.
    ASSERT_TRUE(proc.exec()) << proc.lastError().text().toStdString();
    ASSERT_TRUE(proc.next());
    EXPECT_EQ(proc.value(QStringLiteral("S")), QVariant(QStringLiteral("3.75")));
    EXPECT_EQ(proc.value(1), QVariant(2));

    // A DML ... RETURNING that touches nothing has no row (Firebird itself returns NULLs).
    QSqlQuery none(m_db);
    ASSERT_TRUE(none.exec(QStringLiteral("UPDATE R SET AD = 'x' WHERE ID = 99 RETURNING ID")));
    // The affected count tells a missing row from a row of nulls, so size() and next() must agree
    // with it.
    EXPECT_EQ(none.numRowsAffected(), 0);
    EXPECT_EQ(none.size(), 0);
    EXPECT_FALSE(none.next());
    ASSERT_TRUE(none.exec(QStringLiteral("DELETE FROM R WHERE ID = 99 RETURNING ID")));
    EXPECT_FALSE(none.next());
    // A row touched is a row, whether what it returns is NULL or not.
    for (const char* sql : {"UPDATE R SET AD = NULL WHERE ID = 1 RETURNING AD",
                            "UPDATE R SET AD = 'y' WHERE ID = 1 RETURNING AD, ID"}) {
        ASSERT_TRUE(none.exec(QString::fromLatin1(sql))) << sql;
        EXPECT_EQ(none.numRowsAffected(), 1) << sql;
        EXPECT_EQ(none.size(), 1) << sql;
        ASSERT_TRUE(none.next()) << sql;
        // The statement's own text gives the expectation: the first one sets AD to NULL and
        // returns it, the second returns 'y'.
        EXPECT_EQ(none.isNull(0), std::strstr(sql, "NULL") != nullptr) << sql;
    }

    QSqlQuery upd(m_db);
    ASSERT_TRUE(upd.exec(QStringLiteral("UPDATE R SET TUTAR = TUTAR + 1 WHERE ID <= 2")));
    EXPECT_FALSE(upd.isSelect());
    // IDs 1 and 2 match. A plain DML statement has no result set, so the count is the sole trace
    // of what it did, with 0 a success that touched nothing.
    EXPECT_EQ(upd.numRowsAffected(), 2);
    ASSERT_TRUE(upd.exec(QStringLiteral("DELETE FROM R WHERE ID = 99")));
    EXPECT_EQ(upd.numRowsAffected(), 0);
    ASSERT_TRUE(upd.exec(QStringLiteral("DELETE FROM R WHERE ID = 3")));
    EXPECT_EQ(upd.numRowsAffected(), 1);

    QSqlQuery block(m_db);
    ASSERT_TRUE(block.exec(QStringLiteral("EXECUTE BLOCK RETURNS (N INTEGER) AS BEGIN N = 1; "
                                          "WHILE (N <= 3) DO BEGIN SUSPEND; N = N + 1; END END")))
        << block.lastError().text().toStdString();
    // The size is known before the first next(), so the rows of the three SUSPENDs have been
    // fetched by the end of exec().
    EXPECT_EQ(block.size(), 3);
    int n = 0;
    while (block.next())
        EXPECT_EQ(block.value(0).toInt(), ++n);
    EXPECT_EQ(n, 3);
    ASSERT_TRUE(block.exec(QStringLiteral("EXECUTE BLOCK AS BEGIN INSERT INTO R (AD) VALUES ('blok'); END")))
        << block.lastError().text().toStdString();
    // Without RETURNS a block has no columns and is no SELECT. Its insert was run outside a
    // transaction, and the count below finds it.
    EXPECT_FALSE(block.isSelect());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM R WHERE AD = 'blok'")).toInt(), 1);
}

TEST_F(FbDriverTest, SelectSizeRandomAccessAndPreparedReuse)
{
    run(QStringLiteral("CREATE TABLE S (ID INTEGER NOT NULL PRIMARY KEY, AD VARCHAR(20), TUTAR NUMERIC(18,2))"));
    QSqlQuery ins(m_db);
    // The driver reports no support for named placeholders, so Qt rewrites these to positional
    // ones before the statement reaches it.
    ASSERT_TRUE(ins.prepare(QStringLiteral("INSERT INTO S (ID, AD, TUTAR) VALUES (:id, :ad, :tutar)")));
    // One transaction around the 500 inserts spares a commit for each. The prepared statement must
    // outlive this commit, since the next loop goes on using it.
    ASSERT_TRUE(m_db.transaction());
    for (int i = 1; i <= 500; ++i) {
        ins.bindValue(QStringLiteral(":id"), i);
        ins.bindValue(QStringLiteral(":ad"), QStringLiteral("Ürün %1").arg(i));
        ins.bindValue(QStringLiteral(":tutar"), QString::number(i) + QStringLiteral(".25"));
        ASSERT_TRUE(ins.exec()) << ins.lastError().text().toStdString();
        EXPECT_EQ(ins.numRowsAffected(), 1);
    }
    ASSERT_TRUE(m_db.commit());
    for (int i = 501; i <= 505; ++i) { // the same statement, now one transaction each
        ins.bindValue(QStringLiteral(":id"), i);
        // A null QString is stored as NULL, unlike the empty text of an earlier test; isNull(1) on
        // the last row checks it.
        ins.bindValue(QStringLiteral(":ad"), QString());
        ins.bindValue(QStringLiteral(":tutar"), i);
        ASSERT_TRUE(ins.exec()) << ins.lastError().text().toStdString();
    }

    QSqlQuery q(m_db);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ID, AD, TUTAR FROM S ORDER BY ID")));
    EXPECT_TRUE(q.isSelect());
    // The row count is available at once, before a row has been visited.
    EXPECT_EQ(q.size(), 505);
    // Positions count from 0, so 249 is the row with ID 250. Moving back and forth needs the rows
    // kept by the driver, since this query isn't forward-only.
    ASSERT_TRUE(q.seek(249));
    EXPECT_EQ(q.value(0), QVariant(250));
    EXPECT_EQ(q.value(1), QVariant(QStringLiteral("Ürün 250")));
    EXPECT_EQ(q.value(2), QVariant(QStringLiteral("250.25")));
    ASSERT_TRUE(q.last());
    EXPECT_EQ(q.at(), 504);
    EXPECT_EQ(q.value(2), QVariant(QStringLiteral("505.00")));
    EXPECT_TRUE(q.isNull(1));
    ASSERT_TRUE(q.previous());
    EXPECT_EQ(q.value(0), QVariant(504));
    ASSERT_TRUE(q.first());
    EXPECT_EQ(q.value(0), QVariant(1));
    // The last valid position is 504.
    EXPECT_FALSE(q.seek(505));

    // A prepared SELECT executed again with a new value.
    QSqlQuery sel(m_db);
    sel.setForwardOnly(true);
    ASSERT_TRUE(sel.prepare(QStringLiteral("SELECT COUNT(*), SUM(TUTAR) FROM S WHERE ID <= ?")));
    // Binding starts again at the first placeholder after each exec(), so one addBindValue per
    // round replaces the old limit. The old result must not show through: each count equals its
    // own limit.
    for (const int limit : {10, 100, 505}) {
        sel.addBindValue(limit);
        ASSERT_TRUE(sel.exec()) << sel.lastError().text().toStdString();
        ASSERT_TRUE(sel.next());
        EXPECT_EQ(sel.value(0).toInt(), limit);
        EXPECT_EQ(sel.value(1).typeId(), QMetaType::QString);
    }
    EXPECT_EQ(sel.value(1).toString(), QStringLiteral("127890.00")); // 125250 + 500 * 0.25 + 501..505
}

// takeCells and takeRows move a result out of the query in one go. Both are compared with value(),
// isNull() and the types that an ordinary walk over the same SELECT gives.
TEST_F(FbDriverTest, HandedOverCellsAreWhatValueGives)
{
    // More cells than one block of the driver's cache, nulls of every type.
    run(QStringLiteral("CREATE TABLE H (ID INTEGER NOT NULL PRIMARY KEY, AD VARCHAR(20), TUTAR NUMERIC(18,2), TARIH DATE)"));
    QSqlQuery ins(m_db);
    ASSERT_TRUE(ins.prepare(QStringLiteral("INSERT INTO H (ID, AD, TUTAR, TARIH) VALUES (?, ?, ?, ?)")));
    ASSERT_TRUE(m_db.transaction());
    for (int i = 1; i <= 700; ++i) {
        // Every seventh row has nulls in its three nullable columns, 100 rows of the 700, spread
        // over the whole result.
        const bool gap = i % 7 == 0;
        ins.bindValue(0, i);
        ins.bindValue(1, gap ? QVariant() : QVariant(QStringLiteral("Ürün %1").arg(i)));
        ins.bindValue(2, gap ? QVariant() : QVariant(QStringLiteral("-%1.05").arg(i)));
        ins.bindValue(3, gap ? QVariant() : QVariant(QDate(2026, 1, 1).addDays(i)));
        ASSERT_TRUE(ins.exec()) << ins.lastError().text().toStdString();
    }
    ASSERT_TRUE(m_db.commit());
    const QString sql = QStringLiteral("SELECT ID, AD, TUTAR, TARIH FROM H ORDER BY ID");

    // Two queries with the same text hold their results at the same time: one is read cell by
    // cell, the other is emptied. They must not share rows.
    QSqlQuery expected(m_db);
    ASSERT_TRUE(expected.exec(sql));
    QSqlQuery taken(m_db);
    ASSERT_TRUE(taken.exec(sql));
    // An element put in beforehand shows that takeCells keeps what the vector already holds; it
    // shifts the later indexes by one.
    std::vector<QVariant> cells{QVariant(QStringLiteral("before"))};
    ASSERT_EQ(fbsql::takeCells(taken, cells), 700);
    // The cells lie row after row without separators: 1 + 700 * 4 = 2801.
    ASSERT_EQ(cells.size(), size_t(1 + 700 * 4));
    EXPECT_EQ(cells[0].toString(), QStringLiteral("before")) << "appended, not replaced";
    for (int r = 0; expected.next(); ++r) {
        for (int c = 0; c < 4; ++c) {
            // Row r, column c is at 1 + r * 4 + c; ID 2's amount, for example, is at 1 + 4 + 2 =
            // 7.
            const QVariant& cell = cells[size_t(1 + r * 4 + c)];
            EXPECT_EQ(cell, expected.value(c)) << "row " << r << " column " << c;
            EXPECT_EQ(cell.isNull(), expected.isNull(c)) << "row " << r << " column " << c;
            EXPECT_EQ(cell.metaType(), expected.value(c).metaType()) << "row " << r << " column " << c;
        }
    }
    // Index 6 is the row with ID 7, the first one with nulls, and column 2 is its amount.
    EXPECT_EQ(cells[1 + 6 * 4 + 2].metaType(), QMetaType::fromType<QString>()) << "a null amount is a null text";
    EXPECT_FALSE(taken.next()) << "the rows went with the cells";

    // Per row, the same cells.
    ASSERT_TRUE(taken.exec(sql));
    std::vector<QVariant> rowsAsCells;
    // The callback gets each row as an rvalue it may move from; here the cells are copied into one
    // flat vector so that both ways can be compared.
    EXPECT_EQ(fbsql::takeRows(taken, [&rowsAsCells](QList<QVariant>&& row) {
                  rowsAsCells.insert(rowsAsCells.end(), row.cbegin(), row.cend());
              }),
              700);
    // The comparison starts after the "before" element, which takeRows has no counterpart for.
    EXPECT_TRUE(std::equal(rowsAsCells.cbegin(), rowsAsCells.cend(), cells.cbegin() + 1, cells.cend()));

    QSqlQuery notOurs;
    std::vector<QVariant> none;
    // A query that isn't the driver's own gives -1, apart from the 0 of an empty result, and
    // leaves the vector as it was.
    EXPECT_EQ(fbsql::takeCells(notOurs, none), -1);
    EXPECT_TRUE(none.empty());
}

// ---------------------------------------------------------------------------
// Transactions
// ---------------------------------------------------------------------------

TEST_F(FbDriverTest, AutocommitAndExplicitTransactions)
{
    run(QStringLiteral("CREATE TABLE K (ID INTEGER NOT NULL PRIMARY KEY)"));
    // A second connection sees just what is committed, so it serves to tell a commit from a change
    // still pending.
    QSqlDatabase other = connect();
    const QString count = QStringLiteral("SELECT COUNT(*) FROM K");

    run(QStringLiteral("INSERT INTO K VALUES (1)"));
    EXPECT_EQ(scalar(other, count).toInt(), 1); // committed by itself

    ASSERT_TRUE(m_db.transaction());
    EXPECT_FALSE(m_db.transaction()); // one explicit transaction at a time
    run(QStringLiteral("INSERT INTO K VALUES (2)"));
    EXPECT_EQ(scalar(count).toInt(), 2);       // the transaction sees its own row
    EXPECT_EQ(scalar(other, count).toInt(), 1); // others don't
    // The row goes with the transaction on both connections, and the connection can begin a new
    // one afterwards.
    ASSERT_TRUE(m_db.rollback());
    EXPECT_EQ(scalar(count).toInt(), 1);
    EXPECT_EQ(scalar(other, count).toInt(), 1);

    ASSERT_TRUE(m_db.transaction());
    run(QStringLiteral("INSERT INTO K VALUES (3)"));
    QSqlQuery failing(m_db);
    EXPECT_FALSE(failing.exec(QStringLiteral("INSERT INTO K VALUES (3)"))); // the statement fails alone
    // The failed duplicate leaves the transaction usable: the first insert of 3 is committed,
    // which makes two rows, 1 and 3.
    ASSERT_TRUE(m_db.commit());
    EXPECT_EQ(scalar(other, count).toInt(), 2);
    // A commit with no transaction open is reported as a failure, not passed over.
    EXPECT_FALSE(m_db.commit());
}

// ---------------------------------------------------------------------------
// What a connection keeps between statements: its read transaction and its
// prepared statements
// ---------------------------------------------------------------------------

TEST_F(FbDriverTest, ReadsOutsideATransactionSeeEveryCommitAndHoldNothingBack)
{
    run(QStringLiteral("CREATE TABLE K (ID INTEGER NOT NULL PRIMARY KEY, V INTEGER)"));
    run(QStringLiteral("INSERT INTO K VALUES (1, 10)"));
    QSqlDatabase other = connect();
    const QString value = QStringLiteral("SELECT V FROM K WHERE ID = 1");
    const QString firstValue = QStringLiteral("SELECT FIRST 1 V FROM K WHERE ID = ?");
    // Reads the value through two shapes of SELECT, a plain one and a FIRST 1 with a parameter,
    // and joins them as "10/10". If one of them kept an old view of the data the halves would
    // differ.
    auto both = [&](QSqlDatabase db) {
        return QStringLiteral("%1/%2").arg(scalar(db, value).toInt()).arg(scalar(db, firstValue, {1}).toInt());
    };
    EXPECT_EQ(both(other), QStringLiteral("10/10"));
    // The number of the transaction that this connection's reads share, kept to be compared after
    // the writes below.
    const qint64 readTransaction = scalar(other, QStringLiteral("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE")).toLongLong();

    run(QStringLiteral("UPDATE K SET V = 20")); // another connection's autocommitted write
    EXPECT_EQ(both(other), QStringLiteral("20/20"));
    ASSERT_TRUE(m_db.transaction());
    run(QStringLiteral("UPDATE K SET V = 30"));
    EXPECT_EQ(both(other), QStringLiteral("20/20")); // not before it is committed
    EXPECT_EQ(both(m_db), QStringLiteral("30/30"));  // a read inside a transaction stays in it
    ASSERT_TRUE(m_db.commit());
    EXPECT_EQ(both(other), QStringLiteral("30/30"));

    run(other, QStringLiteral("UPDATE K SET V = 40")); // the reader's own write
    EXPECT_EQ(both(other), QStringLiteral("40/40"));
    // While an explicit transaction is open the reads move into it and see its 50; after the
    // rollback they are back at the committed 40.
    ASSERT_TRUE(other.transaction());
    run(other, QStringLiteral("UPDATE K SET V = 50"));
    EXPECT_EQ(both(other), QStringLiteral("50/50"));
    ASSERT_TRUE(other.rollback());
    EXPECT_EQ(both(other), QStringLiteral("40/40"));

    // The transaction the reads ran in is still the same one, and the engine
    // counts no transaction as active from it on: old record versions go.
    EXPECT_EQ(scalar(other, QStringLiteral("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE")).toLongLong(),
              readTransaction);
    // One more committed write from the other side, so that newer transactions exist than the one
    // the reads are kept in.
    run(QStringLiteral("UPDATE K SET V = 60"));
    EXPECT_GT(scalar(QStringLiteral("SELECT MON$OLDEST_ACTIVE FROM MON$DATABASE")).toLongLong(), readTransaction);
}

// Inside a transaction, a query asked to read what is committed sees a row
// the transaction wrote as it was before, without waiting for it, and the
// transaction's other reads and its writes go on in it.
TEST_F(FbDriverTest, ACommittedReadInsideATransactionSeesTheRowBeforeItsWrite)
{
    run(QStringLiteral("CREATE TABLE K (ID INTEGER NOT NULL PRIMARY KEY, V INTEGER)"));
    run(QStringLiteral("INSERT INTO K VALUES (1, 10)"));
    // Makes a new query for each call. readCommitted() marks that one query, after prepare() and
    // before exec(), and other queries of the connection are not affected. -1 stands for no row.
    auto committed = [&] {
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        EXPECT_TRUE(q.prepare(QStringLiteral("SELECT V FROM K WHERE ID = ?")));
        fbsql::readCommitted(q);
        q.addBindValue(1);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        return q.next() ? q.value(0).toInt() : -1;
    };
    ASSERT_TRUE(m_db.transaction());
    run(QStringLiteral("UPDATE K SET V = 20 WHERE ID = 1"));
    // The transaction has written 20 but not committed it, so the marked query gives 10 while an
    // ordinary read gives 20.
    EXPECT_EQ(committed(), 10);
    EXPECT_EQ(scalar(QStringLiteral("SELECT V FROM K WHERE ID = 1")).toInt(), 20);
    // Adds to the transaction's own 20. The result 21, and not 11, shows the marked read didn't
    // disturb the transaction.
    run(QStringLiteral("UPDATE K SET V = V + 1 WHERE ID = 1"));
    ASSERT_TRUE(m_db.commit());
    // With no transaction open the marked query works as well and gives the newly committed value.
    EXPECT_EQ(committed(), 21);
    EXPECT_EQ(scalar(connect(), QStringLiteral("SELECT V FROM K WHERE ID = 1")).toInt(), 21);
}

// A SELECT can write through a selectable procedure or take locks, which the connection's kept
// read transaction can't serve. Such a statement gets a transaction that ends with it, so its
// effects are committed and its locks released.
TEST_F(FbDriverTest, SelectsThatWriteOrLockRunInATransactionOfTheirOwn)
{
    run(QStringLiteral("CREATE TABLE LOG (ID INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, V INTEGER)"));
    // Each call adds one row and returns the new count, so a call run twice or rolled back would
    // show in N.
    run(QStringLiteral("CREATE PROCEDURE YAZ RETURNS (N INTEGER) AS BEGIN "
                       "INSERT INTO LOG (V) VALUES (1); SELECT COUNT(*) FROM LOG INTO N; SUSPEND; END"));
    QSqlDatabase other = connect();
    for (int n = 1; n <= 3; ++n) { // the statement remembered as a writer after its first refusal
        QSqlQuery q(m_db);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT N FROM YAZ"))) << q.lastError().text().toStdString();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), n);
        // The first round includes a refusal and a second attempt, yet it must leave one row, not
        // two: the count equals the round's number.
        EXPECT_EQ(scalar(other, QStringLiteral("SELECT COUNT(*) FROM LOG")).toInt(), n); // committed
    }
    // A lock taken by a read outside a transaction is let go with its statement.
    QSqlQuery locked(m_db);
    ASSERT_TRUE(locked.exec(QStringLiteral("SELECT ID FROM LOG WHERE ID = 1 WITH LOCK")))
        << locked.lastError().text().toStdString();
    // `locked` stays alive and on its row while the other connection updates, so the release can't
    // be the work of the query's destruction.
    ASSERT_TRUE(locked.next());
    QSqlQuery upd(other);
    // With the lock still held this would wait, as `other` was opened without a lock time-out.
    EXPECT_TRUE(upd.exec(QStringLiteral("UPDATE LOG SET V = 2 WHERE ID = 1"))) << upd.lastError().text().toStdString();
}

// A SELECT that starts with FIRST 1 can give at most one row. Its result must look like that of
// another SELECT, with "no row" and "a row of nulls" kept apart.
TEST_F(FbDriverTest, FirstOneSelectsGiveTheirOneRowOrNone)
{
    run(QStringLiteral("CREATE TABLE F (ID INTEGER NOT NULL PRIMARY KEY, AD VARCHAR(20), TUTAR NUMERIC(18,2), "
                       "NOTLAR BLOB SUB_TYPE TEXT)"));
    run(QStringLiteral("INSERT INTO F VALUES (1, 'bir', 1.50, 'not bir')"));
    run(QStringLiteral("INSERT INTO F VALUES (2, 'iki', NULL, NULL)"));
    // The cases include lower case and leading blanks, an ORDER BY that decides which row is
    // first, and SKIP 1, which passes over ID 1 and gives ID 2. The blob column checks that its
    // content is fetched along with the row.
    const struct {
        const char* sql;
        QVariant key;
        const char* expected; // ID|AD|TUTAR|NOTLAR, "" for no row
    } cases[] = {
        {"SELECT FIRST 1 ID, AD, TUTAR, NOTLAR FROM F WHERE ID = ?", 1, "1|bir|1.50|not bir"},
        {"SELECT FIRST 1 ID, AD, TUTAR, NOTLAR FROM F WHERE ID = ?", 2, "2|iki|<null>|<null>"},
        {"SELECT FIRST 1 ID, AD, TUTAR, NOTLAR FROM F WHERE ID = ?", 9, ""},
        {"  select first 1 ID, AD, TUTAR, NOTLAR from F where ID >= ? order by ID desc", 0, "2|iki|<null>|<null>"},
        {"SELECT FIRST 1 SKIP 1 ID, AD, TUTAR, NOTLAR FROM F WHERE ID >= ? ORDER BY ID", 0, "2|iki|<null>|<null>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        QSqlQuery q(m_db);
        ASSERT_TRUE(q.prepare(QString::fromLatin1(c.sql)));
        q.addBindValue(c.key);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        EXPECT_TRUE(q.isSelect());
        QStringList rows;
        // Loops until next() fails, so a second row given by mistake would appear in the joined
        // text.
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < 4; ++i)
                cells << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
            rows << cells.join(QLatin1Char('|'));
        }
        EXPECT_EQ(rows.join(QLatin1Char('\n')).toStdString(), c.expected);
        // *c.expected is the first character: zero for "", the mark for no row.
        EXPECT_EQ(q.size(), *c.expected ? 1 : 0);
    }
    QSqlQuery failing(m_db);
    // For ID 1 the divisor is 0. The error arises while the row is computed, and exec() must
    // already report it, not a later next().
    EXPECT_FALSE(failing.exec(QStringLiteral("SELECT FIRST 1 1 / (ID - 1) FROM F WHERE ID = 1")));
    EXPECT_TRUE(codesOf(failing.lastError()).contains(kArithmetic) ||
                codesOf(failing.lastError()).contains(335544778)) // integer divide by zero
        << failing.lastError().nativeErrorCode().toStdString();
}

// A connection keeps its prepared statements by their text, so a repeated lookup in a new
// QSqlQuery needs no new prepare. The engine's own MON$STATEMENTS table is read to count them, and
// table and procedure changes must make the kept ones give way.
TEST_F(FbDriverTest, PreparedStatementsAreKeptPerConnectionAndLetGoOnMetadataChanges)
{
    // Limited to the current attachment, so statements of other connections aren't counted.
    const QString ours = QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION");
    const QString lookup = QStringLiteral("SELECT RDB$RELATION_ID FROM RDB$DATABASE WHERE 1 = ?");
    for (int i = 0; i < 30; ++i) // a new query each time, as a lookup function makes it
        EXPECT_EQ(scalar(lookup, {1}).toInt(), scalar(QStringLiteral("SELECT RDB$RELATION_ID FROM RDB$DATABASE")).toInt());
    // MON$SQL_TEXT is a blob and is cast to be compared with the bound text. Thirty runs of the
    // lookup must have left one statement, not thirty.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION "
                                    "AND CAST(MON$SQL_TEXT AS VARCHAR(200)) = ?"),
                     {lookup})
                  .toInt(),
              1);
    for (int i = 0; i < 300; ++i) // many texts: the connection keeps a bounded number
        EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(i)).toInt(), i);
    // Well under the 300 texts just run, so old statements have been dropped. The limit leaves
    // room above the driver's own bound.
    EXPECT_LT(scalar(ours).toInt(), 150);

    // A table used by kept statements is dropped and made again with other
    // columns: the same text reads the new table.
    run(QStringLiteral("CREATE TABLE D (A INTEGER)"));
    run(QStringLiteral("INSERT INTO D VALUES (1)"));
    const QString all = QStringLiteral("SELECT * FROM D");
    // This run leaves a statement for the text of `all` with a single INTEGER column, the one that
    // would be wrong after the table is made again.
    EXPECT_EQ(scalar(all).toInt(), 1);
    {
        // The block ends the query before the DROP: a statement with an open result would keep the
        // table in use.
        QSqlQuery before(m_db);
        ASSERT_TRUE(before.exec(all));
        EXPECT_EQ(before.record().count(), 1);
    }
    run(QStringLiteral("DROP TABLE D"));
    run(QStringLiteral("CREATE TABLE D (B VARCHAR(5), C INTEGER)"));
    run(QStringLiteral("INSERT INTO D VALUES ('x', 2)"));
    QSqlQuery q(m_db);
    ASSERT_TRUE(q.exec(all)) << q.lastError().text().toStdString();
    ASSERT_TRUE(q.next());
    // Two columns and the text 'x' show the statement was prepared anew; the old description would
    // have one integer.
    EXPECT_EQ(q.record().count(), 2);
    EXPECT_EQ(q.value(0), QVariant(QStringLiteral("x")));

    // A procedure the connection changes: the same text runs the new one.
    run(QStringLiteral("CREATE PROCEDURE SURUM RETURNS (N INTEGER) AS BEGIN N = 1; SUSPEND; END"));
    const QString version = QStringLiteral("SELECT N FROM SURUM");
    EXPECT_EQ(scalar(version).toInt(), 1);
    // The output column stays the same, so just the value tells the two versions apart: 1 from a
    // kept statement, 2 from the new body.
    run(QStringLiteral("ALTER PROCEDURE SURUM RETURNS (N INTEGER) AS BEGIN N = 2; SUSPEND; END"));
    EXPECT_EQ(scalar(version).toInt(), 2);
}

// ---------------------------------------------------------------------------
// Errors and their codes
// ---------------------------------------------------------------------------

TEST_F(FbDriverTest, ConstraintAndExceptionErrorCodes)
{
    run(QStringLiteral("CREATE TABLE M (ID INTEGER NOT NULL PRIMARY KEY)"));
    run(QStringLiteral("CREATE TABLE DT (ID INTEGER NOT NULL PRIMARY KEY, M_ID INTEGER REFERENCES M (ID), "
                       "MIKTAR INTEGER)"));
    run(QStringLiteral("CREATE EXCEPTION E_STOK 'Stok yetersiz: ğüşıöç'"));
    // Fires before the insert, so a negative MIKTAR raises the exception while the row's keys are
    // valid and no constraint is in question.
    run(QStringLiteral("CREATE TRIGGER DT_BI FOR DT BEFORE INSERT AS BEGIN "
                       "IF (NEW.MIKTAR < 0) THEN EXCEPTION E_STOK; END"));
    run(QStringLiteral("INSERT INTO M VALUES (1)"));
    // Row 1 of DT refers to row 1 of M, which is what makes the DELETE in the third case fail.
    run(QStringLiteral("INSERT INTO DT VALUES (1, 1, 5)"));

    struct Case {
        const char* name;
        const char* sql;
        // The order counts: for a foreign key the general code comes first and the side at fault
        // second.
        QList<qint64> leading; // the first codes, in order
        const char* text;      // part of the engine message
    };
    const Case cases[] = {
        {"unique key", "INSERT INTO M VALUES (1)", {kUniqueKey}, "M"},
        {"master missing", "INSERT INTO DT VALUES (2, 99, 1)", {kForeignKey, kMasterMissing}, "DT"},
        {"details present", "DELETE FROM M WHERE ID = 1", {kForeignKey, kDetailsPresent}, "DT"},
        {"user exception", "INSERT INTO DT VALUES (3, 1, -1)", {kUserException}, "Stok yetersiz: ğüşıöç"},
        {"syntax", "SELEC 1 FROM RDB$DATABASE", {kDsqlError}, "SELEC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QSqlQuery q(m_db);
        // Read as UTF-8 because the file's literals hold Turkish letters in that encoding; the
        // expected text below is decoded the same way.
        EXPECT_FALSE(q.exec(QString::fromUtf8(c.sql)));
        const QSqlError e = q.lastError();
        EXPECT_EQ(e.type(), QSqlError::StatementError);
        EXPECT_FALSE(e.driverText().isEmpty());
        EXPECT_TRUE(e.databaseText().contains(QString::fromUtf8(c.text))) << e.databaseText().toStdString();
        // Compares just as many codes as the case names, since the engine may add further ones
        // after them.
        EXPECT_EQ(codesOf(e).mid(0, c.leading.size()), c.leading) << e.nativeErrorCode().toStdString();
        // The program's own error type must carry the same list in the same order as the QSqlError
        // it is made from.
        EXPECT_EQ(DatabaseError(e).engineCodes(), codesOf(e));
    }
}

TEST_F(FbDriverTest, NoPermissionForAnotherUser)
{
    run(QStringLiteral("CREATE TABLE GIZLI (ID INTEGER)"));
    // Embedded Firebird takes the user name without checking a password, so this user needs no
    // CREATE USER; its rights on the tables are still checked.
    QSqlDatabase user = connect(QString(), QStringLiteral("KULLANICI"));
    ASSERT_TRUE(user.isOpen());
    QSqlQuery q(user);
    EXPECT_FALSE(q.exec(QStringLiteral("SELECT * FROM GIZLI")));
    EXPECT_TRUE(codesOf(q.lastError()).contains(kNoPermission)) << q.lastError().nativeErrorCode().toStdString();
    // The permission code must also be the first in the list, not just somewhere in it.
    EXPECT_EQ(codesOf(q.lastError()).value(0), kNoPermission);

    // Through a role granted the right, the same user may read.
    run(QStringLiteral("CREATE ROLE OKUYUCU"));
    run(QStringLiteral("GRANT SELECT ON GIZLI TO OKUYUCU"));
    run(QStringLiteral("GRANT OKUYUCU TO KULLANICI"));
    // A role is chosen when the connection is made, so it goes into the connect options and the
    // grants above have to come first. The earlier connection of the same user gains nothing from
    // them.
    QSqlDatabase withRole = connect(QStringLiteral("ISC_DPB_SQL_ROLE_NAME=OKUYUCU"), QStringLiteral("KULLANICI"));
    QSqlQuery r(withRole);
    EXPECT_TRUE(r.exec(QStringLiteral("SELECT * FROM GIZLI"))) << r.lastError().text().toStdString();
    EXPECT_EQ(scalar(withRole, QStringLiteral("SELECT CURRENT_ROLE FROM RDB$DATABASE")).toString(),
              QStringLiteral("OKUYUCU"));
}

// Firebird 3 reports every record conflict as deadlock + update conflict +
// concurrent transaction, in NOWAIT mode, after a lock time-out and after
// waiting for a transaction that then committed alike. Lock-manager conflicts
// (here DDL on a table in use) carry 335544345 (NOWAIT) / 335544510 (time-out).
TEST_F(FbDriverTest, LockWaitModes)
{
    run(QStringLiteral("CREATE TABLE L (ID INTEGER NOT NULL PRIMARY KEY, V INTEGER)"));
    run(QStringLiteral("INSERT INTO L VALUES (1, 0)"));
    // Options are separated by semicolons. A time-out of 0 means not to wait at all and a positive
    // one is in seconds; without the option a statement waits for as long as the lock is held.
    QSqlDatabase noWait = connect(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8;DARVO_LOCK_TIMEOUT=0"));
    QSqlDatabase twoSeconds = connect(QStringLiteral("DARVO_LOCK_TIMEOUT=2"));

    ASSERT_TRUE(m_db.transaction());
    // Stays uncommitted through the loop, holding both the row's lock and the table in use, so all
    // four cases meet the same obstacle.
    run(QStringLiteral("UPDATE L SET V = 1 WHERE ID = 1"));

    struct Case {
        const char* name;
        QSqlDatabase db;
        const char* sql;
        QList<qint64> leading;
        // Bounds on the elapsed time tell the modes apart where the codes are equal, as they are
        // for the two row conflicts.
        qint64 minMs;
        qint64 maxMs;
    };
    const QString update = QStringLiteral("UPDATE L SET V = 2 WHERE ID = 1");
    // The upper bound of 1500 ms without waiting is below the 2 s time-out, so a wait of full
    // length can't pass for none. The lower bound of 900 ms leaves a margin under the 2 s, and
    // 15000 ms allows for a slow machine.
    const Case cases[] = {
        {"row, no wait", noWait, "UPDATE L SET V = 2 WHERE ID = 1", {kDeadlock, kUpdateConflict, kConcurrentTransaction}, 0, 1500},
        {"row, time-out", twoSeconds, "UPDATE L SET V = 2 WHERE ID = 1", {kDeadlock, kUpdateConflict, kConcurrentTransaction}, 900, 15000},
        {"table in use, no wait", noWait, "DROP TABLE L", {kLockConflict}, 0, 1500},
        {"table in use, time-out", twoSeconds, "DROP TABLE L", {kLockTimeout}, 900, 15000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QSqlQuery q(c.db);
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(q.exec(QString::fromLatin1(c.sql)));
        EXPECT_GE(timer.elapsed(), c.minMs);
        EXPECT_LT(timer.elapsed(), c.maxMs);
        EXPECT_EQ(codesOf(q.lastError()).mid(0, c.leading.size()), c.leading)
            << q.lastError().nativeErrorCode().toStdString();
    }

    // Releases the row and the table. The update that follows also shows that the failed DROPs
    // left the table in place and the connection usable.
    ASSERT_TRUE(m_db.rollback());
    QSqlQuery after(noWait);
    ASSERT_TRUE(after.exec(update)) << after.lastError().text().toStdString();
}

// A statement waits for another transaction's row lock, and that transaction then commits. The
// waiter must get a conflict, not quietly write over the value it never saw.
TEST_F(FbDriverTest, UpdateConflictAfterWaiting)
{
    run(QStringLiteral("CREATE TABLE U (ID INTEGER NOT NULL PRIMARY KEY, V INTEGER)"));
    run(QStringLiteral("INSERT INTO U VALUES (1, 0)"));
    ASSERT_TRUE(m_db.transaction());
    run(QStringLiteral("UPDATE U SET V = 1 WHERE ID = 1"));

    const QString path = m_path;
    // Atomic because both threads use it while they run. `ok` and `codes` are plain variables: the
    // waiter writes them and the test reads them after join().
    std::atomic<bool> finished{false};
    // Starts as true so that a waiter that couldn't open its connection fails the check for a
    // refused update and isn't taken for a conflict.
    bool ok = true;
    QString codes;
    std::thread waiter([&] {
        const QString name = QStringLiteral("fbtest_waiter");
        {
            // A Qt connection may be used just in the thread that made it, so the waiter opens its
            // own and removes it itself, outside the fixture's list. It sets no lock time-out and
            // so waits without limit.
            QSqlDatabase db = QSqlDatabase::addDatabase(fbsql::driverName(), name);
            db.setDatabaseName(path);
            db.setUserName(QStringLiteral("SYSDBA"));
            db.setPassword(QStringLiteral("masterkey"));
            if (db.open()) {
                QSqlQuery q(db);
                ok = q.exec(QStringLiteral("UPDATE U SET V = 2 WHERE ID = 1 /* waiter */"));
                codes = q.lastError().nativeErrorCode();
            } else {
                codes = QStringLiteral("open failed: ") + db.lastError().text();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        // Set after the connection is removed, so it marks the end of the thread's work with the
        // database.
        finished = true;
    });

    // Wait until the waiter's statement runs (and so waits on our row lock).
    QSqlDatabase monitor = connect();
    QElapsedTimer timer;
    timer.start();
    bool waiting = false;
    // Ends early when the waiter has already finished, and after 20 s at the latest, so a waiter
    // that never blocks can't hang the test.
    while (!waiting && !finished && timer.elapsed() < 20000) {
        waiting = scalar(monitor, QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 "
                                                 "AND MON$SQL_TEXT CONTAINING '/* waiter */'"))
                      .toInt() > 0;
        if (!waiting)
            QThread::msleep(20);
    }
    EXPECT_TRUE(waiting);
    // Gives an update that fails at once the time to return and set `finished`, which the next
    // check would then catch.
    QThread::msleep(200);
    EXPECT_FALSE(finished); // still blocked by our lock
    // The commit is what turns the wait into a conflict: after a rollback the waiter's update
    // could have gone through.
    ASSERT_TRUE(m_db.commit());
    waiter.join();

    EXPECT_FALSE(ok);
    const QList<qint64> list = parseEngineCodes(codes);
    EXPECT_EQ(list.mid(0, 2), (QList<qint64>{kDeadlock, kUpdateConflict})) << codes.toStdString();
    // The first transaction's 1 stands; a 2 would mean the waiter had overwritten it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT V FROM U WHERE ID = 1")).toInt(), 1);
}

TEST_F(FbDriverTest, OpenAndCreateFailuresCarryCodes)
{
    // The file exists already.
    try {
        fbsql::createDatabase(m_path, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        // Reached just when nothing was thrown. The existing file is also the open database of
        // m_db, which must not be replaced.
        ADD_FAILURE() << "createDatabase over an existing file succeeded";
    } catch (const DatabaseError& e) {
        EXPECT_FALSE(e.engineCodes().isEmpty());
        EXPECT_FALSE(e.message().isEmpty());
    }
    // Quotes in the path are doubled, not interpreted.
    const QString quoted = m_dir.filePath(QStringLiteral("o'neil.fdb"));
    // Both the path and the password hold an apostrophe, which would end a quoted SQL string if it
    // weren't doubled.
    EXPECT_NO_THROW(fbsql::createDatabase(quoted, QStringLiteral("SYSDBA"), QStringLiteral("x'y")));

    // Made without connect(), which would report the failed open as an error of the test. Its name
    // is therefore added to m_names by hand, so that TearDown removes it.
    QSqlDatabase db = QSqlDatabase::addDatabase(fbsql::driverName(), QStringLiteral("fbtest_missing"));
    m_names.append(QStringLiteral("fbtest_missing"));
    db.setDatabaseName(m_dir.filePath(QStringLiteral("missing.fdb")));
    db.setUserName(QStringLiteral("SYSDBA"));
    EXPECT_FALSE(db.open());
    EXPECT_EQ(db.lastError().type(), QSqlError::ConnectionError);
    // An open that fails in the engine carries its codes in the same form as a failed statement.
    EXPECT_FALSE(codesOf(db.lastError()).isEmpty());
    EXPECT_FALSE(db.lastError().databaseText().isEmpty());

    // The driver speaks UTF-8 only.
    QSqlDatabase win = QSqlDatabase::addDatabase(fbsql::driverName(), QStringLiteral("fbtest_win1254"));
    m_names.append(QStringLiteral("fbtest_win1254"));
    win.setDatabaseName(m_path);
    win.setUserName(QStringLiteral("SYSDBA"));
    // The file exists here, so the refusal is due to the character set, and its message has to
    // name the one that is accepted.
    win.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=WIN1254"));
    EXPECT_FALSE(win.open());
    EXPECT_TRUE(win.lastError().text().contains(QStringLiteral("UTF8")));

    // A query that outlives its connection's close fails cleanly.
    QSqlDatabase second = connect();
    QSqlQuery q(second);
    ASSERT_TRUE(q.prepare(QStringLiteral("SELECT 1 FROM RDB$DATABASE")));
    // Closes the connection under a query that is already prepared. exec() must then return false
    // and not use a statement whose connection is gone.
    second.close();
    EXPECT_FALSE(q.exec());
}

// ---------------------------------------------------------------------------
// Metadata
// ---------------------------------------------------------------------------

TEST_F(FbDriverTest, Metadata)
{
    // The primary key is (B, A), an order that isn't alphabetical, so a list of key columns sorted
    // by name would fail the checks below.
    run(QStringLiteral("CREATE TABLE KALEM (B INTEGER NOT NULL, A VARCHAR(10) NOT NULL, "
                       "TUTAR NUMERIC(15,2) DEFAULT 0 NOT NULL, ACIKLAMA VARCHAR(30), "
                       "NOTLAR BLOB SUB_TYPE TEXT, RESIM BLOB SUB_TYPE BINARY, PRIMARY KEY (B, A))"));
    run(QStringLiteral("CREATE VIEW V_KALEM AS SELECT B, A FROM KALEM"));
    // A quoted name keeps its case and letters; without quotes the engine would fold it to upper
    // case.
    run(QStringLiteral("CREATE TABLE \"Küçük\" (\"Ad\" VARCHAR(5))"));

    const QSqlDriver* d = m_db.driver();
    const QStringList tables = d->tables(QSql::Tables);
    EXPECT_TRUE(tables.contains(QStringLiteral("KALEM")));
    EXPECT_TRUE(tables.contains(QStringLiteral("Küçük")));
    EXPECT_FALSE(tables.contains(QStringLiteral("V_KALEM")));
    EXPECT_FALSE(tables.contains(QStringLiteral("RDB$RELATIONS")));
    // The full list is compared: the view must be there and neither tables nor system relations
    // beside it.
    EXPECT_EQ(d->tables(QSql::Views), QStringList{QStringLiteral("V_KALEM")});
    EXPECT_TRUE(d->tables(QSql::SystemTables).contains(QStringLiteral("RDB$RELATIONS")));

    // An unquoted name is folded to upper case, so "kalem" finds KALEM, while the quoted name
    // further down is looked up exactly as written.
    const QSqlRecord rec = d->record(QStringLiteral("kalem"));
    ASSERT_EQ(rec.count(), 6);
    EXPECT_EQ(rec.fieldName(0), QStringLiteral("B"));
    EXPECT_EQ(rec.field(0).metaType(), QMetaType::fromType<int>());
    EXPECT_EQ(rec.field(0).requiredStatus(), QSqlField::Required);
    EXPECT_EQ(rec.field(1).metaType(), QMetaType::fromType<QString>());
    EXPECT_EQ(rec.field(1).length(), 10);
    EXPECT_EQ(rec.field(2).metaType(), QMetaType::fromType<QString>());
    // For a NUMERIC column length() is the total number of digits, 15, and precision() those after
    // the point, 2. For text, length() is in characters.
    EXPECT_EQ(rec.field(2).length(), 15);
    EXPECT_EQ(rec.field(2).precision(), 2);
    // Firebird stores the default's source with its keyword, as "DEFAULT 0"; the driver gives the
    // bare value.
    EXPECT_EQ(rec.field(2).defaultValue().toString(), QStringLiteral("0"));
    EXPECT_EQ(rec.field(3).requiredStatus(), QSqlField::Optional);
    EXPECT_EQ(rec.field(4).metaType(), QMetaType::fromType<QString>());
    EXPECT_EQ(rec.field(5).metaType(), QMetaType::fromType<QByteArray>());
    EXPECT_EQ(rec.field(0).tableName(), QStringLiteral("KALEM"));
    EXPECT_EQ(d->record(QStringLiteral("\"Küçük\"")).fieldName(0), QStringLiteral("Ad"));

    const QSqlIndex pk = d->primaryIndex(QStringLiteral("KALEM"));
    ASSERT_EQ(pk.count(), 2);
    EXPECT_EQ(pk.fieldName(0), QStringLiteral("B"));
    EXPECT_EQ(pk.fieldName(1), QStringLiteral("A"));
    EXPECT_FALSE(pk.name().isEmpty());
    // A view has no primary key of its own, and the index is empty even though the columns it
    // shows form the key of KALEM.
    EXPECT_TRUE(d->primaryIndex(QStringLiteral("V_KALEM")).isEmpty());

    struct Case {
        QString in;
        QString out;
    };
    // Upper case names of letters, digits, _ and $ stay bare. Quotes are needed for lower case,
    // which would be folded, for reserved words such as DATE, for a leading digit and for blanks.
    // A quote inside is doubled, and a name already in quotes is left alone so that it isn't
    // quoted twice.
    const Case cases[] = {
        {QStringLiteral("KALEM"), QStringLiteral("KALEM")},
        {QStringLiteral("RDB$FIELD_NAME"), QStringLiteral("RDB$FIELD_NAME")},
        {QStringLiteral("kalem"), QStringLiteral("\"kalem\"")},
        {QStringLiteral("Küçük"), QStringLiteral("\"Küçük\"")},
        {QStringLiteral("DATE"), QStringLiteral("\"DATE\"")},
        {QStringLiteral("1A"), QStringLiteral("\"1A\"")},
        {QStringLiteral("A B"), QStringLiteral("\"A B\"")},
        {QStringLiteral("A\"B"), QStringLiteral("\"A\"\"B\"")},
        {QStringLiteral("\"Ad\""), QStringLiteral("\"Ad\"")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(d->escapeIdentifier(c.in, QSqlDriver::FieldName), c.out) << c.in.toStdString();

    // LowPrecisionNumbers stands for the numeric policies tested above, and QuerySize for size()
    // being known right after exec().
    for (const auto f : {QSqlDriver::Transactions, QSqlDriver::QuerySize, QSqlDriver::BLOB, QSqlDriver::Unicode,
                         QSqlDriver::PreparedQueries, QSqlDriver::PositionalPlaceholders,
                         QSqlDriver::LowPrecisionNumbers})
        EXPECT_TRUE(d->hasFeature(f)) << int(f);
    // Qt adapts to these answers: without NamedPlaceholders it rewrites :name to ? by itself. With
    // LastInsertId unsupported, a new key is read through INSERT ... RETURNING.
    for (const auto f : {QSqlDriver::NamedPlaceholders, QSqlDriver::LastInsertId, QSqlDriver::BatchOperations,
                         QSqlDriver::EventNotifications, QSqlDriver::MultipleResultSets})
        EXPECT_FALSE(d->hasFeature(f)) << int(f);
}

} // namespace
