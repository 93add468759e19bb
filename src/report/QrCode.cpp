/*
 * Turns a text into a square matrix of modules through libqrencode, whose functions are reached by
 * a table loaded at run time. encodeQr first screens the text against the chosen mode, then loads
 * the table, encodes, and copies the symbol into a larger matrix that includes the margin. A
 * refused text or a failed encoding leaves the matrix empty and puts its message in the result.
 */
#include "report/QrCode.h"

#include "modules/Modules.h"
#include "modules/QrEncodeModule.h"

#include <cerrno>
#include <memory>

namespace darvo::report {

namespace {

using modules::QrEncodeTable;

// The library's objects must go back through its own free functions, which are reached through the
// loaded table, so each deleter carries a pointer to it.
struct InputDeleter {
    const QrEncodeTable* qr;
    void operator()(QRinput* p) const { qr->QRinput_free(p); }
};
struct CodeDeleter {
    const QrEncodeTable* qr;
    void operator()(QRcode* p) const { qr->QRcode_free(p); }
};
using CodePtr = std::unique_ptr<QRcode, CodeDeleter>;

bool isAlphanumeric(char32_t c)
{
    // These are the 45 characters of the QR alphanumeric mode. Small letters are not among them,
    // so "abc" is refused, not raised to capitals.
    return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || c == U' ' || c == U'$' || c == U'%'
        || c == U'*' || c == U'+' || c == U'-' || c == U'.' || c == U'/' || c == U':';
}

QString character(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

// The first character of `text` the mode cannot carry, with the reason; empty
// when every character fits.
QString refusal(const QString& text, QrEncoding encoding)
{
    // The walk goes by code points, not UTF-16 units, so a character stored as a surrogate pair is
    // tested and quoted whole.
    for (const char32_t c : text.toUcs4()) {
        switch (encoding) {
        case QrEncoding::Numeric:
            if (c < U'0' || c > U'9')
                return QStringLiteral("\"%1\" karakteri sayısal kodlamada kullanılamaz (yalnızca 0-9 rakamları).")
                    .arg(character(c));
            break;
        case QrEncoding::Alphanumeric:
            if (!isAlphanumeric(c))
                return QStringLiteral("\"%1\" karakteri alfanümerik kodlamada kullanılamaz (yalnızca rakamlar, "
                                      "A-Z büyük harfleri, boşluk ve $ % * + - . / : işaretleri).")
                    .arg(character(c));
            break;
        case QrEncoding::Latin1:
            // Code points up to 0xFF are the Latin-1 bytes themselves, so the later toLatin1 loses
            // nothing: "ü" (U+00FC) passes, "ğ" (U+011F) is refused.
            if (c > 0xFF)
                return QStringLiteral("\"%1\" karakteri ISO-8859-1 kodlamasında yok.").arg(character(c));
            break;
        default:
            break;
        }
    }
    return QString();
}

QString failure(int err)
{
    if (err == ERANGE)
        return QStringLiteral("Metin kare barkoda sığmayacak kadar uzun.");
    return QStringLiteral("Kare barkod oluşturulamadı.");
}

// One segment of a fixed mode over the whole data.
QRcode* encodeSegment(const QrEncodeTable& qr, QRencodeMode mode, const QByteArray& data)
{
    // Version 0 lets the library pick the smallest symbol that holds the data.
    std::unique_ptr<QRinput, InputDeleter> input(qr.QRinput_new2(0, QR_ECLEVEL_L), InputDeleter{&qr});
    if (!input)
        return nullptr;
    if (qr.QRinput_append(input.get(), mode, int(data.size()),
                          reinterpret_cast<const unsigned char*>(data.constData()))
        != 0)
        return nullptr;
    return qr.QRcode_encodeInput(input.get());
}

} // namespace

QStringList qrEncodingNames()
{
    // The order must follow the enum values, because qrEncodingAt casts the position straight to
    // QrEncoding.
    return {QStringLiteral("Auto"),       QStringLiteral("Numeric"),           QStringLiteral("Alphanumeric"),
            QStringLiteral("ISO-8859-1"), QStringLiteral("UTF-8 without BOM"), QStringLiteral("UTF-8 with BOM")};
}

QrEncoding qrEncodingAt(int index)
{
    return index >= 0 && index <= int(QrEncoding::Utf8Bom) ? QrEncoding(index) : QrEncoding::Auto;
}

int quietZoneFrom(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    // "100" is kept; "101", "4.5" and an empty text give 4.
    return ok && n >= 0 && n <= QrMatrix::MaxQuietZone ? n : QrMatrix::DefaultQuietZone;
}

QrResult encodeQr(const QString& text, QrEncoding encoding, int quietZone)
{
    QrResult result;
    if (text.isEmpty())
        return result;
    if (quietZone < 0 || quietZone > QrMatrix::MaxQuietZone)
        quietZone = QrMatrix::DefaultQuietZone;
    result.error = refusal(text, encoding);
    if (!result.ok())
        return result;
    const QrEncodeTable* qr =
        modules::load<QrEncodeTable>(QStringLiteral("Kare barkod"), &result.error);
    if (!qr)
        return result;

    // failure reads errno after a failed encoding, so an ERANGE left by an earlier call would
    // wrongly report the text as too long.
    errno = 0;
    CodePtr code(nullptr, CodeDeleter{qr});
    switch (encoding) {
    case QrEncoding::Auto: {
        const QByteArray utf8 = text.toUtf8();
        // The encoder splits a C string into numeric, alphanumeric and 8-bit
        // runs itself; a NUL would end that string early, so such a text goes
        // as bytes whole.
        code.reset(utf8.contains('\0') ? encodeSegment(*qr, QR_MODE_8, utf8)
                                       : qr->QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1));
        break;
    }
    case QrEncoding::Numeric:
        code.reset(encodeSegment(*qr, QR_MODE_NUM, text.toLatin1()));
        break;
    case QrEncoding::Alphanumeric:
        code.reset(encodeSegment(*qr, QR_MODE_AN, text.toLatin1()));
        break;
    case QrEncoding::Latin1:
        code.reset(encodeSegment(*qr, QR_MODE_8, text.toLatin1()));
        break;
    case QrEncoding::Utf8:
        code.reset(encodeSegment(*qr, QR_MODE_8, text.toUtf8()));
        break;
    case QrEncoding::Utf8Bom:
        // The mark adds three bytes to the data: "ş" is encoded as EF BB BF C5 9F.
        code.reset(encodeSegment(*qr, QR_MODE_8, QByteArray("\xEF\xBB\xBF") + text.toUtf8()));
        break;
    }
    if (!code) {
        result.error = failure(errno);
        return result;
    }

    QrMatrix& m = result.matrix;
    const int w = code->width;
    m.m_version = code->version;
    m.m_quiet = quietZone;
    m.m_size = w + 2 * quietZone;
    // The fill makes all modules light, and the loop below leaves the margin so. A 21-module
    // symbol with a quiet zone of 4 gives a side of 29 and 841 modules, its first module at index
    // 4 * 29 + 4 = 120.
    m.m_modules.assign(size_t(m.m_size) * size_t(m.m_size), 0);
    // The lowest bit of a library byte tells dark from light; the other bits describe the module's
    // role and are masked off.
    for (int y = 0; y < w; ++y)
        for (int x = 0; x < w; ++x)
            m.m_modules[size_t(y + quietZone) * size_t(m.m_size) + size_t(x + quietZone)] =
                code->data[y * w + x] & 1;
    return result;
}

} // namespace darvo::report
