// QR codes: the matrix is read back by a small decoder of version-1 symbols
// written here from the symbol's layout (format bits, mask, module order,
// segment headers), so the mode each encoding chose and the bytes it carried
// are checked, not just that something square came out.

#include "report/QrCode.h"

#include <gtest/gtest.h>

#include <vector>

using namespace darvo::report;

namespace {

// ------------------------------------------------ a version-1 QR decoder

struct Decoded {
    // Becomes true only after the segments have been read to their end; each early return leaves
    // it false and says why.
    bool ok = false;
    QString why;             // when not ok
    int ecLevelBits = -1;    // 01 is L
    std::vector<int> modes;  // segment mode indicators in order (1 numeric, 2 alphanumeric, 4 byte)
    QByteArray data;         // the segments' characters (digits and letters as ASCII, bytes as they are)
};

// A view of the symbol without its quiet margin, addressed as (row, column) like the layout rules
// the decoder follows. The matrix itself takes x before y, so the two are swapped here and nowhere
// else in the decoder. It keeps a reference, so the matrix has to outlive it.
class Symbol {
public:
    Symbol(const QrMatrix& m, int quiet) : m_m(m), m_q(quiet) {}
    int size() const { return m_m.size() - 2 * m_q; }
    bool dark(int row, int col) const { return m_m.dark(col + m_q, row + m_q); }

private:
    const QrMatrix& m_m;
    int m_q;
};

// True for modules that carry no data: the three finder corners with their separators and format
// bits, and the timing lines in row 6 and column 6. That is 81 + 72 + 72 modules in the corners
// and 4 + 4 more on the timing lines, 233 of 441. The 208 left are exactly 26 code words of 8
// bits.
bool isFunctionV1(int row, int col)
{
    return (row < 9 && col < 9) || (row < 9 && col >= 13) || (row >= 13 && col < 9) || row == 6 || col == 6;
}

// Tells whether the mask inverted the module at row i, column j. The mask number comes from three
// bits, so the default branch is mask 7.
bool maskBit(int mask, int i, int j)
{
    switch (mask) {
    case 0: return (i + j) % 2 == 0;
    case 1: return i % 2 == 0;
    case 2: return j % 3 == 0;
    case 3: return (i + j) % 3 == 0;
    case 4: return (i / 2 + j / 3) % 2 == 0;
    case 5: return (i * j) % 2 + (i * j) % 3 == 0;
    case 6: return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
    default: return ((i + j) % 2 + (i * j) % 3) % 2 == 0;
    }
}

// Builds the 15-bit format word for five data bits: the data, ten check bits from a division by
// 0x537, and a final XOR with 0x5412. For level L with mask 0 the data is 8, the remainder 0x3D6,
// the joined word 0x23D6 and the result 0x77C4.
int formatWord(int data)
{
    int v = data << 10;
    // Long division without carries: each set bit from 14 down to 10 is cancelled by the shifted
    // divisor, which leaves the remainder in the low ten bits.
    for (int i = 14; i >= 10; --i)
        if (v & (1 << i))
            v ^= 0x537 << (i - 10);
    return ((data << 10) | v) ^ 0x5412;
}

// Hands out bits from the most significant end of each byte, running on across byte borders. After
// 0x41, two reads of 4 bits give 4 and then 1.
class BitReader {
public:
    explicit BitReader(const QByteArray& bytes) : m_b(bytes) {}
    int left() const { return int(m_b.size()) * 8 - m_pos; }
    int read(int n)
    {
        int v = 0;
        for (int i = 0; i < n; ++i, ++m_pos)
            v = (v << 1) | ((uchar(m_b[m_pos / 8]) >> (7 - m_pos % 8)) & 1);
        return v;
    }

private:
    QByteArray m_b;
    int m_pos = 0;
};

// Undoes the encoder's steps in reverse: format bits, mask, module order, code words, segments.
// Nothing is repaired on the way, as the error correction words are read but not used, so a
// wrongly placed module shows up as a failure or as different data.
Decoded decodeV1(const QrMatrix& m, int quiet)
{
    Decoded d;
    const Symbol s(m, quiet);
    // A side is 17 + 4 * version modules, so 21 is version 1. The fixed positions and the lengths
    // of the count fields below hold for that version only.
    if (s.size() != 21) {
        d.why = QStringLiteral("not version 1");
        return d;
    }
    // Format information beside the top-left finder, most significant bit first.
    int format = 0;
    auto take = [&](int row, int col) { format = (format << 1) | (s.dark(row, col) ? 1 : 0); };
    for (int col = 0; col <= 5; ++col)
        take(8, col);
    // Column 6, and row 6 further down, are skipped because the timing lines run there. The pieces
    // add up to 6 + 1 + 1 + 1 + 6 = 15 bits.
    take(8, 7);
    take(8, 8);
    take(7, 8);
    for (int row = 5; row >= 0; --row)
        take(row, 8);
    int info = -1;
    // Only 32 words are possible, so each is built and compared. The match has to be exact; a
    // single wrong module gives no match or a different word.
    for (int data = 0; data < 32; ++data)
        if (formatWord(data) == format)
            info = data;
    if (info < 0) {
        d.why = QStringLiteral("format information is not a valid code word");
        return d;
    }
    // The upper two of the five bits are the error correction level and the lower three the mask:
    // 8 is binary 01000, level bits 1 and mask 0.
    d.ecLevelBits = info >> 3;
    const int mask = info & 7;

    QByteArray bytes;
    int acc = 0, nbits = 0;
    bool up = true;
    // Data runs in strips two columns wide from the right edge, going up and down in turn. Column
    // 6 belongs to the timing line, so the strip after 8/7 is 5/4; without that shift all the
    // later strips would be read one column off.
    for (int right = 20; right >= 1; right -= 2) {
        if (right == 6)
            right = 5;
        for (int k = 0; k < 21; ++k) {
            const int row = up ? 20 - k : k;
            for (int c = 0; c < 2; ++c) {
                const int col = right - c;
                if (isFunctionV1(row, col))
                    continue;
                // A module the mask inverted reads as the opposite of its colour, so comparing
                // with the mask bit gives back the original bit.
                acc = (acc << 1) | ((s.dark(row, col) != maskBit(mask, row, col)) ? 1 : 0);
                if (++nbits == 8) {
                    bytes.append(char(acc));
                    acc = nbits = 0;
                }
            }
        }
        up = !up;
    }
    // The count checks the walk itself: a wrong function area or strip order would usually miss
    // 26.
    if (bytes.size() != 26) {
        d.why = QStringLiteral("%1 code words instead of 26").arg(bytes.size());
        return d;
    }
    // Level L of version 1: one block, 19 data code words first.
    BitReader r(bytes.left(19));
    // The place in this string is the character's value, 0 to 44, so its order must not change.
    const char* const an = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
    // Four zero bits end the segments. A full symbol may have no room for them, in which case the
    // loop stops when fewer than four bits are left.
    while (r.left() >= 4) {
        const int mode = r.read(4);
        if (mode == 0)
            break;
        d.modes.push_back(mode);
        if (mode == 1) {
            // Digits are packed three to 10 bits, with 7 bits for two left over and 4 for one.
            // Padding brings back leading zeros that the number lost: "01234567" is stored as 12,
            // 345 and 67 and must read 012, 345, 67.
            int count = r.read(10);
            for (; count >= 3; count -= 3)
                d.data += QByteArray::number(r.read(10)).rightJustified(3, '0');
            if (count == 2)
                d.data += QByteArray::number(r.read(7)).rightJustified(2, '0');
            else if (count == 1)
                d.data += QByteArray::number(r.read(4));
        } else if (mode == 2) {
            int count = r.read(9);
            for (; count >= 2; count -= 2) {
                // A pair is stored as 45 * first + second. "HE" is 17 * 45 + 14 = 779, and
                // dividing by 45 gives 17 and 14 back.
                const int v = r.read(11);
                d.data += an[v / 45];
                d.data += an[v % 45];
            }
            if (count == 1)
                d.data += an[r.read(6)];
        } else if (mode == 4) {
            const int count = r.read(8);
            for (int i = 0; i < count; ++i)
                d.data += char(r.read(8));
        } else {
            // Other segment kinds fail here, among them a header that names a character set, so
            // the byte cases also show that none is written.
            d.why = QStringLiteral("unexpected mode %1").arg(mode);
            return d;
        }
    }
    d.ok = true;
    return d;
}

// The 7x7 finder pattern with its light separator, its top-left module at
// (row, col) of the symbol.
bool finderAt(const Symbol& s, int row, int col)
{
    // The range from -1 to 7 takes in the separator around the 7x7 pattern. The ring number is the
    // distance from the pattern's edge: -1 is the light separator, 0 the dark border, 1 the light
    // ring, 2 and 3 the dark centre.
    for (int r = -1; r <= 7; ++r) {
        for (int c = -1; c <= 7; ++c) {
            const int rr = row + r, cc = col + c;
            // At the symbol's edge the separator has no modules on the outer sides, so those
            // places are passed over.
            if (rr < 0 || cc < 0 || rr >= s.size() || cc >= s.size())
                continue;
            const int ring = std::min(std::min(r, c), std::min(6 - r, 6 - c));
            const bool want = ring == 0 || ring >= 2;
            if (s.dark(rr, cc) != want)
                return false;
        }
    }
    return true;
}

QByteArray utf8(const char* t) { return QByteArray(t); }

} // namespace

