#include "core/TurkceMetin.h"

namespace darvo {

QString trBuyuk(const QString& text)
{
    QString s = text;
    s.replace(QChar(u'i'), QChar(u'İ'));
    s.replace(QChar(u'ı'), QChar(u'I'));
    return s.toUpper();
}

int karakterSayisi(const QString& text)
{
    int n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!(text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()))
            ++n;
    }
    return n;
}

QString ilkKarakterler(const QString& text, int count)
{
    if (count <= 0)
        return {};
    int n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (n == count)
            return text.left(i);
        ++n;
        if (pair)
            ++i;
    }
    return text;
}

} // namespace darvo
