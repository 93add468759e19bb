#include "core/Ean.h"

#include <stdexcept>

namespace darvo {

// EAN

QString EanCheckDigit(const QString& digits)
{
    if (digits.size() > 12)
        return QStringLiteral("0");
    const bool ean8 = digits.size() <= 7;
    const QString body = digits.rightJustified(ean8 ? 7 : 12, u'0');
    int sum = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c < u'0' || c > u'9')
            throw std::invalid_argument(
                QStringLiteral("'%1' geçerli bir tamsayı değil").arg(c).toStdString());
        // EAN-8 bodies weigh 3,1,3,... from the left and EAN-13 bodies
        // 1,3,1,...: either way the digit next to the check digit weighs 3.
        const bool weighsThree = ean8 ? i % 2 == 0 : i % 2 == 1;
        sum += (c.unicode() - u'0') * (weighsThree ? 3 : 1);
    }
    return QString::number((10 - sum % 10) % 10);
}

} // namespace darvo
