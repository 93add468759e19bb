#pragma once
// What a print-out says, as text, for tests that look for its words.

#include "report/Report.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>

#include <cmath>

namespace darvo::test {

// Every page's text, one page after the other.
inline QString sayfaMetinleri(const report::RenderedDocument& doc)
{
    QString all;
    for (int p = 0; p < doc.pageCount(); ++p)
        all += doc.pageText(p);
    return all;
}

inline QString raporMetni(const report::Report& r)
{
    return sayfaMetinleri(report::layout(r));
}

// The texts a page cuts off: one line wider than its box in the font the
// preview and the printer draw it in (10 units a millimetre). Texts that
// wrap in their box are not looked at. Each with the width it needs and
// the width of its box.
inline QStringList kesilenMetinler(const report::RenderedDocument& doc)
{
    QStringList out;
    for (const report::RenderedPage& page : doc.pages)
        for (const report::RenderedItem& it : page.items) {
            const report::TextStyle& st = doc.styles.at(size_t(it.style));
            if (it.kind != report::Element::Kind::Text || st.wrap)
                continue;
            QFont f(st.family.isEmpty() ? doc.fontFamily : st.family);
            f.setPixelSize(std::max(1, int(std::lround(st.size * 25.4 / 72.0 * 10))));
            f.setBold(st.bold);
            const QString text = doc.textOf(it);
            const double genislik = QFontMetricsF(f).horizontalAdvance(text) / 10;
            if (genislik > it.rect.width() + 0.2)
                out << QStringLiteral("%1 [%2 mm > %3 mm]").arg(text).arg(genislik, 0, 'f', 1).arg(it.rect.width(), 0, 'f', 1);
        }
    return out;
}

// The firm heading of the print-out tests.
inline report::FirmaBasligi denemeFirmasi()
{
    return {QStringLiteral("DENEME FİRMA"), QStringLiteral("Adres"), QStringLiteral("Tel :")};
}

} // namespace darvo::test
