/*
 * Exact decimal arithmetic on a signed integer mantissa and a scale, the value being mantissa /
 * 10^scale with at most 38 digits and a scale of 0 to 18. Operations set the sign aside, work on
 * unsigned magnitudes, in 256 bits where a product can outgrow 128, and return through
 * makeDecimal() or fromMantissa(), which enforce the digit limit. Results out of range throw,
 * while text that is malformed or too long gives an empty optional. The converters registered at
 * the end let QVariant turn Decimal into QString and back.
 */
#include "db/Decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace darvo {

namespace {

__extension__ typedef unsigned __int128 U128;

// Holds up to n = 38; 10^39 would wrap around 128 bits. The largest exponent used by the
// arithmetic is 36, in divide().
constexpr U128 pow10u(int n)
{
    U128 r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

// Magnitudes must stay below this: 38 digits.
constexpr U128 kLimit = pow10u(Decimal::MaxDigits);

// Subtracting in unsigned arithmetic gives the right magnitude even for the lowest Int128, whose
// negation does not fit the signed type.
U128 magnitude(Int128 v)
{
    return v < 0 ? U128(0) - U128(v) : U128(v);
}

void checkScale(int scale)
{
    if (scale < 0 || scale > Decimal::MaxScale)
        throw std::out_of_range("Decimal: scale out of range 0..18");
}

[[noreturn]] void overflow()
{
    throw std::overflow_error("Decimal: result exceeds 38 digits");
}

// Just enough of a 256-bit unsigned integer for products of two 38-digit
// magnitudes and for dividing them again; the exact intermediate is what keeps
// multiplication and division free of premature rounding.
struct U256 {
    U128 hi = 0;
    U128 lo = 0;

    bool isZero() const { return hi == 0 && lo == 0; }
    // The two halves are handled apart because shifting a 128-bit value by 128 or more is
    // undefined.
    bool bit(int i) const { return i >= 128 ? ((hi >> (i - 128)) & 1) : ((lo >> i) & 1); }
    void setBit(int i)
    {
        if (i >= 128)
            hi |= U128(1) << (i - 128);
        else
            lo |= U128(1) << i;
    }
    U256 shl1() const { return {(hi << 1) | (lo >> 127), lo << 1}; }
    // Expects *this >= o, otherwise the result wraps. When the low half is the smaller one, its
    // subtraction wraps and the borrow is taken from the high half.
    U256 operator-(const U256& o) const
    {
        U256 r{hi - o.hi, lo - o.lo};
        if (lo < o.lo)
            --r.hi;
        return r;
    }
    U256 plusOne() const
    {
        U256 r{hi, lo + 1};
        if (r.lo == 0)
            ++r.hi;
        return r;
    }
    int highestBit() const
    {
        for (int i = 255; i >= 0; --i)
            if (bit(i))
                return i;
        return -1;
    }
};

int compare(const U256& a, const U256& b)
{
    if (a.hi != b.hi)
        return a.hi < b.hi ? -1 : 1;
    if (a.lo != b.lo)
        return a.lo < b.lo ? -1 : 1;
    return 0;
}

// Schoolbook multiplication on 64-bit halves. The middle column adds three values below 2^64, so
// it cannot overflow 128 bits, and its upper part is carried into the high half.
U256 multiply(U128 a, U128 b)
{
    const U128 mask = ~std::uint64_t(0);
    const U128 a0 = a & mask, a1 = a >> 64, b0 = b & mask, b1 = b >> 64;
    const U128 p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const U128 mid = (p00 >> 64) + (p01 & mask) + (p10 & mask);
    return {p11 + (p01 >> 64) + (p10 >> 64) + (mid >> 64), (p00 & mask) | (mid << 64)};
}

struct QuotRem {
    U256 quot;
    U256 rem;
};

// The divisor must not be zero: divide() checks for that, and the other callers pass powers of
// ten. When both numbers fit in 128 bits the built-in division does the work.
QuotRem divmod(const U256& n, const U256& d)
{
    if (n.hi == 0 && d.hi == 0)
        return {{0, n.lo / d.lo}, {0, n.lo % d.lo}};
    QuotRem r;
    // Binary long division from the top bit down. The remainder stays below d after each step, and
    // divisors here are below 10^56, so doubling it loses no bit.
    for (int i = n.highestBit(); i >= 0; --i) {
        r.rem = r.rem.shl1();
        if (n.bit(i))
            r.rem.lo |= 1;
        if (compare(r.rem, d) >= 0) {
            r.rem = r.rem - d;
            r.quot.setBit(i);
        }
    }
    return r;
}

// Divides a magnitude and rounds the quotient as `mode` says. Rounding works
// on magnitudes, so every mode is symmetric around zero.
U256 divideRounded(const U256& n, const U256& d, Rounding mode)
{
    const QuotRem qr = divmod(n, d);
    if (qr.rem.isZero())
        return qr.quot;
    bool up = false;
    switch (mode) {
    case Rounding::Truncate:
        break;
    case Rounding::Up:
        up = true;
        break;
    case Rounding::HalfAwayFromZero:
        // Comparing twice the remainder with the divisor avoids halving an odd divisor. 2.345 to 2
        // decimals is 2345 / 10 = 234 remainder 5; 10 >= 10 rounds up to 235, or 2.35.
        up = compare(qr.rem.shl1(), d) >= 0;
        break;
    case Rounding::HalfEven: {
        const int c = compare(qr.rem.shl1(), d);
        // An exact half goes up only from an odd quotient, so 234 remainder 5 stays at 234, while
        // 235 remainder 5 becomes 236.
        up = c > 0 || (c == 0 && (qr.quot.lo & 1));
        break;
    }
    }
    return up ? qr.quot.plusOne() : qr.quot;
}

Decimal makeDecimal(bool negative, const U256& mag, int scale)
{
    // Checked before the cast, since a larger magnitude might not fit in Int128. Rounding up can
    // also be what reaches the limit, as with 38 nines.
    if (mag.hi != 0 || mag.lo >= kLimit)
        overflow();
    const Int128 m = static_cast<Int128>(mag.lo);
    // A negative value rounded to nothing gives mantissa 0, so no "-0" can appear in the text.
    return Decimal::fromMantissa(negative ? -m : m, scale);
}

// Mantissa aligned to a larger scale; throws when the digits do not fit.
Int128 widen(Int128 mantissa, int by)
{
    const U256 mag = multiply(magnitude(mantissa), pow10u(by));
    if (mag.hi != 0 || mag.lo >= kLimit)
        overflow();
    const Int128 m = static_cast<Int128>(mag.lo);
    return mantissa < 0 ? -m : m;
}

QString digitsOf(U128 v)
{
    if (v == 0)
        return QStringLiteral("0");
    // The largest 128-bit value has 39 digits, so 40 characters are enough. They are filled from
    // the end because the digits come out lowest first.
    char buf[40];
    int i = sizeof buf;
    while (v != 0) {
        buf[--i] = char('0' + int(v % 10));
        v /= 10;
    }
    return QString::fromLatin1(buf + i, int(sizeof buf) - i);
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Reads an optional sign, digits and an optional fraction; the digits of both parts run into one
// mantissa and the fraction's length becomes the scale. "-1.50" gives mantissa -150 and scale 2,
// so trailing zeros are kept. Either side of the point may be empty, but not both: ".5" and "5."
// pass, "." does not.
std::optional<Decimal> parseText(QStringView text, bool allowGroups)
{
    text = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }

    U128 value = 0;
    auto push = [&value](QChar c) {
        // Tested before multiplying: a value of at most 10^37 - 1 grows to at most 10^38 - 1,
        // which is still below kLimit.
        if (value >= kLimit / 10)
            return false;
        value = value * 10 + U128(c.unicode() - u'0');
        return true;
    };

    // Integer part, with "," groups when allowed: the first group 1..3 digits,
    // every later one exactly 3.
    int intDigits = 0;
    int groupDigits = 0;
    bool grouped = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isDigit(c)) {
            if (!push(c))
                return std::nullopt;
            ++intDigits;
            ++groupDigits;
            if (grouped && groupDigits > 3)
                return std::nullopt;
        } else if (c == u',' && allowGroups) {
            // A comma needs digits before it: one to three for the first group, exactly three
            // later. "1,234" passes, "1234,567" and "1,,234" do not.
            if (groupDigits == 0 || (grouped && groupDigits != 3) || (!grouped && groupDigits > 3))
                return std::nullopt;
            grouped = true;
            groupDigits = 0;
        } else {
            break;
        }
    }
    // The last group has no comma after it to trigger the check in the loop, so "1,23" and "1,"
    // are refused here.
    if (grouped && groupDigits != 3)
        return std::nullopt;

