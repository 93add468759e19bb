/*
 * Shapes text for printers: it fits text to fixed-width columns and turns Turkish letters into the
 * codes a printer expects. The column functions cut first and pad afterwards, so the result has
 * exactly the asked width. The code page conversion looks characters up in a reverse table built
 * once from the code page's upper half, while the downloadable character codes are worked out
 * separately from a base number.
 */
#include "core/PrinterText.h"

#include <QHash>
#include <array>

namespace darvo {

// Fixed-width text

namespace {

// The cut is needed because justifying alone never shortens a text: "12345" in 3 columns gives
// "123". A width of 0 or less gives an empty text.
QString padLeft(const QString& text, int n, QChar fill)
{
    const qsizetype width = std::max(n, 0);
    return text.left(width).rightJustified(width, fill);
}

} // namespace

QString PadLeftSpaces(const QString& text, int n)
{
    return padLeft(text, n, u' ');
}

QString PadLeftZeros(const QString& text, int n)
{
    return padLeft(text, n, u'0');
}

QString PadRightSpaces(const QString& text, int n)
{
    const qsizetype width = std::max(n, 0);
    return text.left(width).leftJustified(width, u' ');
}

QString StripTrailingChar(const QString& text, QChar c)
{
    return QString(text).remove(c);
}

// ---------------------------------------------------------------------------
// Code page 857

namespace {

// The upper half of code page 857 (bytes 0x80..0xFF) as Unicode; 0 marks the
// three bytes the code page leaves undefined.
constexpr std::array<char16_t, 128> kCp857High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, // 0x80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x0131, 0x00C4, 0x00C5, // 0x88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, // 0x90
    0x0130, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x015E, 0x015F, // 0x98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x011E, 0x011F, // 0xA0
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, // 0xA8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, // 0xB0
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, // 0xB8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, // 0xC0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, // 0xC8
    0x00BA, 0x00AA, 0x00CA, 0x00CB, 0x00C8, 0x0000, 0x00CD, 0x00CE, // 0xD0
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, // 0xD8
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x0000, // 0xE0
    0x00D7, 0x00DA, 0x00DB, 0x00D9, 0x00EC, 0x00FF, 0x00AF, 0x00B4, // 0xE8
    0x00AD, 0x00B1, 0x0000, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8, // 0xF0
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0, // 0xF8
};

const QHash<char16_t, char>& printerBytes()
{
    static const QHash<char16_t, char> table = [] {
        QHash<char16_t, char> t;
        for (std::size_t i = 0; i < kCp857High.size(); ++i) {
            if (kCp857High[i] != 0)
                t.insert(kCp857High[i], static_cast<char>(0x80 + i));
        }
        // The slips print capital İ and Ş as plain I and S.
        t.insert(u'İ', 'I');
        // These two inserts must stay after the loop, since they replace the entries it made:
        // before this one Ş stood for 0x9E.
        t.insert(u'Ş', 'S');
        return t;
    }();
    return table;
}

} // namespace

QByteArray ToDosTurkish(const QString& text)
{
    const auto& table = printerBytes();
    QByteArray out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80)
            out.append(static_cast<char>(u));
        else
            out.append(table.value(u, '?'));
    }
    return out;
}

QByteArray ToDosTurkishIf(const QString& text, bool flag)
{
    return flag ? ToDosTurkish(text) : text.toUtf8();
}

QString PrinterCharMap(const QString& text, int base)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        // The "no match" mark is -1 because 0 is a real offset, that of ğ.
        int offset = -1;
        switch (ch.unicode()) {
        case u'ğ': case u'Ğ': offset = 0; break;
        case u'ü': case u'Ü': offset = 1; break;
        case u'ş': case u'Ş': offset = 2; break;
        // Dotted and dotless i are separate pairs, so plain "i" and "I" are caught here and never
        // reach the case change below. With base 7, "i" gives code 10 and "I" gives 11.
        case u'i': case u'İ': offset = 3; break;
        case u'ı': case u'I': offset = 4; break;
        case u'ö': case u'Ö': offset = 5; break;
        case u'ç': case u'Ç': offset = 6; break;
        default: break;
        }
        // With base 0, ğ becomes the character with code 0, so the result can hold nulls inside it
        // and must be handled by its length.
        if (offset >= 0)
            out.append(QChar(static_cast<char16_t>(base + offset)));
        else
            out.append(base != 0 ? ch.toUpper() : ch.toLower());
    }
    return out;
}

} // namespace darvo