// ------------------------------------------------------------------ tests

TEST(QrCode, EachEncodingCarriesTheTextInItsMode)
{
    struct Case {
        const char* text;
        QrEncoding encoding;
        std::vector<int> modes;
        QByteArray bytes;
    };
    const QByteArray bom("\xEF\xBB\xBF");
    const Case cases[] = {
        {"01234567", QrEncoding::Numeric, {1}, "01234567"},
        {"12345", QrEncoding::Numeric, {1}, "12345"},
        {"HELLO WORLD", QrEncoding::Alphanumeric, {2}, "HELLO WORLD"},
        {"12345", QrEncoding::Alphanumeric, {2}, "12345"},
        // Digits are still bytes when a byte encoding is chosen.
        {"12345", QrEncoding::Latin1, {4}, "12345"},
        {"Çöü ab", QrEncoding::Latin1, {4}, "\xC7\xF6\xFC ab"},
        {"Çağ", QrEncoding::Utf8, {4}, utf8("Çağ")},
        {"Çağ", QrEncoding::Utf8Bom, {4}, bom + utf8("Çağ")},
        // Left to the encoder: digits go numeric, other text as UTF-8 bytes.
        {"123456789012", QrEncoding::Auto, {1}, "123456789012"},
        {"şeker", QrEncoding::Auto, {4}, utf8("şeker")},
    };
    for (const Case& c : cases) {
        // The name is looked up by the enum's value, so the list of names has to keep the enum's
        // order.
        SCOPED_TRACE(std::string(c.text) + " / " + qrEncodingNames()[int(c.encoding)].toStdString());
        const QrResult r = encodeQr(QString::fromUtf8(c.text), c.encoding, 4);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        // The texts are kept short on purpose, since the decoder reads no larger version.
        ASSERT_EQ(r.matrix.version(), 1);
        const Decoded d = decodeV1(r.matrix, 4);
        ASSERT_TRUE(d.ok) << d.why.toStdString();
        EXPECT_EQ(d.ecLevelBits, 1); // level L
        EXPECT_EQ(d.modes, c.modes);
        EXPECT_EQ(d.data, c.bytes);
    }
}