    int fracDigits = 0;
    bool roundUp = false;
    if (i < text.size() && text[i] == u'.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i) {
            if (fracDigits < Decimal::MaxScale) {
                if (!push(text[i]))
                    return std::nullopt;
            } else if (fracDigits == Decimal::MaxScale) {
                // The first dropped digit alone decides half away from zero.
                roundUp = text[i] >= u'5';
            }
            ++fracDigits;
        }
    }
    // Anything left over fails the whole text, including an exponent as in "1e5".
    if (i != text.size() || intDigits + fracDigits == 0)
        return std::nullopt;

    // The rounding carry can itself bring the value to 39 digits.
    if (roundUp && ++value >= kLimit)
        return std::nullopt;
    const Int128 m = static_cast<Int128>(value);
    return Decimal::fromMantissa(negative ? -m : m, std::min(fracDigits, Decimal::MaxScale));
}

} // namespace

Decimal Decimal::fromMantissa(Int128 mantissa, int scale)
{
    checkScale(scale);
    if (magnitude(mantissa) >= kLimit)
        overflow();
    Decimal d;
    d.m_mantissa = mantissa;
    d.m_scale = scale;
    return d;
}

std::optional<Decimal> Decimal::parse(QStringView text)
{
    return parseText(text, false);
}

std::optional<Decimal> Decimal::parseDisplay(QStringView text)
{
    return parseText(text, true);
}

