#include "core/TurkceMetin.h"

namespace darvo {

QString trBuyuk(const QString& text)
{
    QString s = text;
    s.replace(QChar(u'i'), QChar(u'İ'));
    s.replace(QChar(u'ı'), QChar(u'I'));
    return s.toUpper();
}

} // namespace darvo