TEST(QrCode, TextTheModeCannotCarryIsRefusedWithAMessage)
{
    struct Case {
        const char* text;
        QrEncoding encoding;
        const char* inMessage;
    };
    const Case cases[] = {
        {"12a4", QrEncoding::Numeric, "\"a\" karakteri sayısal kodlamada kullanılamaz"},
        {"12 4", QrEncoding::Numeric, "\" \" karakteri sayısal"},
        {"Hello", QrEncoding::Alphanumeric, "\"e\" karakteri alfanümerik kodlamada kullanılamaz"},
        {"AĞ", QrEncoding::Alphanumeric, "\"Ğ\" karakteri alfanümerik"},
        {"Çağ", QrEncoding::Latin1, "\"ğ\" karakteri ISO-8859-1 kodlamasında yok."},
        {"a\xF0\x9F\x98\x80", QrEncoding::Latin1, "\"\xF0\x9F\x98\x80\" karakteri ISO-8859-1"},
    };
    // The message names the character that stopped the encoding, here the first bad one. The last
    // case is a character outside the basic plane, two QChars in the string, and the message must
    // show it whole rather than half of the pair.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QrResult r = encodeQr(QString::fromUtf8(c.text), c.encoding, 4);
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.matrix.isEmpty());
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.inMessage))) << r.error.toStdString();
    }
}

TEST(QrCode, TextLongerThanTheLargestSymbolIsRefused)
{
    // Version 40 at level L holds 7089 digits.
    for (QrEncoding e : {QrEncoding::Numeric, QrEncoding::Auto}) {
        // Exactly full, and one digit more is refused. Auto has to reach the same limit, which it
        // can do only by choosing the numeric mode, since bytes would run out far earlier.
        const QrResult fits = encodeQr(QString(7089, u'7'), e, 0);
        ASSERT_TRUE(fits.ok()) << fits.error.toStdString();
        EXPECT_EQ(fits.matrix.version(), 40);
        EXPECT_EQ(fits.matrix.size(), 177);
        const QrResult r = encodeQr(QString(7090, u'7'), e, 0);
        EXPECT_EQ(r.error, QStringLiteral("Metin kare barkoda sığmayacak kadar uzun."));
        EXPECT_TRUE(r.matrix.isEmpty());
    }
}

