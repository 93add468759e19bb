/*
 * Keeps a QR code in step with its entries: each setter stores its value and calls encode(), which
 * rebuilds m_result from all three, so matrix and error belong to the same entries.
 */
#include "ui/QrDialogModel.h"

#include <cmath>

namespace darvo {

QrDialogModel::QrDialogModel() : m_quietText(QString::number(report::QrMatrix::DefaultQuietZone))
{
    encode();
}

void QrDialogModel::setText(const QString& text)
{
    m_text = text;
    encode();
}

void QrDialogModel::setEncoding(int index)
{
    m_encoding = int(report::qrEncodingAt(index));
    encode();
}

void QrDialogModel::setQuietZoneText(const QString& text)
{
    m_quietText = text;
    encode();
}

void QrDialogModel::encode()
{
    m_result = report::encodeQr(m_text, report::qrEncodingAt(m_encoding), quietZone());
}

QRect QrDialogModel::drawRect(const QSize& area, const QSize& bitmap)
{
    // This also keeps the divisions below from a zero size. A 50 x 50 bitmap in a 200 x 300 area
    // gets the factor 200 / 50 = 4 and is drawn 200 x 200.
    if (bitmap.isEmpty())
        return QRect();
    const double factor = area.width() < area.height() ? double(area.width()) / bitmap.width()
                                                       : double(area.height()) / bitmap.height();
    return QRect(0, 0, int(std::lround(bitmap.width() * factor)), int(std::lround(bitmap.height() * factor)));
}

} // namespace darvo
