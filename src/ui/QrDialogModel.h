#pragma once
// What the QR dialog (TF_KARE_BARKOD) does, without its window: the text,
// the encoding and the quiet zone as typed, the code they give (encoded again
// on every change) or why the text cannot be encoded, and where the drawing
// goes in the drawing area. Needs no widget or image, so it moves with the
// dialog to whichever area owns it.

#include "report/QrCode.h"

#include <QRect>
#include <QSize>
#include <QString>

namespace darvo {

class QrDialogModel {
public:
    QrDialogModel();

    void setText(const QString& text);
    // An index of report::qrEncodingNames(), 0 "Auto" to 5 "UTF-8 with BOM".
    void setEncoding(int index);
    // The quiet zone as typed; text that is not a whole number means 4.
    void setQuietZoneText(const QString& text);

    const QString& text() const { return m_text; }
    int encoding() const { return m_encoding; }
    const QString& quietZoneText() const { return m_quietText; }
    int quietZone() const { return report::quietZoneFrom(m_quietText); }

    // The code of the current entries including its quiet zone; empty for an
    // empty text or one the encoding cannot carry.
    const report::QrMatrix& matrix() const { return m_result.matrix; }
    // Why the text cannot be encoded; empty when it can.
    const QString& error() const { return m_result.error; }

    // Where a bitmap of `bitmap` pixels is drawn in an area of `area`: from
    // the top-left corner, scaled by one factor, the area's width over the
    // bitmap's when the area is narrower than it is tall, else its height
    // over the bitmap's; width and height rounded. Empty for an empty bitmap.
    static QRect drawRect(const QSize& area, const QSize& bitmap);

private:
    void encode();

    QString m_text;
    int m_encoding = 0;
    QString m_quietText;
    report::QrResult m_result;
};

} // namespace darvo