TEST(QrCode, EmptyTextGivesNoSymbolAndNoError)
{
    const QrResult r = encodeQr(QString(), QrEncoding::Numeric, 4);
    // ok() alone doesn't mean there is a symbol to draw; empty text passes it with an empty
    // matrix.
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r.matrix.isEmpty());
    EXPECT_EQ(r.matrix.size(), 0);
}

TEST(QrCode, QuietZoneTextAndMargin)
{
    // Blanks around the number are dropped. Whole numbers from 0 to 100 are taken, and anything
    // else gives the standard 4.
    const std::pair<const char*, int> typed[] = {{"4", 4}, {"0", 0}, {"x", 4}, {"", 4}, {" 7 ", 7},
                                                 {"2.5", 4}, {"-1", 4}, {"101", 4}, {"100", 100}};
    for (const auto& [text, zone] : typed)
        EXPECT_EQ(quietZoneFrom(QString::fromLatin1(text)), zone) << text;

    const QString text = QStringLiteral("KAREBARKOD 2026");
    // Encoded without a margin as the reference. The margin must not alter the symbol, so each
    // module inside the zone is compared with this one, shifted by the zone.
    const QrResult bare = encodeQr(text, QrEncoding::Auto, 0);
    ASSERT_TRUE(bare.ok());
    const int symbol = 17 + 4 * bare.matrix.version();
    EXPECT_EQ(bare.matrix.size(), symbol);
    for (int zone : {1, 4, 9}) {
        SCOPED_TRACE(zone);
        const QrResult r = encodeQr(text, QrEncoding::Auto, zone);
        ASSERT_EQ(r.matrix.size(), symbol + 2 * zone);
        EXPECT_EQ(r.matrix.quietZone(), zone);
        for (int y = 0; y < r.matrix.size(); ++y) {
            for (int x = 0; x < r.matrix.size(); ++x) {
                const bool margin = x < zone || y < zone || x >= zone + symbol || y >= zone + symbol;
                const bool want = margin ? false : bare.matrix.dark(x - zone, y - zone);
                ASSERT_EQ(r.matrix.dark(x, y), want) << x << "," << y;
            }
        }
    }
    // A margin out of range is the standard one, as typed text would be.
    EXPECT_EQ(encodeQr(text, QrEncoding::Auto, -2).matrix.quietZone(), 4);
    EXPECT_EQ(encodeQr(text, QrEncoding::Auto, 5000).matrix.quietZone(), 4);
}

TEST(QrCode, LargerSymbolsHaveTheirVersionSizeAndThreeFinders)
{
    // Each letter is one byte in UTF-8, and version 1 at level L has room for 17, so even the
    // shortest text needs a larger symbol.
    for (int length : {30, 100, 400}) {
        SCOPED_TRACE(length);
        QString text;
        for (int i = 0; i < length; ++i)
            text += QChar(u'a' + i % 26);
        const QrResult r = encodeQr(text, QrEncoding::Utf8, 2);
        ASSERT_TRUE(r.ok());
        EXPECT_GT(r.matrix.version(), 1);
        const Symbol s(r.matrix, 2);
        ASSERT_EQ(s.size(), 17 + 4 * r.matrix.version());
        // First row or column of the finders at the far edges. The fourth corner has none, which
        // is how a reader tells the symbol's orientation.
        const int far = s.size() - 7;
        EXPECT_TRUE(finderAt(s, 0, 0));
        EXPECT_TRUE(finderAt(s, 0, far));
        EXPECT_TRUE(finderAt(s, far, 0));
        EXPECT_FALSE(finderAt(s, far, far));
        // Timing patterns alternate between the finders.
        for (int i = 8; i < far - 1; ++i) {
            // Even positions are dark in every version, because the distance between the finders
            // always grows by four modules.
            EXPECT_EQ(s.dark(6, i), i % 2 == 0) << "row 6, column " << i;
            EXPECT_EQ(s.dark(i, 6), i % 2 == 0) << "column 6, row " << i;
        }
    }
}

TEST(QrCode, EncodingIndexOutsideTheListIsAuto)
{
    EXPECT_EQ(qrEncodingNames().size(), 6);
    EXPECT_EQ(qrEncodingNames().first(), QStringLiteral("Auto"));
    // The index is the place in the list of names, and one past either end falls back to Auto
    // instead of failing.
    EXPECT_EQ(qrEncodingAt(3), QrEncoding::Latin1);
    EXPECT_EQ(qrEncodingAt(5), QrEncoding::Utf8Bom);
    EXPECT_EQ(qrEncodingAt(6), QrEncoding::Auto);
    EXPECT_EQ(qrEncodingAt(-1), QrEncoding::Auto);
}
