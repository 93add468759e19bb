/*
 * Turns an amount into Turkish words by splitting it into a whole part and a subunit part and
 * reading each through the same number reader. AmountInWords calls NumberInWords for each positive
 * part, which cuts the number into groups of three digits and has HundredsInWords read each
 * non-zero group above the thousands. The finished text is optionally mapped for the printer, then
 * capitalised. No state is kept between calls.
 */
#include "core/AmountInWords.h"

#include "core/PrinterText.h"

#include <limits>
#include <stdexcept>

namespace darvo {

// Amounts in words

namespace {

// Indexed by digit; the empty entry at 0 lets a zero digit add nothing, so 205 gives "ikiyüzbeş"
// without a test.
constexpr std::array<const char16_t*, 10> kOnes = {
    u"", u"bir", u"iki", u"üç", u"dört", u"beş", u"altı", u"yedi", u"sekiz", u"dokuz"};
constexpr std::array<const char16_t*, 10> kTens = {
    u"", u"on", u"yirmi", u"otuz", u"kırk", u"elli", u"altmış", u"yetmiş", u"seksen", u"doksan"};

constexpr qint64 kWordsLimit = 1'000'000'000'000'000; // 10^15: fifteen digits

} // namespace

QString HundredsInWords(int group)
{
    if (group < 0 || group > 999)
        throw std::out_of_range("HundredsInWords: group outside 0..999");
    const int h = group / 100;
    const int t = group / 10 % 10;
    const int u = group % 10;
    QString words;
    // A single hundred is "yüz" alone, so the digit word is added only from 2 up.
    if (h >= 2)
        words += QString::fromUtf16(kOnes[h]);
    if (h >= 1)
        words += QStringLiteral("yüz");
    words += QString::fromUtf16(kTens[t]);
    words += QString::fromUtf16(kOnes[u]);
    return words;
}

QString NumberInWords(const Decimal& x)
{
    const Decimal whole = x.round(0, Rounding::HalfAwayFromZero);
    if (whole.sign() <= 0)
        return QString();
    // Tested after rounding, so 999999999999999.5 is refused too; below the limit five groups hold
    // every digit.
    if (whole >= Decimal(kWordsLimit))
        throw std::overflow_error(
            QStringLiteral("Tutar yazıya çevrilemeyecek kadar büyük: %1")
                .arg(whole.toString())
                .toStdString());
    const qint64 n = whole.mantissa64();
    // For 1234567 and unit 1000, the division gives 1234 and the remainder 234.
    const auto group = [n](qint64 unit) { return static_cast<int>(n / unit % 1000); };

    QString words = HundredsInWords(group(1));
    const int thousands = group(1'000);
    if (thousands == 1)
        words.prepend(QStringLiteral("bin"));
    else if (thousands > 1)
        words.prepend(HundredsInWords(thousands) + QStringLiteral("bin"));
    const struct {
        qint64 unit;
        const char16_t* name;
    } larger[] = {{1'000'000, u"milyon"}, {1'000'000'000, u"milyar"}, {1'000'000'000'000, u"trilyon"}};
    // Units must ascend because each group goes in front of the text so far; skipping zero groups
    // avoids a scale name without a number.
    for (const auto& [unit, name] : larger) {
        if (const int g = group(unit); g > 0)
            words.prepend(HundredsInWords(g) + QString::fromUtf16(name));
    }
    return words;
}

QString AmountInWords(int mode, const QString& currencyName, const QString& subunitName,
                      const Decimal& amount)
{
    const Decimal whole = amount.round(0, Rounding::Truncate);
    // A fraction of .995 or more rounds to 100 kuruş and is read as such.
    const Decimal kurus = ((amount - whole) * Decimal(100)).round(0, Rounding::HalfEven);
    const QString currency = currencyName.trimmed().isEmpty() ? QStringLiteral("TL") : currencyName;

    QString text;
    // Negative amounts match no branch: -0.50 has a zero whole part but -50 kuruş, so the text
    // stays empty.
    if (whole.sign() > 0 && kurus.sign() > 0)
        text = NumberInWords(whole) + u' ' + currency + u' ' + NumberInWords(kurus) + u' ' + subunitName;
    else if (whole.sign() > 0 && kurus.isZero())
        text = NumberInWords(whole) + u' ' + currency;
    else if (whole.isZero() && kurus.sign() > 0)
        text = NumberInWords(kurus) + u' ' + subunitName;

    if (mode != 0 && !text.isEmpty())
        text = PrinterCharMap(text, mode == 2 ? 0 : 7);
    return CapitalizeFirst(text);
}

QString CapitalizeFirst(const QString& text)
{
    if (text.isEmpty() || text[0] < u'a' || text[0] > u'z')
        return text;
    QString out = text;
    out[0] = QChar(static_cast<char16_t>(text[0].unicode() - u'a' + u'A'));
    return out;
}

} // namespace darvo
