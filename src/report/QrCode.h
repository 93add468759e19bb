#pragma once
// QR codes: a text turned into a square matrix of modules, through the
// libqrencode encoder. Used by the QR elements of print templates and by the
// stock card's QR dialog.
//
// The encoding picks how the text becomes bits: the encoder's own choice of
// numeric, alphanumeric and 8-bit segments, one fixed mode for the whole
// text, or 8-bit bytes in Latin-1 or UTF-8 (optionally behind a byte-order
// mark, which some phone readers need to show Turkish letters). A text the
// chosen mode cannot carry is refused with a message rather than encoded
// into something a reader would show differently.

#include <QString>
#include <QStringList>

#include <vector>

namespace darvo::report {

enum class QrEncoding {
    Auto = 0,
    Numeric = 1,
    Alphanumeric = 2,
    Latin1 = 3,
    Utf8 = 4,
    Utf8Bom = 5,
};

// The encoding list as the user picks from it; an index is a QrEncoding.
QStringList qrEncodingNames();
// An index of that list; one outside it (a hand-edited template) is Auto.
QrEncoding qrEncodingAt(int index);

// The quiet zone a user typed: a whole number from 0 to MaxQuietZone;
// anything else gives the standard margin of 4 modules.
int quietZoneFrom(const QString& text);

class QrMatrix {
public:
    static constexpr int DefaultQuietZone = 4;
    static constexpr int MaxQuietZone = 100;

    QrMatrix() = default;
    // Modules including the quiet zone; 0 for an empty matrix.
    int size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    // The symbol's version (1-40); 0 for an empty matrix.
    int version() const { return m_version; }
    int quietZone() const { return m_quiet; }
    bool dark(int x, int y) const { return m_modules[size_t(y) * size_t(m_size) + size_t(x)] != 0; }

private:
    friend struct QrResult encodeQr(const QString&, QrEncoding, int);
    int m_size = 0;
    int m_version = 0;
    int m_quiet = 0;
    std::vector<unsigned char> m_modules;
};

struct QrResult {
    QrMatrix matrix; // empty for an empty text or a refused one
    QString error;   // why the text could not be encoded; empty on success
    bool ok() const { return error.isEmpty(); }
};

// Encodes at the lowest error correction level (the smallest symbol for a
// label). An empty text gives an empty matrix and no error. A quiet zone
// outside 0..MaxQuietZone is taken as DefaultQuietZone.
QrResult encodeQr(const QString& text, QrEncoding encoding, int quietZone = QrMatrix::DefaultQuietZone);

} // namespace darvo::report
