#pragma once
// The money and quantity type of the program.
//
// Amounts, prices, rates and quantities travel as exact decimals: a signed
// 128-bit mantissa and a scale of 0..18 decimal places (value = mantissa /
// 10^scale). No binary floating point is involved anywhere in the arithmetic,
// so 0.1 + 0.2 is 0.3 and a total is the sum of its lines to the last kuruş.
//
// Limits: at most 38 significant digits. An operation whose exact or rounded
// result needs more throws std::overflow_error; dividing by zero throws
// std::domain_error; a scale outside 0..18 throws std::out_of_range.
//
// Text is always in the program's fixed format: "." before the decimals and
// "," between thousands (see format()), whatever the system locale says.

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <QtGlobal>

#include <compare>
#include <concepts>
#include <optional>

namespace darvo {

// __extension__ keeps -Wpedantic quiet about the GCC/Clang 128-bit integer.
__extension__ typedef __int128 Int128;

enum class Rounding {
    HalfAwayFromZero, // 1.005 -> 1.01, -1.005 -> -1.01 (commercial rounding)
    HalfEven,         // 2.345 -> 2.34, 2.355 -> 2.36 (banker's rounding)
    Truncate,         // toward zero
    Up,               // away from zero
};

class Decimal {
public:
    static constexpr int MaxScale = 18;
    static constexpr int MaxDigits = 38;

    constexpr Decimal() = default;
    // Whole units. Any integer type; bool is excluded so that a flag is never
    // taken for an amount. There is deliberately no constructor from double:
    // use fromDouble() so that the conversion is visible at the call site.
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    constexpr Decimal(T units) : m_mantissa(static_cast<Int128>(units)) {}

    // mantissa / 10^scale. Throws std::out_of_range for a bad scale and
    // std::overflow_error for a mantissa of more than 38 digits.
    static Decimal fromMantissa(Int128 mantissa, int scale);

    // Strict machine text: optional blanks, optional sign, digits, optional
    // "." and digits ("12.50", "-3", ".5", "7."). The written scale is kept
    // ("12.50" has scale 2); more than 18 decimals are rounded half away from
    // zero to 18. No thousands separators, exponents or other characters.
    // Text that does not fit in 38 digits is refused as well.
    static std::optional<Decimal> parse(QStringView text);
    // The same for a literal or other Latin-1 text: Decimal::parse("12.50").
    static std::optional<Decimal> parse(const char* text) { return parse(QString::fromLatin1(text)); }
    // Display text as format() writes it: like parse(), but the integer part
    // may be grouped by "," in threes ("1,234,567.89"). A comma anywhere else
    // is refused, so a "12,34" typed with a comma as decimal separator does not
    // silently become 1234.
    static std::optional<Decimal> parseDisplay(QStringView text);

    // The shortest decimal text that reads back as the same double, so a value
    // typed as 0.29 into a floating-point control arrives as exactly 0.29.
    // Throws std::domain_error for NaN or infinity, std::overflow_error when
    // the value does not fit.
    static Decimal fromDouble(double value);

    // Accepts a Decimal, any integer type, a double or float (fromDouble) and
    // a string (parse(), exact). A null or invalid variant is 0 with *ok set
    // to true: that is how a NULL column arrives. Anything else, including
    // unparsable text, gives 0 with *ok set to false.
    static Decimal fromVariant(const QVariant& value, bool* ok = nullptr);

    Int128 mantissa() const { return m_mantissa; }
    // The mantissa as a 64-bit integer; throws std::overflow_error when it
    // does not fit.
    qint64 mantissa64() const;
    int scale() const { return m_scale; }

    bool isZero() const { return m_mantissa == 0; }
    int sign() const { return m_mantissa > 0 ? 1 : (m_mantissa < 0 ? -1 : 0); }
    Decimal abs() const;

    // Rounds (or pads with zeros) to exactly `scale` decimals.
    Decimal round(int scale, Rounding mode = Rounding::HalfAwayFromZero) const;
    // The same value with `scale` decimals: exact when the scale grows, rounded
    // half away from zero when it shrinks.
    Decimal rescaled(int scale) const { return round(scale); }

    // this / divisor rounded to `scale` decimals.
    Decimal divide(const Decimal& divisor, int scale,
                   Rounding mode = Rounding::HalfAwayFromZero) const;

    Decimal operator-() const;
    Decimal& operator+=(const Decimal& other);
    Decimal& operator-=(const Decimal& other);
    Decimal& operator*=(const Decimal& other);

    // Sum and difference carry the larger scale of the two; a product carries
    // the sum of the scales, rounded half away from zero to 18 if larger.
    friend Decimal operator+(Decimal a, const Decimal& b) { return a += b; }
    friend Decimal operator-(Decimal a, const Decimal& b) { return a -= b; }
    friend Decimal operator*(Decimal a, const Decimal& b) { return a *= b; }

    // Compares values, not representations: 1.50 == 1.5.
    bool operator==(const Decimal& other) const { return compare(other) == 0; }
    std::strong_ordering operator<=>(const Decimal& other) const;

    // Exact, with the value's own scale: "12.50", "-0.29", "0".
    QString toString() const;
    // Rounded half away from zero to `decimals` places, no grouping.
    QString toString(int decimals) const;
    // The program's display format: "1,234,567.89", "-0.50".
    QString format(int decimals, bool thousands = true) const;

    // For charts and other approximate uses only; never for arithmetic.
    double toDouble() const;

private:
    int compare(const Decimal& other) const;

    Int128 m_mantissa = 0;
    int m_scale = 0;
};

// Registers the QString conversions of Decimal with Qt's meta-type system, so
// that QVariant::fromValue(decimal).toString() gives toString() (and an SQL
// parameter holding a Decimal is bound through its exact text) and a QVariant
// string converts to Decimal by parse(). Safe to call any number of times; it
// also runs during static initialisation of this library.
void registerDecimalMetaType();

} // namespace darvo

Q_DECLARE_METATYPE(darvo::Decimal)