// Going through the shortest text gives 0.29 as mantissa 29 with scale 2, not the long binary
// expansion of the double. Decimals beyond the 18th are rounded by parseText(), so 1e-30 becomes
// zero, while values of 10^38 and above throw.
Decimal Decimal::fromDouble(double value)
{
    if (!std::isfinite(value))
        throw std::domain_error("Decimal: not a finite number");
    // Fixed notation, shortest round trip: "0.29", "1234.5", "0.000001".
    // 400 characters hold the longest such text of any finite double.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (res.ec != std::errc())
        overflow();
    const auto parsed = parse(QString::fromLatin1(buf, qsizetype(res.ptr - buf)));
    if (!parsed)
        overflow();
    return *parsed;
}

// Does not throw for unusable input: the result is then zero and *ok false. Callers that must tell
// a NULL or a real zero from a failed conversion have to pass ok, which stays true for NULL.
Decimal Decimal::fromVariant(const QVariant& value, bool* ok)
{
    bool good = true;
    Decimal result;
    if (value.isNull()) {
        // NULL column or nothing at all: zero, and not an error.
    } else if (value.metaType() == QMetaType::fromType<Decimal>()) {
        result = value.value<Decimal>();
    } else {
        switch (value.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::Char:
        case QMetaType::SChar:
            result = Decimal(value.toLongLong());
            break;
        case QMetaType::UInt:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
        case QMetaType::UShort:
        case QMetaType::UChar:
            result = Decimal(value.toULongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            try {
                result = fromDouble(value.toDouble());
            } catch (const std::exception&) {
                good = false;
            }
            break;
        case QMetaType::QString:
        case QMetaType::QByteArray: {
            // Group commas are not accepted here; "1,234" counts as a failure.
            const auto parsed = parse(value.toString());
            good = parsed.has_value();
            if (parsed)
                result = *parsed;
            break;
        }
        default:
            good = false;
        }
    }
    if (ok)
        *ok = good;
    return result;
}

qint64 Decimal::mantissa64() const
{
    if (m_mantissa > Int128(std::numeric_limits<qint64>::max())
        || m_mantissa < Int128(std::numeric_limits<qint64>::min()))
        throw std::overflow_error("Decimal: mantissa does not fit in 64 bits");
    return static_cast<qint64>(m_mantissa);
}

Decimal Decimal::abs() const
{
    return m_mantissa < 0 ? -*this : *this;
}

// Needs no range check, because the permitted mantissas are symmetric around zero.
Decimal Decimal::operator-() const
{
    Decimal d = *this;
    d.m_mantissa = -m_mantissa;
    return d;
}

Decimal Decimal::round(int scale, Rounding mode) const
{
    checkScale(scale);
    // Gaining decimals only appends zeros, which is exact but throws when the longer mantissa
    // passes 38 digits.
    if (scale >= m_scale)
        return fromMantissa(widen(m_mantissa, scale - m_scale), scale);
    const U256 mag = divideRounded({0, magnitude(m_mantissa)}, {0, pow10u(m_scale - scale)}, mode);
    return makeDecimal(m_mantissa < 0, mag, scale);
}

Decimal Decimal::divide(const Decimal& divisor, int scale, Rounding mode) const
{
    checkScale(scale);
    if (divisor.isZero())
        throw std::domain_error("Decimal: division by zero");
    // this / divisor = (m1 / m2) * 10^(s2 - s1); scaled to `scale` decimals the
    // quotient mantissa is m1 * 10^e / m2 with e = scale + s2 - s1.
    const int e = scale + divisor.m_scale - m_scale;
    U256 num{0, magnitude(m_mantissa)};
    U256 den{0, magnitude(divisor.m_mantissa)};
    if (e >= 0)
        num = multiply(num.lo, pow10u(e));
    else
        den = multiply(den.lo, pow10u(-e));
    const U256 mag = divideRounded(num, den, mode);
    return makeDecimal((m_mantissa < 0) != (divisor.m_mantissa < 0), mag, scale);
}

Decimal& Decimal::operator+=(const Decimal& other)
{
    const int scale = std::max(m_scale, other.m_scale);
    const Int128 a = widen(m_mantissa, scale - m_scale);
    const Int128 b = widen(other.m_mantissa, scale - other.m_scale);
    Int128 sum;
    // Two 38-digit values can add up to nearly 2 * 10^38, more than Int128 holds. Smaller excesses
    // are caught by fromMantissa(). Both throw before the assignment, leaving this object
    // unchanged.
    if (__builtin_add_overflow(a, b, &sum))
        overflow();
    return *this = fromMantissa(sum, scale);
}

Decimal& Decimal::operator-=(const Decimal& other)
{
    return *this += -other;
}

Decimal& Decimal::operator*=(const Decimal& other)
{
    U256 mag = multiply(magnitude(m_mantissa), magnitude(other.m_mantissa));
    int scale = m_scale + other.m_scale;
    // The scales add up to 36 at most. Surplus decimals are rounded off the exact 256-bit product,
    // before the digit limit is checked, so a product too long at its full scale may still fit.
    if (scale > MaxScale) {
        mag = divideRounded(mag, {0, pow10u(scale - MaxScale)}, Rounding::HalfAwayFromZero);
        scale = MaxScale;
    }
    return *this = makeDecimal((m_mantissa < 0) != (other.m_mantissa < 0), mag, scale);
}

int Decimal::compare(const Decimal& other) const
{
    if (sign() != other.sign())
        return sign() < other.sign() ? -1 : 1;
    const int scale = std::max(m_scale, other.m_scale);
    // Aligning in 256 bits cannot overflow, unlike widen(), so comparing does not throw even for
    // 38-digit values of different scales. 1.5 and 1.50 compare as equal.
    const int c = darvo::compare(multiply(magnitude(m_mantissa), pow10u(scale - m_scale)),
                                 multiply(magnitude(other.m_mantissa), pow10u(scale - other.m_scale)));
    // Among negative numbers the larger magnitude is the smaller value.
    return sign() < 0 ? -c : c;
}

std::strong_ordering Decimal::operator<=>(const Decimal& other) const
{
    const int c = compare(other);
    return c < 0 ? std::strong_ordering::less
                 : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
}

QString Decimal::toString() const
{
    QString digits = digitsOf(magnitude(m_mantissa));
    if (m_scale > 0) {
        // Pads so that a digit stands before the point: mantissa 5 with scale 2 becomes "005",
        // then "0.05".
        if (digits.size() <= m_scale)
            digits.prepend(QString(m_scale + 1 - digits.size(), u'0'));
        digits.insert(digits.size() - m_scale, u'.');
    }
    if (m_mantissa < 0)
        digits.prepend(u'-');
    return digits;
}

QString Decimal::toString(int decimals) const
{
    return round(decimals).toString();
}

QString Decimal::format(int decimals, bool thousands) const
{
    QString text = round(decimals).toString();
    if (!thousands)
        return text;
    const qsizetype start = text.startsWith(u'-') ? 1 : 0;
    qsizetype end = text.indexOf(u'.');
    if (end < 0)
        end = text.size();
    // Commas go in from right to left, so positions still to come are not shifted. "-1234567.80"
    // has end = 8 and takes commas at 5 and 2, giving "-1,234,567.80"; start keeps one from
    // landing right after the minus sign.
    for (qsizetype pos = end - 3; pos > start; pos -= 3)
        text.insert(pos, u',');
    return text;
}

// Parsing the decimal text rounds once, to the nearest double; dividing the mantissa by a power of
// ten could round several times.
double Decimal::toDouble() const
{
    const std::string text = toString().toStdString();
    double d = 0;
    std::from_chars(text.data(), text.data() + text.size(), d);
    return d;
}

void registerDecimalMetaType()
{
    // The static initialiser runs once, so repeated calls do not register the converters again.
    static const bool registered = [] {
        QMetaType::registerConverter<Decimal, QString>([](const Decimal& d) { return d.toString(); });
        // Registered at the lower level so that unparsable text makes the
        // conversion fail instead of quietly giving zero.
        QMetaType::registerConverterFunction(
            [](const void* from, void* to) {
                const auto parsed = Decimal::parse(*static_cast<const QString*>(from));
                if (parsed)
                    *static_cast<Decimal*>(to) = *parsed;
                return parsed.has_value();
            },
            QMetaType::fromType<QString>(), QMetaType::fromType<Decimal>());
        return true;
    }();
    Q_UNUSED(registered);
}

namespace {
// QMetaType keeps its registries in function-local statics, so registering
// while this library's statics are initialised is safe.
[[maybe_unused]] const bool kMetaTypeRegistered = (registerDecimalMetaType(), true);
} // namespace

} // namespace darvo
